/*
 * Builds FileIdentity values from stat results, for an open descriptor or for a path. A path is
 * looked up either at the end of its links or as the name itself. A failed stat gives no identity
 * rather than an error.
 */
#include "fw/core/FileIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace fw {

FileIdentity FileIdentity::Of(const struct ::stat& st)
{
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::uint64_t(st.st_size),
            std::int64_t(st.st_mtim.tv_sec), std::int64_t(st.st_mtim.tv_nsec),
            std::int64_t(st.st_ctim.tv_sec), std::int64_t(st.st_ctim.tv_nsec)};
}

bool FileIdentity::IsAsWritten(const FileIdentity& written) const
{
    // The change time is left out, so a file renamed after it was written still counts as written.
    return device == written.device && inode == written.inode && size == written.size &&
           modifiedSeconds == written.modifiedSeconds && modifiedNanoseconds == written.modifiedNanoseconds;
}

std::optional<FileIdentity> FileIdentity::Of(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return Of(st);
}

std::optional<FileIdentity> FileIdentity::At(const std::filesystem::path& native, bool follow)
{
    // AT_FDCWD resolves a relative path from the current directory.
    return At(AT_FDCWD, native, follow);
}

std::optional<FileIdentity> FileIdentity::At(int folder, const std::filesystem::path& name, bool follow)
{
    struct stat st {};
    // Without follow, a link yields the identity of the link itself.
    if (::fstatat(folder, name.c_str(), &st, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return Of(st);
}

} // namespace fw
