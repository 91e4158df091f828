#pragma once
// A file named by its Windows path (converted through the process-wide DriveMap), read and
// written without buffering.
//
// Sharing uses advisory flock locks, so it holds between files opened through this class (in this
// or another process): shareExclusive takes an exclusive lock, every other open a shared one. An
// open that cannot get its lock fails with sharingViolation: an exclusive open fails while the file
// is open elsewhere, and any open fails while it is open exclusively.

#include "fw/core/FwCoreExport.h"
#include "fw/core/ByteStream.h"
#include "fw/core/FileException.h"
#include "fw/core/FileIdentity.h"
#include "fw/core/FolderListing.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class AtomicFile;

class FW_CORE_EXPORT File : public ByteStream {
public:
    // Open flags, combined with '|': one access mode, one share mode, and the rest as needed.
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyNone = 0x0040,
        modeCreate = 0x1000,       // create when missing; empties an existing file unless...
        modeNoTruncate = 0x2000,   // ...this is given too
        typeBinary = 0x8000,       // bytes as they are (the only kind there is)
    };
    enum SeekPosition { begin, current, end };

    File() = default;
    // Opens or throws the FileException Open would report.
    File(std::string_view winPath, unsigned flags);
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    ~File() override;   // closes, ignoring errors

    // Opens the file; on failure returns false and fills *error when given. A missing file is
    // fileNotFound, and so is a missing folder on its path unless the open creates the file
    // (modeCreate: badPath); a folder or other non-regular file is invalidFile. An open to write
    // follows links as a save does (WalkToWrite): a link of another user's, of the file or of a
    // folder on the way, is refused (linkOfOtherUser). An open file is closed first.
    bool Open(std::string_view winPath, unsigned flags, FileException* error = nullptr);
    // Opens a file a listing found, by its name on disk in the listed folder, to read it
    // (modeRead | shareDenyNone); fails as Open does.
    bool Open(const FolderListing& folder, const FolderListing::Entry& entry, FileException* error = nullptr);
    bool IsOpen() const { return fd_ >= 0; }
    // The length the open file had when it was opened (what GetLength told then).
    std::uint64_t OpenedLength() const { return openedLength_; }
    // The Windows path the file was opened with.
    const std::string& GetFilePath() const { return path_; }
    // Which file is open (FileIdentity): the one at the end of the path's links; nothing when closed.
    std::optional<FileIdentity> Identity() const { return fd_ >= 0 ? FileIdentity::Of(fd_) : std::nullopt; }

    // Every operation below throws FileException on failure (invalidFile on a closed file).
    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* buffer, std::size_t count) override;
    // Moves the position and returns it; a position before the start is badSeek.
    std::uint64_t Seek(std::int64_t offset, SeekPosition from);
    std::uint64_t GetPosition() override;
    std::uint64_t GetLength() override;
    void SetLength(std::uint64_t length);
    // Reads from the current position to the end. A file with more than maxSize bytes left, or
    // one that ends before its length says, is an invalid file.
    std::vector<std::uint8_t> ReadToEnd(std::uint64_t maxSize);
    // Writes the file's data through to the disk (fsync).
    void Flush();
    void Close();

private:
    friend class AtomicFile;

    // Opens a Linux path, relative to an open folder (or AT_FDCWD), with open(2) flags; path is the
    // Windows name errors carry.
    bool OpenNative(int folder, const std::filesystem::path& native, int openFlags, bool exclusive, std::string path,
                    FileException* error);
    // Makes name in the folder open at folder as a new file and opens it to write (O_EXCL, never
    // through a link); false when the name is taken, FileException on path for any other failure.
    // For a save's temporary file: one made so is a new, empty regular file under a name only that
    // save uses, so it needs no check of its kind, no O_NONBLOCK and no lock.
    bool CreateNew(int folder, const std::filesystem::path& name, std::string path);
    void CheckOpen() const;
    [[noreturn]] void Fail(int error) const;

    int fd_ = -1;
    std::uint64_t openedLength_ = 0;
    std::string path_;
};

} // namespace fw
