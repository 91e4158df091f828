#include "fw/core/File.h"

#include "fw/core/Descriptor.h"
#include "fw/core/DriveMap.h"
#include "fw/core/FileEnv.h"
#include "fw/core/LinkChain.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

constexpr unsigned kAccessMask = 0x0003;
constexpr std::size_t kMaxChunk = std::size_t(1) << 30;   // per read/write call

int OpenFlagsFor(unsigned flags)
{
    int access = O_RDONLY;
    switch (flags & kAccessMask) {
    case File::modeRead: access = O_RDONLY; break;
    case File::modeWrite: access = O_WRONLY; break;
    case File::modeReadWrite: access = O_RDWR; break;
    default: return -1;
    }
    return access | ((flags & File::modeCreate) ? O_CREAT : 0);
}

// Why open(2) failed. A missing folder is badPath for an open that creates the file (the caller
// may make the folders and try again); an open of an existing file finds no file there either
// way, so both are fileNotFound for it.
FileException::Cause OpenFailure(const std::filesystem::path& native, int openFlags, int error)
{
    std::error_code ec;
    if (error == ENOENT && (openFlags & O_CREAT) && !std::filesystem::is_directory(native.parent_path(), ec))
        return FileException::badPath;
    return FileException::FromErrno(error);
}

// The place a write of native goes to (WalkToWrite). Its folder missing, an open that would not
// create the file finds no file, as the system's open says.
WritePlace PlaceToWrite(const std::filesystem::path& native, const std::string& path, int openFlags)
{
    try {
        return WalkToWrite(native, path);
    } catch (const FileException& e) {
        if (e.cause() == FileException::badPath && !(openFlags & O_CREAT))
            throw FileException(FileException::fileNotFound, path, ENOENT);
        throw;
    }
}

// A write's file that became a link after its walk is not opened (O_NOFOLLOW): error names that
// link and its owner where another user owns it, as the walk would have.
void NameLinkPutInPlace(const std::filesystem::path& native, const std::string& path, FileException& error)
{
    try {
        RefuseLinksOfOthers(native, path);
    } catch (const FileException& e) {
        error = e;
    }
}

} // namespace

File::File(std::string_view winPath, unsigned flags)
{
    FileException error;
    if (!Open(winPath, flags, &error))
        throw error;
}

File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), openedLength_(other.openedLength_), path_(std::move(other.path_))
{
}

File& File::operator=(File&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        openedLength_ = other.openedLength_;
        path_ = std::move(other.path_);
    }
    return *this;
}

File::~File()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool File::Open(std::string_view winPath, unsigned flags, FileException* error)
{
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    path_.clear();
    int openFlags = OpenFlagsFor(flags);
    if (openFlags < 0) {
        if (error)
            *error = FileException(FileException::invalidFile, std::string(winPath), EINVAL);
        return false;
    }
    std::filesystem::path native;
    WritePlace place;
    const bool write = (flags & kAccessMask) != modeRead;
    try {
        native = DriveMap::Instance().ToNative(winPath);
        // A write goes through links only as a save does: to the end of a chain of this user's or
        // root's links, never through a link put there since, in the folder the walk approved
        // whatever stands under its name by now.
        if (write) {
            place = PlaceToWrite(native, std::string(winPath), openFlags);
            openFlags |= O_NOFOLLOW;
            FileEnv::Current().BeforeWriting(place.folder->get(), place.name);
        }
    } catch (const FileException& e) {
        if (error)
            *error = e;
        return false;
    }
    if (!OpenNative(write ? place.folder->get() : AT_FDCWD, write ? place.name : native, openFlags,
                    (flags & shareExclusive) != 0, std::string(winPath), error)) {
        if (write && error && error->osError() == ELOOP)
            NameLinkPutInPlace(native, std::string(winPath), *error);
        return false;
    }
    const bool truncate = (flags & modeCreate) && !(flags & modeNoTruncate) && (flags & kAccessMask) != modeRead;
    if (truncate && ::ftruncate(fd_, 0) != 0) {
        const int e = errno;
        ::close(std::exchange(fd_, -1));
        if (error)
            *error = FileException(FileException::FromErrno(e), path_, e);
        return false;
    }
    if (truncate)
        openedLength_ = 0;
    return true;
}

bool File::Open(const FolderListing& folder, const FolderListing::Entry& entry, FileException* error)
{
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    return OpenNative(folder.fd_.get(), entry.native, O_RDONLY, false, folder.PathOf(entry), error);
}

bool File::OpenNative(int folder, const std::filesystem::path& native, int openFlags, bool exclusive, std::string path,
                      FileException* error)
{
    path_ = std::move(path);
    // O_NONBLOCK keeps a FIFO from blocking the open; non-regular files are refused below, and
    // O_NONBLOCK, the only status flag the open sets, is cleared again.
    const int fd = ::openat(folder, native.c_str(), openFlags | O_CLOEXEC | O_NONBLOCK, 0666);
    int failure = fd < 0 ? errno : 0;
    FileException::Cause cause = fd < 0 ? OpenFailure(native, openFlags, failure) : FileException::none;
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        failure = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        cause = FileException::invalidFile;
    } else if (fd >= 0 && (::fcntl(fd, F_SETFL, 0) != 0 ||
                           ::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0)) {
        failure = errno;
        cause = FileException::FromErrno(failure);
    }
    if (cause != FileException::none) {
        if (fd >= 0)
            ::close(fd);
        if (error)
            *error = FileException(cause, path_, failure);
        return false;
    }
    fd_ = fd;
    openedLength_ = std::uint64_t(st.st_size);
    return true;
}

bool File::CreateNew(int folder, const std::filesystem::path& name, std::string path)
{
    path_ = std::move(path);
    constexpr int openFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
    const int fd = ::openat(folder, name.c_str(), openFlags | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST)
        return false;
    if (fd < 0) {
        const int failure = errno;
        throw FileException(OpenFailure(name, openFlags, failure), path_, failure);
    }
    fd_ = fd;
    openedLength_ = 0;
    return true;
}

void File::CheckOpen() const
{
    if (fd_ < 0)
        throw FileException(FileException::invalidFile, path_, EBADF);
}

void File::Fail(int error) const
{
    throw FileException(FileException::FromErrno(error), path_, error);
}

std::size_t File::Read(void* buffer, std::size_t count)
{
    CheckOpen();
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd_, out + done, std::min(count - done, kMaxChunk));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            Fail(errno);
        if (n == 0)
            break;
        done += std::size_t(n);
    }
    return done;
}

void File::Write(const void* buffer, std::size_t count)
{
    CheckOpen();
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd_, in + done, std::min(count - done, kMaxChunk));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            Fail(n < 0 ? errno : ENOSPC);
        done += std::size_t(n);
    }
}

std::uint64_t File::Seek(std::int64_t offset, SeekPosition from)
{
    CheckOpen();
    const int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
    const off_t position = ::lseek(fd_, off_t(offset), whence);
    if (position < 0) {
        const int e = errno;
        throw FileException(e == EINVAL ? FileException::badSeek : FileException::FromErrno(e), path_, e);
    }
    return std::uint64_t(position);
}

std::uint64_t File::GetPosition()
{
    return Seek(0, current);
}

std::uint64_t File::GetLength()
{
    CheckOpen();
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        Fail(errno);
    return std::uint64_t(st.st_size);
}

std::vector<std::uint8_t> File::ReadToEnd(std::uint64_t maxSize)
{
    const std::uint64_t length = GetLength();
    const std::uint64_t position = GetPosition();
    const std::uint64_t left = length > position ? length - position : 0;
    if (left > maxSize)
        throw FileException(FileException::invalidFile, path_);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(left));
    if (Read(bytes.data(), bytes.size()) != bytes.size())
        throw FileException(FileException::invalidFile, path_);
    return bytes;
}

void File::SetLength(std::uint64_t length)
{
    CheckOpen();
    if (length > std::uint64_t(std::numeric_limits<off_t>::max()))
        Fail(EFBIG);
    if (::ftruncate(fd_, off_t(length)) != 0)
        Fail(errno);
}

void File::Flush()
{
    CheckOpen();
    if (::fsync(fd_) != 0)
        Fail(errno);
}

void File::Close()
{
    if (fd_ < 0)
        return;
    if (::close(std::exchange(fd_, -1)) != 0 && errno != EINTR)
        Fail(errno);
}

} // namespace fw
