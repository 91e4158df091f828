#pragma once
// The copy of a set of files that the program's copy commands share: the targets that would be
// replaced are found first (so that the caller can ask once), then every folder is made and every
// file copied, each failure noted while the rest goes on. The copy shows its progress and the user
// can stop it between two files. The files of folder trees are gathered first, each real folder
// once, with the same progress and Stop. Paths are Windows-form.

#include "fw/core/FwCoreExport.h"
#include <string>
#include <vector>

namespace fw {

struct FW_CORE_EXPORT FilePair {
    std::string from;
    std::string to;
    bool operator==(const FilePair&) const = default;
};

struct FW_CORE_EXPORT FileCopyResult {
    int copied = 0;                      // files written
    // One line per folder not made or file not copied, in order, and a last one when the user
    // stopped the copy.
    std::vector<std::string> failures;
    // What the saves mended on the way: writes in place that stopped saves left (AtomicFile::Mended).
    std::vector<std::string> mended;
};

// What the copy of folder trees takes: every file below each tree to the same place below the
// tree's target, and every folder, empty ones included.
struct FW_CORE_EXPORT TreeFiles {
    std::vector<FilePair> files;
    std::vector<std::string> folders;    // each tree's target first, then the folders below it
    // One line per folder that cannot be read or link not followed, in the order met, and a last
    // one when the user stopped the gathering.
    std::vector<std::string> problems;
    bool stopped = false;                // the user stopped: nothing of the copy is to be written
};

// Gathers the trees (folder -> target folder) of one copy, showing the folders read as progress
// with Stop. Each real folder (by device and inode) is taken once. A link to a folder is followed,
// except one that leads onto, into or above a tree of the copy (a loop back into the folders being
// copied) or to a folder taken already; such a link is named in the problems and left out. A
// folder that cannot be read is named and the rest gathered.
FW_CORE_EXPORT TreeFiles GatherTrees(const std::vector<FilePair>& trees);

// The targets of the pairs that exist already, in the pairs' order.
FW_CORE_EXPORT std::vector<std::string> ExistingTargets(const std::vector<FilePair>& files);

// Makes the folders (even when no file lands in them), then copies the files, making each
// target's folders; a target that exists is replaced only when replace is set, else left alone.
FW_CORE_EXPORT FileCopyResult CopyFiles(const std::vector<FilePair>& files, const std::vector<std::string>& folders, bool replace);

} // namespace fw
