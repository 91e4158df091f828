#pragma once
// The first-start set-up of the starter catalogue: when the shape, tool and machine directories
// of the profile are all empty or absent, each is filled from the catalogue's data, and so is
// the Job/Group directory with the sample job when it too is empty or absent. A folder that holds
// anything (a file, a folder, a symbolic link, even one that leads nowhere) is never added to or
// replaced, and neither is a directory that is itself a symbolic link: the user arranged it.
//
// Each folder is copied into a temporary folder beside its place (".varnex-starter-<name>-<pid>
// .tmp"), its files synced, and then renamed into place, never over anything that appeared in
// the meantime; the temporary folder is removed on any failure. The directories follow the
// program's profile and drive map (fw::AppProfile, fw::DriveMap::Instance) as the program reads
// them.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class StarterInstall {
public:
    // data: the catalogue as the generator writes it, a drive folder holding Kestrom/Shapes,
    // Kestrom/Tools, Kestrom/Machines and Kestrom/Jobs.
    explicit StarterInstall(std::filesystem::path data) : data_(std::move(data)) {}

    // The catalogue data beside an installed program (<prefix>/share/varnex/starter) or beside
    // it in the build tree (<program folder>/catalog); none when neither is there.
    static std::optional<std::filesystem::path> FindData(const std::filesystem::path& programFolder);

    // Installs what a first start lacks. Returns a line for each folder filled ("<n> shapes in
    // <folder>") or left out; nothing when it was not a first start. Throws std::runtime_error
    // (or a file error of the drive map) naming the folder and the cause when a copy fails.
    std::vector<std::string> Run() const;

private:
    struct Placement {
        const char* what;   // "shapes", "tools", "machines", "files of the sample job"
        bool catalogue;     // a catalogue folder: all of them empty or absent make a first start
        std::filesystem::path source;
        std::filesystem::path destination;
    };
    std::vector<Placement> Placements() const;

    std::filesystem::path data_;
};
