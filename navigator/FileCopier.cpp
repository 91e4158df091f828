/*
 * Turns a drop of paths on a tree item into source and destination pairs, and carries those pairs
 * out as one copy. DropCopies only works out destinations from the target's kind and the dragged
 * kind. FileCopier::Copy drops each pair that Refusal rejects, splits the rest into single files
 * and folder trees, and gathers the trees into files and folders. It then asks confirm_ once about
 * every destination that already exists and writes everything in one CopyFiles call.
 */
#include "navigator/FileCopier.h"

#include "fw/core/DriveMap.h"
#include "fw/core/FileSystem.h"
#include "fw/core/WinPath.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace nav {

namespace {

// The last n components of a path joined by '\' ("C:\J\G\P.prt", 2 -> "G\P.prt"); empty when it
// has no more than n (the drive is never one of them).
std::string LastComponents(const std::string& path, std::size_t n)
{
    // Empty components, from a leading or doubled '\', are skipped, so a doubled separator in
    // "C:\\J\G" still splits into "C:", "J", "G".
    std::vector<std::string_view> parts;
    for (std::string_view rest = path; !rest.empty();) {
        const std::size_t slash = rest.find('\\');
        if (rest.substr(0, slash).size() > 0)
            parts.push_back(rest.substr(0, slash));
        if (slash == std::string_view::npos)
            break;
        rest.remove_prefix(slash + 1);
    }
    // The drive component counts as a part here, so "C:\P.prt" with n = 2 has only two parts and
    // yields nothing. Needing more than n parts keeps the first part out of the tail.
    if (parts.size() <= n)
        return {};
    std::string tail;
    for (std::size_t i = parts.size() - n; i < parts.size(); ++i)
        tail += (tail.empty() ? "" : "\\") + std::string(parts[i]);
    return tail;
}

bool IsFileDrag(DragKind kind) { return kind == DragKind::parts || kind == DragKind::mults; }

std::filesystem::path Normal(const std::string& winPath)
{
    // Maps the Windows path to the native one through DriveMap before canonicalising, so two
    // spellings of one place compare equal. A failure throws, and Refusal reports the path as not
    // valid.
    return std::filesystem::weakly_canonical(fw::DriveMap::Instance().ToNative(winPath));
}

} // namespace

std::vector<CopyPair> DropCopies(ItemKind target, const std::string& targetPath, DragKind dragged,
                                 const std::vector<std::string>& sources)
{
    std::vector<CopyPair> pairs;
    for (const std::string& source : sources) {
        switch (target) {
        case ItemKind::drive:
            // Only the drive letter is swapped: "C:\J1\G" dropped on drive D gives "D:\J1\G". A
            // source with nothing after its drive is skipped.
            if (fw::WinPath::Drive(source) && source.size() > 2)
                pairs.push_back({source, std::string(1, targetPath[0]) + source.substr(1)});
            break;
        case ItemKind::job:
            if (IsFileDrag(dragged)) {
                // A file keeps its group folder: "C:\J1\G\P.prt" dropped on job "D:\J2" goes to
                // "D:\J2\G\P.prt". A file with no group folder above it is skipped.
                if (std::string tail = LastComponents(source, 2); !tail.empty())
                    pairs.push_back({source, fw::WinPath::Join(targetPath, tail)});
            } else if (dragged == DragKind::groups) {
                pairs.push_back({source, fw::WinPath::Join(targetPath, fw::WinPath::FileName(source))});
            } else if (dragged == DragKind::groupsLabels) {
                // A groups label's source goes onto the job folder itself, so its groups merge
                // into the job.
                pairs.push_back({source, targetPath});
            }
            break;
        case ItemKind::group:
            if (IsFileDrag(dragged))
                pairs.push_back({source, fw::WinPath::Join(targetPath, fw::WinPath::FileName(source))});
            break;
        default: break;
        }
    }
    return pairs;
}

std::string FileCopier::Refusal(const CopyPair& pair)
{
    try {
        const std::filesystem::path from = Normal(pair.from);
        const std::filesystem::path to = Normal(pair.to);
        if (from == to)
            return "\"" + pair.from + "\" cannot be copied onto itself.";
        // When every component of from matches the start of to, to lies inside from. Equality was
        // handled above, so only the inside case reaches here.
        const auto [end, rest] = std::mismatch(from.begin(), from.end(), to.begin(), to.end());
        if (end == from.end())
            return "\"" + pair.from + "\" cannot be copied into \"" + pair.to + "\", a folder inside itself.";
        return {};
    } catch (const std::exception&) {
        return "\"" + pair.from + "\" cannot be copied to \"" + pair.to + "\": the path is not valid.";
    }
}

CopyOutcome FileCopier::Copy(const std::vector<CopyPair>& pairs) const
{
    CopyOutcome outcome;
    std::vector<fw::FilePair> files, trees;
    for (const CopyPair& pair : pairs) {
        // A refused pair is reported and the other pairs go on.
        if (std::string refusal = Refusal(pair); !refusal.empty())
            outcome.refusals.push_back(std::move(refusal));
        else
            (fw::FileSystem::IsFolder(pair.from) ? trees : files).push_back({pair.from, pair.to});
    }
    const fw::TreeFiles gathered = fw::GatherTrees(trees);
    outcome.refusals.insert(outcome.refusals.end(), gathered.problems.begin(), gathered.problems.end());
    // When gathering stops, nothing is written, not even the single files, but the refusals found
    // so far are still returned.
    if (gathered.stopped)
        return outcome;
    files.insert(files.end(), gathered.files.begin(), gathered.files.end());
    const std::vector<std::string> existing = fw::ExistingTargets(files);
    // With no existing targets, or no confirm callback, replace stays false and nobody is asked.
    const bool replace = !existing.empty() && confirm_ && confirm_(existing);
    fw::FileCopyResult written = fw::CopyFiles(files, gathered.folders, replace);
    outcome.copied = written.copied;
    outcome.refusals.insert(outcome.refusals.end(), written.failures.begin(), written.failures.end());
    return outcome;
}

} // namespace nav
