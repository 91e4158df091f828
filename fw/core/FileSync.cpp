/*
 * Holds the low-level steps a save uses around a rename: refusing a target it must not replace,
 * syncing a folder, moving a file without replacing one, and starting writeback. Errors are either
 * thrown as FileException or returned as errno values.
 */
#include "fw/core/FileSync.h"

#include "fw/core/FileException.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw::filesync {

void RefuseToReplace(int folder, const std::filesystem::path& target, const std::string& path,
                     const std::optional<FileIdentity>* only)
{
    struct stat st {};
    // When the name does not exist, there is nothing to replace and nothing is refused.
    if (::fstatat(folder, target.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        RefuseToReplace(folder, target, path, st, only);
}

void RefuseToReplace(int folder, const std::filesystem::path& target, const std::string& path,
                     const struct stat& status, const std::optional<FileIdentity>* only)
{
    if (!S_ISREG(status.st_mode))
        throw FileException(FileException::invalidFile, path);
    // A file with no write bit for anyone is refused even for root, which faccessat alone would
    // let through.
    if ((status.st_mode & 0222) == 0 || ::faccessat(folder, target.c_str(), W_OK, 0) != 0)
        throw FileException(FileException::accessDenied, path, EACCES);
    // A null only accepts any identity. Otherwise the target must still be exactly the file the
    // caller saw.
    if (only && FileIdentity::Of(status) != *only)
        throw FileException(FileException::changedMeanwhile, path);
}

void SyncFolder(int folder, const std::string& path)
{
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        throw FileException(FileException::FromErrno(error), path, error);
    }
    const int result = ::fsync(fd);
    // errno is saved before close, which could change it.
    const int error = errno;
    ::close(fd);
    if (result != 0 && error != EINVAL)   // some file systems cannot sync a folder
        throw FileException(FileException::FromErrno(error), path, error);
}

int MoveIfAbsent(int folder, const std::filesystem::path& from, const std::filesystem::path& to)
{
    return MoveIfAbsent(folder, from, folder, to);
}

int MoveIfAbsent(int fromFolder, const std::filesystem::path& from, int toFolder, const std::filesystem::path& to)
{
    if (::renameat2(fromFolder, from.c_str(), toFolder, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL or ENOSYS means the system cannot rename without replacing. The fallback uses linkat,
    // which also fails when to exists.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::linkat(fromFolder, from.c_str(), toFolder, to.c_str(), 0) != 0)
        return errno;
    ::unlinkat(fromFolder, from.c_str(), 0);
    return 0;
}

int Move(int folder, const std::filesystem::path& from, const std::filesystem::path& to, bool replace)
{
    if (!replace)
        return MoveIfAbsent(folder, from, to);
    // renameat replaces an existing target in one step.
    return ::renameat(folder, from.c_str(), folder, to.c_str()) == 0 ? 0 : errno;
}

void StartWriteback(int fd)
{
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

} // namespace fw::filesync
