/*
 * Tests zr::CFile against real files in a per-test TempFolder on a POSIX system: opening under
 * each flag combination, sharing modes between two handles, FIFOs with no other end, reading,
 * writing, seeking and length, byte-range locks, handle ownership, duplication, path names, status
 * and rename/remove. Checks of failures go through OsErrorOf, which turns a thrown
 * CzrFileException into its OS error number so it can be compared with errno values such as EBADF
 * and ENOENT. Several tests look under CFile at the descriptor with fcntl or stat to see what it
 * really did.
 */
#include "baselib/File.h"
#include "convert/except/zrException.h"
#include "tests/baselib/TempFolder.h"
#include "tests/support/BoundedRun.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using zr::CFile;
using zr::CFileStatus;

namespace {

// Reads the whole file as raw bytes through the stream buffer, for comparing with expected
// contents.
std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Returns the OS error of a CzrFileException thrown by f, or 0 when f returns normally; other
// exceptions pass through to the test.
template <class F> int OsErrorOf(F f)
{
    try {
        f();
    } catch (const CzrFileException& e) {
        return e.GetOsError();
    }
    return 0;
}

TEST(CFile, OpenFlagsTable)
{
    TempFolder folder;
    // One row per flag combination: what is on disk before, the flags, whether Open succeeds and
    // what is on disk after.
    const struct {
        const char* name;
        const char* existing;   // nullptr: no file there before
        std::uint32_t flags;
        bool opens;
        const char* after;      // contents afterwards; nullptr: no file
    } cases[] = {
        {"read an existing file", "abc", CFile::modeRead, true, "abc"},
        {"read a missing file", nullptr, CFile::modeRead, false, nullptr},
        {"write a missing file", nullptr, CFile::modeWrite, false, nullptr},
        {"create", nullptr, CFile::modeCreate | CFile::modeWrite, true, ""},
        {"create truncates", "abc", CFile::modeCreate | CFile::modeReadWrite, true, ""},
        {"create without truncating", "abc", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, true, "abc"},
        {"access 3 is refused", "abc", 3u, false, "abc"},
        {"an unknown sharing mode is refused", "abc", 0x50u, false, "abc"},
        {"not inherited", "abc", CFile::modeRead | CFile::modeNoInherit, true, "abc"},
    };
    for (const auto& c : cases) {
        // Each row removes the file and then writes its own starting contents, so no row sees
        // another row's leftovers.
        const std::string path = folder.Path("f.bin");
        std::filesystem::remove(path);
        if (c.existing)
            folder.Write("f.bin", c.existing);
        CFile file;
        // A failed open must also leave the handle at hFileNull and the path empty, checked on the
        // next two lines.
        EXPECT_EQ(file.Open(path.c_str(), c.flags), c.opens) << c.name;
        EXPECT_EQ(file.GetHandle() != CFile::hFileNull, c.opens) << c.name;
        EXPECT_STREQ(file.GetFilePath(), c.opens ? path.c_str() : "") << c.name;
        // modeNoInherit must show up as FD_CLOEXEC on the descriptor.
        if (c.opens && (c.flags & CFile::modeNoInherit)) {
            EXPECT_TRUE(::fcntl(file.GetHandle(), F_GETFD) & FD_CLOEXEC) << c.name;
        }
        // Abort releases the handle whether or not the open succeeded, before the file on disk is
        // inspected.
        file.Abort();
        EXPECT_EQ(std::filesystem::exists(path), c.after != nullptr) << c.name;
        if (c.after) {
            EXPECT_EQ(Contents(path), c.after) << c.name;
        }
    }
    CFile file;
    // Null and empty paths both make Open return false rather than throw.
    EXPECT_FALSE(file.Open(nullptr, CFile::modeRead));
    EXPECT_FALSE(file.Open("", CFile::modeRead));
}

TEST(CFile, SharingTable)
{
    TempFolder folder;
    const std::string path = folder.Write("shared.bin", "x");
    const struct {
        std::uint32_t first, second;
        bool secondOpens;
    } cases[] = {
        {CFile::shareExclusive, CFile::shareDenyNone, false},
        {CFile::shareCompat, CFile::shareCompat, false},
        {CFile::shareDenyRead, CFile::shareDenyNone, false},
        {CFile::shareDenyWrite, CFile::shareDenyWrite, true},
        {CFile::shareDenyNone, CFile::shareDenyWrite, true},
        {CFile::shareDenyNone, CFile::shareExclusive, false},
    };
    for (const auto& c : cases) {
        // Both handles are destroyed at the end of each row, so every row starts with the file
        // unopened.
        CFile first, second;
        ASSERT_TRUE(first.Open(path.c_str(), CFile::modeRead | c.first));
        // Expected: exclusive and compat refuse any second open, deny-read refuses a second
        // reader, deny-write admits a second deny-write reader, and deny-none admits a deny-write
        // open but not an exclusive one.
        EXPECT_EQ(second.Open(path.c_str(), CFile::modeRead | c.second), c.secondOpens)
            << std::hex << c.first << " then " << c.second;
    }
    CFile again;
    EXPECT_TRUE(again.Open(path.c_str(), CFile::modeRead));   // the locks went with the handles
}

// A FIFO whose other end nobody holds: reading opens at once and reads its end, writing is
// refused; neither waits.
TEST(CFile, AFifoWithoutItsOtherEndOpensWithoutWaiting)
{
    TempFolder folder;
    const std::string path = folder.Path("pipe.prt");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    for (const std::uint32_t flags : {CFile::modeRead, CFile::modeWrite}) {
        CFile file;
        bool opened = false;
        {
            // The braces limit the Watchdog to the open call alone; its callback releases the FIFO
            // at path.
            const testsupport::Watchdog watchdog("the open of a FIFO with flags " + std::to_string(flags),
                                                 [&] { testsupport::ReleaseFifo(path); });
            opened = file.Open(path.c_str(), flags);
        }
        EXPECT_EQ(opened, flags == CFile::modeRead) << flags;
        if (flags == CFile::modeRead) {
            char buffer[4];
            // With no writer, reading the FIFO returns 0 bytes at once instead of blocking.
            EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
        }
    }
}

TEST(CFile, ReadWriteSeekAndLength)
{
    TempFolder folder;
    const std::string path = folder.Path("rw.bin");
    // modeCreate on a path with no file makes an empty file opened for both reading and writing.
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
    ASSERT_NE(file.GetHandle(), CFile::hFileNull);
    EXPECT_TRUE(file.Write("hello", 5));
    // A zero-byte write counts as success.
    EXPECT_TRUE(file.Write("", 0));
    EXPECT_EQ(file.GetPosition(), 5);
    EXPECT_EQ(file.Seek(1, CFile::begin), 1);
    EXPECT_EQ(file.GetLength(), 5);
    EXPECT_EQ(file.GetPosition(), 1);   // kept across GetLength
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, 0), 0u);
    // From position 1 the read returns the 4 remaining bytes; the buffer was zero-filled so the
    // comparison below finds a terminator.
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "ello");
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
    // After the reads the position is 5, so -2 from the current position gives 3.
    EXPECT_EQ(file.Seek(-2, CFile::current), 3);
    // An unknown origin and a target before the start both return -1 rather than throw.
    EXPECT_EQ(file.Seek(0, 7), -1);
    EXPECT_EQ(file.Seek(-10, CFile::begin), -1);
    EXPECT_EQ(file.SeekToEnd(), 5);
    file.SeekToBegin();
    EXPECT_EQ(file.GetPosition(), 0);
    // Cuts "hello" to "he", which the final contents check confirms after Close.
    file.SetLength(2);
    EXPECT_EQ(file.GetLength(), 2);
    file.Flush();
    file.Close();
    EXPECT_EQ(file.GetHandle(), CFile::hFileNull);
    EXPECT_STREQ(file.GetFilePath(), "");
    EXPECT_EQ(Contents(path), "he");
}

TEST(CFile, FailedSystemCallsThrowFileExceptions)
{
    TempFolder folder;
    const std::string path = folder.Write("ro.bin", "abc");
    // Calls needing a descriptor throw with EBADF on a CFile that was never opened, while Close on
    // it does nothing.
    CFile closed;
    EXPECT_EQ(OsErrorOf([&] { closed.GetPosition(); }), EBADF);
    EXPECT_EQ(OsErrorOf([&] { closed.Flush(); }), EBADF);
    EXPECT_EQ(OsErrorOf([&] { closed.Duplicate(); }), EBADF);
    EXPECT_NO_THROW(closed.Close());
    CFile reading(path.c_str(), CFile::modeRead);
    // On a read-only handle SetLength and a zero-length LockRange throw with EINVAL, but Write
    // returns false instead of throwing.
    EXPECT_EQ(OsErrorOf([&] { reading.SetLength(0); }), EINVAL);
    EXPECT_EQ(OsErrorOf([&] { reading.LockRange(0, 0); }), EINVAL);
    EXPECT_FALSE(reading.Write("x", 1));
    EXPECT_EQ(OsErrorOf([&] { CFile::Remove(folder.Path("missing").c_str()); }), ENOENT);
    EXPECT_EQ(OsErrorOf([&] { CFile::Rename(folder.Path("missing").c_str(), path.c_str()); }), ENOENT);
    EXPECT_EQ(OsErrorOf([&] { CFile::Remove(nullptr); }), EFAULT);
    EXPECT_EQ(OsErrorOf([&] { CFile::SetStatus(folder.Path("missing").c_str(), CFileStatus{}); }), ENOENT);
}

TEST(CFile, RangeLocksKeepOutOtherHandles)
{
    TempFolder folder;
    const std::string path = folder.Write("lock.bin", "0123456789");
    // Both handles share with deny-none, so both opens succeed and only the range locks can
    // conflict.
    CFile a(path.c_str(), CFile::modeReadWrite | CFile::shareDenyNone);
    CFile b(path.c_str(), CFile::modeReadWrite | CFile::shareDenyNone);
    a.LockRange(0, 4);
    // Bytes 2 to 5 overlap a's lock on 0 to 3 and fail at once with EAGAIN; bytes 4 to 7 only
    // adjoin it, and after the unlock bytes 0 to 1 are free.
    EXPECT_EQ(OsErrorOf([&] { b.LockRange(2, 4); }), EAGAIN);
    EXPECT_NO_THROW(b.LockRange(4, 4));
    a.UnlockRange(0, 4);
    EXPECT_NO_THROW(b.LockRange(0, 2));
}

TEST(CFile, HandlesAreClosedOnlyWhenOwned)
{
    TempFolder folder;
    const std::string path = folder.Write("h.bin", "abc");
    // Keeps the descriptor number past the CFile's lifetime; fcntl returning -1 shows the
    // destructor closed it.
    int owned = -1;
    {
        CFile file(path.c_str(), CFile::modeRead);
        owned = file.GetHandle();
    }
    EXPECT_EQ(::fcntl(owned, F_GETFD), -1);
    const int raw = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(raw, 0);
    {
        // A CFile built from an existing descriptor uses it as given and leaves it open when
        // destroyed, so the test closes raw itself.
        CFile borrowed(raw);
        EXPECT_EQ(borrowed.GetHandle(), raw);
    }
    EXPECT_NE(::fcntl(raw, F_GETFD), -1);
    ::close(raw);
}

TEST(CFile, DuplicateSharesTheFile)
{
    TempFolder folder;
    const std::string path = folder.Path("dup.bin");
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    // The copy gets its own descriptor and the same path, yet writes through it move the
    // original's position too.
    const std::unique_ptr<CFile> copy = file.Duplicate();
    EXPECT_NE(copy->GetHandle(), file.GetHandle());
    EXPECT_STREQ(copy->GetFilePath(), path.c_str());
    EXPECT_TRUE(copy->Write("ab", 2));
    EXPECT_EQ(file.GetPosition(), 2);   // one file position
    file.Close();
    // Closing the original leaves the copy usable.
    EXPECT_TRUE(copy->Write("c", 1));
    copy->Close();
    EXPECT_EQ(Contents(path), "abc");
}

TEST(CFile, NamesComeFromTheFullPath)
{
    TempFolder folder;
    const std::string path = folder.Write("Part.prt", "");
    std::filesystem::create_directory(folder.Path("sub"));
    const std::filesystem::path saved = std::filesystem::current_path();
    // The working directory is moved so the relative path resolves, and restored before the ASSERT
    // so a failure leaves it as it was.
    std::filesystem::current_path(std::filesystem::path(path).parent_path());
    CFile file;
    const bool opened = file.Open("./sub/../Part.prt", CFile::modeRead);
    std::filesystem::current_path(saved);
    ASSERT_TRUE(opened);
    // The stored path is the resolved full path, not the text passed to Open.
    EXPECT_STREQ(file.GetFilePath(), path.c_str());
    EXPECT_STREQ(file.GetFileName(), "Part.prt");
    EXPECT_STREQ(file.GetFileTitle(), "Part.prt");
    // Afterwards the handle reads hFileNull and the path is the new text exactly as given.
    file.SetFilePath("other");
    EXPECT_EQ(file.GetHandle(), CFile::hFileNull);
    EXPECT_STREQ(file.GetFilePath(), "other");
}

TEST(CFile, StatusReadAndSet)
{
    TempFolder folder;
    const std::string path = folder.Write("s.bin", "12345");
    CFileStatus status;
    // readOnly must clear every write bit (mask 0222) on the file.
    status.attribute = CFileStatus::readOnly;
    status.mtime = zr::CTime(978307200);
    CFile::SetStatus(path.c_str(), status);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 978307200);
    EXPECT_EQ(st.st_mode & 0222, 0u);

    // The static GetStatus reads back size, attribute, times and full name; ctime reports the
    // value just set as the mtime.
    ASSERT_TRUE(CFile::GetStatus(path.c_str(), status));
    EXPECT_EQ(status.size, 5);
    EXPECT_EQ(status.attribute, CFileStatus::readOnly);
    EXPECT_EQ(status.mtime.GetTime(), 978307200);
    EXPECT_EQ(status.ctime.GetTime(), 978307200);
    EXPECT_STREQ(status.fullName, path.c_str());

    status.attribute = 0;
    status.mtime = zr::CTime(1000000000);
    status.atime = zr::CTime(1000000001);
    CFile::SetStatus(path.c_str(), status);   // a read-only file takes its attributes first
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IWUSR, 0u);
    EXPECT_EQ(st.st_mtime, 1000000000);
    EXPECT_EQ(st.st_atime, 1000000001);

    // GetStatus on an open CFile reads that file's status.
    CFile file(path.c_str(), CFile::modeRead);
    ASSERT_TRUE(file.GetStatus(status));
    EXPECT_EQ(status.size, 5);
    EXPECT_EQ(status.attribute, 0);
    EXPECT_EQ(status.mtime.GetTime(), 1000000000);
    CFile none;
    // On a CFile with no file GetStatus still succeeds and reports size 0.
    ASSERT_TRUE(none.GetStatus(status));
    EXPECT_EQ(status.size, 0);
    // A missing path or null returns false instead of throwing, unlike Remove(nullptr), which
    // throws with EFAULT.
    EXPECT_FALSE(CFile::GetStatus(folder.Path("missing").c_str(), status));
    EXPECT_FALSE(CFile::GetStatus(nullptr, status));
}

TEST(CFile, RenameAndRemove)
{
    TempFolder folder;
    const std::string from = folder.Write("a.bin", "x");
    const std::string to = folder.Path("b.bin");
    // Rename moves the file; Remove deletes it.
    CFile::Rename(from.c_str(), to.c_str());
    EXPECT_FALSE(std::filesystem::exists(from));
    EXPECT_EQ(Contents(to), "x");
    CFile::Remove(to.c_str());
    EXPECT_FALSE(std::filesystem::exists(to));
}

}  // namespace
