/*
 * Tests of CZone, a pair of low and high dimension bounds. The constructor and SetRange order
 * their arguments, while the Stored helper writes bounds straight into the two dimensions so that
 * reversed zones can be built. The tests check that Contains, IsEqual, Assign and Extend treat a
 * reversed zone as its ordered range without changing it, that Normalize swaps the bounds together
 * with their units, and that archiving writes low then high, each with its unit letter.
 */
#include "model/Zone.h"

#include "ModelTestSupport.h"

#include <gtest/gtest.h>

namespace modeltest {

namespace {

// A zone whose bounds are stored as given, in either order.
CZone Stored(double low, double high)
{
    CZone z;
    z.GetLow().SetValue(low);
    z.GetHigh().SetValue(high);
    return z;
}

} // namespace

TEST(Zone, SetRangeOrdersTheBounds)
{
    // CZone(5, 2) stores low 2 and high 5, and a default zone is (0, 0).
    const CZone z(5, 2);
    EXPECT_EQ(z.GetLow().GetValue(), 2.0);
    EXPECT_EQ(z.GetHigh().GetValue(), 5.0);
    EXPECT_EQ(CZone().GetLow().GetValue(), 0.0);
    EXPECT_EQ(CZone().GetHigh().GetValue(), 0.0);
}

// Bounds are inclusive and reversed storage is read in order, so Stored(5, 2) contains 2 and 4. A
// default zone (0, 0) contains 0 and nothing a thousandth away on either side.
TEST(Zone, ContainsItsClosedRangeInEitherOrder)
{
    const struct {
        CZone zone;
        double x;
        bool inside;
    } cases[] = {
        {CZone(2, 5), 2.0, true},  {CZone(2, 5), 5.0, true},   {CZone(2, 5), 3.5, true},
        {CZone(2, 5), 1.99, false}, {CZone(2, 5), 5.01, false}, {Stored(5, 2), 2.0, true},
        {Stored(5, 2), 4.0, true}, {Stored(5, 2), 6.0, false}, {CZone(), 0.0, true},
        {CZone(), 0.001, false},   {CZone(), -0.001, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.zone.Contains(c.x), c.inside) << c.x;
}

// Equality compares the ordered bounds with no tolerance, so 5 and 5.0000001 differ.
TEST(Zone, ComparesOrderedBoundsExactly)
{
    EXPECT_TRUE(CZone(2, 5).IsEqual(Stored(5, 2)));
    EXPECT_TRUE(Stored(5, 2).IsEqual(CZone(2, 5)));
    EXPECT_FALSE(CZone(2, 5).IsEqual(CZone(2, 5.0000001)));
    EXPECT_FALSE(CZone(2, 5).IsEqual(CZone(1, 5)));
    // Comparing leaves both zones as they were.
    const CZone reversed = Stored(5, 2);
    EXPECT_TRUE(CZone(2, 5).IsEqual(reversed));
    EXPECT_EQ(reversed.GetLow().GetValue(), 5.0);
}

// Normalize swaps whole dimensions: the units set on the stored low 5 travel with it to the high
// bound, shown as 'M', while 2 arrives with the default letter 'E'.
TEST(Zone, NormalizeSwapsValuesWithTheirUnits)
{
    CZone z = Stored(5, 2);
    z.GetLow().SetUnits(2);
    z.Normalize();
    EXPECT_EQ(z.GetLow().GetValue(), 2.0);
    EXPECT_EQ(z.GetLow().GetUnitLetter(), 'E');
    EXPECT_EQ(z.GetHigh().GetValue(), 5.0);
    EXPECT_EQ(z.GetHigh().GetUnitLetter(), 'M');
}

TEST(Zone, AssignAndExtendTakeTheOtherRangeInOrder)
{
    CZone z;
    // Assign copies the other zone in order, so Stored(6, 1) gives low 1 and high 6.
    z.Assign(Stored(6, 1));
    EXPECT_EQ(z.GetLow().GetValue(), 1.0);
    EXPECT_EQ(z.GetHigh().GetValue(), 6.0);

    const struct {
        CZone zone, other;
        double low, high;
    } cases[] = {
        {CZone(1, 3), CZone(2, 6), 1, 6},  {CZone(1, 3), CZone(4, 6), 1, 6},   // the gap is covered
        {CZone(1, 3), Stored(6, 4), 1, 6}, {CZone(1, 3), CZone(-1, 0), -1, 3},
        {Stored(3, 1), CZone(2, 2), 1, 3}, {CZone(1, 3), CZone(0, 9), 0, 9},
    };
    // Extend takes the smaller low and the larger high of both zones. Disjoint (1, 3) and (4, 6)
    // give (1, 6), (-1, 0) lowers only the low bound to -1, and (2, 2) inside a reversed (3, 1)
    // leaves the ordered (1, 3).
    for (auto c : cases) {
        c.zone.Extend(c.other);
        EXPECT_EQ(c.zone.GetLow().GetValue(), c.low);
        EXPECT_EQ(c.zone.GetHigh().GetValue(), c.high);
    }
}

TEST(Zone, ArchivesLowThenHigh)
{
    // High is given units 1 after construction, so the stream writes low 2 with 'E' and high 5
    // with 'D'; loading restores those units as well as the values.
    CZone z(5, 2);
    z.GetHigh().SetUnits(1);
    const Bytes bytes = Cat({Dim(k2, 'E'), Dim(k5, 'D')});
    EXPECT_EQ(StoreDirect(z), bytes);
    CZone loaded;
    LoadDirect(loaded, bytes);
    EXPECT_TRUE(loaded.IsEqual(z));
    EXPECT_EQ(loaded.GetHigh().GetUnits(), 1);
    ExpectTruncationsRejected(bytes, [](fw::Archive& ar) { CZone().Serialize(ar); });
}

} // namespace modeltest
