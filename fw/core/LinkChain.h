#pragma once
// The one walk that every write of the program takes to its target. It starts where the user's own
// configuration says (the drive's folder, or the root for a path in no drive, or the current folder
// for a relative one) and opens one name at a time without letting the system follow a link. A
// link it meets is followed only when this process's user (its effective uid) or root owns it:
// its owner and text are read from the one link opened, and the walk goes on from the folder it
// was met in (from its drive's folder or the root for an absolute text). The walk ends in an open
// folder, and every later step of the write acts there by name: no path text is resolved a second
// time, so a folder or link put in place of another afterwards is never written through. No other
// user can aim a save, copy or conversion at a file of their choosing by putting a link in a
// folder they may write to, wherever that folder is (the system's own guard covers only sticky
// world-writable folders).

#include "fw/core/Descriptor.h"
#include "fw/core/FwCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include <sys/stat.h>

namespace fw {

// Where a write goes, as the walk approved it.
struct FW_CORE_EXPORT WritePlace {
    std::shared_ptr<const Descriptor> folder;   // open (O_PATH): every step of the write acts in it
    std::filesystem::path name;                 // one name, in folder
    std::filesystem::path native;               // the path walked, each link's text in place of the link
    bool throughLink = false;                   // the target named was a link, followed to its chain's end
    std::optional<struct ::stat> status;        // of what is at name (no link), as the walk saw it; nothing: none
};

// Walks to the file a write of file goes to: the file itself, or when it is a link, the end of its
// chain of links (which need not exist). makeFolders: each missing folder of file's path is made
// (in the folder opened before it; never one a link's text names). Throws FileException on path: LinkOfOtherUser naming the first
// link of another user's and its owner; linkLoop past as many links as the system follows; badPath
// for a missing folder (linkNowhere, naming where the chain leads, when a link led to it);
// invalidFile when the path names a folder; the system's cause of what else fails (a file on the
// way: ENOTDIR).
FW_CORE_EXPORT WritePlace WalkToWrite(const std::filesystem::path& file, const std::string& path,
                                      bool makeFolders = false);

// Walks to file as WalkToWrite does, but takes its last name as it stands: a link there is the
// place itself, not followed (status is the link's own), as a move of the name takes it.
FW_CORE_EXPORT WritePlace WalkToName(const std::filesystem::path& file, const std::string& path);

// Walks to folder as WalkToWrite walks to a file's folder, making each missing folder; answers the
// folder reached (open O_PATH).
FW_CORE_EXPORT std::shared_ptr<const Descriptor> MakeFolders(const std::filesystem::path& folder,
                                                              const std::string& path);

// Refuses, as the walk does, a link of another user's among the folders of folder as far as they
// exist (a missing one ends the check: nothing is below it), for a caller that tells that cause
// before it writes there. Reads go through any link: only writes ask this.
FW_CORE_EXPORT void RefuseFolderLinksOfOthers(const std::filesystem::path& folder, const std::string& path);
// The same, answering the folder as the walk opened it (O_PATH), for a caller that then acts in it
// alone; none where a folder on the way is missing.
FW_CORE_EXPORT std::shared_ptr<const Descriptor> WalkToFolder(const std::filesystem::path& folder,
                                                              const std::string& path);
// The same for a file: its folders as far as they exist, and the chain of links at file.
FW_CORE_EXPORT void RefuseLinksOfOthers(const std::filesystem::path& file, const std::string& path);

// The folders the walks of a run of writes reached, kept open while the run lasts (a commit group
// holds them): a write into a folder kept walks only its own name, once a look at the folder's
// path finds the folder kept there still (the same device and inode), so a run that writes many
// files opens each folder once. They serve the walks of the thread they were made on; ones made
// while others serve join those. At most kMaxKept are kept (the oldest go first), so that a run
// over many folders holds few descriptors.
class FW_CORE_EXPORT KeptFolders {
public:
    static constexpr std::size_t kMaxKept = 128;

    KeptFolders();
    ~KeptFolders();
    KeptFolders(const KeptFolders&) = delete;
    KeptFolders& operator=(const KeptFolders&) = delete;

    // A folder as a walk reached it.
    struct Folder {
        std::shared_ptr<const Descriptor> open;
        std::filesystem::path walked;   // the path walked to it
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
    };
    // Closes the folders kept and serves no walk any more.
    void Release();
    // Those serving this thread's walks, if any.
    static KeptFolders* Current();
    // The folder kept for folder (a path as the walk was given it) while that path leads to it.
    const Folder* Find(const std::filesystem::path& folder) const;
    void Keep(const std::filesystem::path& folder, Folder open);

private:
    std::unordered_map<std::string, Folder> folders_;
    std::deque<std::string> order_;   // the keys of folders_, the oldest first
};

// The program's name for a Linux path: its Windows form where it lies in a drive.
FW_CORE_EXPORT std::string NameForUser(const std::filesystem::path& native);
// The path of the folder open at folder (a descriptor) as the system has it now, every link on its
// way followed; empty where the system does not tell it.
FW_CORE_EXPORT std::filesystem::path PathOfOpen(int folder);

} // namespace fw
