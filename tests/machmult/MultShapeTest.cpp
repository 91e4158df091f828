/*
 * Tests CMultShape and its kind-specific subclasses. Create picks the class from a kind number,
 * each class brings its own surfaces, and SetShapeRecord sets eight zones from the section's depth
 * and flange width. Further tests cover walking to the next surface, Clone giving a plain shape
 * that keeps the record, tools and zones, and Serialize storing only the tool list.
 */
#include "machmult/MultClasses.h"
#include "machmult/MultShape.h"

#include "model/ModelClasses.h"
#include "tests/model/ModelTestSupport.h"

#include <gtest/gtest.h>

namespace modeltest {

namespace {

// D 12, BF 4.
ShapeRecord Section()
{
    ShapeRecord record;
    record.desctp = "W ";
    record.desc = "12X26";
    record.depth = 12.0;
    record.flangeWidth = 4.0;
    return record;
}

using Ranges = std::vector<std::pair<double, double>>;

// Lists the zones in index order, the order described in the ShapeProfile comment.
Ranges ZonesOf(const CMultShape& shape)
{
    Ranges ranges;
    for (int i = 0; i < CMultShape::zoneCount; ++i) {
        const CZone& zone = shape.GetZone(CMultShape::ZoneIndex(i));
        ranges.emplace_back(zone.GetLow().GetValue(), zone.GetHigh().GetValue());
    }
    return ranges;
}

// Walks from the first surface through GetNextSurface until it returns null.
std::vector<std::uint32_t> FaceCodes(const CMultShape& shape)
{
    std::vector<std::uint32_t> codes;
    for (const CSurface* s = shape.GetFirstSurface(); s; s = shape.GetNextSurface(s))
        codes.push_back(s->GetFaceCode());
    return codes;
}

struct ShapeProfile {
    int kind;
    const fw::RuntimeClass* cls;
    std::vector<std::uint32_t> faces;
    // Top flange near, far; bottom flange near, far; web, second; second web, second.
    Ranges zones;
};

// With Section's flange width 4 and depth 12, n and f split the flange at 2 into a near half and a
// far half. b spans the whole flange, d spans the depth, and o marks a zone of zero width.
const std::pair<double, double> o{0, 0}, n{0, 2}, f{2, 4}, b{0, 4}, d{0, 12};

// Kinds -1 and 7 fall outside 0 to 6 and give a plain CMultShape with no surfaces. It still gets
// flange halves on both flanges and two web zones.
const ShapeProfile kProfiles[] = {
    {0, &CBeamMultShape::classObject, {16, 32, 48}, {n, f, n, f, d, o, o, o}},
    {1, &CChannelMultShape::classObject, {16, 32, 48}, {b, o, b, o, d, o, o, o}},
    {2, &CAngleMultShape::classObject, {16, 32}, {b, o, o, o, d, o, o, o}},
    {3, &CFlatMultShape::classObject, {16}, {o, o, o, o, d, o, o, o}},
    {4, &CPlateMultShape::classObject, {16}, {o, o, o, o, d, o, o, o}},
    {5, &CTMultShape::classObject, {16, 32}, {n, f, o, o, d, o, o, o}},
    {6, &CTubeMultShape::classObject, {16, 32, 48, 64}, {b, o, b, o, d, o, d, o}},
    {-1, &CMultShape::classObject, {}, {n, f, n, f, d, o, d, o}},
    {7, &CMultShape::classObject, {}, {n, f, n, f, d, o, d, o}},
};

class MultShapeTest : public testing::Test {
protected:
    MultShapeTest()
    {
        RegisterModelClasses();
        RegisterMultClasses();
    }
};

TEST_F(MultShapeTest, EachKindMakesItsProfileWithItsSurfacesAndZones)
{
    for (const ShapeProfile& p : kProfiles) {
        const auto shape = CMultShape::Create(p.kind);
        EXPECT_EQ(shape->GetRuntimeClass(), p.cls) << p.kind;
        EXPECT_EQ(FaceCodes(*shape), p.faces) << p.kind;
        shape->SetShapeRecord(Section());
        EXPECT_EQ(ZonesOf(*shape), p.zones) << p.kind;
        EXPECT_EQ(shape->GetShapeRecord().desc, "12X26");
    }
}

TEST_F(MultShapeTest, NextSurfaceOfASurfaceNotItsOwnIsNone)
{
    const auto tube = CMultShape::Create(shapeTube);
    const auto beam = CMultShape::Create(shapeBeam);
    // A surface taken from another shape gives null rather than that shape's next surface, and so
    // does a null surface.
    EXPECT_EQ(tube->GetNextSurface(beam->GetFirstSurface()), nullptr);
    EXPECT_EQ(tube->GetNextSurface(nullptr), nullptr);
}

TEST_F(MultShapeTest, CloneIsAPlainShapeWithCopiesOfRecordToolsAndZones)
{
    const auto angle = CMultShape::Create(shapeAngle);
    angle->SetShapeRecord(Section());
    ASSERT_TRUE(angle->GetTools().AddZoneTool(CPartTool(0.8125, 0, "RD", 0), 34, 0, 4));

    // The clone loses the angle class and its surfaces, but keeps the zones, the record and a
    // separate copy of the tool.
    const auto clone = angle->Clone();
    EXPECT_EQ(clone->GetRuntimeClass(), &CMultShape::classObject);
    EXPECT_EQ(clone->GetFirstSurface(), nullptr);
    EXPECT_EQ(ZonesOf(*clone), ZonesOf(*angle));
    EXPECT_EQ(clone->GetShapeRecord().flangeWidth.GetValue(), 4.0);
    ASSERT_EQ(clone->GetTools().GetCount(), 1u);
    EXPECT_NE(clone->GetTools().GetHead(), angle->GetTools().GetHead());
    EXPECT_EQ(clone->GetTools().GetHead()->GetZoneCode(), 34);
}

TEST_F(MultShapeTest, ArchivesOnlyItsToolList)
{
    const Bytes tools = Cat({
        {0x01, 0x00}, NewClass("CZoneTool"), Dim(k0_8125), Dim(k0), Str("RD"), Le32(0), Str("RD13"), Le32(34),
        Dim(k0), Dim(k4),
    });
    const auto beam = CMultShape::Create(shapeBeam);
    beam->SetShapeRecord(Section());
    CPartTool round(0.8125, 0, "RD", 0);
    round.SetShortName("RD13");
    ASSERT_TRUE(beam->GetTools().AddZoneTool(round, 34, 0, 4));
    // The leading word 1 counts the single tool, followed by the first use of CZoneTool and the
    // tool's fields. No zone or record bytes are stored.
    EXPECT_EQ(StoreDirect(*beam), tools);

    CMultShape loaded;
    ASSERT_TRUE(loaded.GetTools().AddZoneTool(CPartTool(1, 0, "SQ", 0), 17, 0, 1));
    // Loading replaces the SQ tool that was there, leaving only RD13.
    LoadDirect(loaded, tools);
    ASSERT_EQ(loaded.GetTools().GetCount(), 1u);
    EXPECT_EQ(loaded.GetTools().GetHead()->GetShortName(), "RD13");
    ExpectTruncationsRejected(tools, [](fw::Archive& ar) { CMultShape().Serialize(ar); });
}

} // namespace

} // namespace modeltest
