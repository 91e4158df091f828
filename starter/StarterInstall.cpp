#include "starter/StarterInstall.h"

#include "fw/core/DriveMap.h"
#include "machmult/MachineDoc.h"
#include "model/JobPaths.h"
#include "model/ShapeCatalog.h"
#include "model/ToolDoc.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int error = errno)
{
    throw std::runtime_error(what + " " + path.string() + ": " + std::generic_category().message(error));
}

// A file descriptor closed with its owner.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// Absent, or a real folder (not a symbolic link) with nothing in it.
bool HoldsNothing(const fs::path& folder)
{
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return true;
        Fail("Cannot look at", folder);
    }
    return S_ISDIR(info.st_mode) && fs::is_empty(folder);
}

// Flushes a folder's entries to the disk; a file system that cannot sync a folder counts as done.
void SyncFolder(const fs::path& folder)
{
    const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0 || (::fsync(fd.Get()) != 0 && errno != EINVAL))
        Fail("Cannot sync", folder);
}

// A new file (never one that exists, nor through a link) holding the source's bytes, synced.
void CopyFile(const fs::path& source, const fs::path& target)
{
    std::ifstream in(source, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof())
        Fail("Cannot read", source, EIO);
    const Descriptor fd(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (fd.Get() < 0)
        Fail("Cannot create", target);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno != EINTR)
            Fail("Cannot write", target);
        done += written < 0 ? 0 : std::size_t(written);
    }
    if (::fsync(fd.Get()) != 0)
        Fail("Cannot sync", target);
}

// Copies the folders and regular files below source into target (which exists); returns the
// number of files.
int CopyTree(const fs::path& source, const fs::path& target)
{
    int files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
        const fs::path to = target / entry.path().filename();
        if (entry.is_symlink())
            Fail("The catalogue holds a link:", entry.path(), EINVAL);
        if (entry.is_directory()) {
            fs::create_directory(to);
            files += CopyTree(entry.path(), to);
            SyncFolder(to);
        } else if (entry.is_regular_file()) {
            CopyFile(entry.path(), to);
            ++files;
        } else {
            Fail("The catalogue holds something else than files and folders:", entry.path(), EINVAL);
        }
    }
    return files;
}

void MoveNew(int fromFolder, const fs::path& from, int toFolder, const fs::path& to)
{
    if (::renameat2(fromFolder, from.c_str(), toFolder, to.c_str(), RENAME_NOREPLACE) != 0)
        Fail("Cannot put in place", to);
}

// Moves what staging holds into destination: the folder itself when destination is absent, else
// each entry into the empty folder.
void PutInPlace(const fs::path& staging, const fs::path& destination)
{
    if (!fs::exists(fs::symlink_status(destination))) {
        MoveNew(AT_FDCWD, staging, AT_FDCWD, destination);
        return;
    }
    const Descriptor folder(::open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.Get() < 0)
        Fail("Cannot open", destination);
    for (const fs::directory_entry& entry : fs::directory_iterator(staging))
        MoveNew(AT_FDCWD, entry.path(), folder.Get(), entry.path().filename());
    fs::remove(staging);
}

// Fills destination (absent or empty) with a copy of source; returns the number of files.
int Place(const fs::path& source, const fs::path& destination)
{
    const fs::path parent = destination.parent_path();
    fs::create_directories(parent);
    const fs::path staging =
        parent / (".varnex-starter-" + destination.filename().string() + "-" + std::to_string(::getpid()) + ".tmp");
    if (!fs::create_directory(staging))
        Fail("Cannot make the temporary folder", staging, EEXIST);
    try {
        const int files = CopyTree(source, staging);
        SyncFolder(staging);
        PutInPlace(staging, destination);
        SyncFolder(destination);
        SyncFolder(parent);
        return files;
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        throw;
    }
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
    const fw::DriveMap& drives = fw::DriveMap::Instance();
    return {
        {"shapes", true, data_ / "Kestrom/Shapes", drives.ToNative(ShapeCatalog::GetShapeDirectory())},
        {"tools", true, data_ / "Kestrom/Tools", drives.ToNative(CToolDoc::GetToolDirectory())},
        {"machines", true, data_ / "Kestrom/Machines", drives.ToNative(CMachineDoc::GetMachineDirectory())},
        {"files of the sample job", false, data_ / "Kestrom/Jobs",
         drives.ToNative(jobs::DefaultDrive() + jobs::Directory())},
    };
}

std::vector<std::string> StarterInstall::Run() const
{
    const std::vector<Placement> placements = Placements();
    for (const Placement& p : placements)
        if (p.catalogue && !HoldsNothing(p.destination))
            return {};
    std::vector<std::string> lines;
    for (const Placement& p : placements) {
        if (HoldsNothing(p.destination))
            lines.push_back(std::to_string(Place(p.source, p.destination)) + " " + p.what + " in " +
                            p.destination.string());
        else
            lines.push_back("No " + std::string(p.what) + ": " + p.destination.string() + " holds files already");
    }
    return lines;
}
