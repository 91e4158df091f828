#include "fw/core/RemoveTree.h"

#include "fw/core/Descriptor.h"
#include "fw/core/FileEnv.h"

#include <cerrno>
#include <memory>
#include <string_view>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace fs = std::filesystem;

namespace {

using Why = TreeLeft::Why;

std::optional<TreeLeft> LeftAt(Why why, const fs::path& entry, int error = 0)
{
    return TreeLeft{why, entry, error};
}

// Opens name in the folder open at folder when it is a folder, never through a link.
Descriptor OpenFolderIn(int folder, const fs::path& name)
{
    FileEnv::Current().BeforeName(folder, name);
    return Descriptor(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

std::optional<TreeLeft> RemoveEntry(int folder, const std::string& name, const fs::path& entry);

// Removes everything in the folder open at open (entry: its path below the folder removed), then
// that folder, as name in the folder open at parent, while name still is it (status: as opened).
std::optional<TreeLeft> RemoveOpened(int parent, const fs::path& name, const Descriptor& open,
                                     const struct stat& status, const fs::path& entry)
{
    std::vector<std::string> names;
    if (const int error = ListNames(open.get(), names); error != 0)
        return LeftAt(Why::system, entry, error);
    std::optional<TreeLeft> left;
    for (const std::string& inside : names)
        if (std::optional<TreeLeft> kept = RemoveEntry(open.get(), inside, entry / inside); kept && !left)
            left = std::move(kept);
    if (left)
        return left;
    struct stat now {};
    if (::fstatat(parent, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || now.st_dev != status.st_dev ||
        now.st_ino != status.st_ino)
        return LeftAt(Why::changed, entry);
    if (::unlinkat(parent, name.c_str(), AT_REMOVEDIR) != 0)
        return LeftAt(Why::system, entry, errno);
    return std::nullopt;
}

// Removes the entry name of the folder open at folder (entry: its path below the folder removed)
// when it is this user's: a folder with everything in it, anything else (a link among that) by
// its name alone.
std::optional<TreeLeft> RemoveEntry(int folder, const std::string& name, const fs::path& entry)
{
    const Descriptor open = OpenFolderIn(folder, name);
    const int openError = errno;
    struct stat st {};
    if (open.get() >= 0 ? ::fstat(open.get(), &st) != 0
                        : ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? std::nullopt : LeftAt(Why::system, entry, errno);
    if (st.st_uid != ::geteuid())
        return LeftAt(Why::otherUser, entry);
    if (open.get() >= 0)
        return RemoveOpened(folder, name, open, st, entry);
    if (S_ISDIR(st.st_mode))   // a folder that could not be opened
        return LeftAt(Why::system, entry, openError);
    if (::unlinkat(folder, name.c_str(), 0) != 0 && errno != ENOENT)
        return LeftAt(Why::system, entry, errno);
    return std::nullopt;
}

} // namespace

std::optional<TreeLeft> RemoveTree(int parent, const fs::path& name, std::uint64_t device, std::uint64_t inode)
{
    const Descriptor open = OpenFolderIn(parent, name);
    struct stat st {};
    if (open.get() < 0 || ::fstat(open.get(), &st) != 0)
        return errno == ENOENT || errno == ELOOP || errno == ENOTDIR ? LeftAt(Why::changed, {})
                                                                      : LeftAt(Why::system, {}, errno);
    if (st.st_dev != device || st.st_ino != inode)
        return LeftAt(Why::changed, {});
    if (st.st_uid != ::geteuid())
        return LeftAt(Why::otherUser, {});
    return RemoveOpened(parent, name, open, st, {});
}

int ListNames(int folder, std::vector<std::string>& names)
{
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(fd), ::closedir);
    if (!dir) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry)
            return errno;
        if (const std::string_view name = entry->d_name; name != "." && name != "..")
            names.emplace_back(name);
    }
}

} // namespace fw
