#pragma once
// A folder listed once and held open while its files are read. Its Windows path goes through the
// drive map once, so every rule of the map holds for the whole listing (names found ignoring
// case, ".." and unmapped drives refused); each entry keeps its name on disk, by which its file
// is opened (File::Open) and its status read relative to the open folder. So a listing converts
// no path per file, and every file it reads is one of the folder it listed, even when another
// folder is put in that one's place meanwhile.

#include "fw/core/Descriptor.h"
#include "fw/core/FileIdentity.h"
#include "fw/core/FileSystem.h"
#include "fw/core/FwCoreExport.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class FW_CORE_EXPORT FolderListing {
public:
    struct Entry {
        std::string name;     // Windows-1252, as the program names it
        std::string native;   // as it is on disk
    };
    // An entry's status, links followed.
    struct Status {
        bool regular = false;    // a regular file (not a folder, FIFO or device)
        FileIdentity identity;   // which file, its size and last write among that
        // The last write; nothing when the time lies beyond what the clock holds.
        std::optional<std::chrono::system_clock::time_point> modified;
    };

    // Lists the entries of the folder of a wildcard ("C:\Kestrom\Jobs\J1\*.prt") as FileSystem::List
    // lists their names, and throws as it does.
    FolderListing(std::string_view winPattern, FileSystem::ListWhat what, std::vector<std::string>* leftOut = nullptr);
    ~FolderListing();
    FolderListing(FolderListing&&) noexcept;

    // The entries, sorted as FileSystem::List sorts their names.
    const std::vector<Entry>& Entries() const { return entries_; }
    // Keeps the entries keep takes, in their order.
    void Keep(const std::function<bool(const Entry&)>& keep);
    // The Windows path of an entry.
    std::string PathOf(const Entry& entry) const;
    // The status of an entry now; nothing when it is gone or cannot be read.
    std::optional<Status> StatusOf(const Entry& entry) const;

private:
    friend class File;

    std::string folder_;   // the Windows path, as the pattern gave it
    Descriptor fd_;        // the open folder
    std::vector<Entry> entries_;
};

} // namespace fw
