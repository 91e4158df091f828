/*
 * Builds, places, moves and draws the dimension rectangles of three kinds (origin to reference
 * plane, plane to first element, first to last element), each along X or in U. Build runs the
 * common steps in order: it checks the dimension exists, makes its text, sets the level from the
 * text height, lets the subclass's Layout place the rectangle by the plane's lie, then checks the
 * fit and files the object as its own member. Draw lays extension lines with the grey pen, then
 * ticks and the line with the blue one, and restores the caller's pen.
 */
#include "partprog/DetailingDimRect.h"

#include "fw/core/Drawing.h"
#include "model/DeviceUnits.h"
#include "model/Pattern.h"
#include "partprog/QuickDrawZelbo.h"

#include <cmath>

namespace {

constexpr fw::Pen kExtensionPen{fw::PenStyle::Solid, 0, fw::Rgb(180, 180, 190)};
constexpr fw::Pen kDimensionPen{fw::PenStyle::Solid, 0, fw::Rgb(0, 0, 255)};
const CDimTPoint kOrigin(0, 0);

double PointDot(const CDimTPoint& p, const CDimTPoint& n) { return p.GetX() * n.GetX() + p.GetY() * n.GetY(); }

// Moves p by distance times n, so the distance is true only for a unit n, as in SetRectAngled.
CDimTPoint Along(const CDimTPoint& p, const CDimTPoint& n, double distance)
{
    return {p.GetX() + distance * n.GetX(), p.GetY() + distance * n.GetY()};
}

} // namespace

// ---- common steps

CDetailingDimRect::Lie CDetailingDimRect::GetLie() const
{
    // No rise counts as horizontal whatever the run; only a rise with no run is vertical.
    if (Plane().GetRise().GetValue() == 0.0)
        return Lie::horizontal;
    return Plane().GetRun().GetValue() == 0.0 ? Lie::vertical : Lie::angled;
}

CDimTPoint CDetailingDimRect::SecondFirstOrPlane() const { return IsSet(F(2)) ? F(2) : PlaneCorner(); }

// Origin-to-plane always measures its own axis; the other kinds measure the other axis when
// SwapsAxes holds, so an along-X object then measures U.
bool CDetailingDimRect::MeasuresX() const { return GetKind() == originToPlane ? IsAlongX() : IsAlongX() != SwapsAxes(); }

bool CDetailingDimRect::Exists() const
{
    const CPattern& pattern = *GetPattern();
    const bool x = MeasuresX();
    switch (GetKind()) {
    // A zero start, scaled to device units, means there is nothing to dimension.
    case originToPlane: return (x ? Plane().GetStartX() : Plane().GetStartU()).GetValue() * kDeviceUnitsPerInch != 0.0;
    case planeToFirst: return (x ? pattern.GetStartX() : pattern.GetStartU()).GetValue() * kDeviceUnitsPerInch != 0.0;
    default: {
        // A single element (or none) has no first-to-last distance.
        const int count = x ? pattern.GetCountX() : pattern.GetCountU();
        const double increment = (x ? pattern.GetIncrementX() : pattern.GetIncrementU()).GetValue();
        // Count 3 with increment 0.5 gives 2 x 0.5 x kDeviceUnitsPerInch, non-zero, so it exists;
        // a zero increment or count 1 does not.
        return count > 1 && increment * kDeviceUnitsPerInch * (count - 1) != 0.0;
    }
    }
}

std::string CDetailingDimRect::MakeText() const
{
    const CPattern& pattern = *GetPattern();
    const bool x = MeasuresX();
    switch (GetKind()) {
    case originToPlane: return (x ? Plane().GetStartX() : Plane().GetStartU()).GetText();
    case planeToFirst: return (x ? pattern.GetStartX() : pattern.GetStartU()).GetText();
    default: {
        const int count = x ? pattern.GetCountX() : pattern.GetCountU();
        // The spaces, not the elements: count 4 gives "3@" followed by the increment's text.
        return std::to_string(count - 1) + "@" + (x ? pattern.GetIncrementX() : pattern.GetIncrementU()).GetText();
    }
    }
}

bool CDetailingDimRect::TextFits() const
{
    const fw::Size extent = Dc().GetTextExtent(GetText());
    const double length = GetLineLength();
    // Origin-to-plane along X needs a margin of 2, the rest 6: with length 50 and text 45 wide
    // only the first fits (48 against 44).
    if (GetKind() == originToPlane && IsAlongX())
        return length - 2 >= extent.cx;
    if (GetKind() == planeToFirst && IsAlongX())
        return length - 6 >= extent.cx && double(extent.cy) / GetLevel() <= 1.0;
    return length - 6 >= extent.cx;
}

bool CDetailingDimRect::Build()
{
    if (!Exists())
        return false;
    // SetLevel reads the text's height and Layout reads the level, and TextFits reads the line
    // length Layout gives, so this order must hold.
    SetText(MakeText());
    SetLevel();
    Layout();
    SetFits(TextFits());
    SetOwnMember();
    // False when Layout left the rectangle unset.
    return GetRect().IsSet();
}

void CDetailingDimRect::SetRectAlong(const CDimTPoint& a, const CDimTPoint& b, const CDimTPoint& n, double near,
                                     double far)
{
    // The corners near a, far a, far b, near b: the near side is the first and last corner.
    SetRect(CDimRect(Along(a, n, near), Along(a, n, far), Along(b, n, far), Along(b, n, near)));
}

void CDetailingDimRect::SetRectAngled(const CDimTPoint& a, const CDimTPoint& b)
{
    const CDimLineSegment& axis = IsAlongX() ? XAxis() : UAxis();
    const double length = axis.GetLength();
    // The unit tangent of the measured axis; n below is its normal.
    const double tx = (axis.GetEnd().GetX() - axis.GetStart().GetX()) / length;
    const double ty = (axis.GetEnd().GetY() - axis.GetStart().GetY()) / length;
    CDimTPoint n(-ty, tx);
    // Turns n toward smaller y along X, toward smaller x in U.
    if (IsAlongX() ? n.GetY() > 0 : n.GetX() > 0)
        n = CDimTPoint(ty, -tx);
    // The line stands past the farthest of the plane corner and every set corner along n, then the
    // line offset further.
    double reach = PointDot(PlaneCorner(), n);
    for (int k = 0; k < kCornerCount; ++k)
        if (IsSet(GetCorner(k)))
            reach = std::max(reach, PointDot(GetCorner(k), n));
    const double line = reach + GetLineOffset();
    const double level = GetLevel();
    // a and b are slid along n onto the line; the rectangle then reaches level further out.
    const CDimTPoint c1 = Along(a, n, line - PointDot(a, n));
    const CDimTPoint c4 = Along(b, n, line - PointDot(b, n));
    SetRect(CDimRect(c1, Along(c1, n, level), Along(c4, n, level), c4));
}

void CDetailingDimRect::MoveOut()
{
    const double level = GetLevel();
    // Unsloped or origin-to-plane: along X the rectangle steps toward smaller y by 16 for
    // first-to-last and by the level otherwise; in U it steps 16 toward smaller x.
    if (GetKind() == originToPlane || GetAngle() == 0.0) {
        if (IsAlongX())
            Translate(0, GetKind() == firstToLast ? -16 : -level);
        else
            Translate(-16, 0);
        return;
    }
    const CDimTPoint& c1 = C(1);
    const CDimTPoint& c2 = C(2);
    const double length = c1.Distance(c2);
    // A zero-length edge gives no direction, so nothing moves.
    if (length == 0.0)
        return;
    // Angled: one level along the edge from C1 to C2, out across the line.
    Translate(level * (c2.GetX() - c1.GetX()) / length, level * (c2.GetY() - c1.GetY()) / length);
}

void CDetailingDimRect::Draw()
{
    fw::DrawContext& dc = Dc();
    const fw::Pen previous = dc.SelectPen(kExtensionPen);
    DrawExtensionLines();
    dc.SelectPen(kDimensionPen);
    CQuickDrawZelbo::DrawTick(dc, C(1));
    CQuickDrawZelbo::DrawTick(dc, C(4));
    // The long form needs DrawText to have recorded a width on the line and the line to be long
    // for the bracketed text; else a plain line joins C1 and C4.
    if (GetTextWidthOnLine() != 0 && IsLongLine(dc.GetTextExtent("<" + GetText() + ">").cx))
        CQuickDrawZelbo::DrawLongDimension(dc, GetLine(), GetText());
    else
        DrawLine(C(1), C(4));
    dc.SelectPen(previous);
}

// ---- origin to reference plane: from the part's origin to the plane's point, 16 units off
// the face, at any plane angle.

void CDetailingDimRectOrgToRef::Layout() { SetRectAlongX(0, PlanePoint().GetX(), 16, GetLevel() + 16); }

void CDetailingDimRectOrgToRef::DrawExtensionLines() const
{
    // W2 and W3 are the least-y and greatest-y reference-plane corner points.
    DrawLine(W(2), W(3));
    DrawLine(C(1), kOrigin);
    DrawLine(C(4), PlaneCorner());
}

void CDetailingDimRectOrgToRefU::Layout() { SetRectInU(0, PlanePoint().GetY(), 16, GetLevel() + 16); }

void CDetailingDimRectOrgToRefU::DrawExtensionLines() const
{
    // W0 and W1 are the least-x and greatest-x reference-plane corner points.
    DrawLine(W(0), W(1));
    DrawLine(C(1), kOrigin);
    DrawLine(C(4), PlaneCorner());
}

// ---- reference plane to the first element

void CDetailingDimRectRefTo1st::Layout()
{
    const int level = GetLevel();
    switch (GetLie()) {
    case Lie::horizontal: SetRectAlongX(PlanePoint().GetX(), E(2).GetX(), level, 2 * level); break;
    // Vertical: starts at F2, or the plane corner when F2 is unset, and stands at the line offset.
    case Lie::vertical: SetRectAlongX(SecondFirstOrPlane().GetX(), E(2).GetX(), GetLineOffset(), level + GetLineOffset()); break;
    case Lie::angled: SetRectAngled(PlaneCorner(), E(2)); break;
    }
}

void CDetailingDimRectRefTo1st::DrawExtensionLines() const
{
    // Centred vertical: the extension lines go to F3 and E3 instead.
    if (IsCentredVertical()) {
        DrawLine(C(1), F(3));
        DrawLine(C(4), E(3));
        return;
    }
    DrawLine(C(1), PlaneCorner());
    DrawLine(C(4), E(1));
    // Joins the least-y and greatest-y first-X corners over every member.
    DrawLine(W(10), W(11));
}

void CDetailingDimRectRefTo1stU::Layout()
{
    const int level = GetLevel();
    const int offset = GetLineOffset();
    switch (GetLie()) {
    case Lie::horizontal:
        // Centred: from F2 to E2, offset toward smaller x; else at E1's x, from the plane corner's
        // y to E2's y.
        if (IsCentred())
            SetRectAlong(F(2), E(2), {-1, 0}, offset, level + offset);
        else
            SetRectAlong({E(1).GetX(), PlaneCorner().GetY()}, {E(1).GetX(), E(2).GetY()}, {-1, 0}, level, 2 * level);
        break;
    // Across the face both halves' first elements share their y, so E2 stands for F2.
    case Lie::vertical: SetRectInU(E(2).GetY(), PlanePoint().GetY(), offset, level + offset); break;
    case Lie::angled: SetRectAngled(SecondFirstOrPlane(), E(2)); break;
    }
}

void CDetailingDimRectRefTo1stU::DrawExtensionLines() const
{
    if (!IsCentred()) {
        DrawLine(C(1), PlaneCorner());
        DrawLine(C(4), E(2));
    } else if (HasVerticalAxis()) {
        DrawLine(C(1), W(9));
        DrawLine(C(4), PlanePoint());
    } else {
        DrawLine(C(1), F(2));
        DrawLine(C(4), E(2));
    }
}

// ---- first to last element

void CDetailingDimRect1stToLast::Layout()
{
    const int level = GetLevel();
    switch (GetLie()) {
    case Lie::horizontal: SetRectAlongX(E(2).GetX(), E(3).GetX(), level, 2 * level); break;
    case Lie::vertical: SetRectAlongX(E(2).GetX(), E(1).GetX(), GetLineOffset(), level + GetLineOffset()); break;
    case Lie::angled: SetRectAngled(E(2), E(3)); break;
    }
}

void CDetailingDimRect1stToLast::DrawExtensionLines() const
{
    if (!IsCentredVertical()) {
        DrawLine(C(1), E(1));
        DrawLine(C(4), E(4));
        // Spans the least-y to greatest-y first-X corners, then the same for the last-X corners.
        DrawLine(W(10), W(11));
        DrawLine(W(14), W(15));
        return;
    }
    DrawLine(C(1), E(3));
    DrawLine(E(2), E(3));
    DrawLine(C(4), E(4));
    DrawLine(E(1), E(4));
    // Each merged member gets its own lines from the ticks to its corners.
    for (const Member& m : GetMembers()) {
        DrawLine(C(1), m.corners[1]);
        DrawLine(m.corners[1], m.corners[2]);
        DrawLine(C(4), m.corners[0]);
        DrawLine(m.corners[0], m.corners[3]);
    }
}

void CDetailingDimRect1stToLastU::Layout()
{
    const int level = GetLevel();
    switch (GetLie()) {
    case Lie::horizontal: SetRectAlong(E(2), E(1), {-1, 0}, level, 2 * level); break;
    case Lie::vertical: SetRectInU(E(2).GetY(), E(3).GetY(), GetLineOffset(), level + GetLineOffset()); break;
    case Lie::angled: SetRectAngled(E(2), E(1)); break;
    }
}

void CDetailingDimRect1stToLastU::DrawExtensionLines() const
{
    if (!IsCentred()) {
        DrawLine(C(1), E(2));
        DrawLine(C(4), E(1));
        // Spans the least-x to greatest-x last-U corners, then the first-U ones.
        DrawLine(W(20), W(21));
        DrawLine(W(16), W(17));
    } else if (HasVerticalAxis()) {
        DrawLine(C(1), E(2));
        DrawLine(C(4), E(3));
    } else {
        DrawLine(C(1), E(3));
        DrawLine(C(4), E(4));
    }
}
