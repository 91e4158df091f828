/*
 * Builds and holds the stock piece of a mult. Create picks the profile class from a shape kind,
 * and each profile constructor adds its face surfaces. SetShapeRecord stores the section and then
 * calls the virtual SetupZones, which turns the profile's span table into eight (low, high) ranges
 * through Ranges and SetZones. Zones are set only there, so a record must be given before they are
 * read.
 */
#include "machmult/MultShape.h"

#include "fw/core/Archive.h"
#include "model/ShapeCatalog.h"

#include <algorithm>
#include <optional>

FW_IMPLEMENT_SERIAL(CMultShape, fw::Object, 1)
FW_IMPLEMENT_SERIAL(CBeamMultShape, CMultShape, 1)
FW_IMPLEMENT_SERIAL(CChannelMultShape, CMultShape, 1)
FW_IMPLEMENT_SERIAL(CAngleMultShape, CMultShape, 1)
FW_IMPLEMENT_SERIAL(CFlatMultShape, CMultShape, 1)
FW_IMPLEMENT_SERIAL(CPlateMultShape, CMultShape, 1)
FW_IMPLEMENT_SERIAL(CTMultShape, CMultShape, 1)
FW_IMPLEMENT_SERIAL(CTubeMultShape, CMultShape, 1)

namespace {

// What a zone spans across its face: nothing, the near or far half of the flange width, the whole
// flange width, or the depth.
enum Span { none, nearHalf, farHalf, flange, depth };
using Spans = std::array<Span, CMultShape::zoneCount>;

// Maps each zone's span to a range across the face from the record's flange width and depth: bf 8
// and d 12 give nearHalf 0..4, farHalf 4..8, flange 0..8, depth 0..12 and none 0..0.
std::array<std::pair<double, double>, CMultShape::zoneCount> Ranges(const ShapeRecord& record, const Spans& spans)
{
    const double bf = record.flangeWidth.GetValue();
    const double d = record.depth.GetValue();
    std::array<std::pair<double, double>, CMultShape::zoneCount> ranges{};
    for (std::size_t i = 0; i < spans.size(); ++i) {
        switch (spans[i]) {
        case none: ranges[i] = {0, 0}; break;
        case nearHalf: ranges[i] = {0, bf / 2}; break;
        case farHalf: ranges[i] = {bf / 2, bf}; break;
        case flange: ranges[i] = {0, bf}; break;
        case depth: ranges[i] = {0, d}; break;
        }
    }
    return ranges;
}

} // namespace

CMultShape::CMultShape() = default;
CMultShape::~CMultShape() = default;

std::unique_ptr<CMultShape> CMultShape::Create(int kind)
{
    switch (kind) {
    case shapeBeam: return std::make_unique<CBeamMultShape>();
    case shapeChannel: return std::make_unique<CChannelMultShape>();
    case shapeAngle: return std::make_unique<CAngleMultShape>();
    case shapeFlat: return std::make_unique<CFlatMultShape>();
    case shapePlate: return std::make_unique<CPlateMultShape>();
    case shapeT: return std::make_unique<CTMultShape>();
    case shapeTube: return std::make_unique<CTubeMultShape>();
    default: return std::make_unique<CMultShape>();
    }
}

std::unique_ptr<CMultShape> CMultShape::FromCatalog(const std::string& type, const std::string& desc,
                                                    LoadProblems& problems)
{
    const std::optional<ShapeCatalog::Entry> entry = ShapeCatalog::LoadShape(type, desc, problems);
    if (!entry)
        return nullptr;
    // Create never returns null, since an unknown kind still gives the plain class, so the record
    // can always be set here.
    std::unique_ptr<CMultShape> shape = Create(entry->record.kind);
    // Setting the record after construction lets the virtual SetupZones reach the profile's
    // override.
    shape->SetShapeRecord(entry->record);
    return shape;
}

void CMultShape::SetShapeRecord(const ShapeRecord& record)
{
    record_ = record;
    SetupZones();
}

std::unique_ptr<CMultShape> CMultShape::Clone() const
{
    auto clone = std::make_unique<CMultShape>();
    clone->record_ = record_;
    clone->tools_.CopyFrom(tools_);
    // Each zone is assigned in place, and surfaces are not copied, so the clone walks no surfaces.
    for (std::size_t i = 0; i < zones_.size(); ++i)
        clone->zones_[i].Assign(zones_[i]);
    return clone;
}

void CMultShape::SetupZones()
{
    // Like the tube, both web zones span the depth, but the flanges split at bf/2 like the beam's.
    SetZones(Ranges(record_, {nearHalf, farHalf, nearHalf, farHalf, depth, none, depth, none}));
}

CSurface* CMultShape::GetFirstSurface() const
{
    return surfaces_.empty() ? nullptr : surfaces_.front().get();
}

CSurface* CMultShape::GetNextSurface(const CSurface* surface) const
{
    // A linear search by address; a surface not held here, or null, gives none.
    const auto it = std::find_if(surfaces_.begin(), surfaces_.end(), [&](const auto& s) { return s.get() == surface; });
    return it == surfaces_.end() || std::next(it) == surfaces_.end() ? nullptr : std::next(it)->get();
}

void CMultShape::Serialize(fw::Archive& ar)
{
    // Loading first empties the held tools; the record and zones are not archived and come back
    // only through SetShapeRecord.
    if (ar.IsLoading())
        tools_.RemoveAll();
    tools_.Serialize(ar);
}

void CMultShape::SetZones(const std::array<std::pair<double, double>, zoneCount>& ranges)
{
    for (std::size_t i = 0; i < ranges.size(); ++i)
        zones_[i].SetRange(ranges[i].first, ranges[i].second);
}

// --- The profiles ------------------------------------------------------------------------------

CBeamMultShape::CBeamMultShape() { AddSurfaces<CWebSurface, CTfSurface, CBfSurface>(); }
// Constructors only add surfaces, in face order; zones wait for SetShapeRecord.
CChannelMultShape::CChannelMultShape() { AddSurfaces<CWebSurface, CTfSurface, CBfSurface>(); }
CAngleMultShape::CAngleMultShape() { AddSurfaces<CWebSurface, CTfSurface>(); }
CFlatMultShape::CFlatMultShape() { AddSurfaces<CWebSurface>(); }
CPlateMultShape::CPlateMultShape() { AddSurfaces<CWebSurface>(); }
CTMultShape::CTMultShape() { AddSurfaces<CWebSurface, CTfSurface>(); }
CTubeMultShape::CTubeMultShape() { AddSurfaces<CWebSurface, CTfSurface, CBfSurface, CWeb2Surface>(); }

// Zones in order: top flange near, far; bottom flange near, far; web, second; second web, second.
void CBeamMultShape::SetupZones()
{
    // The beam splits both flanges at bf/2 into near and far zones and uses one web zone over the
    // depth.
    SetZones(Ranges(GetShapeRecord(), {nearHalf, farHalf, nearHalf, farHalf, depth, none, none, none}));
}

void CChannelMultShape::SetupZones()
{
    // A channel's flange gets one zone over its whole width in the near slot, while the far slots
    // stay 0..0.
    SetZones(Ranges(GetShapeRecord(), {flange, none, flange, none, depth, none, none, none}));
}

void CAngleMultShape::SetupZones()
{
    SetZones(Ranges(GetShapeRecord(), {flange, none, none, none, depth, none, none, none}));
}

void CFlatMultShape::SetupZones()
{
    // Flat bar and plate use only the web zone, over the depth.
    SetZones(Ranges(GetShapeRecord(), {none, none, none, none, depth, none, none, none}));
}

void CPlateMultShape::SetupZones()
{
    SetZones(Ranges(GetShapeRecord(), {none, none, none, none, depth, none, none, none}));
}

void CTMultShape::SetupZones()
{
    // A T splits its one flange into halves, like the beam's top flange.
    SetZones(Ranges(GetShapeRecord(), {nearHalf, farHalf, none, none, depth, none, none, none}));
}

void CTubeMultShape::SetupZones()
{
    // A tube adds the second web zone over the depth, beside whole-width top and bottom flange
    // zones.
    SetZones(Ranges(GetShapeRecord(), {flange, none, flange, none, depth, none, depth, none}));
}
