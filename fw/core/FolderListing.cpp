/*
 * Builds a FolderListing. The folder is opened once through the drive map and read with readdir.
 * Each entry keeps its Windows-1252 name and its on-disk name, and entries are filtered by the
 * wildcard and by kind, then sorted. The open descriptor stays with the listing, so StatusOf, and
 * File as a friend, reach entries relative to it. Names that cannot be kept go to leftOut as
 * escaped text.
 */
#include "fw/core/FolderListing.h"

#include "fw/core/AskedCount.h"
#include "fw/core/AtomicFile.h"
#include "fw/core/DriveMap.h"
#include "fw/core/FileException.h"
#include "fw/core/Text1252.h"
#include "fw/core/WinPath.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

[[noreturn]] void FailToList(const std::string& folder, int error)
{
    throw FileException(FileException::FromErrno(error), folder, error);
}

// Opens the folder, a listing asked; one that is not there (or is no folder) is badPath, as is a
// path the drive map cannot convert.
int OpenFolder(const std::string& folder)
{
    // Counted before the open, so a failed listing counts too.
    FileSystem::CountListing();
    const std::filesystem::path native = DriveMap::Instance().ToNative(folder);
    const int fd = ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
        return fd;
    // errno is saved before stat, which could overwrite it; stat only chooses between badPath and
    // that error, such as EACCES for a folder that exists but cannot be read.
    const int error = errno;
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw FileException(FileException::badPath, folder, ENOENT);
    FailToList(folder, error);
}

// Whether an entry is a folder, links followed.
bool IsFolderEntry(int folder, const dirent& entry)
{
    // d_type answers without a stat except for links, which must be followed, and file systems
    // that leave it DT_UNKNOWN; a link that leads nowhere counts as no folder.
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_DIR;
    struct stat st {};
    return ::fstatat(folder, entry.d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

// Names ignoring case, then by bytes, so that the order is total.
std::vector<FolderListing::Entry> ReadEntries(int fd, const std::string& folder, std::string_view mask,
                                              FileSystem::ListWhat what, std::vector<std::string>* leftOut)
{
    // The walk reads through a second descriptor, which closing the walk closes.
    const int walked = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    // fdopendir takes over the descriptor it gets and closedir closes it, so the walk uses a
    // duplicate and fd_ stays open for StatusOf and File.
    if (walked < 0)
        FailToList(folder, errno);
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(walked), &::closedir);
    if (!dir) {
        const int error = errno;
        ::close(walked);
        FailToList(folder, error);
    }
    std::vector<FolderListing::Entry> entries;
    for (;;) {
        // readdir returns null both at the end and on error, so errno is cleared first to tell
        // them apart.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry && errno != 0)
            FailToList(folder, errno);
        if (!entry)
            break;
        const std::string_view native = entry->d_name;
        if (native == "." || native == "..")
            continue;
        bool replaced = false;
        std::string name = Utf8ToCp1252(native, &replaced);
        // The mask and temporary-name tests run on the converted name, so matching follows how the
        // program names files.
        if (!WinPath::Match(mask, name) || AtomicFile::IsTemporaryName(name))
            continue;
        // With one kind asked, folders are kept only for folders and everything else only for
        // files.
        if (what != FileSystem::filesAndFolders && (what == FileSystem::folders) != IsFolderEntry(fd, *entry))
            continue;
        // A name that needed replacement, or that holds '\\' (a valid byte on disk but a separator
        // in a Windows path), cannot be named by the program, so it is only reported.
        if (!replaced && name.find('\\') == std::string::npos)
            entries.push_back({std::move(name), std::string(native)});
        else if (leftOut)
            leftOut->push_back(Utf8ToCp1252Escaped(native));
    }
    std::sort(entries.begin(), entries.end(),
              [](const FolderListing::Entry& a, const FolderListing::Entry& b) { return LessNoCase1252(a.name, b.name); });
    if (leftOut)
        std::sort(leftOut->begin(), leftOut->end(), LessNoCase1252);
    return entries;
}

} // namespace

FolderListing::FolderListing(std::string_view winPattern, FileSystem::ListWhat what, std::vector<std::string>* leftOut)
    : folder_(WinPath::Folder(winPattern)), fd_(OpenFolder(folder_)),
      entries_(ReadEntries(fd_.get(), folder_, WinPath::FileName(winPattern), what, leftOut))
{
}

FolderListing::~FolderListing() = default;

FolderListing::FolderListing(FolderListing&&) noexcept = default;

void FolderListing::Keep(const std::function<bool(const Entry&)>& keep)
{
    // erase_if keeps the remaining entries in their order.
    std::erase_if(entries_, [&keep](const Entry& entry) { return !keep(entry); });
}

std::string FolderListing::PathOf(const Entry& entry) const
{
    return WinPath::Join(folder_, entry.name);
}

std::optional<FolderListing::Status> FolderListing::StatusOf(const Entry& entry) const
{
    struct stat st {};
    // Flag 0 follows links, relative to the folder held open, so a folder put at the path since is
    // never consulted.
    if (::fstatat(fd_.get(), entry.native.c_str(), &st, 0) != 0)
        return std::nullopt;
    Status status;
    status.regular = S_ISREG(st.st_mode);
    status.identity = FileIdentity::Of(st);
    using Clock = std::chrono::system_clock;
    // These are the whole seconds the clock's duration can hold, less one, so adding the
    // nanoseconds (always under a second) cannot overflow; with a 64-bit nanosecond duration that
    // is about 9.2e9 seconds, roughly 292 years either side of the epoch.
    constexpr auto kMaxSeconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::max()).count() - 1;
    if (st.st_mtim.tv_sec >= -kMaxSeconds && st.st_mtim.tv_sec <= kMaxSeconds)
        status.modified = Clock::time_point(std::chrono::duration_cast<Clock::duration>(
            std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
    return status;
}

} // namespace fw
