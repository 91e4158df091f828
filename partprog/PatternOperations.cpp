/*
 * Holds the plane arithmetic behind Flip, Flop, Mirror, Rotate and Triangulate. Each transform
 * reads a CRefPlane into a PlaneValues copy, changes some of its fields and writes all seven back
 * with one Set call. Directions are the characters '+' and '-'; Sign turns them into 1 or -1, and
 * Direction turns a sign back, with 0 giving '+'.
 */
#include "partprog/PatternOperations.h"

#include <cmath>

namespace patternops {

namespace {

// Any character other than '+' reverses to '+'.
char Reversed(char direction) { return direction == '+' ? '-' : '+'; }
int Sign(char direction) { return direction == '+' ? 1 : -1; }
char Direction(int sign) { return sign >= 0 ? '+' : '-'; }

struct PlaneValues {
    double startX, startU;
    char xDirection, uDirection;
    double rise, run;
    char type;
};

PlaneValues ValuesOf(const CRefPlane& p)
{
    return {p.GetStartX().GetValue(), p.GetStartU().GetValue(), p.GetXDirection(), p.GetUDirection(),
            p.GetRise().GetValue(),   p.GetRun().GetValue(),    p.GetPatternType()};
}

void Store(CRefPlane& plane, const PlaneValues& v)
{
    plane.Set(v.startX, v.startU, v.xDirection, v.uDirection, v.rise, v.run, v.type);
}

} // namespace

void FlipPlane(CRefPlane& plane, double length)
{
    PlaneValues v = ValuesOf(plane);
    // The same point measured from the other end: with length 240, start X 30 '+' becomes 210 '-'.
    v.startX = length - v.startX;
    v.xDirection = Reversed(v.xDirection);
    Store(plane, v);
}

void FlopPlane(CRefPlane& plane, double depth)
{
    PlaneValues v = ValuesOf(plane);
    v.startU = depth - v.startU;
    v.uDirection = Reversed(v.uDirection);
    Store(plane, v);
}

CRefPlane MirroredPlane(const CRefPlane& plane, double length)
{
    // Works on a copy, so the pattern's own plane is untouched.
    CRefPlane mirrored(plane);
    FlipPlane(mirrored, length);
    return mirrored;
}

std::unique_ptr<CPattern> Rotated(const CPattern& pattern, double depth)
{
    const PlaneValues old = ValuesOf(pattern.GetRefPlane());
    PlaneValues v = old;
    // The quarter turn maps (x, u) to (depth - u, x): with depth 12, a start of (30, 4) lands on
    // (8, 30).
    v.startX = depth - old.startU;
    v.startU = old.startX;
    double startX = pattern.GetStartX().GetValue(), startU = pattern.GetStartU().GetValue();
    double incrementX = pattern.GetIncrementX().GetValue(), incrementU = pattern.GetIncrementU().GetValue();
    int countX = pattern.GetCountX(), countU = pattern.GetCountU();

    // Only a horizontal plane that is not centred exchanges the pattern's own X and U values,
    // counts and increments.
    if (old.rise == 0.0 && old.run == 0.0 && old.type != 'C') {
        // Along X becomes along U: u' = x. Across U becomes along X, against the old U side:
        // x' = depth - u, so the X sign is minus the old U sign, turned again below the plane.
        const int below = old.type == 'B' ? -1 : 1;
        // Type 'B' turns the sign once more, as the comment above says.
        v.xDirection = Direction(-Sign(old.uDirection) * below);
        v.uDirection = old.xDirection;
        v.type = 'A';
        std::swap(startX, startU);
        std::swap(countX, countU);
        std::swap(incrementX, incrementU);
    } else if (old.rise == 0.0 && old.run == 0.0) {
        // Centred: the same elements from a vertical plane whose rise follows the old X sign.
        v.xDirection = '+';
        // Rise 1 or -1 with run 0 makes the centred plane vertical.
        v.rise = Sign(old.xDirection);
        v.run = 0.0;
    } else if (old.run == 0.0) {
        // Vertical -> horizontal: u = along x sign x rise sign becomes x' = depth - u.
        v.xDirection = Direction(-Sign(old.xDirection) * (old.rise > 0 ? 1 : -1));
        // Rise and run both 0 make the vertical plane horizontal; the pattern values stay.
        v.rise = 0.0;
        v.run = 0.0;
    } else {
        v.xDirection = old.uDirection;
        v.uDirection = old.xDirection;
        // Swapping rise and run and negating the new run turns the slope vector a quarter: rise 1,
        // run 2 becomes rise 2, run -1. Whenever the signs then differ, type 'A' and 'B' trade
        // places.
        v.rise = old.run;
        v.run = -old.rise;
        if ((v.rise > 0) != (v.run > 0))
            v.type = old.type == 'A' ? 'B' : old.type == 'B' ? 'A' : old.type;
    }
    CRefPlane plane;
    Store(plane, v);
    // The units are taken from the pattern's start X.
    return std::make_unique<CPattern>(startX, startU, countX, incrementX, countU, incrementU, pattern.GetOperation(),
                                      &plane, pattern.GetTool(), pattern.GetStartX().GetUnits());
}

double TriangulationRatio(const CRefPlane& plane, FieldAxis axis)
{
    // With rise 3, run 4 and both signs plus, an X field gets 0.75 and a U field gets -4/3.
    const double rise = plane.GetRise().GetValue() * plane.GetUSign();
    const double run = plane.GetRun().GetValue() * plane.GetXSign();
    return axis == FieldAxis::x ? rise / run : -run / rise;
}

double Triangulate(double ratio, int choice, double a)
{
    // Choice 0 multiplies, choice 1 divides: with ratio 0.75, choice 0 and A 4, b is 3 and the
    // result is 5.
    const double b = choice == 1 ? a / ratio : a * ratio;
    return std::hypot(a, b);
}

} // namespace patternops
