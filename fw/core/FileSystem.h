#pragma once
// Files and folders named by Windows paths, through the process-wide DriveMap. Failures throw
// FileException carrying the Windows path (and errno); the paths DriveMap refuses are refused here
// the same way.

#include "fw/core/FileIdentity.h"
#include "fw/core/FwCoreExport.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw::FileSystem {

// Whether a file or folder is there; false as well for paths that cannot be converted. A file
// pending in a commit group is not there until the group commits, as opening and listing see it.
FW_CORE_EXPORT bool Exists(std::string_view winPath);
FW_CORE_EXPORT bool IsFolder(std::string_view winPath);
// Which file is at the end of the path's links (FileIdentity); nothing where Exists finds nothing.
FW_CORE_EXPORT std::optional<FileIdentity> Identity(std::string_view winPath);

// Removes a file, a link (not what it leads to) or an empty folder: fileNotFound when missing,
// accessDenied for a folder that is not empty or a drive's own folder. Like a save, it goes
// through no link of another user's among the folders (linkOfOtherUser) and acts in the folder
// its walk opened (WalkToName).
FW_CORE_EXPORT void Remove(std::string_view winPath);
// Renames or moves a file, link or folder, walked to as Remove walks. An existing target is
// refused (accessDenied) unless it is the same file under another case, which is then renamed to
// the new spelling; nothing is ever replaced.
FW_CORE_EXPORT void Rename(std::string_view from, std::string_view to);
// Copies a file. With failIfExists an existing target, or one pending in this thread's commit
// group, is refused (accessDenied); otherwise it is replaced atomically, so a failed copy leaves
// it as it was. Answers what the save mended in the target's folder (AtomicFile::Mended).
FW_CORE_EXPORT std::vector<std::string> CopyFile(std::string_view from, std::string_view to, bool failIfExists);
// Makes every folder of the path up to its last '\' ("C:\a\b\B12.prt" makes C:\a and C:\a\b; the
// file name is never made); existing folders are no error. Like a save, it goes through no link
// of another user's among the folders (linkOfOtherUser, naming it and its owner).
FW_CORE_EXPORT void CreateFolders(std::string_view winPath);
// Readies a path for a write: CreateFolders and, in the same walk, refuses as the write itself
// would a file at the path that is a link of another user's or leads through one
// (linkOfOtherUser), so that a caller tells that cause before it asks anything about the file there.
FW_CORE_EXPORT void PrepareToWrite(std::string_view winPath);

enum ListWhat { files = 1, folders = 2, filesAndFolders = files | folders };
// The names (not paths) in a folder that match a wildcard, ignoring case: "C:\Jobs\J1\*.prt".
// Sorted ignoring case (byte order among names equal but for case). Names that cannot be written
// in Windows-1252 or hold '\\' are left out; leftOut, when given, receives those that match, as a
// message shows them (Utf8ToCp1252Escaped). The temporary files of saves are never
// listed. A missing folder is badPath.
FW_CORE_EXPORT std::vector<std::string> List(std::string_view winPattern, ListWhat what = filesAndFolders,
                                             std::vector<std::string>* leftOut = nullptr);
// The paths of what List finds: the pattern's folder joined to each name ("C:\Jobs\J1\*.prt" ->
// "C:\Jobs\J1\B12.prt", ...), in List's order. Throws as List does.
FW_CORE_EXPORT std::vector<std::string> ListPaths(std::string_view winPattern, ListWhat what = filesAndFolders);

// Test seam: how often this process has asked whether a name is there (Exists, IsFolder, Identity)
// and listed a folder (List, FolderListing), so that a test can count what a run costs the file
// layer.
struct Asked {
    std::uint64_t lookups = 0;
    std::uint64_t listings = 0;
};
FW_CORE_EXPORT Asked AskedSoFar();

} // namespace fw::FileSystem
