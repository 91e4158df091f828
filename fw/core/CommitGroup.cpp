/*
 * Files are gathered into the thread's open group and placed in three passes over the same list. A
 * thread-local pointer marks the outermost open group. An inner group only records it and defers
 * every commit, discard and leave to it. Add dedupes folder descriptors by device and inode and
 * indexes targets by a case-folded key. CommitPending fsyncs each temporary, checks and renames
 * (or writes in place) each synced one, then fsyncs each touched folder once, collecting failures
 * instead of stopping.
 */
#include "fw/core/CommitGroup.h"

#include "fw/core/Descriptor.h"
#include "fw/core/DriveMap.h"
#include "fw/core/FileEnv.h"
#include "fw/core/FileSync.h"
#include "fw/core/MessageService.h"
#include "fw/core/Text1252.h"

#include <cerrno>
#include <map>
#include <optional>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace fs = std::filesystem;

namespace {

// Holds only the outermost open group; inner groups never set it, so it always points to the group
// that will commit.
thread_local CommitGroup* current = nullptr;

// Targets that name one file, as the drive map matches names: the same folder, the same name
// ignoring case.
std::string KeyOf(const fs::path& target)
{
    // Only the file name is folded (after conversion to code page 1252); the parent path is kept
    // byte for byte, so names in different folders never share a key.
    return target.parent_path().native() + '/' + DriveMap::FoldedName(Utf8ToCp1252(target.filename().native()));
}

// Returns 0 or the errno of the open or fsync that failed; the link is not followed, so a link put
// in the temporary's place fails with ELOOP.
int SyncFile(const Descriptor& folder, const fs::path& name)
{
    const int fd = ::openat(folder.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

} // namespace

// An inner group's outer_ is the outermost group, because current is only ever set to one that had
// no outer.
CommitGroup::CommitGroup() : outer_(current)
{
    if (!outer_)
        current = this;
}

CommitGroup::~CommitGroup()
{
    if (outer_)
        return;
    // After a Commit pending_ is already empty, so this removes only files left behind by an
    // exception.
    Discard();
    Leave();
}

void CommitGroup::Discard() noexcept
{
    // Unlink failures are ignored here: the function is noexcept and runs from the destructor.
    for (const Pending& file : pending_)
        ::unlinkat(file.folder->get(), file.temporary.filename().c_str(), 0);
    pending_.clear();
    targets_.clear();
    folders_.clear();
}

void CommitGroup::Leave()
{
    keptFolders_.Release();
    if (current == this)
        current = nullptr;
}

CommitGroup* CommitGroup::Current() { return current; }

std::vector<FileException> CommitGroup::Commit()
{
    if (outer_)
        return {};
    // Failures of the automatic commits made by Add come first, then those of this final one.
    std::vector<FileException> failures = std::exchange(failures_, {});
    std::vector<FileException> last = CommitPending();
    failures.insert(failures.end(), last.begin(), last.end());
    Leave();
    return failures;
}

std::vector<FileException> CommitGroup::CommitAndTell()
{
    std::vector<FileException> failures = Commit();
    std::vector<std::string> lines;
    for (const FileException& failure : failures)
        lines.push_back(failure.what());
    if (!lines.empty())
        ShowMessage("These files could not be saved:\n" + MessageLines(lines), MB_OK | MB_ICONEXCLAMATION);
    return failures;
}

fs::path CommitGroup::PendingTarget(const fs::path& target) const
{
    const auto it = targets_.find(KeyOf(target));
    // emplace in Add keeps the first index for a key, so a second save to the same name ignoring
    // case reports the first save's target.
    return it == targets_.end() ? target : pending_[it->second].target;
}

bool CommitGroup::IsPending(const fs::path& target) const { return targets_.contains(KeyOf(target)); }

void CommitGroup::Add(Pending pending)
{
    struct stat st {};
    // When fstat fails the file keeps its own descriptor and is synced on its own later.
    if (::fstat(pending.folder->get(), &st) == 0)
        pending.folder = folders_.try_emplace({st.st_dev, st.st_ino}, pending.folder).first->second;
    targets_.emplace(KeyOf(pending.target), pending_.size());
    pending_.push_back(std::move(pending));
    // The 512th file triggers a commit at once; its failures wait in failures_ for Commit.
    if (pending_.size() < kMaxPending)
        return;
    std::vector<FileException> failures = CommitPending();
    failures_.insert(failures_.end(), failures.begin(), failures.end());
}

std::optional<FileIdentity> CommitGroup::WrittenInPlace(const std::string& path) const
{
    const auto written = writtenInPlace_.find(path);
    return written == writtenInPlace_.end() ? std::nullopt : std::optional<FileIdentity>(written->second);
}

std::vector<FileException> CommitGroup::CommitPending()
{
    std::vector<Pending> files = std::move(pending_);
    // The moved-from vector is cleared explicitly, so the group is empty whatever the passes below
    // do.
    pending_.clear();
    targets_.clear();
    folders_.clear();
    FileEnv& env = FileEnv::Current();
    using Step = FileEnv::CommitStep;
    // FailingStep forces one step to fail: sync gives EIO, rename skips the move so error stays
    // EIO, syncFolder throws hardIO.
    const Step failing = env.FailingStep();
    std::vector<FileException> failures;
    std::vector<bool> placed(files.size(), false);
    // A failed file also loses its temporary, so its target is left as it was.
    const auto fail = [&](std::size_t i, FileException failure) {
        failures.push_back(std::move(failure));
        ::unlinkat(files[i].folder->get(), files[i].temporary.filename().c_str(), 0);
    };
    const auto failWith = [&](std::size_t i, int error) {
        fail(i, FileException(FileException::FromErrno(error), files[i].path, error));
    };
    // Every new file reaches the disk before any takes its target's name, so that after a crash
    // each target holds either its old bytes or all of its new ones.
    std::vector<bool> synced(files.size(), false);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int error = failing == Step::sync ? EIO : SyncFile(*files[i].folder, files[i].temporary.filename());
        if (error != 0)
            failWith(i, error);
        // Only synced files go on to the rename pass: an unsynced one could be placed with bytes
        // not yet on disk.
        synced[i] = error == 0;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!synced[i])
            continue;
        try {
            // The target may have become read-only or another kind of file since its save, or
            // another file.
            if (files[i].replace)
                filesync::RefuseToReplace(files[i].folder->get(), files[i].target.filename(), files[i].path,
                                          files[i].replaceOnly ? &*files[i].replaceOnly : nullptr);
        } catch (const FileException& refusal) {
            fail(i, refusal);
            continue;
        }
        // Starts as EIO so a forced rename failure is reported with that error.
        int error = EIO;
        env.BeforeWriting(files[i].folder->get(), files[i].target.filename());
        try {
            if (failing != Step::rename && files[i].inPlace) {
                // The identity is recorded only after the write returns.
                writtenInPlace_[files[i].path] = files[i].inPlace->Write();
                error = 0;
            } else if (failing != Step::rename) {
                error = filesync::Move(files[i].folder->get(), files[i].temporary.filename(),
                                       files[i].target.filename(), files[i].replace);
            }
        } catch (const FileException& refusal) {
            fail(i, refusal);
            continue;
        }
        if (error != 0)
            failWith(i, error);
        // A file that failed in either pass is never counted toward its folder's sync.
        placed[i] = error == 0;
        if (placed[i])
            env.AfterPlacing();
    }
    // Each folder is synced once; every file placed in one that could not be synced is named, as
    // its own save would name it.
    std::map<const Descriptor*, std::optional<FileException>> folders;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!placed[i])
            continue;
        // Files sharing a folder share one descriptor pointer (see Add), so the first placed file
        // there syncs it and the rest reuse the result.
        const auto [folder, first] = folders.try_emplace(files[i].folder.get());
        if (first) {
            try {
                if (failing == Step::syncFolder)
                    throw FileException(FileException::hardIO, files[i].path, EIO);
                filesync::SyncFolder(folder->first->get(), files[i].path);
            } catch (const FileException& e) {
                folder->second = e;
            }
        }
        if (const std::optional<FileException>& failure = folder->second)
            failures.emplace_back(failure->cause(), files[i].path, failure->osError());
    }
    return failures;
}

} // namespace fw
