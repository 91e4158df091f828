/*
 * Models a pattern's reference plane: a start point, X and U directions, a rise and run slope, and
 * a pattern type letter. Every change to these values ends in Recompute, which derives the sign
 * fields and the device-unit points Draw connects: the slope line from the origin and a cross line
 * across it. Set applies the slope rule before recomputing; SetStored and Serialize keep the given
 * rise and run as they are. CopyFrom copies the derived points along with the values, so no
 * recompute is needed after it.
 */
#include "model/RefPlane.h"

#include "fw/core/Archive.h"
#include "fw/core/Drawing.h"
#include "fw/core/SaneLength.h"
#include "model/DeviceUnits.h"

#include <algorithm>
#include <cmath>
#include <string_view>

FW_IMPLEMENT_SERIAL(CRefPlane, fw::Object, 1)

namespace {

// Lengths of the drawn slope line and cross line, in inches.
constexpr double kSlopeLineInches = 36.0;
constexpr double kCrossLineInches = 12.0;
// Index 1 gives '-'; every other index gives '+'.
char DirectionFromIndex(int index) { return index == 1 ? '-' : '+'; }

// The dialog can choose only A, B or C; any index other than 1 or 2 gives 'A'.
char TypeFromIndex(int index)
{
    switch (index) {
    case 1: return 'B';
    case 2: return 'C';
    default: return 'A';
    }
}

// A direction of `length` inches along (1, slope), reversed when `reverse`.
std::pair<double, double> Along(double slope, double length, bool reverse)
{
    // Scales (1, slope) to the given length. Example: slope 1, length 36 gives 36 / 1.414 ≈ 25.46
    // on each axis.
    const double scale = length / std::hypot(1.0, slope);
    const double sign = reverse ? -1.0 : 1.0;
    return {sign * scale, sign * scale * slope};
}

} // namespace

CRefPlane::CRefPlane() { Recompute(); }

bool CRefPlane::IsKnown(char xDirection, char uDirection, char type)
{
    const auto isDirection = [](char c) { return c == '+' || c == '-'; };
    // 'H' is a known type here even though it has no dialog index or placements.
    return isDirection(xDirection) && isDirection(uDirection) && std::string_view("ABCH").find(type) != std::string_view::npos;
}

void CRefPlane::SetUnits(int system)
{
    for (CDimension* length : {&startX_, &startU_, &rise_, &run_}) {
        length->SetUnits(system);
        length->UpdateFromValue();
    }
}

// The slope rule runs before Recompute, so the drawn lines show the corrected rise and run.
void CRefPlane::Set(double startX, double startU, char xDirection, char uDirection, double rise, double run, char type)
{
    Assign(startX, startU, xDirection, uDirection, rise, run, type);
    ApplySlopeRule();
    Recompute();
}

void CRefPlane::SetStored(double startX, double startU, char xDirection, char uDirection, double rise, double run,
                          char type)
{
    Assign(startX, startU, xDirection, uDirection, rise, run, type);
    Recompute();
}

void CRefPlane::Assign(double startX, double startU, char xDirection, char uDirection, double rise, double run,
                       char type)
{
    startX_.SetValue(startX);
    startU_.SetValue(startU);
    xDirection_ = xDirection;
    uDirection_ = uDirection;
    rise_.SetValue(rise);
    run_.SetValue(run);
    type_ = type;
}

void CRefPlane::SetFromDialog(double startX, double startU, int xDirection, int uDirection, double rise, double run,
                              int typeIndex)
{
    Set(startX, startU, DirectionFromIndex(xDirection), DirectionFromIndex(uDirection), rise, run,
        TypeFromIndex(typeIndex));
}

void CRefPlane::ApplySlopeRule()
{
    // A run without a rise is dropped, and so is a rise without a run unless the type is 'C'.
    // Example: rise 3, run 0 with type 'A' becomes flat; with type 'C' it keeps the rise.
    const bool runWithoutRise = rise_ == 0.0 && run_ != 0.0;
    const bool riseWithoutRun = rise_ != 0.0 && run_ == 0.0 && type_ != 'C';
    if (runWithoutRise || riseWithoutRun) {
        rise_.SetValue(0.0);
        run_.SetValue(0.0);
    }
}

// The inverse of TypeFromIndex; 'H' and unknown letters have no index.
std::optional<int> CRefPlane::GetPatternTypeIndex() const
{
    switch (type_) {
    case 'A': return 0;
    case 'B': return 1;
    case 'C': return 2;
    default: return std::nullopt;
    }
}

bool CRefPlane::IsEqual(const CRefPlane& other) const
{
    // Compares values only; units and derived points play no part.
    return startX_ == other.startX_.GetValue() && startU_ == other.startU_.GetValue() &&
           xDirection_ == other.xDirection_ && uDirection_ == other.uDirection_ &&
           rise_ == other.rise_.GetValue() && run_ == other.run_.GetValue() && type_ == other.type_;
}

bool CRefPlane::IsSane() const
{
    return fw::AreSaneInches({startX_.GetValue(), startU_.GetValue(), rise_.GetValue(), run_.GetValue()});
}

void CRefPlane::CopyFrom(const CRefPlane& other)
{
    startX_.Assign(other.startX_);
    startU_.Assign(other.startU_);
    xDirection_ = other.xDirection_;
    uDirection_ = other.uDirection_;
    rise_.Assign(other.rise_);
    run_.Assign(other.run_);
    type_ = other.type_;
    origin_ = other.origin_;
    slopeEnd_ = other.slopeEnd_;
    crossStart_ = other.crossStart_;
    crossEnd_ = other.crossEnd_;
    xSign_ = other.xSign_;
    uSign_ = other.uSign_;
    cornerPoint_ = other.cornerPoint_;
}

// Example: length 100 and start X 10 give 90. A vertical plane keeps its X direction.
void CRefPlane::MirrorX(double length)
{
    startX_.SetValue(length - startX_.GetValue());
    if (!IsVertical())
        xDirection_ = xDirection_ == '+' ? '-' : '+';
    Recompute();
}

void CRefPlane::FlopU(double width)
{
    startU_.SetValue(width - startU_.GetValue());
    // On a vertical plane the X direction signs the progression along U, so that direction is
    // flipped instead.
    char& flipped = IsVertical() ? xDirection_ : uDirection_;
    flipped = flipped == '+' ? '-' : '+';
    Recompute();
}

void CRefPlane::Recompute()
{
    // Cached as ±1 so that the offset lambda can sign both axes.
    xSign_ = xDirection_ == '+' ? 1 : -1;
    uSign_ = uDirection_ == '+' ? 1 : -1;
    const double rise = rise_.GetValue();
    const double run = run_.GetValue();
    const auto offset = [this](std::pair<double, double> d) {
        return fw::Point{InchesToDevice(xSign_ * d.first), InchesToDevice(uSign_ * d.second)};
    };

    origin_ = {InchesToDevice(startX_.GetValue()), InchesToDevice(startU_.GetValue())};
    cornerPoint_ = CDimTPoint(origin_.x, origin_.y);

    // The slope line is horizontal by default. On a vertical plane it points up or down by the
    // sign of the rise; otherwise it follows rise / run, reversed when the run is negative.
    std::pair<double, double> slope{kSlopeLineInches, 0.0};
    if (IsVertical())
        slope = {0.0, rise >= 0 ? kSlopeLineInches : -kSlopeLineInches};
    else if (run != 0.0)
        slope = Along(rise / run, kSlopeLineInches, run < 0);
    slopeEnd_ = origin_ + offset(slope);

    // -run / rise is the perpendicular slope; with a rise and no run, the cross line lies along X.
    std::pair<double, double> cross{0.0, kCrossLineInches};
    if (rise != 0.0)
        cross = run == 0.0 ? std::pair{kCrossLineInches, 0.0} : Along(-run / rise, kCrossLineInches, run < 0);
    // 'A' draws the cross line from the origin one way and 'B' the other way; 'C', 'H' and any
    // other type centre it on the origin.
    switch (type_) {
    case 'A':
        crossStart_ = origin_;
        crossEnd_ = origin_ + offset(cross);
        break;
    case 'B':
        crossStart_ = origin_;
        crossEnd_ = origin_ + offset({-cross.first, -cross.second});
        break;
    default:
        crossStart_ = origin_ + offset({-cross.first / 2, -cross.second / 2});
        crossEnd_ = origin_ + offset({cross.first / 2, cross.second / 2});
        break;
    }
}

void CRefPlane::Draw(fw::DrawContext& dc) const
{
    // A dashed red pen; the caller's pen is selected again after drawing.
    const fw::Pen previous = dc.SelectPen({fw::PenStyle::Dash, 0, fw::Rgb(255, 0, 0)});
    dc.MoveTo(origin_);
    dc.LineTo(slopeEnd_);
    dc.MoveTo(crossStart_);
    dc.LineTo(crossEnd_);
    dc.SelectPen(previous);
}

void CRefPlane::Serialize(fw::Archive& ar)
{
    if (ar.IsStoring()) {
        startX_.Serialize(ar);
        startU_.Serialize(ar);
        // Directions and the type letter are stored as single bytes.
        ar << std::uint8_t(xDirection_) << std::uint8_t(uDirection_);
        rise_.Serialize(ar);
        run_.Serialize(ar);
        ar << std::uint8_t(type_);
        return;
    }
    startX_.Serialize(ar);
    startU_.Serialize(ar);
    xDirection_ = char(ar.ReadByte());
    uDirection_ = char(ar.ReadByte());
    rise_.Serialize(ar);
    run_.Serialize(ar);
    type_ = char(ar.ReadByte());
    // Checked before Recompute, so derived points are only built from known letters; the slope
    // rule is not applied on load.
    if (!IsKnown(xDirection_, uDirection_, type_))
        throw fw::ArchiveException(fw::ArchiveException::badValue, "reference plane with an unknown direction or type");
    Recompute();
}
