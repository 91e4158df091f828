#include "starter/StarterInstall.h"

#include "fw/core/AppProfile.h"
#include "fw/core/AtomicFile.h"
#include "fw/core/CommitGroup.h"
#include "fw/core/Descriptor.h"
#include "fw/core/DriveMap.h"
#include "fw/core/FileException.h"
#include "fw/core/FileSystem.h"
#include "fw/core/LinkChain.h"
#include "fw/core/ProcessState.h"
#include "fw/core/RemoveTree.h"
#include "fw/core/Text1252.h"
#include "fw/core/WinPath.h"
#include "machmult/MachineDoc.h"
#include "model/JobPaths.h"
#include "model/ShapeCatalog.h"
#include "model/ToolDoc.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The profile's note, written last, that an install put the whole catalogue in place.
constexpr const char* kStarterSection = "Starter";
constexpr const char* kInstalledEntry = "Catalogue Installed";

// The temporary folders that earlier installs staged each directory in, beside it.
constexpr std::string_view kStagingPrefix = ".varnex-starter-";
constexpr std::string_view kStagingSuffix = ".tmp";

// What a destination directory is.
enum class State {
    empty,        // absent, or a folder with nothing in it but folders of the user's that hold no file
    partial,      // a folder with part of what an install places there
    whole,        // a folder with all of it
    link,         // a symbolic link: the user's
    notFolder,    // a file or anything else but a folder: the user's
    holdsFiles,   // a folder holding anything else: the user's
    removed,      // empty or partial once the catalogue was installed: the user removed the rest
    behindLink,   // reached through a link of another user's, which saves do not follow
};

struct Found {
    State state = State::empty;
    std::size_t held = 0;   // the catalogue's files there already
    std::string link = {};  // behindLink: the link and its owner, as the refusal names them
};

bool IsFillable(const Found& found) { return found.state == State::empty || found.state == State::partial; }
bool IsUsers(const Found& found) { return found.state > State::whole; }

// The bytes of file, at most most of them.
std::string ReadAll(const fs::path& file, std::size_t most = std::numeric_limits<std::size_t>::max())
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes;
    for (std::istreambuf_iterator<char> it(in), end; it != end && bytes.size() < most; ++it)
        bytes.push_back(*it);
    if (!in.is_open() || in.bad())
        throw std::runtime_error("Cannot read " + file.string());
    return bytes;
}

// The files below a catalogue folder, relative to it; the catalogue holds only files and folders.
std::vector<fs::path> SourceFiles(const fs::path& source)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        if (entry.is_symlink())
            throw std::runtime_error("The catalogue holds a link: " + entry.path().string());
        if (entry.is_regular_file())
            files.push_back(entry.path().lexically_relative(source));
        else if (!entry.is_directory())
            throw std::runtime_error("The catalogue holds something else than files and folders: " +
                                     entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The program's name of a file below folder (a Windows path) at relative (a Linux path).
std::string WinPathBelow(const std::string& folder, const fs::path& relative)
{
    std::string path = folder;
    for (const fs::path& name : relative)
        path = fw::WinPath::Join(path, fw::Utf8ToCp1252(name.native()));
    return path;
}

// Whether file is a file of this user's with the bytes of from, the catalogue's file: one that an
// install placed (this run, an earlier one, or another that runs meanwhile).
bool IsCatalogueFile(const fs::path& file, const fs::path& from)
{
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        !fs::is_regular_file(fs::symlink_status(from)))
        return false;
    // A file of the user's is read no further than one byte past the catalogue's.
    const std::string catalogue = ReadAll(from);
    return ReadAll(file, catalogue.size() + 1) == catalogue;
}

// Whether a folder holds nothing but folders, however deep: no file of anyone's. One that cannot
// be read may hold anything.
bool HoldsNoFile(const fs::path& folder)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; it != end; it.increment(ec)) {
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !HoldsNoFile(it->path()))
            return false;
    }
    return !ec;
}

// Whether source has an entry of that name, compared without case as the program finds files.
bool HasEntryNamed(const fs::path& source, const fs::path& name)
{
    const std::string folded = fw::DriveMap::FoldedName(fw::Utf8ToCp1252(name.native()));
    for (const fs::directory_entry& entry : fs::directory_iterator(source))
        if (fw::DriveMap::FoldedName(fw::Utf8ToCp1252(entry.path().filename().native())) == folded)
            return true;
    return false;
}

// Whether a folder holds only what an install places there from source: folders of the source,
// and catalogue files (IsCatalogueFile; the saves' temporary files aside), besides folders of the
// user's that hold no file under a name the source has nothing of, which an install neither
// touches nor minds. Counts those catalogue files into files, and notes in placed whether anything
// but such folders is there.
bool HoldsOnlyCatalogue(const fs::path& folder, const fs::path& source, std::size_t& files, bool& placed)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const fs::path name = entry.path().filename();
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) != 0)
            return false;
        if (S_ISDIR(st.st_mode) && !HasEntryNamed(source, name) && HoldsNoFile(entry.path()))
            continue;
        placed = true;
        if (fw::AtomicFile::IsTemporaryName(name.native()))
            continue;
        const fs::path from = source / name;
        if (S_ISDIR(st.st_mode) && fs::is_directory(fs::symlink_status(from))) {
            if (!HoldsOnlyCatalogue(entry.path(), from, files, placed))
                return false;
        } else if (IsCatalogueFile(entry.path(), from)) {
            ++files;
        } else {
            return false;
        }
    }
    return true;
}

Found Classify(const fs::path& destination, const fs::path& source, std::size_t total)
{
    try {
        fw::RefuseFolderLinksOfOthers(destination.parent_path(), fw::NameForUser(destination));
    } catch (const fw::FileException& e) {
        if (e.cause() != fw::FileException::linkOfOtherUser)
            throw;
        return {State::behindLink, 0, e.link() + ", a link of another user (" + e.linkOwner() + ")"};
    }
    struct stat st {};
    if (::lstat(destination.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return {};
        throw std::runtime_error("Cannot look at " + fw::NameForUser(destination) + ": " +
                                 std::generic_category().message(errno));
    }
    if (S_ISLNK(st.st_mode))
        return {State::link};
    if (!S_ISDIR(st.st_mode))
        return {State::notFolder};
    Found found;
    bool placed = false;
    if (!HoldsOnlyCatalogue(destination, source, found.held, placed))
        return {State::holdsFiles};
    if (found.held == total)
        found.state = State::whole;
    else if (placed)
        found.state = State::partial;
    return found;
}

// Removes the leftovers of saves that were stopped (AtomicFile::RemoveLeftovers) from the folder
// open at open (folder: its path) and the folders in it, each opened from the one holding it and
// never through a link, so that a run that has nothing to place there still removes what the
// stopped run left; a line for each write in place it finished or dropped.
void RemoveSaveLeftovers(const fs::path& folder, const fw::Descriptor& open, std::vector<std::string>& lines)
{
    const std::vector<std::string> journals = fw::AtomicFile::RemoveLeftovers(folder, open);
    lines.insert(lines.end(), journals.begin(), journals.end());
    std::vector<std::string> names;
    if (fw::ListNames(open.get(), names) != 0)
        return;
    for (const std::string& name : names) {
        const fw::Descriptor inside(::openat(open.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (inside.get() >= 0)
            RemoveSaveLeftovers(folder / name, inside, lines);
    }
}

// The same from an install's folder, reached by the walk (nothing through another user's link).
void RemoveSaveLeftovers(const fs::path& folder, std::vector<std::string>& lines)
{
    try {
        if (const std::shared_ptr<const fw::Descriptor> open = fw::WalkToFolder(folder, fw::NameForUser(folder)))
            RemoveSaveLeftovers(folder, *open, lines);
    } catch (const fw::FileException&) {
        // the survey names a link of another user's
    }
}

// Where the link at link leads, as the program names files, and whether that is nowhere.
std::string LinkTarget(const fs::path& link)
{
    std::error_code ec;
    const fs::path target = (link.parent_path() / fs::read_symlink(link, ec)).lexically_normal();
    return fw::NameForUser(target) + (fs::exists(fs::status(link, ec)) ? "" : ", which leads nowhere");
}

// The pid in the name of an earlier install's temporary folder (".varnex-starter-<name>-<pid>.tmp").
std::optional<pid_t> StagingPid(std::string_view name)
{
    if (!name.starts_with(kStagingPrefix) || !name.ends_with(kStagingSuffix))
        return std::nullopt;
    name.remove_suffix(kStagingSuffix.size());
    const std::size_t dash = name.rfind('-');
    if (dash == std::string_view::npos || dash <= kStagingPrefix.size())
        return std::nullopt;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data() + dash + 1, name.data() + name.size(), pid);
    if (error != std::errc() || end != name.data() + name.size() || pid <= 0)
        return std::nullopt;
    return pid;
}

// The temporary folders of earlier installs of this user's, in the folder open at folder, whose
// process no longer runs: each name with its status as listed.
std::vector<std::pair<std::string, struct stat>> DeadStaging(int folder)
{
    std::vector<std::string> names;
    fw::ListNames(folder, names);   // a folder that cannot be read holds none this run can remove
    std::vector<std::pair<std::string, struct stat>> dead;
    for (const std::string& name : names) {
        const std::optional<pid_t> pid = StagingPid(name);
        struct stat st {};
        if (pid && ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) &&
            st.st_uid == ::geteuid() && fw::HasEnded(*pid))
            dead.emplace_back(name, st);
    }
    return dead;
}

// Why a removal left a temporary folder (at staging), naming what it left.
std::string WhyLeft(const fw::TreeLeft& left, const fs::path& staging)
{
    const std::string entry = fw::NameForUser(left.entry.empty() ? staging : staging / left.entry);
    switch (left.why) {
    case fw::TreeLeft::Why::otherUser: return entry + " is another user's";
    case fw::TreeLeft::Why::changed: return entry + " was replaced meanwhile";
    default:
        return (left.entry.empty() ? "" : entry + ": ") + std::generic_category().message(left.error);
    }
}

// Removes from folder the temporary folders of earlier installs of this user's whose process no
// longer runs (as the saves remove their leftovers: what is not this user's, or whose process
// still runs, stays, and so does what lies behind a link of another user's); a line for each.
// The folder is walked to once and each removal acts only in it (fw::RemoveTree), so a folder
// swapped for a link meanwhile never leads it elsewhere.
void RemoveDeadStaging(const fs::path& folder, std::vector<std::string>& lines)
{
    std::shared_ptr<const fw::Descriptor> open;
    try {
        open = fw::WalkToFolder(folder, fw::NameForUser(folder));
    } catch (const fw::FileException&) {
        return;   // nothing is removed through another user's link; the survey names it
    }
    if (!open)
        return;
    for (const auto& [name, status] : DeadStaging(open->get())) {
        const std::optional<fw::TreeLeft> left = fw::RemoveTree(open->get(), name, status.st_dev, status.st_ino);
        const std::string staging = fw::NameForUser(folder / name) + ", left by an install that was stopped";
        // One gone or replaced since the listing is no leftover to tell of.
        if (!left)
            lines.push_back("Removed " + staging);
        else if (left->why != fw::TreeLeft::Why::changed || !left->entry.empty())
            lines.push_back("Cannot remove " + staging + ": " + WhyLeft(*left, folder / name));
    }
}

// The failure of a file's installation in words, with the system's cause.
std::string Failure(const fw::FileException& e)
{
    return std::string(e.what()) + (e.osError() != 0 ? " (" + std::generic_category().message(e.osError()) + ")" : "");
}

} // namespace

std::optional<fs::path> StarterInstall::FindData(const fs::path& programFolder)
{
    for (const fs::path& candidate :
         {programFolder / "catalog", (programFolder / ".." / "share" / "varnex" / "starter").lexically_normal()}) {
        std::error_code error;
        if (fs::is_directory(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

std::vector<StarterInstall::Placement> StarterInstall::Placements() const
{
    // The generator writes with the program's default directories on drive C:.
    const auto placement = [this](const char* what, bool catalogue, const char* source, std::string folder) {
        fs::path destination = fw::DriveMap::Instance().ToNative(folder);
        return Placement{what, catalogue, data_ / "Kestrom" / source, std::move(folder), std::move(destination)};
    };
    return {
        placement("shapes", true, "Shapes", ShapeCatalog::GetShapeDirectory()),
        placement("tools", true, "Tools", CToolDoc::GetToolDirectory()),
        placement("machines", true, "Machines", CMachineDoc::GetMachineDirectory()),
        placement("files of the sample job", false, "Jobs", jobs::DefaultDrive() + jobs::Directory()),
    };
}

namespace {

// A directory an install fills, with the files the catalogue has for it and what it is now.
struct Folder {
    const StarterInstall::Placement& placement;
    std::vector<fs::path> files;
    Found found;
};

// A directory of the user's, what it is, and that it was left alone.
std::string LeftAlone(const Folder& f)
{
    const StarterInstall::Placement& p = f.placement;
    const std::size_t total = f.files.size();
    switch (f.found.state) {
    case State::link: return p.folder + " is a link to " + LinkTarget(p.destination) + "; nothing was installed there";
    case State::notFolder: return p.folder + " is a file, not a folder; nothing was installed there";
    case State::behindLink: return p.folder + " lies behind " + f.found.link + "; nothing was installed there";
    case State::removed:
        return p.folder + " holds " + (f.found.held == 0 ? "none" : std::to_string(f.found.held)) + " of the " +
               std::to_string(total) + " " + p.what + " installed before; nothing was put back there, as what " +
               "was removed from an installed catalogue stays removed";
    default: return p.folder + " holds files already; nothing was installed there";
    }
}

// Looks at each directory (after removing what stopped installs left beside and in it), and
// marks, once the catalogue was installed, what the user removed from it: such a folder is only
// filled again when every catalogue directory is empty.
std::vector<Folder> Survey(const std::vector<StarterInstall::Placement>& placements, bool installedBefore,
                           std::vector<std::string>& lines)
{
    std::vector<Folder> folders;
    std::set<fs::path> parents;
    for (const StarterInstall::Placement& p : placements) {
        if (parents.insert(p.destination.parent_path()).second)
            RemoveDeadStaging(p.destination.parent_path(), lines);
        std::vector<fs::path> files = SourceFiles(p.source);
        const Found found = Classify(p.destination, p.source, files.size());
        folders.push_back({p, std::move(files), found});
        if (found.state == State::partial || found.state == State::whole)
            RemoveSaveLeftovers(p.destination, lines);
    }
    if (!installedBefore)
        return folders;
    const bool catalogueEmpty = std::all_of(folders.begin(), folders.end(), [](const Folder& f) {
        return !f.placement.catalogue || f.found.state == State::empty;
    });
    for (Folder& f : folders) {
        const bool emptied = f.found.state == State::empty && f.placement.catalogue && !catalogueEmpty;
        if (emptied || f.found.state == State::partial)
            f.found.state = State::removed;
    }
    return folders;
}

// Whether a run installs: there is something to fill, and every catalogue directory may be filled
// (or, before the catalogue was noted installed, is whole already).
bool IsFirstStart(const std::vector<Folder>& folders, bool installedBefore)
{
    return std::any_of(folders.begin(), folders.end(), [](const Folder& f) { return IsFillable(f.found); }) &&
           std::all_of(folders.begin(), folders.end(), [&](const Folder& f) {
               return !f.placement.catalogue || IsFillable(f.found) ||
                      (!installedBefore && f.found.state == State::whole);
           });
}

bool IsCatalogueWhole(const std::vector<Folder>& folders)
{
    return std::all_of(folders.begin(), folders.end(),
                       [](const Folder& f) { return !f.placement.catalogue || f.found.state == State::whole; });
}

// A file an install saves: as the program names it, its Linux path and its catalogue file.
struct Saved {
    std::string path;
    fs::path target;
    fs::path source;
};

// Saves a directory's files that are not there yet into the commit group that is open, adding
// each to saved. A file there already (placed by an earlier run, or by another run meanwhile) is
// no failure when it holds the catalogue's bytes.
void Install(const Folder& f, std::vector<Saved>& saved)
{
    const StarterInstall::Placement& p = f.placement;
    try {
        fw::FileSystem::CreateFolders(p.folder + "\\");
        for (const fs::path& file : f.files) {
            const Saved one{WinPathBelow(p.folder, file), p.destination / file, p.source / file};
            if (!fw::FileSystem::Exists(one.path)) {
                fw::FileSystem::CreateFolders(one.path);
                const std::string bytes = ReadAll(one.source);
                fw::AtomicFile out(one.path);
                out.Write(bytes.data(), bytes.size());
                if (out.CommitNew()) {
                    saved.push_back(one);
                    continue;
                }
            }
            if (!IsCatalogueFile(one.target, one.source))
                throw fw::FileException(fw::FileException::accessDenied, one.path, EEXIST);
        }
    } catch (const fw::FileException& e) {
        throw std::runtime_error("Cannot install the " + std::string(p.what) + " in " + p.folder + ": " + Failure(e));
    }
}

// Installs what the fillable directories lack, in one commit group. Throws naming the first file
// that could not be put in place; a file that another run put there meanwhile with the
// catalogue's bytes is none.
void InstallAll(const std::vector<Folder>& folders)
{
    std::vector<Saved> saved;
    fw::CommitGroup group;
    for (const Folder& f : folders)
        if (IsFillable(f.found))
            Install(f, saved);
    std::vector<fw::FileException> failures = group.Commit();
    std::erase_if(failures, [&](const fw::FileException& failure) {
        return failure.osError() == EEXIST && std::any_of(saved.begin(), saved.end(), [&](const Saved& s) {
                   return failure.IsOf(s.path) && IsCatalogueFile(s.target, s.source);
               });
    });
    if (!failures.empty())
        throw std::runtime_error("The starter catalogue is incomplete: " + std::to_string(failures.size()) +
                                 " files were not put in place, the first: " + Failure(failures.front()));
}

// The line for a directory after an install: how many files it holds, and what it was before.
std::string Installed(const Folder& f)
{
    const StarterInstall::Placement& p = f.placement;
    const std::string held = std::to_string(f.files.size()) + " " + p.what + " in " + p.folder;
    switch (f.found.state) {
    case State::empty: return held;
    case State::partial:
        return held + " (" +
               (f.found.held == 0 ? std::string("completing") : std::to_string(f.found.held) + " of them were there from") +
               " an install that did not finish)";
    case State::whole: return held + " (all there already)";
    default: return LeftAlone(f);
    }
}

// The lines of a run that installs nothing: whether the catalogue is in place, and each directory
// left alone.
std::vector<std::string> NotInstalled(const std::vector<Folder>& folders, bool installedBefore)
{
    std::vector<std::string> lines;
    if (IsCatalogueWhole(folders))
        lines.push_back("The starter catalogue is in place already; nothing was changed.");
    for (const Folder& f : folders)
        if (IsUsers(f.found))
            lines.push_back(LeftAlone(f));
    if (!installedBefore && !IsCatalogueWhole(folders) &&
        std::any_of(folders.begin(), folders.end(), [](const Folder& f) { return IsFillable(f.found); }))
        lines.push_back("Nothing was installed: a first start needs the shape, tool and machine folders empty.");
    return lines;
}

// Notes in the profile, last, that the catalogue was installed; when it cannot, a line naming the
// profile's file (file, where the profile is kept in one), which is not written through a link of
// another user's.
void NoteInstalled(fw::Profile& profile, const fs::path& file, std::vector<std::string>& lines)
{
    const std::string name = file.empty() ? std::string("the profile") : fw::NameForUser(file);
    const std::string cannot = "Cannot note in " + name + " that the starter catalogue was installed: ";
    try {
        if (!file.empty())
            fw::RefuseLinksOfOthers(file, name);
        if (!profile.WriteProfileInt(kStarterSection, kInstalledEntry, 1))
            lines.push_back(cannot + "it cannot be written");
    } catch (const fw::FileException& e) {
        lines.push_back(cannot + Failure(e));
    }
}

} // namespace

std::vector<std::string> StarterInstall::Run() const
{
    const std::vector<Placement> placements = Placements();
    std::vector<std::string> lines;
    // Once the whole catalogue was installed, what remains of a folder is what the user kept.
    fw::Profile& profile = fw::AppProfile();
    const bool installedBefore = profile.GetProfileInt(kStarterSection, kInstalledEntry, 0) != 0;
    const std::vector<Folder> folders = Survey(placements, installedBefore, lines);
    if (IsFirstStart(folders, installedBefore)) {
        InstallAll(folders);
        lines.push_back("Installed the starter catalogue:");
        for (const Folder& f : folders)
            lines.push_back("  " + Installed(f));
    } else {
        const std::vector<std::string> notInstalled = NotInstalled(folders, installedBefore);
        lines.insert(lines.end(), notInstalled.begin(), notInstalled.end());
        if (!IsCatalogueWhole(folders))
            return lines;
    }
    if (!installedBefore)
        NoteInstalled(profile, profileFile_, lines);
    return lines;
}
