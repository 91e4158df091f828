#include "fw/core/InPlaceWrite.h"

#include "fw/core/Archive.h"
#include "fw/core/AtomicFile.h"
#include "fw/core/CommitGroup.h"
#include "fw/core/Document.h"
#include "fw/core/DriveMap.h"
#include "fw/core/FileCopy.h"
#include "fw/core/FileEnv.h"
#include "tests/fw/ChildProcess.h"
#include "tests/fw/FileAttributes.h"
#include "tests/fw/TempDrives.h"
#include "tests/fw/TemporaryNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace fa = file_attributes;
using InPlaceStep = fw::FileEnv::InPlaceStep;

constexpr uid_t kSaver = 1000;
constexpr uid_t kColleague = 1001;

// Runs f in a child as uid (in its own group alone, and groups); its verdict.
std::string AsUser(uid_t uid, const std::function<std::string()>& f, const std::vector<gid_t>& groups = {})
{
    return child_process::Run([&] {
        if (!child_process::BecomeOtherUser(groups, uid))
            return std::string("could not become uid ") + std::to_string(uid);
        return f();
    });
}

// The rights uid has to file, as "rw", "r-", "-w" or "--".
std::string RightsOf(uid_t uid, const fs::path& file)
{
    return AsUser(uid, [&] {
        return std::string(::access(file.c_str(), R_OK) == 0 ? "r" : "-") + (::access(file.c_str(), W_OK) == 0 ? "w" : "-");
    });
}

// All that a save in place keeps of a file, and what the users may do with it.
struct Kept {
    uid_t owner;
    gid_t group;
    mode_t mode;
    ino_t inode;
    std::optional<std::string> acl;
    std::optional<std::string> note;
    std::string saverRights;
    std::string colleagueRights;
    bool operator==(const Kept&) const = default;
};

Kept KeptOf(const fs::path& file)
{
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return {st.st_uid, st.st_gid, st.st_mode & 07777, st.st_ino, fa::Get(file, fa::kAccessAcl),
            fa::Get(file, "user.note"), RightsOf(kSaver, file), RightsOf(kColleague, file)};
}

// The shared job folder's files that uid 1000 may write but does not own.
struct Row {
    const char* name;
    uid_t owner;
    gid_t group;
    mode_t mode;
    std::string acl;   // empty: none
};

const Row kRows[] = {
    {"B1.prt", kColleague, kColleague, 0660,
     fa::Acl({{fa::userObj, 6}, {fa::user, 6, kSaver}, {fa::groupObj, 6}, {fa::mask, 6}, {fa::other, 0}})},
    {"B2.prt", kColleague, kSaver, 0620, ""},
    {"B3.prt", 0, 0, 0660,
     fa::Acl({{fa::userObj, 6}, {fa::user, 6, kSaver}, {fa::groupObj, 4}, {fa::mask, 6}, {fa::other, 0}})},
};

std::string OldBytes(const std::string& name) { return "the old bytes of " + name + ", longer than the new"; }
std::string NewBytes(const std::string& name) { return "new " + name; }

// A document that stores its bytes as they are.
class BytesDoc : public fw::Document {
public:
    std::string bytes;
    void Serialize(fw::Archive& ar) override
    {
        for (const char c : bytes)
            ar.WriteByte(std::uint8_t(c));
    }
    // Saves only over the file the last save wrote.
    bool SaveOverOwnFile(const std::string& path)
    {
        const auto ownFile = [this](std::optional<fw::FileIdentity>& seen) {
            seen = GetFileIdentity();
            return true;
        };
        return StoreDocument(path, ownFile) == SaveResult::saved;
    }
};

// Kills this process at the nth time a write in place reaches step.
class KillingEnv : public fw::FileEnv {
public:
    KillingEnv(InPlaceStep step, int nth) : step_(step), left_(nth) {}
    void BeforeInPlaceStep(int, const fs::path&, InPlaceStep step) override
    {
        if (step == step_ && --left_ == 0)
            ::raise(SIGKILL);
    }

private:
    InPlaceStep step_;
    int left_;
};

class InPlaceWriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to make the files of other users and to become them";
        fs::create_directories(drives.C() / "Links");
        ASSERT_EQ(::chmod(drives.Root().c_str(), 0755), 0);
    }

    // A shared job folder of group 1000 (set-gid, group-writable) holding the rows' files, each
    // with a hard link in C:\Links\<folder>; false when the file system keeps no ACLs or user
    // attributes.
    bool MakeJob(const std::string& folder)
    {
        const fs::path job = drives.C() / "J1" / folder;
        fs::create_directories(job);
        fs::create_directories(drives.C() / "Links" / folder);
        EXPECT_EQ(::chown(job.c_str(), 0, kSaver), 0);
        EXPECT_EQ(::chmod(job.c_str(), 02775), 0);
        for (const Row& row : kRows) {
            const fs::path file = job / row.name;
            TempDrives::Put(file, OldBytes(row.name));
            EXPECT_EQ(::chown(file.c_str(), row.owner, row.group), 0);
            EXPECT_EQ(::chmod(file.c_str(), row.mode), 0);
            if ((!row.acl.empty() && fa::Set(file, fa::kAccessAcl, row.acl) == ENOTSUP) ||
                fa::Set(file, "user.note", std::string("checked\0by QA", 13)) == ENOTSUP)
                return false;
            fs::create_hard_link(file, drives.C() / "Links" / folder / row.name);
        }
        return true;
    }
    static std::string WinPath(const std::string& folder, const std::string& name)
    {
        return "C:\\J1\\" + folder + "\\" + name;
    }
    // The names in the folder of the program's temporary files and journals.
    static std::vector<std::string> Temporaries(const fs::path& folder)
    {
        std::vector<std::string> names = TempDrives::Names(folder);
        std::erase_if(names, [](const std::string& name) { return !fw::AtomicFile::IsTemporaryName(name); });
        return names;
    }

    TempDrives drives;
};

// Saves of files that uid 1000 may write but does not own, by uid 1000, through a document save, a
// paste and a commit group: each file keeps its owner, group, mode, ACL, attributes and inode,
// and so every user keeps the rights it had; it holds the new bytes, and so does its hard link.
TEST_F(InPlaceWriteTest, AColleaguesSaveLeavesTheFileItsOwners)
{
    const struct {
        const char* way;
        std::function<std::string(const std::string& folder)> save;
    } ways[] = {
        {"document save",
         [](const std::string& folder) {
             for (const Row& row : kRows) {
                 BytesDoc doc;
                 doc.bytes = NewBytes(row.name);
                 const std::string path = WinPath(folder, row.name);
                 const fs::path file = fw::DriveMap::Instance().ToNative(path);
                 if (!doc.OnSaveDocument(path) || doc.GetFileIdentity() != fw::FileIdentity::At(file, false))
                     return std::string("no save of ") + row.name;
                 // A second save goes only over the file as the first left it.
                 if (!doc.SaveOverOwnFile(path))
                     return std::string("no second save of ") + row.name;
             }
             return std::string();
         }},
        {"paste",
         [](const std::string& folder) {
             std::vector<fw::FilePair> files;
             for (const Row& row : kRows)
                 files.push_back({"C:\\Source\\" + std::string(row.name), WinPath(folder, row.name)});
             const fw::FileCopyResult result = fw::CopyFiles(files, {}, true);
             return result.failures.empty() && result.copied == 3 ? std::string() : "the paste failed";
         }},
        {"commit group",
         [](const std::string& folder) {
             fw::CommitGroup group;
             for (const Row& row : kRows) {
                 fw::AtomicFile out(WinPath(folder, row.name));
                 out.Write(NewBytes(row.name).data(), NewBytes(row.name).size());
                 out.Commit();
             }
             return group.Commit().empty() ? std::string() : "the group failed";
         }},
    };
    for (const Row& row : kRows)
        TempDrives::Put(drives.C() / "Source" / row.name, NewBytes(row.name));
    for (const auto& way : ways) {
        const std::string folder = std::string("G") + std::to_string(&way - ways);
        if (!MakeJob(folder))
            GTEST_SKIP() << "the file system of " << drives.C() << " keeps no ACLs or user attributes";
        const fs::path job = drives.C() / "J1" / folder;
        std::vector<Kept> before;
        for (const Row& row : kRows)
            before.push_back(KeptOf(job / row.name));

        EXPECT_EQ(AsUser(kSaver, [&] { return way.save(folder); }, {kSaver}), "") << way.way;
        for (const Row& row : kRows) {
            EXPECT_EQ(KeptOf(job / row.name), before[std::size_t(&row - kRows)]) << way.way << " " << row.name;
            EXPECT_EQ(TempDrives::Get(job / row.name), NewBytes(row.name)) << way.way << " " << row.name;
            EXPECT_EQ(TempDrives::Get(drives.C() / "Links" / folder / row.name), NewBytes(row.name)) << way.way;
        }
        EXPECT_EQ(Temporaries(job), std::vector<std::string>()) << way.way;
    }
}

// The rules of a save hold for a write in place: a file the saver may not write, or one changed
// since the saver's check saw it (here its bytes rewritten in place), is refused with its cause and
// stays as it was, with no journal or temporary file left.
TEST_F(InPlaceWriteTest, AWriteInPlaceRefusesWhatASaveRefuses)
{
    if (!MakeJob("G1"))
        GTEST_SKIP() << "the file system of " << drives.C() << " keeps no ACLs or user attributes";
    const fs::path job = drives.C() / "J1" / "G1";
    ASSERT_EQ(::chmod((job / "B2.prt").c_str(), 0640), 0);   // uid 1000 may read it, not write it
    const struct {
        const char* name;
        fw::FileException::Cause cause;
    } cases[] = {{"B1.prt", fw::FileException::changedMeanwhile}, {"B2.prt", fw::FileException::accessDenied}};
    for (const auto& c : cases) {
        const fs::path file = job / c.name;
        const std::optional<fw::FileIdentity> seen = fw::FileIdentity::At(file, false);
        if (c.cause == fw::FileException::changedMeanwhile)
            TempDrives::Put(file, "rewritten by another program");
        const std::string bytes = TempDrives::Get(file);
        const Kept before = KeptOf(file);
        EXPECT_EQ(AsUser(kSaver, [&] {
                      try {
                          fw::AtomicFile out(WinPath("G1", c.name));
                          out.Write("new", 3);
                          out.ReplaceOnly(seen);
                          out.Commit();
                          return std::string("saved");
                      } catch (const fw::FileException& e) {
                          return e.cause() == c.cause ? std::string() : std::string(e.what());
                      }
                  }, {kSaver}),
                  "")
            << c.name;
        EXPECT_EQ(TempDrives::Get(file), bytes) << c.name;
        EXPECT_EQ(KeptOf(file), before) << c.name;
    }
    EXPECT_EQ(Temporaries(job), std::vector<std::string>());
}

// Where the new file can take the replaced file's owner and group (the saver's own file, or any
// file saved by root) the save still renames a new file over it.
TEST_F(InPlaceWriteTest, TheSaversOwnFileAndARootSaveGoByRename)
{
    if (!MakeJob("G1"))
        GTEST_SKIP() << "the file system of " << drives.C() << " keeps no ACLs or user attributes";
    const fs::path own = drives.C() / "J1" / "G1" / "Own.prt";
    TempDrives::Put(own, "old");
    ASSERT_EQ(::chown(own.c_str(), kSaver, kSaver), 0);
    const struct {
        const char* name;
        uid_t saver;
        uid_t owner;
    } cases[] = {{"Own.prt", kSaver, kSaver}, {"B1.prt", 0, kColleague}, {"B3.prt", 0, 0}};
    for (const auto& c : cases) {
        const fs::path file = drives.C() / "J1" / "G1" / c.name;
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        EXPECT_EQ(AsUser(c.saver, [&] {
                      fw::AtomicFile out(WinPath("G1", c.name));
                      out.Write("new", 3);
                      out.Commit();
                      return std::string();
                  }),
                  "")
            << c.name;
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_NE(after.st_ino, before.st_ino) << c.name;
        EXPECT_EQ(after.st_uid, c.owner) << c.name;
        EXPECT_EQ(TempDrives::Get(file), "new") << c.name;
    }
}

// A save in place stopped at any step leaves the journal or the temporary file; the next save into
// the folder finishes the write from the journal (or drops the temporary file), names the file it
// mended, and leaves the file whole: old before the journal is marked, new after.
TEST_F(InPlaceWriteTest, ASaveStoppedAtAnyStepIsFinishedByTheNextSave)
{
    const struct {
        InPlaceStep step;
        bool finished;
    } cases[] = {{InPlaceStep::journal, false},
                 {InPlaceStep::write, true},
                 {InPlaceStep::cut, true},
                 {InPlaceStep::removeJournal, true}};
    for (const auto& c : cases) {
        const std::string folder = "G" + std::to_string(&c - cases);
        if (!MakeJob(folder))
            GTEST_SKIP() << "the file system of " << drives.C() << " keeps no ACLs or user attributes";
        const fs::path file = drives.C() / "J1" / folder / "B2.prt";
        const Kept before = KeptOf(file);
        EXPECT_EQ(AsUser(kSaver, [&] {
                      KillingEnv env(c.step, 1);
                      const fw::FileEnv::Use use(env);
                      fw::AtomicFile out(WinPath(folder, "B2.prt"));
                      out.Write(NewBytes("B2.prt").data(), NewBytes("B2.prt").size());
                      out.Commit();
                      return std::string("not stopped");
                  }),
                  "the child died");
        EXPECT_EQ(Temporaries(drives.C() / "J1" / folder).size(), 1u);

        const std::string said = AsUser(kSaver, [&] {
            fw::AtomicFile out(WinPath(folder, "Other.prt"));
            out.Write("other", 5);
            out.Commit();
            std::string texts;
            for (const std::string& line : out.Mended())
                texts += line + "\n";
            return "said: " + texts;
        });
        const std::string mended = WinPath(folder, "B2.prt") + ": a save that was stopped while it wrote the file in "
                                                               "place was finished; the file holds the bytes that "
                                                               "save wrote.\n";
        EXPECT_EQ(said, "said: " + std::string(c.finished ? mended : ""));
        EXPECT_EQ(TempDrives::Get(file), c.finished ? NewBytes("B2.prt") : OldBytes("B2.prt"));
        EXPECT_EQ(KeptOf(file), before);
        EXPECT_EQ(Temporaries(drives.C() / "J1" / folder), std::vector<std::string>());
    }
}

// A commit group that writes some files in place and renames others, stopped at any step of its
// second write in place: after the next save every file is whole, old or new, and no journal or
// temporary file stays.
TEST_F(InPlaceWriteTest, AGroupStoppedAtAnyStepLeavesEveryFileWhole)
{
    for (const InPlaceStep step :
         {InPlaceStep::journal, InPlaceStep::write, InPlaceStep::cut, InPlaceStep::removeJournal}) {
        const std::string folder = "G" + std::to_string(int(step));
        if (!MakeJob(folder))
            GTEST_SKIP() << "the file system of " << drives.C() << " keeps no ACLs or user attributes";
        const fs::path job = drives.C() / "J1" / folder;
        TempDrives::Put(job / "Own.prt", OldBytes("Own.prt"));
        ASSERT_EQ(::chown((job / "Own.prt").c_str(), kSaver, kSaver), 0);
        EXPECT_EQ(AsUser(kSaver, [&] {
                      KillingEnv env(step, 2);
                      const fw::FileEnv::Use use(env);
                      fw::CommitGroup group;
                      for (const char* name : {"Own.prt", "B1.prt", "B2.prt", "B3.prt"}) {
                          fw::AtomicFile out(WinPath(folder, name));
                          out.Write(NewBytes(name).data(), NewBytes(name).size());
                          out.Commit();
                      }
                      group.Commit();
                      return std::string("not stopped");
                  }),
                  "the child died");
        EXPECT_EQ(AsUser(kSaver, [&] {
                      fw::AtomicFile out(WinPath(folder, "Other.prt"));
                      out.Write("other", 5);
                      out.Commit();
                      return std::string();
                  }),
                  "");
        for (const char* name : {"Own.prt", "B1.prt", "B2.prt", "B3.prt"}) {
            const std::string bytes = TempDrives::Get(job / name);
            EXPECT_TRUE(bytes == OldBytes(name) || bytes == NewBytes(name))
                << int(step) << " " << name << ": " << bytes;
        }
        EXPECT_EQ(Temporaries(job), std::vector<std::string>()) << int(step);
    }
}

// The journal a save in place of the file of inode, by process pid of that boot, leaves.
std::string JournalOf(const std::string& name, pid_t pid, ino_t inode,
                      const std::string& boot = temporary_names::ThisBoot())
{
    const std::string temporary = temporary_names::Temporary(name, pid, boot);
    return temporary.substr(0, temporary.size() - 4) + "." + std::to_string(inode) + ".redo";
}

ino_t InodeOf(const fs::path& file)
{
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return st.st_ino;
}

// Saves a file into folder (Windows form) as this process's user; what its save mended, sorted.
std::vector<std::string> LinesOfASaveInto(const std::string& folder)
{
    fw::AtomicFile out(folder + "\\New.prt");
    out.Write("x", 1);
    out.Commit();
    std::vector<std::string> lines = out.Mended();
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::string FinishedLine(const std::string& file)
{
    return file + ": a save that was stopped while it wrote the file in place was finished; the file holds the bytes "
                  "that save wrote.";
}

// A save into a folder finishes the journals of this user's stopped saves (ended processes, or
// another boot's) into the file of the journal's inode in that folder, the latest of two for one
// file; a journal of a running process, or of another user's, stays and changes nothing; one whose
// file is no longer in the folder is removed, and a file of the user's linked under a journal's name
// stays. The saving user is told each one finished or removed.
TEST_F(InPlaceWriteTest, ASaveFinishesTheJournalsOfTheUsersStoppedSaves)
{
    const fs::path job = drives.C() / "J1";
    const struct {
        const char* file;
        pid_t pid;
        std::string boot;
        uid_t owner;
        bool finished;
    } cases[] = {
        {"Ended.prt", temporary_names::kGonePid, temporary_names::ThisBoot(), 0, true},
        {"Crashed.prt", ::getpid(), "0f2b9a44-1c3e-4d5f-8a6b-7c8d9e0f1a2b", 0, true},
        {"Running.prt", ::getpid(), temporary_names::ThisBoot(), 0, false},
        {"Others.prt", temporary_names::kGonePid, temporary_names::ThisBoot(), kSaver, false},
    };
    std::vector<std::string> kept;
    std::vector<std::string> told{"A save that was stopped while it wrote a file of C:\\J1 in place was dropped: the "
                                  "file is no longer in that folder.",
                                  FinishedLine("C:\\J1\\Twice.prt")};
    for (const auto& c : cases) {
        TempDrives::Put(job / c.file, "old");
        const std::string journal = JournalOf(c.file, c.pid, InodeOf(job / c.file), c.boot);
        TempDrives::Put(job / journal, "new");
        ASSERT_EQ(::chown((job / journal).c_str(), c.owner, c.owner), 0);
        EXPECT_TRUE(fw::AtomicFile::IsTemporaryName(journal)) << journal;
        if (c.finished)
            told.push_back(FinishedLine("C:\\J1\\" + std::string(c.file)));
        else
            kept.push_back(journal);
    }
    // A journal's name given to another file of the user's (a hard link, as another user who may
    // write in the folder could make one) is no journal: it stays, and the file it names too.
    TempDrives::Put(job / "Linked.prt", "old");
    TempDrives::Put(drives.C() / "Secret.txt", "secret");
    const std::string linked = JournalOf("Linked.prt", temporary_names::kGonePid, InodeOf(job / "Linked.prt"));
    fs::create_hard_link(drives.C() / "Secret.txt", job / linked);
    kept.push_back(linked);
    TempDrives::Put(drives.C() / "J2" / "Moved.prt", "old");
    TempDrives::Put(job / JournalOf("Moved.prt", temporary_names::kGonePid, InodeOf(drives.C() / "J2" / "Moved.prt")),
                    "new");
    TempDrives::Put(job / "Twice.prt", "old");
    TempDrives::Put(job / JournalOf("Twice.prt", temporary_names::kGonePid, InodeOf(job / "Twice.prt")), "older");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));   // a later time of change
    TempDrives::Put(job / JournalOf("Twice.prt", temporary_names::kGonePid - 1, InodeOf(job / "Twice.prt")), "new");

    std::sort(told.begin(), told.end());
    EXPECT_EQ(LinesOfASaveInto("C:\\J1"), told);
    for (const auto& c : cases)
        EXPECT_EQ(TempDrives::Get(job / c.file), c.finished ? "new" : "old") << c.file;
    EXPECT_EQ(TempDrives::Get(job / "Twice.prt"), "new");
    EXPECT_EQ(TempDrives::Get(job / "Linked.prt"), "old");
    EXPECT_EQ(TempDrives::Get(drives.C() / "J2" / "Moved.prt"), "old");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Temporaries(job), kept);
}

// A colleague's complete write in place supersedes the journal another user's stopped save left
// for the file: it is removed, and that user's next save does not put its older bytes back.
TEST_F(InPlaceWriteTest, AWriteInPlaceSupersedesTheJournalsOfStoppedSaves)
{
    if (!MakeJob("G1"))
        GTEST_SKIP() << "the file system of " << drives.C() << " keeps no ACLs or user attributes";
    const fs::path job = drives.C() / "J1" / "G1";
    const std::string stale = JournalOf("B1.prt", temporary_names::kGonePid, InodeOf(job / "B1.prt"));
    TempDrives::Put(job / stale, "the stopped save's bytes");
    ASSERT_EQ(::chown((job / stale).c_str(), kColleague, kColleague), 0);

    EXPECT_EQ(AsUser(kSaver, [] {
                  fw::AtomicFile out(WinPath("G1", "B1.prt"));
                  out.Write(NewBytes("B1.prt").data(), NewBytes("B1.prt").size());
                  out.Commit();
                  return std::string();
              }),
              "");
    EXPECT_EQ(Temporaries(job), std::vector<std::string>());
    EXPECT_EQ(AsUser(
                  kColleague, [] { return LinesOfASaveInto("C:\\J1\\G1").empty() ? "" : "told"; }, {kSaver}),
              "");
    EXPECT_EQ(TempDrives::Get(job / "B1.prt"), NewBytes("B1.prt"));
}

} // namespace
