/*
 * Holds one machine's record and, for kinds that have it, its spec data, and reads and writes them
 * as one machine file. The profile gives the folder, and a name is checked before it builds a path
 * to load or save. SetMachineData and Serialize keep spec_ matching record_.kind, and
 * CreateMachine turns the pair into a CMachine for the mult document. Loading by name runs without
 * a window and reports its problems only through the list it is given.
 */
#include "machmult/MachineDoc.h"

#include "fw/core/AppProfile.h"
#include "fw/core/Archive.h"
#include "fw/core/File.h"
#include "fw/core/MessageService.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text1252.h"
#include "fw/core/WinPath.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

const fw::RuntimeClass CMachineDoc::classObject{
    "CMachineDoc", fw::NO_SCHEMA, &CSmartDoc::classObject,
    []() -> std::unique_ptr<fw::Object> { return std::make_unique<CMachineDoc>(); }};
static const fw::RuntimeClassRegistrar machineDocRegistrar(&CMachineDoc::classObject);

CMachineDoc::CMachineDoc() = default;
CMachineDoc::~CMachineDoc() = default;

std::string CMachineDoc::GetMachineDirectory()
{
    return fw::AppProfile().GetProfileString(kDirectoriesSection, kMachineDirectoryEntry, kDefaultMachineDirectory);
}

std::string CMachineDoc::GetMachineFilePath(const std::string& name)
{
    return GetMachineDirectory() + "\\" + fw::Upper1252(name) + kExtension;
}

std::optional<std::string> CMachineDoc::CheckMachineName(const std::string& name)
{
    // A name is good only when it fits the record's length limit and WinPath accepts it as a file
    // name; anything else gets the formatted message that names it.
    const bool good = name.size() <= MachineRecord::maxNameLength && fw::WinPath::IsFileName(name);
    if (good)
        return std::nullopt;
    return fw::StringTables::Get("VARNEX").Format(IDS_MACHINE_NAME_INVALID, {name});
}

void CMachineDoc::SetMachineData(const MachineRecord& data)
{
    // The kind is checked before anything is stored, so a throw leaves record_ and spec_ exactly
    // as they were.
    if (data.kind < machineNone || data.kind > machineBurningTable)
        throw std::invalid_argument("unknown machine kind " + std::to_string(data.kind));
    record_.name = data.name;
    record_.kind = data.kind;
    // Only the inch value crosses over, so each length of record_ keeps the units it already had.
    record_.defaultKerf.SetValue(data.defaultKerf.GetValue());
    record_.minimumStock.SetValue(data.minimumStock.GetValue());
    record_.maximumStock.SetValue(data.maximumStock.GetValue());
    record_.minimumDrop.SetValue(data.minimumDrop.GetValue());
    record_.multiAxis = data.multiAxis;
    record_.flowsRight = data.flowsRight;
    record_.trimCut = data.trimCut;
    record_.trimLength.SetValue(data.trimLength.GetValue());
    record_.materialTypes = data.materialTypes;
    // Spec data of the same kind is kept with its units; a change of kind replaces it with a fresh
    // one, and a kind without spec data drops it.
    if (!CMachineSpecData::KindHasSpecData(record_.kind))
        spec_.reset();
    else if (!spec_ || spec_->GetKind() != record_.kind)
        spec_ = CMachineSpecData::CreateForKind(record_.kind);
}

std::unique_ptr<CMachine> CMachineDoc::CreateMachine() const
{
    std::unique_ptr<CMachine> machine = CMachine::CreateOfKind(record_.kind);
    machine->SetMachineRecord(record_);
    // Stations are built only when spec data exists; other kinds get a machine carrying just the
    // record.
    if (spec_)
        machine->BuildStations(spec_->GetUnits());
    return machine;
}

bool CMachineDoc::LoadMachine(const std::string& name, LoadProblems& problems)
{
    // The name is checked before any file is touched, so a bad name adds one problem and never
    // reaches ReadFile.
    if (std::optional<std::string> error = CheckMachineName(name)) {
        problems.push_back({LoadProblem::Kind::machineBadName, *error, {}, fw::MB_OK | fw::MB_ICONEXCLAMATION, true});
        return false;
    }
    const std::string folder = GetMachineDirectory();
    const std::string path = folder + (folder.empty() ? "" : "\\") + name + kExtension;
    const ReadOutcome outcome = ReadFile(path);
    if (outcome.status == ReadOutcome::read)
        return true;
    // The last argument tells FileLoadProblem whether the file could not be opened at all, as
    // against opened but not read.
    problems.push_back(FileLoadProblem(LoadProblem::Kind::machineUnreadable, path, outcome.error,
                                       outcome.status == ReadOutcome::unopened));
    return false;
}

bool CMachineDoc::OnFileSaveNew() { return SaveAndStartNew(FirstForm(), false); }

CMachineSpecData* CMachineDoc::OnEditSpecifics()
{
    // Edits are committed first so record_.kind reflects the views; spec data left from another
    // kind is not handed out.
    if (!CommitPendingEdits() || !spec_ || spec_->GetKind() != record_.kind)
        return nullptr;
    return spec_.get();
}

std::optional<bool> CMachineDoc::IsCommandEnabled(unsigned command) const
{
    if (command == ID_EDIT_SPECIFICS)
        return GetKeyFieldsFlag() != 0;
    return CSmartDoc::IsCommandEnabled(command);
}

void CMachineDoc::DeleteContents()
{
    record_ = MachineRecord();
    spec_.reset();
}

std::string CMachineDoc::SaveTarget(const std::string&) const { return GetMachineFilePath(record_.name); }

bool CMachineDoc::PrepareSave()
{
    // While saving is not allowed the name is neither checked nor upper-cased, and preparation
    // still succeeds.
    if (!IsSaveAllowed())
        return true;
    if (std::optional<std::string> error = CheckMachineName(record_.name))
        return ReportSaveFailure(*error, fw::MB_OK | fw::MB_ICONEXCLAMATION);
    // Upper-casing the stored name makes the record inside the file match the upper-cased file
    // name from GetMachineFilePath.
    record_.name = fw::Upper1252(record_.name);
    return true;
}

void CMachineDoc::Serialize(fw::Archive& ar)
{
    if (ar.IsStoring()) {
        record_.Serialize(ar);
        if (CMachineSpecData::KindHasSpecData(record_.kind)) {
            // A kind with spec data always writes a spec block, creating an empty one if needed,
            // because the reader expects one for that kind.
            if (!spec_ || spec_->GetKind() != record_.kind)
                spec_ = CMachineSpecData::CreateForKind(record_.kind);
            spec_->Serialize(ar);
        }
        return;
    }
    if (ar.AtEnd())
        return;   // an empty file: a machine with nothing set
    // Reading goes into locals, so a throw partway through leaves the document's record and spec
    // data unchanged.
    MachineRecord record;
    record.Serialize(ar);
    std::unique_ptr<CMachineSpecData> spec;
    if (CMachineSpecData::KindHasSpecData(record.kind)) {
        spec = CMachineSpecData::CreateForKind(record.kind);
        spec->Serialize(ar);
    }
    // Anything after the expected blocks makes the whole file fail instead of being ignored.
    if (!ar.AtEnd())
        throw fw::ArchiveException(fw::ArchiveException::badValue, "data after the end of the machine");
    record_ = std::move(record);
    spec_ = std::move(spec);
}
