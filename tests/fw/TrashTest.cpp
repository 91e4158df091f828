#include "fw/core/Trash.h"

#include "fw/core/FileSystem.h"
#include "fw/core/LinkChain.h"
#include "tests/fw/ChildProcess.h"
#include "tests/fw/OtherUserLinks.h"
#include "tests/fw/TempDrives.h"
#include "tests/fw/TestFileEnv.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using NameList = std::vector<std::string>;

// The local time now as a trash info file writes it.
std::string DeletionDateNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    char date[32] = {};
    ::localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    return date;
}

// Every file and link under folder, with its bytes or a link's text.
std::map<std::string, std::string> Holdings(const fs::path& folder)
{
    std::map<std::string, std::string> held;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_symlink())
            held[entry.path().lexically_relative(folder).string()] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            held[entry.path().lexically_relative(folder).string()] = TempDrives::Get(entry.path());
    return held;
}

class TrashTest : public ::testing::Test {
protected:
    TempDrives drives;
    TempHome home{drives.Root()};
    const fs::path jobs = drives.C() / "Jobs";
    const fs::path trashFiles = drives.Root() / "share/Trash/files";
    const fs::path trashInfo = drives.Root() / "share/Trash/info";

    // Whether nothing is in the trash (which may not be made yet).
    bool TrashIsEmpty() const
    {
        return (!fs::exists(trashFiles) || fs::is_empty(trashFiles)) && (!fs::exists(trashInfo) || fs::is_empty(trashInfo));
    }
};

// The info file tells where the item was, its path percent-encoded as a URL's (a blank and a
// letter outside ASCII here), and the local time of the deletion; the item keeps its name.
TEST_F(TrashTest, TheInfoFileTellsTheEncodedPathAndTheTimeOfDeletion)
{
    TempDrives::Put(jobs / "R\xC3\xA9 1.prt", "part");
    const std::string before = DeletionDateNow();
    EXPECT_EQ(fw::MoveToTrash("C:\\Jobs\\R\xE9 1.prt"), std::nullopt);
    const std::string after = DeletionDateNow();

    EXPECT_TRUE(fs::is_empty(jobs));
    EXPECT_EQ(TempDrives::Names(trashFiles), NameList{"R\xC3\xA9 1.prt"});
    EXPECT_EQ(TempDrives::Get(trashFiles / "R\xC3\xA9 1.prt"), "part");
    EXPECT_EQ(TempDrives::Names(trashInfo), NameList{"R\xC3\xA9 1.prt.trashinfo"});
    const std::string info = TempDrives::Get(trashInfo / "R\xC3\xA9 1.prt.trashinfo");
    const std::string head = "[Trash Info]\nPath=" + jobs.native() + "/R%C3%A9%201.prt\nDeletionDate=";
    EXPECT_TRUE(info == head + before + "\n" || info == head + after + "\n") << info;
}

// A name taken in the trash (by an item and its info file, or by an item alone) gives the item and
// its info file the next free name; every item trashed is kept.
TEST_F(TrashTest, ANameTakenInTheTrashGivesAnotherAndKeepsBoth)
{
    TempDrives::Put(trashFiles / "B1.prt.2", "left without info");
    for (const char* bytes : {"first", "second", "third"}) {
        TempDrives::Put(jobs / "B1.prt", bytes);
        EXPECT_EQ(fw::MoveToTrash("C:\\Jobs\\B1.prt"), std::nullopt) << bytes;
    }
    EXPECT_EQ(Holdings(trashFiles), (std::map<std::string, std::string>{{"B1.prt", "first"},
                                                                         {"B1.prt.2", "left without info"},
                                                                         {"B1.prt.3", "second"},
                                                                         {"B1.prt.4", "third"}}));
    EXPECT_EQ(TempDrives::Names(trashInfo), (NameList{"B1.prt.3.trashinfo", "B1.prt.4.trashinfo", "B1.prt.trashinfo"}));
    EXPECT_NE(TempDrives::Get(trashInfo / "B1.prt.4.trashinfo").find("\nPath=" + jobs.native() + "/B1.prt\n"),
              std::string::npos);
}

// What the path names is moved as it is: a link itself (what it leads to stays), a folder whole.
TEST_F(TrashTest, ALinkIsMovedItselfAndAFolderWhole)
{
    TempDrives::Put(jobs / "J1/G1/B1.prt", "part");
    fs::create_symlink("J1/G1/B1.prt", jobs / "Link.prt");
    fs::create_symlink("J1", jobs / "JobLink");

    EXPECT_EQ(fw::MoveToTrash("C:\\Jobs\\Link.prt"), std::nullopt);
    EXPECT_EQ(fw::MoveToTrash("C:\\Jobs\\JobLink"), std::nullopt);
    EXPECT_EQ(Holdings(jobs), (std::map<std::string, std::string>{{"J1/G1/B1.prt", "part"}}));
    EXPECT_EQ(Holdings(trashFiles),
              (std::map<std::string, std::string>{{"JobLink", "-> J1"}, {"Link.prt", "-> J1/G1/B1.prt"}}));

    EXPECT_EQ(fw::MoveToTrash("C:\\Jobs\\J1"), std::nullopt);
    EXPECT_TRUE(fs::is_empty(jobs));
    EXPECT_EQ(TempDrives::Get(trashFiles / "J1/G1/B1.prt"), "part");
}

// Only the file of the identity given is moved: the file read, or a link leading to it.
TEST_F(TrashTest, OnlyTheFileOfTheIdentityGivenIsMoved)
{
    TempDrives::Put(jobs / "B1.prt", "read");
    const std::optional<fw::FileIdentity> read = fw::FileSystem::Identity("C:\\Jobs\\B1.prt");
    ASSERT_TRUE(read);
    // Another program saves the file anew: another file of the same size.
    TempDrives::Put(jobs / "B1.new", "save");
    fs::rename(jobs / "B1.new", jobs / "B1.prt");
    EXPECT_EQ(fw::MoveToTrash("C:\\Jobs\\B1.prt", read),
              "\"C:\\Jobs\\B1.prt\" was replaced since it was read; it is not moved to the trash.");
    EXPECT_EQ(TempDrives::Get(jobs / "B1.prt"), "save");
    EXPECT_TRUE(TrashIsEmpty());

    const std::optional<fw::FileIdentity> saved = fw::FileSystem::Identity("C:\\Jobs\\B1.prt");
    fs::create_symlink("B1.prt", jobs / "Link.prt");
    EXPECT_EQ(fw::MoveToTrash("C:\\Jobs\\Link.prt", saved), std::nullopt);
    EXPECT_EQ(fw::MoveToTrash("C:\\Jobs\\B1.prt", saved), std::nullopt);
    EXPECT_TRUE(fs::is_empty(jobs));
}

TEST_F(TrashTest, WhatIsNotThereIsSaidSo)
{
    fs::create_directories(jobs);
    for (const char* path : {"C:\\Jobs\\None.prt", "C:\\Jobs\\J9\\G1\\None.prt"})
        EXPECT_EQ(fw::MoveToTrash(path), "\"" + std::string(path) + "\" is no longer there.");
}

// An item replaced between the walk's look at it and the move: what was moved is not what was
// checked, so it goes back, its info file goes, and the answer says so.
TEST_F(TrashTest, AnItemReplacedJustBeforeTheMoveIsPutBack)
{
    TempDrives::Put(jobs / "B1.prt", "checked");
    TestFileEnv env;
    env.beforeWriting = [&](int, const fs::path&) {
        fs::rename(jobs / "B1.prt", jobs / "B1.aside");
        TempDrives::Put(jobs / "B1.prt", "put in its place");
    };
    EXPECT_EQ(fw::MoveToTrash("C:\\Jobs\\B1.prt"),
              "\"C:\\Jobs\\B1.prt\" was replaced while it was moved to the trash; what had taken its place is put "
              "back, and nothing is moved to the trash.");
    EXPECT_EQ(Holdings(jobs), (std::map<std::string, std::string>{{"B1.aside", "checked"},
                                                                   {"B1.prt", "put in its place"}}));
    EXPECT_TRUE(TrashIsEmpty());
}

// A move the system refuses (a folder into its own trash) leaves the item and no info file.
TEST_F(TrashTest, AFailedMoveLeavesNoInfoFile)
{
    const ScopedEnv dataHome("XDG_DATA_HOME", (drives.C() / "Home/share").c_str());
    fs::create_directories(drives.C() / "Home/share");
    const std::optional<std::string> refused = fw::MoveToTrash("C:\\Home");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->rfind("\"C:\\Home\" could not be moved to the trash, so it was not deleted: it could not be "
                             "moved into C:\\Home\\share\\Trash (",
                             0),
              0u)
        << *refused;
    EXPECT_TRUE(fs::is_empty(drives.C() / "Home/share/Trash/info"));
    EXPECT_TRUE(fs::is_empty(drives.C() / "Home/share/Trash/files"));
}

// A folder of the item's path swapped for a link of another user's into a colleague's folder, at
// each step of the move (before each name the walk looks at, and before the rename): the move is
// refused, naming the link and its owner, or goes on in the folder it had opened. The colleague's
// file never moves.
TEST_F(TrashTest, NothingIsTakenThroughALinkOfAnotherUserSwappedInAtAnyStep)
{
    if (const std::string why = other_user::Unavailable(); !why.empty())
        GTEST_SKIP() << why;
    const fs::path colleague = drives.Root() / "colleague";
    for (const fs::path name : {"Jobs", "Jobs/J1", "Jobs/J1/G1"}) {
        const fs::path swapped = drives.C() / name;
        const fs::path aside = swapped.parent_path() / (swapped.filename().string() + "-aside");
        for (int step = 0;; ++step) {
            SCOPED_TRACE(name.string() + " swapped at step " + std::to_string(step));
            for (const fs::path& made : {jobs, aside, colleague, trashFiles, trashInfo})
                fs::remove_all(made);
            TempDrives::Put(jobs / "J1/G1/B1.prt", "ours");
            const fs::path theirs = colleague / swapped.lexically_relative(drives.C()) /
                                    (jobs / "J1/G1/B1.prt").lexically_relative(swapped);
            TempDrives::Put(theirs, "the colleague's");
            const auto held = Holdings(colleague);
            int steps = 0;
            const auto swap = [&](int, const fs::path&) {
                if (++steps == step)
                    other_user::SwapForLink(swapped, aside, colleague / swapped.lexically_relative(drives.C()));
            };
            if (step == 0)   // before the walk
                other_user::SwapForLink(swapped, aside, colleague / swapped.lexically_relative(drives.C()));
            std::optional<std::string> refusal;
            {
                TestFileEnv swapping;
                swapping.beforeName = swap;
                swapping.beforeWriting = swap;
                refusal = fw::MoveToTrash("C:\\Jobs\\J1\\G1\\B1.prt");
            }
            EXPECT_EQ(Holdings(colleague), held);
            if (refusal) {
                EXPECT_EQ(*refusal, "\"C:\\Jobs\\J1\\G1\\B1.prt\": ERROR: " + fw::NameForUser(swapped) +
                                        " is a link of another user (" + other_user::Name() +
                                        ") -- On File C:\\Jobs\\J1\\G1\\B1.prt");
                EXPECT_TRUE(TrashIsEmpty());
            } else {
                EXPECT_EQ(Holdings(trashFiles), (std::map<std::string, std::string>{{"B1.prt", "ours"}}));
            }
            if (step > steps)
                break;   // every step of the move was taken
        }
    }
}

// An item on another file system goes to the trash at the top folder of its mount: $top/.Trash/<uid>
// when $top/.Trash is a real sticky folder, else $top/.Trash-<uid>, made for this user alone; no
// home trash is made for it. The drive D: becomes a file system of its own in a child's mount
// namespace.
TEST_F(TrashTest, AnItemOnAnotherFileSystemGoesToTheTrashAtItsTop)
{
    const fs::path top = drives.Root() / "D";
    const std::string uid = std::to_string(::geteuid());
    const struct {
        const char* what;
        std::function<void()> prepare;
        fs::path trash;
    } cases[] = {
        {"no .Trash", [] {}, top / (".Trash-" + uid)},
        {"a sticky .Trash",
         [&] {
             fs::create_directory(top / ".Trash");
             fs::permissions(top / ".Trash", fs::perms::all | fs::perms::sticky_bit);
         },
         top / ".Trash" / uid},
        {"a .Trash without the sticky bit", [&] { fs::create_directory(top / ".Trash"); }, top / (".Trash-" + uid)},
        {"a .Trash that links to a sticky folder",
         [&] {
             fs::create_directory(top / "Sticky");
             fs::permissions(top / "Sticky", fs::perms::all | fs::perms::sticky_bit);
             fs::create_directory_symlink("Sticky", top / ".Trash");
         },
         top / (".Trash-" + uid)},
    };
    for (const auto& c : cases) {
        const std::string verdict = child_process::Run([&]() -> std::string {
            if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("varnex-trash-test", top.c_str(), "tmpfs", 0, nullptr) != 0)
                return std::string("no mount namespace: ") + std::strerror(errno);
            c.prepare();
            TempDrives::Put(top / "Jobs/B1.prt", "part");
            if (const std::optional<std::string> refused = fw::MoveToTrash("D:\\Jobs\\B1.prt"))
                return *refused;
            std::string faults;
            if (TempDrives::Get(c.trash / "files/B1.prt") != "part")
                faults += "not in " + c.trash.string() + "/files; ";
            if (TempDrives::Get(c.trash / "info/B1.prt.trashinfo").find("\nPath=" + top.native() + "/Jobs/B1.prt\n") ==
                std::string::npos)
                faults += "no info file telling its path; ";
            struct stat status {};
            if (::lstat(c.trash.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() ||
                (status.st_mode & 07777) != 0700)
                faults += "the trash is not a folder of this user's alone; ";
            if (fs::exists(top / "Jobs/B1.prt") || fs::exists(drives.Root() / "share/Trash/files/B1.prt"))
                faults += "moved elsewhere; ";
            if (fs::exists(drives.Root() / "share/Trash"))
                faults += "a home trash made for nothing; ";
            return faults;
        });
        if (verdict.starts_with("no mount namespace"))
            GTEST_SKIP() << verdict;
        EXPECT_EQ(verdict, "") << c.what;
    }
}

} // namespace
