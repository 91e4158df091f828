/*
 * Builds job, group and part paths from the profile's drive and directory settings, and reads job
 * and group back out of a path. GroupFolder is the base that PartFile and SaveFolder build on.
 * FromPath is its inverse, and SaveFolder uses it to decide whether a file's own folder can be
 * kept.
 */
#include "model/JobPaths.h"

#include "fw/core/AppProfile.h"
#include "fw/core/WinPath.h"

#include <algorithm>
#include <cctype>

namespace jobs {

namespace {

constexpr const char* kDirectories = "Directories";

// An empty name also counts as blank, because find_first_not_of finds nothing in it.
bool IsBlank(std::string_view name) { return name.find_first_not_of(' ') == std::string_view::npos; }

} // namespace

bool IsFolderName(std::string_view name) { return IsBlank(name) || IsName(name); }

std::string FolderName(std::string_view name) { return std::string(IsBlank(name) ? kNone : name); }

std::string DefaultDrive()
{
    const int number = fw::AppProfile().GetProfileInt(kDirectories, "Default Job Drive", 3);
    // For example, 3 gives 'C' and 4 gives 'D'; 0, or anything above 26, falls back to 'C'.
    const char letter = number >= 1 && number <= 26 ? char('A' + number - 1) : 'C';
    return std::string(1, letter) + ":";
}

std::string DriveOf(std::string_view path)
{
    const char drive = fw::WinPath::Drive(path);
    // A drive of 0 means the path names no drive.
    return drive ? std::string(1, drive) + ":" : DefaultDrive();
}

std::string Directory()
{
    return fw::AppProfile().GetProfileString(kDirectories, "Job/Group Directory", "\\Kestrom\\Jobs");
}

std::string GroupFolder(std::string_view drive, std::string_view job, std::string_view group)
{
    // For example, drive "D:" with an empty job and group "G1" gives "D:" + Directory() +
    // "\NONE\G1".
    return std::string(drive) + Directory() + "\\" + FolderName(job) + "\\" + FolderName(group);
}

std::string PartFile(std::string_view drive, std::string_view job, std::string_view group, std::string_view mark)
{
    return GroupFolder(drive, job, group) + "\\" + std::string(mark) + ".prt";
}

void FromPath(std::string_view path, std::string& job, std::string& group)
{
    std::string_view rest = path;
    // The extension is cut at the last '.' anywhere in the path.
    if (const auto dot = rest.rfind('.'); dot != std::string_view::npos)
        rest = rest.substr(0, dot);
    // Cuts the last "\name" off rest; false when there is no '\'.
    const auto cutLast = [&rest](std::string* field) {
        const auto slash = rest.rfind('\\');
        if (slash == std::string_view::npos)
            return false;
        const std::string_view name = rest.substr(slash + 1);
        rest = rest.substr(0, slash);
        if (field && fw::WinPath::IsFileName(name))
            *field = std::string(name.substr(0, kNameLength));
        return true;
    };
    // The first cut drops the file name, and the next two fill group and job. For example,
    // "C:\Jobs\J1\G1\M1.prt" gives group "G1", then job "J1". A path with only one '\' sets
    // neither field.
    if (cutLast(nullptr) && cutLast(&group))
        cutLast(&job);
}

std::string SaveFolder(std::string_view drive, std::string_view job, std::string_view group, std::string_view path)
{
    const auto sameText = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   // Compared without regard to case, as Windows paths are.
                   return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
               });
    };
    const std::string jobs = std::string(drive) + Directory() + "\\";
    std::string pathJob, pathGroup;
    FromPath(path, pathJob, pathGroup);
    const std::string_view folder = fw::WinPath::Folder(path);
    // The folder must lie strictly below the jobs root. The job and group compare
    // case-sensitively, and a path that yields no job leaves pathJob empty, which never equals a
    // FolderName, since that is never empty. For example, a folder "LONGJOBNAME1" reads back as
    // "LONGJOBNAM"; if job is "LONGJOBNAM", the longer folder is kept.
    const bool fromThere = folder.size() > jobs.size() && sameText(folder.substr(0, jobs.size()), jobs) &&
                           pathJob == FolderName(job) && pathGroup == FolderName(group);
    return fromThere ? std::string(folder) : GroupFolder(drive, job, group);
}

} // namespace jobs
