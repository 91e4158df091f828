#pragma once
// The steps of an atomic save that AtomicFile and CommitGroup share. Each acts on names in a
// folder open at folder (a descriptor of the folder a save approved), never through a path that
// could meanwhile lead elsewhere.

#include "fw/core/FileIdentity.h"

#include <filesystem>
#include <optional>
#include <string>

struct stat;

namespace fw::filesync {

// Refuses to replace what a save must not (FileException on the program's path): anything but a
// regular file (invalidFile), and a read-only file (accessDenied: no write bit in its mode, or not
// writable by this process), as on a file system that honours a read-only flag; the rename alone
// would replace it. With only given, also a file that is not the one a save was allowed to
// replace (changedMeanwhile): the file of identity *only (where that is nothing, any file).
// Nothing at target is no refusal: the save creates the file, and no file is lost.
void RefuseToReplace(int folder, const std::filesystem::path& target, const std::string& path,
                     const std::optional<FileIdentity>* only = nullptr);
// The same on the status of target read just now (status), which it does not read again.
void RefuseToReplace(int folder, const std::filesystem::path& target, const std::string& path,
                     const struct ::stat& status, const std::optional<FileIdentity>* only = nullptr);

// Flushes the folder's entries to the disk; throws FileException on the program's path. File
// systems that cannot sync a folder count as done.
void SyncFolder(int folder, const std::string& path);

// Renames from to to unless to exists: 0, or the errno of the failure (EEXIST: to exists). File
// systems without the no-replace rename get a hard link and an unlink of the old name instead.
int MoveIfAbsent(int folder, const std::filesystem::path& from, const std::filesystem::path& to);
// The same from the folder open at fromFolder into the folder open at toFolder (where the hard link
// stands in for the rename, a folder is not moved).
int MoveIfAbsent(int fromFolder, const std::filesystem::path& from, int toFolder, const std::filesystem::path& to);
// Renames from to to, replacing to when replace is set, else as MoveIfAbsent: 0 or the errno.
int Move(int folder, const std::filesystem::path& from, const std::filesystem::path& to, bool replace);

// Starts writing a file's data to the disk without waiting for it.
void StartWriteback(int fd);

} // namespace fw::filesync
