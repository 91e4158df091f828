/*
 * Reads and writes one tool's record as a document whose file sits in the profile's tool directory
 * under the tool's short name. Loading goes TryLoadTool, then ReadToolFile, then Serialize.
 * Serialize parses into a temporary record and replaces record_ only once every field has been
 * read, so a failed load leaves the document as it was. Saving ignores the path it is given:
 * SaveTarget rebuilds it from the short name, and PrepareSave refuses a short name that cannot be
 * a file name. OnNewDocument, SetToolData and the load path all reapply the measuring system to
 * both sizes through ApplyUnits.
 */
#include "model/ToolDoc.h"

#include "fw/core/AppProfile.h"
#include "fw/core/Archive.h"
#include "fw/core/MessageService.h"
#include "fw/core/WinPath.h"

// Runtime class of CToolDoc, with CSmartDoc as its base and a factory that makes an empty
// CToolDoc; the static registrar below adds it to the framework's table at start-up.
const fw::RuntimeClass CToolDoc::classObject{"CToolDoc", fw::NO_SCHEMA, &CSmartDoc::classObject,
                                             []() -> std::unique_ptr<fw::Object> { return std::make_unique<CToolDoc>(); }};
static const fw::RuntimeClassRegistrar toolDocRegistrar(&CToolDoc::classObject);

namespace {

// Sets the units of both sizes to the record's measuring system, then calls UpdateFromValue on
// each so the dimension is brought in line with the new units from its value.
void ApplyUnits(ToolRecord& record)
{
    for (CDimension* size : {&record.sizeA, &record.sizeB}) {
        size->SetUnits(record.measuringSystem);
        size->UpdateFromValue();
    }
}

// The bytes of the tool file at path; identity: which file they were read from.
std::vector<std::uint8_t> ReadToolFile(const std::string& path, std::optional<fw::FileIdentity>& identity)
{
    fw::Document::FileBytes read = fw::Document::ReadFileBytes(path);
    // Zero bytes count as an invalid file and are never handed to the archive.
    if (read.bytes.empty())
        throw fw::FileException(fw::FileException::invalidFile, path);
    // The identity is set only after the bytes are known to be non-empty, so a failed read leaves
    // it unset.
    identity = read.identity;
    return std::move(read.bytes);
}

} // namespace

std::string CToolDoc::GetToolDirectory()
{
    return fw::AppProfile().GetProfileString(kDirectoriesSection, kToolDirectoryEntry, kDefaultToolDirectory);
}

std::string CToolDoc::GetToolFilePath(const std::string& name)
{
    const std::string folder = GetToolDirectory();
    // With an empty directory the name stands alone ("13_16RD" gives "13_16RD.tl"); otherwise a
    // backslash joins them, so "D:\Tools" gives "D:\Tools\13_16RD.tl".
    return folder + (folder.empty() ? "" : "\\") + name + kExtension;
}

bool CToolDoc::OnNewDocument()
{
    // Base set-up runs first; if it fails, the record is not touched.
    if (!CSmartDoc::OnNewDocument())
        return false;
    record_.orientation = 0;
    record_.measuringSystem = MeasuringSystem::imperial;
    ApplyUnits(record_);
    return true;
}

// Resets to a default record without calling ApplyUnits.
void CToolDoc::DeleteContents() { record_ = ToolRecord(); }

void CToolDoc::SetToolData(double sizeA, double sizeB, const std::string& type, int orientation, int measuringSystem)
{
    record_.sizeA.SetValue(sizeA);
    record_.sizeB.SetValue(sizeB);
    // The type code is kept in ASCII upper case, so "rd" and "RD" give the same record.
    record_.type = ToUpperAscii(type);
    record_.orientation = orientation;
    record_.measuringSystem = measuringSystem;
    // ApplyUnits runs last, once the new measuring system is in record_.
    ApplyUnits(record_);
}

void CToolDoc::GetToolData(double& sizeA, double& sizeB, std::string& type, int& orientation,
                           int& measuringSystem) const
{
    sizeA = record_.sizeA.GetValue();
    sizeB = record_.sizeB.GetValue();
    type = record_.type;
    orientation = record_.orientation;
    measuringSystem = record_.measuringSystem;
}

void CToolDoc::GetToolRecord(ToolRecord& record) const
{
    record = record_;
    // The copy gets its units applied again, so it follows the measuring system even after
    // DeleteContents, which does not call ApplyUnits.
    ApplyUnits(record);
}

std::string CToolDoc::GetShortName() const { return record_.GetShortName(); }

int CToolDoc::LoadTool(const std::string& name)
{
    std::exception_ptr error;
    if (TryLoadTool(name, &error))
        return 1;
    fw::Messages().Beep(fw::MB_ICONEXCLAMATION);
    // The exception that TryLoadTool captured is reported with the path built from the same name.
    ReportSaveLoadException(GetToolFilePath(name), error, false);
    return 0;
}

bool CToolDoc::TryLoadTool(const std::string& name, std::exception_ptr* error)
{
    const std::string path = GetToolFilePath(name);
    std::optional<fw::FileIdentity> identity;
    try {
        // The name is checked before any path is read, and a bad name is reported as a bad path.
        if (!fw::WinPath::IsFileName(name))
            throw fw::FileException(fw::FileException::badPath, path);
        fw::Archive ar(ReadToolFile(path, identity));
        Serialize(ar);
    } catch (...) {
        // Every exception is caught; the caller gets it through *error when one is passed, and
        // otherwise it is dropped.
        if (error)
            *error = std::current_exception();
        return false;
    }
    // Only a successful read reaches this point: the document is marked clean and the file becomes
    // its own, with the identity that was read along with the bytes.
    SetModifiedFlag(false);
    SetOwnFile(path, identity);
    return true;
}

std::string CToolDoc::SaveTarget(const std::string&) const { return GetToolFilePath(GetShortName()); }

bool CToolDoc::PrepareSave()
{
    const std::string name = GetShortName();
    if (fw::WinPath::IsFileName(name))
        return true;
    ReportSaveLoadException(GetToolFilePath(name),
                            std::make_exception_ptr(fw::FileException(fw::FileException::invalidFile, name)), true);
    return false;
}

std::optional<bool> CToolDoc::IsCommandEnabled(unsigned command) const
{
    switch (command) {
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_NEW:
        // Save and Save/New need unsaved changes and no refusal from the base; a base with no
        // opinion (nullopt) counts as enabled.
        return IsModified() && CSmartDoc::IsCommandEnabled(command).value_or(true);
    case ID_FILE_SAVE_AS:
        // Save As is always off, because the target comes from the short name.
        return false;
    default:
        return CSmartDoc::IsCommandEnabled(command);
    }
}

void CToolDoc::Serialize(fw::Archive& ar)
{
    // Storing writes sizeA, sizeB, type, orientation and measuring system, and loading reads them
    // back in the same order.
    if (ar.IsStoring()) {
        record_.sizeA.Serialize(ar);
        record_.sizeB.Serialize(ar);
        ar << record_.type << std::uint32_t(record_.orientation) << std::uint32_t(record_.measuringSystem);
        return;
    }
    ToolRecord record;
    record.sizeA.Serialize(ar);
    record.sizeB.Serialize(ar);
    ar >> record.type;
    // Orientation is read as an unsigned DWORD and cast back, so a negative angle survives the
    // round trip: -90 is written as 0xFFFFFFA6 and read back as -90.
    record.orientation = std::int32_t(ar.ReadDWord());
    const std::uint32_t system = ar.ReadDWord();
    // A measuring system above 2 is refused before record_ is touched.
    if (system > 2)
        throw fw::ArchiveException(fw::ArchiveException::badValue, "unknown measuring system");
    record.measuringSystem = int(system);
    ApplyUnits(record);
    // record_ is replaced only here, after every field has been read and checked.
    record_ = record;
}
