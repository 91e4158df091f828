#include "fw/core/InPlaceWrite.h"

#include "fw/core/AtomicFile.h"
#include "fw/core/Descriptor.h"
#include "fw/core/FileEnv.h"
#include "fw/core/FileException.h"
#include "fw/core/FileSync.h"
#include "fw/core/LinkChain.h"
#include "fw/core/RemoveTree.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace fs = std::filesystem;

namespace {

// Opens name in folder for writing, without following a link or blocking on a FIFO, when it is
// still the regular file of device and inode; closed when not (errno: the cause, or 0 when
// another file is there).
Descriptor OpenSameFile(int folder, const fs::path& name, std::uint64_t device, std::uint64_t inode)
{
    Descriptor fd(::openat(folder, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0)
        return Descriptor();
    if (S_ISREG(st.st_mode) && st.st_dev == device && st.st_ino == inode)
        return fd;
    errno = 0;
    return Descriptor();
}

// Writes the bytes of from over those of to from its start, then cuts to at their length and
// syncs it: 0, or the errno of the failure. name is to's name in folder, for the environment.
int WriteOver(int from, int to, int folder, const fs::path& name)
{
    FileEnv::Current().BeforeInPlaceStep(folder, name, FileEnv::InPlaceStep::write);
    char buffer[64 * 1024];
    off_t at = 0;
    for (ssize_t n; (n = ::pread(from, buffer, sizeof buffer, at)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::pwrite(to, buffer + done, std::size_t(n - done), at + done);
            if (w < 0 && errno != EINTR)
                return errno;
            done += std::max<ssize_t>(w, 0);
        }
        at += n;
    }
    FileEnv::Current().BeforeInPlaceStep(folder, name, FileEnv::InPlaceStep::cut);
    return ::ftruncate(to, at) == 0 && ::fsync(to) == 0 ? 0 : errno;
}

// Calls found with each name in the folder open at folder until it answers true; that name, or
// empty when none (a folder that cannot be read holds none).
fs::path FindName(int folder, const std::function<bool(const char* name)>& found)
{
    std::vector<std::string> names;
    ListNames(folder, names);
    const auto name = std::find_if(names.begin(), names.end(), [&](const std::string& n) { return found(n.c_str()); });
    return name == names.end() ? fs::path() : fs::path(*name);
}

// The name in folder of the regular file of device and inode; empty when none.
fs::path NameOfFile(int folder, std::uint64_t device, std::uint64_t inode)
{
    return FindName(folder, [&](const char* name) {
        struct stat st {};
        return ::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) && st.st_dev == device &&
               st.st_ino == inode;
    });
}

// Whether folder holds a journal that a stopped save left for the file of inode later than the
// one of that status (by the time of change: when each was marked as a journal).
bool HoldsLaterJournal(int folder, std::uint64_t inode, const struct stat& journal)
{
    return !FindName(folder, [&](const char* name) {
                struct stat st {};
                return AtomicFile::IsLeftoverJournalOf(name, inode) &&
                       ::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                       (st.st_ctim.tv_sec > journal.st_ctim.tv_sec ||
                        (st.st_ctim.tv_sec == journal.st_ctim.tv_sec && st.st_ctim.tv_nsec > journal.st_ctim.tv_nsec));
            }).empty();
}

// Removes from folder the journals that stopped saves left for the file of inode, whoever made
// them: a complete write of the file has superseded them, and finishing one later would put its
// older bytes over the file's. One that cannot be removed (another user's in a sticky folder)
// stays.
void RemoveSupersededJournals(int folder, std::uint64_t inode)
{
    std::vector<std::string> names;
    ListNames(folder, names);
    for (const std::string& name : names)
        if (AtomicFile::IsLeftoverJournalOf(name, inode))
            ::unlinkat(folder, name.c_str(), 0);
}

// The program's name for name in the folder open at folder, or for the folder (name empty).
std::string NameInFolder(int folder, const fs::path& name)
{
    const fs::path real = PathOfOpen(folder);
    return NameForUser(real.empty() ? name : name.empty() ? real : real / name);
}

} // namespace

InPlaceWrite::InPlaceWrite(std::shared_ptr<const Descriptor> folder, fs::path temporary, fs::path journal,
                           fs::path target, const FileIdentity& replaced, std::string path)
    : folder_(std::move(folder)), temporary_(std::move(temporary)), journal_(std::move(journal)),
      target_(std::move(target)), replaced_(replaced), path_(std::move(path))
{
}

FileIdentity InPlaceWrite::Write() const
{
    const int folder = folder_->get();
    const auto fail = [&](int error) {
        throw error == 0 ? FileException(FileException::changedMeanwhile, path_)
                         : FileException(FileException::FromErrno(error), path_, error);
    };
    const Descriptor target = OpenSameFile(folder, target_, replaced_.device, replaced_.inode);
    if (target.get() < 0)
        fail(errno);
    const Descriptor source(::openat(folder, temporary_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (source.get() < 0 || ::fstat(source.get(), &st) != 0)
        fail(errno);
    // The room for the new bytes is taken before the file is touched: a full disk leaves it whole.
    if (::fallocate(target.get(), FALLOC_FL_KEEP_SIZE, 0, st.st_size) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS)
        fail(errno);
    FileEnv::Current().BeforeInPlaceStep(folder, target_, FileEnv::InPlaceStep::journal);
    if (::renameat(folder, temporary_.c_str(), folder, journal_.c_str()) != 0)
        fail(errno);
    try {
        filesync::SyncFolder(folder, path_);
    } catch (...) {
        ::unlinkat(folder, journal_.c_str(), 0);   // not sure to be on the disk: the file stays as it was
        throw;
    }
    if (const int error = WriteOver(source.get(), target.get(), folder, target_))
        fail(error);   // the journal stays: a later run finishes the write
    FileEnv::Current().BeforeInPlaceStep(folder, target_, FileEnv::InPlaceStep::removeJournal);
    ::unlinkat(folder, journal_.c_str(), 0);
    RemoveSupersededJournals(folder, replaced_.inode);
    const std::optional<FileIdentity> written = FileIdentity::Of(target.get());
    return written.value_or(replaced_);
}

std::string InPlaceWrite::Redo(int folder, const fs::path& journal, std::uint64_t inode)
{
    const Descriptor source(::openat(folder, journal.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (source.get() < 0 || ::fstat(source.get(), &st) != 0)
        return {};
    if (HoldsLaterJournal(folder, inode, st))
        return {};   // finished from the later one, which then removes this one
    const fs::path name = NameOfFile(folder, st.st_dev, inode);
    if (name.empty()) {
        ::unlinkat(folder, journal.c_str(), 0);
        return "A save that was stopped while it wrote a file of " + NameInFolder(folder, {}) +
               " in place was dropped: the file is no longer in that folder.";
    }
    const std::string file = NameInFolder(folder, name);
    const Descriptor target = OpenSameFile(folder, name, st.st_dev, inode);
    const int error = target.get() < 0 ? (errno ? errno : EAGAIN) : WriteOver(source.get(), target.get(), folder, name);
    if (error != 0)
        return file + ": a save that was stopped while it wrote the file in place could not be finished (" +
               std::strerror(error) + "); a later run tries again.";
    FileEnv::Current().BeforeInPlaceStep(folder, name, FileEnv::InPlaceStep::removeJournal);
    ::unlinkat(folder, journal.c_str(), 0);
    RemoveSupersededJournals(folder, inode);
    return file + ": a save that was stopped while it wrote the file in place was finished; the file holds the "
                  "bytes that save wrote.";
}

} // namespace fw
