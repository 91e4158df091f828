/*
 * Checks the job path helpers against the application profile. Folders are built from a drive, a
 * base folder, the job and the group, and a blank job or group becomes NONE. The default drive and
 * base folder come from the Directories section. Names are checked as short file names.
 */
#include "model/JobPaths.h"

#include "fw/core/AppProfile.h"
#include "fw/core/Profile.h"

#include <gtest/gtest.h>

TEST(JobPaths, FoldersNamesAndDrivesFollowTheProfile)
{
    // Swapping in a null profile gives one with default settings. The saved profile is put back at
    // the end, which is always reached because EXPECT failures do not leave the test.
    std::unique_ptr<fw::Profile> saved = fw::SetAppProfile(nullptr);
    fw::Profile& profile = fw::AppProfile();
    EXPECT_EQ(jobs::GroupFolder("D:", "J1", "G1"), "D:\\Kestrom\\Jobs\\J1\\G1");
    EXPECT_EQ(jobs::GroupFolder("C:", "", ""), "C:\\Kestrom\\Jobs\\NONE\\NONE");
    EXPECT_EQ(jobs::DriveOf("E:\\X\\A.prt"), "E:");
    EXPECT_EQ(jobs::DriveOf("A.prt"), "C:");

    // Drives count from A as 1, so 4 makes the default D:.
    profile.WriteProfileInt("Directories", "Default Job Drive", 4);
    profile.WriteProfileString("Directories", "Job/Group Directory", "\\Shop");
    EXPECT_EQ(jobs::DriveOf("A.prt"), "D:");
    EXPECT_EQ(jobs::GroupFolder(jobs::DefaultDrive(), "J1", ""), "D:\\Shop\\J1\\NONE");
    EXPECT_EQ(jobs::PartFile("E:", "", "G1", "B1"), "E:\\Shop\\NONE\\G1\\B1.prt");
    profile.WriteProfileInt("Directories", "Default Job Drive", 27);   // no such drive: C
    EXPECT_EQ(jobs::DefaultDrive(), "C:");
    fw::SetAppProfile(std::move(saved));
}

TEST(JobPaths, NamesAreShortFileNames)
{
    EXPECT_TRUE(jobs::IsName("ABCDEFGHIJ"));
    EXPECT_FALSE(jobs::IsName("ABCDEFGHIJK"));
    EXPECT_FALSE(jobs::IsName(""));
    EXPECT_FALSE(jobs::IsName("A/B"));
    EXPECT_TRUE(jobs::IsFolderName(""));
    EXPECT_FALSE(jobs::IsFolderName("A*"));
    // A name ending in a dot or a blank would name another file ("B12." gives "B12..prt"); a
    // blank job or group is no name and stands as NONE.
    for (const char* bad : {"B12.", "B12 ", " ", "."})
        EXPECT_FALSE(jobs::IsName(bad)) << '"' << bad << '"';
    EXPECT_TRUE(jobs::IsName("B 12"));
    EXPECT_TRUE(jobs::IsFolderName("   "));
    EXPECT_FALSE(jobs::IsFolderName("J1."));
    EXPECT_EQ(jobs::FolderName("   "), "NONE");
    EXPECT_EQ(jobs::GroupFolder("C:", " ", "G1"), "C:\\Kestrom\\Jobs\\NONE\\G1");
}
