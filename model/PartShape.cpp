/*
 * Holds a part's patterns in four face lists plus a stencil list, and the eight U-range zones that
 * classify holes by where they sit across a face. The base class gives the default behaviour, and
 * each shape kind overrides its zones, its face tabs, which faces are turned over when copying or
 * pasting, and where its stencils show. Inserting, refreshing tools and loading all end in
 * ApplyProfileFixUps, so angle and channel tool flags stay set on patterns added later. Serialize
 * fixes the order in which the lists are stored.
 */
#include "model/PartShape.h"

#include "fw/core/Archive.h"
#include "fw/core/StringTable.h"
#include "model/ShapeCatalog.h"
#include "model/ToolList.h"

#include <algorithm>

FW_IMPLEMENT_SERIAL(CPartShape, fw::Object, 1)
FW_IMPLEMENT_SERIAL(CBeamPartShape, CPartShape, 1)
FW_IMPLEMENT_SERIAL(CChannelPartShape, CPartShape, 1)
FW_IMPLEMENT_SERIAL(CAnglePartShape, CPartShape, 1)
FW_IMPLEMENT_SERIAL(CFlatPartShape, CPartShape, 1)
FW_IMPLEMENT_SERIAL(CPlatePartShape, CPartShape, 1)
FW_IMPLEMENT_SERIAL(CTPartShape, CPartShape, 1)
FW_IMPLEMENT_SERIAL(CTubePartShape, CPartShape, 1)

namespace {

// Tab labels in the program's string table.
constexpr unsigned IDS_TAB_TOP_FLANGE = 31260;
// Label ids in the string table; the web's label also serves any face code that is not recognised.
constexpr unsigned IDS_TAB_WEB = 31261;
constexpr unsigned IDS_TAB_BOTTOM_FLANGE = 31262;
constexpr unsigned IDS_TAB_WEB2 = 31263;

unsigned FaceLabelId(int faceCode)
{
    switch (faceCode) {
    case faceTopFlange: return IDS_TAB_TOP_FLANGE;
    case faceBottomFlange: return IDS_TAB_BOTTOM_FLANGE;
    case faceWeb2: return IDS_TAB_WEB2;
    default: return IDS_TAB_WEB;
    }
}

// Each face with the indexes of its first (near) and second (far) zone, in the order the face
// tool list walks them.
struct FaceZones {
    int faceCode;
    int first;
    int second;
};
// Zones 0 and 1 belong to the top flange, 2 and 3 to the bottom flange, 4 and 5 to the web, and 6
// and 7 to the second web; the list is walked in this face order.
constexpr FaceZones kFaceZones[] = {
    {faceWeb, 4, 5}, {faceTopFlange, 0, 1}, {faceBottomFlange, 2, 3}, {faceWeb2, 6, 7}};

using ZoneBounds = std::array<std::array<double, 2>, CPartShape::zoneCount>;

// Puts a list back in order of its boxes (min X, then min U), keeping equal items in their order
// and the current item current.
void Resort(CPatternList& list)
{
    // The current item is remembered by its address and found again after the sort.
    const CPattern* current = list.GetCurrentPosition() ? list.GetAt(list.GetCurrentPosition()) : nullptr;
    std::vector<std::unique_ptr<CPattern>> items;
    while (!list.IsEmpty())
        items.push_back(list.RemoveHead());
    // stable_sort keeps patterns with equal boxes in the order they already had.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return a->GetMinX() < b->GetMinX() || (a->GetMinX() == b->GetMinX() && a->GetMinU() < b->GetMinU());
    });
    for (auto& item : items)
        list.AddTail(std::move(item));
    list.SetCurrentPosition(current ? list.Find(current) : CPatternList::Position());
}

} // namespace

// A shape with no kind: its record's kind is -1.
CPartShape::CPartShape() : CPartShape(-1) {}

CPartShape::CPartShape(int kind) { record_.kind = kind; }

std::unique_ptr<CPartShape> CPartShape::CreateOfKind(int kind)
{
    switch (kind) {
    case shapeBeam: return std::make_unique<CBeamPartShape>();
    case shapeChannel: return std::make_unique<CChannelPartShape>();
    case shapeAngle: return std::make_unique<CAnglePartShape>();
    case shapeFlat: return std::make_unique<CFlatPartShape>();
    case shapePlate: return std::make_unique<CPlatePartShape>();
    case shapeT: return std::make_unique<CTPartShape>();
    case shapeTube: return std::make_unique<CTubePartShape>();
    // An unknown kind gets a base shape, whose record kind stays -1.
    default: return std::make_unique<CPartShape>();
    }
}

void CPartShape::SetZones(const ZoneBounds& bounds)
{
    for (std::size_t i = 0; i < zones_.size(); ++i)
        zones_[i].SetRange(bounds[i][0], bounds[i][1]);
}

void CPartShape::SetupZones()
{
    const double d = GetDepth(), bf = GetFlangeWidth();
    // Flanges are split at half their width into a near and a far zone. The web and the second web
    // each have one zone, [0, depth], and an empty [0, 0] second zone.
    SetZones({{{0, bf / 2}, {bf / 2, bf}, {0, bf / 2}, {bf / 2, bf}, {0, d}, {0, 0}, {0, d}, {0, 0}}});
}

std::vector<FaceTab> CPartShape::DescribeFaceViews() { return {}; }

FaceTab CPartShape::FaceView(FaceViewKind kind, int faceCode, bool withStencils)
{
    // Only a tab built with withStencils set gets the stencil list; each shape's DescribeFaceViews
    // sets it on exactly one tab.
    return {fw::StringTables::Get("VARNEX").Get(FaceLabelId(faceCode)), kind, faceCode, GetFaceList(faceCode),
            withStencils ? &stencils_ : nullptr};
}

void CPartShape::SetShapeData(const std::string& desctp, const std::string& desc, double depth, double webThickness,
                              double flangeWidth, double flangeThickness, double flangeGage, double weight,
                              const std::string& formal)
{
    ShapeCatalog::SetSection(record_, desctp, desc, depth, webThickness, flangeWidth, flangeThickness, flangeGage,
                             weight, formal);
    SetupZones();
}

void CPartShape::SetFromShapeRecord(const ShapeRecord& record)
{
    const int kind = record_.kind;
    // The catalog record would overwrite the kind, which is fixed by the shape's class, so the
    // kind is saved and put back.
    record_ = record;
    record_.kind = kind;
    SetupZones();
}

CPatternList* CPartShape::GetFaceList(int faceCode)
{
    switch (faceCode) {
    case faceWeb: return &web_;
    case faceTopFlange: return &topFlange_;
    case faceBottomFlange: return &bottomFlange_;
    case faceWeb2: return &web2_;
    default: return nullptr;
    }
}

const CPatternList* CPartShape::GetFaceList(int faceCode) const
{
    // Shares the non-const lookup; the const_cast is used only to read.
    return const_cast<CPartShape*>(this)->GetFaceList(faceCode);
}

void CPartShape::ApplyProfileFixUps()
{
    // Compared with the trailing blank, as the section's desctp holds it.
    if (record_.desctp == "L ")
        for (CPattern& pattern : topFlange_)
            pattern.SetToolFlag1();
    if (record_.desctp == "C " && channelLeg_ == 1) {
        for (CPattern& pattern : bottomFlange_)
            pattern.SetToolFlag2();
        for (CPattern& pattern : topFlange_)
            pattern.SetToolFlag3();
    }
}

bool CPartShape::InsertPattern(std::unique_ptr<CPattern>& pattern, CPatternList& list, Position* position)
{
    // The fix-ups run even when the insert is refused, and they cover every pattern on the faces,
    // not only the new one.
    const Position pos = list.AddSorted(pattern);
    ApplyProfileFixUps();
    if (!pos)
        return false;
    if (position)
        *position = pos;
    return true;
}

CPatternList& CPartShape::OppositeFace(CPatternList& list)
{
    // An angle has just two faces, so the top flange and the web are each other's opposite; any
    // other list is its own opposite.
    if (GetKind() == shapeAngle) {
        if (&list == &topFlange_)
            return web_;
        if (&list == &web_)
            return topFlange_;
        return list;
    }
    if (&list == &topFlange_)
        return bottomFlange_;
    if (&list == &bottomFlange_)
        return topFlange_;
    if (&list == &web_)
        return web2_;
    if (&list == &web2_)
        return web_;
    return list;
}

bool CPartShape::AddToOppositeFace(std::unique_ptr<CPattern>& pattern, CPatternList& list, Position* position)
{
    return InsertPattern(pattern, OppositeFace(list), position);
}

bool CPartShape::AddStencil(std::unique_ptr<CStencilPattern>& mark) { return bool(stencils_.AddSorted(mark)); }

bool CPartShape::DeletePattern(CPatternList& list, Position& position)
{
    // The caller's position is moved to what DeleteAt returns.
    position = list.DeleteAt(position);
    return true;
}

bool CPartShape::DeleteStencil(CStencilPatternList::Position& position)
{
    position = stencils_.DeleteAt(position);
    return true;
}

void CPartShape::DeleteAllPatterns()
{
    for (CPatternList* list : {&web_, &topFlange_, &bottomFlange_, &web2_})
        list->RemoveAll();
    stencils_.RemoveAll();
}

void CPartShape::MirrorX(double length)
{
    for (CPatternList* list : {&web_, &topFlange_, &bottomFlange_, &web2_}) {
        for (CPattern& pattern : *list) {
            // Each box is recomputed after mirroring, and the lists are resorted, because
            // mirroring along X reverses the order by min X.
            pattern.GetRefPlane().MirrorX(length);
            pattern.ComputeBox();
        }
        Resort(*list);
    }
}

// The base shape turns no face over.
bool CPartShape::FlopsFace(int, int) const { return false; }

void CPartShape::PastePatterns(CPatternList& source, int faceCode, int side)
{
    CPatternList* target = GetFaceList(faceCode);
    if (!target)
        return;
    const bool flop = FlopsFace(faceCode, side);
    // Taken from the tail: the sorted insert puts an item before those of its place, so patterns
    // of one place keep the source's order.
    std::vector<std::unique_ptr<CPattern>> refused;
    while (!source.IsEmpty()) {
        std::unique_ptr<CPattern> pattern = source.RemoveTail();
        if (flop) {
            pattern->GetRefPlane().FlopU(GetFlangeWidth());
            pattern->ComputeBox();
        }
        // Only refused patterns are collected, and only when KeepsRefusedPaste() allows it.
        if (!InsertPattern(pattern, *target) && KeepsRefusedPaste())
            refused.push_back(std::move(pattern));
    }
    // Putting them back at the head restores the source order. For example, if A, B and C are all
    // refused, they are taken as C, B, A; adding C, then B, then A at the head gives A, B, C
    // again.
    for (auto& pattern : refused)
        source.AddHead(std::move(pattern));
    source.SetCurrentPosition(source.GetHeadPosition());
}

void CPartShape::PasteStencils(CStencilPatternList& source)
{
    while (!source.IsEmpty()) {   // from the tail, as patterns are pasted
        std::unique_ptr<CStencilPattern> mark = source.RemoveTail();
        AddStencil(mark);
    }
    source.SetCurrentPosition({});
}

void CPartShape::CopyFacePatterns(CPatternList& destination, int faceCode, int side, int operation) const
{
    const CPatternList* face = GetFaceList(faceCode);
    if (!face)
        return;
    const bool flop = FlopsFace(faceCode, side);
    for (const CPattern& pattern : *face) {
        const int op = pattern.GetOperation();
        // A request for front layout patterns also takes back layout patterns.
        if (op != operation && !(operation == CPattern::frontLayout && op == CPattern::backLayout))
            continue;
        auto copy = std::make_unique<CPattern>();
        copy->CopyFrom(pattern);
        if (flop) {
            copy->GetRefPlane().FlopU(GetFlangeWidth());
            copy->ComputeBox();
        }
        destination.AddSorted(copy);
    }
}

int CPartShape::CopyStencils(CStencilPatternList& destination) const
{
    for (const CStencilPattern& mark : stencils_) {
        auto copy = std::make_unique<CStencilPattern>();
        copy->CopyFrom(mark);
        destination.AddSorted(copy);
    }
    // Returns the face code the stencils belong to: faceWeb here, and faceTopFlange for beams and
    // channels.
    return faceWeb;
}

void CPartShape::GetFaceToolList(CToolList& tools) const
{
    for (const FaceZones& face : kFaceZones) {
        const CZone& first = zones_[std::size_t(face.first)];
        const CZone& second = zones_[std::size_t(face.second)];
        // Only holes that have a tool count. side is 2 when the box touches the first zone, 1 when
        // it touches the second, and 3 when it touches both. For example, a beam with a flange
        // width of 8 has zones [0, 4] and [4, 8], so a hole spanning U 3 to 5 gets side 3 and zone
        // code faceTopFlange + 3; a hole in neither zone gets 0.
        for (const CPattern& pattern : *GetFaceList(face.faceCode)) {
            if (pattern.GetOperation() != CPattern::hole || !pattern.GetTool())
                continue;
            const FaceBox& box = pattern.GetBox();
            int side = 0;
            if (first.Contains(box.minU) || first.Contains(box.maxU))
                side = 2;
            if (second.Contains(box.minU) || second.Contains(box.maxU))
                side = side == 2 ? 3 : 1;
            tools.AddZoneTool(*pattern.GetTool(), side != 0 ? face.faceCode + side : 0, box.minU, box.maxU);
        }
    }
}

void CPartShape::RefreshTools(ToolLibrary& library)
{
    // After a tool is refreshed, the fix-ups apply the angle and channel flags again.
    for (CPatternList* list : {&topFlange_, &web_, &bottomFlange_, &web2_})
        for (CPattern& pattern : *list)
            pattern.RefreshTool(library);
    ApplyProfileFixUps();
}

void CPartShape::Serialize(fw::Archive& ar)
{
    // The lists are cleared before reading, so a load replaces the patterns rather than adding to
    // them.
    if (ar.IsLoading())
        DeleteAllPatterns();
    // This order of the lists is the stored order; reordering it would break reading of files
    // already saved.
    for (CPatternList* list : {&topFlange_, &web_, &bottomFlange_, &web2_})
        list->Serialize(ar);
    stencils_.Serialize(ar);
    if (ar.IsLoading())
        ApplyProfileFixUps();
}

// --- Beam --------------------------------------------------------------------------------------

void CBeamPartShape::SetupZones()
{
    const double d = GetDepth(), bf = GetFlangeWidth();
    // A beam has no second web, so zones 6 and 7 are empty.
    SetZones({{{0, bf / 2}, {bf / 2, bf}, {0, bf / 2}, {bf / 2, bf}, {0, d}, {0, 0}, {0, 0}, {0, 0}}});
}

std::vector<FaceTab> CBeamPartShape::DescribeFaceViews()
{
    return {FaceView(FaceViewKind::beamTF, faceTopFlange, true), FaceView(FaceViewKind::beamWeb, faceWeb, false),
            FaceView(FaceViewKind::beamBF, faceBottomFlange, false)};
}

int CBeamPartShape::CopyStencils(CStencilPatternList& destination) const
{
    CPartShape::CopyStencils(destination);
    return faceTopFlange;
}

// A beam's top flange is seen from the other side.
bool CBeamPartShape::FlopsFace(int faceCode, int) const { return faceCode == faceTopFlange; }

// --- Channel -----------------------------------------------------------------------------------

void CChannelPartShape::SetupZones()
{
    const double d = GetDepth(), bf = GetFlangeWidth();
    // Each channel flange is a single zone across its full width.
    SetZones({{{0, bf}, {0, 0}, {0, bf}, {0, 0}, {0, d}, {0, 0}, {0, 0}, {0, 0}}});
}

std::vector<FaceTab> CChannelPartShape::DescribeFaceViews()
{
    return {FaceView(FaceViewKind::channelTF, faceTopFlange, true),
            FaceView(FaceViewKind::channelWeb, faceWeb, false),
            FaceView(FaceViewKind::channelBF, faceBottomFlange, false)};
}

int CChannelPartShape::CopyStencils(CStencilPatternList& destination) const
{
    CPartShape::CopyStencils(destination);
    return faceTopFlange;
}

// Which flange is turned over depends on the way the channel's legs point.
bool CChannelPartShape::FlopsFace(int faceCode, int side) const
{
    // Side 0 turns the top flange over and side 1 the bottom flange; no other combination turns a
    // face over.
    return (faceCode == faceTopFlange && side == 0) || (faceCode == faceBottomFlange && side == 1);
}

// --- Angle -------------------------------------------------------------------------------------

void CAnglePartShape::SetupZones()
{
    const double d = GetDepth(), bf = GetFlangeWidth();
    // Only the top flange zone 0 and the web zone 4 are used.
    SetZones({{{0, bf}, {0, 0}, {0, 0}, {0, 0}, {0, d}, {0, 0}, {0, 0}, {0, 0}}});
}

std::vector<FaceTab> CAnglePartShape::DescribeFaceViews()
{
    return {FaceView(FaceViewKind::angleTF, faceTopFlange, false), FaceView(FaceViewKind::angleWeb, faceWeb, true)};
}

void CAnglePartShape::Serialize(fw::Archive& ar)
{
    // The fix-ups also run after storing, not only after loading as the base does.
    CPartShape::Serialize(ar);
    ApplyProfileFixUps();
}

// --- Flat bar and plate ------------------------------------------------------------------------

namespace {
// A flat bar or plate has only the web zone, [0, depth].
ZoneBounds FlatZones(double depth) { return {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, depth}, {0, 0}, {0, 0}, {0, 0}}}; }
} // namespace

void CFlatPartShape::SetupZones() { SetZones(FlatZones(GetDepth())); }

std::vector<FaceTab> CFlatPartShape::DescribeFaceViews()
{
    return {FaceView(FaceViewKind::flatBarWeb, faceWeb, true)};
}

void CPlatePartShape::SetupZones() { SetZones(FlatZones(GetDepth())); }

std::vector<FaceTab> CPlatePartShape::DescribeFaceViews()
{
    return {FaceView(FaceViewKind::flatBarWeb, faceWeb, true)};
}

// --- T -----------------------------------------------------------------------------------------

void CTPartShape::SetupZones()
{
    const double d = GetDepth(), bf = GetFlangeWidth();
    // A T has a split top flange and a web, but no bottom flange or second web.
    SetZones({{{0, bf / 2}, {bf / 2, bf}, {0, 0}, {0, 0}, {0, d}, {0, 0}, {0, 0}, {0, 0}}});
}

std::vector<FaceTab> CTPartShape::DescribeFaceViews()
{
    return {FaceView(FaceViewKind::tTF, faceTopFlange, true), FaceView(FaceViewKind::tWeb, faceWeb, false)};
}

// --- Tube --------------------------------------------------------------------------------------

void CTubePartShape::SetupZones()
{
    const double d = GetDepth(), bf = GetFlangeWidth();
    // A tube has full-width flanges and two webs, each a single zone.
    SetZones({{{0, bf}, {0, 0}, {0, bf}, {0, 0}, {0, d}, {0, 0}, {0, d}, {0, 0}}});
}

std::vector<FaceTab> CTubePartShape::DescribeFaceViews()
{
    return {FaceView(FaceViewKind::tubeTF, faceTopFlange, true), FaceView(FaceViewKind::tubeWeb, faceWeb, false),
            FaceView(FaceViewKind::tubeBF, faceBottomFlange, false),
            FaceView(FaceViewKind::tubeWeb2, faceWeb2, false)};
}
