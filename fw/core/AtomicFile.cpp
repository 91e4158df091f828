#include "fw/core/AtomicFile.h"

#include "fw/core/CommitGroup.h"
#include "fw/core/DriveMap.h"
#include "fw/core/FileSync.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kNoFailure = ~std::uint64_t(0);
std::atomic<std::uint64_t> failWritesAfter{kNoFailure};
std::atomic<unsigned> temporaryCounter{0};

// ".<name>.<pid>-<n>.tmp" beside the target; the name part is cut so the whole stays short.
fs::path TemporaryName(const fs::path& target)
{
    const std::string name = target.filename().native().substr(0, 100);
    return target.parent_path() /
           ("." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(++temporaryCounter) + ".tmp");
}

// The id of the process that made a temporary file, from its name; nothing for any other name.
std::optional<pid_t> OwnerOfTemporary(std::string_view name)
{
    const auto number = [](std::string_view digits) -> std::optional<pid_t> {
        pid_t value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
            return std::nullopt;
        return value;
    };
    constexpr std::string_view kEnd = ".tmp";
    if (!name.starts_with('.') || !name.ends_with(kEnd))
        return std::nullopt;
    name.remove_suffix(kEnd.size());
    const std::size_t dash = name.rfind('-');
    if (dash == std::string_view::npos || !number(name.substr(dash + 1)))
        return std::nullopt;
    name = name.substr(0, dash);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot < 2)   // ".<name>." with a name
        return std::nullopt;
    const std::optional<pid_t> pid = number(name.substr(dot + 1));
    return pid && *pid > 0 ? pid : std::nullopt;
}

// A file whose mode grants no write permission, or that this process may not write, is not to be
// replaced, as on a file system that honours a read-only flag; the rename alone would replace it.
void RefuseReadOnly(const fs::path& target, const std::string& path)
{
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    if ((st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
        throw FileException(FileException::accessDenied, path, EACCES);
}

// The file a save replaces: the target, or when the target is a link, the file at the end of its
// chain of links, so that the save updates the file the link names and the link stays. A chain
// that ends at nothing is refused (fileNotFound on the program's path).
fs::path FinalTarget(const fs::path& target, const std::string& path)
{
    constexpr int kMaxLinks = 40;   // as the system follows them
    fs::path file = target;
    std::error_code ec;
    int links = 0;
    for (; fs::is_symlink(fs::symlink_status(file, ec)); ++links) {
        if (links == kMaxLinks)
            throw FileException(FileException::badPath, path, ELOOP);
        const fs::path next = fs::read_symlink(file, ec);
        if (ec)
            throw FileException(FileException::FromErrno(ec.value()), path, ec.value());
        file = file.parent_path() / next;   // a relative link is relative to its own folder
    }
    if (links == 0)
        return target;
    const fs::path folder = fs::canonical(file.parent_path(), ec);
    if (ec || !fs::exists(fs::symlink_status(folder / file.filename(), ec)))
        throw FileException(FileException::fileNotFound, path, ENOENT);
    return folder / file.filename();
}

} // namespace

AtomicFile::AtomicFile(std::string_view winPath) : AtomicFile(std::string(winPath), DriveMap::Instance().ToNative(winPath))
{
}

AtomicFile AtomicFile::AtNativePath(const fs::path& native)
{
    return AtomicFile(native.string(), native);
}

AtomicFile::AtomicFile(std::string path, fs::path target) : path_(std::move(path)), target_(FinalTarget(target, path_))
{
    RefuseReadOnly(target_, path_);
    FileException error;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_ = TemporaryName(target_);
        if (file_.OpenNative(temporary_, O_WRONLY | O_CREAT | O_EXCL, true, path_, &error))
            break;
        if (error.osError() != EEXIST)
            throw error;
    }
    if (!file_.IsOpen())
        throw error;
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        ::fchmod(file_.fd_, st.st_mode & 07777);
}

AtomicFile::~AtomicFile()
{
    if (!committed_)
        RemoveTemporary();
}

std::size_t AtomicFile::Read(void*, std::size_t)
{
    throw FileException(FileException::accessDenied, path_, EBADF);
}

void AtomicFile::Write(const void* buffer, std::size_t count)
{
    try {
        const std::uint64_t limit = failWritesAfter.load();
        if (limit != kNoFailure && count > limit - std::min(limit, written_)) {
            file_.Write(buffer, std::size_t(limit - std::min(limit, written_)));
            throw FileException(FileException::diskFull, path_, ENOSPC);
        }
        file_.Write(buffer, count);
        written_ += count;
    } catch (...) {
        failed_ = true;
        throw;
    }
}

void AtomicFile::Finish(bool sync)
{
    if (committed_ || failed_)
        throw FileException(FileException::genericException, path_);
    if (sync)
        file_.Flush();
    else
        filesync::StartWriteback(file_.fd_);
    file_.Close();
}

void AtomicFile::Commit()
{
    Place(true);
}

bool AtomicFile::CommitNew()
{
    return Place(false);
}

bool AtomicFile::Place(bool replace)
{
    if (CommitGroup* group = CommitGroup::Current())
        return PlaceInGroup(*group, replace);
    if (committed_)
        throw FileException(FileException::genericException, path_);
    try {
        Finish(true);
        if (replace)
            RefuseReadOnly(target_, path_);
        const int error = filesync::Move(temporary_, target_, replace);
        if (error == EEXIST && !replace) {
            failed_ = true;
            RemoveTemporary();
            return false;
        }
        if (error != 0)
            throw FileException(FileException::FromErrno(error), path_, error);
    } catch (...) {
        failed_ = true;
        RemoveTemporary();
        throw;
    }
    committed_ = true;
    RemoveLeftovers(target_.parent_path());
    filesync::SyncFolder(target_.parent_path(), path_);
    return true;
}

bool AtomicFile::PlaceInGroup(CommitGroup& group, bool replace)
{
    if (committed_)
        throw FileException(FileException::genericException, path_);
    fs::path target = target_;
    try {
        Finish(false);
        std::error_code ec;
        if (replace) {
            RefuseReadOnly(target_, path_);
            target = group.PendingTarget(target_);
        } else if (fs::exists(fs::symlink_status(target_, ec)) || group.IsPending(target_)) {
            failed_ = true;
            RemoveTemporary();
            return false;
        }
    } catch (...) {
        failed_ = true;
        RemoveTemporary();
        throw;
    }
    committed_ = true;
    group.Add({temporary_, target, path_, replace});
    return true;
}

void AtomicFile::RemoveTemporary() noexcept
{
    file_ = File();
    std::error_code ec;
    fs::remove(temporary_, ec);
}

bool AtomicFile::IsTemporaryName(std::string_view name)
{
    return OwnerOfTemporary(name).has_value();
}

void AtomicFile::RemoveLeftovers(const fs::path& folder) noexcept
{
    // Once per folder and process: a leftover's process has ended before this one saves there, and
    // reading the folder at every save would make a save cost more the more the folder holds.
    static std::mutex lock;
    static std::set<fs::path> swept;
    try {
        const std::lock_guard<std::mutex> guard(lock);
        if (!swept.insert(folder).second)
            return;
    } catch (...) {
        return;   // no memory to note it: the next save tries again
    }
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::optional<pid_t> owner = OwnerOfTemporary(entry->d_name);
        struct stat st {};
        if (owner && ::kill(*owner, 0) != 0 && errno == ESRCH &&
            ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

void AtomicFile::FailWritesAfter(std::optional<std::uint64_t> bytes)
{
    failWritesAfter = bytes.value_or(kNoFailure);
}

} // namespace fw
