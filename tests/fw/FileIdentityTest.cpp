// A save allowed to replace only the file a check saw at its target (AtomicFile::ReplaceOnly)
// refuses, at its commit, a file another program put there or changed since, alone and in a commit
// group alike; a target removed since is written anew. What a save placed has the identity a later
// look at the target finds (a group's, but for the status time its rename gives the file).

#include "fw/core/AtomicFile.h"

#include "fw/core/CommitGroup.h"
#include "fw/core/FileSystem.h"
#include "tests/fw/RewriteInPlace.h"
#include "tests/fw/TempDrives.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

const std::string kSeenBytes = "the file the check saw";
const std::string kOtherBytes = "another program's file";
constexpr const char* kPath = "C:\\Jobs\\B12.prt";

// What another program does to the target between the check and the commit.
struct Change {
    const char* name;
    bool seenAFile;                                // whether the check found a file
    std::function<void(const fs::path&)> make;
    bool refused;
};

const Change kChanges[] = {
    {"nothing", true, [](const fs::path&) {}, false},
    {"another file renamed over it", true,
     [](const fs::path& target) {
         TempDrives::Put(target.parent_path() / "other", kOtherBytes);
         fs::rename(target.parent_path() / "other", target);
     },
     true},
    {"rewritten in place", true, [](const fs::path& target) { TempDrives::Put(target, kOtherBytes); }, true},
    {"rewritten in place to its size, its time of last write put back", true,
     [](const fs::path& target) { EXPECT_EQ(rewrite_in_place::KeepingTime(target, kOtherBytes), kOtherBytes); }, true},
    {"a file made where none was", false, [](const fs::path& target) { TempDrives::Put(target, kOtherBytes); },
     true},
    {"removed", true, [](const fs::path& target) { fs::remove(target); }, false},
};

class FileIdentityTest : public ::testing::Test {
protected:
    // Saves "new bytes" at kPath, replacing only what was there before change, which comes just
    // before the commit (in a group: the group's); the failure, if any.
    std::optional<fw::FileException> SaveAfter(const Change& change, bool inGroup)
    {
        fs::remove_all(jobs);
        fs::create_directories(jobs);
        if (change.seenAFile)
            TempDrives::Put(target, kSeenBytes);
        const std::optional<fw::FileIdentity> seen = fw::FileSystem::Identity(kPath);
        std::optional<fw::CommitGroup> group;
        if (inGroup)
            group.emplace();
        try {
            fw::AtomicFile out(kPath);
            out.Write("new bytes", 9);
            out.ReplaceOnly(seen);
            if (!group)
                change.make(target);
            out.Commit();
            placed = out.Placed();
        } catch (const fw::FileException& e) {
            return e;
        }
        if (!group)
            return std::nullopt;
        change.make(target);
        const std::vector<fw::FileException> failures = group->Commit();
        if (failures.empty())
            return std::nullopt;
        EXPECT_EQ(failures.size(), 1u);
        return failures.front();
    }

    TempDrives drives;
    const fs::path jobs = drives.C() / "Jobs";
    const fs::path target = jobs / "B12.prt";
    std::optional<fw::FileIdentity> placed;
};

} // namespace

TEST_F(FileIdentityTest, ASaveReplacesOnlyTheFileItsCheckSaw)
{
    for (const bool inGroup : {false, true}) {
        for (const Change& change : kChanges) {
            SCOPED_TRACE(std::string(change.name) + (inGroup ? ", in a group" : ""));
            const std::optional<fw::FileException> failure = SaveAfter(change, inGroup);
            if (change.refused) {
                ASSERT_TRUE(failure.has_value());
                EXPECT_EQ(failure->cause(), fw::FileException::changedMeanwhile);
                EXPECT_EQ(failure->fileName(), kPath);
                EXPECT_STREQ(failure->what(), "ERROR: Changed By Another Program -- On File C:\\Jobs\\B12.prt");
                EXPECT_EQ(TempDrives::Get(target), kOtherBytes);
            } else {
                EXPECT_FALSE(failure.has_value()) << failure->what();
                EXPECT_EQ(TempDrives::Get(target), "new bytes");
                ASSERT_TRUE(placed.has_value());
                const std::optional<fw::FileIdentity> found = fw::FileSystem::Identity(kPath);
                if (inGroup)
                    EXPECT_TRUE(found && found->IsAsWritten(*placed));
                else
                    EXPECT_EQ(placed, found);
            }
            EXPECT_EQ(TempDrives::Names(jobs), std::vector<std::string>{"B12.prt"});
        }
    }
}

TEST_F(FileIdentityTest, ASaveWithoutACheckReplacesWhateverIsThere)
{
    fs::create_directories(jobs);
    TempDrives::Put(target, kSeenBytes);
    fw::AtomicFile out(kPath);
    out.Write("new bytes", 9);
    TempDrives::Put(target, kOtherBytes);
    EXPECT_FALSE(out.Placed().has_value());
    out.Commit();
    EXPECT_EQ(TempDrives::Get(target), "new bytes");
    EXPECT_EQ(out.Placed(), fw::FileSystem::Identity(kPath));
}

// An identity tells files apart by every part of it: device, inode, size, time of last write and
// time of the last change of status; a file as written is the same but for the status time.
TEST(FileIdentity, EveryPartTellsFilesApartAndOnlyTheStatusTimeLeavesAFileAsWritten)
{
    struct stat base {};
    base.st_dev = 2049;
    base.st_ino = 131;
    base.st_size = 22;
    base.st_mtim = {1700000000, 5};
    base.st_ctim = {1700000100, 7};
    const struct {
        const char* part;
        std::function<void(struct stat&)> change;
        bool asWritten;
    } cases[] = {
        {"device", [](struct stat& st) { ++st.st_dev; }, false},
        {"inode", [](struct stat& st) { ++st.st_ino; }, false},
        {"size", [](struct stat& st) { ++st.st_size; }, false},
        {"seconds of last write", [](struct stat& st) { ++st.st_mtim.tv_sec; }, false},
        {"nanoseconds of last write", [](struct stat& st) { ++st.st_mtim.tv_nsec; }, false},
        {"seconds of status change", [](struct stat& st) { ++st.st_ctim.tv_sec; }, true},
        {"nanoseconds of status change", [](struct stat& st) { ++st.st_ctim.tv_nsec; }, true},
    };
    const fw::FileIdentity identity = fw::FileIdentity::Of(base);
    EXPECT_TRUE(identity.IsAsWritten(identity));
    for (const auto& c : cases) {
        struct stat other = base;
        c.change(other);
        const fw::FileIdentity changed = fw::FileIdentity::Of(other);
        EXPECT_NE(changed, identity) << c.part;
        EXPECT_EQ(changed.IsAsWritten(identity), c.asWritten) << c.part;
    }
}
