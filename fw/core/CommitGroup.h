#pragma once
// Saves of many files committed together. While a group is open on a thread, every AtomicFile
// committed on that thread leaves its temporary file written but not yet synced, and the group
// commits them all at once: every temporary file synced, then each renamed over its target (or
// written into it, for a save that writes in place), then each folder synced. A crash at any point
// leaves each target either as it was or wholly new, as a single save does (a write in place
// stopped halfway by its journal, which the next save into the folder finishes), while the run
// pays for the disk's syncs about once instead of once per file.
//
//     fw::CommitGroup group;
//     ... save the documents ...
//     for (const fw::FileException& failure : group.Commit()) ... report failure.fileName() ...
//
// Until the group commits, the saved files keep their old contents (or do not exist yet) for
// every reader (FileSystem::Exists, opening, listing; this thread and others alike): a run that
// reads back what it saved commits first. A new-file save
// (AtomicFile::CommitNew) counts a name pending in the group as taken. Groups opened inside an
// open one join it: the outermost commits. Commit ends the group: later saves on the thread are
// single saves again. A group commits by itself once it holds kMaxPending files (Commit tells
// those failures too). A group destroyed without Commit (a run left by an exception) discards
// the files pending in it, as an unfinished transaction rolls back: their temporary files are
// removed and their targets stay as they were (files it committed by itself stay placed).

#include "fw/core/FileException.h"
#include "fw/core/FileIdentity.h"
#include "fw/core/FwCoreExport.h"
#include "fw/core/InPlaceWrite.h"
#include "fw/core/LinkChain.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace fw {

class Descriptor;

class FW_CORE_EXPORT CommitGroup {
public:
    static constexpr std::size_t kMaxPending = 512;

    CommitGroup();
    ~CommitGroup();
    CommitGroup(const CommitGroup&) = delete;
    CommitGroup& operator=(const CommitGroup&) = delete;

    // Commits every file pending in the group (in an inner group: nothing, that is the outer
    // one's). The files whose save did not complete, each named in its failure, as a single save
    // fails (each target is checked again just before its rename: one that has become read-only
    // or is no longer a regular file is refused, as is one that is no longer the file
    // AtomicFile::ReplaceOnly saw): a failure before the rename leaves the target as it was and
    // removes the temporary file; a failure to sync the folder after it leaves the new file in
    // place, not sure to survive a crash.
    std::vector<FileException> Commit();
    // Commit, telling the files that could not be placed in one message.
    std::vector<FileException> CommitAndTell();

    // The group open on this thread, if any.
    static CommitGroup* Current();
    // Whether a file saved into the group will take that name (ignoring case, as the drive map
    // matches names).
    bool IsPending(const std::filesystem::path& target) const;
    // The identity of the file the group's commit wrote in place under path (the program's name,
    // as its save gave it), as that write left it; nothing for a file placed by rename or not
    // placed. A document takes it as its own file's (Document::SavePlaced).
    std::optional<FileIdentity> WrittenInPlace(const std::string& path) const;

private:
    friend class AtomicFile;
    struct Pending {
        std::shared_ptr<const Descriptor> folder;   // the target's folder, as its save approved it
        std::filesystem::path temporary;
        std::filesystem::path target;
        std::string path;   // the target as the program names it
        bool replace;
        std::optional<std::optional<FileIdentity>> replaceOnly;   // AtomicFile::ReplaceOnly's file
        std::optional<InPlaceWrite> inPlace;   // the write in place that stands for the rename
    };
    // The target of a pending file whose target names the same file ignoring case, or target.
    std::filesystem::path PendingTarget(const std::filesystem::path& target) const;
    // Takes a written, closed temporary file; commits the group when it is full (its failures
    // wait for Commit).
    void Add(Pending pending);
    std::vector<FileException> CommitPending();
    // Removes the pending temporary files, leaving their targets as they were.
    void Discard() noexcept;
    // Stops being the thread's group.
    void Leave();

    CommitGroup* outer_;
    KeptFolders keptFolders_;   // the folders the group's saves walked to, each opened once
    std::vector<Pending> pending_;
    std::unordered_map<std::string, std::size_t> targets_;   // pending_ by the target's name
    // The pending files' folders by device and inode: one descriptor per folder, however many
    // files a run saves there.
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::shared_ptr<const Descriptor>> folders_;
    std::vector<FileException> failures_;                    // of commits the group made by itself
    std::unordered_map<std::string, FileIdentity> writtenInPlace_;   // by the program's name
};

} // namespace fw
