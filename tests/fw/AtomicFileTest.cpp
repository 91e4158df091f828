#include "fw/core/AtomicFile.h"

#include "fw/core/CommitGroup.h"
#include "fw/core/File.h"
#include "fw/core/FileSystem.h"
#include "fw/core/LinkChain.h"
#include "tests/fw/OtherUserLinks.h"
#include "tests/fw/ChildProcess.h"
#include "tests/fw/FileAttributes.h"
#include "tests/fw/TempDrives.h"
#include "tests/fw/TestFileEnv.h"
#include "tests/fw/TemporaryNames.h"
#include "tests/support/BoundedRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <functional>
#include <cstdio>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Cause = fw::FileException::Cause;

class AtomicFileTest : public ::testing::Test {
protected:
    // Saves content in pieces of three bytes, as an archive writes field by field.
    static void Save(const char* path, const std::string& content)
    {
        fw::AtomicFile out(path);
        for (std::size_t i = 0; i < content.size(); i += 3)
            out.Write(content.data() + i, std::min<std::size_t>(3, content.size() - i));
        EXPECT_EQ(out.GetLength(), content.size());
        out.Commit();
    }

    // A save at path is refused for the link of uid 1000's at link, naming it, its owner and path.
    static void ExpectRefusedForLinkOfOtherUser(const char* path, const std::string& link)
    {
        try {
            Save(path, "part");
            ADD_FAILURE() << "saved " << path;
        } catch (const fw::FileException& e) {
            EXPECT_EQ(e.cause(), fw::FileException::linkOfOtherUser) << path;
            EXPECT_EQ(e.fileName(), path);
            EXPECT_EQ(e.link(), link) << path;
            EXPECT_EQ(e.linkOwner(), other_user::Name()) << path;
            EXPECT_EQ(std::string(e.what()),
                      "ERROR: " + link + " is a link of another user (" + other_user::Name() + ") -- On File " + path);
        }
    }

    // The temporary name a save of the file named name makes in this process, up to and with
    // the '-' before its random part.
    static std::string TemporaryPrefix(const std::string& name)
    {
        const std::string form = temporary_names::Temporary(name, ::getpid());
        return form.substr(0, form.rfind('-') + 1);
    }
    // The temporary name of that save with a random part that counts n (as counted names are).
    static std::string CountedName(const std::string& name, std::uint64_t n)
    {
        char digits[17];
        std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(n));
        return TemporaryPrefix(name) + digits + ".tmp";
    }

    TestFileEnv env;
    TempDrives drives;
    const fs::path jobs = drives.C() / "Jobs";
};

TEST_F(AtomicFileTest, CreatesAndReplacesLeavingNoTemporaryFile)
{
    fs::create_directories(jobs);
    Save("C:\\Jobs\\B12.prt", "first version");
    EXPECT_EQ(TempDrives::Get(jobs / "B12.prt"), "first version");
    Save("C:\\JOBS\\b12.PRT", "second");
    EXPECT_EQ(TempDrives::Get(jobs / "B12.prt"), "second");
    Save("C:\\Jobs\\empty.prt", "");
    EXPECT_EQ(TempDrives::Names(jobs), (std::vector<std::string>{"B12.prt", "empty.prt"}));
}

TEST_F(AtomicFileTest, AFailedSaveLeavesTheOldFileByteIdentical)
{
    std::string old;
    for (int b = 0; b < 256; ++b)
        old += char(b);
    const std::string replacement(5000, 'n');
    for (std::uint64_t failAfter : {0u, 1u, 2u, 3u, 4u, 4096u, 4999u}) {
        TempDrives::Put(jobs / "B12.prt", old);
        env.room = failAfter;
        try {
            Save("C:\\Jobs\\B12.prt", replacement);
            ADD_FAILURE() << "save succeeded failing after " << failAfter;
        } catch (const fw::FileException& e) {
            EXPECT_EQ(e.cause(), Cause::diskFull);
            EXPECT_EQ(e.fileName(), "C:\\Jobs\\B12.prt");
        }
        EXPECT_EQ(TempDrives::Get(jobs / "B12.prt"), old) << failAfter;
        EXPECT_EQ(TempDrives::Names(jobs), std::vector<std::string>{"B12.prt"}) << failAfter;
    }
    env.room = 5000;
    Save("C:\\Jobs\\B12.prt", replacement);   // exactly at the limit still fits
    EXPECT_EQ(TempDrives::Get(jobs / "B12.prt"), replacement);
}

TEST_F(AtomicFileTest, RefusesToCommitAfterAFailedWrite)
{
    TempDrives::Put(jobs / "B12.prt", "old");
    env.room = 2;
    fw::AtomicFile out("C:\\Jobs\\B12.prt");
    EXPECT_THROW(out.Write("new", 3), fw::FileException);
    env.room = std::numeric_limits<std::uint64_t>::max();
    out.Write("more", 4);
    EXPECT_THROW(out.Commit(), fw::FileException);
    EXPECT_EQ(TempDrives::Get(jobs / "B12.prt"), "old");
    EXPECT_EQ(TempDrives::Names(jobs), std::vector<std::string>{"B12.prt"});
}

TEST_F(AtomicFileTest, AbandonedSaveChangesNothing)
{
    TempDrives::Put(jobs / "B12.prt", "old");
    {
        fw::AtomicFile out("C:\\Jobs\\B12.prt");
        out.Write("new", 3);
        char byte;
        EXPECT_THROW(out.Read(&byte, 1), fw::FileException);
    }
    EXPECT_EQ(TempDrives::Get(jobs / "B12.prt"), "old");
    EXPECT_EQ(TempDrives::Names(jobs), std::vector<std::string>{"B12.prt"});
}

TEST_F(AtomicFileTest, ReportsMissingFoldersAndBadTargets)
{
    struct Case { const char* path; Cause cause; };
    const Case cases[] = {
        {"C:\\NoSuchFolder\\B12.prt", Cause::badPath},
        {"Q:\\B12.prt", Cause::badPath},
        {"C:\\..\\B12.prt", Cause::invalidFile},
    };
    for (const Case& c : cases) {
        try {
            fw::AtomicFile out(c.path);
            ADD_FAILURE() << "accepted " << c.path;
        } catch (const fw::FileException& e) {
            EXPECT_EQ(e.cause(), c.cause) << c.path;
        }
    }
    fs::create_directories(jobs / "Folder");
    try {
        fw::AtomicFile out("C:\\Jobs\\Folder");
        ADD_FAILURE() << "accepted a folder";
    } catch (const fw::FileException& e) {
        EXPECT_EQ(std::string(e.what()), "ERROR: Invalid File -- On File C:\\Jobs\\Folder");
    }
    EXPECT_EQ(TempDrives::Names(jobs), std::vector<std::string>{"Folder"});
}

TEST_F(AtomicFileTest, KeepsThePermissionsOfTheReplacedFile)
{
    TempDrives::Put(jobs / "B12.prt", "old");
    fs::permissions(jobs / "B12.prt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    Save("C:\\Jobs\\B12.prt", "new");
    EXPECT_EQ(fs::status(jobs / "B12.prt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(AtomicFileTest, RefusesToReplaceAReadOnlyFile)
{
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    TempDrives::Put(jobs / "B12.prt", "old");
    fs::permissions(jobs / "B12.prt", readOnly);
    try {
        Save("C:\\Jobs\\B12.prt", "new");
        ADD_FAILURE() << "replaced a read-only file";
    } catch (const fw::FileException& e) {
        EXPECT_EQ(e.cause(), Cause::accessDenied);
        EXPECT_EQ(std::string(e.what()), "ERROR: Access Denied -- On File C:\\Jobs\\B12.prt");
    }
    // Made read-only while the new bytes were being written: the commit is refused too.
    fs::permissions(jobs / "B12.prt", readOnly | fs::perms::owner_write);
    {
        fw::AtomicFile out("C:\\Jobs\\B12.prt");
        out.Write("new", 3);
        fs::permissions(jobs / "B12.prt", readOnly);
        EXPECT_THROW(out.Commit(), fw::FileException);
    }
    EXPECT_EQ(TempDrives::Get(jobs / "B12.prt"), "old");
    EXPECT_EQ(fs::status(jobs / "B12.prt").permissions(), readOnly);
    EXPECT_EQ(TempDrives::Names(jobs), std::vector<std::string>{"B12.prt"});
}

TEST_F(AtomicFileTest, CommitNewNeverReplacesAFile)
{
    fs::create_directories(jobs);
    fw::AtomicFile first("C:\\Jobs\\M 1.mlt");
    first.Write("first", 5);
    EXPECT_TRUE(first.CommitNew());

    fw::AtomicFile second("C:\\Jobs\\M 1.mlt");
    second.Write("second", 6);
    EXPECT_FALSE(second.CommitNew());
    EXPECT_THROW(second.Commit(), fw::FileException);   // spent
    EXPECT_EQ(TempDrives::Get(jobs / "M 1.mlt"), "first");
    EXPECT_EQ(TempDrives::Names(jobs), std::vector<std::string>{"M 1.mlt"});
}

TEST_F(AtomicFileTest, OfSaversRacingForOneNameExactlyOneGetsIt)
{
    fs::create_directories(jobs);
    constexpr int kSavers = 8;
    std::atomic<int> winners{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> savers;
    for (int i = 0; i < kSavers; ++i)
        savers.emplace_back([&, i] {
            fw::AtomicFile out("C:\\Jobs\\M 1.mlt");
            const std::string text = "saver " + std::to_string(i);
            out.Write(text.data(), text.size());
            while (!go)
                std::this_thread::yield();
            if (out.CommitNew())
                ++winners;
        });
    go = true;
    for (std::thread& t : savers)
        t.join();
    EXPECT_EQ(winners, 1);
    EXPECT_EQ(TempDrives::Get(jobs / "M 1.mlt").rfind("saver ", 0), 0u);
    EXPECT_EQ(TempDrives::Names(jobs), std::vector<std::string>{"M 1.mlt"});
}

TEST_F(AtomicFileTest, ANativePathSavesOutsideTheDrivesPastWhatHoldsTheTemporaryNames)
{
    // The first two names the save tries are taken by a link to another file and by a FIFO, which
    // the save must neither write through nor wait on.
    const fs::path folder = drives.Root() / "outside";
    const std::string name = "com.example.A.service";
    const fs::path target = folder / name;
    fs::create_directories(folder);
    TempDrives::Put(drives.Root() / "victim", "victim");
    constexpr std::uint64_t kFirst = 0xfffffffffffffff0;
    env.numbersFrom = kFirst;
    fs::create_symlink(drives.Root() / "victim", folder / CountedName(name, kFirst));
    ASSERT_EQ(::mkfifo((folder / CountedName(name, kFirst + 1)).c_str(), 0600), 0);

    {
        const testsupport::Watchdog watchdog("the save past a FIFO of a temporary name", [&] {
            testsupport::ReleaseFifo(folder / CountedName(name, kFirst + 1));
        });
        fw::AtomicFile out = fw::AtomicFile::AtNativePath(target);
        // The folder listed while the save is open shows the name it took: the one after the
        // link's and the FIFO's, so that it met both on its way.
        std::vector<std::string> names{CountedName(name, kFirst), CountedName(name, kFirst + 1),
                                       CountedName(name, kFirst + 2)};
        std::sort(names.begin(), names.end());
        EXPECT_EQ(TempDrives::Names(folder), names);
        out.Write("new", 3);
        out.Commit();
    }
    EXPECT_EQ(TempDrives::Get(target), "new");
    EXPECT_EQ(TempDrives::Get(drives.Root() / "victim"), "victim");
    EXPECT_TRUE(fs::is_symlink(folder / CountedName(name, kFirst)));
    EXPECT_TRUE(fs::is_fifo(folder / CountedName(name, kFirst + 1)));
    EXPECT_EQ(TempDrives::Names(folder).size(), 3u);

    // Errors name the native path.
    try {
        fw::AtomicFile missing = fw::AtomicFile::AtNativePath(folder / "no such folder" / "x");
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const fw::FileException& e) {
        EXPECT_EQ(e.cause(), Cause::badPath);
        EXPECT_EQ(e.fileName(), (folder / "no such folder" / "x").string());
    }
}

// A save through a link (here a chain of two) replaces the file at the chain's end and keeps the
// links, alone or in a commit group; a link that leads nowhere is refused, naming the link and
// where it leads.
TEST_F(AtomicFileTest, SavesThroughALinkToTheFileItNames)
{
    for (const bool grouped : {false, true}) {
        const fs::path root = drives.C() / (grouped ? "Grouped" : "Alone");
        const std::string win = grouped ? "C:\\Grouped\\J\\" : "C:\\Alone\\J\\";
        TempDrives::Put(root / "shared/B1.prt", "old");
        fs::create_directories(root / "J");
        fs::create_symlink("B1.prt", root / "shared/Latest.prt");
        fs::create_symlink("../shared/Latest.prt", root / "J/B1.prt");
        fs::create_symlink("../shared/Gone.prt", root / "J/B2.prt");
        {
            std::optional<fw::CommitGroup> group;
            if (grouped)
                group.emplace();
            Save((win + "B1.prt").c_str(), "new");
            try {
                fw::AtomicFile out(win + "B2.prt");
                ADD_FAILURE() << "saved through a dangling link";
            } catch (const fw::FileException& e) {
                EXPECT_EQ(e.cause(), Cause::linkNowhere);
                EXPECT_EQ(e.fileName(), win + "B2.prt");
                EXPECT_EQ(e.linkTarget(), win.substr(0, win.size() - 2) + "shared\\Gone.prt");
            }
            if (group) {
                EXPECT_TRUE(group->Commit().empty());
            }
        }
        EXPECT_EQ(TempDrives::Get(root / "shared/B1.prt"), "new") << grouped;
        EXPECT_EQ(fs::read_symlink(root / "J/B1.prt"), "../shared/Latest.prt") << grouped;
        EXPECT_EQ(fs::read_symlink(root / "shared/Latest.prt"), "B1.prt") << grouped;
        EXPECT_EQ(TempDrives::Names(root / "J"), (std::vector<std::string>{"B1.prt", "B2.prt"})) << grouped;
        EXPECT_EQ(TempDrives::Names(root / "shared"), (std::vector<std::string>{"B1.prt", "Latest.prt"})) << grouped;
    }
}

// A save through a chain with a link of another user's (uid 1000) is refused, naming that link
// and its owner, wherever the link stands in the chain; the file at the chain's end keeps its
// bytes and no temporary file is left.
TEST_F(AtomicFileTest, RefusesAChainWithALinkOfAnotherUserNamingItsOwner)
{
    if (const std::string why = other_user::Unavailable(); !why.empty())
        GTEST_SKIP() << why;
    const fs::path outside = drives.Root() / "outside";
    TempDrives::Put(outside / "victim", "victim");
    fs::create_directories(drives.C() / "shared");
    fs::create_directories(jobs);
    other_user::MakeLink(outside / "victim", jobs / "B9.prt");
    fs::create_symlink("../shared/Latest.prt", jobs / "B2.prt");
    other_user::MakeLink(outside / "victim", drives.C() / "shared" / "Latest.prt");
    struct Case { const char* path; const char* link; };
    const Case cases[] = {
        {"C:\\Jobs\\B9.prt", "C:\\Jobs\\B9.prt"},          // the file's own name
        {"C:\\Jobs\\B2.prt", "C:\\shared\\Latest.prt"},    // the second link of the chain
    };
    for (const Case& c : cases)
        ExpectRefusedForLinkOfOtherUser(c.path, c.link);
    EXPECT_EQ(TempDrives::Get(outside / "victim"), "victim");
    EXPECT_EQ(TempDrives::Names(outside), std::vector<std::string>{"victim"});
    EXPECT_EQ(TempDrives::Names(jobs), (std::vector<std::string>{"B2.prt", "B9.prt"}));
    EXPECT_EQ(TempDrives::Names(drives.C() / "shared"), std::vector<std::string>{"Latest.prt"});
}

// A user saves through links of their own and of root's: a process of uid 1000's saves through
// its own link to a link of root's, which leads to its file; the links stay.
TEST_F(AtomicFileTest, AUserSavesThroughItsOwnLinksAndRoots)
{
    if (const std::string why = other_user::Unavailable(); !why.empty())
        GTEST_SKIP() << why;
    TempDrives::Put(jobs / "shared" / "B1.prt", "old");
    fs::create_symlink("B1.prt", jobs / "shared" / "Latest.prt");
    other_user::MakeLink("shared/Latest.prt", jobs / "B1.prt");
    for (const fs::path& own : {jobs, jobs / "shared", jobs / "shared" / "B1.prt"})
        ASSERT_EQ(::lchown(own.c_str(), other_user::kUid, other_user::kGid), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool saved = false;
        if (::setgid(other_user::kGid) == 0 && ::setuid(other_user::kUid) == 0) {
            try {
                fw::AtomicFile out("C:\\Jobs\\B1.prt");
                out.Write("new", 3);
                out.Commit();
                saved = true;
            } catch (...) {
            }
        }
        ::_exit(saved ? 0 : 1);
    }
    int status = 0;
    for (int waited = 0; ::waitpid(child, &status, WNOHANG) == 0; ++waited) {
        if (waited == 3000) {   // 30 s
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            FAIL() << "the save of uid 1000 did not end";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save of uid 1000 failed";
    EXPECT_EQ(TempDrives::Get(jobs / "shared" / "B1.prt"), "new");
    EXPECT_EQ(fs::read_symlink(jobs / "B1.prt"), "shared/Latest.prt");
    EXPECT_EQ(fs::read_symlink(jobs / "shared" / "Latest.prt"), "B1.prt");
}

// A folder on the way to a file that another user (uid 1000) replaced by a link of theirs to a
// folder outside the drives is never written through: a save, a copy, an open to write and the
// making of folders are refused, naming that folder link and its owner, and nothing is written on
// either side of the link. The same link made by root is written through.
TEST_F(AtomicFileTest, WritesThroughNoFolderLinkOfAnotherUser)
{
    if (const std::string why = other_user::Unavailable(); !why.empty())
        GTEST_SKIP() << why;
    const fs::path outside = drives.Root() / "outside";
    TempDrives::Put(outside / "G1" / "B1.prt", "root's");
    TempDrives::Put(jobs / "Source.prt", "source");
    const char* const file = "C:\\Jobs\\J1\\G1\\B1.prt";
    struct Write { const char* what; std::function<void()> write; };
    const Write writes[] = {
        {"save", [&] { Save(file, "part"); }},
        {"copy", [&] { fw::FileSystem::CopyFile("C:\\Jobs\\Source.prt", file, false); }},
        {"open to write", [&] { fw::File(file, fw::File::modeCreate | fw::File::modeWrite); }},
        {"make folders", [&] { fw::FileSystem::CreateFolders("C:\\Jobs\\J1\\G1\\New\\B1.prt"); }},
    };
    struct Case { fs::path link; fs::path target; const char* name; };
    const Case cases[] = {
        {jobs / "J1" / "G1", outside / "G1", "C:\\Jobs\\J1\\G1"},   // the file's folder
        {jobs / "J1", outside, "C:\\Jobs\\J1"},                    // one above it
    };
    for (const Case& c : cases) {
        fs::remove_all(jobs / "J1");
        fs::create_directories(c.link.parent_path());
        other_user::MakeLink(c.target, c.link);
        for (const Write& w : writes) {
            try {
                w.write();
                ADD_FAILURE() << w.what << " through " << c.name;
            } catch (const fw::FileException& e) {
                EXPECT_EQ(e.cause(), Cause::linkOfOtherUser) << w.what << " through " << c.name;
                EXPECT_EQ(e.link(), c.name) << w.what;
                EXPECT_EQ(e.linkOwner(), other_user::Name()) << w.what;
                EXPECT_EQ(std::string(e.what()), std::string("ERROR: ") + c.name + " is a link of another user (" +
                                                     other_user::Name() + ") -- On File " + e.fileName());
            }
        }
        EXPECT_EQ(TempDrives::Get(outside / "G1" / "B1.prt"), "root's") << c.name;
        EXPECT_EQ(TempDrives::Names(outside / "G1"), std::vector<std::string>{"B1.prt"}) << c.name;
        EXPECT_EQ(TempDrives::Names(outside), std::vector<std::string>{"G1"}) << c.name;
        EXPECT_EQ(TempDrives::Names(jobs), (std::vector<std::string>{"J1", "Source.prt"})) << c.name;
    }
    fs::remove(jobs / "J1");
    fs::create_symlink(outside, jobs / "J1");   // root's own
    Save(file, "part");
    EXPECT_EQ(TempDrives::Get(outside / "G1" / "B1.prt"), "part");
    EXPECT_TRUE(fs::is_symlink(jobs / "J1"));
}

// Another user (uid 1000) who may write in the folders of a write's path swaps a folder or file of
// it for a link of theirs to a copy outside the drives of what it replaces (root's files, of other
// bytes), at each step of the write: before each name its walk looks at and before it takes its
// name (a save's rename, alone or in a group's commit; a record file's open), with the file a link
// of root's into another job's folder and without. Nothing outside is ever written: the write is
// refused, naming that link and its owner, or goes on in what it had opened (moved aside by then).
// A save, a paste, a save in a commit group, a record file and folders made.
TEST_F(AtomicFileTest, NothingIsWrittenThroughALinkOfAnotherUserSwappedInAtAnyStep)
{
    if (const std::string why = other_user::Unavailable(); !why.empty())
        GTEST_SKIP() << why;
    const fs::path outside = drives.Root() / "outside";
    const char* const file = "C:\\Jobs\\J1\\G1\\B1.prt";
    const struct {
        const char* what;
        std::function<void()> write;
    } writes[] = {
        {"a save", [&] { Save(file, "part"); }},
        {"a paste", [&] { fw::FileSystem::CopyFile("C:\\Jobs\\Source.prt", file, false); }},
        {"a commit group",
         [&] {
             fw::CommitGroup group;
             Save(file, "part");
             for (const fw::FileException& failure : group.Commit())
                 throw failure;
         }},
        {"a record file", [&] { fw::File(file, fw::File::modeCreate | fw::File::modeWrite).Write("part", 4); }},
        {"folders made", [] { fw::FileSystem::CreateFolders("C:\\Jobs\\J1\\G1\\New\\B1.prt"); }},
    };
    const struct {
        bool ownLink;   // J1\G1\B1.prt is root's link to J2\G2\B1.prt
        std::vector<fs::path> swapped;
    } routes[] = {
        {false, {"Jobs", "Jobs/J1", "Jobs/J1/G1", "Jobs/J1/G1/B1.prt"}},
        {true, {"Jobs", "Jobs/J1", "Jobs/J1/G1", "Jobs/J1/G1/B1.prt", "Jobs/J2", "Jobs/J2/G2", "Jobs/J2/G2/B1.prt"}},
    };
    for (const auto& w : writes) {
        for (const auto& route : routes) {
            for (const fs::path& name : route.swapped) {
                const fs::path swapped = drives.C() / name;
                const fs::path aside = swapped.parent_path() / (swapped.filename().string() + "-aside");
                for (int step = 1;; ++step) {
                    SCOPED_TRACE(std::string(w.what) + (route.ownLink ? " through root's link" : "") + ", " +
                                 name.string() + " swapped at step " + std::to_string(step));
                    for (const fs::path& made : {jobs, aside, outside})
                        fs::remove_all(made);
                    TempDrives::Put(jobs / "Source.prt", "part");
                    const fs::path end = jobs / (route.ownLink ? "J2/G2/B1.prt" : "J1/G1/B1.prt");
                    TempDrives::Put(end, "old");
                    fs::create_directories(jobs / "J1/G1");
                    if (route.ownLink)
                        fs::create_symlink("../../J2/G2/B1.prt", jobs / "J1/G1/B1.prt");
                    // The copy the link leads to: root's files, of other bytes.
                    const fs::path copy = outside / swapped.filename();
                    fs::create_directories(outside);
                    fs::copy(swapped, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
                    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(outside))
                        if (entry.is_regular_file() && !entry.is_symlink())
                            TempDrives::Put(entry.path(), "root's");
                    const std::map<std::string, std::string> before = TempDrives::Holdings(outside);
                    int steps = 0;
                    const auto swap = [&](int, const fs::path&) {
                        if (++steps == step)
                            other_user::SwapForLink(swapped, aside, copy);
                    };
                    std::optional<fw::FileException> refusal;
                    {
                        TestFileEnv swapping;
                        swapping.beforeName = swap;
                        swapping.beforeWriting = swap;
                        try {
                            w.write();
                        } catch (const fw::FileException& e) {
                            refusal = e;
                        }
                    }
                    EXPECT_EQ(TempDrives::Holdings(outside), before);
                    if (refusal) {
                        EXPECT_EQ(refusal->cause(), Cause::linkOfOtherUser) << refusal->what();
                        EXPECT_EQ(refusal->link(), fw::NameForUser(swapped));
                        EXPECT_EQ(refusal->linkOwner(), other_user::Name());
                    } else if (std::string(w.what) == "folders made") {
                        const fs::path made = jobs / "J1/G1/New";
                        EXPECT_TRUE(fs::is_directory(step <= steps && made.native().starts_with(swapped.native() + "/")
                                                         ? aside / made.lexically_relative(swapped)
                                                         : made));
                    } else {
                        // In the folder opened: moved aside when it was swapped.
                        const bool movedAside = step <= steps && end.native().starts_with(swapped.native() + "/");
                        EXPECT_EQ(TempDrives::Get(movedAside ? aside / end.lexically_relative(swapped) : end), "part");
                    }
                    if (step > steps)
                        break;   // every step of the write was taken
                }
            }
        }
    }
}

// A link of this user's leads a save only into folders that hold no link of another user's on the
// way, in the drives and outside them; the folder link is named.
TEST_F(AtomicFileTest, RefusesAnOwnLinkLeadingThroughAFolderLinkOfAnotherUser)
{
    if (const std::string why = other_user::Unavailable(); !why.empty())
        GTEST_SKIP() << why;
    const fs::path outside = drives.Root() / "outside";
    TempDrives::Put(outside / "G1" / "B1.prt", "root's");
    fs::create_directories(jobs / "J1");
    other_user::MakeLink(outside / "G1", jobs / "J1" / "G1");
    other_user::MakeLink(outside / "G1", outside / "via");
    fs::create_symlink("J1/G1/B1.prt", jobs / "B2.prt");
    fs::create_symlink(outside / "via" / "B1.prt", jobs / "B3.prt");
    fs::create_symlink("B3.prt", jobs / "B4.prt");
    struct Case { const char* path; std::string link; };
    const Case cases[] = {
        {"C:\\Jobs\\B2.prt", "C:\\Jobs\\J1\\G1"},   // into the drives
        {"C:\\Jobs\\B3.prt", (outside / "via").string()},   // out of them
        {"C:\\Jobs\\B4.prt", (outside / "via").string()},   // at a further link of the chain
    };
    for (const Case& c : cases)
        ExpectRefusedForLinkOfOtherUser(c.path, c.link);
    EXPECT_EQ(TempDrives::Get(outside / "G1" / "B1.prt"), "root's");
    EXPECT_EQ(TempDrives::Names(outside / "G1"), std::vector<std::string>{"B1.prt"});
}

// A save onto a chain of links that comes back to where it started is refused as a loop and the
// links stay. Should the save not return, the test fails, and removing a link of the chain lets
// the save end.
TEST_F(AtomicFileTest, ASaveOntoACycleOfLinksIsRefusedAsALoop)
{
    fs::create_directories(jobs);
    fs::create_symlink("B.prt", jobs / "A.prt");
    fs::create_symlink("A.prt", jobs / "B.prt");
    Cause cause = Cause::none;
    {
        const testsupport::Watchdog watchdog("the save onto A.prt -> B.prt -> A.prt",
                                             [this] { fs::remove(jobs / "B.prt"); });
        try {
            fw::AtomicFile out("C:\\Jobs\\A.prt");
        } catch (const fw::FileException& e) {
            cause = e.cause();
        }
    }
    EXPECT_EQ(cause, Cause::linkLoop);
    EXPECT_EQ(fs::read_symlink(jobs / "A.prt"), "B.prt");
    EXPECT_EQ(fs::read_symlink(jobs / "B.prt"), "A.prt");
    EXPECT_EQ(TempDrives::Names(jobs), (std::vector<std::string>{"A.prt", "B.prt"}));
}

// A temporary file's name says that it is this program's and whose: the boot, the pid namespace
// and the process that made it; then 16 random hex digits, so that two saves at once in one
// folder differ and no one can tell the names a save will try.
TEST_F(AtomicFileTest, ATemporaryNameSaysWhoseItIs)
{
    fs::create_directories(jobs);
    ASSERT_EQ(temporary_names::ThisBoot().size(), 36u);
    fw::AtomicFile first("C:\\Jobs\\B12.prt");
    fw::AtomicFile second("C:\\Jobs\\B12.prt");
    const std::vector<std::string> names = TempDrives::Names(jobs);
    ASSERT_EQ(names.size(), 2u);
    const std::string prefix = TemporaryPrefix("B12.prt");
    for (const std::string& name : names) {
        ASSERT_EQ(name.size(), prefix.size() + 16 + 4) << name;
        EXPECT_EQ(name.substr(0, prefix.size()), prefix);
        EXPECT_EQ(name.substr(prefix.size()).find_first_not_of("0123456789abcdef"), 16u) << name;
        EXPECT_TRUE(name.ends_with(".tmp")) << name;
        EXPECT_TRUE(fw::AtomicFile::IsTemporaryName(name)) << name;
    }
}

// Someone who may write in the folder and knows the saving process's id cannot make the save fail
// by taking the names a counter would give it: here the next 300, from where the counter of this
// process's saves so far would be, in decimal as earlier versions counted, and the 300 after the
// name of the save before in the form of the random part.
TEST_F(AtomicFileTest, ASaveGoesPastTheNamesOthersTookBeforehand)
{
    TempDrives::Put(jobs / "B1.prt", "old");
    std::string probe;
    {
        fw::AtomicFile out("C:\\Jobs\\B1.prt");
        for (const std::string& name : TempDrives::Names(jobs))
            if (name != "B1.prt")
                probe = name;
    }
    const std::string prefix = TemporaryPrefix("B1.prt");
    ASSERT_EQ(probe.substr(0, prefix.size()), prefix) << probe;
    const std::string part = probe.substr(prefix.size(), probe.size() - prefix.size() - 4);
    std::uint64_t counted = 0;   // where a counter of saves would be: the probe's, if it has a counter's number
    if (part.size() <= 10 && part.find_first_not_of("0123456789") == std::string::npos)
        std::from_chars(part.data(), part.data() + part.size(), counted);
    for (std::uint64_t n = 1; n <= counted + 300; ++n)
        fs::create_directory(jobs / (prefix + std::to_string(n) + ".tmp"));
    std::uint64_t random = 0;   // the probe's random part
    ASSERT_EQ(std::from_chars(part.data(), part.data() + part.size(), random, 16).ptr, part.data() + part.size()) << part;
    for (std::uint64_t n = 1; n <= 300; ++n)
        fs::create_directory(jobs / CountedName("B1.prt", random + n));
    Save("C:\\Jobs\\B1.prt", "new");
    EXPECT_EQ(TempDrives::Get(jobs / "B1.prt"), "new");
    EXPECT_EQ(TempDrives::Names(jobs).size(), counted + 601);
}

// When every name a save tries for its temporary file is taken the save says so, naming the file
// (and where a link to it leads: the temporary file is made beside that), not as a refused access.
TEST_F(AtomicFileTest, EveryTemporaryNameTakenIsToldAsSuch)
{
    TempDrives::Put(jobs / "shared/B1.prt", "old");
    fs::create_symlink("shared/B1.prt", jobs / "L.prt");
    TempDrives::Put(jobs / "B1.prt", "old");
    const struct {
        const char* path;
        fs::path folder;   // where the temporary file is made
        const char* message;
    } cases[] = {
        {"C:\\Jobs\\B1.prt", jobs,
         "ERROR: a temporary file could not be made beside C:\\Jobs\\B1.prt: every name tried is taken"},
        {"C:\\Jobs\\L.prt", jobs / "shared",
         "ERROR: a temporary file could not be made beside C:\\Jobs\\L.prt -> C:\\Jobs\\shared\\B1.prt: every name tried is "
         "taken"},
    };
    constexpr std::uint64_t kFirst = 0x5000;
    constexpr int kTried = 100;
    for (const auto& c : cases) {
        for (std::uint64_t n = kFirst; n < kFirst + kTried; ++n)
            fs::create_directory(c.folder / CountedName("B1.prt", n));
        env.numbersFrom = kFirst;
        try {
            fw::AtomicFile out(c.path);
            ADD_FAILURE() << "made a temporary file for " << c.path;
        } catch (const fw::FileException& e) {
            EXPECT_EQ(e.cause(), Cause::temporaryNotMade) << c.path;
            EXPECT_EQ(e.fileName(), c.path);
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(TempDrives::Get(c.folder / "B1.prt"), "old") << c.path;
        EXPECT_EQ(TempDrives::Names(c.folder).size(), kTried + 1u + (c.folder == jobs ? 2u : 0u)) << c.path;
    }
}

// A save replaces only a regular file: a FIFO, a device node or a socket, named or at the end of
// a link, is refused naming the file and stays as it was.
TEST_F(AtomicFileTest, ReplacesNothingButARegularFile)
{
    fs::create_directories(jobs);
    struct Node { const char* name; mode_t type; };
    std::vector<Node> nodes{{"fifo", S_IFIFO}, {"socket", S_IFSOCK}};
    ASSERT_EQ(::mkfifo((jobs / "fifo").c_str(), 0644), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (jobs / "socket").string();
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(sock);
    if (::mknod((jobs / "device").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0)   // as the null device
        nodes.push_back({"device", S_IFCHR});
    else
        std::cout << "no device node: mknod is not permitted here\n";
    for (const Node& node : nodes) {
        fs::create_symlink(node.name, jobs / (std::string(node.name) + ".prt"));
        for (const std::string& name : {std::string(node.name), std::string(node.name) + ".prt"}) {
            const testsupport::Watchdog watchdog("the save onto " + name,
                                                 [&] { testsupport::ReleaseFifo(jobs / node.name); });
            try {
                Save(("C:\\Jobs\\" + name).c_str(), "new");
                ADD_FAILURE() << "replaced " << name;
            } catch (const fw::FileException& e) {
                EXPECT_EQ(std::string(e.what()), "ERROR: Invalid File -- On File C:\\Jobs\\" + name);
            }
        }
        struct stat st {};
        ASSERT_EQ(::lstat((jobs / node.name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, node.type) << node.name;
        EXPECT_TRUE(fs::is_symlink(jobs / (std::string(node.name) + ".prt")));
    }
    EXPECT_EQ(TempDrives::Names(jobs).size(), 2 * nodes.size());
}

// A save (through a link or not) gives the new file the replaced file's owner and group and its
// permission bits without the set-uid, set-gid and sticky bits. Owners other than this process's
// are tried as root only.
TEST_F(AtomicFileTest, KeepsOwnerGroupAndPermissionsButNoSetIdBits)
{
    const bool root = ::geteuid() == 0;
    TempDrives::Put(jobs / "B1.prt", "old");
    TempDrives::Put(jobs / "shared/B2.prt", "old");
    fs::create_symlink("shared/B2.prt", jobs / "B2.prt");
    for (const char* name : {"B1.prt", "shared/B2.prt"}) {
        const fs::path file = jobs / name;
        if (root) {
            ASSERT_EQ(::chown(file.c_str(), 1000, 1000), 0);
        }
        ASSERT_EQ(::chmod(file.c_str(), 07755), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat((jobs / "B1.prt").c_str(), &before), 0);
    for (const char* name : {"B1.prt", "B2.prt"}) {
        Save(("C:\\Jobs\\" + std::string(name)).c_str(), "new");
        struct stat st {};
        ASSERT_EQ(::stat((jobs / name).c_str(), &st), 0);
        EXPECT_EQ(TempDrives::Get(jobs / name), "new") << name;
        EXPECT_EQ(st.st_mode & 07777, 0755u) << name;
        EXPECT_EQ(st.st_uid, before.st_uid) << name;
        EXPECT_EQ(st.st_gid, before.st_gid) << name;
    }
    EXPECT_TRUE(fs::is_symlink(jobs / "B2.prt"));
    if (!root)
        GTEST_SKIP() << "owners other than this process's need root";
}

// A save keeps the replaced file's access ACL and attributes byte for byte, and so its mode: the
// group bits are the ACL's mask still, which is not the owning group's rights. Files owned by
// others and trusted attributes are tried as root only.
TEST_F(AtomicFileTest, KeepsTheAclAndAttributesOfTheReplacedFile)
{
    namespace fa = file_attributes;
    const bool root = ::geteuid() == 0;
    const struct {
        const char* name;
        uid_t owner;
        gid_t group;
        std::string acl;
        std::string note;   // user.note, when not empty
    } cases[] = {
        {"B1.prt", 0, 0,
         fa::Acl({{fa::userObj, 6}, {fa::user, 6, 1000}, {fa::groupObj, 4}, {fa::mask, 6}, {fa::other, 0}}),
         std::string("checked\0by QA \xff", 15)},
        {"B2.prt", 0, 1000,
         fa::Acl({{fa::userObj, 6}, {fa::user, 6, 1001}, {fa::groupObj, 4}, {fa::mask, 6}, {fa::other, 0}}), ""},
    };
    for (const auto& c : cases) {
        const fs::path file = jobs / c.name;
        TempDrives::Put(file, "old");
        ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
        if (root) {
            ASSERT_EQ(::chown(file.c_str(), c.owner, c.group), 0);
        }
        if (const int error = fa::Set(file, fa::kAccessAcl, c.acl); error == ENOTSUP)
            GTEST_SKIP() << "the file system of " << jobs << " keeps no ACLs";
        else
            ASSERT_EQ(error, 0) << c.name;
        if (!c.note.empty()) {
            if (fa::Set(file, "user.note", c.note) == ENOTSUP)
                GTEST_SKIP() << "the file system of " << jobs << " keeps no user attributes";
        }
        if (root) {
            ASSERT_EQ(fa::Set(file, "trusted.mark", c.name), 0) << c.name;
        }
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        ASSERT_EQ(before.st_mode & 0777, 0660u) << c.name;   // the group bits show the mask
        const std::optional<std::string> acl = fa::Get(file, fa::kAccessAcl);

        Save(("C:\\Jobs\\" + std::string(c.name)).c_str(), "new");
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(TempDrives::Get(file), "new");
        EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777) << c.name;
        EXPECT_EQ(after.st_uid, before.st_uid) << c.name;
        EXPECT_EQ(after.st_gid, before.st_gid) << c.name;
        EXPECT_EQ(fa::Get(file, fa::kAccessAcl), acl) << c.name;
        EXPECT_EQ(fa::Get(file, "user.note"), c.note.empty() ? std::nullopt : std::optional<std::string>(c.note))
            << c.name;
        EXPECT_EQ(fa::Get(file, "trusted.mark"), root ? std::optional<std::string>(c.name) : std::nullopt) << c.name;
    }
    if (!root)
        GTEST_SKIP() << "owners other than this process's need root";
}

// Where the new file cannot be given the replaced file's ACL (here a save in a user namespace in
// which the ACL's named user has no id), the owning group keeps its own rights, not the mask's
// wider ones, and the save names the ACL as not kept; the attributes it could give stay.
TEST_F(AtomicFileTest, WhereTheAclIsRefusedTheGroupKeepsItsOwnRightsAndTheSaveSaysSo)
{
    namespace fa = file_attributes;
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to enter a user namespace of root alone";
    const fs::path file = jobs / "B1.prt";
    TempDrives::Put(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const std::string acl =
        fa::Acl({{fa::userObj, 6}, {fa::user, 6, 1000}, {fa::groupObj, 4}, {fa::mask, 6}, {fa::other, 0}});
    if (fa::Set(file, fa::kAccessAcl, acl) == ENOTSUP || fa::Set(file, "user.note", "kept") == ENOTSUP)
        GTEST_SKIP() << "the file system of " << jobs << " keeps no ACLs or user attributes";
    const std::string verdict = child_process::Run([] {
        if (std::string refused = child_process::EnterNamespaceOfRootAlone(); !refused.empty())
            return refused;
        fw::AtomicFile out("C:\\Jobs\\B1.prt");
        out.Write("new", 3);
        out.Commit();
        return out.UnkeptAttributes() == std::vector<std::string>{fa::kAccessAcl}
                   ? std::string()
                   : "not kept: " + std::to_string(out.UnkeptAttributes().size()) + " attributes";
    });
    if (verdict.starts_with(child_process::kNoUserNamespace))
        GTEST_SKIP() << verdict;
    EXPECT_EQ(verdict, "");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(TempDrives::Get(file), "new");
    EXPECT_EQ(st.st_mode & 07777, 0640u);   // the group's own r--, not the mask's rw-
    EXPECT_EQ(fa::Get(file, fa::kAccessAcl), std::nullopt);
    EXPECT_EQ(fa::Get(file, "user.note"), std::string("kept"));
}

// A file with more attribute names than the system lists at once (64 KiB; tmpfs holds more): the
// save reads its ACL by its name and keeps it, so the owning group keeps its own rights and not the
// mask's, and it names what it could not list as not kept.
TEST_F(AtomicFileTest, WhereTheSystemWillNotListTheAttributesTheAclIsKeptAndTheRestNamed)
{
    namespace fa = file_attributes;
    const fs::path folder = fs::path("/dev/shm") / ("varnex-fwtest-" + std::to_string(::getpid()) + "-unlisted");
    const struct Removed {
        fs::path folder;
        ~Removed()
        {
            std::error_code ec;
            fs::remove_all(folder, ec);
        }
    } removed{folder};
    const fs::path file = folder / "B1.prt";
    TempDrives::Put(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const std::string acl =
        fa::Acl({{fa::userObj, 6}, {fa::user, 6, 1000}, {fa::groupObj, 4}, {fa::mask, 6}, {fa::other, 0}});
    if (!fs::exists(file) || fa::Set(file, fa::kAccessAcl, acl) != 0)
        GTEST_SKIP() << "no file system in /dev/shm that keeps ACLs";
    for (int i = 0; ::llistxattr(file.c_str(), nullptr, 0) <= 65536; ++i)
        if (fa::Set(file, ("user." + std::to_string(i) + std::string(240, 'n')).c_str(), "v") != 0)
            GTEST_SKIP() << "the file system of /dev/shm holds no 64 KiB of attribute names";
    std::string list(65536, '\0');
    ASSERT_LT(::llistxattr(file.c_str(), list.data(), list.size()), 0);
    ASSERT_EQ(errno, E2BIG);

    fw::AtomicFile out = fw::AtomicFile::AtNativePath(file);
    out.Write("new", 3);
    out.Commit();
    EXPECT_EQ(TempDrives::Get(file), "new");
    EXPECT_EQ(fa::Get(file, fa::kAccessAcl), acl);
    EXPECT_EQ(out.UnkeptAttributes(),
              std::vector<std::string>{
                  "every attribute but the ACL: the system would not list them (their names pass its limit of 64 KiB)"});
}

// In a folder with a default ACL a new file gets the ACL the system gives any new file there;
// a replaced file that has no ACL of its own keeps having none.
TEST_F(AtomicFileTest, AFoldersDefaultAclGoesToNewFilesOnly)
{
    namespace fa = file_attributes;
    TempDrives::Put(jobs / "Old.prt", "old");
    ASSERT_EQ(::chmod((jobs / "Old.prt").c_str(), 0640), 0);
    const std::string inherited =
        fa::Acl({{fa::userObj, 7}, {fa::user, 7, 1000}, {fa::groupObj, 5}, {fa::mask, 7}, {fa::other, 5}});
    if (fa::Set(jobs, fa::kDefaultAcl, inherited) == ENOTSUP)
        GTEST_SKIP() << "the file system of " << jobs << " keeps no ACLs";
    TempDrives::Put(jobs / "Plain.prt", "made as any file");
    ASSERT_TRUE(fa::Get(jobs / "Plain.prt", fa::kAccessAcl).has_value());

    Save("C:\\Jobs\\New.prt", "new");
    Save("C:\\Jobs\\Old.prt", "new");
    EXPECT_EQ(fa::Get(jobs / "New.prt", fa::kAccessAcl), fa::Get(jobs / "Plain.prt", fa::kAccessAcl));
    EXPECT_EQ(fa::Get(jobs / "Old.prt", fa::kAccessAcl), std::nullopt);
    EXPECT_EQ(fs::status(jobs / "Old.prt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A user who may not give a file away saves it all the same: the file stays its owner's, in its
// group (here one the user belongs to, not the user's own), with its mode.
TEST_F(AtomicFileTest, ASaveByAUserWhoCannotGiveTheFileAwayLeavesItItsOwners)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make another user's file and to become another user";
    constexpr gid_t kFileGroup = 1001;
    TempDrives::Put(jobs / "B1.prt", "old");
    ASSERT_EQ(::chmod(jobs.c_str(), 0777), 0);
    ASSERT_EQ(::chown((jobs / "B1.prt").c_str(), 0, kFileGroup), 0);
    ASSERT_EQ(::chmod((jobs / "B1.prt").c_str(), 0664), 0);
    const std::string verdict = child_process::Run([] {
        if (!child_process::BecomeOtherUser({kFileGroup}))
            return std::string("could not become uid 1000");
        Save("C:\\Jobs\\B1.prt", "new");
        return std::string();
    });
    EXPECT_EQ(verdict, "");
    struct stat st {};
    ASSERT_EQ(::stat((jobs / "B1.prt").c_str(), &st), 0);
    EXPECT_EQ(TempDrives::Get(jobs / "B1.prt"), "new");
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_gid, kFileGroup);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
}

} // namespace
