#pragma once
// The first-start set-up of the starter catalogue into the shape, tool and machine directories of
// the profile, and the sample job into its Job/Group directory. A first start is one where each
// catalogue directory is empty or absent, or holds only what an earlier install that did not
// finish placed there (folders of the catalogue and this user's files with the catalogue's bytes);
// such a run fills the empty folders and completes the unfinished ones, the Job/Group directory
// too when it is of that kind, and notes in the profile, last, that the catalogue was installed.
// Once noted, only a run that finds every catalogue directory empty or absent installs: what the
// user has removed from an installed catalogue stays removed, and is named.
// A folder of the user's that holds no file, however deep (a job or group made before the first
// start), counts as nothing there: it is neither touched nor minded, unless its name is one the
// catalogue has.
//
// Anything else is the user's and is never added to or replaced: a directory that is a symbolic
// link (even one that leads nowhere), that lies behind a link of another user's, that is no
// folder, or that holds anything else; while a catalogue directory is such, nothing is installed.
// Each one left alone is named with what it is. A file that another run put in place meanwhile
// with the catalogue's bytes is taken as placed: two runs at once both end with the catalogue.
//
// Every file is placed by the program's own saves (fw::AtomicFile, all in one fw::CommitGroup,
// folders through fw::FileSystem::CreateFolders), so that the saves' rules hold: links of other
// users are not followed, no file is replaced, and a folder on another file system (a mount
// point) is filled as any other. A run stopped anywhere leaves files wholly placed or not at all,
// and the next run completes it. The directories follow the program's profile and drive map
// (fw::AppProfile, fw::DriveMap::Instance) as the program reads them.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class StarterInstall {
public:
    // data: the catalogue as the generator writes it, a drive folder holding Kestrom/Shapes,
    // Kestrom/Tools, Kestrom/Machines and Kestrom/Jobs. profileFile: the file the profile is kept
    // in (none for a profile in memory), which the note that the catalogue was installed is not
    // written through when it is a link of another user's.
    explicit StarterInstall(std::filesystem::path data, std::filesystem::path profileFile = {})
        : data_(std::move(data)), profileFile_(std::move(profileFile))
    {
    }

    // The catalogue data beside an installed program (<prefix>/share/varnex/starter) or beside
    // it in the build tree (<program folder>/catalog); none when neither is there.
    static std::optional<std::filesystem::path> FindData(const std::filesystem::path& programFolder);

    // Installs what a first start lacks, after removing the temporary folders that installs of
    // this user's which were stopped left (".varnex-starter-<name>-<pid>.tmp" beside a directory,
    // its process gone). Answers what it did and found, in lines for the user: each folder filled
    // or completed ("86 shapes in C:\Kestrom\Shapes"), each left alone and why, or that the
    // catalogue is in place already, and the profile's file when the note cannot be written there
    // (the catalogue stays whole; the next run notes it). Throws std::runtime_error (or a file error) naming the file
    // and the cause when a file cannot be installed; what was placed before stays, for the next
    // run to complete.
    std::vector<std::string> Run() const;

    // A catalogue folder of the data and the directory it is installed in.
    struct Placement {
        const char* what;   // "shapes", "tools", "machines", "files of the sample job"
        bool catalogue;     // a catalogue folder: whether they may be filled decides a first start
        std::filesystem::path source;
        std::string folder;                    // the destination, as the program names it
        std::filesystem::path destination;     // its Linux path
    };

private:
    std::vector<Placement> Placements() const;

    std::filesystem::path data_;
    std::filesystem::path profileFile_;
};
