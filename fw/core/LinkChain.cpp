#include "fw/core/LinkChain.h"

#include "fw/core/Descriptor.h"
#include "fw/core/DriveMap.h"
#include "fw/core/FileException.h"
#include "fw/core/Text1252.h"

#include <cerrno>
#include <algorithm>
#include <climits>
#include <iterator>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 40;   // as the system follows them
std::function<void()> afterFolderApproval;

// A user's name, else the uid.
std::string OwnerName(uid_t uid)
{
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    return std::to_string(uid);
}

[[noreturn]] void Fail(const std::string& path, int error)
{
    throw FileException(FileException::FromErrno(error), path, error);
}

// The text of the link open at link (O_PATH, of status st), the link at file: refuses
// (LinkOfOtherUser) one that neither this user nor root owns.
fs::path TextOfOwnLink(const Descriptor& link, const struct stat& st, const fs::path& file, const std::string& path)
{
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        throw FileException::LinkOfOtherUser(path, NameForUser(file), OwnerName(st.st_uid));
    std::vector<char> text(std::size_t(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t length = ::readlinkat(link.get(), "", text.data(), text.size());
    if (length < 0)
        Fail(path, errno);
    if (std::size_t(length) == text.size())   // grown since fstat: too long to be a path
        Fail(path, ENAMETOOLONG);
    return fs::path(std::string(text.data(), std::size_t(length)));
}

// The text of the link at file when it is one, read through one descriptor of the link itself
// with its owner; nullopt when file is no link or is not there.
std::optional<fs::path> OwnLink(const fs::path& file, const std::string& path)
{
    const Descriptor link(::open(file.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (link.get() < 0 || ::fstat(link.get(), &st) != 0 || !S_ISLNK(st.st_mode))
        return std::nullopt;
    return TextOfOwnLink(link, st, file, path);
}

// The drive folder that path (as written) lies in, the deepest when drives nest; nothing when it
// lies in none.
std::optional<fs::path> DriveFolderOf(const fs::path& path)
{
    const DriveMap& drives = DriveMap::Instance();
    std::optional<fs::path> found;
    for (const char letter : drives.Drives()) {
        const fs::path root = *drives.Root(letter);
        const bool inside = std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
        if (inside && (!found || std::distance(root.begin(), root.end()) > std::distance(found->begin(), found->end())))
            found = root;
    }
    return found;
}

// Where the walk of a folder a link leads to starts: its drive folder when it lies in a drive,
// else the root (a link's text is trusted no further than the drives are).
fs::path WalkStart(const fs::path& folder)
{
    return DriveFolderOf(folder).value_or(folder.root_path());
}

// Refuses a link of another user's among the folders the system passes through to reach folder:
// each name after from (a leading part of folder), and, where a link of this user's or root's is
// met, every folder of the path it leads to. One lstat per name; a missing name ends the walk, as
// nothing below it is there. links counts the links met, as the system bounds them.
void RefuseFolderLinksFrom(const fs::path& from, const fs::path& folder, const std::string& path, int& links)
{
    fs::path walked = from;
    for (auto name = std::next(folder.begin(), std::distance(from.begin(), from.end())); name != folder.end(); ++name) {
        walked /= *name;
        if (name->empty() || *name == "." || *name == "..")
            continue;
        struct stat st {};
        if (::lstat(walked.c_str(), &st) != 0)
            return;
        if (!S_ISLNK(st.st_mode))
            continue;
        const std::optional<fs::path> text = OwnLink(walked, path);   // refuses a link of another user's
        if (!text)
            continue;   // no longer a link
        if (++links > kMaxLinks)
            Fail(path, ELOOP);
        const fs::path target = walked.parent_path() / *text;
        RefuseFolderLinksFrom(WalkStart(target), target, path, links);
    }
}

// Opens a folder on the way (O_PATH); a missing one is badPath, as for a file made there.
Descriptor OpenOnTheWay(int at, const char* name, int flags, const std::string& path)
{
    Descriptor folder(::openat(at, name, O_PATH | O_CLOEXEC | flags));
    if (folder.get() < 0) {
        const int error = errno;
        throw FileException(error == ENOENT ? FileException::badPath : FileException::FromErrno(error), path, error);
    }
    return folder;
}

// Walks from the folder open at (the folder from, a leading part of folder) to folder, one name at
// a time without following a link, and follows only the links of this user's or root's that it
// meets, each read from the link it opened: an absolute one from where its walk starts (its drive
// folder or the root), a relative one from the link's folder. links counts the links met.
Descriptor OpenThroughOwnLinks(Descriptor at, const fs::path& from, const fs::path& folder, const std::string& path,
                               int& links)
{
    fs::path walked = from;
    for (auto name = std::next(folder.begin(), std::distance(from.begin(), from.end())); name != folder.end(); ++name) {
        walked /= *name;
        if (name->empty() || *name == ".")
            continue;
        Descriptor next = OpenOnTheWay(at.get(), name->c_str(), O_NOFOLLOW, path);
        struct stat st {};
        if (::fstat(next.get(), &st) != 0)
            Fail(path, errno);
        if (S_ISLNK(st.st_mode)) {
            const fs::path text = TextOfOwnLink(next, st, walked, path);   // refuses a link of another user's
            if (++links > kMaxLinks)
                Fail(path, ELOOP);
            const fs::path target = walked.parent_path() / text;
            if (text.is_absolute()) {
                const fs::path start = WalkStart(target);
                next = OpenThroughOwnLinks(OpenOnTheWay(AT_FDCWD, start.c_str(), O_DIRECTORY, path), start, target, path, links);
            } else {
                next = OpenThroughOwnLinks(std::move(at), walked.parent_path(), target, path, links);
            }
        } else if (!S_ISDIR(st.st_mode)) {
            Fail(path, ENOTDIR);
        }
        at = std::move(next);
    }
    return at;
}

} // namespace

Descriptor OpenOwnFolder(const fs::path& folder, const std::string& path, bool throughLink)
{
    const std::optional<fs::path> drive = DriveFolderOf(folder);
    Descriptor opened;
    if (!drive && !throughLink) {
        opened = OpenOnTheWay(AT_FDCWD, folder.empty() ? "." : folder.c_str(), O_DIRECTORY, path);
    } else {
        const fs::path start = drive.value_or(folder.root_path());
        int links = 0;
        opened = OpenThroughOwnLinks(OpenOnTheWay(AT_FDCWD, start.c_str(), O_DIRECTORY, path), start, folder, path, links);
    }
    if (afterFolderApproval)
        afterFolderApproval();
    return opened;
}

void AfterFolderApproval(std::function<void()> hook)
{
    afterFolderApproval = std::move(hook);
}

void RefuseFolderLinksOfOthers(const fs::path& folder, const std::string& path)
{
    if (const std::optional<fs::path> drive = DriveFolderOf(folder)) {
        int links = 0;
        RefuseFolderLinksFrom(*drive, folder, path, links);
    }
}

std::optional<fs::path> EndOfOwnLinks(const fs::path& file, const std::string& path)
{
    RefuseFolderLinksOfOthers(file.parent_path(), path);
    std::optional<fs::path> end;
    for (int links = 0; const std::optional<fs::path> next = OwnLink(end.value_or(file), path); ++links) {
        if (links == kMaxLinks)
            Fail(path, ELOOP);
        end = end.value_or(file).parent_path() / *next;   // a relative link is relative to its own folder
        int folderLinks = 0;
        RefuseFolderLinksFrom(WalkStart(*end), end->parent_path(), path, folderLinks);
    }
    return end;
}

std::string NameForUser(const fs::path& native)
{
    const fs::path normal = native.lexically_normal();
    return DriveMap::Instance().ToWindows(normal).value_or(Utf8ToCp1252(normal.native()));
}

} // namespace fw
