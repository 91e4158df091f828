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
#include <set>
#include <stdexcept>
#include <system_error>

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
    empty,        // absent, or a folder with nothing in it
    partial,      // a folder with part of what an install places there
    whole,        // a folder with all of it
    link,         // a symbolic link: the user's
    notFolder,    // a file or anything else but a folder: the user's
    holdsFiles,   // a folder holding anything else: the user's
};

struct Found {
    State state = State::empty;
    std::size_t held = 0;   // the catalogue's files there already
};

bool IsFillable(const Found& found) { return found.state == State::empty || found.state == State::partial; }
bool IsUsers(const Found& found) { return found.state > State::whole; }

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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

// Whether a folder holds only what an install places there from source: folders of the source,
// and files of this user's with their source's bytes (the saves' temporary files aside); counts
// those files into files.
bool HoldsOnlyCatalogue(const fs::path& folder, const fs::path& source, std::size_t& files)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const fs::path name = entry.path().filename();
        if (fw::AtomicFile::IsTemporaryName(name.native()))
            continue;
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) != 0)
            return false;
        const fs::path from = source / name;
        const fs::file_status of = fs::symlink_status(from);
        if (S_ISDIR(st.st_mode) && fs::is_directory(of)) {
            if (!HoldsOnlyCatalogue(entry.path(), from, files))
                return false;
        } else if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && fs::is_regular_file(of) &&
                   ReadAll(entry.path()) == ReadAll(from)) {
            ++files;
        } else {
            return false;
        }
    }
    return true;
}

Found Classify(const fs::path& destination, const fs::path& source, std::size_t total)
{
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
    if (!HoldsOnlyCatalogue(destination, source, found.held))
        return {State::holdsFiles};
    if (found.held == total)
        found.state = State::whole;
    else if (!fs::is_empty(destination))
        found.state = State::partial;
    return found;
}

// Removes the leftovers of saves that were stopped (AtomicFile::RemoveLeftovers) from a folder of
// an install and the folders in it, so that a run that has nothing to place there still removes
// what the stopped run left.
void RemoveSaveLeftovers(const fs::path& folder)
{
    const fw::Descriptor open(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (open.get() < 0)
        return;
    fw::AtomicFile::RemoveLeftovers(folder, open);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec))
            RemoveSaveLeftovers(it->path());
}

// Where the link at link leads, as the program names files, and whether that is nowhere.
std::string LinkTarget(const fs::path& link)
{
    std::error_code ec;
    const fs::path target = (link.parent_path() / fs::read_symlink(link, ec)).lexically_normal();
    return fw::NameForUser(target) + (fs::exists(fs::status(link, ec)) ? "" : ", which leads nowhere");
}

// A directory of the user's, what it is, and that it was left alone.
std::string LeftAlone(const std::string& folder, const fs::path& destination, State state)
{
    const std::string what = state == State::link        ? "is a link to " + LinkTarget(destination)
                             : state == State::notFolder ? "is a file, not a folder"
                                                         : "holds files already";
    return folder + " " + what + "; nothing was installed there";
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

// Removes from folder the temporary folders of earlier installs of this user's whose process no
// longer runs (as the saves remove their leftovers: what is not this user's, or whose process
// still runs, stays); a line for each.
void RemoveDeadStaging(const fs::path& folder, std::vector<std::string>& lines)
{
    std::vector<fs::path> dead;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::optional<pid_t> pid = StagingPid(it->path().filename().native());
        struct stat st {};
        if (pid && ::lstat(it->path().c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
            fw::HasEnded(*pid))
            dead.push_back(it->path());
    }
    for (const fs::path& staging : dead) {
        fs::remove_all(staging, ec);
        lines.push_back(ec ? "Cannot remove " + fw::NameForUser(staging) + ", left by an install that was stopped: " +
                                 ec.message()
                           : "Removed " + fw::NameForUser(staging) + ", left by an install that was stopped");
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

// Saves a placement's files that are not there yet into the commit group that is open.
void Install(const StarterInstall::Placement& p, const std::vector<fs::path>& files)
{
    try {
        fw::FileSystem::CreateFolders(p.folder + "\\");
        for (const fs::path& file : files) {
            const std::string path = WinPathBelow(p.folder, file);
            if (fw::FileSystem::Exists(path))   // placed by an earlier run: Classify saw its bytes
                continue;
            fw::FileSystem::CreateFolders(path);
            const std::string bytes = ReadAll(p.source / file);
            fw::AtomicFile out(path);
            out.Write(bytes.data(), bytes.size());
            if (!out.CommitNew())
                throw fw::FileException(fw::FileException::accessDenied, path, EEXIST);
        }
    } catch (const fw::FileException& e) {
        throw std::runtime_error("Cannot install the " + std::string(p.what) + " in " + p.folder + ": " + Failure(e));
    }
}

// The line for a placement after an install: how many files it holds, and what it was before.
std::string Installed(const StarterInstall::Placement& p, std::size_t files, const Found& found)
{
    const std::string held = std::to_string(files) + " " + p.what + " in " + p.folder;
    switch (found.state) {
    case State::empty: return held;
    case State::partial:
        return held + " (" +
               (found.held == 0 ? std::string("completing") : std::to_string(found.held) + " of them were there from") +
               " an install that did not finish)";
    case State::whole: return held + " (all there already)";
    default: return LeftAlone(p.folder, p.destination, found.state);
    }
}

} // namespace

std::vector<std::string> StarterInstall::Run() const
{
    const std::vector<Placement> placements = Placements();
    std::vector<std::vector<fs::path>> files;
    std::vector<std::string> lines;
    std::set<fs::path> parents;
    for (const Placement& p : placements) {
        files.push_back(SourceFiles(p.source));
        if (parents.insert(p.destination.parent_path()).second)
            RemoveDeadStaging(p.destination.parent_path(), lines);
    }
    // Once the whole catalogue was installed, what remains of a folder is what the user kept.
    fw::Profile& profile = fw::AppProfile();
    const bool installedBefore = profile.GetProfileInt(kStarterSection, kInstalledEntry, 0) != 0;
    std::vector<Found> found;
    for (std::size_t i = 0; i < placements.size(); ++i) {
        found.push_back(Classify(placements[i].destination, placements[i].source, files[i].size()));
        if (installedBefore && found[i].state == State::partial)
            found[i].state = State::holdsFiles;
        if (found[i].state == State::partial || found[i].state == State::whole)
            RemoveSaveLeftovers(placements[i].destination);
    }
    bool firstStart = std::any_of(found.begin(), found.end(), IsFillable);
    bool catalogueWhole = true;
    for (std::size_t i = 0; i < placements.size(); ++i) {
        if (!placements[i].catalogue)
            continue;
        firstStart = firstStart && (IsFillable(found[i]) || (!installedBefore && found[i].state == State::whole));
        catalogueWhole = catalogueWhole && found[i].state == State::whole;
    }

    if (firstStart) {
        fw::CommitGroup group;
        for (std::size_t i = 0; i < placements.size(); ++i)
            if (IsFillable(found[i]))
                Install(placements[i], files[i]);
        const std::vector<fw::FileException> failures = group.Commit();
        if (!failures.empty())
            throw std::runtime_error("The starter catalogue is incomplete: " + std::to_string(failures.size()) +
                                     " files were not put in place, the first: " + Failure(failures.front()) +
                                     "; another run completes it");
        lines.push_back("Installed the starter catalogue:");
        for (std::size_t i = 0; i < placements.size(); ++i)
            lines.push_back("  " + Installed(placements[i], files[i].size(), found[i]));
        catalogueWhole = true;
    } else {
        if (catalogueWhole)
            lines.push_back("The starter catalogue is in place already; nothing was changed.");
        for (std::size_t i = 0; i < placements.size(); ++i)
            if (IsUsers(found[i]))
                lines.push_back(LeftAlone(placements[i].folder, placements[i].destination, found[i].state));
        if (!catalogueWhole && std::any_of(found.begin(), found.end(), IsFillable))
            lines.push_back("Nothing was installed: a first start needs the shape, tool and machine folders empty.");
    }
    if (catalogueWhole && !installedBefore)
        profile.WriteProfileInt(kStarterSection, kInstalledEntry, 1);
    return lines;
}
