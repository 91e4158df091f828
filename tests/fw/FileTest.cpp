/*
 * Tests fw::File against real files under fresh TempDrives folders, where a "C:\\" path names a
 * file in drives.C(): reads, writes, seeks and lengths, creation and truncation by flags, the
 * cause of each failed open, refusal to write through another user's link, sharing conflicts, use
 * after close and moves of an open file. Results are checked on disk through TempDrives::Get and
 * Put on native paths. The last test covers fw::MemoryStream and its fw::ByteStream base.
 */
#include "fw/core/File.h"

#include "fw/core/MemoryStream.h"
#include "tests/fw/OtherUserLinks.h"
#include "tests/fw/TempDrives.h"
#include "tests/fw/TestFileEnv.h"
#include "tests/support/BoundedRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using Cause = fw::FileException::Cause;
using F = fw::File;

class FileTest : public ::testing::Test {
protected:
    // Built before and destroyed after each test, so no test sees another's files.
    TempDrives drives;
};

TEST_F(FileTest, WritesReadsSeeksAndSizes)
{
    F file("C:\\Data.bin", F::modeCreate | F::modeReadWrite | F::shareExclusive | F::typeBinary);
    EXPECT_EQ(file.GetFilePath(), "C:\\Data.bin");
    file.Write("hello world", 11);
    EXPECT_EQ(file.GetPosition(), 11u);
    EXPECT_EQ(file.GetLength(), 11u);
    // Seek returns the new position: 11 bytes minus 5 from the end gives 6.
    EXPECT_EQ(file.Seek(-5, F::end), 6u);
    char buffer[16] = {};
    // Read returns the count it got, here the 5 bytes left after position 6, not the 16 asked for.
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 5u);
    EXPECT_EQ(std::string(buffer, 5), "world");
    // At the end Read returns 0 rather than throwing.
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
    EXPECT_EQ(file.Seek(2, F::begin), 2u);
    // Relative to the current position: 2 + 2 = 4.
    EXPECT_EQ(file.Seek(2, F::current), 4u);
    file.SetLength(3);
    EXPECT_EQ(file.GetLength(), 3u);
    file.Flush();
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    // After SetLength(3) the file on disk holds only the first three bytes of "hello world".
    EXPECT_EQ(TempDrives::Get(drives.C() / "Data.bin"), "hel");
}

TEST_F(FileTest, CreatesTruncatesOrKeepsAsTheFlagsSay)
{
    const fs::path native = drives.C() / "r.rec";
    struct Case { unsigned flags; const char* before; const char* after; };
    // Without modeNoTruncate, modeCreate empties an existing file; with it, an existing file is
    // kept and a missing one is made empty. Without modeCreate the file is kept, and so is it with
    // modeCreate plus modeRead.
    const Case cases[] = {
        {F::modeCreate | F::modeReadWrite, nullptr, ""},
        {F::modeCreate | F::modeReadWrite, "old", ""},
        {F::modeCreate | F::modeNoTruncate | F::modeReadWrite | F::shareExclusive, nullptr, ""},
        {F::modeCreate | F::modeNoTruncate | F::modeReadWrite | F::shareExclusive, "old", "old"},
        {F::modeReadWrite, "old", "old"},
        {F::modeCreate | F::modeRead, "old", "old"},
    };
    for (const Case& c : cases) {
        // Each row starts with no file, so a row with no bytes before tests creation; the previous
        // row's file was closed when its F left the loop's scope.
        fs::remove(native);
        if (c.before)
            TempDrives::Put(native, c.before);
        F file("C:\\r.rec", c.flags);
        EXPECT_EQ(TempDrives::Get(native), c.after) << c.flags;
    }
}

TEST_F(FileTest, ReportsWhyAnOpenFailed)
{
    // J1 holds B12.prt and J2 does not exist. A read of a missing file gives fileNotFound whether
    // or not its folder exists, but a create in a missing folder gives badPath, as does a path
    // through a regular file or an unknown drive. A folder, a fifo, the flags 0x0003 or ".." above
    // the drive give invalidFile.
    TempDrives::Put(drives.C() / "Jobs/J1/B12.prt", "x");
    ASSERT_EQ(::mkfifo((drives.C() / "fifo").c_str(), 0666), 0);
    struct Case { const char* path; unsigned flags; Cause cause; };
    const Case cases[] = {
        {"C:\\Jobs\\J1\\missing.prt", F::modeRead, Cause::fileNotFound},
        {"C:\\Jobs\\J2\\B12.prt", F::modeRead, Cause::fileNotFound},
        {"C:\\Jobs\\J2\\B12.prt", F::modeReadWrite, Cause::fileNotFound},
        {"C:\\Jobs\\J2\\B12.prt", F::modeCreate | F::modeWrite, Cause::badPath},
        {"C:\\Jobs\\J2\\B12.prt", F::modeCreate | F::modeNoTruncate | F::modeReadWrite, Cause::badPath},
        {"C:\\Jobs\\J1\\B12.prt\\x", F::modeRead, Cause::badPath},
        {"C:\\Jobs\\J1", F::modeRead, Cause::invalidFile},
        {"C:\\Jobs\\J1", F::modeWrite, Cause::invalidFile},
        {"C:\\fifo", F::modeRead, Cause::invalidFile},
        {"C:\\Jobs\\J1\\B12.prt", 0x0003, Cause::invalidFile},
        {"Q:\\x.prt", F::modeRead, Cause::badPath},
        {"C:\\..\\x.prt", F::modeCreate | F::modeWrite, Cause::invalidFile},
    };
    for (const Case& c : cases) {
        // Each open gets a watchdog, labelled with its path, whose callback releases the fifo.
        const testsupport::Watchdog watchdog(std::string("the open of ") + c.path,
                                             [&] { testsupport::ReleaseFifo(drives.C() / "fifo"); });
        F file;
        fw::FileException error;
        EXPECT_FALSE(file.Open(c.path, c.flags, &error)) << c.path;
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(error.cause(), c.cause) << c.path;
        // The error names the path in the form it was given.
        EXPECT_EQ(error.fileName(), c.path);
        // Without an error object, Open still reports failure by returning false.
        EXPECT_FALSE(file.Open(c.path, c.flags));   // no error object wanted
    }
    // The ".." row made nothing in the folder above the drives.
    EXPECT_FALSE(fs::exists(drives.Root() / "x.prt"));
    try {
        // The constructor throws on failure instead of returning false.
        F file("C:\\Jobs\\J1\\missing.prt", F::modeRead);
        ADD_FAILURE() << "opened a missing file";
    } catch (const fw::FileException& e) {
        // what() reads "ERROR: <cause> -- On File <path>", and osError keeps the errno.
        EXPECT_STREQ(e.what(), "ERROR: File Not Found -- On File C:\\Jobs\\J1\\missing.prt");
        EXPECT_EQ(e.osError(), ENOENT);
    }
}

// An open to write (a record file's, in place) goes through this user's and root's links to the
// file at the end, but not through a link of another user's, which it names with its owner; an
// open to read follows any link.
TEST_F(FileTest, WritesThroughNoLinkOfAnotherUser)
{
    if (const std::string why = other_user::Unavailable(); !why.empty())
        GTEST_SKIP() << why;
    TempDrives::Put(drives.Root() / "outside" / "T.REC", "records");
    fs::create_directories(drives.C() / "DISK");
    // T.REC is a link owned by the other user; OWN.REC is this user's own link to the same target.
    other_user::MakeLink(drives.Root() / "outside" / "T.REC", drives.C() / "DISK" / "T.REC");
    fs::create_symlink(drives.Root() / "outside" / "T.REC", drives.C() / "DISK" / "OWN.REC");
    // Every way of opening to write is refused, modeCreate | modeWrite too, so nothing truncates
    // the target.
    for (const unsigned flags : {F::modeCreate | F::modeNoTruncate | F::modeReadWrite | F::shareExclusive,
                                 F::modeCreate | F::modeWrite, unsigned(F::modeReadWrite)}) {
        F file;
        fw::FileException error;
        EXPECT_FALSE(file.Open("C:\\DISK\\T.REC", flags, &error)) << flags;
        EXPECT_EQ(error.cause(), Cause::linkOfOtherUser) << flags;
        EXPECT_EQ(error.link(), "C:\\DISK\\T.REC");
        EXPECT_EQ(error.linkOwner(), other_user::Name());
        EXPECT_EQ(error.fileName(), "C:\\DISK\\T.REC");
    }
    EXPECT_EQ(TempDrives::Get(drives.Root() / "outside" / "T.REC"), "records");
    // An open to read follows the other user's link: 7 bytes of "records".
    EXPECT_EQ(F("C:\\DISK\\T.REC", F::modeRead).ReadToEnd(100).size(), 7u);
    // Through its own link this user appends, giving "records+", and OWN.REC stays a link rather
    // than becoming a file.
    F own("C:\\DISK\\OWN.REC", F::modeCreate | F::modeNoTruncate | F::modeReadWrite);
    own.Seek(0, F::end);
    own.Write("+", 1);
    own.Close();
    EXPECT_EQ(TempDrives::Get(drives.Root() / "outside" / "T.REC"), "records+");
    EXPECT_TRUE(fs::is_symlink(drives.C() / "DISK" / "OWN.REC"));
}

// A link of another user's put in place of the file after the open's walk reached its folder is
// not followed: the open is refused, naming the link and its owner, and what it leads to keeps
// its bytes.
TEST_F(FileTest, WritesThroughNoLinkOfAnotherUserPutInPlaceAfterTheWalk)
{
    if (const std::string why = other_user::Unavailable(); !why.empty())
        GTEST_SKIP() << why;
    const fs::path outside = drives.Root() / "outside" / "T.REC";
    const fs::path file = drives.C() / "DISK" / "T.REC";
    TempDrives::Put(outside, "records");
    for (const unsigned flags : {F::modeCreate | F::modeNoTruncate | F::modeReadWrite, F::modeCreate | F::modeWrite,
                                 unsigned(F::modeReadWrite)}) {
        // Each round starts again from a plain file of this user's, since the previous round's
        // hook left a link there.
        fs::remove(file);
        TempDrives::Put(file, "own");
        TestFileEnv env;
        // Called with the name the open is about to write in its folder; it swaps the file for the
        // other user's link at that moment.
        env.beforeWriting = [&](int, const fs::path& name) {
            ASSERT_EQ(name, "T.REC");
            fs::remove(file);
            other_user::MakeLink(outside, file);
        };
        F opened;
        fw::FileException error;
        EXPECT_FALSE(opened.Open("C:\\DISK\\T.REC", flags, &error)) << flags;
        EXPECT_EQ(error.cause(), Cause::linkOfOtherUser) << flags;
        EXPECT_EQ(error.link(), "C:\\DISK\\T.REC") << flags;
        EXPECT_EQ(error.linkOwner(), other_user::Name()) << flags;
        // Refused after the swap, the open leaves the link's target unchanged.
        EXPECT_EQ(TempDrives::Get(outside), "records") << flags;
    }
}

TEST_F(FileTest, ExclusiveOpensConflict)
{
    TempDrives::Put(drives.C() / "shop.rec", "data");
    const unsigned exclusive = F::modeCreate | F::modeNoTruncate | F::modeReadWrite | F::shareExclusive;
    struct Case { unsigned first; unsigned second; bool secondOpens; };
    // An exclusive open conflicts with any other open, either way round; two deny-none opens
    // coexist even when the second writes; two deny-write readers coexist.
    const Case cases[] = {
        {exclusive, exclusive, false},
        {exclusive, F::modeRead | F::shareDenyNone, false},
        {exclusive, F::modeRead, false},
        {F::modeRead | F::shareDenyNone, exclusive, false},
        {F::modeRead | F::shareDenyWrite, exclusive, false},
        {F::modeRead | F::shareDenyNone, F::modeReadWrite | F::shareDenyNone, true},
        {F::modeRead | F::shareDenyWrite, F::modeRead | F::shareDenyWrite, true},
    };
    for (const Case& c : cases) {
        // The two opens differ in letter case from each other and from shop.rec on disk, yet meet
        // on the same file and its lock.
        F first("C:\\SHOP.rec", c.first);
        F second;
        fw::FileException error;
        EXPECT_EQ(second.Open("C:\\shop.REC", c.second, &error), c.secondOpens) << c.first << " then " << c.second;
        if (!c.secondOpens) {
            EXPECT_EQ(error.cause(), Cause::sharingViolation);
            // A conflict fails at once with EWOULDBLOCK rather than waiting.
            EXPECT_EQ(error.osError(), EWOULDBLOCK);
            // Closing the first open releases its lock, so the same second open then succeeds.
            first.Close();
            EXPECT_TRUE(second.Open("C:\\shop.REC", c.second));
        }
    }
    // No open here truncates, so the bytes survive every round.
    EXPECT_EQ(TempDrives::Get(drives.C() / "shop.rec"), "data");
}

TEST_F(FileTest, RefusesBadSeeksAndUseAfterClose)
{
    F file("C:\\s.bin", F::modeCreate | F::modeReadWrite);
    try {
        // A position before the start throws badSeek and leaves the position at 0.
        file.Seek(-1, F::begin);
        ADD_FAILURE() << "seeked before the start";
    } catch (const fw::FileException& e) {
        EXPECT_EQ(e.cause(), Cause::badSeek);
    }
    EXPECT_EQ(file.GetPosition(), 0u);
    file.Close();
    // The second Close does nothing.
    file.Close();   // closing twice is harmless
    char byte = 0;
    // After Close, and on an F that was never opened, each operation throws.
    EXPECT_THROW(file.Read(&byte, 1), fw::FileException);
    EXPECT_THROW(file.Write(&byte, 1), fw::FileException);
    EXPECT_THROW(file.GetLength(), fw::FileException);
    EXPECT_THROW(F().Flush(), fw::FileException);
}

TEST_F(FileTest, MovesOwnershipOfTheOpenFile)
{
    F a("C:\\m.bin", F::modeCreate | F::modeWrite | F::shareExclusive);
    // The open file moves to b and a is left closed.
    F b(std::move(a));
    EXPECT_FALSE(a.IsOpen());
    b.Write("ab", 2);
    F c;
    // Move assignment hands it on again, and writing continues at position 2.
    c = std::move(b);
    c.Write("c", 1);
    c.Close();
    EXPECT_EQ(TempDrives::Get(drives.C() / "m.bin"), "abc");
    // An exclusive open succeeds only if neither moved-from object still holds a lock.
    EXPECT_TRUE(F().Open("C:\\m.bin", F::modeRead | F::shareExclusive));   // no lock left behind
}

TEST(MemoryStream, ReadsWritesAndPositions)
{
    fw::MemoryStream s;
    s.Write("abcdef", 6);
    EXPECT_EQ(s.GetPosition(), 6u);
    s.SetPosition(2);
    // Writing 5 bytes from position 2 replaces "cdef" and grows the stream by one byte, to 7.
    s.Write("XYZWV", 5);
    EXPECT_EQ(s.GetLength(), 7u);
    EXPECT_EQ(std::string(s.Bytes().begin(), s.Bytes().end()), "abXYZWV");
    s.SetPosition(5);
    char buffer[8] = {};
    // From position 5 of 7 only 2 bytes remain.
    EXPECT_EQ(s.Read(buffer, sizeof buffer), 2u);
    EXPECT_EQ(std::string(buffer, 2), "WV");
    EXPECT_EQ(s.Read(buffer, sizeof buffer), 0u);
    // A zero-length write with a null pointer is accepted.
    s.Write(nullptr, 0);
    // Position 8 lies past the length of 7, so it throws std::out_of_range.
    EXPECT_THROW(s.SetPosition(8), std::out_of_range);

    // A stream built from bytes starts at position 0 and reads through its ByteStream base.
    fw::MemoryStream r({1, 2, 3});
    fw::ByteStream& stream = r;
    EXPECT_EQ(stream.GetLength(), 3u);
    EXPECT_EQ(stream.Read(buffer, 2), 2u);
    EXPECT_EQ(buffer[1], 2);
    EXPECT_EQ(stream.GetPosition(), 2u);
}

} // namespace
