#pragma once
// Following a chain of symbolic links as the program's writes do: a link is followed only when
// this process's user (its effective uid) or root owns it. So no other user can aim a save, copy
// or conversion at a file of their choosing by putting a link in a folder they may write to,
// wherever that folder is (the system's own guard covers only sticky world-writable folders).

#include "fw/core/Descriptor.h"
#include "fw/core/FwCoreExport.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace fw {

// The file at the end of the chain of links at file, each link's text taken relative to its own
// folder; nullopt when file is no link (or is not there). The end need not exist. Throws
// FileException on path, the program's name for file: LinkOfOtherUser naming the first link
// neither this user nor root owns (by its owner's name, else the uid), linkLoop past as many
// links as the system follows, or the cause of a link that cannot be read. A link's owner and
// text are read from the one link, so one swapped in meanwhile is never followed on the other's
// owner. The folders on the way are held to the same rule: those of file as
// RefuseFolderLinksOfOthers checks them, and every folder the system passes through to reach each
// further link of the chain and its end (below the drive's folder when it lies in a drive).
FW_CORE_EXPORT std::optional<std::filesystem::path> EndOfOwnLinks(const std::filesystem::path& file,
                                                                  const std::string& path);

// Refuses (LinkOfOtherUser, on path) a link of another user's among the folders of folder below
// its drive's folder, and among the folders that links of this user's or root's there lead to;
// so no other user can aim a write into a folder of their choosing. The drive's folder and what
// lies above it are the user's own configuration and trusted; a folder in no drive is not
// checked. Reads go through any link: only writes ask this. Checked when asked: a link put in
// place of a folder afterwards is followed by what the caller does next by path (a save acts
// through OpenOwnFolder instead).
FW_CORE_EXPORT void RefuseFolderLinksOfOthers(const std::filesystem::path& folder, const std::string& path);

// An open descriptor (O_PATH) of folder that stays the folder the rule above approves, whatever
// is put in its place later: reached one name at a time from its drive's folder without following
// a link, each link on the way followed only when this user or root owns it (read from the link
// itself), so a save made through it never lands in a folder another user chose. A folder in no
// drive is walked from the root when a link led there (throughLink), else opened by its path, as
// it is not checked. Throws FileException on path: LinkOfOtherUser, linkLoop, badPath for a
// missing folder, or the cause of what else fails.
Descriptor OpenOwnFolder(const std::filesystem::path& folder, const std::string& path, bool throughLink);

// Test hook: from now on OpenOwnFolder calls hook with every folder it has approved and opened,
// before its caller acts there (a test puts a link in the folder's place then). An empty hook
// turns it off.
FW_CORE_EXPORT void AfterFolderApproval(std::function<void()> hook);

// The program's name for a Linux path: its Windows form where it lies in a drive.
FW_CORE_EXPORT std::string NameForUser(const std::filesystem::path& native);

} // namespace fw
