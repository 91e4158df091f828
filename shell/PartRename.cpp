/*
 * Renames a part file by rewriting it rather than moving it. RenamePartFile reads the part, sets
 * its header mark, saves it beside the old file and reads the header back; only then are open part
 * documents and the recent-file list moved to the new path and the old file trashed.
 * ShowRenameOutcome turns the returned status into a message box.
 */
#include "shell/PartRename.h"

#include "fw/core/DocManager.h"
#include "fw/core/FileSystem.h"
#include "fw/core/MessageService.h"
#include "fw/core/Text1252.h"
#include "fw/core/Trash.h"
#include "fw/core/WinPath.h"
#include "model/JobPaths.h"
#include "partprog/PartDoc.h"
#include "records/PartRecord.h"
#include "shell/ReportLister.h"
#include "shell/VarnexStrings.h"

namespace {

// The parts open on the file at oldPath take the file renamed to newPath.
void CarryRenameIntoOpenParts(fw::DocManager& documents, const std::string& oldPath, const std::string& newPath)
{
    // Every template is searched, and only documents that are CPartDoc and own oldPath are
    // touched.
    for (const auto& kind : documents.GetTemplates())
        for (const auto& document : kind->GetDocuments())
            if (auto* part = dynamic_cast<CPartDoc*>(document.get()); part && part->IsOwnFile(oldPath))
                part->TakeRenamedFile(newPath);
}

} // namespace

std::optional<std::string> DesktopTrash::MoveToTrash(const std::string& path,
                                                     const std::optional<fw::FileIdentity>& only)
{
    return fw::MoveToTrash(path, only);
}

PartRenameResult RenamePartFile(const std::string& oldPath, const std::string& enteredName, FileTrash* trash,
                                fw::DocManager* documents)
{
    const std::string name(fw::Trim(enteredName, fw::kWhiteSpace));
    // The comparison is made after trimming, so " A1 " typed for a file titled A1 returns
    // unchanged before any file is touched.
    if (name == fw::WinPath::Title(oldPath))
        return {PartRenameResult::unchanged, {}};
    if (name.empty())
        return {PartRenameResult::blank, {}};
    if (!jobs::IsName(name))
        return {PartRenameResult::invalidName, {}};
    // The old extension is kept: renaming C:\J\G\A1.prt to B2 gives C:\J\G\B2.prt.
    const std::string newPath =
        fw::WinPath::Join(fw::WinPath::Folder(oldPath), name + std::string(fw::WinPath::Extension(oldPath)));
    if (fw::FileSystem::Exists(newPath))
        return {PartRenameResult::exists, newPath};

    CPartDoc part;
    if (!part.TryLoadPart(oldPath))
        return {PartRenameResult::unreadable, newPath};
    // Taken before the save so that the later trash step is tied to the file that was actually
    // read.
    const std::optional<fw::FileIdentity> read = part.GetOwnFileIdentity();
    part.Header().mark = name;
    // Written beside the old file whatever its job and group fields say.
    if (part.SaveTo(newPath, fw::Document::SaveMode::replace) != fw::Document::SaveResult::saved)
        return {PartRenameResult::saveFailed, newPath, part.GetSaveError()};
    // Reading the header back proves that the new file holds the new mark before anything points
    // at it; a save that reported success but left another mark stops here as saveFailed with no
    // cause.
    const std::optional<PartRecord> check = ReadPartHeader(newPath);
    if (!check || check->mark != name)
        return {PartRenameResult::saveFailed, newPath};
    // Open documents and the recent list are moved before the trash step, so they follow the new
    // file even when the result is oldKept.
    if (documents) {
        CarryRenameIntoOpenParts(*documents, oldPath, newPath);
        documents->RenameInRecentFileList(oldPath, newPath);
    }
    if (const std::optional<std::string> kept = trash ? trash->MoveToTrash(oldPath, read) : std::nullopt)
        return {PartRenameResult::oldKept, newPath, *kept};
    return {PartRenameResult::renamed, newPath};
}

void ShowRenameOutcome(const PartRenameResult& result, const std::string& oldPath)
{
    const auto tell = [](const std::string& text, unsigned icon) {
        fw::Messages().MessageBox(text, "Rename Part", fw::MB_OK | icon);
    };
    const std::string kept = "\"" + oldPath + "\" keeps its name.";
    switch (result.status) {
    case PartRenameResult::invalidName:
        tell("A part name is 1 to 10 characters that can name a file; " + kept, fw::MB_ICONEXCLAMATION);
        break;
    case PartRenameResult::exists:
        tell("\"" + result.newPath + "\" exists already; " + kept, fw::MB_ICONEXCLAMATION);
        break;
    case PartRenameResult::unreadable:
        // An unreadable part is split by whether the old file still exists: a missing file gets
        // the file-not-found text and a stop icon.
        if (!fw::FileSystem::Exists(oldPath))
            tell(LoadVarnexString(ids::IDS_FILE_NOT_FOUND) + ": " + oldPath, fw::MB_ICONHAND);
        else
            tell("The part file \"" + oldPath + "\" could not be read; it keeps its name.", fw::MB_ICONEXCLAMATION);
        break;
    case PartRenameResult::saveFailed:
        tell(CSmartDoc::WithSaveCause("The part could not be saved as \"" + result.newPath + "\"", result.cause) +
                 "\n" + kept,
             fw::MB_ICONEXCLAMATION);
        break;
    case PartRenameResult::oldKept:
        tell("Error while deleting files " + oldPath + (result.cause.empty() ? "" : "\n" + result.cause),
             fw::MB_ICONEXCLAMATION);
        break;
    default: break;
    }
}
