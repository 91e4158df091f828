/*
 * Turns folder trees into lists of file pairs and folders, then copies such lists. GatherTrees
 * resolves each tree's root once and walks the trees with an explicit stack, putting the folders,
 * pairs and problems it meets into one TreeFiles. CopyFiles makes every folder first, then copies
 * each pair under a CommitGroup opened before any of them. After the loop, it turns each failure
 * of the group's commit back into a failure line. Both stages step a Progress, and both end as
 * soon as the user stops it.
 */
#include "fw/core/FileCopy.h"

#include "fw/core/CommitGroup.h"
#include "fw/core/DriveMap.h"
#include "fw/core/FileException.h"
#include "fw/core/FileSystem.h"
#include "fw/core/MessageService.h"
#include "fw/core/WinPath.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

#include <sys/stat.h>

namespace fw {

namespace {

namespace fs = std::filesystem;

// Whether the path is the folder or lies inside it.
bool LiesIn(const fs::path& path, const fs::path& folder)
{
    // Compares whole path components, so folder /a/b holds /a/b and /a/b/c but not /a/bc. An empty
    // folder matches every path.
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

// Walks the trees of one copy depth first, each folder's files before its folders, in the order
// the listing gives.
class TreeGatherer {
public:
    // A tree whose folder cannot be resolved (an error code, or a FileException from the drive
    // map) gets no root. Its folder is still read in Gather, where the failure is reported.
    explicit TreeGatherer(const std::vector<FilePair>& trees) : trees_(trees)
    {
        for (const FilePair& tree : trees) {
            std::error_code ec;
            try {
                // Links are resolved here so that LeadsBack compares resolved paths with resolved
                // paths.
                if (fs::path root = fs::canonical(DriveMap::Instance().ToNative(tree.from), ec); !ec)
                    roots_.push_back(std::move(root));
            } catch (const FileException&) {
                // Named when its folder is read.
            }
        }
    }

    TreeFiles Gather()
    {
        Progress progress("Gathering Files", 0);
        int read = 0;
        for (const FilePair& tree : trees_) {
            // The tree's own folder is marked as a root. Resolved, it would lie in its own root,
            // so LeadsBack would always refuse it.
            pending_.push_back({tree, true});
            while (!pending_.empty()) {
                // pending_ is used as a stack, so the most recently queued folder is read next,
                // which makes the walk depth first.
                const auto [folder, root] = std::move(pending_.back());
                pending_.pop_back();
                // read counts the folders taken so far. On Stop, what was gathered is returned
                // with stopped set, and the caller writes none of it.
                if (!progress.Step(read++, folder.from)) {
                    found_.problems.push_back("Copying was stopped while its files were gathered, at \"" + folder.from +
                                              "\"; nothing was copied.");
                    found_.stopped = true;
                    return std::move(found_);
                }
                Take(folder, root);
            }
        }
        return std::move(found_);
    }

private:
    // Lists the folder into the copy and queues the folders in it; a root is never a link back.
    void Take(const FilePair& folder, bool root)
    {
        try {
            const fs::path native = DriveMap::Instance().ToNative(folder.from);
            if (!root && LeadsBack(native)) {
                found_.problems.push_back("\"" + folder.from +
                                          "\" is a link back into the folders being copied; it is not followed.");
                return;
            }
            // stat follows links, so a link and the folder it reaches share a device and inode and
            // are taken once. When stat fails, nothing is recorded and the listing goes on.
            if (struct stat st {}; ::stat(native.c_str(), &st) == 0 && !visited_.emplace(st.st_dev, st.st_ino).second) {
                found_.problems.push_back("\"" + folder.from +
                                          "\" leads to a folder this copy takes already; it is not copied again.");
                return;
            }
            const std::string pattern = WinPath::Join(folder.from, "*");
            // Both listings come before anything is added, so a folder whose listing throws adds
            // no folder and no file.
            const std::vector<std::string> files = FileSystem::List(pattern, FileSystem::files);
            const std::vector<std::string> folders = FileSystem::List(pattern, FileSystem::folders);
            // The folder is recorded before its subfolders are popped, so each tree's target comes
            // first in folders.
            found_.folders.push_back(folder.to);
            for (const std::string& name : files)
                found_.files.push_back({WinPath::Join(folder.from, name), WinPath::Join(folder.to, name)});
            // Subfolders are pushed in reverse, so the first one listed is the first one popped,
            // keeping the listing's order.
            for (auto name = folders.rbegin(); name != folders.rend(); ++name)
                pending_.push_back({{WinPath::Join(folder.from, *name), WinPath::Join(folder.to, *name)}, false});
        } catch (const FileException& e) {
            found_.problems.push_back("\"" + folder.from + "\" cannot be read: " + e.what());
        }
    }

    // Whether the path is a link to a folder onto, into or above one of the trees.
    bool LeadsBack(const fs::path& native) const
    {
        std::error_code ec;
        // symlink_status does not follow the link. When it fails, the error status is not a
        // symlink, so the path counts as no link.
        if (!fs::is_symlink(fs::symlink_status(native, ec)))
            return false;
        const fs::path target = fs::canonical(native, ec);
        // Both directions are tested. With root /d/a, a link to /d/a/x lies in the root, and a
        // link to /d has the root lying in it. Either is refused. A target that cannot be resolved
        // is followed.
        return !ec && std::any_of(roots_.begin(), roots_.end(), [&](const fs::path& root) {
            return LiesIn(target, root) || LiesIn(root, target);
        });
    }

    // A reference to the caller's vector, which outlives the gatherer because the gatherer lives
    // only inside GatherTrees.
    const std::vector<FilePair>& trees_;
    std::vector<fs::path> roots_;                    // the trees' folders, links resolved
    std::set<std::pair<dev_t, ino_t>> visited_;      // the folders taken
    std::vector<std::pair<FilePair, bool>> pending_;   // folders still to read, the next last; true: a tree's own
    TreeFiles found_;
};

} // namespace

TreeFiles GatherTrees(const std::vector<FilePair>& trees)
{
    // No trees means an empty result, with no progress shown.
    if (trees.empty())
        return {};
    return TreeGatherer(trees).Gather();
}

std::vector<std::string> ExistingTargets(const std::vector<FilePair>& files)
{
    std::vector<std::string> existing;
    for (const FilePair& file : files)
        if (FileSystem::Exists(file.to))
            existing.push_back(file.to);
    return existing;
}

FileCopyResult CopyFiles(const std::vector<FilePair>& files, const std::vector<std::string>& folders, bool replace)
{
    FileCopyResult result;
    CommitGroup group;   // opens each target folder once, the folders made first among them
    for (const std::string& folder : folders) {
        try {
            // CreateFolders(file.to) below makes a target's folders. The trailing backslash has it
            // make folder itself, so empty folders exist too.
            FileSystem::CreateFolders(folder + "\\");
        } catch (const FileException& e) {
            result.failures.push_back("The folder \"" + folder + "\" could not be made: " + e.what());
        }
    }
    const int total = int(files.size());
    Progress progress("Copying Files", total);
    // Stopping at index 2 of 10 reads "file 3 of 10". The pairs after it are neither copied nor
    // counted.
    for (int done = 0; done < total; ++done) {
        const FilePair& file = files[std::size_t(done)];
        if (!progress.Step(done, file.from)) {
            result.failures.push_back("Copying was stopped at file " + std::to_string(done + 1) + " of " +
                                      std::to_string(total) + ": \"" + file.from +
                                      "\" and the files after it were not copied.");
            break;
        }
        // Existence is checked again just before each copy. A skipped target adds nothing to
        // copied or to failures.
        const bool exists = FileSystem::Exists(file.to);
        if (exists && !replace)
            continue;
        try {
            FileSystem::CreateFolders(file.to);
            const std::vector<std::string> mended = FileSystem::CopyFile(file.from, file.to, !exists);
            result.mended.insert(result.mended.end(), mended.begin(), mended.end());
            ++result.copied;
        } catch (const FileException& e) {
            result.failures.push_back("\"" + file.from + "\" could not be copied to \"" + file.to + "\": " + e.what());
        }
    }
    // The copies reach the disk together; one that cannot be placed there is not copied.
    for (const FileException& e : group.Commit()) {
        const auto file = std::find_if(files.begin(), files.end(), [&](const FilePair& f) { return e.IsOf(f.to); });
        const std::string from = file == files.end() ? std::string() : file->from;
        result.failures.push_back("\"" + from + "\" could not be copied to \"" + e.fileName() + "\": " + e.what());
        // The file was counted at the copy above, so the count is taken back here.
        --result.copied;
    }
    return result;
}

} // namespace fw
