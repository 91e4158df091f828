/*
 * Implements the part document: a header record plus an owned shape that holds the face pattern
 * lists and the stencils. Serialize writes the header and then the shape, and on loading creates a
 * new shape. ResolveReferences rebuilds the shape from the catalog by the header's designation,
 * carrying the old lists over, and then refreshes tools. ReadPart reports problems only for
 * windowed documents and fails when the shape could not be built. Pattern and stencil edits stamp
 * units and set the modified flag. SetPartRecord rebuilds the shape only when the designation
 * changes.
 */
#include "partprog/PartDoc.h"

#include "model/CatalogCache.h"
#include "model/JobPaths.h"

#include "model/ShapeDoc.h"
#include "model/ToolFileLibrary.h"
#include "partprog/PartObserver.h"
#include "records/HeaderArchive.h"

#include "fw/core/AppProfile.h"
#include "fw/core/Archive.h"
#include "fw/core/File.h"
#include "fw/core/MessageService.h"
#include "fw/core/SaneLength.h"
#include "fw/core/WinPath.h"

#include <algorithm>

FW_IMPLEMENT_DYNAMIC(CPartDoc, CSmartDoc)

namespace {

constexpr const char* kCurrentSettings = "Current Settings";

// Appends every item of one list to another, in order, without deleting any.
template <class List> void MoveAll(List& from, List& to)
{
    // Items pass by RemoveHead and AddTail, so their order is kept and from ends up empty.
    while (!from.IsEmpty())
        to.AddTail(from.RemoveHead());
}

} // namespace

CPartDoc::CPartDoc() = default;
CPartDoc::~CPartDoc() = default;

std::unique_ptr<CPartDoc> CPartDoc::LoadByName(const std::string& job, const std::string& group,
                                               const std::string& mark, bool quiet)
{
    // The names are checked before any path is built from them.
    if (!jobs::IsName(mark) || !jobs::IsFolderName(job) || !jobs::IsFolderName(group))
        return nullptr;
    auto part = std::make_unique<CPartDoc>();
    part->header_.jobId = job;
    part->header_.group = group;
    part->header_.mark = mark;
    // The path comes from the three names just stored, so they must be set first.
    const std::string path = part->GetPartFilePath();
    part->SetPathName(path, false);
    if (!(quiet ? part->TryLoadPart(path) : part->LoadPart(path)))
        return nullptr;
    return part;
}

void CPartDoc::TakeRenamedFile(const std::string& path)
{
    // The mark follows the file's title, so the renamed file and the header agree.
    header_.mark = std::string(fw::WinPath::Title(path));
    SetPathName(path, false);
    SetOwnFile(path);
    UpdateAllViews(nullptr);
}

std::string CPartDoc::JobGroupPath(const std::string& drive) const
{
    // For job J1, group G1 and mark B12, this is the save folder followed by \B12.prt.
    return jobs::SaveFolder(drive, header_.jobId, header_.group, GetPathName()) + "\\" + header_.mark + ".prt";
}

void CPartDoc::FillBlankJobGroup()
{
    header_.jobId = jobs::FolderName(header_.jobId);
    header_.group = jobs::FolderName(header_.group);
}

std::string CPartDoc::GetPartFilePath() const
{
    return JobGroupPath(jobs::DriveOf(GetPathName()));
}

void CPartDoc::Serialize(fw::Archive& ar)
{
    SerializePartHeader(ar, header_);
    if (ar.IsStoring()) {
        // With no shape, an empty shape is written, so the file always holds a shape section.
        if (shape_)
            shape_->Serialize(ar);
        else
            CPartShape().Serialize(ar);
        return;
    }
    // Loading always replaces the shape. The channel-leg flag comes from the header just read and
    // is set before the shape reads itself.
    shape_ = std::make_unique<CPartShape>();
    if (header_.channelLeg == 1)
        shape_->SetChannelLegFlag();
    shape_->Serialize(ar);
    // After reading, job and group are taken from the file's path, overriding the values the
    // header held.
    jobs::FromPath(GetPathName(), header_.jobId, header_.group);
}

LoadProblems CPartDoc::ResolveReferences()
{
    LoadProblems problems;
    if (!shape_)
        return problems;
    // Reset so that an earlier failure does not make this load fail.
    shapeError_ = 0;
    if (!BuildShape(header_.shapeDesctp, header_.shapeDesc, problems)) {
        problems.push_back({LoadProblem::Kind::shapeMissing,
                            "Shape  " + header_.shapeDesctp + header_.shapeDesc + "  does not Exist", "SHAPE ERROR",
                            fw::MB_OK, false});
        // The shape read from the file stays; shapeError_ is what ReadPart checks to return false.
        shapeError_ = 1;
    }
    // Tools are refreshed even when the designation was not found.
    CToolFileLibrary tools(catalog_);
    shape_->RefreshTools(tools);
    tools.TakeFailures(problems);
    return problems;
}

bool CPartDoc::BuildShape(const std::string& desctp, const std::string& desc)
{
    LoadProblems problems;
    const bool built = BuildShape(desctp, desc, problems);
    // A windowless document collects problems without showing them.
    if (!IsWindowless())
        ReportLoadProblems(problems);
    return built;
}

bool CPartDoc::BuildShape(const std::string& desctp, const std::string& desc, LoadProblems& problems)
{
    CatalogCache alone;
    // Without a shared catalog, a local cache serves this one lookup.
    const std::optional<ShapeRecord> record = (catalog_ ? *catalog_ : alone).LoadShape(desctp, desc, problems);
    if (!record)
        return false;
    auto shape = CPartShape::CreateOfKind(record->kind);
    shape->SetFromShapeRecord(*record);
    if (header_.channelLeg == 1)
        shape->SetChannelLegFlag();
    // Patterns and stencils move to the new shape, so they survive a change of designation; the
    // old shape is then discarded empty.
    if (shape_) {
        MoveAll(shape_->GetTopFlangeList(), shape->GetTopFlangeList());
        MoveAll(shape_->GetBottomFlangeList(), shape->GetBottomFlangeList());
        MoveAll(shape_->GetWebList(), shape->GetWebList());
        MoveAll(shape_->GetWeb2List(), shape->GetWeb2List());
        MoveAll(shape_->GetStencilList(), shape->GetStencilList());
    }
    shapeKind_ = record->kind;
    shape_ = std::move(shape);
    return true;
}

bool CPartDoc::OnNewDocument()
{
    if (!CSmartDoc::OnNewDocument())
        return false;
    header_.quantity = 1;
    header_.measureWebDepth = 0;
    header_.channelLeg = 0;
    shape_.reset();
    // The measuring system comes from the profile value that OnSaved writes.
    header_.measuringSystem = fw::AppProfile().GetProfileInt(kCurrentSettings, "Default MS", 0);
    // A new part lies in the default drive's group folder for an empty job and group, named by its
    // title.
    SetPathName(jobs::GroupFolder(jobs::DefaultDrive(), "", "") + "\\" + GetTitle() + ".prt", false);
    return true;
}

void CPartDoc::DeleteContents()
{
    shape_.reset();
    header_ = PartRecord{};
    // After the header reset, the length is explicitly 0 with units 0.
    header_.length = 0.0;
    header_.length.SetUnits(0);
    CSmartDoc::DeleteContents();
}

std::string CPartDoc::SaveTarget(const std::string& path) const { return JobGroupPath(jobs::DriveOf(path)); }

bool CPartDoc::PrepareSave()
{
    constexpr unsigned kType = fw::MB_OK | fw::MB_ICONERROR;
    // Both failures return without changing the header.
    if (!shape_)
        return ReportSaveFailure(kNoShape, kType);
    if (!jobs::IsName(header_.mark) || !jobs::IsFolderName(header_.jobId) || !jobs::IsFolderName(header_.group))
        return ReportSaveFailure(kInvalidName, kType);
    FillBlankJobGroup();  // a part saved without job or group goes to the NONE folders, named so in its file
    return true;
}

void CPartDoc::OnSaved() { fw::AppProfile().WriteProfileInt(kCurrentSettings, "Default MS", header_.measuringSystem); }

std::optional<ShapeRecord> CPartDoc::LookUpShape(const std::string& desctp, const std::string& desc,
                                                 LoadProblems* problems)
{
    std::optional<ShapeRecord> record = shapeLookup_.Run(desctp, desc, problems);
    ShapeLookedUp();
    return record;
}

// True only when a shape exists, a save is committing edits, and key fields changed.
bool CPartDoc::SaveTellsShapeNotFound() const { return shape_ && CommittingForSave() && KeyFieldsChanged(); }

std::string CPartDoc::WhatSaveLacks() const
{
    return HasWhatSaveNeeds() ? std::string() : ShapeNotFoundMessage();
}

void CPartDoc::ClearModel()
{
    if (shape_)
        shape_->DeleteAllPatterns();
}

void CPartDoc::SetLength(double inches, fw::View* sender)
{
    header_.length.SetValue(inches);
    UpdateAllViews(sender);
}

std::optional<bool> CPartDoc::IsCommandEnabled(unsigned command) const
{
    switch (command) {
    case ID_EDIT_CHOOSE_SHAPE:
        return GetKeyFieldsFlag() != 0;
    case ID_EDIT_SPECIFICS:
        return shape_ && GetKeyFieldsFlag() != 0;
    default:
        return CSmartDoc::IsCommandEnabled(command);
    }
}

int CPartDoc::CreateFaceViews()
{
    return shape_ ? int(shape_->DescribeFaceViews().size()) : 0;
}

bool CPartDoc::OnFileSaveNew() { return SaveAndStartNew(LastForm(), true); }

bool CPartDoc::OnEditSpecifics()
{
    // Pending edits are committed first; the result is true only if a shape exists.
    return CommitPendingEdits() && shape_;
}

fw::View* CPartDoc::LastForm() const
{
    const std::vector<fw::View*>& views = GetViews();
    // The search runs backward, so the last view in the list that holds edits is chosen.
    const auto last =
        std::find_if(views.rbegin(), views.rend(), [](const fw::View* v) { return v->HoldsEdits(); });
    return last == views.rend() ? nullptr : *last;
}

bool CPartDoc::AddPattern(std::unique_ptr<CPattern>& pattern, CPatternList& list, CPatternList::Position* position)
{
    if (!shape_ || !pattern)
        return false;
    // Units are stamped before insertion, so the pattern carries the part's measuring system.
    pattern->SetUnits(header_.measuringSystem);
    if (!shape_->InsertPattern(pattern, list, position))
        return false;
    SetModifiedFlag();
    return true;
}

bool CPartDoc::AddPatternToOppositeFace(std::unique_ptr<CPattern>& pattern, CPatternList& list)
{
    if (!shape_ || !pattern)
        return false;
    pattern->SetUnits(header_.measuringSystem);
    if (!shape_->AddToOppositeFace(pattern, list))
        return false;
    SetModifiedFlag();
    return true;
}

bool CPartDoc::AddStencil(std::unique_ptr<CStencilPattern>& stencil)
{
    if (!shape_ || !stencil)
        return false;
    stencil->SetUnits(header_.measuringSystem);
    if (!shape_->AddStencil(stencil))
        return false;
    SetModifiedFlag();
    return true;
}

bool CPartDoc::DeletePattern(CPatternList& list, CPatternList::Position& position)
{
    if (!shape_ || !shape_->DeletePattern(list, position))
        return false;
    SetModifiedFlag();
    return true;
}

bool CPartDoc::DeleteStencil(CStencilPatternList::Position& position)
{
    if (!shape_ || !shape_->DeleteStencil(position))
        return false;
    SetModifiedFlag();
    return true;
}

void CPartDoc::MirrorShape()
{
    if (shape_)
        shape_->MirrorX(header_.length.GetValue());
}

bool CPartDoc::LoadPart(const std::string& path)
{
    return ReadPart(path, false);
}

bool CPartDoc::TryLoadPart(const std::string& path)
{
    return ReadPart(path, true);
}

bool CPartDoc::ReadPart(const std::string& path, bool quietWhenUnopened)
{
    shapeError_ = 0;
    // Messages about an unopened file appear only when not quiet and windowed; load problems
    // appear only when windowed.
    if (!ReadDocumentFile(path, !quietWhenUnopened && !IsWindowless(), !IsWindowless()))
        return false;
    if (!IsWindowless())
        ReportLoadProblems(GetLoadProblems());
    // The document stays loaded and marked modified even though false is returned.
    if (shapeError_) {
        // Read, but without its section: it differs from what the file describes.
        SetModifiedFlag(true);
        return false;
    }
    return true;
}

PartRecord CPartDoc::GetPartRecord()
{
    // Job and group are refreshed from the current path before the header is copied.
    jobs::FromPath(GetPathName(), header_.jobId, header_.group);
    if (header_.channelLeg == 1 && shape_)
        shape_->SetChannelLegFlag();
    PartRecord record = header_;
    record.length.SetUnits(header_.measuringSystem);
    return record;
}

bool CPartDoc::SetPartRecord(const PartRecord& record)
{
    // A bad name or an insane length is rejected before anything changes.
    if (!jobs::IsName(record.mark) || !jobs::IsFolderName(record.jobId) || !jobs::IsFolderName(record.group) ||
        !fw::IsSaneInches(record.length.GetValue()))
        return false;
    // The old designation is kept and restored after the copy, so it changes only when BuildShape
    // succeeds.
    const std::string desctp = header_.shapeDesctp, desc = header_.shapeDesc;
    header_ = record;
    header_.length.SetUnits(record.measuringSystem);
    header_.shapeDesctp = desctp;
    header_.shapeDesc = desc;
    if (record.shapeDesctp != desctp || record.shapeDesc != desc) {
        // A designation the lookup has just found nothing for (and told why) is not read again.
        if (!shapeLookup_.FoundNothing(record.shapeDesctp, record.shapeDesc) &&
            BuildShape(record.shapeDesctp, record.shapeDesc)) {
            header_.shapeDesctp = record.shapeDesctp;
            header_.shapeDesc = record.shapeDesc;
        } else {
            // Views learn that the old designation and shape were kept.
            NotifyViews(&PartObserver::OnShapeKept);
        }
    }
    // The path is recomputed from the new job, group and mark.
    SetPathName(GetPartFilePath(), false);
    // The record may have set the channel leg, so the flag is applied to the shape again.
    if (header_.channelLeg == 1 && shape_)
        shape_->SetChannelLegFlag();
    return true;
}
