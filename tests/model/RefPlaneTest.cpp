/*
 * Checks CDimTPoint rounding, clamping and coincidence, then CRefPlane end to end. Planes are
 * built either with the Plane helper (start X, start U, X direction, U direction, rise, run, type)
 * or with SetFromDialog. The tests then check the stored fields, the screen points at 16 units per
 * inch, the drawn lines, MirrorX and FlopU, copy and compare, and the archive image. On load, bad
 * direction or type characters and non-finite numbers are rejected.
 */
#include "model/RefPlane.h"

#include "fw/core/MessageService.h"
#include "fw/core/RecordingDrawContext.h"

#include "ModelTestSupport.h"

#include <gtest/gtest.h>

namespace modeltest {

namespace {

// Lays out the bytes in the order the plane archives them: start X, start U, the two direction
// characters, rise, run, then the type character. Four dimensions and three single bytes make the
// 39 bytes asserted below, so each dimension takes 9.
Bytes PlaneBytes(std::uint64_t x, std::uint64_t u, char xDirection, char uDirection, std::uint64_t rise,
                 std::uint64_t run, char type)
{
    return Cat({Dim(x), Dim(u), {std::uint8_t(xDirection), std::uint8_t(uDirection)}, Dim(rise), Dim(run),
                {std::uint8_t(type)}});
}

} // namespace

TEST(DimTPoint, RoundsHalfAwayFromZeroAndCoincidesWithinTolerance)
{
    const struct {
        double value;
        int device;
    } cases[] = {{2.5, 3}, {-2.5, -3}, {2.49, 2}, {-2.49, -2}, {0.0, 0}, {7.0, 7}, {1e12, 2147483647}};
    for (const auto& c : cases) {
        CDimTPoint p;
        p.SetX(c.value);
        p.SetY(-c.value);
        EXPECT_EQ(p.GetDeviceX(), c.device) << c.value;
        // Y holds the negated value, so for 1e12 it clamps to -2147483647, the mirror of the
        // positive limit rather than INT_MIN.
        EXPECT_EQ(p.GetDeviceY(), c.value == 1e12 ? -2147483647 : -c.device) << c.value;
    }
    // The tolerance boundary: points 0.005 apart still coincide, while 0.0051 apart do not.
    EXPECT_TRUE(CDimTPoint(1, 1).Coincides(CDimTPoint(1.005, 1)));
    EXPECT_FALSE(CDimTPoint(1, 1).Coincides(CDimTPoint(1.0051, 1)));
    EXPECT_DOUBLE_EQ(CDimTPoint(0, 0).Distance(CDimTPoint(3, 4)), 5.0);
    EXPECT_EQ(CDimTPoint().GetX(), 0.0);
}

TEST(RefPlane, ConstructionAndSlopeRule)
{
    // A default plane has type 'H' and both directions '+'.
    const CRefPlane fresh;
    EXPECT_EQ(fresh.GetPatternType(), 'H');
    EXPECT_EQ(fresh.GetXDirection(), '+');
    EXPECT_EQ(fresh.GetUDirection(), '+');

    // The slope rule zeroes both rise and run when the pair does not suit the type. A zero rise is
    // dropped for 'A' and 'C', and a zero run for 'A' and 'B'. 'C' keeps a vertical rise with run
    // 0, and any pair with both values nonzero is kept, even when both are negative.
    const struct {
        double rise, run;
        char type;
        double keptRise, keptRun;
    } cases[] = {
        {0, 5, 'A', 0, 0}, {0, 5, 'C', 0, 0}, {5, 0, 'A', 0, 0}, {5, 0, 'B', 0, 0},
        {5, 0, 'C', 5, 0}, {1, 2, 'B', 1, 2},  {-1, -2, 'A', -1, -2},
    };
    for (const auto& c : cases) {
        const CRefPlane plane = Plane(1, 2, '+', '-', c.rise, c.run, c.type);
        EXPECT_EQ(plane.GetRise().GetValue(), c.keptRise) << c.rise << c.run << c.type;
        EXPECT_EQ(plane.GetRun().GetValue(), c.keptRun) << c.rise << c.run << c.type;
    }
}

TEST(RefPlane, DialogIndexesAndTypeIndex)
{
    CRefPlane plane;
    // Index 1 selects '-' for either direction and anything else gives '+'. Type index 1 gives
    // 'B', 2 gives 'C', and any other value (0, 9) falls back to 'A', whose index then reads back
    // as 0.
    const struct {
        int xIndex, uIndex, typeIndex;
        char x, u, type;
    } cases[] = {{1, 0, 1, '-', '+', 'B'}, {0, 1, 2, '+', '-', 'C'}, {5, -1, 0, '+', '+', 'A'}, {1, 1, 9, '-', '-', 'A'}};
    for (const auto& c : cases) {
        plane.SetFromDialog(1, 2, c.xIndex, c.uIndex, 5, 0, c.typeIndex);
        EXPECT_EQ(plane.GetXDirection(), c.x);
        EXPECT_EQ(plane.GetUDirection(), c.u);
        EXPECT_EQ(plane.GetPatternType(), c.type);
        EXPECT_EQ(plane.GetPatternTypeIndex().value(), c.typeIndex == 1 ? 1 : c.typeIndex == 2 ? 2 : 0);
        EXPECT_EQ(plane.GetRise().GetValue(), c.type == 'C' ? 5.0 : 0.0);   // the slope rule for 'C'
    }
}

TEST(RefPlane, UnplacedPlaneHasNoTypeIndexAndShowsNothing)
{
    // A default 'H' plane has no type index, and asking for one neither beeps nor shows a message.
    fw::ScriptedMessages messages;
    EXPECT_FALSE(CRefPlane().GetPatternTypeIndex().has_value());
    EXPECT_TRUE(messages->Beeps().empty());
    EXPECT_TRUE(messages->Shown().empty());
}

TEST(RefPlane, ScreenGeometryAtSixteenUnitsPerInch)
{
    // Sixteen units per inch: start X 10 gives 160. The slope line runs 36 inches (576 units): 160
    // + 576 = 736, or 160 - 576 = -416 when X is '-'. The 12-inch cross line (192 units) runs
    // forward for 'A', backward for 'B', and is centred (±96) for 'C'. Components truncate toward
    // zero: 10.99 inches is 175.84 and lands on 175, and 460.8 gives 460.
    const struct {
        CRefPlane plane;
        fw::Point origin, slopeEnd, crossStart, crossEnd;
    } cases[] = {
        {Plane(10, 0, '+', '+', 0, 0, 'A'), {160, 0}, {736, 0}, {160, 0}, {160, 192}},
        {Plane(10, 0, '+', '+', 0, 0, 'B'), {160, 0}, {736, 0}, {160, 0}, {160, -192}},
        {Plane(10, 0, '+', '+', 0, 0, 'C'), {160, 0}, {736, 0}, {160, -96}, {160, 96}},
        {Plane(10, 2, '-', '-', 0, 0, 'A'), {160, 32}, {-416, 32}, {160, 32}, {160, -160}},
        {Plane(10.99, 0.03, '+', '+', 0, 0, 'A'), {175, 0}, {751, 0}, {175, 0}, {175, 192}},
        // Vertical: the slope line along U (toward -U for a negative rise), the cross line along X.
        {Plane(1, 1, '+', '+', 2, 0, 'C'), {16, 16}, {16, 592}, {-80, 16}, {112, 16}},
        {Plane(1, 1, '+', '-', -2, 0, 'C'), {16, 16}, {16, 592}, {-80, 16}, {112, 16}},
        // Rise 3, run 4: 36 inches along (4, 3) and 12 inches along (3, -4), reversed for a negative run.
        {Plane(0, 0, '+', '+', 3, 4, 'A'), {0, 0}, {460, 345}, {0, 0}, {115, -153}},
        {Plane(0, 0, '+', '+', 3, -4, 'B'), {0, 0}, {-460, 345}, {0, 0}, {115, 153}},
        {Plane(0, 0, '-', '+', 3, 4, 'C'), {0, 0}, {-460, 345}, {57, 76}, {-57, -76}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.plane.GetStartX().GetValue() << c.plane.GetPatternType());
        EXPECT_EQ(c.plane.GetOrigin(), c.origin);
        EXPECT_EQ(c.plane.GetSlopeEnd(), c.slopeEnd);
        EXPECT_EQ(c.plane.GetCrossStart(), c.crossStart);
        EXPECT_EQ(c.plane.GetCrossEnd(), c.crossEnd);
        // The corner point is the origin in device units.
        EXPECT_EQ(c.plane.GetCornerPoint().GetX(), c.origin.x);
        EXPECT_EQ(c.plane.GetCornerPoint().GetY(), c.origin.y);
    }
}

TEST(RefPlane, DrawsBothLinesInADashedRedPen)
{
    // The recorded sequence shows the slope line drawn before the cross line, and the pen restored
    // to solid black afterwards.
    fw::RecordingDrawContext dc;
    Plane(10, 0, '+', '+', 0, 0, 'C').Draw(dc);
    EXPECT_EQ(dc.Lines(), (std::vector<std::string>{"Pen dash 0 #FF0000", "MoveTo 160 0", "LineTo 736 0",
                                                    "MoveTo 160 -96", "LineTo 160 96", "Pen solid 0 #000000"}));
}

TEST(RefPlane, MirrorFlopCopyAndCompare)
{
    CRefPlane plane = Plane(10, 2, '+', '+', 0, 0, 'A');
    // Mirroring about 100 maps start X 10 to 100 - 10 = 90 (1440 units) and reverses the X
    // direction.
    plane.MirrorX(100);
    EXPECT_EQ(plane.GetStartX().GetValue(), 90.0);
    EXPECT_EQ(plane.GetXDirection(), '-');
    EXPECT_EQ(plane.GetOrigin(), (fw::Point{1440, 32}));
    // Flopping about 6 maps start U 2 to 6 - 2 = 4 and reverses the U direction.
    plane.FlopU(6);
    EXPECT_EQ(plane.GetStartU().GetValue(), 4.0);
    EXPECT_EQ(plane.GetUDirection(), '-');

    CRefPlane vertical = Plane(10, 2, '+', '+', 1, 0, 'C');
    vertical.MirrorX(100);
    EXPECT_EQ(vertical.GetXDirection(), '+');   // a vertical plane keeps its X direction
    // On a vertical plane the flop reverses X instead, and U stays '+'.
    vertical.FlopU(6);
    EXPECT_EQ(vertical.GetXDirection(), '-');
    EXPECT_EQ(vertical.GetUDirection(), '+');

    CRefPlane copy;
    copy.CopyFrom(vertical);
    EXPECT_TRUE(copy.IsEqual(vertical));
    EXPECT_EQ(copy.GetSlopeEnd(), vertical.GetSlopeEnd());
    EXPECT_EQ(copy.GetRiseText(), "1\"");
    // IsEqual compares the type too: a 'B' plane with otherwise identical values differs, while
    // the 'C' one matches the mirrored and flopped values.
    EXPECT_FALSE(copy.IsEqual(Plane(90, 4, '-', '+', 1, 0, 'B')));
    EXPECT_TRUE(copy.IsEqual(Plane(90, 4, '-', '+', 1, 0, 'C')));
}

TEST(RefPlane, ArchivesThirtyNineBytes)
{
    CRefPlane plane = Plane(10, 0, '+', '-', 0, 0, 'A');
    const Bytes bytes = PlaneBytes(k10, k0, '+', '-', k0, k0, 'A');
    ASSERT_EQ(bytes.size(), 39u);
    EXPECT_EQ(StoreDirect(plane), bytes);

    CRefPlane loaded;
    // Loading does not apply the slope rule, so rise 2 with run 0 stays on an 'A' plane.
    LoadDirect(loaded, PlaneBytes(k10, k0, '+', '-', k2, k0, 'A'));   // a vertical 'A' plane from a file
    EXPECT_EQ(loaded.GetRise().GetValue(), 2.0);
    EXPECT_EQ(loaded.GetOrigin(), (fw::Point{160, 0}));
    // With U direction '-', the vertical slope line runs 576 units toward -U.
    EXPECT_EQ(loaded.GetSlopeEnd(), (fw::Point{160, -576}));   // geometry recomputed
    ExpectTruncationsRejected(bytes, [](fw::Archive& ar) { CRefPlane().Serialize(ar); });

    const auto load = [](fw::Archive& ar) { CRefPlane().Serialize(ar); };
    // A direction character other than '+' or '-', a zero byte, an unknown type, or a NaN
    // coordinate each fail with badValue. 'H', the default type, loads.
    EXPECT_EQ(LoadError(PlaneBytes(k10, k0, 'x', '-', k0, k0, 'A'), load), fw::ArchiveException::badValue);
    EXPECT_EQ(LoadError(PlaneBytes(k10, k0, '+', 0, k0, k0, 'A'), load), fw::ArchiveException::badValue);
    EXPECT_EQ(LoadError(PlaneBytes(k10, k0, '+', '-', k0, k0, 'Z'), load), fw::ArchiveException::badValue);
    EXPECT_EQ(LoadError(PlaneBytes(kNaN, k0, '+', '-', k0, k0, 'A'), load), fw::ArchiveException::badValue);
    EXPECT_EQ(LoadError(PlaneBytes(k10, k0, '+', '-', k0, k0, 'H'), load), fw::ArchiveException::none);
}

} // namespace modeltest
