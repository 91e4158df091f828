#include "fw/core/AtomicFile.h"

#include "fw/core/CommitGroup.h"
#include "tests/fw/TempDrives.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using Cause = fw::FileException::Cause;

class AtomicFileTest : public ::testing::Test {
protected:
    void TearDown() override { fw::AtomicFile::FailWritesAfter(std::nullopt); }

    // Saves content in pieces of three bytes, as an archive writes field by field.
    static void Save(const char* path, const std::string& content)
    {
        fw::AtomicFile out(path);
        for (std::size_t i = 0; i < content.size(); i += 3)
            out.Write(content.data() + i, std::min<std::size_t>(3, content.size() - i));
        EXPECT_EQ(out.GetLength(), content.size());
        out.Commit();
    }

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
        fw::AtomicFile::FailWritesAfter(failAfter);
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
    fw::AtomicFile::FailWritesAfter(5000);
    Save("C:\\Jobs\\B12.prt", replacement);   // exactly at the limit still fits
    EXPECT_EQ(TempDrives::Get(jobs / "B12.prt"), replacement);
}

TEST_F(AtomicFileTest, RefusesToCommitAfterAFailedWrite)
{
    TempDrives::Put(jobs / "B12.prt", "old");
    fw::AtomicFile::FailWritesAfter(2);
    fw::AtomicFile out("C:\\Jobs\\B12.prt");
    EXPECT_THROW(out.Write("new", 3), fw::FileException);
    fw::AtomicFile::FailWritesAfter(std::nullopt);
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
    fw::AtomicFile out("C:\\Jobs\\Folder");
    out.Write("x", 1);
    EXPECT_THROW(out.Commit(), fw::FileException);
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
    // A save left open shows the temporary name of this process; the next two names are taken by a
    // link to another file and by a FIFO, which the save must neither write through nor wait on.
    const fs::path folder = drives.Root() / "outside";
    const fs::path target = folder / "com.example.A.service";
    fs::create_directories(folder);
    TempDrives::Put(drives.Root() / "victim", "victim");
    std::string temporary;
    {
        fw::AtomicFile probe = fw::AtomicFile::AtNativePath(target);
        ASSERT_EQ(TempDrives::Names(folder).size(), 1u);
        temporary = TempDrives::Names(folder)[0];
    }
    const std::size_t dash = temporary.rfind('-');
    ASSERT_NE(dash, std::string::npos) << temporary;
    const int next = std::stoi(temporary.substr(dash + 1));
    const auto nameOf = [&](int n) { return folder / (temporary.substr(0, dash + 1) + std::to_string(n) + ".tmp"); };
    fs::create_symlink(drives.Root() / "victim", nameOf(next + 1));
    ASSERT_EQ(::mkfifo(nameOf(next + 2).c_str(), 0600), 0);

    fw::AtomicFile out = fw::AtomicFile::AtNativePath(target);
    out.Write("new", 3);
    out.Commit();
    EXPECT_EQ(TempDrives::Get(target), "new");
    EXPECT_EQ(TempDrives::Get(drives.Root() / "victim"), "victim");
    EXPECT_TRUE(fs::is_symlink(nameOf(next + 1)));
    EXPECT_TRUE(fs::is_fifo(nameOf(next + 2)));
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
// links, alone or in a commit group; a link that leads nowhere is refused, naming the link.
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
                EXPECT_EQ(e.cause(), Cause::fileNotFound);
                EXPECT_EQ(e.fileName(), win + "B2.prt");
            }
            if (group)
                EXPECT_TRUE(group->Commit().empty());
        }
        EXPECT_EQ(TempDrives::Get(root / "shared/B1.prt"), "new") << grouped;
        EXPECT_EQ(fs::read_symlink(root / "J/B1.prt"), "../shared/Latest.prt") << grouped;
        EXPECT_EQ(fs::read_symlink(root / "shared/Latest.prt"), "B1.prt") << grouped;
        EXPECT_EQ(TempDrives::Names(root / "J"), (std::vector<std::string>{"B1.prt", "B2.prt"})) << grouped;
        EXPECT_EQ(TempDrives::Names(root / "shared"), (std::vector<std::string>{"B1.prt", "Latest.prt"})) << grouped;
    }
}

} // namespace
