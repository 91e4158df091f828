/*
 * Translates Windows-style paths (drive letter, backslashes, cp1252 names) into native paths under
 * a folder mapped to each drive, and back again. ToNative roots a parsed path at its drive's
 * folder and, when the exact path is missing, matches names without case through FolderIndex.
 * ToWindows finds the deepest drive folder holding a native path and rebuilds the drive form. One
 * map is shared process-wide behind a mutex, made on first use with drive C under the home folder.
 */
#include "fw/core/DriveMap.h"

#include "fw/core/FileException.h"
#include "fw/core/FolderIndex.h"
#include "fw/core/Profile.h"
#include "fw/core/Text1252.h"
#include "fw/core/WinPath.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace fw {

namespace fs = std::filesystem;

namespace {

char DriveLetter(char drive)
{
    // Lowercase letters are accepted; anything outside A-Z gives '\0', which callers treat as no
    // letter.
    const char letter = ToUpper1252(drive);
    return letter >= 'A' && letter <= 'Z' ? letter : '\0';
}

fs::path HomeFolder()
{
    // Uses HOME when it is absolute, then the password entry's home folder, and the temporary
    // folder as a last resort.
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
        return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && fs::path(user->pw_dir).is_absolute())
        return user->pw_dir;
    return fs::temp_directory_path();
}

struct Parsed {
    char drive;
    std::vector<std::string_view> names;
};

Parsed Parse(std::string_view winPath)
{
    const char drive = WinPath::Drive(winPath);
    // The third character must be a backslash: C:foo is refused as badPath, while a bare C: parses
    // with no names.
    if (!drive || (winPath.size() > 2 && winPath[2] != '\\'))
        throw FileException(FileException::badPath, std::string(winPath));
    Parsed parsed{drive, {}};
    std::string_view rest = winPath.substr(2);
    while (!rest.empty()) {
        const std::size_t sep = rest.find('\\');
        const std::string_view name = rest.substr(0, sep);
        rest.remove_prefix(sep == std::string_view::npos ? rest.size() : sep + 1);
        // Empty names and . are dropped, so C:\a\\.\b gives a and b. The names .., and any name
        // holding NUL or /, are refused, so each name stays one native component and none steps up
        // a level.
        if (name.empty() || name == ".")
            continue;
        if (name == ".." || name.find('\0') != std::string_view::npos || name.find('/') != std::string_view::npos)
            throw FileException(FileException::invalidFile, std::string(winPath));
        parsed.names.push_back(name);
    }
    return parsed;
}

bool Exists(const fs::path& path)
{
    std::error_code ec;
    // symlink_status counts a dangling link as present; an error reading the status counts as
    // absent.
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// Components compare byte for byte, with case.
bool SameName(const fs::path& a, const fs::path& b) { return a.native() == b.native(); }

struct Global {
    std::mutex mutex;
    std::unique_ptr<DriveMap> map;
};

Global& TheGlobal()
{
    static Global global;
    return global;
}

} // namespace

DriveMap DriveMap::Default()
{
    DriveMap map;
    map.Map('C', HomeFolder() / "Varnex" / "C", true);
    return map;
}

DriveMap DriveMap::FromProfile(const Profile& profile)
{
    DriveMap map = Default();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        // Keys A to Z of section Drives hold cp1252 folders; empty or relative values are skipped,
        // so the default C stays unless a value replaces it.
        const fs::path folder = Cp1252ToUtf8(profile.GetProfileString("Drives", std::string(1, letter)));
        if (folder.is_absolute())
            map.Map(letter, folder);
    }
    return map;
}

std::optional<std::string> DriveMap::Refusal(std::string_view drive, const fs::path& folder)
{
    if (drive.size() != 1 || !DriveLetter(drive[0]))
        return "The drive \"" + std::string(drive) + "\" is not a letter A-Z.";
    if (!folder.is_absolute())
        return "The folder of drive " + std::string(1, DriveLetter(drive[0])) + ": must be a full path starting with /, not \"" +
               Utf8ToCp1252(folder.native()) + "\".";
    return std::nullopt;
}

void DriveMap::Map(char drive, fs::path folder, bool createOnUse)
{
    if (const std::optional<std::string> refusal = Refusal(std::string_view(&drive, 1), folder))
        throw std::invalid_argument(*refusal);
    const char letter = DriveLetter(drive);
    // /data/x/ normalizes with an empty file name, and parent_path trims it to /data/x; / stays /.
    folder = folder.lexically_normal();
    if (!folder.has_filename())
        folder = folder.parent_path();   // no trailing separator
    // A letter mapped twice keeps the later folder.
    drives_[letter] = Drive{std::move(folder), createOnUse};
}

std::string DriveMap::FoldedName(std::string_view name)
{
    return Upper1252(name);
}

std::string DriveMap::CaseBlindName(std::string_view winPath)
{
    try {
        const Parsed parsed = Parse(winPath);
        // C:\Work\.\a.dat and C:\WORK\a.dat both fold to C:\WORK\A.DAT; a path Parse refuses is
        // folded whole.
        std::string folded(1, parsed.drive);
        folded += ':';
        for (std::string_view name : parsed.names)
            folded += '\\' + FoldedName(name);
        return folded;
    } catch (const FileException&) {
        return FoldedName(winPath);
    }
}

std::vector<char> DriveMap::Drives() const
{
    std::vector<char> letters;
    for (const auto& [letter, drive] : drives_)
        letters.push_back(letter);
    return letters;
}

std::optional<fs::path> DriveMap::Root(char drive) const
{
    auto it = drives_.find(DriveLetter(drive));
    return it == drives_.end() ? std::nullopt : std::optional(it->second.folder);
}

std::map<char, DriveMap::Drive>::const_iterator DriveMap::DriveHolding(const fs::path& native) const
{
    auto found = drives_.end();
    std::ptrdiff_t foundDepth = 0;
    for (auto it = drives_.begin(); it != drives_.end(); ++it) {
        const fs::path& folder = it->second.folder;
        const std::ptrdiff_t depth = std::distance(folder.begin(), folder.end());
        // A drive holds the path when its folder's components lead the path's. The deepest such
        // folder wins, and on equal depth the lower letter, since the test is strict. With C at
        // /h/V/C and D at /h/V/C/sub, /h/V/C/sub/f falls to D.
        if ((found == drives_.end() || depth > foundDepth) &&
            std::mismatch(folder.begin(), folder.end(), native.begin(), native.end(), SameName).first == folder.end()) {
            found = it;
            foundDepth = depth;
        }
    }
    return found;
}

const fs::path* DriveMap::FolderHolding(const fs::path& native) const
{
    const auto it = DriveHolding(native);
    return it == drives_.end() ? nullptr : &it->second.folder;
}

fs::path DriveMap::ToNative(std::string_view winPath) const
{
    const Parsed parsed = Parse(winPath);
    auto it = drives_.find(parsed.drive);
    if (it == drives_.end())
        throw FileException(FileException::badPath, std::string(winPath));
    fs::path path = it->second.folder;
    if (it->second.createOnUse) {
        std::error_code ec;
        // A failure to create the folder is ignored here.
        fs::create_directories(path, ec);
    }
    // A path that is there as written (the usual case) takes one look-up, not one per name: when
    // the whole path exists, so does each leading part with its exact name.
    fs::path asWritten = path;
    for (std::string_view name : parsed.names)
        asWritten /= Cp1252ToUtf8(name);
    if (Exists(asWritten))
        return asWritten;
    bool exists = true;
    for (std::string_view name : parsed.names) {
        fs::path next = path / Cp1252ToUtf8(name);
        // Once a name is found neither exactly nor without case, the remaining names are appended
        // as written with no more look-ups. For example, C:\Docs\new.dat with a folder named docs
        // gives .../docs/new.dat. The result need not exist.
        if (exists && !Exists(next)) {
            const std::optional<fs::path> found = FolderIndex::FindIgnoringCase(path, name);
            exists = found.has_value();
            if (found)
                next = path / *found;
        }
        path = std::move(next);
    }
    return path;
}

std::optional<std::string> DriveMap::ToWindows(const fs::path& native) const
{
    if (!native.is_absolute())
        return std::nullopt;
    const fs::path normal = native.lexically_normal();
    const auto drive = DriveHolding(normal);
    if (drive == drives_.end())
        return std::nullopt;
    const fs::path& folder = drive->second.folder;
    std::string win = std::string(1, drive->first) + ":";
    for (auto part = std::next(normal.begin(), std::distance(folder.begin(), folder.end())); part != normal.end();
         ++part) {
        // An empty part comes from a trailing separator and adds nothing.
        if (part->empty())
            continue;
        bool replaced = false;
        const std::string name = Utf8ToCp1252(part->native(), &replaced);
        // A name that cp1252 cannot hold, or one containing a backslash, would not map back, so
        // there is no Windows form.
        if (replaced || name.find('\\') != std::string::npos)
            return std::nullopt;
        win += '\\' + name;
    }
    // The drive folder itself gives C:\.
    return win.size() == 2 ? win + '\\' : win;
}

DriveMap& DriveMap::Instance()
{
    Global& global = TheGlobal();
    std::lock_guard lock(global.mutex);
    // Built lazily under the mutex, so only one default map is made.
    if (!global.map)
        global.map = std::make_unique<DriveMap>(Default());
    return *global.map;
}

std::unique_ptr<DriveMap> DriveMap::SetInstance(std::unique_ptr<DriveMap> map)
{
    Global& global = TheGlobal();
    std::lock_guard lock(global.mutex);
    // The previous map goes back to the caller, who now owns it.
    std::swap(global.map, map);
    return map;
}

} // namespace fw
