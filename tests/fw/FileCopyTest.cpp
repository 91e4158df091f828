// The shared copy of files: which targets count as existing, what replace changes, that a failed
// file (or one its commit cannot place) neither stops the others nor passes as copied, that
// folders are made even when empty, that the user can stop the copy between two files, and that
// the trees of a copy take each real folder once.

#include "fw/core/FileCopy.h"

#include "fw/core/CommitGroup.h"
#include "fw/core/MessageService.h"

#include "tests/fw/TempDrives.h"
#include "tests/fw/TestFileEnv.h"

#include <gtest/gtest.h>

namespace {

using V = std::vector<std::string>;

TEST(FileCopyTest, ReplacesOnlyWhenToldAndGoesOnAfterAFailure)
{
    TempDrives drives;
    TempDrives::Put(drives.C() / "A/one.prt", "new1");
    TempDrives::Put(drives.C() / "A/two.prt", "new2");
    TempDrives::Put(drives.C() / "B/one.prt", "old");
    const std::vector<fw::FilePair> files{{"C:\\A\\one.prt", "C:\\B\\one.prt"},
                                          {"C:\\A\\gone.prt", "C:\\B\\gone.prt"},
                                          {"C:\\A\\two.prt", "D:\\X\\Y\\two.prt"}};
    EXPECT_EQ(fw::ExistingTargets(files), V{"C:\\B\\one.prt"});

    const struct {
        bool replace;
        const char* one;   // C:\B\one.prt afterwards
        int copied;
    } cases[] = {{false, "old", 1}, {true, "new1", 2}};
    for (const auto& c : cases) {
        const fw::FileCopyResult result = fw::CopyFiles(files, {"D:\\Empty\\Inner"}, c.replace);
        EXPECT_EQ(result.copied, c.copied) << c.replace;
        EXPECT_EQ(TempDrives::Get(drives.C() / "B/one.prt"), c.one) << c.replace;
        EXPECT_EQ(TempDrives::Get(drives.Root() / "D/X/Y/two.prt"), "new2") << c.replace;
        ASSERT_EQ(result.failures.size(), 1u) << c.replace;
        EXPECT_EQ(result.failures[0].rfind("\"C:\\A\\gone.prt\" could not be copied to \"C:\\B\\gone.prt\": ", 0), 0u)
            << result.failures[0];
        EXPECT_TRUE(std::filesystem::is_directory(drives.Root() / "D/Empty/Inner")) << c.replace;
        EXPECT_FALSE(std::filesystem::exists(drives.C() / "B/gone.prt")) << c.replace;
    }
}

// Copies reach the disk together at the end; one the commit cannot place is not counted as copied
// and names its source and target.
TEST(FileCopyTest, ACopyTheCommitCannotPlaceIsNotCopied)
{
    TempDrives drives;
    TempDrives::Put(drives.C() / "A/one.prt", "new1");
    TempDrives::Put(drives.C() / "B/one.prt", "old");
    TestFileEnv failing;
    failing.failing = fw::FileEnv::CommitStep::rename;
    const fw::FileCopyResult result = fw::CopyFiles({{"C:\\A\\one.prt", "C:\\B\\one.prt"}}, {}, true);
    EXPECT_EQ(result.copied, 0);
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0].rfind("\"C:\\A\\one.prt\" could not be copied to \"C:\\B\\one.prt\": ", 0), 0u)
        << result.failures[0];
    EXPECT_EQ(TempDrives::Get(drives.C() / "B/one.prt"), "old");
}

TEST(FileCopyTest, ShowsItsProgressAndStopsBetweenTwoFilesWhenAsked)
{
    TempDrives drives;
    std::vector<fw::FilePair> files;
    for (const char* name : {"one", "two", "three"}) {
        TempDrives::Put(drives.C() / "A" / (std::string(name) + ".prt"), name);
        files.push_back({std::string("C:\\A\\") + name + ".prt", std::string("C:\\B\\") + name + ".prt"});
    }
    fw::ScriptedMessages messages;
    messages->StopProgressAt(2);
    const fw::FileCopyResult result = fw::CopyFiles(files, {}, false);
    EXPECT_EQ(messages->ProgressLog(),
              (V{"Copying Files (3)", "0: C:\\A\\one.prt", "1: C:\\A\\two.prt", "2: C:\\A\\three.prt"}));
    EXPECT_EQ(result.copied, 2);
    EXPECT_EQ(result.failures,
              V{"Copying was stopped at file 3 of 3: \"C:\\A\\three.prt\" and the files after it were not copied."});
    EXPECT_EQ(TempDrives::Get(drives.C() / "B/two.prt"), "two");
    EXPECT_FALSE(std::filesystem::exists(drives.C() / "B/three.prt"));
}

// A link to a folder outside the copy is followed, once; a second way to the same folder, and a
// loop out there, are named and not followed.
TEST(FileCopyTest, GatheringTakesEachRealFolderOnce)
{
    namespace fs = std::filesystem;
    TempDrives drives;
    TempDrives::Put(drives.C() / "A/f.prt", "f");
    TempDrives::Put(drives.Root() / "X/x.prt", "x");
    fs::create_directories(drives.C() / "A/Empty");
    fs::create_directory_symlink(drives.Root() / "X", drives.C() / "A/again");
    fs::create_directory_symlink(drives.Root() / "X", drives.C() / "A/out");
    fs::create_directory_symlink(".", drives.Root() / "X/self");
    const fw::TreeFiles gathered = fw::GatherTrees({{"C:\\A", "D:\\B"}});
    EXPECT_EQ(gathered.files, (std::vector<fw::FilePair>{{"C:\\A\\f.prt", "D:\\B\\f.prt"},
                                                         {"C:\\A\\again\\x.prt", "D:\\B\\again\\x.prt"}}));
    EXPECT_EQ(gathered.folders, (V{"D:\\B", "D:\\B\\again", "D:\\B\\Empty"}));
    const std::string again = " leads to a folder this copy takes already; it is not copied again.";
    EXPECT_EQ(gathered.problems, (V{"\"C:\\A\\again\\self\"" + again, "\"C:\\A\\out\"" + again}));
    EXPECT_FALSE(gathered.stopped);
}

} // namespace
