#include "fw/core/LinkChain.h"

#include "fw/core/DriveMap.h"
#include "fw/core/FileEnv.h"
#include "fw/core/FileException.h"
#include "fw/core/Text1252.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <linux/openat2.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fw {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 40;   // as the system follows them
thread_local KeptFolders* keptFolders = nullptr;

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

[[noreturn]] void FailWalk(const std::string& path, int error)
{
    throw FileException(FileException::FromErrno(error), path, error);
}

// What the walk does at a folder that is not there.
enum class Missing { fail, make, stop };

// The names of a path's text still to take, the next one last (taken from the back).
using Names = std::vector<std::string>;

// Puts the names of text (a path's text; its root, empty names and "." left out) before names,
// in their order.
void PutBefore(Names& names, std::string_view text)
{
    for (std::size_t end = text.size(); end > 0;) {
        const std::size_t separator = text.rfind('/', end - 1);
        const std::size_t begin = separator == std::string_view::npos ? 0 : separator + 1;
        if (const std::string_view name = text.substr(begin, end - begin); !name.empty() && name != ".")
            names.emplace_back(name);
        end = separator == std::string_view::npos ? 0 : separator;
    }
}

// walked, a path walked, after one more name: a folder's name, or ".." for its parent (as
// fs::path::parent_path takes it).
void Enter(std::string& walked, std::string_view name)
{
    if (name == "..") {
        const std::size_t separator = walked.rfind('/');
        walked.resize(separator == std::string::npos ? 0 : std::max<std::size_t>(separator, 1));
        return;
    }
    if (!walked.empty() && walked.back() != '/')
        walked += '/';
    walked += name;
}

std::string Joined(std::string walked, std::string_view name)
{
    Enter(walked, name);
    return walked;
}

bool IsPlain(std::string_view name) { return name != ".."; }   // no empty name or "." is ever taken

// One walk: the folder reached so far (at, walked being its path), the names still to take, and
// the links followed.
class Walk {
public:
    // target: the Linux path walked; path: the program's name for it, in errors.
    Walk(const fs::path& target, std::string path, Missing missing) : path_(std::move(path)), missing_(missing)
    {
        StartAt(target);
    }
    // From a folder a walk reached, to name in it.
    Walk(const KeptFolders::Folder& folder, const fs::path& name, std::string path, Missing missing)
        : path_(std::move(path)), missing_(missing), at_(folder.open), walked_(folder.walked.native())
    {
        PutBefore(names_, name.native());
    }

    // Walks every name but the last, and the last too unless toFile (which takes it as the place,
    // TakeLast). A missing folder ends a walk that stops there.
    void Run(bool toFile)
    {
        std::string made;   // the name just made, when it is opened next
        while (!stopped_ && !names_.empty()) {
            const std::string name = std::move(names_.back());
            names_.pop_back();
            if (toFile && names_.empty() && IsPlain(name)) {
                if (Opened())
                    TakeLast(name);
                return;
            }
            if (OpenAtOnce(name, toFile))
                continue;
            if (!Opened())
                return;
            FileEnv::Current().BeforeName(at_->get(), name);
            const int next = ::openat(at_->get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (next >= 0) {
                made.clear();
                at_ = std::make_shared<const Descriptor>(next);
                Enter(walked_, name);
                continue;
            }
            const int error = errno;
            if (error == ENOTDIR && FollowLink(name))
                continue;
            if (missing_ == Missing::stop && (error == ENOENT || error == ENOTDIR)) {
                stopped_ = true;
                return;
            }
            if (error == ENOENT && missing_ == Missing::make && !linked_ && made != name) {
                if (::mkdirat(at_->get(), name.c_str(), 0777) != 0 && errno != EEXIST)
                    FailWalk(path_, errno);
                made = name;
                names_.push_back(name);   // opened as any name, whatever stands there by now
                continue;
            }
            if (error == ENOENT)
                throw linked_ ? FileException(FileException::linkNowhere, path_, ENOENT, NameForUser(Rest(name)))
                              : FileException(FileException::badPath, path_, ENOENT);
            FailWalk(path_, error);
        }
        if (!stopped_ && Opened() && toFile)
            throw FileException(FileException::invalidFile, path_, EISDIR);
    }

    // The last name is taken as it stands, a link there too (WalkToName).
    void TakeLastAsItStands() { followLast_ = false; }

    // The folder reached, and the place once a file's walk has ended.
    KeptFolders::Folder Reached() const { return {at_, walked_}; }
    // The folder a walk to a folder reached, opened if the walk has not opened it yet (a walk to its
    // start); none where the walk stopped at a missing folder.
    std::shared_ptr<const Descriptor> ReachedFolder() { return !stopped_ && Opened() ? at_ : nullptr; }
    WritePlace Place() const { return place_; }

private:
    // Starts at where target's walk starts: its drive's folder, else the root; the current folder
    // for a relative path. Those are the user's own configuration, trusted as they are. The start
    // is opened when the walk first needs it (Opened), unless the walk opens it and the folders
    // after it at once.
    void StartAt(const fs::path& target)
    {
        const fs::path* const drive = target.is_relative() ? nullptr : DriveMap::Instance().FolderHolding(target);
        const fs::path root = drive ? fs::path() : target.root_path();
        const fs::path& start = drive ? *drive : root;
        start_ = start.native();
        at_.reset();
        walked_ = start_;
        const auto first = std::next(target.begin(), std::distance(start.begin(), start.end()));
        for (auto name = target.end(); name != first;)
            if (--name; !name->empty() && name->native() != ".")
                names_.push_back(name->native());
    }

    // Opens where the walk starts unless the walk is in a folder already; a walk that makes folders
    // makes a missing drive folder too. False when a walk that stops at a missing folder finds it
    // missing.
    bool Opened()
    {
        if (at_)
            return true;
        const char* const name = start_.empty() ? "." : start_.c_str();
        int fd = ::open(name, O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (std::error_code ec;
            fd < 0 && errno == ENOENT && missing_ == Missing::make && !linked_ && fs::create_directories(start_, ec))
            fd = ::open(name, O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            stopped_ = missing_ == Missing::stop && (error == ENOENT || error == ENOTDIR);
            if (stopped_)
                return false;
            throw FileException(error == ENOENT ? FileException::badPath : FileException::FromErrno(error), path_,
                                error);
        }
        at_ = std::make_shared<const Descriptor>(fd);
        return true;
    }

    // Opens name and the plain names after it that are folders on the way in one call that follows
    // no link at all (as one name at a time does, but for one call a walk instead of two a name):
    // from the root of the path when the walk's start is not open yet (no link above the start
    // either, so the start need not be opened apart), else from the folder reached. False, with
    // nothing taken, where there are no two such names or a link (or anything else) stands in the
    // way: then the walk goes one name at a time, and tries no more at once.
    bool OpenAtOnce(const std::string& name, bool toFile)
    {
        if (!atOnce_ || !IsPlain(name))
            return false;
        const std::size_t folders = names_.size() - (toFile && !names_.empty() ? 1 : 0);
        std::size_t more = 0;
        while (more < folders && IsPlain(names_[names_.size() - 1 - more]))
            ++more;
        if (more == 0)
            return false;
        std::string names = name;
        for (std::size_t i = 0; i < more; ++i)
            Enter(names, names_[names_.size() - 1 - i]);
        if ((!at_ && OpenWithoutLinks(AT_FDCWD, Joined(start_, names))) ||
            (Opened() && OpenWithoutLinks(at_->get(), names))) {
            Enter(walked_, names);
            names_.resize(names_.size() - more);
            return true;
        }
        atOnce_ = false;
        return false;
    }

    // Opens the folders of names from the folder open at folder in one call (RESOLVE_NO_SYMLINKS):
    // false where a link stands on the way, or anything else fails.
    bool OpenWithoutLinks(int folder, const std::string& names)
    {
        FileEnv::Current().BeforeName(folder, names);
        open_how how {};
        how.flags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        how.resolve = RESOLVE_NO_SYMLINKS;
        const long fd = ::syscall(SYS_openat2, folder, names.c_str(), &how, sizeof how);
        if (fd < 0)
            return false;
        at_ = std::make_shared<const Descriptor>(int(fd));
        return true;
    }

    // The last name of a file's path: the place, with the status read of it, unless it is a link
    // that the walk follows.
    void TakeLast(const std::string& name)
    {
        FileEnv::Current().BeforeName(at_->get(), name);
        std::optional<struct stat> status = StatusOf(name);
        if (followLast_ && status && S_ISLNK(status->st_mode)) {
            if (FollowLink(name)) {
                place_.throughLink = true;
                Run(true);
                return;
            }
            status = StatusOf(name);   // no link any more: what stands there now
        }
        place_.folder = at_;
        place_.name = name;
        place_.native = Joined(walked_, name);
        place_.status = status;
    }

    // The status of name in the folder reached, not following a link; nothing when nothing is there.
    std::optional<struct stat> StatusOf(const std::string& name) const
    {
        struct stat st {};
        if (::fstatat(at_->get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            return st;
        if (errno != ENOENT)
            FailWalk(path_, errno);
        return std::nullopt;
    }

    // Follows the link at name in the folder reached, read from one descriptor of the link itself
    // with its owner, so a link swapped in meanwhile is never followed on the other's owner. False
    // when name is no link (any more). Refuses a link neither this user nor root owns.
    bool FollowLink(const std::string& name)
    {
        const Descriptor link(::openat(at_->get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat st {};
        if (link.get() < 0 || ::fstat(link.get(), &st) != 0 || !S_ISLNK(st.st_mode))
            return false;
        if (st.st_uid != ::geteuid() && st.st_uid != 0)
            throw FileException::LinkOfOtherUser(path_, NameForUser(Joined(walked_, name)), OwnerName(st.st_uid));
        if (++links_ > kMaxLinks)
            FailWalk(path_, ELOOP);
        std::vector<char> text(std::size_t(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        const ssize_t length = ::readlinkat(link.get(), "", text.data(), text.size());
        if (length < 0)
            FailWalk(path_, errno);
        if (std::size_t(length) == text.size())   // grown since fstat: too long to be a path
            FailWalk(path_, ENAMETOOLONG);
        const fs::path target(std::string(text.data(), std::size_t(length)));
        linked_ = true;
        if (target.is_absolute())
            StartAt(target);
        else
            PutBefore(names_, target.native());
        return true;
    }

    // Where the walk was to go from the missing name on, for naming it.
    std::string Rest(const std::string& name) const
    {
        std::string rest = Joined(walked_, name);
        for (auto next = names_.rbegin(); next != names_.rend(); ++next)
            Enter(rest, *next);
        return rest;
    }

    std::string path_;
    Missing missing_;
    std::string start_;                       // where the walk started, or last started again
    std::shared_ptr<const Descriptor> at_;   // the folder reached; none while the start is not open
    std::string walked_;
    Names names_;
    int links_ = 0;
    bool linked_ = false;
    bool stopped_ = false;   // at a missing folder, by a walk that stops there
    bool atOnce_ = true;     // whether to try opening several names at once
    bool followLast_ = true; // whether a link at the last name is followed
    WritePlace place_;
};

// The folder a write goes into, kept by the run or walked to (and kept then).
KeptFolders::Folder FolderToWrite(const fs::path& folder, const std::string& path, Missing missing)
{
    KeptFolders* const kept = KeptFolders::Current();
    if (const KeptFolders::Folder* found = kept ? kept->Find(folder) : nullptr)
        return *found;
    Walk walk(folder, path, missing);
    walk.Run(false);
    KeptFolders::Folder reached = walk.Reached();
    if (kept)
        kept->Keep(folder, reached);
    return reached;
}

} // namespace

WritePlace WalkToWrite(const fs::path& file, const std::string& path, bool makeFolders)
{
    const Missing missing = makeFolders ? Missing::make : Missing::fail;
    Walk walk(FolderToWrite(file.parent_path(), path, missing), file.filename(), path, missing);
    walk.Run(true);
    return walk.Place();
}

WritePlace WalkToName(const fs::path& file, const std::string& path)
{
    Walk walk(FolderToWrite(file.parent_path(), path, Missing::fail), file.filename(), path, Missing::fail);
    walk.TakeLastAsItStands();
    walk.Run(true);
    return walk.Place();
}

std::shared_ptr<const Descriptor> MakeFolders(const fs::path& folder, const std::string& path)
{
    return FolderToWrite(folder, path, Missing::make).open;
}

void RefuseFolderLinksOfOthers(const fs::path& folder, const std::string& path)
{
    Walk(folder, path, Missing::stop).Run(false);
}

std::shared_ptr<const Descriptor> WalkToFolder(const fs::path& folder, const std::string& path)
{
    Walk walk(folder, path, Missing::stop);
    walk.Run(false);
    return walk.ReachedFolder();
}

void RefuseLinksOfOthers(const fs::path& file, const std::string& path)
{
    Walk(file, path, Missing::stop).Run(true);
}

KeptFolders::KeptFolders()
{
    if (!keptFolders)
        keptFolders = this;
}

KeptFolders::~KeptFolders() { Release(); }

void KeptFolders::Release()
{
    folders_.clear();
    order_.clear();
    if (keptFolders == this)
        keptFolders = nullptr;
}

KeptFolders* KeptFolders::Current() { return keptFolders; }

const KeptFolders::Folder* KeptFolders::Find(const fs::path& folder) const
{
    const auto it = folders_.find(folder.native());
    if (it == folders_.end())
        return nullptr;
    struct stat st {};
    const bool there =
        ::stat(folder.c_str(), &st) == 0 && st.st_dev == it->second.device && st.st_ino == it->second.inode;
    return there ? &it->second : nullptr;   // else the path leads elsewhere now: walked again, and kept anew
}

void KeptFolders::Keep(const fs::path& folder, Folder open)
{
    struct stat st {};
    if (::fstat(open.open->get(), &st) != 0)
        return;
    open.device = st.st_dev;
    open.inode = st.st_ino;
    if (folders_.insert_or_assign(folder.native(), std::move(open)).second)
        order_.push_back(folder.native());
    if (order_.size() > kMaxKept) {
        folders_.erase(order_.front());
        order_.pop_front();
    }
}

std::string NameForUser(const fs::path& native)
{
    const fs::path normal = native.lexically_normal();
    return DriveMap::Instance().ToWindows(normal).value_or(Utf8ToCp1252(normal.native()));
}

fs::path PathOfOpen(int folder)
{
    std::error_code ec;
    fs::path path = fs::read_symlink(fs::path("/proc/self/fd") / std::to_string(folder), ec);
    return ec ? fs::path() : path;
}

} // namespace fw
