/*
 * Places a rectangular grid of elements on a face from a reference plane, then bounds, draws,
 * compares and archives it. GetElementPosition is the single source of element positions: it signs
 * the grid by the plane's directions, turns it by the plane's slope through SlopePosition and
 * RotatePosition, and shifts it to the plane start. ComputeBox, GridOf and Outline sample only a
 * few elements, because a position is affine in (i, j). Draw asks ShownIn, for each placement the
 * plane's type gives, which elements can show in the clip and in what form. Load checks every
 * count, operation and box value before it keeps them, and rebuilds the box from the loaded data.
 */
#include "model/Pattern.h"

#include "fw/core/Archive.h"
#include "fw/core/Drawing.h"
#include "fw/core/HullDrawContext.h"
#include "fw/core/SaneLength.h"
#include "model/DeviceUnits.h"
#include "model/ToolLibrary.h"

#include <algorithm>
#include <cmath>
#include <utility>

FW_IMPLEMENT_SERIAL(CPattern, fw::Object, 1)

namespace {

// Placements returns spans over these arrays, so they need static storage; type 'C' gives two
// placements, one on each side of the plane.
constexpr int kAbove[] = {CPattern::above};
constexpr int kBelow[] = {CPattern::below};
constexpr int kCentred[] = {CPattern::centredFirst, CPattern::centredSecond};

// First-side placements put the across offset on the positive side of a sloped plane in
// RotatePosition.
bool IsFirstSide(int placement) { return placement == CPattern::above || placement == CPattern::centredFirst; }

// The placement on the other side of the plane, for a mirrored U direction or slope.
int OtherSide(int placement) { return IsFirstSide(placement) ? CPattern::below : CPattern::above; }

// The stock brushes of the operations: black holes, dark gray front and gray back layouts.
fw::Brush OperationBrush(int operation)
{
    // Operation values other than hole and front layout, backLayout included, take the gray brush.
    switch (operation) {
    case CPattern::hole: return {fw::BrushStyle::Solid, fw::Rgb(0, 0, 0)};
    case CPattern::frontLayout: return {fw::BrushStyle::Solid, fw::Rgb(64, 64, 64)};
    default: return {fw::BrushStyle::Solid, fw::Rgb(128, 128, 128)};
    }
}

// A tool form with no data stands for a pattern without a tool.
bool IsEmptyTool(const CPartTool& tool)
{
    // Load drops a tool whose loaded form passes this test, so the pattern is left with no tool
    // and draws markers.
    return tool.GetSizeA() == 0.0 && tool.GetSizeB() == 0.0 && tool.GetType().empty() && tool.GetOrientation() == 0 &&
           tool.GetShortName().empty();
}

// Reads one double and rejects NaN or infinity as a bad value, so no non-finite box value is kept.
double FiniteDouble(fw::Archive& ar)
{
    const double value = ar.ReadDouble();
    if (!std::isfinite(value))
        throw fw::ArchiveException(fw::ArchiveException::badValue, "pattern box is not a number");
    return value;
}

} // namespace

// Counts are taken as given here, without the range checks that Load applies.
CPattern::CPattern(double startX, double startU, int countX, double incrementX, int countU, double incrementU,
                   int operation, const CRefPlane* plane, const CPartTool* tool, int measuringSystem)
    : countX_(countX), countU_(countU), operation_(operation)
{
    startX_.SetValue(startX);
    startU_.SetValue(startU);
    incrementX_.SetValue(incrementX);
    incrementU_.SetValue(incrementU);
    // Runs after the values are set, so UpdateFromValue rebuilds each text from the new value.
    SetUnits(measuringSystem);
    if (tool)
        SetTool(*tool);
    if (plane) {
        plane_.CopyFrom(*plane);
        // Without a plane, the box keeps its default because ComputeBox is never called.
        ComputeBox();
    }
}

void CPattern::CopyFrom(const CPattern& other)
{
    startX_.SetValue(other.startX_.GetValue());
    startU_.SetValue(other.startU_.GetValue());
    incrementX_.SetValue(other.incrementX_.GetValue());
    incrementU_.SetValue(other.incrementU_.GetValue());
    countX_ = other.countX_;
    countU_ = other.countU_;
    operation_ = other.operation_;
    plane_.CopyFrom(other.plane_);
    // A toolless source still passes on its tool kind, because Store writes toolKind_ in every
    // case.
    if (other.tool_) {
        SetTool(*other.tool_);
    } else {
        tool_.reset();
        toolKind_ = other.toolKind_;
    }
    // The box is rebuilt from the copied data rather than copied from the other pattern.
    ComputeBox();
}

void CPattern::SetTool(const CPartTool& tool)
{
    // CopyOfKind makes a new object of the tool's kind class, so the pattern owns its tool apart
    // from the argument.
    tool_ = CPartTool::CopyOfKind(tool);
    toolKind_ = tool_->GetKind();
}

void CPattern::SetUnits(int system)
{
    for (CDimension* length : {&startX_, &startU_, &incrementX_, &incrementU_}) {
        length->SetUnits(system);
        length->UpdateFromValue();
    }
}

bool CPattern::IsEqual(const CPattern& other) const
{
    // Two tools are compared with IsEqual; when either is missing, the patterns match only if both
    // are toolless.
    const bool sameTools = tool_ && other.tool_ ? tool_->IsEqual(*other.tool_) : !tool_ && !other.tool_;
    return startX_ == other.startX_.GetValue() && startU_ == other.startU_.GetValue() && countX_ == other.countX_ &&
           countU_ == other.countU_ && incrementX_ == other.incrementX_.GetValue() &&
           incrementU_ == other.incrementU_.GetValue() && operation_ == other.operation_ &&
           plane_.IsEqual(other.plane_) && sameTools;
}

void CPattern::SetToolFlag(int which)
{
    // Toolless patterns and tools of any kind other than ER or CR ignore the flag.
    if (tool_ && (toolKind_ == CPartTool::kindER || toolKind_ == CPartTool::kindCR))
        tool_->SetOrientationFlag(which);
}

std::span<const int> CPattern::Placements() const
{
    // Types with no case here, such as 'H', give an empty span: such a pattern gets no box, draws
    // nothing and counts no figures.
    switch (plane_.GetPatternType()) {
    case 'A': return kAbove;
    case 'B': return kBelow;
    case 'C': return kCentred;
    default: return {};
    }
}

int CPattern::PlacementOf(char planeType)
{
    switch (planeType) {
    case 'B': return below;
    case 'C': return centredFirst;
    default: return above;
    }
}

// Positions along and across the plane, signed by its directions; a vertical plane lays the X
// progression along U; a sloped one turns the grid by the slope, each sign of direction, rise
// and run mirroring the picture.
void CPattern::GetElementPosition(int i, int j, int placement, double& x, double& u) const
{
    const double sx = plane_.GetXDirection() == '+' ? 1.0 : -1.0;
    const double su = plane_.GetUDirection() == '+' ? 1.0 : -1.0;
    // Centred placements start at half of start U; below and the second centred half flip the
    // across offset. Example: start U 2, increment U 0.25, centredSecond, j 1: across = 1 + 0.25 =
    // 1.25, and on a flat '+' plane u = -1.25 before the plane start is added.
    const bool halved = placement == centredFirst || placement == centredSecond;
    const bool negated = placement == below || placement == centredSecond;
    const double u0 = halved ? startU_.GetValue() / 2 : startU_.GetValue();
    const double along = startX_.GetValue() + i * incrementX_.GetValue();
    const double across = u0 + j * incrementU_.GetValue();
    const double rise = plane_.GetRise().GetValue();
    const double run = plane_.GetRun().GetValue();

    // On a flat plane with X start 1, increment X 0.5 and '+' directions, element i = 2 lies at x
    // = 1 + 2 × 0.5 = 2.
    if (rise == 0.0 && run == 0.0) {
        x = sx * along;
        u = su * across * (negated ? -1 : 1);
    } else if (run == 0.0) {
        u = sx * along * (rise < 0 ? -1 : 1);
        x = su * across * (negated ? -1 : 1);
    } else if (sx > 0) {
        if (su > 0)
            SlopePosition(i, j, placement, u0, rise, run, x, u);
        else
            SlopePosition(i, j, OtherSide(placement), u0, -rise, run, x, u);
    } else {
        if (su > 0)
            SlopePosition(i, j, placement, u0, rise, -run, x, u);
        else
            SlopePosition(i, j, OtherSide(placement), u0, -rise, -run, x, u);
    }
    // Everything above is relative to the plane start; this shifts it onto the face.
    x += plane_.GetStartX().GetValue();
    u += plane_.GetStartU().GetValue();
}

void CPattern::SlopePosition(int i, int j, int placement, double u0, double rise, double run, double& x,
                             double& u) const
{
    // Reduces the signs of rise and run to a positive pair for RotatePosition and mirrors the
    // result back. A negative rise also swaps the side, so that after u is negated the elements
    // stay on the side their placement names.
    if (rise > 0 && run > 0) {
        RotatePosition(i, j, placement, u0, rise, run, x, u);
    } else if (rise < 0 && run > 0) {
        RotatePosition(i, j, OtherSide(placement), u0, -rise, run, x, u);
        u = -u;
    } else if (rise < 0 && run < 0) {
        RotatePosition(i, j, OtherSide(placement), u0, -rise, -run, x, u);
        u = -u;
        x = -x;
    } else {
        // The remaining sign case negates the run before rotating and mirrors x afterwards.
        RotatePosition(i, j, placement, u0, rise, -run, x, u);
        x = -x;
    }
}

void CPattern::RotatePosition(int i, int j, int placement, double u0, double rise, double run, double& x,
                              double& u) const
{
    // RotatePosition turns the unrotated point (a, b) by the slope angle. Example: rise 1, run 1
    // gives 45 degrees; with a = 2 and b = 0, x = u = 2 × 0.7071 ≈ 1.414.
    const double angle = std::atan(rise / run);
    // Second-side placements put the across offset below the slope line.
    const double s = IsFirstSide(placement) ? 1.0 : -1.0;
    const double a = startX_.GetValue() + i * incrementX_.GetValue();
    const double b = s * (u0 + j * incrementU_.GetValue());
    x = a * std::cos(angle) - b * std::sin(angle);
    u = b * std::cos(angle) + a * std::sin(angle);
}

// An element's position is affine in (i, j) in every placement, so the corner elements of the
// grid span the box of them all: the cost does not grow with the element count.
void CPattern::ComputeBox()
{
    // Empty counts leave the box as it was. With a count of 1, the same corner is visited twice,
    // which does not change the box.
    if (countX_ <= 0 || countU_ <= 0)
        return;
    // The first corner position starts the box; every later one widens it.
    bool first = true;
    for (const int i : {0, countX_ - 1})
        for (const int j : {0, countU_ - 1})
            for (const int placement : Placements()) {
                double x = 0, u = 0;
                GetElementPosition(i, j, placement, x, u);
                if (first)
                    box_ = FaceBox::At(x, u);
                else
                    box_.Add(x, u);
                first = false;
            }
}

bool CPattern::IsSane() const
{
    // Covers the box as well as the lengths, because a large count can carry elements far past
    // every single length.
    return fw::AreSaneInches({startX_.GetValue(), startU_.GetValue(), incrementX_.GetValue(), incrementU_.GetValue(),
                              box_.minX, box_.minU, box_.maxX, box_.maxU}) &&
           plane_.IsSane();
}

PatternGrid CPattern::GridOf(int placement) const
{
    PatternGrid grid;
    // Element (0, 0) is the grid origin; the differences to elements (1, 0) and (0, 1) are the
    // steps. This is valid because positions are affine in (i, j), and it holds even when a count
    // is 1.
    GetElementPosition(0, 0, placement, grid.origin.x, grid.origin.u);
    PatternGrid::Vector next;
    GetElementPosition(1, 0, placement, next.x, next.u);
    grid.stepX = {next.x - grid.origin.x, next.u - grid.origin.u};
    GetElementPosition(0, 1, placement, next.x, next.u);
    grid.stepU = {next.x - grid.origin.x, next.u - grid.origin.u};
    grid.countX = countX_;
    grid.countU = countU_;
    return grid;
}

void CPattern::DrawElement(double x, double u, fw::DrawContext& dc) const
{
    // The tool receives the operation as its marker argument, so holes (0) draw the tool's shape
    // and layouts draw the marker circle; a toolless pattern always draws the marker.
    if (tool_)
        tool_->Draw(x, u, operation_, dc);
    else
        CPartTool::DrawMarker(x, u, dc);
}

// Every element is the corner elements' drawing moved to a point between their centres, so the
// hull of what the four corners draw holds them all, as far as their tool reaches; where the
// elements draw nothing, the hull of the corner centres stands for them.
std::vector<fw::Point> CPattern::Outline(int placement) const
{
    // The hull context collects everything the four corner elements draw, in device units.
    fw::HullDrawContext hull;
    std::vector<fw::Point> centres;
    for (const auto& [i, j] : {std::pair{0, 0}, {countX_ - 1, 0}, {countX_ - 1, countU_ - 1}, {0, countU_ - 1}}) {
        double x = 0, u = 0;
        GetElementPosition(i, j, placement, x, u);
        DrawElement(x, u, hull);
        centres.push_back(InchesToDevice(x, u));
    }
    // The hull is empty when the tool draws nothing, an HX tool for instance; the corner centres
    // then stand in.
    if (hull.IsEmpty())
        hull.Polygon(centres);
    return hull.Hull();
}

// One placement inside a clip: the range of elements that can show there, and the form they
// take. Elements closer than the threshold along X draw as one line per row, along U as one
// line per column, along both (or along the only axis) as the outline.
struct CPattern::Shown {
    enum Form { elements, rows, columns, outline };

    PatternGrid grid;
    PatternGrid::Range is;
    PatternGrid::Range js;
    Form form = elements;

    // Within leaves lo above hi on an axis where no element centre falls in the widened clip.
    bool Visible() const { return is.lo <= is.hi && js.lo <= js.hi; }
    long long Figures() const
    {
        if (!Visible())
            return 0;
        // Counted as long long. Example: is 0..9 and js 0..4 give 50 elements, 5 rows, 10 columns
        // or 1 outline.
        const long long ni = is.hi - is.lo + 1, nj = js.hi - js.lo + 1;
        switch (form) {
        case rows: return nj;
        case columns: return ni;
        case outline: return 1;
        default: return ni * nj;
        }
    }
};

CPattern::Shown CPattern::ShownIn(int placement, const fw::DrawContext& dc, const fw::Rect& clip,
                                  double minPixels) const
{
    // The clip in inches, widened by what an element drawn outside it may reach into it.
    const double reach =
        1.0 + (tool_ ? std::max(std::abs(tool_->GetSizeA().GetValue()), std::abs(tool_->GetSizeB().GetValue())) : 0.0);
    // Converts the clip from logical units to inches. The min and max calls accept either corner
    // order, so the clip may be flipped.
    const double unit = kDeviceUnitsPerInch;
    const PatternGrid::Vector min{std::min(clip.left, clip.right) / unit - reach,
                                  std::min(clip.top, clip.bottom) / unit - reach};
    const PatternGrid::Vector max{std::max(clip.left, clip.right) / unit + reach,
                                  std::max(clip.top, clip.bottom) / unit + reach};
    Shown shown;
    shown.grid = GridOf(placement);
    shown.grid.Within(min, max, shown.is, shown.js);
    // An axis counts as dense only when it has more than one element and its step is narrower than
    // minPixels on the device.
    const bool denseX = countX_ > 1 && PatternGrid::Pixels(dc, shown.grid.stepX) < minPixels;
    const bool denseU = countU_ > 1 && PatternGrid::Pixels(dc, shown.grid.stepU) < minPixels;
    // A single dense row has no U spacing, so it falls to the outline rather than to one line.
    if (denseX && (denseU || countU_ == 1))
        shown.form = Shown::outline;
    else if (denseX)
        shown.form = Shown::rows;
    else if (denseU)
        shown.form = Shown::columns;
    return shown;
}

long long CPattern::Figures(const fw::DrawContext& dc, const fw::Rect& clip, double minPixels) const
{
    // Matches Draw's early return; a pattern with no placements adds nothing in the loop.
    if (countX_ <= 0 || countU_ <= 0)
        return 0;
    long long figures = 0;
    for (const int placement : Placements())
        figures += ShownIn(placement, dc, clip, minPixels).Figures();
    return figures;
}

std::vector<double> CPattern::Spacings(const fw::DrawContext& dc) const
{
    std::vector<double> spacings;
    if (countX_ <= 0 || countU_ <= 0)
        return spacings;
    for (const int placement : Placements()) {
        const PatternGrid grid = GridOf(placement);
        if (countX_ > 1)
            spacings.push_back(PatternGrid::Pixels(dc, grid.stepX));
        if (countU_ > 1)
            spacings.push_back(PatternGrid::Pixels(dc, grid.stepU));
    }
    return spacings;
}

void CPattern::Draw(fw::DrawContext& dc, const fw::Rect& clip, double minPixels) const
{
    if (Placements().empty() || countX_ <= 0 || countU_ <= 0)
        return;
    // The previous brush is put back at the end, so the caller's context is left unchanged.
    const fw::Brush previous = dc.SelectBrush(OperationBrush(operation_));
    const auto point = [](PatternGrid::Vector v) { return InchesToDevice(v.x, v.u); };
    for (const int placement : Placements()) {
        const Shown shown = ShownIn(placement, dc, clip, minPixels);
        if (!shown.Visible())
            continue;
        const PatternGrid& grid = shown.grid;
        // Rows and columns run from the first to the last element of the whole grid. Only the rows
        // or columns inside the visible range are drawn.
        const int lastI = countX_ - 1, lastJ = countU_ - 1;
        switch (shown.form) {
        // The outline covers the whole placement, whatever the clip.
        case Shown::outline: dc.Polygon(Outline(placement)); break;
        case Shown::rows:
            for (int j = shown.js.lo; j <= shown.js.hi; ++j) {
                dc.MoveTo(point(grid.At(0, j)));
                dc.LineTo(point(grid.At(lastI, j)));
            }
            break;
        case Shown::columns:
            for (int i = shown.is.lo; i <= shown.is.hi; ++i) {
                dc.MoveTo(point(grid.At(i, 0)));
                dc.LineTo(point(grid.At(i, lastJ)));
            }
            break;
        case Shown::elements:
            // Only elements in the visible range are placed and drawn, so the work follows the
            // clip and not the count.
            for (int i = shown.is.lo; i <= shown.is.hi; ++i)
                for (int j = shown.js.lo; j <= shown.js.hi; ++j) {
                    double x = 0, u = 0;
                    GetElementPosition(i, j, placement, x, u);
                    DrawElement(x, u, dc);
                }
            break;
        }
    }
    dc.SelectBrush(previous);
}

void CPattern::Serialize(fw::Archive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

// The archive order here must match Load field for field. The tool kind goes before the tool's
// form so that Load can create the right class before reading it.
void CPattern::Store(fw::Archive& ar)
{
    startX_.Serialize(ar);
    startU_.Serialize(ar);
    ar << std::int32_t(countX_) << std::int32_t(countU_);
    incrementX_.Serialize(ar);
    incrementU_.Serialize(ar);
    ar << std::int32_t(operation_);
    plane_.Serialize(ar);
    ar << std::int32_t(toolKind_);
    if (tool_)
        tool_->Serialize(ar);
    else
        CPartToolRD().Serialize(ar);
    // The box is archived even though Load rebuilds it.
    ar << box_.minX << box_.minU << box_.maxX << box_.maxU;
}

void CPattern::Load(fw::Archive& ar)
{
    startX_.Serialize(ar);
    startU_.Serialize(ar);
    countX_ = ar.ReadLong();
    countU_ = ar.ReadLong();
    // Each count must lie in 0..10000, and the product, taken in long long, must be at most
    // 1,000,000. Example: 10000 × 100 passes; 10000 × 101 is rejected.
    const bool countsOk = countX_ >= 0 && countU_ >= 0 && countX_ <= kMaxCount && countU_ <= kMaxCount &&
                          (long long)countX_ * countU_ <= kMaxElements;
    if (!countsOk)
        throw fw::ArchiveException(fw::ArchiveException::badValue, "pattern element count out of range");
    incrementX_.Serialize(ar);
    incrementU_.Serialize(ar);
    operation_ = ar.ReadLong();
    if (operation_ < hole || operation_ > backLayout)
        throw fw::ArchiveException(fw::ArchiveException::badValue, "unknown pattern operation");
    // The plane's own load throws on an unknown direction or type.
    plane_.Serialize(ar);
    toolKind_ = ar.ReadLong();
    // An unknown kind gets an RD object, while toolKind_ keeps the value that was read.
    tool_ = CPartTool::CreateOfKind(toolKind_);
    tool_->Serialize(ar);
    if (IsEmptyTool(*tool_))
        tool_.reset();
    // These archived values are kept only when ComputeBox returns early, as with a zero count or
    // no placements; otherwise it replaces them.
    box_.minX = FiniteDouble(ar);
    box_.minU = FiniteDouble(ar);
    box_.maxX = FiniteDouble(ar);
    box_.maxU = FiniteDouble(ar);
    ComputeBox();
    // Finite lengths may still place an element beyond what a double holds.
    if (!std::isfinite(box_.minX) || !std::isfinite(box_.minU) || !std::isfinite(box_.maxX) ||
        !std::isfinite(box_.maxU))
        throw fw::ArchiveException(fw::ArchiveException::badValue, "pattern box is not a number");
}

// The tool is looked up by its short name. It keeps its class and toolKind_ even when the record's
// type code names another kind.
void CPattern::RefreshTool(ToolLibrary& library)
{
    if (!tool_)
        return;
    if (std::optional<ToolRecord> record = library.LoadTool(tool_->GetShortName()))
        tool_->SetToolRecord(*record);
}
