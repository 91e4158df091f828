/*
 * Tests the two-way mapping between Windows drive paths and native paths. ToNative matches each
 * part of a path against the names on disk, ignoring case and converting Windows-1252 to UTF-8,
 * and keeps parts it cannot find as they were given. It refuses paths that leave a drive or name
 * no mapped drive. ToWindows maps a native path back under the deepest drive that holds it.
 * Further tests cover mapping and checking drives, reading them from a profile, the default drive
 * under HOME, and swapping the shared instance; the fixture tests expect the shared Instance() to
 * map C: to drives.C().
 */
#include "fw/core/DriveMap.h"

#include "fw/core/FileException.h"
#include "fw/core/FolderIndex.h"
#include "fw/core/Profile.h"
#include "tests/fw/TempDrives.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Cause = fw::FileException::Cause;

// drives is declared before map, so the temporary drives exist before Instance() is read, and each
// expectation builds its result from drives.C().
class DriveMapTest : public ::testing::Test {
protected:
    TempDrives drives;
    const fw::DriveMap& map = fw::DriveMap::Instance();
};

// Only the chain down to b12.prt exists. Parts that match a name on disk take the disk's spelling
// in any case, so kestrom\JOBS becomes Kestrom/Jobs. Parts below it with no match, such as
// J2\New\N1.prt, keep the caller's spelling. Doubled separators and "." drop out, and a trailing
// backslash leaves no empty part.
TEST_F(DriveMapTest, FindsExistingNamesIgnoringCaseAndKeepsNewOnesAsGiven)
{
    TempDrives::Put(drives.C() / "Kestrom/Jobs/J1/G1/b12.prt", "x");
    struct Case { const char* win; const char* native; };
    const Case cases[] = {
        {"C:\\Kestrom\\Jobs\\J1\\g1\\B12.PRT", "Kestrom/Jobs/J1/G1/b12.prt"},
        {"c:\\KESTROM\\jobs\\j1\\G1\\b12.prt", "Kestrom/Jobs/J1/G1/b12.prt"},
        {"C:\\kestrom\\JOBS\\J2\\New\\N1.prt", "Kestrom/Jobs/J2/New/N1.prt"},
        {"C:\\Kestrom\\\\.\\Jobs\\", "Kestrom/Jobs"},
        {"C:\\Tr\xE4ger", "Tr\xC3\xA4ger"},
    };
    // The Windows path is streamed so a failing row names itself.
    for (const Case& c : cases)
        EXPECT_EQ(map.ToNative(c.win), drives.C() / c.native) << c.win;
    // A bare drive and a drive with its root backslash both resolve to the drive folder itself.
    EXPECT_EQ(map.ToNative("C:"), drives.C());
    EXPECT_EQ(map.ToNative("C:\\"), drives.C());
}

// The asked name is a single Windows-1252 byte in upper case; the disk name is its two-byte UTF-8
// form in lower case. Encoding and case must both be matched for the lookup to find it.
TEST_F(DriveMapTest, MatchesWindows1252NamesAgainstUtf8NamesOnDisk)
{
    TempDrives::Put(drives.C() / "tr\xC3\xA4ger" / "x.prt", "x");
    EXPECT_EQ(map.ToNative("C:\\TR\xC4GER\\X.PRT"), drives.C() / "tr\xC3\xA4ger" / "x.prt");
}

// Linux allows "ab" and "AB" side by side. "Ab" matches neither exactly and gets "AB", because 'A'
// (0x41) sorts before 'a' (0x61). "ab" is an exact spelling and still finds its own folder.
TEST_F(DriveMapTest, PicksTheFirstInByteOrderAmongNamesEqualButForCase)
{
    fs::create_directories(drives.C() / "ab");
    fs::create_directories(drives.C() / "AB");
    EXPECT_EQ(map.ToNative("C:\\Ab"), drives.C() / "AB");
    EXPECT_EQ(map.ToNative("C:\\ab"), drives.C() / "ab");
}

// Every change is made by another process (a shell), after the folder was looked in once, so
// that what the process keeps of the folder has to follow changes it did not make itself.
TEST_F(DriveMapTest, FollowsChangesOtherProcessesMakeToAFolder)
{
    const fs::path folder = drives.C() / "Jobs";
    fs::create_directories(folder);
    // An ASSERT inside this lambda returns only from the lambda, so a failed command is reported
    // and the loop still goes on to check its row.
    const auto shell = [&](const std::string& command) {
        // The folder is single-quoted so the shell does not split a temporary path that holds
        // spaces.
        const std::string line = "cd '" + folder.native() + "' && " + command;
        ASSERT_EQ(std::system(line.c_str()), 0) << command;
    };
    struct Case { const char* command; const char* win; const char* native; };
    // Each row shows whether the map trusts a stale view. After "mv x.prt y.prt", X.PRT must come
    // back as given rather than as the old x.prt. After the Jobs folder is replaced or renamed to
    // Old, Jobs must show the new folder's files while old\z.PRT finds the moved one.
    const Case cases[] = {
        {"true", "C:\\Jobs\\X.PRT", "Jobs/X.PRT"},
        {"touch x.prt", "C:\\Jobs\\X.PRT", "Jobs/x.prt"},
        {"mv x.prt y.prt", "C:\\Jobs\\X.PRT", "Jobs/X.PRT"},
        {"true", "C:\\Jobs\\Y.PRT", "Jobs/y.prt"},
        {"touch Y.prt", "C:\\Jobs\\y.PRT", "Jobs/Y.prt"},
        {"rm Y.prt", "C:\\Jobs\\y.PRT", "Jobs/y.prt"},
        {"mv y.prt ../moved.prt", "C:\\Jobs\\Y.PRT", "Jobs/Y.PRT"},
        {"true", "C:\\MOVED.prt", "moved.prt"},
        {"mv ../moved.prt ./M.prt", "C:\\Jobs\\m.PRT", "Jobs/M.prt"},
        {"cd .. && rm -r Jobs && mkdir Jobs && touch Jobs/z.prt", "C:\\Jobs\\Z.PRT", "Jobs/z.prt"},
        {"true", "C:\\Jobs\\M.PRT", "Jobs/M.PRT"},
        {"cd .. && mv Jobs Old && mkdir Jobs && touch Jobs/n.prt", "C:\\Jobs\\Z.PRT", "Jobs/Z.PRT"},
        {"true", "C:\\old\\z.PRT", "Old/z.prt"},
        {"true", "C:\\Jobs\\N.PRT", "Jobs/n.prt"},
    };
    // The command always runs before its lookup, so every expectation depends on a change the map
    // learned of only from the disk.
    for (const Case& c : cases) {
        shell(c.command);
        EXPECT_EQ(map.ToNative(c.win), drives.C() / c.native) << c.command << ", then " << c.win;
    }
}

// More folders are looked up than the index keeps. The second pass renames a.prt to b.prt in every
// folder, both those still kept and those dropped earlier. A.PRT must then come back as given and
// B.PRT must be found, so no folder may answer from a stale listing.
TEST_F(DriveMapTest, FindsNamesInMoreFoldersThanItKeeps)
{
    // The extra 10 folders make sure the count passes the limit even if the limit counts
    // inclusively.
    const int folders = int(fw::FolderIndex::kMaxFolders) + 10;
    for (int i = 0; i < folders; ++i) {
        TempDrives::Put(drives.C() / std::to_string(i) / "a.prt", "x");
        EXPECT_EQ(map.ToNative("C:\\" + std::to_string(i) + "\\A.PRT"), drives.C() / std::to_string(i) / "a.prt");
    }
    for (int i = 0; i < folders; ++i) {
        fs::rename(drives.C() / std::to_string(i) / "a.prt", drives.C() / std::to_string(i) / "b.prt");
        EXPECT_EQ(map.ToNative("C:\\" + std::to_string(i) + "\\A.PRT"), drives.C() / std::to_string(i) / "A.PRT");
        EXPECT_EQ(map.ToNative("C:\\" + std::to_string(i) + "\\B.PRT"), drives.C() / std::to_string(i) / "b.prt");
    }
}

// A forked process (a test's child, a helper) that looks names up never takes the changes its
// parent is to hear of: both go on seeing each other's files.
TEST_F(DriveMapTest, AForkedProcessLeavesTheParentsNamesCurrent)
{
    TempDrives::Put(drives.C() / "Jobs/J1/a.prt", "x");
    ASSERT_EQ(map.ToNative("C:\\JOBS\\J1\\A.PRT"), drives.C() / "Jobs/J1/a.prt");   // folders indexed
    // b.prt appears after J1 was indexed and before the fork, so both processes meet a change they
    // made no lookup for.
    TempDrives::Put(drives.C() / "Jobs/J1/b.prt", "x");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit status, because a gtest failure inside it would not reach
    // the parent. _exit skips the exit handlers and buffered output copied from the parent.
    if (child == 0) {
        TempDrives::Put(drives.C() / "Jobs/J1/c.prt", "x");
        const bool seen = map.ToNative("C:\\JOBS\\J1\\B.PRT") == drives.C() / "Jobs/J1/b.prt" &&
                          map.ToNative("C:\\JOBS\\J1\\C.PRT") == drives.C() / "Jobs/J1/c.prt";
        ::_exit(seen ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WIFEXITED is checked first, because WEXITSTATUS means nothing if the child died by a signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not see the parent's file";
    // The parent must still see b.prt and the child's c.prt, so the child's lookups took none of
    // the changes meant for the parent.
    EXPECT_EQ(map.ToNative("C:\\JOBS\\J1\\B.PRT"), drives.C() / "Jobs/J1/b.prt");
    EXPECT_EQ(map.ToNative("C:\\JOBS\\J1\\C.PRT"), drives.C() / "Jobs/J1/c.prt");
}

// invalidFile covers paths on a mapped drive that use "..", even "C:\a\.." which stays inside the
// drive, and paths with a forward slash or a NUL. badPath covers everything that names no mapped
// drive root: unknown or digit drives, no drive, UNC, drive-relative "C:x", empty, and Linux
// paths.
TEST_F(DriveMapTest, RefusesPathsOutsideAndUnrepresentable)
{
    // The path is a std::string so the NUL row can keep its embedded byte by giving the length 6.
    struct Case { std::string win; Cause cause; };
    const Case cases[] = {
        {"C:\\..\\x", Cause::invalidFile},
        {"C:\\a\\..\\..\\x", Cause::invalidFile},
        {"C:\\a\\..", Cause::invalidFile},
        {"C:\\a/b", Cause::invalidFile},
        {"C:\\../x", Cause::invalidFile},
        {std::string("C:\\a\0b", 6), Cause::invalidFile},
        {"Q:\\x", Cause::badPath},
        {"x", Cause::badPath},
        {"\\x", Cause::badPath},
        {"\\\\server\\share\\x", Cause::badPath},
        {"C:x", Cause::badPath},
        {"", Cause::badPath},
        {"1:\\x", Cause::badPath},
        {"/etc/passwd", Cause::badPath},
    };
    for (const Case& c : cases) {
        try {
            map.ToNative(c.win);
            // ADD_FAILURE records the miss without leaving the loop, so the remaining rows still
            // run.
            ADD_FAILURE() << "accepted " << c.win;
        } catch (const fw::FileException& e) {
            EXPECT_EQ(e.cause(), c.cause) << c.win;
            // The exception names the path exactly as given, including the empty and NUL cases.
            EXPECT_EQ(e.fileName(), c.win);
        }
    }
}

// ToWindows picks the drive whose root holds the path in whole components, not by string prefix
// and not the last letter mapped. "SharedNot" stays on C:, and "Deeper" is on E:, not A:. The path
// is normalised lexically first, so a/../b/./c becomes b\c. Paths above every root, relative
// paths, names with a backslash, and names that do not convert to Windows-1252 give nullopt.
TEST_F(DriveMapTest, ConvertsLinuxPathsBackUnderTheDeepestDrive)
{
    // A local map, so the shared instance is left alone.
    fw::DriveMap nested;
    nested.Map('C', drives.C());
    // The trailing slash on E:'s root must not stop "Shared" itself from mapping to "E:\".
    nested.Map('E', drives.C() / "Shared/");
    nested.Map('A', drives.C() / "Shared/Deep");   // the deepest drive is not the last letter
    struct Case { fs::path native; std::optional<std::string> win; };
    const Case cases[] = {
        {drives.C(), "C:\\"},
        {drives.C() / "", "C:\\"},
        {drives.C() / "Kestrom/Jobs/B12.prt", "C:\\Kestrom\\Jobs\\B12.prt"},
        {drives.C() / "a/../b/./c", "C:\\b\\c"},
        {drives.C() / "Tr\xC3\xA4ger", "C:\\Tr\xE4ger"},
        {drives.C() / "Shared/x", "E:\\x"},
        {drives.C() / "Shared", "E:\\"},
        {drives.C() / "Shared/Deep/x", "A:\\x"},
        {drives.C() / "Shared/Deeper", "E:\\Deeper"},
        {drives.C() / "SharedNot/x", "C:\\SharedNot\\x"},
        {drives.C() / "../x", std::nullopt},
        {drives.Root(), std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"relative/x", std::nullopt},
        {drives.C() / "back\\slash", std::nullopt},
        {drives.C() / "\xE6\x97\xA5", std::nullopt},
        {drives.C() / "bad\xFF", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nested.ToWindows(c.native), c.win) << c.native;
}

// Map folds lowercase letters to upper case, and Drives lists the letters sorted whatever the
// order of mapping. Root drops a trailing slash and gives nullopt for an unmapped letter.
// Non-letters, including bytes above 0x7F, and relative folders throw invalid_argument.
TEST(DriveMap, ListsDrivesInOrderAndRefusesBadMappings)
{
    fw::DriveMap map;
    map.Map('z', "/z");
    map.Map('C', "/c");
    map.Map('d', "/d/");
    EXPECT_EQ(map.Drives(), (std::vector<char>{'C', 'D', 'Z'}));
    EXPECT_EQ(map.Root('D'), fs::path("/d"));
    EXPECT_EQ(map.Root('e'), std::nullopt);
    EXPECT_THROW(map.Map('1', "/x"), std::invalid_argument);
    EXPECT_THROW(map.Map('\xE4', "/x"), std::invalid_argument);
    EXPECT_THROW(map.Map('E', "relative"), std::invalid_argument);
}

// Refusal returns nullopt for a good pair and otherwise the text of the refusal. The drive must be
// exactly one character A-Z in either case and is quoted as given. The folder message upper-cases
// the letter ("e" gives E:) and shows a UTF-8 folder in Windows-1252.
TEST(DriveMap, RefusalsNameTheDriveAndFolder)
{
    struct Case {
        // The drive is a string so empty and two-letter drives can be checked.
        std::string drive;
        fs::path folder;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {"D", "/mnt/shop", std::nullopt},
        {"d", "/", std::nullopt},
        {"1", "/x", "The drive \"1\" is not a letter A-Z."},
        {"DE", "/x", "The drive \"DE\" is not a letter A-Z."},
        {"", "/x", "The drive \"\" is not a letter A-Z."},
        {"\xE4", "/x", "The drive \"\xE4\" is not a letter A-Z."},
        {"e", "shop", "The folder of drive E: must be a full path starting with /, not \"shop\"."},
        {"E", "", "The folder of drive E: must be a full path starting with /, not \"\"."},
        {"E", "J\xC3\xBCrgen", "The folder of drive E: must be a full path starting with /, not \"J\xFCrgen\"."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::DriveMap::Refusal(c.drive, c.folder), c.refusal) << c.drive << " " << c.folder;
    // Map refuses with invalid_argument whose what() is the same text Refusal returns.
    fw::DriveMap map;
    try {
        map.Map('E', "shop");
        ADD_FAILURE() << "a relative folder was mapped";
    } catch (const std::invalid_argument& refused) {
        EXPECT_STREQ(refused.what(), "The folder of drive E: must be a full path starting with /, not \"shop\".");
    }
}

// drives is declared before home_, so drives.Root() already exists when HOME is pointed at it.
class HomeFolder : public ::testing::Test {
protected:
    TempDrives drives;
    ScopedEnv home_{"HOME", drives.Root().c_str()};
};

TEST_F(HomeFolder, DefaultMapsCUnderHomeAndMakesItOnFirstUse)
{
    // Default maps only C:, to a fixed folder under HOME.
    const fw::DriveMap map = fw::DriveMap::Default();
    const fs::path c = drives.Root() / "Varnex/C";
    EXPECT_EQ(map.Drives(), std::vector<char>{'C'});
    // Building the map does not create the folder; only the first lookup makes it.
    EXPECT_FALSE(fs::exists(c));
    EXPECT_EQ(map.ToNative("C:\\Kestrom\\B12.prt"), c / "Kestrom/B12.prt");
    EXPECT_TRUE(fs::is_directory(c));
}

// FromProfile reads the Drives section. It skips relative and empty folders without failing, and
// it adds C: at its default under HOME unless the profile names a folder for C:.
TEST_F(HomeFolder, ReadsDrivesFromTheProfile)
{
    fw::MemoryProfile profile;
    profile.WriteProfileString("Drives", "D", "/mnt/shop");
    profile.WriteProfileString("Drives", "E", "relative/folder");
    profile.WriteProfileString("Drives", "F", "");
    fw::DriveMap map = fw::DriveMap::FromProfile(profile);
    // E (relative) and F (empty) are dropped; C appears although the profile has no entry for it.
    EXPECT_EQ(map.Drives(), (std::vector<char>{'C', 'D'}));
    EXPECT_EQ(map.Root('C'), drives.Root() / "Varnex/C");
    EXPECT_EQ(map.Root('D'), fs::path("/mnt/shop"));

    // A profile entry for C replaces the default.
    profile.WriteProfileString("Drives", "C", "/home/u/Varnex/C");
    map = fw::DriveMap::FromProfile(profile);
    EXPECT_EQ(map.Root('C'), fs::path("/home/u/Varnex/C"));

    // Profile values are Windows-1252; the folder on disk is named in UTF-8.
    profile.WriteProfileString("Drives", "G", "/media/J\xFCrgen");
    EXPECT_EQ(fw::DriveMap::FromProfile(profile).Root('G'), fs::path("/media/J\xC3\xBCrgen"));
}

// SetInstance swaps the shared map and returns the one it held. After nullptr, Instance() falls
// back to the default under HOME. The test keeps the map it took out and puts it back at the end,
// so later tests get their map again.
TEST_F(HomeFolder, InstanceIsTheDefaultUntilOneIsSet)
{
    std::unique_ptr<fw::DriveMap> testMap = fw::DriveMap::SetInstance(nullptr);
    EXPECT_EQ(fw::DriveMap::Instance().Root('C'), drives.Root() / "Varnex/C");
    auto mine = std::make_unique<fw::DriveMap>();
    mine->Map('X', "/x");
    const fw::DriveMap* set = mine.get();
    fw::DriveMap::SetInstance(std::move(mine));
    // Instance() returns the very object that was set, not a copy.
    EXPECT_EQ(&fw::DriveMap::Instance(), set);
    EXPECT_EQ(fw::DriveMap::SetInstance(std::move(testMap)).get(), set);
}

} // namespace
