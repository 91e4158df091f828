/*
 * Carries out FileSystem's calls on Windows paths. Each path goes through DriveMap to a native
 * path, and each failure becomes a FileException that names the Windows path and carries the
 * errno. Lookups and listings bump two process-wide counters, which AskedSoFar reads for tests.
 * Remove and Rename act on the folder descriptor and on-disk name that WalkToName returns, so the
 * final unlinkat or move happens in the folder the walk opened. CopyFile streams into an
 * AtomicFile, so the target changes only at commit.
 */
#include "fw/core/FileSystem.h"

#include "fw/core/AskedCount.h"
#include "fw/core/AtomicFile.h"
#include "fw/core/DriveMap.h"
#include "fw/core/File.h"
#include "fw/core/FileException.h"
#include "fw/core/FileSync.h"
#include "fw/core/FolderListing.h"
#include "fw/core/LinkChain.h"
#include "fw/core/Text1252.h"
#include "fw/core/WinPath.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw::FileSystem {

namespace fs = std::filesystem;

namespace {

// These counters only count and nothing else is ordered by them, so relaxed operations suffice.
std::atomic<std::uint64_t> lookupsAsked{0};
std::atomic<std::uint64_t> listingsAsked{0};

fs::path Native(std::string_view winPath)
{
    return DriveMap::Instance().ToNative(winPath);
}

[[noreturn]] void FailPath(std::string_view winPath, int error)
{
    throw FileException(FileException::FromErrno(error), std::string(winPath), error);
}

fs::file_status Status(std::string_view winPath)
{
    lookupsAsked.fetch_add(1, std::memory_order_relaxed);
    // A path that DriveMap refuses throws from Native and is reported as not found, so Exists and
    // IsFolder answer false rather than throw.
    try {
        std::error_code ec;
        // fs::status follows links and, given an error code, reports a failure as a status that
        // fs::exists and fs::is_directory both read as false.
        return fs::status(Native(winPath), ec);
    } catch (const FileException&) {
        return fs::file_status(fs::file_type::not_found);
    }
}

bool IsDriveFolder(const fs::path& native)
{
    for (char letter : DriveMap::Instance().Drives())
        if (DriveMap::Instance().Root(letter) == native)
            return true;
    return false;
}

} // namespace

bool Exists(std::string_view winPath)
{
    return fs::exists(Status(winPath));
}

bool IsFolder(std::string_view winPath)
{
    return fs::is_directory(Status(winPath));
}

std::optional<FileIdentity> Identity(std::string_view winPath)
{
    lookupsAsked.fetch_add(1, std::memory_order_relaxed);
    try {
        return FileIdentity::At(Native(winPath), true);
    } catch (const FileException&) {
        return std::nullopt;
    }
}

void Remove(std::string_view winPath)
{
    const fs::path native = Native(winPath);
    // A drive's own folder is refused with EACCES before any walk, by exact comparison with each
    // mapped root.
    if (IsDriveFolder(native))
        FailPath(winPath, EACCES);
    const WritePlace place = WalkToName(native, std::string(winPath));
    if (!place.status)
        FailPath(winPath, ENOENT);
    // unlinkat needs AT_REMOVEDIR for a folder, so the flag follows the status the walk read; a
    // failure such as a folder that is not empty throws the kernel's errno.
    if (::unlinkat(place.folder->get(), place.name.c_str(), S_ISDIR(place.status->st_mode) ? AT_REMOVEDIR : 0) != 0)
        FailPath(winPath, errno);
}

void Rename(std::string_view from, std::string_view to)
{
    const WritePlace source = WalkToName(Native(from), std::string(from));
    if (!source.status)
        FailPath(from, ENOENT);
    WritePlace target = WalkToName(Native(to), std::string(to));
    if (target.status) {
        // The same file under another case is renamed to the new spelling.
        if (target.status->st_dev != source.status->st_dev || target.status->st_ino != source.status->st_ino)
            FailPath(to, EEXIST);
        // The existing entry's spelling is swapped for the one asked, converted to UTF-8, so the
        // no-replace move aims at the new spelling rather than at the file's current name.
        target.name = Cp1252ToUtf8(WinPath::FileName(to));
    }
    // EEXIST means a target appeared after the walk, so it is blamed on to; any other errno is
    // blamed on from.
    if (const int error = filesync::MoveIfAbsent(source.folder->get(), source.name, target.folder->get(), target.name))
        FailPath(error == EEXIST ? to : from, error);
}

std::vector<std::string> CopyFile(std::string_view from, std::string_view to, bool failIfExists)
{
    File source(from, File::modeRead | File::shareDenyWrite);
    // Checking before copying avoids reading the source for a target already there, while
    // CommitNew still refuses one that appears during the copy.
    if (failIfExists && Exists(to))
        FailPath(to, EEXIST);
    AtomicFile target(to);
    char buffer[64 * 1024];
    // Reads 64 KiB at a time until Read returns 0.
    while (const std::size_t n = source.Read(buffer, sizeof buffer))
        target.Write(buffer, n);
    if (!failIfExists)
        target.Commit();
    else if (!target.CommitNew())   // taken meanwhile, or pending in this thread's commit group
        FailPath(to, EEXIST);
    return target.Mended();
}

void CreateFolders(std::string_view winPath)
{
    MakeFolders(Native(WinPath::Folder(winPath)), std::string(winPath));
}

void PrepareToWrite(std::string_view winPath)
{
    WalkToWrite(Native(winPath), std::string(winPath), true);
}

std::vector<std::string> ListPaths(std::string_view winPattern, ListWhat what)
{
    const std::string_view folder = WinPath::Folder(winPattern);
    std::vector<std::string> paths = List(winPattern, what);
    for (std::string& name : paths)
        name = WinPath::Join(folder, name);
    return paths;
}

std::vector<std::string> List(std::string_view winPattern, ListWhat what, std::vector<std::string>* leftOut)
{
    const FolderListing listing(winPattern, what, leftOut);
    std::vector<std::string> names;
    names.reserve(listing.Entries().size());
    for (const FolderListing::Entry& entry : listing.Entries())
        names.push_back(entry.name);
    return names;
}

void CountListing() noexcept
{
    // Called from FolderListing's folder opening, so List and every other listing count once each.
    listingsAsked.fetch_add(1, std::memory_order_relaxed);
}

Asked AskedSoFar()
{
    // Each counter is loaded on its own, so while other threads work the pair is not one snapshot.
    return {lookupsAsked.load(std::memory_order_relaxed), listingsAsked.load(std::memory_order_relaxed)};
}

} // namespace fw::FileSystem
