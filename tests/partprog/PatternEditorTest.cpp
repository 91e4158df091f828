/*
 * Tests the pattern editor that adds, steps through, deletes, mirrors and copies patterns on a
 * part's face lists, and the plate operations that rotate, flip and flop a face. The editor
 * fixture builds a part with NewPart and attaches a Hints view, so every update hint the document
 * sends is logged. It then points the editor at a tool, a reference plane and the web list, which
 * the editor needs before Add can work. ElementsOf turns any list into rounded, sorted element
 * positions, so a face can be compared before and after an operation whatever the pattern order.
 * The Triangulate test checks the ratio helpers against the element positions a pattern actually
 * produces.
 */
#include "partprog/PatternEditor.h"
#include "partprog/PatternOperations.h"

#include "partprog/PartHint.h"

#include "PartProgSupport.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Logs each OnUpdate call as one Entry, so a test can compare the whole sequence of hints with
// Entry's defaulted ==.
struct Hints : fw::View {
    void OnUpdate(fw::View*, long hint, fw::Object* object) override
    {
        // The cast yields null for a null object or one that is not a CPartHint; such hints are
        // logged with face and index -1 and empty text.
        const auto* h = dynamic_cast<CPartHint*>(object);
        log.push_back({hint, h ? h->value1 : -1, h ? h->value2 : -1, h ? h->text : ""});
    }
    struct Entry {
        long hint;
        int face, index;
        std::string text;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> log;
};

using Positions = std::vector<std::pair<double, double>>;

// Every element position of every pattern of a list, rounded to 1e-6 and sorted.
Positions ElementsOf(const CPatternList& list)
{
    Positions out;
    // The list is only read here; the const_cast just lets the range-for run over it.
    for (const CPattern& p : const_cast<CPatternList&>(list)) {
        const char type = p.GetRefPlane().GetPatternType();
        // The placements queried depend on the plane type. A 'B' plane uses placement 1 and any
        // type other than 'B' or 'C' uses 0. A 'C' plane uses both 3 and 4, so a 'C' pattern with
        // counts 3 by 1 gives six positions.
        std::vector<int> placements = type == 'B' ? std::vector{1} : type == 'C' ? std::vector{3, 4} : std::vector{0};
        for (int i = 0; i < p.GetCountX(); ++i)
            for (int j = 0; j < p.GetCountU(); ++j)
                for (int placement : placements) {
                    double x = 0, u = 0;
                    p.GetElementPosition(i, j, placement, x, u);
                    // Rounding to 1e-6 lets positions reached through different arithmetic compare
                    // equal, e.g. 12.0000004 becomes 12.
                    out.emplace_back(std::round(x * 1e6) / 1e6, std::round(u * 1e6) / 1e6);
                }
    }
    // Sorting makes the result independent of the order of the patterns in the list, which an
    // operation may change.
    std::sort(out.begin(), out.end());
    return out;
}

class PatternEditorTest : public PartProgTest {
protected:
    // Members are built in declaration order, so doc, plane and tool exist before the editor is
    // given them. The plane starts at 0,0 with both directions '+' and type 'A'.
    PatternEditorTest() : doc(NewPart("W ", "12X26", 240)), editor(doc, nullptr)
    {
        doc.AddView(&hints);
        plane.Set(0, 0, '+', '+', 0, 0, 'A');
        editor.SetCurrentTool(&tool);
        editor.SetCurrentRefPlane(&plane);
        editor.SetCurrentFaceList(&Web());
    }
    // The hints view dies with the fixture while doc is only referenced, so it is detached here
    // and the document keeps no pointer to it.
    ~PatternEditorTest() override { doc.RemoveView(&hints); }
    CPatternList& Web() { return doc.GetPartShape()->GetWebList(); }
    CPatternList& TopFlange() { return doc.GetPartShape()->GetTopFlangeList(); }
    // X and U are set and the other fields are zero. A failing ASSERT_TRUE in this void helper
    // ends only the helper, not the calling test.
    void AddAt(double x, double u)
    {
        editor.Fields() = {x, u, 0, 0, 0, 0};
        ASSERT_TRUE(editor.Add());
    }

    CPartDoc& doc;
    Hints hints;
    CRefPlane plane;
    CPartTool tool{0.8125, 0, "RD", 0};
    CPatternEditor editor;
};

// Zero counts still give a 1 by 1 pattern. Adding it sends one hintAdded carrying the web face and
// index 0.
TEST_F(PatternEditorTest, AddWithCountsZeroMakesOneElementAndSendsTheAddedHint)
{
    hints.log.clear();
    AddAt(12, 3);
    ASSERT_EQ(Web().GetCount(), 1u);
    EXPECT_EQ(Web().GetHead()->GetCountX(), 1);
    EXPECT_EQ(Web().GetHead()->GetCountU(), 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(hints.log, (std::vector<Hints::Entry>{{CPatternEditor::hintAdded, faceWeb, 0, ""}}));
    // The same pattern again is refused and sends nothing.
    editor.Fields() = {12, 3, 0, 0, 0, 0};
    EXPECT_FALSE(editor.Add());
    EXPECT_EQ(hints.log.size(), 1u);
}

// The pattern just added becomes current. StepUp moves toward the earlier X and StepDown toward
// the later X, and neither moves past the ends.
TEST_F(PatternEditorTest, SteppingAndDeleteAtBothEnds)
{
    AddAt(10, 1);
    AddAt(20, 1);
    AddAt(30, 1);
    // -1 stands for "nothing current", so a missing pattern fails the comparison instead of being
    // dereferenced.
    const auto currentX = [&] { return editor.GetCurrent() ? editor.GetCurrent()->GetStartX().GetValue() : -1.0; };
    EXPECT_EQ(currentX(), 30);
    EXPECT_FALSE(editor.CanStepDown());
    editor.StepDown();   // past the last: stays
    EXPECT_EQ(currentX(), 30);
    editor.StepUp();
    editor.StepUp();
    EXPECT_EQ(currentX(), 10);
    EXPECT_FALSE(editor.CanStepUp());
    editor.StepUp();     // past the first: stays
    EXPECT_EQ(currentX(), 10);
    EXPECT_EQ(editor.Fields().x, 10);

    // Deleting moves the current mark to the next pattern, or to the previous one when the last
    // was deleted. Deleting the only pattern leaves marker -1 and zeroed fields, and a further
    // Delete is refused.
    ASSERT_TRUE(editor.Delete());   // the first: the next becomes current
    EXPECT_EQ(currentX(), 20);
    editor.StepDown();
    ASSERT_TRUE(editor.Delete());   // the last: the previous becomes current
    EXPECT_EQ(currentX(), 20);
    ASSERT_TRUE(editor.Delete());   // the only one: nothing current, fields cleared
    EXPECT_EQ(editor.GetCurrent(), nullptr);
    EXPECT_EQ(editor.GetMarker(), -1);
    EXPECT_EQ(editor.Fields().x, 0);
    EXPECT_EQ(editor.Fields().countX, 0);
    EXPECT_FALSE(editor.CanStepUp());
    EXPECT_FALSE(editor.CanStepDown());
    EXPECT_FALSE(editor.Delete());
}

// Web's current pattern was stepped back to X 10 and the flange's is its newest, X 50. Switching
// faces restores each one and reloads the fields from it.
TEST_F(PatternEditorTest, EachFaceKeepsItsOwnCurrentPattern)
{
    AddAt(10, 1);
    AddAt(20, 1);
    editor.StepUp();
    editor.SetCurrentFaceList(&TopFlange());
    AddAt(5, 1);
    AddAt(50, 1);
    editor.SetCurrentFaceList(&Web());
    EXPECT_EQ(editor.GetCurrent()->GetStartX().GetValue(), 10);
    EXPECT_EQ(editor.Fields().x, 10);
    editor.SetCurrentFaceList(&TopFlange());
    EXPECT_EQ(editor.GetCurrent()->GetStartX().GetValue(), 50);
}

// FaceCopy puts the top flange pattern on the bottom flange. Once the only pattern is deleted,
// FaceCopy, Mirror and CopyTool all return false for lack of a current pattern.
TEST_F(PatternEditorTest, FaceCopyAndDeleteOfTheLastPatternLeaveNothingStale)
{
    AddAt(10, 1);
    editor.SetCurrentFaceList(&TopFlange());
    AddAt(10, 1);
    ASSERT_TRUE(editor.FaceCopy());
    EXPECT_EQ(doc.GetPartShape()->GetBottomFlangeList().GetCount(), 1u);
    ASSERT_TRUE(editor.Delete());
    EXPECT_EQ(editor.GetCurrent(), nullptr);
    EXPECT_FALSE(editor.FaceCopy());
    EXPECT_FALSE(editor.Mirror());
    EXPECT_FALSE(editor.CopyTool());
}

// On this 240 part a plane starting at 12 mirrors to 240 - 12 = 228, with its X direction turned
// to '-'. The mirrored pattern is added beside the original, giving two.
TEST_F(PatternEditorTest, MirrorAddsThePatternFromTheMirroredPlane)
{
    plane.Set(12, 0, '+', '+', 0, 0, 'A');
    AddAt(0, 3);
    ASSERT_TRUE(editor.Mirror());
    const CRefPlane& mirrored = editor.GetCurrent()->GetRefPlane();
    EXPECT_EQ(mirrored.GetStartX().GetValue(), 228);
    EXPECT_EQ(mirrored.GetXDirection(), '-');
    EXPECT_EQ(Web().GetCount(), 2u);
}

// With increment X on, the new pattern takes the previous pattern's plane start, 10. Its first
// element lands at 10 + 6 = 16, and the add sends exactly one hint.
TEST_F(PatternEditorTest, IncrementXCountsFromThePreviousPatternsFirstElement)
{
    plane.Set(0, 0, '+', '+', 0, 0, 'A');
    AddAt(10, 2);
    editor.SetIncrementX(true);
    hints.log.clear();
    AddAt(6, 2);
    EXPECT_EQ(editor.GetCurrent()->GetRefPlane().GetStartX().GetValue(), 10);
    EXPECT_EQ(editor.GetCurrent()->GetMinX(), 16);
    ASSERT_EQ(hints.log.size(), 1u);
}

// The modified flag is cleared first, so only CopyTool can set it again.
TEST_F(PatternEditorTest, CopyToolMarksTheDocumentModified)
{
    AddAt(10, 1);
    doc.SetModifiedFlag(false);
    CPartTool square(1, 0, "SQ", 0);
    editor.SetCurrentTool(&square);
    ASSERT_TRUE(editor.CopyTool());
    EXPECT_EQ(editor.GetCurrent()->GetTool()->GetType(), "SQ");
    EXPECT_TRUE(doc.IsModified());
}

// The dropped text is a '|'-separated list. Only the first file's title, without folder or
// extension, is sent as the hint text; an empty drop returns false.
TEST_F(PatternEditorTest, ToolDropTakesTheFirstFileTitle)
{
    hints.log.clear();
    EXPECT_TRUE(editor.DropTool("C:\\Kestrom\\Tools\\1-SQ.tl|C:\\Kestrom\\Tools\\13_16RD.tl"));
    EXPECT_EQ(hints.log.back().hint, CPatternEditor::hintToolDropped);
    EXPECT_EQ(hints.log.back().text, "1-SQ");
    EXPECT_FALSE(editor.DropTool(""));
}

// The value triangulated for a field, typed into that field of a pattern on the plane, puts the
// pattern's first element at the distance asked along X or U from the plane's start.
TEST(Triangulate, TheFieldsValueReachesTheDistanceAsked)
{
    using patternops::FieldAxis;
    // Each case must give the same field value for all four direction pairs of a plane with rise 3
    // and run 12.
    struct Case {
        FieldAxis axis;
        int choice;
        double distance, expected;
    } cases[] = {
        {FieldAxis::x, 0, 12, 12.369316876852982},   // along the plane: B = 12 x 3/12
        {FieldAxis::x, 1, 3, 12.369316876852982},    // B = 3 / (3/12)
        {FieldAxis::u, 1, 3, 3.0923292192132455},    // across it: B = 3 / (-12/3)
        {FieldAxis::u, 0, 0.75, 3.0923292192132455}, // B = 0.75 x (-12/3)
    };
    for (const Case& c : cases)
        for (const char xDir : {'+', '-'})
            for (const char uDir : {'+', '-'}) {
                CRefPlane plane;
                plane.Set(0, 0, xDir, uDir, 3, 12, 'A');
                const double h = patternops::Triangulate(patternops::TriangulationRatio(plane, c.axis), c.choice, c.distance);
                EXPECT_NEAR(h, c.expected, 1e-9) << int(c.axis) << c.choice << xDir << uDir;
                const bool alongX = c.axis == FieldAxis::x;
                // The value goes into X for the X axis and into U otherwise. Choice 0 is then
                // checked against the element's X and choice 1 against its U.
                const CPattern pattern(alongX ? h : 0, alongX ? 0 : h, 1, 0, 1, 0, 0, &plane, nullptr, 0);
                double x = 0, u = 0;
                pattern.GetElementPosition(0, 0, CPattern::above, x, u);
                // The absolute value ignores the sign that the plane's '-' directions may give the
                // position.
                EXPECT_NEAR(std::abs(c.choice == 0 ? x : u), c.distance, 1e-9) << int(c.axis) << c.choice << xDir << uDir;
            }
}

// Builds a plate of length 120 with five hole patterns mixing plane types A, B and C and both
// directions, plus a stencil mark at (20, 3). The flag is then cleared so each test sees only its
// own changes.
class PlateOperationsTest : public PartProgTest {
protected:
    PlateOperationsTest() : doc(NewPart("PL", "1_2X12", 120)), list(doc.GetPartShape()->GetWebList())
    {
        const struct {
            double sx, su;
            char xd, ud, type;
            double rise, run;
            double px, pu;
            int cx, cu;
            double ix, iu;
        } patterns[] = {
            {10, 1, '+', '+', 'A', 0, 0, 2, 1, 3, 2, 4, 1.5},
            {30, 11, '+', '-', 'A', 0, 0, 0, 1, 2, 3, 6, 2},
            {50, 2, '-', '+', 'B', 0, 0, 1, 1, 2, 2, 3, 1},
            {70, 6, '+', '+', 'C', 0, 0, 0, 3, 3, 1, 2, 0},
            {90, 1, '+', '+', 'C', 12, 0, 1, 4, 2, 1, 2, 0},
        };
        CPartTool tool(0.5, 0, "RD", 0);
        for (const auto& p : patterns) {
            CRefPlane plane;
            plane.Set(p.sx, p.su, p.xd, p.ud, p.rise, p.run, p.type);
            auto pattern = std::make_unique<CPattern>(p.px, p.pu, p.cx, p.ix, p.cu, p.iu, CPattern::hole, &plane, &tool, 0);
            EXPECT_TRUE(doc.AddPattern(pattern, list));
        }
        auto mark = std::make_unique<CStencilPattern>(20, 3, "B12", 0);
        EXPECT_TRUE(doc.AddStencil(mark));
        doc.SetModifiedFlag(false);
    }
    // X and U of the first stencil mark, which every operation must move along with the holes.
    std::pair<double, double> Mark() const
    {
        const CStencilPattern& m = *doc.GetPartShape()->GetStencilList().GetHead();
        return {m.GetX().GetValue(), m.GetU().GetValue()};
    }

    CPartDoc& doc;
    CPatternList& list;
};

// A quarter turn maps each (x, u) to (depth - u, x). The mark at (20, 3) on this depth of 12 goes
// to (9, 20). Length and depth swap, and the shape description is rebuilt from thickness 0.5 and
// the new width.
TEST_F(PlateOperationsTest, RotateTurnsEveryElementAQuarterTurnAndFourTurnsRestoreThePart)
{
    const Positions before = ElementsOf(list);
    const double depth = doc.GetPartShape()->GetDepth();
    doc.RotateFace(list);
    Positions expected;
    for (auto [x, u] : before)
        expected.emplace_back(std::round((depth - u) * 1e6) / 1e6, x);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ElementsOf(list), expected);
    EXPECT_EQ(Mark(), std::pair(depth - 3, 20.0));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.Header().length.GetValue(), 12);
    EXPECT_EQ(doc.GetPartShape()->GetDepth(), 120);
    EXPECT_EQ(doc.Header().shapeDesc, FormatInchesFraction(0.5) + "X" + FormatInchesFraction(120));

    // Three more quarter turns complete a full turn, which must restore positions, mark and header
    // exactly.
    doc.RotateFace(list);
    doc.RotateFace(list);
    doc.RotateFace(list);
    EXPECT_EQ(ElementsOf(list), before);
    EXPECT_EQ(Mark(), std::pair(20.0, 3.0));
    EXPECT_EQ(doc.Header().length.GetValue(), 120);
    EXPECT_EQ(doc.GetPartShape()->GetDepth(), 12);
}

// Flip mirrors X across the length of 120, so the mark's 20 becomes 100. Flop mirrors U across the
// depth of 12, so its 3 becomes 9. Two of either must bring back every plane, element and the
// mark.
TEST_F(PlateOperationsTest, FlipAndFlopTwiceAreTheIdentityAndMarkTheDocumentModified)
{
    struct Case {
        const char* name;
        std::function<void(CPartDoc&, CPatternList&)> op;
        std::pair<double, double> markAfterOne;
    } cases[] = {{"flip", [](CPartDoc& d, CPatternList& l) { d.FlipFace(l); }, {100, 3}},
                 {"flop", [](CPartDoc& d, CPatternList& l) { d.FlopFace(l); }, {20, 9}}};
    for (const Case& c : cases) {
        // Each plane is captured as start X, X direction, start U, U direction. The strings are
        // sorted before comparing because the operation may reorder the list.
        std::vector<std::string> planes;
        for (const CPattern& p : list)
            planes.push_back(p.GetRefPlane().GetStartX().GetText() + p.GetRefPlane().GetXDirection() +
                             p.GetRefPlane().GetStartU().GetText() + p.GetRefPlane().GetUDirection());
        const Positions before = ElementsOf(list);
        doc.SetModifiedFlag(false);
        c.op(doc, list);
        EXPECT_TRUE(doc.IsModified()) << c.name;
        EXPECT_EQ(Mark(), c.markAfterOne) << c.name;
        // Checks that one operation really moved something, so the identity after two is not
        // trivial.
        EXPECT_NE(ElementsOf(list), before) << c.name;
        c.op(doc, list);
        std::vector<std::string> after;
        for (const CPattern& p : list)
            after.push_back(p.GetRefPlane().GetStartX().GetText() + p.GetRefPlane().GetXDirection() +
                            p.GetRefPlane().GetStartU().GetText() + p.GetRefPlane().GetUDirection());
        std::sort(planes.begin(), planes.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, planes) << c.name;
        EXPECT_EQ(ElementsOf(list), before) << c.name;
        EXPECT_EQ(Mark(), std::pair(20.0, 3.0)) << c.name;
    }
}

} // namespace
