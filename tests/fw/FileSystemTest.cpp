/*
 * Tests the FileSystem functions that take Windows drive paths. List and ListPaths match wildcard
 * patterns without regard to case and sort the names ignoring case. They give names in
 * Windows-1252 and report, when asked, the matching names they cannot give. FolderListing reads
 * files from the folder it listed, even after that folder is renamed. CreateFolders, Exists,
 * IsFolder, Remove, Rename and CopyFile resolve paths through the drive map and report failures as
 * FileException causes, which the CauseOf helper returns.
 */
#include "fw/core/FileSystem.h"

#include "fw/core/File.h"
#include "fw/core/FileException.h"
#include "fw/core/FolderListing.h"
#include "tests/fw/OtherUserLinks.h"
#include "tests/fw/TempDrives.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace fs = std::filesystem;
namespace FileSystem = fw::FileSystem;
using Cause = fw::FileException::Cause;
using Names = std::vector<std::string>;

class FileSystemTest : public ::testing::Test {
protected:
    // CauseOf returns none when f throws nothing, so success and failure are compared alike;
    // exceptions of any other type pass through.
    template <class F> static Cause CauseOf(F&& f)
    {
        try {
            f();
        } catch (const fw::FileException& e) {
            return e.cause();
        }
        return Cause::none;
    }

    TempDrives drives;
    const fs::path j1 = drives.C() / "Kestrom/Jobs/J1";
};

// "*.prt" finds B12.PRT, and names sort ignoring case (a1, B12, tr..., Z). "*.*" also matches
// README, which has no dot. "?.*" takes only one-character stems (c.mlt, Z.prt). Names with no
// Windows-1252 form and names with a backslash never appear. A UTF-8 name on disk is given in its
// Windows-1252 form.
TEST_F(FileSystemTest, ListsMatchingNamesSortedIgnoringCase)
{
    for (const char* name : {"B12.PRT", "a1.prt", "Z.prt", "c.mlt", "README", "\xE6\x97\xA5.prt", "tr\xC3\xA4ger.prt",
                             "back\\slash.prt"})
        TempDrives::Put(j1 / name, "x");
    // A folder whose name ends in .prt shows that files and folders are filtered by kind, not by
    // name.
    fs::create_directories(j1 / "Sub.prt");
    fs::create_directories(j1 / "G1");
    struct Case { const char* pattern; FileSystem::ListWhat what; Names names; };
    const Case cases[] = {
        {"C:\\Kestrom\\Jobs\\J1\\*.prt", FileSystem::files, {"a1.prt", "B12.PRT", "tr\xE4ger.prt", "Z.prt"}},
        {"c:\\kestrom\\JOBS\\j1\\*.PRT", FileSystem::folders, {"Sub.prt"}},
        {"C:\\Kestrom\\Jobs\\J1\\*", FileSystem::folders, {"G1", "Sub.prt"}},
        {"C:\\Kestrom\\Jobs\\J1\\*.*", FileSystem::filesAndFolders,
         {"a1.prt", "B12.PRT", "c.mlt", "G1", "README", "Sub.prt", "tr\xE4ger.prt", "Z.prt"}},
        {"C:\\Kestrom\\Jobs\\J1\\?.*", FileSystem::files, {"c.mlt", "Z.prt"}},
        {"C:\\Kestrom\\Jobs\\J1\\TR\xC4GER.PRT", FileSystem::files, {"tr\xE4ger.prt"}},
        {"C:\\Kestrom\\Jobs\\J1\\*.shp", FileSystem::filesAndFolders, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileSystem::List(c.pattern, c.what), c.names) << c.pattern;
}

// Only matching files are reported as left out. The .mlt file does not match, and the .prt folder
// is not a file asked for.
TEST_F(FileSystemTest, NamesTheMatchingEntriesItLeavesOut)
{
    for (const char* name : {"B12.prt", "\xE6\x97\xA5.prt", "b\xFF.prt", "back\\slash.prt", "\xE6\x97\xA5.mlt"})
        TempDrives::Put(j1 / name, "x");
    fs::create_directories(j1 / "\xCE\xA9.prt");
    Names leftOut;
    EXPECT_EQ(FileSystem::List("C:\\Kestrom\\Jobs\\J1\\*.prt", FileSystem::files, &leftOut), Names{"B12.prt"});
    // As a message writes them: each byte Windows-1252 has no character for, and '\', as \xNN.
    EXPECT_EQ(leftOut, (Names{"back\\x5Cslash.prt", "b\\xFF.prt", "\\xE6\\x97\\xA5.prt"}));
}

// Each path joins the pattern's folder exactly as the caller spelled it with the entry's name as
// on disk. A pattern in a missing folder gives badPath.
TEST_F(FileSystemTest, ListsPathsInThePatternsFolderAsTheProgramNamesIt)
{
    TempDrives::Put(j1 / "B12.prt", "x");
    TempDrives::Put(j1 / "a1.PRT", "x");
    fs::create_directories(j1 / "G1");
    EXPECT_EQ(FileSystem::ListPaths("c:\\kestrom\\JOBS\\j1\\*.prt", FileSystem::files),
              (Names{"c:\\kestrom\\JOBS\\j1\\a1.PRT", "c:\\kestrom\\JOBS\\j1\\B12.prt"}));
    EXPECT_EQ(FileSystem::ListPaths("C:\\Kestrom\\Jobs\\J1\\*", FileSystem::folders), Names{"C:\\Kestrom\\Jobs\\J1\\G1"});
    EXPECT_EQ(CauseOf([] { FileSystem::ListPaths("C:\\Kestrom\\Jobs\\J2\\*.prt"); }), Cause::badPath);
}

// A missing folder, a path through a file, an unknown drive and a pattern with no drive all give
// badPath. Climbing above the drive with ".." gives invalidFile, as in DriveMap.
TEST_F(FileSystemTest, RefusesToListWhatIsNoFolder)
{
    TempDrives::Put(j1 / "B12.prt", "x");
    for (const char* pattern : {"C:\\Kestrom\\Jobs\\J2\\*.prt", "C:\\Kestrom\\Jobs\\J1\\B12.prt\\*", "Q:\\*.prt", "*.prt"})
        EXPECT_EQ(CauseOf([&] { FileSystem::List(pattern); }), Cause::badPath) << pattern;
    EXPECT_EQ(CauseOf([] { FileSystem::List("C:\\..\\*"); }), Cause::invalidFile);
}

// PathOf joins the caller's spelling of the folder with the entry's name on disk, as ListPaths
// does.
TEST_F(FileSystemTest, AListingReadsTheFilesOfTheFolderItListedByTheirNamesOnDisk)
{
    TempDrives::Put(j1 / "G1/A.prt", "old");
    TempDrives::Put(j1 / "G1/b.PRT", "bee");
    TempDrives::Put(j1 / "G1/Gone.prt", "x");
    const fw::FolderListing listing("c:\\KESTROM\\jobs\\J1\\g1\\*.prt", FileSystem::files);
    const std::vector<fw::FolderListing::Entry>& entries = listing.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].name, "b.PRT");
    EXPECT_EQ(listing.PathOf(entries[1]), "c:\\KESTROM\\jobs\\J1\\g1\\b.PRT");
    // The helper returns the error text when the open fails. Otherwise it sizes the buffer to the
    // opened length and trims it to what Read actually returned.
    const auto read = [&listing](const fw::FolderListing::Entry& entry) {
        fw::File file;
        fw::FileException error;
        // This overload reports failure through its return value and the error out-parameter
        // instead of throwing.
        if (!file.Open(listing, entry, &error))
            return std::string(error.what());
        std::string bytes(file.OpenedLength(), '\0');
        bytes.resize(file.Read(bytes.data(), bytes.size()));
        return bytes;
    };
    // Another folder takes the listed one's place and a listed file goes: the listing reads the
    // files of the folder it listed, and finds the one gone missing.
    fs::rename(j1 / "G1", j1 / "G0");
    TempDrives::Put(j1 / "G1/A.prt", "new!");
    fs::remove(j1 / "G0/Gone.prt");
    EXPECT_EQ(read(entries[0]), "old");
    ASSERT_TRUE(listing.StatusOf(entries[0]));
    // A size of 3 is "old"; the new G1's A.prt is "new!" (4 bytes), so the status comes from the
    // listed folder.
    EXPECT_EQ(listing.StatusOf(entries[0])->identity.size, 3u);
    // The message names the file as the listing's path, not its current G0 path.
    EXPECT_EQ(read(entries[2]), "ERROR: File Not Found -- On File c:\\KESTROM\\jobs\\J1\\g1\\Gone.prt");
    EXPECT_FALSE(listing.StatusOf(entries[2]));
    // A listed file open exclusively elsewhere is refused, as every shared open of it is.
    fw::File exclusive("C:\\Kestrom\\Jobs\\J1\\G0\\b.PRT", fw::File::modeReadWrite | fw::File::shareExclusive);
    EXPECT_EQ(read(entries[1]), "ERROR: Sharing Violation -- On File c:\\KESTROM\\jobs\\J1\\g1\\b.PRT");
    exclusive.Close();
    EXPECT_EQ(read(entries[1]), "bee");
}

// Every listing of a folder asked counts once, through List or a FolderListing, and one that
// fails too; none asks after a name.
TEST_F(FileSystemTest, CountsEveryListingOfAFolder)
{
    TempDrives::Put(j1 / "B12.prt", "x");
    const std::function<void()> listings[] = {
        [] { FileSystem::List("C:\\Kestrom\\Jobs\\J1\\*.prt"); },
        [] { fw::FolderListing("C:\\Kestrom\\Jobs\\J1\\*.prt", FileSystem::files); },
        [] { CauseOf([] { fw::FolderListing("C:\\Kestrom\\Jobs\\J2\\*.prt", FileSystem::files); }); },
    };
    // Each listing is measured as a before-and-after difference, so counts left by earlier tests
    // do not matter.
    for (std::size_t i = 0; i < std::size(listings); ++i) {
        const FileSystem::Asked before = FileSystem::AskedSoFar();
        listings[i]();
        const FileSystem::Asked after = FileSystem::AskedSoFar();
        EXPECT_EQ(after.listings - before.listings, 1u) << i;
        EXPECT_EQ(after.lookups, before.lookups) << i;
    }
}

// The last part of a path is taken as a file name unless the path ends in a backslash. Folders
// that exist in another case are reused, so no KESTROM folder appears beside Kestrom.
TEST_F(FileSystemTest, MakesTheFoldersOfAPathButNotItsFileName)
{
    FileSystem::CreateFolders("C:\\Kestrom\\Jobs\\J1\\G1\\B12.prt");
    EXPECT_TRUE(fs::is_directory(j1 / "G1"));
    EXPECT_FALSE(fs::exists(j1 / "G1/B12.prt"));
    FileSystem::CreateFolders("c:\\KESTROM\\jobs\\J1\\G2\\");   // existing folders in another case
    EXPECT_EQ(TempDrives::Names(j1), (Names{"G1", "G2"}));
    // The folder of "C:\x.prt" is the drive root, which exists, so nothing is made and nothing
    // thrown.
    FileSystem::CreateFolders("C:\\x.prt");
    TempDrives::Put(j1 / "file", "x");
    // A file in the way must fail; the test does not fix which cause.
    EXPECT_NE(CauseOf([] { FileSystem::CreateFolders("C:\\Kestrom\\Jobs\\J1\\file\\G\\B.prt"); }), Cause::none);
    EXPECT_EQ(CauseOf([] { FileSystem::CreateFolders("C:\\..\\G\\B.prt"); }), Cause::invalidFile);
    EXPECT_EQ(CauseOf([] { FileSystem::CreateFolders("Q:\\G\\B.prt"); }), Cause::badPath);
    EXPECT_EQ(CauseOf([] { FileSystem::CreateFolders("B.prt"); }), Cause::badPath);
    // The refused ".." path made nothing above the drive.
    EXPECT_FALSE(fs::exists(drives.Root() / "G"));
}

// For an unknown drive, a ".." above the root and an embedded NUL, Exists and IsFolder return
// false rather than throw.
TEST_F(FileSystemTest, TellsFilesFromFolders)
{
    TempDrives::Put(j1 / "B12.prt", "x");
    struct Case { std::string path; bool exists; bool folder; };
    // The NUL row needs its explicit length of 11 so the byte is kept.
    const Case cases[] = {
        {"C:\\Kestrom\\Jobs\\J1\\b12.PRT", true, false},
        {"C:\\kestrom\\jobs", true, true},
        {"C:\\", true, true},
        {"C:\\Kestrom\\Jobs\\J1\\B13.prt", false, false},
        {"Q:\\x", false, false},
        {"C:\\..", false, false},
        {std::string("C:\\Kestrom\0", 11), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileSystem::Exists(c.path), c.exists) << c.path;
        EXPECT_EQ(FileSystem::IsFolder(c.path), c.folder) << c.path;
    }
}

// A folder that still holds a file is refused with accessDenied. The name is found in any case. A
// second removal gives fileNotFound. The drive root is refused even when empty, and it stays.
TEST_F(FileSystemTest, RemovesFilesAndEmptyFolders)
{
    TempDrives::Put(j1 / "G1/B12.prt", "x");
    EXPECT_EQ(CauseOf([] { FileSystem::Remove("C:\\Kestrom\\Jobs\\J1\\G1"); }), Cause::accessDenied);
    FileSystem::Remove("C:\\Kestrom\\Jobs\\J1\\G1\\b12.prt");
    FileSystem::Remove("C:\\Kestrom\\Jobs\\J1\\G1");
    EXPECT_EQ(TempDrives::Names(j1), Names{});
    EXPECT_EQ(CauseOf([] { FileSystem::Remove("C:\\Kestrom\\Jobs\\J1\\G1"); }), Cause::fileNotFound);
    fs::remove_all(drives.C() / "Kestrom");
    EXPECT_EQ(CauseOf([] { FileSystem::Remove("C:\\"); }), Cause::accessDenied);
    EXPECT_TRUE(fs::is_directory(drives.C()));
}

// A target that exists in another case (b13.prt for B13.prt) is refused with accessDenied, and a
// missing source gives fileNotFound. A rename that changes only the case of the same file is
// allowed.
TEST_F(FileSystemTest, RenamesWithoutReplacing)
{
    TempDrives::Put(j1 / "B12.prt", "b12");
    TempDrives::Put(j1 / "B13.prt", "b13");
    EXPECT_EQ(CauseOf([] { FileSystem::Rename("C:\\Kestrom\\Jobs\\J1\\B12.prt", "C:\\Kestrom\\Jobs\\J1\\b13.prt"); }),
              Cause::accessDenied);
    EXPECT_EQ(CauseOf([] { FileSystem::Rename("C:\\Kestrom\\Jobs\\J1\\B14.prt", "C:\\Kestrom\\Jobs\\J1\\B15.prt"); }),
              Cause::fileNotFound);
    FileSystem::Rename("C:\\Kestrom\\Jobs\\J1\\B12.prt", "C:\\Kestrom\\Jobs\\J1\\b12.PRT");
    FileSystem::Rename("C:\\Kestrom\\Jobs\\J1\\B13.prt", "C:\\Kestrom\\Jobs\\J1\\B14.prt");
    EXPECT_EQ(TempDrives::Names(j1), (Names{"B14.prt", "b12.PRT"}));
    EXPECT_EQ(TempDrives::Get(j1 / "B14.prt"), "b13");
}

// A removal or rename goes through no folder link of another user's (a colleague's file behind it
// stays where it is, and the refusal names the link), and takes a link of the user's own at the
// last name as it stands: the link goes, the file it leads to stays.
TEST_F(FileSystemTest, RemovesAndRenamesThroughNoLinkOfAnotherUser)
{
    TempDrives::Put(drives.Root() / "theirs/B1.prt", "theirs");
    TempDrives::Put(j1 / "B2.prt", "own");
    fs::create_symlink(j1 / "B2.prt", j1 / "L2.prt");
    FileSystem::Remove("C:\\Kestrom\\Jobs\\J1\\L2.prt");
    EXPECT_EQ(TempDrives::Names(j1), Names{"B2.prt"});
    // The own-link check above runs even where the other-user setup cannot be made.
    if (const std::string why = other_user::Unavailable(); !why.empty())
        GTEST_SKIP() << why;
    // J2 becomes a folder link owned by another user that leads to theirs.
    other_user::MakeLink(drives.Root() / "theirs", drives.C() / "Kestrom/Jobs/J2");
    const std::function<void()> acts[] = {
        [] { FileSystem::Remove("C:\\Kestrom\\Jobs\\J2\\B1.prt"); },
        [] { FileSystem::Rename("C:\\Kestrom\\Jobs\\J2\\B1.prt", "C:\\Kestrom\\Jobs\\J1\\B1.prt"); },
        [] { FileSystem::Rename("C:\\Kestrom\\Jobs\\J1\\B2.prt", "C:\\Kestrom\\Jobs\\J2\\B2.prt"); },
    };
    // Removing through the link, renaming out of it and renaming into it are all refused, and
    // neither folder changes.
    for (const auto& act : acts)
        EXPECT_EQ(CauseOf(act), Cause::linkOfOtherUser);
    EXPECT_EQ(TempDrives::Names(drives.Root() / "theirs"), Names{"B1.prt"});
    EXPECT_EQ(TempDrives::Names(j1), Names{"B2.prt"});
}

TEST_F(FileSystemTest, CopiesFilesReplacingOnlyWhenAsked)
{
    // 200000 bytes, so the check needs the whole content to arrive, not just a first short piece.
    TempDrives::Put(j1 / "B12.prt", std::string(200000, 'p'));
    TempDrives::Put(drives.Root() / "D/Kestrom/Jobs/J1/B12.prt", "old");
    // With the third argument true, an existing target is refused and left as it was.
    EXPECT_EQ(CauseOf([] { FileSystem::CopyFile("C:\\Kestrom\\Jobs\\J1\\B12.prt", "D:\\Kestrom\\Jobs\\J1\\B12.prt", true); }),
              Cause::accessDenied);
    EXPECT_EQ(TempDrives::Get(drives.Root() / "D/Kestrom/Jobs/J1/B12.prt"), "old");
    // The target b12.prt finds the existing B12.prt in another case and replaces it instead of
    // making a second file, as the listing of names shows.
    FileSystem::CopyFile("C:\\Kestrom\\Jobs\\J1\\B12.prt", "D:\\Kestrom\\Jobs\\J1\\b12.prt", false);
    EXPECT_EQ(TempDrives::Get(drives.Root() / "D/Kestrom/Jobs/J1/B12.prt"), std::string(200000, 'p'));
    FileSystem::CopyFile("C:\\Kestrom\\Jobs\\J1\\B12.prt", "D:\\Kestrom\\Jobs\\J1\\B13.prt", true);
    EXPECT_EQ(TempDrives::Names(drives.Root() / "D/Kestrom/Jobs/J1"), (Names{"B12.prt", "B13.prt"}));
    EXPECT_EQ(CauseOf([] { FileSystem::CopyFile("C:\\nothing.prt", "D:\\x.prt", false); }), Cause::fileNotFound);
    // A target folder that does not exist gives badPath; the copy makes no folders.
    EXPECT_EQ(CauseOf([] { FileSystem::CopyFile("C:\\Kestrom\\Jobs\\J1\\B12.prt", "D:\\New\\x.prt", false); }),
              Cause::badPath);
}

} // namespace
