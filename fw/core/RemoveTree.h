#pragma once
// Removes a folder with everything in it through descriptors alone, and only what is this
// process's user's (its effective uid). Each folder inside is opened from the folder holding it
// without following a link, each status is read of the entry itself, and each entry is removed by
// its name in the folder opened: a link is removed as a link and never followed, so a folder
// swapped for a link meanwhile never leads the removal out of the folder it was asked to remove.
// An entry of another user's stays, and so do the folders holding it.

#include "fw/core/FwCoreExport.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fw {

// What a removal left: the first entry it could not remove, and why.
struct TreeLeft {
    enum class Why {
        otherUser,   // the entry is another user's
        changed,     // the name is not the folder the removal opened there (any more)
        system,      // the system refused (error)
    };
    Why why = Why::system;
    std::filesystem::path entry;   // below the folder removed; empty: that folder itself
    int error = 0;                 // the system's error (errno)
};

// Removes the folder name, in the folder open at parent (any descriptor of it, O_PATH included),
// and everything in it, when name is the folder of device and inode (as a listing saw it) and
// this user's; else nothing of it is touched, and the folder itself is left as changed (gone, or
// something else in its place) or otherUser. An emptied folder is removed only while its name
// still is that folder (the same device and inode). Nothing when all is removed; else the first
// entry left (the removal goes on with the others).
FW_CORE_EXPORT std::optional<TreeLeft> RemoveTree(int parent, const std::filesystem::path& name, std::uint64_t device,
                                                  std::uint64_t inode);

// Puts the names in the folder open at folder (any descriptor of it), but "." and "..", into
// names: 0, or the system's error when the folder cannot be read.
FW_CORE_EXPORT int ListNames(int folder, std::vector<std::string>& names);

} // namespace fw
