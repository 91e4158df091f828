/*
 * Keeps one mult: its header, stock shape, machine and parts, plus the file that the last save or
 * open belongs to. SetMultData is where edits enter: it trims, validates, reloads a changed shape
 * or machine, and rebuilds the path from the header. Saving checks the stock and the names first,
 * then replaces the mult's own file while the key is unchanged; otherwise it writes under the
 * first free sequence number. Load problems are shown only when the document has a window, and
 * windowless use also skips load exception boxes.
 */
#include "machmult/MultDoc.h"

#include "machmult/MachineDoc.h"
#include "machmult/MultFreeNames.h"
#include "machmult/MultObserver.h"
#include "model/JobPaths.h"
#include "partprog/PartDoc.h"
#include "records/HeaderArchive.h"

#include "fw/core/AppProfile.h"
#include "fw/core/Archive.h"
#include "fw/core/File.h"
#include "fw/core/FileException.h"
#include "fw/core/SaneLength.h"
#include "fw/core/FileSystem.h"
#include "fw/core/MessageService.h"
#include "fw/core/Text1252.h"
#include "fw/core/WinPath.h"

#include <algorithm>
#include <vector>

const fw::RuntimeClass CMultDoc::classObject{
    "CMultDoc", fw::NO_SCHEMA, &CSmartDoc::classObject,
    []() -> std::unique_ptr<fw::Object> { return std::make_unique<CMultDoc>(); }};
static const fw::RuntimeClassRegistrar multDocRegistrar(&CMultDoc::classObject);

// Sequence and quantity start at 1, as after DeleteContents and OnNewDocument; services_ may be
// null and is checked wherever it is used.
CMultDoc::CMultDoc(MultDocServices* services) : services_(services)
{
    header_.sequence = 1;
    header_.quantity = 1;
}

CMultDoc::~CMultDoc() = default;

void CMultDoc::ReportSaveLoadException(const std::string& path, std::exception_ptr error, bool saving)
{
    // A windowless document shows no load exceptions, but save exceptions are always reported.
    if (saving || !IsWindowless())
        CSmartDoc::ReportSaveLoadException(path, error, saving);
}

// --- Header and paths ---------------------------------------------------------------------------

void CMultDoc::JobGroupFromPath()
{
    // Job and group are read from the path only for a title holding a space, like the "<mark>
    // <sequence>" names built below; other titles leave the header's job and group as set.
    const std::string_view title = fw::WinPath::Title(GetPathName());
    if (title.find(' ') != std::string_view::npos)
        jobs::FromPath(GetPathName(), header_.job, header_.group);
}

std::string CMultDoc::MultPathOnDrive(const std::string& drive) const
{
    // Mark B12 with sequence 3 gives the job and group save folder on that drive + "\B12 3" +
    // kExtension.
    return jobs::SaveFolder(drive, header_.job, header_.group, GetPathName()) + "\\" + header_.mark + " " +
           std::to_string(header_.sequence) + kExtension;
}

std::string CMultDoc::BuildMultPath() const
{
    return MultPathOnDrive(jobs::DriveOf(GetPathName()));
}

MultRecord CMultDoc::GetMultData()
{
    JobGroupFromPath();
    return header_;
}

MultRecord CMultDoc::GetMultRecord()
{
    MultRecord record = GetMultData();
    // Unlike GetMultData, this copy's length and kerf carry the header's measuring system as their
    // units.
    record.length.SetUnits(header_.measuringSystem);
    record.kerf.SetUnits(header_.measuringSystem);
    return record;
}

bool CMultDoc::SetMultData(const MultRecord& data)
{
    MultRecord trimmed = data;
    for (std::string* text : {&trimmed.job, &trimmed.group, &trimmed.mark, &trimmed.shapeDesctp, &trimmed.shapeDesc,
                              &trimmed.grade, &trimmed.remarkA, &trimmed.remarkB})
        *text = std::string(fw::Trim(*text));
    // Every check runs on the trimmed copy before the header changes, so a refused record leaves
    // the mult exactly as it was.
    if (!jobs::IsName(trimmed.mark) || !jobs::IsFolderName(trimmed.job) || !jobs::IsFolderName(trimmed.group) ||
        !fw::AreSaneInches({trimmed.length.GetValue(), trimmed.kerf.GetValue()}))
        return false;

    // The designation is the user's whether the catalog holds it or not: it filters the parts a
    // mult takes. A shape that can't be loaded leaves the stock shape as it was; one the lookup has
    // just found nothing for (and told why) is not read again.
    if ((trimmed.shapeDesctp != header_.shapeDesctp || trimmed.shapeDesc != header_.shapeDesc) &&
        !shapeLookup_.FoundNothing(trimmed.shapeDesctp, trimmed.shapeDesc))
        LoadShape(trimmed.shapeDesctp, trimmed.shapeDesc);
    // The drop is not copied here; SetMultRecord sets it after this call succeeds.
    header_.shapeDesctp = trimmed.shapeDesctp;
    header_.shapeDesc = trimmed.shapeDesc;
    header_.job = trimmed.job;
    header_.group = trimmed.group;
    header_.mark = trimmed.mark;
    header_.sequence = trimmed.sequence;
    header_.quantity = trimmed.quantity;
    header_.length.SetValue(trimmed.length.GetValue());
    header_.kerf.SetValue(trimmed.kerf.GetValue());
    header_.grade = trimmed.grade;
    header_.remarkA = trimmed.remarkA;
    header_.remarkB = trimmed.remarkB;
    header_.measuringSystem = trimmed.measuringSystem;
    // All three lengths, drop included, switch to the new measuring system and are refreshed from
    // their inch values.
    for (CDimension* length : {&header_.length, &header_.kerf, &header_.drop}) {
        length->SetUnits(trimmed.measuringSystem);
        length->UpdateFromValue();
    }
    // The machine named is the user's too; one that can't be loaded leaves the machine as it was,
    // and the mult is not saved (on that other machine) until one of the name loads: it is loaded
    // again at the next commit, and a window offers no save until a machine is chosen again. Why
    // it can't be loaded is shown when a name is typed; tried again, or in the commit of a
    // command, it is kept for the command's refusal to tell, once (RefuseMissingMachine).
    if (trimmed.machine != header_.machine || machineMissing_) {
        // This is decided before header_.machine is overwritten, since it compares the old name
        // with the new one.
        const bool tell = trimmed.machine != header_.machine && !CommittingForSave();
        header_.machine = trimmed.machine;
        machineProblems_.clear();
        // A failed load leaves machine_ as it was and keeps its problems for RefuseMissingMachine.
        machineMissing_ = !ResolveMachine(header_.machine, machineProblems_);
        if (tell)
            Report(machineProblems_);
        if (machineMissing_ && !IsWindowless())
            SetSaveAllowed(false);
    }
    // The path follows the new header, so a changed job, group, mark or sequence moves the file
    // the next save targets.
    SetPathName(BuildMultPath(), false);
    return true;
}

bool CMultDoc::SetMultRecord(const MultRecord& record)
{
    // The drop is checked before SetMultData, so a bad drop changes nothing at all.
    if (!fw::IsSaneInches(record.drop.GetValue()) || !SetMultData(record))
        return false;
    header_.drop.SetValue(record.drop.GetValue());
    return true;
}

// --- Shape and machine --------------------------------------------------------------------------

void CMultDoc::Report(const LoadProblems& problems) const
{
    if (!IsWindowless())
        ReportLoadProblems(problems);
}

bool CMultDoc::LoadMachine(const std::string& name)
{
    LoadProblems problems;
    const bool loaded = ResolveMachine(name, problems);
    Report(problems);
    // ResolveMachine replaces machine_ for any name that loads, but the missing state clears only
    // when that name is the header's machine.
    if (loaded && name == header_.machine) {
        machineMissing_ = false;
        machineProblems_.clear();
    }
    return loaded;
}

bool CMultDoc::LoadShape(const std::string& desctp, const std::string& desc)
{
    LoadProblems problems;
    const bool loaded = ResolveShape(desctp, desc, problems);
    Report(problems);
    return loaded;
}

bool CMultDoc::ResolveMachine(const std::string& name, LoadProblems& problems)
{
    // A temporary machine document does the reading; on failure machine_ is untouched.
    CMachineDoc machineDoc;
    if (!machineDoc.LoadMachine(name, problems))
        return false;
    machine_ = machineDoc.CreateMachine();
    return true;
}

bool CMultDoc::ResolveShape(const std::string& desctp, const std::string& desc, LoadProblems& problems)
{
    std::unique_ptr<CMultShape> shape = CMultShape::FromCatalog(desctp, desc, problems);
    if (!shape)
        return false;
    // Tools move from the old shape to the end of the new shape's list in their order, emptying
    // the old list before the old shape is released.
    if (shape_)
        while (!shape_->GetTools().IsEmpty())
            shape->GetTools().AddTail(shape_->GetTools().RemoveHead());
    const int kind = shape->GetShapeRecord().kind;
    SetShape(std::move(shape), kind);
    return true;
}

void CMultDoc::SetShape(std::unique_ptr<CMultShape> shape, int kind)
{
    shape_ = std::move(shape);
    shapeKind_ = kind;
}

// --- File ---------------------------------------------------------------------------------------

void CMultDoc::Serialize(fw::Archive& ar)
{
    if (ar.IsStoring()) {
        SerializeMultHeader(ar, header_);
        // The shape block is always written, a default shape when there is none, so the reader
        // always finds it.
        if (machine_)
            machine_->Serialize(ar);
        if (shape_)
            shape_->Serialize(ar);
        else
            CMultShape().Serialize(ar);
        parts_.Serialize(ar);
        // The measuring system comes last in the file, as a 32-bit value.
        ar << std::int32_t(header_.measuringSystem);
        return;
    }
    // Everything is cleared first, the own-file key too, so a read starts from the same state as a
    // new mult.
    DeleteContents();
    SerializeMultHeader(ar, header_);
    machine_ = std::make_unique<CMachine>();
    machine_->Serialize(ar);
    // Kind -1 marks a stock shape read from the file but not yet resolved against the catalog.
    SetShape(std::make_unique<CMultShape>(), -1);
    shape_->Serialize(ar);
    parts_.Serialize(ar);
    header_.measuringSystem = ar.ReadLong();
    JobGroupFromPath();
}

LoadProblems CMultDoc::ResolveReferences()
{
    LoadProblems problems;
    // Both are tried even when the machine fails, so one list gathers every problem.
    ResolveMachine(header_.machine, problems);
    ResolveShape(header_.shapeDesctp, header_.shapeDesc, problems);
    return problems;
}

bool CMultDoc::LoadMult(const std::string& path)
{
    if (!ReadDocumentFile(path, !IsWindowless(), true))
        return false;
    // Load problems are passed to Report only after the read succeeds; a windowless mult shows
    // none.
    Report(GetLoadProblems());
    return true;
}

void CMultDoc::DeleteContents()
{
    machine_.reset();
    machineMissing_ = false;
    machineProblems_.clear();
    SetShape(nullptr, -1);
    parts_.RemoveAll();
    header_ = MultRecord{};
    header_.sequence = 1;
    header_.quantity = 1;
    // Forgetting the own file means the next save looks for a free name instead of replacing the
    // earlier file.
    ForgetOwnFile();
    CSmartDoc::DeleteContents();
}

// Only the parts go; the header, machine and stock shape stay.
void CMultDoc::ClearModel() { parts_.RemoveAll(); }

// --- Saving -------------------------------------------------------------------------------------

bool CMultDoc::OnNewDocument()
{
    if (!CSmartDoc::OnNewDocument())
        return false;
    header_.sequence = 1;
    header_.quantity = 1;
    // A new mult is placed in the default drive's group folder for an empty job and group, with
    // sequence 1 in its name.
    SetPathName(jobs::GroupFolder(jobs::DefaultDrive(), "", "") + "\\" + kDocumentName + " 1" +
                    kExtension,
                false);
    return true;
}

bool CMultDoc::StockIsHeaderShape() const
{
    const ShapeRecord& stock = shape_->GetShapeRecord();
    if (fw::Trim(stock.desctp).empty() && fw::Trim(stock.desc).empty())
        return true;   // a plain stock shape (its file was missing when the mult was read) names none
    // Blanks around both designations are ignored, but case counts: "W8x31" does not match
    // "W8X31".
    return fw::Trim(stock.desctp) == fw::Trim(header_.shapeDesctp) && fw::Trim(stock.desc) == fw::Trim(header_.shapeDesc);
}

bool CMultDoc::CheckStock(const char* shapeMessage)
{
    // A designation or machine typed that can't be loaded keeps the previous stock shape or
    // machine: neither is saved under the new name.
    constexpr unsigned kType = fw::MB_OK | fw::MB_ICONERROR;
    // The shape is checked before the machine, so a mult lacking both is refused for its shape.
    if (!shape_ || !StockIsHeaderShape())
        return ReportSaveFailure(shapeMessage + header_.shapeDesctp + " " + header_.shapeDesc, kType);
    if (!machine_ || machineMissing_)
        return RefuseMissingMachine();
    return true;
}

bool CMultDoc::RefuseMissingMachine()
{
    std::string text = kNoMachine;
    // The problems are added only when a named machine failed to load; a mult that simply has no
    // machine gets kNoMachine alone, each problem otherwise following a blank line.
    if (machineMissing_)
        for (const LoadProblem& problem : machineProblems_)
            text += "\n\n" + problem.text;
    return ReportSaveFailure(kNoMachine, fw::MB_OK | fw::MB_ICONERROR, text);
}

// Only the drive comes from the path given; folder, mark and sequence come from the header.
std::string CMultDoc::SaveTarget(const std::string& path) const { return MultPathOnDrive(jobs::DriveOf(path)); }

bool CMultDoc::PrepareSave()
{
    if (!CheckStock("Must Have Valid Shape B "))
        return false;
    // The names are checked again because the header can also change outside SetMultData, for
    // example on reading a file.
    if (!jobs::IsName(header_.mark) || !jobs::IsFolderName(header_.job) || !jobs::IsFolderName(header_.group))
        return ReportSaveFailure(kBadNames, fw::MB_OK | fw::MB_ICONERROR);
    // A windowed save stores its measuring system as the default for later mults.
    if (!IsWindowless())
        fw::AppProfile().WriteProfileInt("Current Settings", "Default MS", header_.measuringSystem);
    return true;
}

void CMultDoc::OnSaved() { ownKey_ = KeyText(); }

bool CMultDoc::CheckFileSave() { return CheckStock("Must Have Valid Shape A "); }

std::string CMultDoc::KeyText() const
{
    // Job J1, group G2, mark B12, sequence 3 gives "J1\G2\B12 3".
    return header_.job + '\\' + header_.group + '\\' + header_.mark + ' ' + std::to_string(header_.sequence);
}

std::string CMultDoc::OwnFile() const
{
    // The own file is replaced only while the document is stored and the key matches the last save
    // or open; any change to job, group, mark or sequence makes the next save find a free name.
    return GetDocumentState() == stateStored && ownKey_ == KeyText() ? GetOwnFile() : std::string();
}

void CMultDoc::ForgetOwnFile()
{
    SetOwnFile({});
    ownKey_.clear();
}

bool CMultDoc::OnOpenDocument(const std::string& path)
{
    if (!CSmartDoc::OnOpenDocument(path))
        return false;
    ownKey_ = KeyText();
    return true;
}

bool CMultDoc::SaveOwnFile() { return SaveUnderFreeName(nullptr); }

bool CMultDoc::SaveInSeries() { return SaveAsNewFile([this] { return SaveDocument(); }); }

bool CMultDoc::SaveDocument(MultFreeNames& names) { return CommitEditsForSave() && SaveUnderFreeName(&names); }

bool CMultDoc::SaveUnderFreeName(MultFreeNames* names)
{
    // When there is an own file it is the only target; a failed replace does not fall back to a
    // free name.
    if (const std::string own = OwnFile(); !own.empty())
        return SaveAt(own, SaveMode::replace) == SaveResult::saved;
    if (names)
        return SaveUnderFirstFree(*names);
    // Without a given name list, saveFolder_ is used, or else the folder of the current path when
    // it is empty.
    MultFreeNames folderNames(saveFolder_.empty() ? std::string(fw::WinPath::Folder(GetPathName())) : saveFolder_,
                              header_.mark);
    return SaveUnderFirstFree(folderNames);
}

bool CMultDoc::SaveUnderFirstFree(MultFreeNames& names)
{
    const std::uint32_t firstSequence = header_.sequence;
    // A result that is neither saved nor failed marks that number taken, and the loop asks again
    // for the next free one.
    while (const std::optional<std::uint32_t> free = names.FirstFree(firstSequence)) {
        header_.sequence = *free;
        const SaveResult result = SaveAt(SaveTarget(names.PathOf(*free)), SaveMode::createNew);
        if (result == SaveResult::failed)
            break;
        names.Take(*free);   // saved, or taken at the file's own path
        if (result == SaveResult::saved)
            return true;
    }
    // When nothing was saved, the sequence goes back to the number it had before the search.
    header_.sequence = firstSequence;
    return false;
}

bool CMultDoc::OnFileSaveNew() { return SaveAndStartNew(FirstForm(), true); }

bool CMultDoc::CheckSaveNew() { return CheckStock("Must Have Valid Shape C "); }

// --- Views and commands -------------------------------------------------------------------------

void CMultDoc::ChooseMachine()
{
    SetModifiedFlag(true);
    // machineChosen_ is what lets HasWhatSaveNeeds pass for a mult whose machine field is still
    // empty.
    machineChosen_ = true;
    ApplySaveRule();
    NotifyViews(&MultObserver::OnMachineChosen);
}

std::optional<ShapeRecord> CMultDoc::LookUpShape(const std::string& desctp, const std::string& desc,
                                                 LoadProblems* problems)
{
    std::optional<ShapeRecord> record = shapeLookup_.Run(desctp, desc, problems);
    // ShapeLookedUp runs after every lookup, found or not.
    ShapeLookedUp();
    return record;
}

void CMultDoc::SetLength(double inches, fw::View* sender)
{
    header_.length.SetValue(inches);
    UpdateAllViews(sender);
}

bool CMultDoc::HasWhatSaveNeeds() const
{
    return shapeLookup_.Found() && (machineChosen_ || !header_.machine.empty());
}

std::string CMultDoc::WhatSaveLacks() const
{
    // The shape is reported before the machine, so a mult missing both names the shape.
    if (!shapeLookup_.Found())
        return shapeLookup_.NotFoundMessage();
    return HasWhatSaveNeeds() ? std::string() : std::string(kNoMachine);
}

bool CMultDoc::CommitWithLoadedMachine()
{
    // Committed as for a save: a machine named that can't be loaded is told once, by the refusal.
    if (!CommitEditsForSave())
        return false;
    // With no missing machine this succeeds; otherwise the result is that of the refusal.
    return !machineMissing_ || RefuseMissingMachine();
}

bool CMultDoc::OnEditSpecifics()
{
    if (!CommitWithLoadedMachine() || !machine_ || !shape_)
        return false;
    // Without services nothing opens, but the key fields are still disabled and the command still
    // succeeds.
    if (services_)
        services_->OpenHandMult(*this);
    DisableKeyFields();
    return true;
}

std::optional<bool> CMultDoc::IsCommandEnabled(unsigned command) const
{
    const bool keyFields = GetKeyFieldsFlag() != 0;
    switch (command) {
    case ID_EDIT_AUTOMULT:
        // Automatic multing needs an empty part list and a loaded machine.
        return keyFields && parts_.IsEmpty() && machine_;
    case ID_EDIT_CHOOSE_SHAPE:
        return keyFields;
    case ID_EDIT_SPECIFICS:
        return keyFields && machine_ && shape_;
    default:
        return CSmartDoc::IsCommandEnabled(command);
    }
}

// --- Part sources and order ---------------------------------------------------------------------

std::string CMultDoc::NavigatorSelection(int kind) const
{
    return services_ ? services_->NavigatorSelection(kind) : std::string();
}

std::string CMultDoc::GetPartSourceList(int source) const
{
    const std::string pattern = std::string("*") + kPartExtension;
    switch (source) {
    case sourceJob: {
        // The job folder is two levels above the file (file, group folder, job folder); each of
        // its subfolders gives one pattern.
        const std::string job(fw::WinPath::Folder(fw::WinPath::Folder(GetPathName())));
        std::string list;
        try {
            for (const std::string& group : fw::FileSystem::List(fw::WinPath::Join(job, "*"), fw::FileSystem::folders))
                list += fw::WinPath::Join(fw::WinPath::Join(job, group), pattern) + "|";
        } catch (const fw::FileException&) {
        }
        // Every list ends with an extra "|"; a job folder that can't be listed gives just "|".
        return list + "|";
    }
    case sourceGroup: {
        const std::string& path = GetPathName();
        // A path with no backslash gives the pattern alone, since npos + 1 is 0.
        return path.substr(0, path.find_last_of('\\') + 1) + pattern + "||";
    }
    case sourceSelectedParts:
        return NavigatorSelection(kSelectedParts);
    case sourceSelectedGroups: {
        const std::string selection = NavigatorSelection(kSelectedGroups);
        std::string list;
        for (std::size_t start = 0; start < selection.size();) {
            const std::size_t bar = std::min(selection.find('|', start), selection.size());
            // Empty entries between bars are skipped: "A|B||" becomes "A\*" + kPartExtension +
            // "|B\*" + kPartExtension + "||".
            if (bar > start)
                list += fw::WinPath::Join(selection.substr(start, bar - start), pattern) + "|";
            start = bar + 1;
        }
        return list + "|";
    }
    default:
        return {};
    }
}

// The walk: at the first later part that is not the same part (IsSamePart) and is shorter, move
// that part before the earlier one and walk again. Everything before the earlier part keeps its
// order and has no such later part, so the walk resumes where the move was made. Each move
// puts a shorter length at that place, so the walk ends; equal lengths keep their order.
void CMultDoc::SortPartsByLength()
{
    std::vector<std::unique_ptr<CMultPart>> parts;
    parts.reserve(parts_.GetCount());
    while (!parts_.IsEmpty())
        parts.push_back(parts_.RemoveHead());
    // Parts 5, 3 and 4 long: at 5 the 3 moves ahead (3, 5, 4); at 3 nothing is shorter, so the
    // walk advances; at 5 the 4 moves ahead, giving 3, 4, 5.
    for (auto early = parts.begin(); early != parts.end();) {
        const auto later = std::find_if(early + 1, parts.end(), [&](const auto& part) {
            // Lengths are compared exactly here, not by sixteenths.
            return !part->IsSamePart(**early) && part->GetLength().GetValue() < (*early)->GetLength().GetValue();
        });
        if (later == parts.end())
            ++early;
        else
            std::rotate(early, later, later + 1);
    }
    for (auto& part : parts)
        parts_.AddTail(std::move(part));
}
