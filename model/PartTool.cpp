/*
 * Holds the punch tools that a part's patterns refer to, and draws them. The base class keeps a
 * tool record (two sizes, a type code, an orientation and a measuring system) and a short name,
 * and each kind of tool has a subclass with its own drawing. KindFromType maps the uppercase type
 * code to a kind, and CreateOfKind builds the matching subclass, which CopyOfKind and OfToolDoc
 * then fill with data. Draw takes a point in inches and shows either a fixed marker circle or the
 * kind's DrawShape; the slot-like kinds share DrawOblong.
 */
#include "model/PartTool.h"

#include "fw/core/Archive.h"
#include "fw/core/Drawing.h"
#include "model/DeviceUnits.h"
#include "model/ToolDoc.h"

#include <algorithm>
#include <cmath>

FW_IMPLEMENT_SERIAL(CPartTool, fw::Object, 1)
FW_IMPLEMENT_SERIAL(CPartToolRD, CPartTool, 1)
FW_IMPLEMENT_SERIAL(CPartToolSQ, CPartTool, 1)
FW_IMPLEMENT_SERIAL(CPartToolER, CPartTool, 1)
FW_IMPLEMENT_SERIAL(CPartToolCR, CPartTool, 1)
FW_IMPLEMENT_SERIAL(CPartToolHX, CPartTool, 1)
FW_IMPLEMENT_SERIAL(CPartToolHC, CPartTool, 1)
FW_IMPLEMENT_SERIAL(CPartToolVC, CPartTool, 1)

CPartTool::CPartTool(double sizeA, double sizeB, const std::string& type, int orientation, int measuringSystem)
{
    record_.sizeA.SetValue(sizeA);
    record_.sizeB.SetValue(sizeB);
    // The type is uppercased so that KindFromType's comparisons also match a code typed in lower
    // case.
    record_.type = ToUpperAscii(type);
    record_.orientation = orientation;
    record_.measuringSystem = measuringSystem;
    kind_ = KindFromType(record_.type);
    BuildShortName();
}

// Several codes share one kind: "RT" draws as SQ, and "SL", "VE" and "HE" draw as ER. Any code not
// listed falls back to the round kind.
int CPartTool::KindFromType(const std::string& type)
{
    if (type == "SQ" || type == "RT")
        return kindSQ;
    if (type == "ER" || type == "SL" || type == "VE" || type == "HE")
        return kindER;
    if (type == "CR")
        return kindCR;
    if (type == "HX")
        return kindHX;
    if (type == "HC")
        return kindHC;
    if (type == "VC")
        return kindVC;
    return kindRD;
}

std::unique_ptr<CPartTool> CPartTool::CreateOfKind(int kind)
{
    switch (kind) {
    case kindSQ: return std::make_unique<CPartToolSQ>();
    case kindER: return std::make_unique<CPartToolER>();
    case kindCR: return std::make_unique<CPartToolCR>();
    case kindHX: return std::make_unique<CPartToolHX>();
    case kindHC: return std::make_unique<CPartToolHC>();
    case kindVC: return std::make_unique<CPartToolVC>();
    default: return std::make_unique<CPartToolRD>();
    }
}

std::unique_ptr<CPartTool> CPartTool::CopyOfKind(const CPartTool& other)
{
    // The class is picked from the source's kind first, because CopyFrom copies only the record
    // fields and the short name.
    std::unique_ptr<CPartTool> tool = CreateOfKind(other.GetKind());
    tool->CopyFrom(other);
    return tool;
}

std::unique_ptr<CPartTool> CPartTool::OfToolDoc(const CToolDoc& doc)
{
    ToolRecord record;
    // The record is read here only for its type. SetFromToolDoc reads it again into the new tool.
    doc.GetToolRecord(record);
    std::unique_ptr<CPartTool> tool = CreateOfKind(KindFromType(record.type));
    tool->SetFromToolDoc(doc);
    return tool;
}

bool CPartTool::IsEqual(const CPartTool& other) const
{
    // Only the sizes, the type and the orientation are compared, so two tools that differ only in
    // measuring system or short name count as equal.
    return record_.sizeA == other.record_.sizeA.GetValue() && record_.sizeB == other.record_.sizeB.GetValue() &&
           record_.type == other.record_.type && record_.orientation == other.record_.orientation;
}

void CPartTool::CopyFrom(const CPartTool& other)
{
    record_.sizeA.Assign(other.record_.sizeA);
    record_.sizeB.Assign(other.record_.sizeB);
    record_.type = other.record_.type;
    record_.orientation = other.record_.orientation;
    record_.measuringSystem = other.record_.measuringSystem;
    shortName_ = other.shortName_;
}

void CPartTool::SetFromToolDoc(const CToolDoc& doc)
{
    doc.GetToolRecord(record_);
    std::string name = doc.GetTitle();
    const std::string extension = CToolDoc::kExtension;
    // The extension is cut only when the title is longer than it, so a title that is the extension
    // alone stays whole. An empty result falls back to the document's short name.
    if (name.size() > extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
        name.resize(name.size() - extension.size());
    shortName_ = name.empty() ? doc.GetShortName() : name;
}

void CPartTool::SetToolRecord(const ToolRecord& record) { record_ = record; }

void CPartTool::BuildShortName() { shortName_ = record_.GetShortName(); }

std::string CPartTool::GetDescription() const
{
    const int system = record_.measuringSystem;
    std::string text;
    // A zero size is left out together with the " X " separator. For sizes 0.5 and 1, type ER and
    // orientation 90, the text is the two formatted sizes joined by " X ", then " ER90". An
    // orientation of 0 adds no digits.
    if (record_.sizeA != 0.0) {
        text += record_.sizeA.FormatAs(system);
        if (record_.sizeB != 0.0)
            text += " X ";
    }
    if (record_.sizeB != 0.0)
        text += record_.sizeB.FormatAs(system);
    text += ' ' + record_.type;
    if (record_.orientation != 0)
        text += std::to_string(record_.orientation);
    return text;
}

int CPartTool::GetMachineUnits() const
{
    // Measuring systems 0, 1 and 2 map to 1, 3 and 2; any other value gives 0.
    switch (record_.measuringSystem) {
    case 0: return 1;
    case 1: return 3;
    case 2: return 2;
    default: return 0;
    }
}

void CPartTool::Serialize(fw::Archive& ar)
{
    record_.sizeA.Serialize(ar);
    record_.sizeB.Serialize(ar);
    // Loading must read the fields in the order that storing writes them: both sizes, type,
    // orientation as a 32-bit value, then the short name.
    if (ar.IsStoring()) {
        ar << record_.type << std::int32_t(record_.orientation) << shortName_;
        return;
    }
    ar >> record_.type;
    record_.orientation = ar.ReadLong();
    ar >> shortName_;
}

namespace {

// A marker is a circle of 0.375 inch across, whatever the tool's size.
constexpr double kMarkerRadius = 0.1875;
constexpr double kPi = 3.14159265358979323846;

// Whether the mapping turns the drawing over, so that counterclockwise arcs on the device run
// clockwise in logical units.
bool IsMirrored(const fw::DrawContext& dc)
{
    if (dc.GetMapMode() == fw::MapMode::Text)
        return false;
    const bool flipX = (dc.GetWindowExt().cx < 0) != (dc.GetViewportExt().cx < 0);
    const bool flipY = (dc.GetWindowExt().cy < 0) != (dc.GetViewportExt().cy < 0);
    // A flip on one axis reverses the direction of arcs. Flips on both axes cancel each other out.
    return flipX != flipY;
}

} // namespace

void CPartTool::DrawMarker(double x, double u, fw::DrawContext& dc) { DrawCircle(x, u, 2 * kMarkerRadius, dc); }

void CPartTool::DrawCircle(double x, double u, double diameter, fw::DrawContext& dc)
{
    const double r = diameter / 2;
    dc.Ellipse({InchesToDevice(x - r), InchesToDevice(u - r), InchesToDevice(x + r), InchesToDevice(u + r)});
}

void CPartTool::Draw(double x, double u, int marker, fw::DrawContext& dc) const
{
    if (marker)
        DrawMarker(x, u, dc);
    else
        DrawShape(x, u, dc);
}

void CPartTool::DrawShape(double x, double u, fw::DrawContext& dc) const
{
    // The base shape is an X across a square of side sizeA. For sizeA 1, the lines run from
    // (x-0.5, u-0.5) to (x+0.5, u+0.5) and from (x-0.5, u+0.5) to (x+0.5, u-0.5).
    const double h = GetSizeA().GetValue() / 2;
    dc.MoveTo(InchesToDevice(x - h, u - h));
    dc.LineTo(InchesToDevice(x + h, u + h));
    dc.MoveTo(InchesToDevice(x - h, u + h));
    dc.LineTo(InchesToDevice(x + h, u - h));
}

void CPartTool::DrawOblong(double x, double u, double angle, fw::DrawContext& dc) const
{
    // For sizes 0.5 and 1.5, r is 0.25 and h is 0.5. The straight sides are 1 long, and each end
    // cap is centred 0.5 from the middle along the long axis.
    double small = std::min(GetSizeA().GetValue(), GetSizeB().GetValue());
    const double large = std::max(GetSizeA().GetValue(), GetSizeB().GetValue());
    if (small <= 0)
        small = large;   // a slot with one size is a round hole
    const double r = small / 2;
    const double h = (large - small) / 2;
    // The angle is in degrees, measured from the x axis.
    const double ax = std::cos(angle * kPi / 180), au = std::sin(angle * kPi / 180);   // long axis
    const double nx = -au, nu = ax;                                                      // its normal
    const auto at = [&](double cx, double cu, double along, double across) {
        return InchesToDevice(cx + along * ax + across * nx, cu + along * au + across * nu);
    };
    dc.MoveTo(at(x, u, -h, r));
    dc.LineTo(at(x, u, h, r));
    dc.MoveTo(at(x, u, -h, -r));
    dc.LineTo(at(x, u, h, -r));
    // Each half circle runs around the outer end of its centre, from one side line to the other.
    const bool mirrored = IsMirrored(dc);
    for (const double end : {h, -h}) {
        const double cx = x + end * ax, cu = u + end * au;
        const fw::Rect bounds{InchesToDevice(cx - r), InchesToDevice(cu - r), InchesToDevice(cx + r),
                              InchesToDevice(cu + r)};
        // The end and start points are swapped on each cap so that the arc always covers the outer
        // half. When the mapping mirrors, swapping them again keeps the drawn half the same.
        fw::Point from = at(cx, cu, 0, end > 0 ? r : -r);
        fw::Point to = at(cx, cu, 0, end > 0 ? -r : r);
        if (mirrored)
            std::swap(from, to);
        dc.Arc(bounds, from, to);
    }
}

void CPartToolRD::DrawShape(double x, double u, fw::DrawContext& dc) const
{
    DrawCircle(x, u, GetSizeA().GetValue(), dc);
}

// ER and CR tools turn by FlaggedOrientation, HC by the plain orientation, and VC by the
// orientation plus 90 degrees.
void CPartToolER::DrawShape(double x, double u, fw::DrawContext& dc) const { DrawOblong(x, u, FlaggedOrientation(), dc); }

void CPartToolCR::DrawShape(double x, double u, fw::DrawContext& dc) const { DrawOblong(x, u, FlaggedOrientation(), dc); }

// HX tools draw nothing, not even the marker.
void CPartToolHX::Draw(double, double, int, fw::DrawContext&) const {}

void CPartToolHC::DrawShape(double x, double u, fw::DrawContext& dc) const { DrawOblong(x, u, GetOrientation(), dc); }

void CPartToolVC::DrawShape(double x, double u, fw::DrawContext& dc) const
{
    DrawOblong(x, u, GetOrientation() + 90, dc);
}
