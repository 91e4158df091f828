#include "fw/core/FileIdentity.h"

#include <sys/stat.h>

namespace fw {

namespace {

FileIdentity FromStatus(const struct stat& st)
{
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::uint64_t(st.st_size),
            std::int64_t(st.st_mtim.tv_sec), std::int64_t(st.st_mtim.tv_nsec)};
}

} // namespace

std::optional<FileIdentity> FileIdentity::Of(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return FromStatus(st);
}

std::optional<FileIdentity> FileIdentity::At(const std::filesystem::path& native, bool follow)
{
    struct stat st {};
    if ((follow ? ::stat(native.c_str(), &st) : ::lstat(native.c_str(), &st)) != 0)
        return std::nullopt;
    return FromStatus(st);
}

} // namespace fw
