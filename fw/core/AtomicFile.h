#pragma once
// Saves a file so that a failure never harms the previous one: the bytes go to a temporary file
// beside the target (same folder, unique name), and Commit flushes it to the disk, renames it over
// the target and flushes the folder. Without a successful Commit the temporary file is removed
// and the target stays as it was. Inside a CommitGroup, Commit hands the written file to the
// group, which syncs and renames it with the others. Where the new file could not be given the
// replaced file's owner and group (a save by a user other than the owner), Commit writes the new
// bytes into the file itself instead (InPlaceWrite) and the file keeps all it has: a write
// stopped halfway leaves its synced journal, from which the next save into the folder finishes it.
// Every step acts in the target's folder as the walk to it approved it (an open descriptor,
// WalkToWrite): a folder swapped for a link afterwards, by someone who may write in the folder
// above, is never written through.
//
//     fw::AtomicFile out("C:\\Kestrom\\Jobs\\J1\\G1\\B12.prt");
//     ... write to out (a ByteStream) ...
//     out.Commit();

#include "fw/core/FwCoreExport.h"
#include "fw/core/ByteStream.h"
#include "fw/core/File.h"
#include "fw/core/FileIdentity.h"
#include "fw/core/InPlaceWrite.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class CommitGroup;
class Descriptor;

class FW_CORE_EXPORT AtomicFile : public ByteStream {
public:
    // Creates the temporary file; throws FileException (badPath when the target's folder is
    // missing; accessDenied when the target exists read-only: no write bit in its mode, or not
    // writable by this process; invalidFile when it is not a regular file: a folder, FIFO, device
    // node or socket, which a save never replaces; temporaryNotMade when every name tried for the
    // temporary file is taken). A replaced target's owner and group stay: where this process cannot
    // give them to a new file, the commit writes in place and the file keeps its owner, group,
    // mode, attributes, inode and hard links. Otherwise its permission bits stay, never its
    // set-uid, set-gid and sticky bits; its access ACL and its user, trusted (which only root sees)
    // and security attributes stay byte for byte, but not its file capabilities (UnkeptAttributes
    // names those it could not keep, and any other it leaves out). A new file gets what the
    // system gives it (a folder's default ACL among that). A target that is a link is saved
    // through: the file at the end of its chain of links is replaced (the temporary file beside
    // it) and the link stays; a chain that loops or is longer than the system follows is refused
    // (linkLoop), and one that ends at nothing too (linkNowhere, naming the link and where it
    // leads), and one with a link that neither this process's user (its effective uid) nor root
    // owns (linkOfOtherUser, naming that link and its owner): no other user can aim a save at a
    // file of their choosing. So is such a link among the folders on the way (WalkToWrite).
    explicit AtomicFile(std::string_view winPath);
    // The same for a file named by its Linux path, outside the drive map (a file of the user's
    // desktop settings); errors name that path. Its folder is never swept of leftovers.
    static AtomicFile AtNativePath(const std::filesystem::path& native);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile() override;   // removes the temporary file unless committed

    // The stream is write-only: Read throws accessDenied.
    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* buffer, std::size_t count) override;
    std::uint64_t GetPosition() override { return written_; }
    std::uint64_t GetLength() override { return written_; }

    // Replaces the target with what was written. Throws FileException on failure (accessDenied
    // when the target has become read-only meanwhile, invalidFile when it is no longer a regular
    // file), and refuses (genericException) after a failed Write or a second Commit, so a partial
    // file never replaces the target. Should flushing the folder fail after the rename, that is
    // reported too, though the new file is in place.
    void Commit();
    // As Commit, but never replaces a file: the new file takes the target's name only when no
    // file has it. False, with the temporary file removed and the existing file untouched, when
    // the name is taken; so of several savers racing for one name exactly one gets it. Inside a
    // CommitGroup the name is checked now (the disk and the group's pending names) but taken at
    // the group's commit: another program taking it in between makes that commit fail for this
    // file, which keeps the other program's file.
    bool CommitNew();
    // Commit replaces only the file a check before the save saw at the target (seen; nothing: no
    // file): a file put there or changed since is refused (changedMeanwhile) and stays as it is,
    // in a group's commit too. A target removed since is written anew.
    void ReplaceOnly(std::optional<FileIdentity> seen) { replaceOnly_.emplace(seen); }
    // The identity of the file a commit placed, as its rename left it; in a group, of the file it
    // will place, but for the status time that the group's rename gives it (Document::SavePlaced
    // takes that); nothing before a commit, and for a write in place in a group (it is known once
    // the group has written the file: CommitGroup::WrittenInPlace).
    std::optional<FileIdentity> Placed() const { return committed_ ? identity_ : std::nullopt; }

    // The names of the replaced file's attributes that the new file could not be given (its access
    // ACL as "system.posix_acl_access": then the owning group keeps its own rights, never the
    // ACL's mask), and a line saying so where the system would not list them (the ACL, read by its
    // name, is kept then), for the saver to tell; empty when nothing is lost, and for a new file.
    const std::vector<std::string>& UnkeptAttributes() const { return unkept_; }
    // What the first save into the folder did with the journals of stopped writes in place there
    // (each file finished, or a journal removed), for the saver to tell where it has a user.
    const std::vector<std::string>& Mended() const { return mended_; }

    // Whether a name is of exactly the form of the temporary files saves make
    // (".varnex.<name>.<boot id>.<pid namespace id>.<pid>-<random hex>.tmp", whoever made them; a
    // journal of a write in place ends ".<inode>.redo" in place of ".tmp"); listings leave them out.
    static bool IsTemporaryName(std::string_view name);
    // Whether name is that of a journal for the file of inode that a stopped save left (whoever
    // made it): one that the sweep finishes (RemoveLeftovers).
    static bool IsLeftoverJournalOf(std::string_view name, std::uint64_t inode);
    // Removes the temporary files a crash left in a folder of the drives, read through open (its
    // descriptor, as the save approved it), the first time this process saves into that folder
    // (before it replaces a file there): only regular files of this user's with no other name whose
    // names say that they were made on this boot, in this pid namespace, by a process that no
    // longer runs. Such a
    // journal (or one made on another boot) first finishes its write in place (InPlaceWrite::Redo);
    // a line for the user about each is answered (a save shows them). A folder reached through a
    // link out of the drives is left alone, as is what cannot be removed.
    static std::vector<std::string> RemoveLeftovers(const std::filesystem::path& folder,
                                                    const Descriptor& open) noexcept;

private:
    // path: the file's name in errors; target: its Linux path; sweep: whether the folder may be
    // swept of leftovers (a save into the drives).
    AtomicFile(std::string path, const std::filesystem::path& target, bool sweep);
    void RemoveTemporary() noexcept;
    // Refuses to replace what the target has become (filesync::RefuseToReplace, with what
    // ReplaceOnly saw).
    void RefuseToReplace() const;
    // Flushes the temporary file (sync: through to the disk); refuses after a failed Write or a
    // commit.
    void Finish(bool sync);
    // Notes the identity of the temporary file and closes it.
    void CloseWritten();
    // Commit and CommitNew: closes the temporary file and moves it to the target, over a file there
    // when replace is set; false when a file is there and replace is not set.
    bool Place(bool replace);
    // Place inside a commit group: the written file joins the group, which renames it later.
    bool PlaceInGroup(CommitGroup& group, bool replace);
    // The write in place that a commit makes (replace: Commit) of a target whose owner and group
    // the new file could not be given; nothing where the commit renames.
    std::optional<InPlaceWrite> InPlace(bool replace) const;

    std::string path_;
    std::filesystem::path target_;
    std::shared_ptr<const Descriptor> folder_;   // the target's folder, as approved: every step acts in it
    std::filesystem::path temporary_;            // the temporary file's name in folder_
    File file_;
    std::vector<std::string> unkept_;
    std::vector<std::string> mended_;
    std::uint64_t written_ = 0;
    bool failed_ = false;
    bool committed_ = false;
    bool sweep_;
    std::optional<std::optional<FileIdentity>> replaceOnly_;   // set: what ReplaceOnly saw
    std::optional<FileIdentity> identity_;                     // of the written file, once closed (CloseWritten)
    std::optional<FileIdentity> inPlaceOf_;   // the replaced file, when the commit writes into it
};

} // namespace fw
