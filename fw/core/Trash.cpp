#include "fw/core/Trash.h"

#include "fw/core/Descriptor.h"
#include "fw/core/DriveMap.h"
#include "fw/core/FileEnv.h"
#include "fw/core/FileException.h"
#include "fw/core/FileSync.h"
#include "fw/core/LinkChain.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fw {

namespace fs = std::filesystem;

namespace {

constexpr int kTrashNamesTried = 1000;   // names tried in a trash before it counts as full
constexpr std::string_view kInfoSuffix = ".trashinfo";

// Why an item could not be moved to the trash, in words that follow its name.
class TrashFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string Quoted(std::string_view path) { return "\"" + std::string(path) + "\""; }

std::string NoLongerThere(std::string_view path) { return Quoted(path) + " is no longer there."; }

// A step of the move failed for error: what failed, and the system's words for why.
[[noreturn]] void FailTrashStep(const std::string& what, int error)
{
    throw TrashFault(what + " (" + std::strerror(error) + ")");
}

// The program's name for the folder open at fd, for messages.
std::string NameOfOpen(int fd)
{
    const fs::path native = PathOfOpen(fd);
    return native.empty() ? std::string("a trash folder") : NameForUser(native);
}

// Where a folder open at fd lies: its mount (the device, and the mount's id where the system tells
// it: a bind mount of a device is a mount of its own, which no rename leaves) and its inode.
struct MountPlace {
    std::uint64_t device = 0;
    std::uint64_t mount = 0;
    std::uint64_t inode = 0;

    bool OnMountOf(const MountPlace& other) const { return device == other.device && mount == other.mount; }
};

MountPlace MountPlaceOf(int fd)
{
    struct statx status {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_MNT_ID, &status) != 0) {
        const int error = errno;
        FailTrashStep("the mount of " + NameOfOpen(fd) + " is not told", error);
    }
    return {std::uint64_t(makedev(status.stx_dev_major, status.stx_dev_minor)),
            (status.stx_mask & STATX_MNT_ID) ? std::uint64_t(status.stx_mnt_id) : 0, std::uint64_t(status.stx_ino)};
}

// The top folder of the mount that the folder open at folder lies on: its parents, taken by "..",
// as long as they lie on that mount.
Descriptor TopOfMount(int folder)
{
    Descriptor top(::openat(folder, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (top.get() < 0) {
        const int error = errno;
        FailTrashStep("its folder could not be opened again", error);
    }
    MountPlace at = MountPlaceOf(top.get());
    for (;;) {
        Descriptor up(::openat(top.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (up.get() < 0) {
            const int error = errno;
            FailTrashStep("the folder above " + NameOfOpen(top.get()) + " could not be opened", error);
        }
        const MountPlace above = MountPlaceOf(up.get());
        if (!above.OnMountOf(at) || above.inode == at.inode)   // another mount, or the root
            return top;
        top = std::move(up);
        at = above;
    }
}

// A folder of a trash: name in the folder open at at, made for this user alone when missing, and
// taken only when it is a real folder (no link) of this user's. fault tells why it was not.
struct TrashFolder {
    Descriptor open;
    std::string fault;
};

TrashFolder OpenTrashFolder(int at, const std::string& name)
{
    const std::string shown = NameOfOpen(at) + "/" + name;
    if (::mkdirat(at, name.c_str(), 0700) != 0 && errno != EEXIST) {
        const int error = errno;
        return {Descriptor(), shown + " could not be made (" + std::strerror(error) + ")"};
    }
    Descriptor folder(::openat(at, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (folder.get() < 0 || ::fstat(folder.get(), &status) != 0) {
        const int error = errno;
        return {Descriptor(), shown + " is no folder to use (" + std::strerror(error) + ")"};
    }
    if (status.st_uid != ::geteuid())
        return {Descriptor(), shown + " is not this user's folder"};
    return {std::move(folder), {}};
}

Descriptor NeedTrashFolder(int at, const std::string& name)
{
    TrashFolder folder = OpenTrashFolder(at, name);
    if (!folder.fault.empty())
        throw TrashFault(folder.fault);
    return std::move(folder.open);
}

// A trash: its files/ and info/ folders, and its name for messages.
struct TrashPlace {
    Descriptor files;
    Descriptor info;
    std::string name;
};

TrashPlace TrashIn(const Descriptor& trash)
{
    return {NeedTrashFolder(trash.get(), "files"), NeedTrashFolder(trash.get(), "info"), NameOfOpen(trash.get())};
}

// The folder of the user's data: $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
fs::path DataHome()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && fs::path(data).is_absolute())
        return data;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share";
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        throw TrashFault("this user has no home folder for the trash");
    return fs::path(found->pw_dir) / ".local/share";
}

// The trash at the top folder of a mount: $top/.Trash/<uid> when $top/.Trash is a real folder
// (no link) with the sticky bit, so that no user can take another's folder there; else
// $top/.Trash-<uid>.
TrashPlace TrashAtTop(const Descriptor& top)
{
    const std::string uid = std::to_string(::geteuid());
    const Descriptor shared(::openat(top.get(), ".Trash", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (shared.get() >= 0 && ::fstat(shared.get(), &status) == 0 && (status.st_mode & S_ISVTX))
        if (TrashFolder own = OpenTrashFolder(shared.get(), uid); own.fault.empty())
            return TrashIn(own.open);
    return TrashIn(NeedTrashFolder(top.get(), ".Trash-" + uid));
}

// The trash for an item in the folder open at folder: the home trash when it lies on the same
// mount, else the trash at the top folder of the item's mount.
TrashPlace TrashFor(int folder)
{
    const fs::path data = DataHome();
    const MountPlace item = MountPlaceOf(folder);
    const std::shared_ptr<const Descriptor> dataFolder = MakeFolders(data, NameForUser(data));
    if (MountPlaceOf(dataFolder->get()).OnMountOf(item)) {   // else no home trash is made for it
        const Descriptor home = NeedTrashFolder(dataFolder->get(), "Trash");
        if (MountPlaceOf(home.get()).OnMountOf(item))
            return TrashIn(home);
    }
    return TrashAtTop(TopOfMount(folder));
}

// A path as a URL writes it: every byte but the unreserved ones and '/' as %XX.
std::string PercentEncoded(std::string_view path)
{
    constexpr std::string_view kKept = "-._~/";
    std::string encoded;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            kKept.find(c) != std::string_view::npos) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += "0123456789ABCDEF"[byte >> 4];
            encoded += "0123456789ABCDEF"[byte & 0xf];
        }
    }
    return encoded;
}

// The info file of an item that was at native (an absolute path), deleted now.
std::string TrashInfo(const fs::path& native)
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    char date[32] = {};
    if (!::localtime_r(&now, &local) || std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local) == 0)
        throw TrashFault("the time of deletion is not known");
    return "[Trash Info]\nPath=" + PercentEncoded(native.native()) + "\nDeletionDate=" + date + "\n";
}

// Writes text as the new file name in the folder open at info; false when name is taken.
bool WriteTrashInfo(int info, const std::string& name, const std::string& text, const std::string& trash)
{
    const Descriptor file(::openat(info, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.get() < 0) {
        const int error = errno;
        if (error == EEXIST)
            return false;
        FailTrashStep("its info file could not be made in " + trash, error);
    }
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(file.get(), text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            ::unlinkat(info, name.c_str(), 0);
            FailTrashStep("its info file could not be written in " + trash, error);
        }
        done += std::size_t(n);
    }
    return true;
}

// Whether the item the walk found is the file of identity only: the item itself, or the file a
// link there leads to (a read through the link read that file).
bool IsTheFile(const WritePlace& item, const FileIdentity& only)
{
    if (FileIdentity::Of(*item.status).IsAsWritten(only))
        return true;
    if (!S_ISLNK(item.status->st_mode))
        return false;
    const std::optional<FileIdentity> target = FileIdentity::At(item.folder->get(), item.name, true);
    return target && target->IsAsWritten(only);
}

// After the move of item to name in trash: answers nothing when what was moved is the item the walk
// checked; else something had taken its place meanwhile, and that goes back.
std::optional<std::string> CheckMoved(const TrashPlace& trash, const std::string& name, const WritePlace& item,
                                      const std::string& path)
{
    struct stat moved {};
    if (::fstatat(trash.files.get(), name.c_str(), &moved, AT_SYMLINK_NOFOLLOW) == 0 &&
        moved.st_dev == item.status->st_dev && moved.st_ino == item.status->st_ino)
        return std::nullopt;
    const std::string replaced = Quoted(path) + " was replaced while it was moved to the trash";
    if (filesync::MoveIfAbsent(trash.files.get(), name, item.folder->get(), item.name) != 0)
        return replaced + ", and what had taken its place could not be put back: it is in " + trash.name + " as " +
               Quoted(name) + ".";
    ::unlinkat(trash.info.get(), (name + std::string(kInfoSuffix)).c_str(), 0);
    return replaced + "; what had taken its place is put back, and nothing is moved to the trash.";
}

// Moves from, in the folder open at folder, into the trash's files folder open at files as name,
// never over anything there. Where the file system takes no RENAME_NOREPLACE (network shares), a
// plain rename serves once name is seen free, when no one else may write in the trash folder (a
// trash folder is this user's), and the info file made first holds the name against this user's
// other moves.
int MoveIntoFiles(int folder, const fs::path& from, int files, const std::string& name)
{
    if (::renameat2(folder, from.c_str(), files, name.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    const int error = errno;
    struct stat st {};
    if ((error != EINVAL && error != ENOSYS) || ::fstat(files, &st) != 0 || (st.st_mode & (S_IWGRP | S_IWOTH)))
        return error;
    if (::fstatat(files, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return ::renameat(folder, from.c_str(), files, name.c_str()) == 0 ? 0 : errno;
}

// Moves the item the walk reached into trash under its own name, or the first of name.2, name.3,
// ... that is free there with its info file.
std::optional<std::string> MoveInto(const TrashPlace& trash, const WritePlace& item, const std::string& path)
{
    const std::string info = TrashInfo(item.native);
    for (int n = 1; n <= kTrashNamesTried; ++n) {
        const std::string name = n == 1 ? item.name.native() : item.name.native() + "." + std::to_string(n);
        const std::string infoName = name + std::string(kInfoSuffix);
        if (!WriteTrashInfo(trash.info.get(), infoName, info, trash.name))
            continue;
        FileEnv::Current().BeforeWriting(item.folder->get(), item.name);
        const int error = MoveIntoFiles(item.folder->get(), item.name, trash.files.get(), name);
        if (error == 0)
            return CheckMoved(trash, name, item, path);
        ::unlinkat(trash.info.get(), infoName.c_str(), 0);
        if (error == ENOENT)
            return NoLongerThere(path);
        if (error != EEXIST)
            FailTrashStep("it could not be moved into " + trash.name, error);
    }
    throw TrashFault("every name tried in " + trash.name + " is taken");
}

std::optional<std::string> TrashItem(const std::string& path, const std::optional<FileIdentity>& only)
{
    const WritePlace item = WalkToName(DriveMap::Instance().ToNative(path), path);
    if (!item.status)
        return NoLongerThere(path);
    if (only && !IsTheFile(item, *only))
        return Quoted(path) + " was replaced since it was read; it is not moved to the trash.";
    return MoveInto(TrashFor(item.folder->get()), item, path);
}

} // namespace

std::optional<std::string> MoveToTrash(std::string_view winPath, const std::optional<FileIdentity>& only)
{
    const std::string path(winPath);
    try {
        return TrashItem(path, only);
    } catch (const TrashFault& e) {
        return Quoted(path) + " could not be moved to the trash, so it was not deleted: " + e.what() + ".";
    } catch (const FileException& e) {
        if (e.cause() == FileException::badPath && e.osError() == ENOENT)
            return NoLongerThere(path);
        return Quoted(path) + ": " + e.what();
    } catch (const std::exception& e) {
        return Quoted(path) + ": " + e.what();
    }
}

} // namespace fw
