/*
 * Tests for the part shape model: how profile classes are created by kind, how each profile
 * divides its faces into zones, and how hole patterns and marks are inserted, copied, pasted,
 * mirrored, deleted and archived. Shape() builds each test shape through CreateOfKind and then
 * gives it one fixed set of section data (depth 12, flange width 8), so all the expected zones,
 * codes and flopped boxes below come from those numbers. Holes() and Mark() create patterns that
 * are passed by unique_ptr reference into InsertPattern, AddStencil or AddToOppositeFace; the
 * tests then check whether the pointer was emptied (taken) or left with the caller (refused). The
 * archive tests compare bytes from the ModelTestSupport helpers StoreDirect and LoadDirect.
 */
#include "model/PartShape.h"

#include "model/ToolList.h"

#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <utility>

namespace modeltest {

namespace {

// The web zone (zone 4) of every test shape spans U 0 to this depth.
constexpr double kDepth = 12.0;
// A beam's flange zones are split at half this width (0-4 and 4-8), and a turned-over pattern is
// flopped about it, which maps U 1-3 to 5-7.
constexpr double kFlangeWidth = 8.0;

// The arguments go in the order the getters in SectionFromDataAndRecord read them back: desctp,
// desc, depth, web thickness, flange width, flange thickness, standard gage, weight per foot,
// formal description.
std::unique_ptr<CPartShape> Shape(int kind, const std::string& desctp = "W ")
{
    // A kind outside 0-6 gives the base CPartShape (see the end of ProfileClassesByKind), so the
    // -1 cases below test the base class.
    std::unique_ptr<CPartShape> shape = CPartShape::CreateOfKind(kind);
    shape->SetShapeData(desctp, "12X26", kDepth, 0.25, kFlangeWidth, 0.5, 5.5, 26.0, "W 12 X 26");
    return shape;
}

// Holes across the face from minU to maxU (two rows, or one when they are equal) at X, laid out
// above a plane at the face's origin.
std::unique_ptr<CPattern> Holes(double x, double minU, double maxU, int operation = CPattern::hole,
                                const char* toolType = "RD")
{
    CRefPlane plane;
    plane.Set(0, 0, '+', '+', 0, 0, 'A');
    // A 0.8125 diameter tool makes the short name "13_16RD" that FaceAndSideCodesOfHolePatterns
    // expects; toolType is used to vary the tool between patterns.
    const CPartTool tool(0.8125, 0.0, toolType, 0);
    // Equal bounds give a single row, so the pattern covers one U value; e.g. Holes(1, 4, 4) sits
    // exactly on the beam's flange centre line.
    const int rows = maxU > minU ? 2 : 1;
    // The row spacing is maxU - minU, so the two rows lie exactly on minU and maxU; e.g. Holes(1,
    // 2, 10) has rows at U 2 and U 10.
    return std::make_unique<CPattern>(x, minU, 1, 0.0, rows, maxU - minU, operation, &plane, &tool, 0);
}

// AddStencil refuses a mark whose text is empty (see StencilsCopiedAndPasted).
std::unique_ptr<CStencilPattern> Mark(double x, const std::string& text)
{
    return std::make_unique<CStencilPattern>(x, 1.0, text, 0);
}

// Because ASSERT_TRUE only returns from this helper, a refused insert marks the test as failed but
// the calling test keeps running.
void Insert(CPartShape& shape, int faceCode, std::unique_ptr<CPattern> pattern)
{
    ASSERT_TRUE(shape.InsertPattern(pattern, *shape.GetFaceList(faceCode)));
}

// The face-and-side codes of the shape's face tool list, in list order.
std::vector<int> ToolCodes(const CPartShape& shape)
{
    CToolList tools;
    shape.GetFaceToolList(tools);
    std::vector<int> codes;
    for (const CPartTool& tool : tools)
        codes.push_back(tool.GetZoneCode());
    return codes;
}

// Tests compare pattern order through min X, since each helper pattern gets a distinct X.
std::vector<double> MinXs(const CPatternList& list)
{
    std::vector<double> xs;
    for (const CPattern& p : list)
        xs.push_back(p.GetMinX());
    return xs;
}

// Indexed by kind 0-6 in CreateOfKind order, so it must not be indexed with -1; the tests that
// include kind -1 trace the number instead.
const char* const kKindNames[] = {"beam", "channel", "angle", "flat", "plate", "T", "tube"};

} // namespace

TEST(PartShape, ProfileClassesByKind)
{
    const fw::RuntimeClass* classes[] = {
        &CBeamPartShape::classObject, &CChannelPartShape::classObject, &CAnglePartShape::classObject,
        &CFlatPartShape::classObject, &CPlatePartShape::classObject,   &CTPartShape::classObject,
        &CTubePartShape::classObject,
    };
    // Kinds 0-6 each map to their own subclass, and GetKind reports the kind back.
    for (int kind = 0; kind < 7; ++kind) {
        std::unique_ptr<CPartShape> shape = CPartShape::CreateOfKind(kind);
        EXPECT_EQ(shape->GetRuntimeClass(), classes[kind]) << kKindNames[kind];
        EXPECT_EQ(shape->GetKind(), kind);
        // Dynamic creation by class name, as archives and documents do.
        EXPECT_EQ(fw::RuntimeClass::FromName(classes[kind]->className)->CreateObject()->GetRuntimeClass(),
                  classes[kind]);
    }
    // An unknown kind falls back to the base class instead of failing.
    EXPECT_EQ(CPartShape::CreateOfKind(9)->GetRuntimeClass(), &CPartShape::classObject);
}

// Each profile has eight (low, high) zones. Going by the face codes in
// FaceAndSideCodesOfHolePatterns, pairs 0-1 belong to the top flange, 2-3 to the bottom flange,
// 4-5 to the web and 6-7 to the second web. A (0, 0) zone is one that the profile does not split
// off.
TEST(PartShape, ZonesByProfile)
{
    using Zones = std::array<std::pair<double, double>, 8>;
    // With flange width 8, h is 4, so a beam's flange halves are 0-4 and 4-8.
    const double h = kFlangeWidth / 2, bf = kFlangeWidth, d = kDepth;
    const struct {
        int kind;
        Zones zones;
    } cases[] = {
        {-1, {{{0, h}, {h, bf}, {0, h}, {h, bf}, {0, d}, {0, 0}, {0, d}, {0, 0}}}},
        {shapeBeam, {{{0, h}, {h, bf}, {0, h}, {h, bf}, {0, d}, {0, 0}, {0, 0}, {0, 0}}}},
        {shapeChannel, {{{0, bf}, {0, 0}, {0, bf}, {0, 0}, {0, d}, {0, 0}, {0, 0}, {0, 0}}}},
        {shapeAngle, {{{0, bf}, {0, 0}, {0, 0}, {0, 0}, {0, d}, {0, 0}, {0, 0}, {0, 0}}}},
        {shapeFlat, {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, d}, {0, 0}, {0, 0}, {0, 0}}}},
        {shapePlate, {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, d}, {0, 0}, {0, 0}, {0, 0}}}},
        {shapeT, {{{0, h}, {h, bf}, {0, 0}, {0, 0}, {0, d}, {0, 0}, {0, 0}, {0, 0}}}},
        {shapeTube, {{{0, bf}, {0, 0}, {0, bf}, {0, 0}, {0, d}, {0, 0}, {0, d}, {0, 0}}}},
    };
    for (const auto& c : cases) {
        // Exact double comparison works here because every expected bound is a small whole number.
        const std::unique_ptr<CPartShape> shape = Shape(c.kind);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(shape->GetZone(i).GetLow().GetValue(), c.zones[i].first) << c.kind << " zone " << i;
            EXPECT_EQ(shape->GetZone(i).GetHigh().GetValue(), c.zones[i].second) << c.kind << " zone " << i;
        }
    }
}

TEST(PartShape, SectionFromDataAndRecord)
{
    std::unique_ptr<CPartShape> shape = Shape(shapeAngle, "L ");
    EXPECT_EQ(shape->GetDesctp(), "L ");
    EXPECT_EQ(shape->GetDesc(), "12X26");
    EXPECT_EQ(shape->GetDepth(), 12.0);
    EXPECT_EQ(shape->GetWebThickness(), 0.25);
    EXPECT_EQ(shape->GetFlangeWidth(), 8.0);
    EXPECT_EQ(shape->GetFlangeThickness(), 0.5);
    EXPECT_EQ(shape->GetStandardFlangeGage(), 5.5);
    EXPECT_EQ(shape->GetWeightPerFoot(), 26.0);
    EXPECT_EQ(shape->GetFormalDescription(), "W 12 X 26");

    ShapeRecord record;
    record.desctp = "L ";
    record.desc = "4X3X1/2";
    record.depth.SetValue(4.0);
    record.flangeWidth.SetValue(3.0);
    // The record names a beam while the shape is an angle, so this checks that the record's kind
    // is ignored.
    record.kind = shapeBeam;   // the class decides the kind
    shape->SetFromShapeRecord(record);
    EXPECT_EQ(shape->GetKind(), shapeAngle);
    EXPECT_EQ(shape->GetDesc(), "4X3X1/2");
    // The zones are rebuilt from the record: the top flange zone now ends at the record's flange
    // width 3, and the web zone ends at its depth 4.
    EXPECT_EQ(shape->GetZone(0).GetHigh().GetValue(), 3.0);
    EXPECT_EQ(shape->GetZone(4).GetHigh().GetValue(), 4.0);
}

// Judging by the table, the code is the face code (32 top flange, 48 bottom, 16 web, 64 second
// web) plus 2 when the U range meets the face's first zone and plus 1 when it meets the second.
// Example: beam top flange, U 3-5 meets both 0-4 and 4-8, so 32 + 2 + 1 = 35. A range that falls
// outside the face, or runs past both edges, gets code 0.
TEST(PartShape, FaceAndSideCodesOfHolePatterns)
{
    const struct {
        int kind;
        int faceCode;
        double minU, maxU;
        int code;
    } cases[] = {
        // Beam, flange width 8: the near half is 0-4, the far half 4-8.
        {shapeBeam, faceTopFlange, 1, 3, 34},
        {shapeBeam, faceTopFlange, 3, 5, 35},
        {shapeBeam, faceTopFlange, 5, 7, 33},
        {shapeBeam, faceBottomFlange, 4, 4, 51},   // on the line between the halves
        {shapeBeam, faceWeb, 2, 10, 18},
        {shapeBeam, faceTopFlange, 9, 10, 0},      // off the face
        {shapeBeam, faceTopFlange, -1, 9, 0},      // beyond both edges
        // Channel: the second zone of each flange is (0, 0), so U = 0 touches both.
        {shapeChannel, faceTopFlange, 0, 3, 35},
        {shapeChannel, faceBottomFlange, 2, 6, 50},
        {shapeChannel, faceBottomFlange, 0, 0, 51},
        {shapeAngle, faceTopFlange, 1, 3, 34},
        {shapeAngle, faceWeb, 0, 10, 19},
        {shapeFlat, faceWeb, 2, 3, 18},
        {shapeT, faceTopFlange, 5, 7, 33},
        {shapeTube, faceWeb2, 2, 10, 66},
        {shapeTube, faceWeb2, 0, 2, 67},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << kKindNames[c.kind] << " face " << c.faceCode << " U " << c.minU << ".."
                                        << c.maxU);
        std::unique_ptr<CPartShape> shape = Shape(c.kind);
        Insert(*shape, c.faceCode, Holes(1.0, c.minU, c.maxU));
        CToolList tools;
        shape->GetFaceToolList(tools);
        ASSERT_EQ(tools.GetCount(), 1u);
        // dynamic_cast on a reference throws if the tool is not a CZoneTool, so the tool list must
        // hold zone tools for hole patterns.
        const auto& tool = dynamic_cast<const CZoneTool&>(*tools.GetHead());
        EXPECT_EQ(tool.GetZoneCode(), c.code);
        // The tool's zone is the pattern's U extent, not the face zone it falls in.
        EXPECT_EQ(tool.GetZone().GetLow().GetValue(), c.minU);
        EXPECT_EQ(tool.GetZone().GetHigh().GetValue(), c.maxU);
        EXPECT_EQ(tool.GetShortName(), "13_16RD");
    }
}

// On a tube, the two web patterns share one entry. The top flange layout adds no entry. The "SL"
// bottom flange hole at U 1-3 gives 48 + 2 = 50. The expected order lists the second web (66)
// before the bottom flange (50), even though the bottom flange pattern was inserted first.
TEST(PartShape, FaceToolListTakesHolesOfEveryFaceOnce)
{
    std::unique_ptr<CPartShape> shape = Shape(shapeTube);
    Insert(*shape, faceWeb, Holes(1, 2, 10));
    Insert(*shape, faceWeb, Holes(5, 2, 10));                       // same tool and code: one entry
    Insert(*shape, faceTopFlange, Holes(1, 1, 3, CPattern::frontLayout));   // layouts need no tool
    Insert(*shape, faceBottomFlange, Holes(1, 1, 3, CPattern::hole, "SL"));
    Insert(*shape, faceWeb2, Holes(1, 2, 10));
    EXPECT_EQ(ToolCodes(*shape), (std::vector<int>{18, 66, 50}));
}

TEST(PartShape, OppositeFaces)
{
    // For each face the face a Face Copy puts the pattern on; 0 for a list of no face.
    const struct {
        int kind;
        int from;
        int to;
    } cases[] = {
        {shapeBeam, faceTopFlange, faceBottomFlange}, {shapeBeam, faceBottomFlange, faceTopFlange},
        {shapeBeam, faceWeb, faceWeb2},               {shapeBeam, faceWeb2, faceWeb},
        {shapeTube, faceWeb, faceWeb2},               {shapeChannel, faceTopFlange, faceBottomFlange},
        {shapeAngle, faceTopFlange, faceWeb},         {shapeAngle, faceWeb, faceTopFlange},
        {shapeAngle, faceBottomFlange, faceBottomFlange}, {shapeAngle, faceWeb2, faceWeb2},
        {shapeBeam, 0, 0},                            {shapeAngle, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << kKindNames[c.kind] << " from " << c.from);
        std::unique_ptr<CPartShape> shape = Shape(c.kind);
        CPatternList foreign;
        // The local list stands for a list that belongs to no face of the shape; for it the
        // pattern goes back into that same list.
        CPatternList& from = c.from ? *shape->GetFaceList(c.from) : foreign;
        CPatternList& to = c.to ? *shape->GetFaceList(c.to) : foreign;
        std::unique_ptr<CPattern> pattern = Holes(1, 1, 3);
        const CPattern* raw = pattern.get();
        CPatternList::Position pos;
        // On success the shape takes ownership, which empties the caller's pointer, and reports
        // through pos where the pattern was placed in the target list.
        ASSERT_TRUE(shape->AddToOppositeFace(pattern, from, &pos));
        EXPECT_EQ(pattern, nullptr);
        EXPECT_EQ(to.GetAt(pos), raw);
        // A second equal pattern is refused and stays with the caller.
        std::unique_ptr<CPattern> again = Holes(1, 1, 3);
        // The position argument is optional; a refused pattern is not taken.
        EXPECT_FALSE(shape->AddToOppositeFace(again, from));
        EXPECT_NE(again, nullptr);
    }
}

TEST(PartShape, AngleFaceCopyGoesToTheWebAndBack)
{
    std::unique_ptr<CPartShape> shape = Shape(shapeAngle, "L ");
    Insert(*shape, faceTopFlange, Holes(1, 1, 3));
    // CopyFrom into a default-constructed pattern makes an equal, separately owned pattern, which
    // is what AddToOppositeFace consumes.
    auto copy = std::make_unique<CPattern>();
    copy->CopyFrom(*shape->GetTopFlangeList().GetHead());
    ASSERT_TRUE(shape->AddToOppositeFace(copy, shape->GetTopFlangeList()));
    EXPECT_EQ(shape->GetWebList().GetCount(), 1u);
    auto back = std::make_unique<CPattern>();
    back->CopyFrom(*shape->GetWebList().GetHead());
    // Copying back is refused because its opposite face, the top flange, already holds an equal
    // pattern, so the shape never gets a duplicate.
    EXPECT_FALSE(shape->AddToOppositeFace(back, shape->GetWebList()));   // the top flange has it already
}

// Each profile lists its face tabs in a fixed order, each with a label, view kind and face code.
// Only one tab per profile carries the stencil list: the top flange for beam, channel, T and tube,
// and the web for angle, flat and plate. The base class (-1) has no tabs.
TEST(PartShape, FaceViewsByProfile)
{
    struct Tab {
        const char* label;
        FaceViewKind kind;
        int faceCode;
        bool stencils;
    };
    using K = FaceViewKind;
    const struct {
        int kind;
        std::vector<Tab> tabs;
    } cases[] = {
        {shapeAngle, {{"Top Flange", K::angleTF, 32, false}, {"Web", K::angleWeb, 16, true}}},
        {shapeBeam,
         {{"Top Flange", K::beamTF, 32, true}, {"Web", K::beamWeb, 16, false}, {"Bottom Flange", K::beamBF, 48, false}}},
        {shapeChannel,
         {{"Top Flange", K::channelTF, 32, true},
          {"Web", K::channelWeb, 16, false},
          {"Bottom Flange", K::channelBF, 48, false}}},
        {shapeFlat, {{"Web", K::flatBarWeb, 16, true}}},
        {shapePlate, {{"Web", K::flatBarWeb, 16, true}}},
        {shapeT, {{"Top Flange", K::tTF, 32, true}, {"Web", K::tWeb, 16, false}}},
        {shapeTube,
         {{"Top Flange", K::tubeTF, 32, true},
          {"Web", K::tubeWeb, 16, false},
          {"Bottom Flange", K::tubeBF, 48, false},
          {"Web 2", K::tubeWeb2, 64, false}}},
        {-1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<CPartShape> shape = Shape(c.kind);
        const std::vector<FaceTab> views = shape->DescribeFaceViews();
        ASSERT_EQ(views.size(), c.tabs.size());
        for (std::size_t i = 0; i < views.size(); ++i) {
            EXPECT_EQ(views[i].label, c.tabs[i].label);
            EXPECT_EQ(views[i].kind, c.tabs[i].kind);
            EXPECT_EQ(views[i].faceCode, c.tabs[i].faceCode);
            // The tab points at the shape's own face list, not at a copy, so edits made through a
            // view change the shape.
            EXPECT_EQ(views[i].patterns, shape->GetFaceList(c.tabs[i].faceCode));
            EXPECT_EQ(views[i].stencils, c.tabs[i].stencils ? &shape->GetStencilList() : nullptr);
        }
    }
}

// When the paste turns patterns over, B is stored already flopped so that the pasted B matches it
// and is refused. The second A is refused as a duplicate of the first A. Either way the face ends
// with A and B. The table shows that beam and channel paste turns patterns over on the top flange
// with side 0 and on the bottom flange with side 1.
TEST(PartShape, PasteDeletesRefusedPatternsOrLeavesThemInTheSource)
{
    // The source holds A, B and a second A; the face already holds B. On a beam's top flange
    // the patterns are turned over first, so the face is given B turned over.
    const struct {
        int kind;
        int faceCode;
        int side;
        bool flopped;
        std::size_t leftInSource;
    } cases[] = {
        {shapeTube, faceTopFlange, 0, false, 0},   // refused patterns are deleted
        {shapeAngle, faceWeb, 0, false, 0},
        {shapeBeam, faceTopFlange, 0, true, 2},    // refused patterns stay in the source
        {shapeBeam, faceWeb, 0, false, 2},
        {shapeChannel, faceTopFlange, 0, true, 2},
        {shapeChannel, faceTopFlange, 1, false, 2},
        {shapeChannel, faceBottomFlange, 1, true, 2},
        {shapeChannel, faceBottomFlange, 0, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << kKindNames[c.kind] << " face " << c.faceCode << " side " << c.side);
        std::unique_ptr<CPartShape> shape = Shape(c.kind);
        std::unique_ptr<CPattern> b = Holes(5, 1, 3);
        if (c.flopped) {
            // Flopping about the flange width moves U 1-3 to 5-7. The box is recomputed so that
            // the stored B matches what the paste itself produces.
            b->GetRefPlane().FlopU(kFlangeWidth);
            b->ComputeBox();
        }
        Insert(*shape, c.faceCode, std::move(b));
        CPatternList source;
        source.AddTail(Holes(1, 1, 3));
        source.AddTail(Holes(5, 1, 3));
        source.AddTail(Holes(1, 1, 3));
        // Every shape refuses patterns equal to ones it holds; only beams and channels return the
        // refused ones to the source.
        shape->PastePatterns(source, c.faceCode, c.side);
        const CPatternList& face = *shape->GetFaceList(c.faceCode);
        EXPECT_EQ(face.GetCount(), 2u);
        EXPECT_EQ(source.GetCount(), c.leftInSource);
        // A, at X 1, comes before B at X 5, so the head of the face list is the pasted A.
        const CPattern& a = *face.GetHead();
        EXPECT_EQ(a.GetRefPlane().GetUDirection(), c.flopped ? '-' : '+');
        // A turned-over pattern has its box recomputed: U 1-3 becomes 5-7.
        EXPECT_EQ(a.GetBox().minU, c.flopped ? 5.0 : 1.0);
        EXPECT_EQ(a.GetBox().maxU, c.flopped ? 7.0 : 3.0);
    }
}

// Items of one place (the same box corner) keep the source's order when pasted, before what the
// face held there; the patterns a beam or a channel refuses stay in the source in their order.
TEST(PartShape, PasteKeepsTheSourcesOrderOfTiedItemsAndOfRefusedPatterns)
{
    using Placed = std::pair<double, int>;   // min X and operation
    const auto placed = [](const CPatternList& list) {
        std::vector<Placed> items;
        for (const CPattern& p : list)
            items.emplace_back(p.GetMinX(), p.GetOperation());
        return items;
    };
    const struct {
        int kind;
        int faceCode;
        int side;
        std::vector<Placed> left;   // the refused patterns left in the source
    } cases[] = {
        {shapeBeam, faceWeb, 0, {{5, CPattern::hole}, {1, CPattern::hole}}},
        {shapeChannel, faceTopFlange, 1, {{5, CPattern::hole}, {1, CPattern::hole}}},
        {shapeTube, faceTopFlange, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << kKindNames[c.kind] << " face " << c.faceCode << " side " << c.side);
        std::unique_ptr<CPartShape> shape = Shape(c.kind);
        Insert(*shape, c.faceCode, Holes(1, 1, 3));
        Insert(*shape, c.faceCode, Holes(3, 1, 3, CPattern::backLayout));
        Insert(*shape, c.faceCode, Holes(5, 1, 3));
        CPatternList source;
        source.AddTail(Holes(3, 1, 3, CPattern::frontLayout));
        source.AddTail(Holes(3, 1, 3));
        source.AddTail(Holes(5, 1, 3));   // the face's own: refused
        source.AddTail(Holes(1, 1, 3));   // likewise
        // At X 3 the two source items (front layout, then hole) land before the face's back
        // layout, in source order. X 5 and X 1 duplicate the face's holes, so they are refused
        // and, on beam and channel, stay in the source in the order 5 then 1.
        shape->PastePatterns(source, c.faceCode, c.side);
        EXPECT_EQ(placed(*shape->GetFaceList(c.faceCode)),
                  (std::vector<Placed>{{1, CPattern::hole},
                                       {3, CPattern::frontLayout},
                                       {3, CPattern::hole},
                                       {3, CPattern::backLayout},
                                       {5, CPattern::hole}}));
        EXPECT_EQ(placed(source), c.left);
    }

    std::unique_ptr<CPartShape> shape = Shape(shapeBeam);
    std::unique_ptr<CStencilPattern> held = Mark(2, "Z");
    ASSERT_TRUE(shape->AddStencil(held));
    CStencilPatternList marks;
    for (const char* text : {"B", "A", "C"})
        marks.AddTail(Mark(2, text));
    // The three marks share X 2 with the held "Z"; they are placed before it in source order B, A,
    // C, not sorted by text.
    shape->PasteStencils(marks);
    std::vector<std::string> texts;
    for (const CStencilPattern& mark : shape->GetStencilList())
        texts.push_back(mark.GetText());
    EXPECT_EQ(texts, (std::vector<std::string>{"B", "A", "C", "Z"}));
}

TEST(PartShape, PasteToAnUnknownFaceDoesNothing)
{
    std::unique_ptr<CPartShape> shape = Shape(shapeBeam);
    CPatternList source;
    source.AddTail(Holes(1, 1, 3));
    // 80 is not one of the face codes, so nothing is taken and the source keeps its pattern.
    shape->PastePatterns(source, 80, 0);
    EXPECT_EQ(source.GetCount(), 1u);
}

// The channel copies turn over on the top flange with side 0 and on the bottom flange with side 1,
// the same pairing that paste uses.
TEST(PartShape, CopyFacePatternsByOperation)
{
    std::unique_ptr<CPartShape> shape = Shape(shapeChannel, "C ");
    Insert(*shape, faceTopFlange, Holes(1, 1, 3, CPattern::hole));
    Insert(*shape, faceTopFlange, Holes(2, 1, 3, CPattern::frontLayout));
    Insert(*shape, faceTopFlange, Holes(3, 1, 3, CPattern::backLayout));
    Insert(*shape, faceBottomFlange, Holes(4, 1, 3, CPattern::hole));
    const struct {
        int faceCode, side, operation;
        std::vector<double> xs;
        bool flopped;
    } cases[] = {
        {faceTopFlange, 1, CPattern::hole, {1}, false},
        {faceTopFlange, 1, CPattern::frontLayout, {2, 3}, false},
        {faceTopFlange, 1, CPattern::backLayout, {3}, false},
        {faceTopFlange, 0, CPattern::hole, {1}, true},
        {faceBottomFlange, 1, CPattern::hole, {4}, true},
        {faceBottomFlange, 0, CPattern::hole, {4}, false},
        {faceWeb, 0, CPattern::hole, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "face " << c.faceCode << " side " << c.side << " op " << c.operation);
        CPatternList copies;
        shape->CopyFacePatterns(copies, c.faceCode, c.side, c.operation);
        EXPECT_EQ(MinXs(copies), c.xs);
        for (const CPattern& copy : copies)
            EXPECT_EQ(copy.GetBox().minU, c.flopped ? 5.0 : 1.0);
    }
    EXPECT_EQ(shape->GetTopFlangeList().GetCount(), 3u);   // the face keeps its patterns
}

TEST(PartShape, BeamCopiesItsTopFlangeTurnedOver)
{
    std::unique_ptr<CPartShape> shape = Shape(shapeBeam);
    Insert(*shape, faceTopFlange, Holes(1, 1, 3));
    Insert(*shape, faceBottomFlange, Holes(1, 1, 3));
    CPatternList top, bottom;
    shape->CopyFacePatterns(top, faceTopFlange, 0, CPattern::hole);
    shape->CopyFacePatterns(bottom, faceBottomFlange, 0, CPattern::hole);
    // The turned-over copy's plane starts at U 8 (the flange width), and its box moves from U 1-3
    // to 5-7; the bottom flange copy is unchanged.
    EXPECT_EQ(top.GetHead()->GetRefPlane().GetStartU().GetValue(), kFlangeWidth);
    EXPECT_EQ(top.GetHead()->GetBox().minU, 5.0);
    EXPECT_EQ(bottom.GetHead()->GetBox().minU, 1.0);
}

TEST(PartShape, StencilsCopiedAndPasted)
{
    // CopyStencils returns a face code: 32 for beam and channel, 16 for the other five kinds.
    const int codes[] = {32, 32, 16, 16, 16, 16, 16};
    for (int kind = 0; kind < 7; ++kind) {
        std::unique_ptr<CPartShape> shape = Shape(kind);
        std::unique_ptr<CStencilPattern> mark = Mark(1, "B12");
        ASSERT_TRUE(shape->AddStencil(mark));
        CStencilPatternList copies;
        EXPECT_EQ(shape->CopyStencils(copies), codes[kind]) << kKindNames[kind];
        EXPECT_EQ(copies.GetCount(), 1u);
        EXPECT_EQ(shape->GetStencilList().GetCount(), 1u);
    }

    std::unique_ptr<CPartShape> shape = Shape(shapeBeam);
    std::unique_ptr<CStencilPattern> first = Mark(1, "B12");
    ASSERT_TRUE(shape->AddStencil(first));
    std::unique_ptr<CStencilPattern> empty = Mark(3, "");
    // A mark with no text is refused and stays with the caller.
    EXPECT_FALSE(shape->AddStencil(empty));
    EXPECT_NE(empty, nullptr);
    CStencilPatternList source;
    source.AddTail(Mark(1, "B12"));   // a duplicate: deleted
    source.AddTail(Mark(2, "J1"));
    source.AddTail(Mark(4, ""));      // no text: deleted
    // Pasting empties the source in every case: the duplicate "B12" and the empty mark are
    // deleted, not handed back, so only "J1" is added.
    shape->PasteStencils(source);
    EXPECT_TRUE(source.IsEmpty());
    EXPECT_EQ(shape->GetStencilList().GetCount(), 2u);
}

TEST(PartShape, DeletingPatternsAndStencils)
{
    std::unique_ptr<CPartShape> shape = Shape(shapeBeam);
    Insert(*shape, faceWeb, Holes(1, 1, 3));
    Insert(*shape, faceWeb, Holes(2, 1, 3));
    std::unique_ptr<CStencilPattern> mark = Mark(1, "B12");
    shape->AddStencil(mark);
    CPatternList::Position pos = shape->GetWebList().GetHeadPosition();
    // DeletePattern moves pos to the next pattern, here the one at X 2.
    EXPECT_TRUE(shape->DeletePattern(shape->GetWebList(), pos));
    EXPECT_EQ(shape->GetWebList().GetAt(pos)->GetMinX(), 2.0);
    EXPECT_TRUE(shape->DeletePattern(shape->GetWebList(), pos));
    // After the last pattern is deleted, pos becomes null.
    EXPECT_FALSE(pos);
    CStencilPatternList::Position markPos = shape->GetStencilList().GetHeadPosition();
    EXPECT_TRUE(shape->DeleteStencil(markPos));
    EXPECT_FALSE(markPos);

    for (int face : {16, 32, 48, 64})
        Insert(*shape, face, Holes(1, 1, 3));
    mark = Mark(1, "B12");
    shape->AddStencil(mark);
    // A single call clears all four face lists and the marks.
    shape->DeleteAllPatterns();
    for (int face : {16, 32, 48, 64})
        EXPECT_TRUE(shape->GetFaceList(face)->IsEmpty());
    EXPECT_TRUE(shape->GetStencilList().IsEmpty());
}

// Mirroring about X 20 moves holes at X 2 and 12 to X 18 and 8. Each list still comes out sorted
// by min X (8, 18), so the original head is now the tail.
TEST(PartShape, MirrorKeepsBoxesAndOrder)
{
    std::unique_ptr<CPartShape> shape = Shape(shapeTube);
    for (int face : {16, 32, 48, 64}) {
        Insert(*shape, face, Holes(2, 1, 3));
        Insert(*shape, face, Holes(12, 1, 3));
    }
    CPatternList& web = shape->GetWebList();
    web.SetCurrentPosition(web.GetHeadPosition());
    const CPattern* current = web.GetHead();
    shape->MirrorX(20.0);
    for (int face : {16, 32, 48, 64})
        EXPECT_EQ(MinXs(*shape->GetFaceList(face)), (std::vector<double>{8, 18})) << face;
    // The tail is the original head (from X 2); mirroring flips its plane's X direction to '-'.
    EXPECT_EQ(web.GetTail()->GetRefPlane().GetXDirection(), '-');
    // The current position follows its pattern through the reorder rather than keeping its list
    // index.
    EXPECT_EQ(web.GetAt(web.GetCurrentPosition()), current);
}

// The flags are set when a pattern is inserted and depend on the profile and desctp. An angle "L "
// flags its top flange "ER" tool at index 0. A channel "C " with the leg flag flags its top "ER"
// tool at index 2 and its bottom "CR" tool at index 1. A channel without the flag, an "MC" channel
// and a beam flag nothing, and the "RD" tool is never flagged.
TEST(PartShape, ProfileFixUpsFlagOblongTools)
{
    const struct {
        int kind;
        const char* desctp;
        bool channelLeg;
        bool topFlags[3];
        bool bottomFlags[3];
    } cases[] = {
        {shapeAngle, "L ", false, {true, false, false}, {false, false, false}},
        {shapeChannel, "C ", true, {false, false, true}, {false, true, false}},
        {shapeChannel, "C ", false, {false, false, false}, {false, false, false}},
        {shapeChannel, "MC", true, {false, false, false}, {false, false, false}},
        {shapeBeam, "W ", true, {false, false, false}, {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desctp);
        std::unique_ptr<CPartShape> shape = Shape(c.kind, c.desctp);
        if (c.channelLeg)
            shape->SetChannelLegFlag();
        Insert(*shape, faceTopFlange, Holes(1, 1, 3, CPattern::hole, "ER"));
        Insert(*shape, faceTopFlange, Holes(2, 1, 3, CPattern::hole, "RD"));
        Insert(*shape, faceBottomFlange, Holes(1, 1, 3, CPattern::hole, "CR"));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(shape->GetTopFlangeList().GetHead()->GetTool()->GetOrientationFlag(i), c.topFlags[i]) << i;
            EXPECT_FALSE(shape->GetTopFlangeList().GetTail()->GetTool()->GetOrientationFlag(i)) << i;
            EXPECT_EQ(shape->GetBottomFlangeList().GetHead()->GetTool()->GetOrientationFlag(i), c.bottomFlags[i]) << i;
        }
    }
}

TEST(PartShape, LoadingAnAnglePartFlagsItsTopFlangeTools)
{
    // The part is stored as a beam, which sets no flags, so any flag after loading comes from the
    // angle that loads it.
    std::unique_ptr<CPartShape> stored = Shape(shapeBeam, "W ");
    Insert(*stored, faceTopFlange, Holes(1, 1, 3, CPattern::hole, "ER"));
    const Bytes bytes = StoreDirect(*stored);
    std::unique_ptr<CPartShape> loaded = Shape(shapeAngle, "L ");
    LoadDirect(*loaded, bytes);
    EXPECT_TRUE(loaded->GetTopFlangeList().GetHead()->GetTool()->GetOrientationFlag(0));
}

TEST(PartShape, ArchiveHoldsTheFaceListsThenTheMarks)
{
    std::unique_ptr<CPartShape> empty = Shape(shapeBeam);
    // An empty shape stores five two-byte zero counts: four face lists and the marks.
    EXPECT_EQ(StoreDirect(*empty), Bytes(10, 0));

    // Top flange, web, bottom flange, second web, marks: the first pattern names its class, the
    // second refers to it (class 1; objects 2 and 3; the mark's class 4).
    std::unique_ptr<CPartShape> shape = Shape(shapeTube);
    Insert(*shape, faceTopFlange, Holes(1, 1, 3));
    Insert(*shape, faceWeb2, Holes(2, 2, 10));
    std::unique_ptr<CStencilPattern> mark = Mark(1, "B12");
    shape->AddStencil(mark);
    // The lists come in order top flange, web, bottom flange, second web, then marks. Each list
    // begins with a two-byte count, and the web and bottom flange here store only a zero count.
    const Bytes expected = Cat({
        {0x01, 0x00}, NewClass("CPattern"), StoreDirect(*shape->GetTopFlangeList().GetHead()),
        {0x00, 0x00},
        {0x00, 0x00},
        {0x01, 0x00}, {0x01, 0x80}, StoreDirect(*shape->GetWeb2List().GetHead()),
        {0x01, 0x00}, NewClass("CStencilPattern"), StoreDirect(*shape->GetStencilList().GetHead()),
    });
    EXPECT_EQ(StoreDirect(*shape), expected);
}

TEST(PartShape, ArchiveRoundTripWithPatternsOnEveryFace)
{
    std::unique_ptr<CPartShape> shape = Shape(shapeTube);
    for (int face : {16, 32, 48, 64}) {
        // face / 16.0 gives X 1-4, so each face's patterns differ from the other faces'.
        Insert(*shape, face, Holes(face / 16.0, 1, 3));
        Insert(*shape, face, Holes(20, 2, 6, CPattern::frontLayout, "SL"));
    }
    for (const char* text : {"B12", "J1"}) {
        // The mark's X is its text's first character code, so the two marks get different X
        // values.
        std::unique_ptr<CStencilPattern> mark = Mark(text[0], text);
        shape->AddStencil(mark);
    }
    const Bytes bytes = StoreDirect(*shape);

    std::unique_ptr<CPartShape> loaded = Shape(shapeTube);
    // This pattern must be gone after loading; the count check below confirms that loading
    // replaces the lists instead of appending to them.
    Insert(*loaded, faceWeb, Holes(7, 1, 1));   // replaced by the loaded lists
    LoadDirect(*loaded, bytes);
    for (int face : {16, 32, 48, 64}) {
        SCOPED_TRACE(face);
        const CPatternList& original = *shape->GetFaceList(face);
        const CPatternList& copy = *loaded->GetFaceList(face);
        ASSERT_EQ(copy.GetCount(), 2u);
        auto a = original.begin(), b = copy.begin();
        for (; a != original.end(); ++a, ++b) {
            EXPECT_TRUE(a->IsEqual(*b));
            EXPECT_EQ(a->GetBox(), b->GetBox());
        }
    }
    ASSERT_EQ(loaded->GetStencilList().GetCount(), 2u);
    EXPECT_EQ(loaded->GetStencilList().GetHead()->GetText(), "B12");
    // Storing the loaded shape reproduces the same bytes, so the round trip loses nothing that the
    // archive holds.
    EXPECT_EQ(StoreDirect(*loaded), bytes);
}

TEST(PartShape, TruncatedArchivesAreRefused)
{
    std::unique_ptr<CPartShape> shape = Shape(shapeTube);
    Insert(*shape, faceWeb2, Holes(2, 2, 10));
    std::unique_ptr<CStencilPattern> mark = Mark(1, "B12");
    shape->AddStencil(mark);
    // Every truncated prefix of a stored tube is loaded into a newly built tube shape and must be
    // rejected.
    ExpectTruncationsRejected(StoreDirect(*shape), [](fw::Archive& ar) { CTubePartShape().Serialize(ar); });
}

} // namespace modeltest
