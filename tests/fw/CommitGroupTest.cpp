#include "fw/core/CommitGroup.h"

#include "fw/core/AtomicFile.h"
#include "fw/core/File.h"
#include "fw/core/FileSystem.h"
#include "fw/core/LinkChain.h"
#include "fw/core/Text1252.h"
#include "tests/fw/OtherUserLinks.h"
#include "tests/fw/TempDrives.h"
#include "tests/fw/TestFileEnv.h"
#include "tests/fw/TemporaryNames.h"
#include "tests/support/BoundedRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Step = fw::FileEnv::CommitStep;

class CommitGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TempDrives::Put(jobs / "A.prt", "old A");
        TempDrives::Put(jobs / "B.prt", "old B");
    }

    static bool Save(const char* path, const std::string& content, bool replace = true)
    {
        fw::AtomicFile out(path);
        out.Write(content.data(), content.size());
        if (!replace)
            return out.CommitNew();
        out.Commit();
        return true;
    }
    // A.prt and B.prt replaced, C.prt new, all in one group.
    static void SaveThree()
    {
        Save("C:\\Jobs\\A.prt", "new A");
        Save("C:\\Jobs\\b.PRT", "new B");
        EXPECT_TRUE(Save("C:\\Jobs\\C.prt", "new C", false));
    }

    // How many descriptors this process holds open.
    static std::size_t OpenDescriptors()
    {
        const fs::directory_iterator entries("/proc/self/fd");
        return std::size_t(std::distance(begin(entries), end(entries)));
    }

    TestFileEnv env;
    TempDrives drives;
    const fs::path jobs = drives.C() / "Jobs";
};

TEST_F(CommitGroupTest, PlacesEveryFileAtCommitAndNotBefore)
{
    fw::CommitGroup group;
    SaveThree();
    EXPECT_EQ(TempDrives::Get(jobs / "A.prt"), "old A");
    EXPECT_EQ(TempDrives::Get(jobs / "B.prt"), "old B");
    EXPECT_FALSE(fs::exists(jobs / "C.prt"));
    EXPECT_TRUE(group.Commit().empty());
    EXPECT_EQ(TempDrives::Names(jobs), (std::vector<std::string>{"A.prt", "B.prt", "C.prt"}));
    EXPECT_EQ(TempDrives::Get(jobs / "A.prt"), "new A");
    EXPECT_EQ(TempDrives::Get(jobs / "B.prt"), "new B");
    EXPECT_EQ(TempDrives::Get(jobs / "C.prt"), "new C");
    // Commit ends the group: a later save is placed at once.
    Save("C:\\Jobs\\A.prt", "newer A");
    EXPECT_EQ(TempDrives::Get(jobs / "A.prt"), "newer A");
    EXPECT_EQ(fw::CommitGroup::Current(), nullptr);
}

// Whatever step fails, every file is whole: its old bytes (or absent when it is new) or all of
// its new ones; no temporary file is left; and the failures name the files.
TEST_F(CommitGroupTest, AFailureAtAnyStepLeavesEveryFileWhole)
{
    struct Case { Step step; bool placed; std::vector<std::string> named; };
    const Case cases[] = {
        {Step::sync, false, {"C:\\Jobs\\A.prt", "C:\\Jobs\\b.PRT", "C:\\Jobs\\C.prt"}},
        {Step::rename, false, {"C:\\Jobs\\A.prt", "C:\\Jobs\\b.PRT", "C:\\Jobs\\C.prt"}},
        {Step::syncFolder, true, {"C:\\Jobs\\A.prt", "C:\\Jobs\\b.PRT", "C:\\Jobs\\C.prt"}},
    };
    for (const Case& c : cases) {
        SetUp();
        fs::remove(jobs / "C.prt");
        fw::CommitGroup group;
        SaveThree();
        env.failing = c.step;
        std::vector<std::string> named;
        for (const fw::FileException& failure : group.Commit())
            named.push_back(failure.fileName());
        EXPECT_EQ(named, c.named) << int(c.step);
        EXPECT_EQ(TempDrives::Get(jobs / "A.prt"), c.placed ? "new A" : "old A") << int(c.step);
        EXPECT_EQ(TempDrives::Get(jobs / "B.prt"), c.placed ? "new B" : "old B") << int(c.step);
        EXPECT_EQ(TempDrives::Names(jobs), (c.placed ? std::vector<std::string>{"A.prt", "B.prt", "C.prt"}
                                                      : std::vector<std::string>{"A.prt", "B.prt"}))
            << int(c.step);
    }
}

// A group left by an exception, without Commit, rolls back: every target as it was, no temporary
// file left, and the thread's saves are single saves again.
TEST_F(CommitGroupTest, AGroupLeftWithoutCommitDiscardsItsFiles)
{
    try {
        fw::CommitGroup group;
        SaveThree();
        throw std::runtime_error("the run failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(TempDrives::Get(jobs / "A.prt"), "old A");
    EXPECT_EQ(TempDrives::Get(jobs / "B.prt"), "old B");
    EXPECT_EQ(TempDrives::Names(jobs), (std::vector<std::string>{"A.prt", "B.prt"}));
    EXPECT_EQ(fw::CommitGroup::Current(), nullptr);
}

TEST_F(CommitGroupTest, ANewFileSaveCountsPendingNamesAsTaken)
{
    fw::CommitGroup group;
    EXPECT_TRUE(Save("C:\\Jobs\\M 1.mlt", "first", false));
    EXPECT_FALSE(fw::FileSystem::Exists("C:\\JOBS\\m 1.MLT"));   // taken, but not there until the commit
    EXPECT_FALSE(fw::FileSystem::Exists("C:\\Jobs\\M 2.mlt"));
    EXPECT_FALSE(fw::FileSystem::Exists("Q:\\Jobs\\M 1.mlt"));
    EXPECT_FALSE(Save("C:\\Jobs\\m 1.MLT", "second", false));
    EXPECT_FALSE(Save("C:\\Jobs\\a.prt", "on disk", false));
    Save("C:\\Jobs\\m 1.mlt", "replaced");
    EXPECT_TRUE(group.Commit().empty());
    EXPECT_EQ(TempDrives::Names(jobs), (std::vector<std::string>{"A.prt", "B.prt", "M 1.mlt"}));
    EXPECT_EQ(TempDrives::Get(jobs / "M 1.mlt"), "replaced");
    EXPECT_EQ(TempDrives::Get(jobs / "A.prt"), "old A");
}

TEST_F(CommitGroupTest, InnerGroupsJoinTheOuterAndOtherThreadsSaveAlone)
{
    fw::CommitGroup outer;
    {
        fw::CommitGroup inner;
        Save("C:\\Jobs\\A.prt", "new A");
        EXPECT_TRUE(inner.Commit().empty());
    }
    std::thread([] { Save("C:\\Jobs\\B.prt", "new B"); }).join();
    EXPECT_EQ(TempDrives::Get(jobs / "A.prt"), "old A");
    EXPECT_EQ(TempDrives::Get(jobs / "B.prt"), "new B");
    EXPECT_TRUE(outer.Commit().empty());
    EXPECT_EQ(TempDrives::Get(jobs / "A.prt"), "new A");
}

TEST_F(CommitGroupTest, AFullGroupCommitsByItself)
{
    fw::CommitGroup group;
    for (std::size_t i = 0; i < fw::CommitGroup::kMaxPending; ++i)
        Save(("C:\\Jobs\\P" + std::to_string(i) + ".prt").c_str(), "x");
    EXPECT_EQ(TempDrives::Names(jobs).size(), fw::CommitGroup::kMaxPending + 2);
    EXPECT_EQ(TempDrives::Get(jobs / "P0.prt"), "x");

    // The failures of a commit the group made by itself wait for Commit.
    env.failing = Step::rename;
    for (std::size_t i = 0; i < fw::CommitGroup::kMaxPending; ++i)
        Save(("C:\\Jobs\\Q" + std::to_string(i) + ".prt").c_str(), "y");
    EXPECT_FALSE(fs::exists(jobs / "Q0.prt"));
    EXPECT_EQ(group.Commit().size(), fw::CommitGroup::kMaxPending);
}

// Exists, opening and listing agree on a folder inside a group: a pending file is not there (a
// replaced one keeps its old bytes) and no temporary file is listed, until the group commits.
TEST_F(CommitGroupTest, ExistsOpeningAndListingAgreeInsideAGroup)
{
    struct Seen {
        bool exists;
        std::string bytes;   // empty: File Not Found
        std::vector<std::string> listed;
        bool operator==(const Seen&) const = default;
    };
    const auto seen = [](const char* path) {
        Seen s{fw::FileSystem::Exists(path), {}, fw::FileSystem::List("C:\\Jobs\\*")};
        try {
            const std::vector<std::uint8_t> bytes = fw::File(path, fw::File::modeRead).ReadToEnd(100);
            s.bytes.assign(bytes.begin(), bytes.end());
        } catch (const fw::FileException& e) {
            EXPECT_EQ(e.cause(), fw::FileException::fileNotFound) << path;
        }
        return s;
    };
    fw::CommitGroup group;
    EXPECT_TRUE(Save("C:\\Jobs\\M 1.mlt", "new M", false));
    Save("C:\\Jobs\\A.prt", "new A");
    const std::vector<std::string> before{"A.prt", "B.prt"}, after{"A.prt", "B.prt", "M 1.mlt"};
    EXPECT_EQ(seen("C:\\JOBS\\m 1.MLT"), (Seen{false, "", before}));
    EXPECT_EQ(seen("C:\\Jobs\\A.prt"), (Seen{true, "old A", before}));
    EXPECT_TRUE(group.Commit().empty());
    EXPECT_EQ(seen("C:\\JOBS\\m 1.MLT"), (Seen{true, "new M", after}));
    EXPECT_EQ(seen("C:\\Jobs\\A.prt"), (Seen{true, "new A", after}));
}

// Of the files named like temporary files, a save removes only this program's leftovers: made on
// this boot, in this pid namespace, by a process that no longer runs, a regular file of this
// user's, in a folder of the drives (those of earlier versions too, which counted in decimal
// where the random part is). They and the temporary files of others are never listed; the user's
// files of a like form are listed and stay. Alone or in a group.
TEST_F(CommitGroupTest, ASaveRemovesOnlyThisProgramsLeftoversInItsFolder)
{
    using namespace temporary_names;
    const std::string left = Temporary("A.prt", kGonePid);
    const std::string counted = Temporary("A.prt", kGonePid, ThisBoot(), ThisPidNamespace(), "17");
    const std::vector<std::string> kept{
        Temporary("A.prt", kGonePid, "0f2b9a44-1c3e-4d5f-8a6b-7c8d9e0f1a2b"),   // another boot's
        Temporary("A.prt", kGonePid, ThisBoot(), ThisPidNamespace() + 1),        // another namespace's
        Temporary("A.prt", ::getpid()),                                          // a running process's
    };
    const std::vector<std::string> users{".backup.2023-12.tmp", ".report.2024-0611.tmp", ".notes.txt.30000-1.tmp",
                                         ".A.prt.2147483647-1.tmp", ".varnex.A.prt.2147483647-1.tmp",
                                         Temporary("", kGonePid), "x" + left,
                                         Temporary("A.prt", kGonePid, ThisBoot(), ThisPidNamespace(), "5E1F0C3A9B7D2E64"),
                                         Temporary("A.prt", kGonePid, ThisBoot(), ThisPidNamespace(), "05e1f0c3a9b7d2e64"),
                                         Temporary("A.prt", kGonePid, ThisBoot(), ThisPidNamespace(), "")};
    const std::string link = Temporary("L.prt", kGonePid);   // a link of the form, to a user's file
    const std::string hard = Temporary("H.prt", kGonePid);   // a user's file under a second name of the form
    const std::string others = Temporary("O.prt", kGonePid);
    for (const bool grouped : {false, true}) {
        const std::string name = grouped ? "Grouped" : "Alone";
        const std::string win = "C:\\Jobs\\" + name + "\\";
        const fs::path folder = jobs / name;
        for (const std::string& file : kept)
            TempDrives::Put(folder / file, "left");
        for (const std::string& file : users)
            TempDrives::Put(folder / file, "user's");
        TempDrives::Put(folder / left, "left");
        TempDrives::Put(folder / counted, "left");
        TempDrives::Put(folder / "B.prt", "old B");
        fs::create_symlink("B.prt", folder / link);
        fs::create_hard_link(folder / "B.prt", folder / hard);
        std::vector<std::string> listed = users;
        listed.push_back("B.prt");
        std::sort(listed.begin(), listed.end(), [](const std::string& a, const std::string& b) {
            return fw::CompareNoCase1252(a, b) < 0;
        });
        std::vector<std::string> expected = TempDrives::Names(folder);
        expected.erase(std::find(expected.begin(), expected.end(), left));
        expected.erase(std::find(expected.begin(), expected.end(), counted));
        if (::geteuid() == 0) {   // another user's file of the form stays
            TempDrives::Put(folder / others, "left");
            ASSERT_EQ(::chown((folder / others).c_str(), 1000, 1000), 0);
            expected.push_back(others);
        }
        EXPECT_EQ(fw::FileSystem::List(win + "*"), listed);
        {
            std::optional<fw::CommitGroup> group;
            if (grouped)
                group.emplace();
            Save((win + "A.prt").c_str(), "new A");
            if (group) {
                EXPECT_TRUE(group->Commit().empty());
            }
        }
        expected.push_back("A.prt");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(TempDrives::Names(folder), expected) << grouped;
        EXPECT_EQ(TempDrives::Get(folder / "B.prt"), "old B");
        EXPECT_EQ(TempDrives::Get(folder / ".notes.txt.30000-1.tmp"), "user's");
    }
}

// A folder reached through a link out of the drives is not swept: neither the job folder a link
// stands for nor the folder of a file a link names.
TEST_F(CommitGroupTest, FoldersOutsideTheDrivesAreNotSwept)
{
    using namespace temporary_names;
    const std::string left = Temporary("A.prt", kGonePid);
    const fs::path outside = drives.Root() / "outside";
    TempDrives::Put(outside / left, "left");
    TempDrives::Put(outside / "T.prt", "old T");
    fs::create_symlink(outside, jobs / "Out");
    fs::create_symlink(outside / "T.prt", jobs / "T.prt");
    Save("C:\\Jobs\\Out\\A.prt", "new A");
    Save("C:\\Jobs\\T.prt", "new T");
    EXPECT_EQ(TempDrives::Get(outside / "T.prt"), "new T");
    EXPECT_EQ(TempDrives::Names(outside), (std::vector<std::string>{left, "A.prt", "T.prt"}));
}

// The group's renames, long after the saves, go to the folder each save approved, though another
// user has swapped it for a link of theirs meanwhile: nothing comes into the folder the link leads
// to.
TEST_F(CommitGroupTest, ACommitPlacesFilesInTheFolderTheirSavesApprovedThoughSwappedMeanwhile)
{
    if (const std::string why = other_user::Unavailable(); !why.empty())
        GTEST_SKIP() << why;
    const fs::path outside = drives.Root() / "outside";
    const fs::path aside = jobs / "J1" / "Aside";
    TempDrives::Put(outside / "B1.prt", "root's");
    TempDrives::Put(jobs / "J1" / "G1" / "B1.prt", "old B1");
    {
        fw::CommitGroup group;
        Save("C:\\Jobs\\J1\\G1\\B1.prt", "new B1");
        EXPECT_TRUE(Save("C:\\Jobs\\J1\\G1\\B2.prt", "new B2", false));
        other_user::SwapForLink(jobs / "J1" / "G1", aside, outside);
        EXPECT_TRUE(group.Commit().empty());
    }
    EXPECT_EQ(TempDrives::Get(aside / "B1.prt"), "new B1");
    EXPECT_EQ(TempDrives::Get(aside / "B2.prt"), "new B2");
    EXPECT_EQ(TempDrives::Names(aside), (std::vector<std::string>{"B1.prt", "B2.prt"}));
    EXPECT_EQ(TempDrives::Get(outside / "B1.prt"), "root's");
    EXPECT_EQ(TempDrives::Names(outside), std::vector<std::string>{"B1.prt"});
}

// The saves of a group walk to each folder once, however many files go there: a further save
// there looks at its own name alone, and so does a folder made there again. Once another user has
// swapped the folder for a link of theirs, the path leads elsewhere: the next save walks again and
// is refused, naming the link, while the files saved before go to the folder they walked to.
TEST_F(CommitGroupTest, AGroupWalksToEachFolderOnceWhileItsPathLeadsThere)
{
    constexpr int kFiles = 50;
    const fs::path group = jobs / "J1" / "G1";
    fs::create_directories(group);
    std::vector<fs::path> looked;
    env.beforeName = [&](int, const fs::path& name) { looked.push_back(name); };
    fw::CommitGroup commit;
    for (int i = 0; i < kFiles; ++i) {
        fw::FileSystem::CreateFolders("C:\\Jobs\\J1\\G1\\M.prt");
        Save(("C:\\Jobs\\J1\\G1\\M" + std::to_string(i) + ".prt").c_str(), "mult");
    }
    std::vector<fs::path> files;
    for (int i = 0; i < kFiles; ++i)
        files.push_back("M" + std::to_string(i) + ".prt");
    ASSERT_GE(looked.size(), files.size());
    EXPECT_EQ(std::vector(looked.end() - kFiles, looked.end()), files);
    // The one walk to the folder: a look at each name of it at the most, ending at G1.
    const std::vector<fs::path> folders(looked.begin(), looked.end() - kFiles);
    ASSERT_FALSE(folders.empty());
    EXPECT_LE(folders.size(), 3u);
    EXPECT_EQ(folders.back().filename(), "G1");
    if (const std::string why = other_user::Unavailable(); !why.empty())
        GTEST_SKIP() << why;
    const fs::path outside = drives.Root() / "outside";
    fs::create_directories(outside);
    other_user::SwapForLink(group, jobs / "J1" / "Aside", outside);
    try {
        Save("C:\\Jobs\\J1\\G1\\Late.prt", "late");
        ADD_FAILURE() << "saved through the link";
    } catch (const fw::FileException& e) {
        EXPECT_EQ(e.cause(), fw::FileException::linkOfOtherUser);
        EXPECT_EQ(e.link(), "C:\\Jobs\\J1\\G1");
    }
    EXPECT_TRUE(commit.Commit().empty());
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_EQ(TempDrives::Get(jobs / "J1" / "Aside" / "M49.prt"), "mult");
}

// A group that makes many folders keeps a bounded number of them open, and none once it has
// committed.
TEST_F(CommitGroupTest, AGroupOverManyFoldersKeepsFewOfThemOpen)
{
    fw::FileSystem::CreateFolders("C:\\Jobs\\New\\");   // what the first look-up of a new name opens stays open
    const std::size_t before = OpenDescriptors();
    fw::CommitGroup group;
    for (std::size_t i = 0; i < 2 * fw::KeptFolders::kMaxKept; ++i)
        fw::FileSystem::CreateFolders("C:\\Jobs\\F" + std::to_string(i) + "\\");
    EXPECT_LE(OpenDescriptors(), before + fw::KeptFolders::kMaxKept + 2);
    EXPECT_TRUE(group.Commit().empty());
    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_TRUE(fs::is_directory(jobs / "F255"));
}

// A group of many files in one folder holds a few descriptors for them, not one per file, and
// none once it has committed.
TEST_F(CommitGroupTest, AGroupOfManyFilesInOneFolderHoldsFewDescriptors)
{
    Save("C:\\Jobs\\New.prt", "new");   // what the first look-up of a new name opens stays open
    const std::size_t before = OpenDescriptors();
    fw::CommitGroup group;
    for (int i = 0; i < 300; ++i)
        Save(("C:\\Jobs\\M" + std::to_string(i) + ".prt").c_str(), "mult");
    EXPECT_LE(OpenDescriptors(), before + 2);
    EXPECT_TRUE(group.Commit().empty());
    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_EQ(TempDrives::Get(jobs / "M299.prt"), "mult");
}

// Each target is checked again just before its rename: one made read-only, or replaced by a FIFO,
// since its save is refused and named, and stays as it is; the others are placed.
TEST_F(CommitGroupTest, ACommitRefusesTargetsMadeReadOnlyOrNotRegularMeanwhile)
{
    fw::CommitGroup group;
    SaveThree();
    fs::permissions(jobs / "A.prt", fs::perms::owner_read | fs::perms::group_read);
    fs::remove(jobs / "B.prt");
    ASSERT_EQ(::mkfifo((jobs / "B.prt").c_str(), 0644), 0);
    std::vector<std::string> failures;
    {
        const testsupport::Watchdog watchdog("the commit onto a FIFO",
                                             [this] { testsupport::ReleaseFifo(jobs / "B.prt"); });
        for (const fw::FileException& failure : group.Commit())
            failures.push_back(failure.what());
    }
    EXPECT_EQ(failures, (std::vector<std::string>{"ERROR: Access Denied -- On File C:\\Jobs\\A.prt",
                                                  "ERROR: Invalid File -- On File C:\\Jobs\\b.PRT"}));
    EXPECT_EQ(TempDrives::Get(jobs / "A.prt"), "old A");
    EXPECT_EQ(fs::status(jobs / "A.prt").permissions(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(jobs / "B.prt")));
    EXPECT_EQ(TempDrives::Get(jobs / "C.prt"), "new C");
    EXPECT_EQ(TempDrives::Names(jobs), (std::vector<std::string>{"A.prt", "B.prt", "C.prt"}));
}

// A commit where one file cannot be placed (its target became a folder) and the others are names
// that one alone; its failure is matched back to a path by the drive map's case-blind name.
TEST_F(CommitGroupTest, ACommitNamesExactlyTheFilesItCouldNotPlace)
{
    fw::CommitGroup group;
    SaveThree();
    fs::remove(jobs / "B.prt");
    TempDrives::Put(jobs / "B.prt" / "inside", "x");
    const std::vector<fw::FileException> failures = group.Commit();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].fileName(), "C:\\Jobs\\b.PRT");
    EXPECT_EQ(TempDrives::Get(jobs / "A.prt"), "new A");
    EXPECT_EQ(TempDrives::Get(jobs / "C.prt"), "new C");
    const struct {
        const char* path;
        bool of;
    } cases[] = {
        {"C:\\Jobs\\B.prt", true},     {"c:\\JOBS\\.\\b.prt", true}, {"C:\\Jobs\\\\B.PRT", true},
        {"C:\\Jobs\\A.prt", false},    {"D:\\Jobs\\B.prt", false},   {"C:\\B.prt", false},
        {"C:\\Jobs\\B.prt.x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failures[0].IsOf(c.path), c.of) << c.path;
}

} // namespace
