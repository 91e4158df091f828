/*
 * Builds and queries a straight segment on top of CDimLine. The constructor stores both ends and,
 * once both are set, also caches the middle and the length; the getters return those cached
 * values. Inside steps along the line using the base line's verticality and slope. Translate moves
 * the base line and the three stored points together. SameAs and Intersects compare two segments
 * only through their stored ends and length.
 */
#include "partprog/DimLineSegment.h"

#include <cmath>

CDimLineSegment::CDimLineSegment(const CDimTPoint& start, const CDimTPoint& end)
    : CDimLine(start, end), start_(start), end_(end), third_(UnsetPoint()), length_(kDimUnset)
{
    // If either end is unset, the middle and the length stay unset, so no point is computed from
    // an unset coordinate.
    if (IsSet(start) && IsSet(end)) {
        // For start (0,0) and end (4,2), the middle is (2,1) and the length is sqrt(20), about
        // 4.47.
        third_ = CDimTPoint((start.GetX() + end.GetX()) / 2, (start.GetY() + end.GetY()) / 2);
        length_ = start.Distance(end);
    }
}

CDimTPoint CDimLineSegment::Inside(bool fromStart, double distance) const
{
    const CDimTPoint& from = fromStart ? start_ : end_;
    const CDimTPoint& to = fromStart ? end_ : start_;
    // Ends closer along x than points can be told apart make a vertical line, however steep
    // the slope their rounding left.
    if (IsVertical() || std::fabs(to.GetX() - from.GetX()) <= CDimTPoint::kTolerance)
        return {from.GetX(), from.GetY() + (to.GetY() < from.GetY() ? -distance : distance)};
    // dx takes the sign toward the far end. Starting from end (4,2) toward start (0,0) with
    // distance 1 gives dx = -1, and y then moves by -1 times the slope; the distance is measured
    // along x, not along the segment.
    const double dx = to.GetX() < from.GetX() ? -distance : distance;
    return {from.GetX() + dx, from.GetY() + dx * GetSlope()};
}

void CDimLineSegment::Translate(double dx, double dy)
{
    // A segment with an unset end is not moved at all, neither its base line nor its own points.
    if (!IsSet(start_) || !IsSet(end_))
        return;
    // Shift is the base class's part of the move; the loop then moves this class's own copies of
    // the ends and the middle. The length needs no update because a translation keeps it.
    Shift(dx, dy);
    for (CDimTPoint* p : {&start_, &end_, &third_})
        *p = CDimTPoint(p->GetX() + dx, p->GetY() + dy);
}

bool CDimLineSegment::SameAs(const CDimLineSegment& other) const
{
    // An unset end never matches, not even the unset end of another segment.
    if (!IsSet(start_) || !IsSet(end_) || !IsSet(other.start_) || !IsSet(other.end_))
        return false;
    return (start_.Coincides(other.start_) && end_.Coincides(other.end_)) ||
           (start_.Coincides(other.end_) && end_.Coincides(other.start_));
}

bool CDimLineSegment::Intersects(const CDimLineSegment& other) const
{
    const double length = GetLength();
    const double otherLength = other.GetLength();
    // Unset or zero-length segments have no direction to divide by, so they never count as
    // intersecting.
    if (!IsSet(length) || !IsSet(otherLength) || length == 0.0 || otherLength == 0.0)
        return false;
    // Directions of both segments as unit vectors; p = start + s * d.
    const double dx = (end_.GetX() - start_.GetX()) / length;
    const double dy = (end_.GetY() - start_.GetY()) / length;
    const double ex = (other.end_.GetX() - other.start_.GetX()) / otherLength;
    const double ey = (other.end_.GetY() - other.start_.GetY()) / otherLength;
    // cross is the sine of the angle between the two unit directions. Below 1e-12 the lines count
    // as parallel, so collinear overlapping segments also return false.
    const double cross = dx * ey - dy * ex;
    if (std::fabs(cross) < 1e-12)
        return false;
    const double wx = other.start_.GetX() - start_.GetX();
    const double wy = other.start_.GetY() - start_.GetY();
    // s and t solve start + s*d = other.start + t*e. Because d and e are unit vectors, s and t are
    // distances. For (0,0)-(2,0) against (1,-1)-(1,1): cross = 1, w = (1,-1), s = 1 and t = 1,
    // both inside their lengths.
    const double s = (wx * ey - wy * ex) / cross;   // distance along this segment
    const double t = (wx * dy - wy * dx) / cross;   // distance along the other
    const double tol = CDimTPoint::kTolerance;
    // Each distance may pass either end by the point tolerance, so a crossing just beyond an end
    // still counts.
    return s >= -tol && s <= length + tol && t >= -tol && t <= otherLength + tol;
}
