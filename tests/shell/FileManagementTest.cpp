// The copies and pastes of jobs, groups, parts and mults, and the part rename, over real folder
// trees on temporary drives C: and D:, with the user's answers scripted.

#include "shell/FileManagement.h"
#include "shell/PartRename.h"

#include "tests/machmult/MultTestSupport.h"

#include <filesystem>
#include <functional>
#include <set>

namespace {

namespace fs = std::filesystem;
using Tree = std::set<std::string>;

// Tests pair Jobs(...) in this backslash form with JobFile(...) for the same file on the temporary
// C drive.
constexpr const char* kJobs = "C:\\Kestrom\\Jobs";

// Joins with a single backslash, so Jobs("J1\\G1") names the G1 folder of J1 below kJobs.
std::string Jobs(const std::string& relative) { return std::string(kJobs) + "\\" + relative; }

// Every file below the folder as a relative path with '/', and every empty folder with a final '/'.
Tree TreeOf(const fs::path& root)
{
    Tree tree;
    // A missing root gives an empty tree, so a test may compare a folder that was never made.
    if (!fs::exists(root))
        return tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // generic_string uses '/' on every platform, so the expected trees are written one way.
        const std::string relative = fs::relative(entry.path(), root).generic_string();
        // Folders with content are left out because their files imply them; only empty folders
        // need an entry ending in '/'.
        if (entry.is_regular_file())
            tree.insert(relative);
        else if (entry.is_directory() && fs::is_empty(entry.path()))
            tree.insert(relative + "/");
    }
    return tree;
}

class FileManagementTest : public multtest::MultFixture {
protected:
    // Each file's content is its own relative path, so a later check can tell which source a copy
    // came from by reading it.
    FileManagementTest()
    {
        // J1: group G1 with parts, a mult, a text file and a sub-folder; an empty group G3; a
        // file lying in the job folder. J2: group G2 with a part of the same name as G1's.
        for (const char* file : {"J1/G1/P1.prt", "J1/G1/P2.prt", "J1/G1/M 1.mlt", "J1/G1/note.txt", "J1/G1/Sub/deep.txt",
                                 "J1/job.txt", "J2/G2/P1.prt", "J2/G2/P3.prt"})
            TempDrives::Put(JobFile(file), file);
        // G3 holds no file, so it has to be made as a folder by itself.
        fs::create_directories(JobFile("J1/G3"));
    }

    // With no argument this is the root of the temporary D drive.
    fs::path D(const std::string& relative = {}) const { return drives.Root() / "D" / relative; }
    const std::vector<fw::ShownMessage>& Shown() const { return messages->Shown(); }

    FileManagement files;
};

// ---- Copies to another drive and pastes into another folder: what lands where ----

struct TreeCase {
    const char* name;
    // Runs one copy operation on the fixture's FileManagement and returns what it copied and the
    // problems it met.
    std::function<CopyOutcome(const FileManagement&)> run;
    // Only this subtree is compared, so files the operation writes elsewhere are not checked.
    const char* root;   // the folder whose tree is compared, relative to the temporary root
    Tree expected;
};

TEST_F(FileManagementTest, EveryOperationBuildsTheExpectedTree)
{
    using F = FileManagement;
    const std::string p1 = Jobs("J1\\G1\\P1.prt"), p3 = Jobs("J2\\G2\\P3.prt");
    const std::vector<TreeCase> cases{
        // Every name of "A|B" counts and the folders of every path are made.
        {"parts of two groups to D:", [&](const F& f) { return f.CopyPartFile(p1 + "|" + p3, "D:\\"); }, "D",
         {"Kestrom/Jobs/J1/G1/P1.prt", "Kestrom/Jobs/J2/G2/P3.prt"}},
        {"a bare path to drive letter d", [&](const F& f) { return f.CopyPartFile(p1, "d"); }, "D",
         {"Kestrom/Jobs/J1/G1/P1.prt"}},
        {"a group: its files, not its sub-folders", [](const F& f) { return f.CopyGroup(Jobs("J1\\G1"), "D:"); }, "D",
         {"Kestrom/Jobs/J1/G1/P1.prt", "Kestrom/Jobs/J1/G1/P2.prt", "Kestrom/Jobs/J1/G1/M 1.mlt",
          "Kestrom/Jobs/J1/G1/note.txt"}},
        {"an empty group is still made", [](const F& f) { return f.CopyGroup(Jobs("J1\\G3"), "D:"); }, "D",
         {"Kestrom/Jobs/J1/G3/"}},
        {"the part files of a group", [](const F& f) { return f.CopyAllParts(Jobs("J1\\G1") + "|", "D:"); }, "D",
         {"Kestrom/Jobs/J1/G1/P1.prt", "Kestrom/Jobs/J1/G1/P2.prt"}},
        // A file in the job folder is no group: it gives no folder of its name.
        {"the groups of a job", [](const F& f) { return f.CopyAllGroup(Jobs("J1"), "D:"); }, "D/Kestrom/Jobs/J1",
         {"G1/P1.prt", "G1/P2.prt", "G1/M 1.mlt", "G1/note.txt", "G3/"}},
        {"the whole tree of a job", [](const F& f) { return f.CopyJob(Jobs("J1"), "D:"); }, "D/Kestrom/Jobs/J1",
         {"G1/P1.prt", "G1/P2.prt", "G1/M 1.mlt", "G1/note.txt", "G1/Sub/deep.txt", "G3/", "job.txt"}},
        {"the whole Jobs folder", [](const F& f) { return f.CopyJob(kJobs, "D:"); }, "D/Kestrom/Jobs",
         {"J1/G1/P1.prt", "J1/G1/P2.prt", "J1/G1/M 1.mlt", "J1/G1/note.txt", "J1/G1/Sub/deep.txt", "J1/G3/",
          "J1/job.txt", "J2/G2/P1.prt", "J2/G2/P3.prt"}},
        // Pastes: files land below the destination in their folders deeper than it.
        {"parts pasted into a group", [&](const F& f) { return f.CopyDiffPartFile(p1 + "|" + p3 + "|", Jobs("J3\\G9\\")); },
         "C/Kestrom/Jobs/J3", {"G9/P1.prt", "G9/P3.prt"}},
        {"parts pasted into a job", [&](const F& f) { return f.CopyDiffPartFile(p1 + "|" + p3 + "|", Jobs("J3\\")); },
         "C/Kestrom/Jobs/J3", {"G1/P1.prt", "G2/P3.prt"}},
        {"parts pasted onto a drive root", [&](const F& f) { return f.CopyDiffPartFile(p1 + "|" + p3 + "|", "D:\\"); },
         "D", {"Kestrom/Jobs/J1/G1/P1.prt", "Kestrom/Jobs/J2/G2/P3.prt"}},
        {"a destination without its final backslash", [&](const F& f) { return f.CopyDiffPartFile(p1, Jobs("J3\\G9")); },
         "C/Kestrom/Jobs/J3", {"G9/P1.prt"}},
        {"a group pasted into a job", [](const F& f) { return f.CopyDiffGroup(Jobs("J1\\G1") + "|", Jobs("J3\\")); },
         "C/Kestrom/Jobs/J3", {"G1/P1.prt", "G1/P2.prt", "G1/M 1.mlt", "G1/note.txt"}},
        {"a group pasted onto a drive root", [](const F& f) { return f.CopyDiffGroup(Jobs("J2\\G2"), "D:\\"); }, "D",
         {"Kestrom/Jobs/J2/G2/P1.prt", "Kestrom/Jobs/J2/G2/P3.prt"}},
        {"a job's groups onto a drive", [](const F& f) { return f.CopyLabelAllGroup(Jobs("J2"), "D:"); }, "D",
         {"Kestrom/Jobs/J2/G2/P1.prt", "Kestrom/Jobs/J2/G2/P3.prt"}},
        // A long destination is joined as a path, never glued to the group's name.
        {"a job's groups into another job", [](const F& f) { return f.CopyLabelAllGroup(Jobs("J2"), Jobs("J4")); },
         "C/Kestrom/Jobs/J4", {"G2/P1.prt", "G2/P3.prt"}},
    };
    for (const TreeCase& c : cases) {
        const fs::path root = drives.Root() / c.root;
        // The source tree is taken before each run, so the check afterwards covers exactly the
        // files that existed.
        const Tree before = TreeOf(drives.C());
        const CopyOutcome outcome = c.run(files);
        // The first problem is printed only when there is one, since indexing an empty list would
        // be invalid.
        EXPECT_TRUE(outcome.problems.empty()) << c.name << ": " << (outcome.problems.empty() ? "" : outcome.problems[0]);
        EXPECT_EQ(TreeOf(root), c.expected) << c.name;
        // The sources stay as they were.
        for (const std::string& file : before)
            EXPECT_TRUE(fs::exists(drives.C() / file)) << c.name << ": " << file;
        // D is cleared and recreated and the paste targets J3 and J4 are removed, so each case
        // starts from the fixture's trees and its check sees only its own copy.
        fs::remove_all(D());
        fs::create_directories(D());
        fs::remove_all(JobFile("J3"));
        fs::remove_all(JobFile("J4"));
    }
    // No case in the table may raise any message.
    EXPECT_TRUE(Shown().empty());
}

TEST_F(FileManagementTest, AFolderNamedWithADotKeepsItsWholeName)
{
    TempDrives::Put(JobFile("J1/G.1/P9.prt"), "p9");
    // The dot in G.1 is not taken as an extension: the folder keeps its whole name in both the
    // group paste and the part paste.
    EXPECT_TRUE(files.CopyDiffGroup(Jobs("J1\\G.1"), Jobs("J5\\")).problems.empty());
    EXPECT_TRUE(files.CopyDiffPartFile(Jobs("J1\\G.1\\P9.prt"), Jobs("J6\\")).problems.empty());
    EXPECT_EQ(TempDrives::Get(JobFile("J5/G.1/P9.prt")), "p9");
    EXPECT_EQ(TempDrives::Get(JobFile("J6/G.1/P9.prt")), "p9");
}

// ---- Refusals: nothing is copied onto or into itself ----

TEST_F(FileManagementTest, AFolderOrFileIsNeverCopiedOntoOrIntoItself)
{
    using F = FileManagement;
    const struct {
        const char* name;
        std::function<CopyOutcome(const F&)> run;
        // A fragment the single problem text must contain.
        const char* says;
    } cases[]{
        {"a group into its own sub-folder", [](const F& f) { return f.CopyDiffGroup(Jobs("J1\\G1"), Jobs("J1\\G1\\Sub\\")); },
         "a folder inside itself"},
        {"a group into its own job", [](const F& f) { return f.CopyDiffGroup(Jobs("J1\\G1|"), Jobs("J1\\")); }, "onto itself"},
        {"a group into itself", [](const F& f) { return f.CopyDiffGroup(Jobs("J1\\G1"), Jobs("J1\\G1\\")); }, "onto itself"},
        {"a job onto its own drive", [](const F& f) { return f.CopyJob(Jobs("J1"), "C:"); }, "onto itself"},
        {"a job's groups into the job", [](const F& f) { return f.CopyLabelAllGroup(Jobs("J1"), Jobs("J1\\")); }, "onto itself"},
        {"parts onto their own drive", [](const F& f) { return f.CopyPartFile(Jobs("J1\\G1\\P1.prt"), "C:\\"); }, "onto itself"},
        {"parts into their own group", [](const F& f) { return f.CopyDiffPartFile(Jobs("J1\\G1\\P1.prt"), Jobs("J1\\G1\\")); },
         "onto itself"},
    };
    // One snapshot before all cases, because no refusal may change drive C at all.
    const Tree before = TreeOf(drives.C());
    for (const auto& c : cases) {
        // Each refusal shows one OK message, so one answer is primed per case.
        messages->Answer(fw::IDOK);
        const CopyOutcome outcome = c.run(files);
        EXPECT_EQ(outcome.copied, 0) << c.name;
        ASSERT_EQ(outcome.problems.size(), 1u) << c.name;
        EXPECT_NE(outcome.problems[0].find(c.says), std::string::npos) << c.name << ": " << outcome.problems[0];
        ASSERT_FALSE(Shown().empty()) << c.name;
        EXPECT_EQ(Shown().back().caption, CopyPlan::kCaption) << c.name;
        // The message shown carries the copy caption and includes the problem text word for word.
        EXPECT_NE(Shown().back().text.find(outcome.problems[0]), std::string::npos) << c.name;
        EXPECT_EQ(TreeOf(drives.C()), before) << c.name;
    }
    // Messages pile up across cases; one per case proves no refusal first asked a question.
    EXPECT_EQ(Shown().size(), std::size(cases));   // one message each, no question
}

// ---- Existing files: one question for the whole copy ----

TEST_F(FileManagementTest, ExistingFilesAreReplacedOnlyAfterOneQuestion)
{
    const struct {
        int answer;
        // P1.prt's expected content: its J1 source path when replaced, "old" when kept.
        const char* p1;    // what D's P1.prt holds afterwards
        bool copiesNew;    // whether the files D did not have arrive
    } cases[]{{fw::IDYES, "J1/G1/P1.prt", true}, {fw::IDNO, "old", true}, {fw::IDCANCEL, "old", false}};
    for (const auto& c : cases) {
        // D is cleared and two of G1's files are placed there with the content "old", so P1 and P2
        // collide while note.txt is new.
        fs::remove_all(D());
        TempDrives::Put(D("Kestrom/Jobs/J1/G1/P1.prt"), "old");
        TempDrives::Put(D("Kestrom/Jobs/J1/G1/P2.prt"), "old");
        // The count is taken first because messages from earlier cases stay in Shown().
        const std::size_t shown = Shown().size();
        messages->Answer(c.answer);
        const CopyOutcome outcome = files.CopyGroup(Jobs("J1\\G1"), "D:");
        ASSERT_EQ(Shown().size(), shown + 1) << c.answer;
        const fw::ShownMessage& question = Shown().back();
        EXPECT_EQ(question.caption, CopyPlan::kCaption);
        // The single question lists every existing target in program form, each on its own line.
        EXPECT_NE(question.text.find("D:\\Kestrom\\Jobs\\J1\\G1\\P1.prt\nD:\\Kestrom\\Jobs\\J1\\G1\\P2.prt\n"),
                  std::string::npos)
            << question.text;
        EXPECT_EQ(TempDrives::Get(D("Kestrom/Jobs/J1/G1/P1.prt")), c.p1) << c.answer;
        // Yes and No both copy the new files; only Cancel stops the whole copy.
        EXPECT_EQ(fs::exists(D("Kestrom/Jobs/J1/G1/note.txt")), c.copiesNew) << c.answer;
        EXPECT_TRUE(outcome.problems.empty());
    }
}

TEST_F(FileManagementTest, TwoFilesForOneTargetKeepTheFirstAndReportTheSecond)
{
    // Both groups hold a P1: pasted into one group, the second would overwrite the first.
    const std::string list = Jobs("J1\\G1\\P1.prt|") + Jobs("J2\\G2\\P1.prt|") + Jobs("J2\\G2\\P3.prt|");
    // One answer is primed for the report of the refused second P1.
    messages->Answer(fw::IDOK);
    const CopyOutcome outcome = files.CopyDiffPartFile(list, Jobs("J3\\G9\\"));
    // Two are copied, J1's P1 and then P3, while J2's P1 is refused because it aims at the same G9
    // target.
    EXPECT_EQ(outcome.copied, 2);
    ASSERT_EQ(outcome.problems.size(), 1u);
    EXPECT_NE(outcome.problems[0].find(Jobs("J2\\G2\\P1.prt")), std::string::npos);
    // The content is the source path, which proves the first listed P1 is the one kept.
    EXPECT_EQ(TempDrives::Get(JobFile("J3/G9/P1.prt")), "J1/G1/P1.prt");
    EXPECT_EQ(TempDrives::Get(JobFile("J3/G9/P3.prt")), "J2/G2/P3.prt");
}

TEST_F(FileManagementTest, TargetsThatDifferOnlyByCaseAreOneTarget)
{
    // A case twin of J2's P1.prt: pasted into one group, both land on one file.
    TempDrives::Put(JobFile("J2/G2/p1.PRT"), "J2/G2/p1.PRT");
    const std::string p1 = Jobs("J1\\G1\\P1.prt"), twin = Jobs("J2\\G2\\p1.PRT"), other = Jobs("J2\\G2\\P1.prt");
    const std::string g9 = Jobs("J3\\G9\\");
    // Builds the refusal text from the refused source, the P1 that was kept and the shared target,
    // which is g9 plus the refused file's own spelling of the name.
    const auto refused = [&](const std::string& from, const std::string& name) {
        return "\"" + from + "\" is not copied: \"" + p1 + "\" is copied to the same file \"" + g9 + name + "\".";
    };
    const struct {
        const char* name;
        std::string list;
        int copied;
        std::vector<std::string> problems;
    } cases[]{
        {"the same file named in another case is copied once", p1 + "|C:\\KESTROM\\JOBS\\j1\\g1\\P1.PRT", 1, {}},
        {"later files for the target are refused in order", p1 + "|" + twin + "|" + other, 1,
         {refused(twin, "p1.PRT"), refused(other, "P1.prt")}},
    };
    for (const auto& c : cases) {
        messages->Answer(fw::IDOK);
        const CopyOutcome outcome = files.CopyDiffPartFile(c.list, g9);
        // In the first case the second entry is the same source in other case, so it raises no
        // problem and copied stays 1.
        EXPECT_EQ(outcome.copied, c.copied) << c.name;
        EXPECT_EQ(outcome.problems, c.problems) << c.name;
        // Either way one file exists, and it holds J1's P1 content.
        EXPECT_EQ(TreeOf(JobFile("J3")), (Tree{"G9/P1.prt"})) << c.name;
        EXPECT_EQ(TempDrives::Get(JobFile("J3/G9/P1.prt")), "J1/G1/P1.prt") << c.name;
        fs::remove_all(JobFile("J3"));
    }
}

// ---- Failures: reported at the end, everything else copied ----

TEST_F(FileManagementTest, PartialFailuresAreReportedAndTheRestIsCopied)
{
    using F = FileManagement;
    const struct {
        const char* name;
        std::function<CopyOutcome(const F&)> run;
        int copied;
        // A fragment that the one problem must contain.
        const char* names;   // what the one problem names
    } cases[]{
        {"a missing file in a list", [](const F& f) { return f.CopyPartFile(Jobs("J1\\G1\\GONE.prt|") + Jobs("J1\\G1\\P1.prt|"), "D:"); },
         1, "GONE.prt"},
        {"a missing group among groups", [](const F& f) { return f.CopyAllParts(Jobs("J1\\NOGROUP|") + Jobs("J2\\G2|"), "D:"); },
         2, "NOGROUP"},
        {"a drive without a folder", [](const F& f) { return f.CopyPartFile(Jobs("J1\\G1\\P1.prt"), "Q:"); }, 0, "Q:"},
        {"a drive name that is none", [](const F& f) { return f.CopyPartFile(Jobs("J1\\G1\\P1.prt"), "1"); }, 0, "\"1\""},
        {"a path without a drive", [](const F& f) { return f.CopyDiffPartFile("\\Kestrom\\P1.prt|" + Jobs("J1\\G1\\P2.prt"), "D:\\"); },
         1, "\\Kestrom\\P1.prt"},
    };
    for (const auto& c : cases) {
        messages->Answer(fw::IDOK);
        // The count is taken first so that exactly one new message can be checked.
        const std::size_t shown = Shown().size();
        const CopyOutcome outcome = c.run(files);
        EXPECT_EQ(outcome.copied, c.copied) << c.name;
        ASSERT_EQ(outcome.problems.size(), 1u) << c.name;
        EXPECT_NE(outcome.problems[0].find(c.names), std::string::npos) << c.name << ": " << outcome.problems[0];
        ASSERT_EQ(Shown().size(), shown + 1) << c.name;
        // Failures come in one exclamation message after the copy, while the other files are still
        // copied.
        EXPECT_EQ(Shown().back().type, fw::MB_OK | fw::MB_ICONEXCLAMATION) << c.name;
        // D is rebuilt empty so each case's copies cannot collide with the last case's.
        fs::remove_all(D());
        fs::create_directories(D());
    }
}

TEST_F(FileManagementTest, EmptyListsOrTargetsDoNothing)
{
    // An empty list, a list holding only the separator, or an empty target copies nothing and
    // shows nothing.
    EXPECT_EQ(files.CopyPartFile("", "D:").copied, 0);
    EXPECT_EQ(files.CopyPartFile("|", "D:").copied, 0);
    EXPECT_EQ(files.CopyJob(Jobs("J1"), "").copied, 0);
    EXPECT_EQ(files.CopyDiffGroup(Jobs("J1\\G1"), "").copied, 0);
    EXPECT_TRUE(TreeOf(D()).empty());
    EXPECT_TRUE(Shown().empty());
}

// ---- Mults bring the parts of their part lists ----

class MultCopyTest : public FileManagementTest {
protected:
    MultCopyTest()
    {
        // The fixture's plain-text M 1.mlt is removed and replaced below by a real mult that
        // CMultDoc saves.
        fs::remove(JobFile("J1/G1/M 1.mlt"));
        PutPart("A1", 120.0);
        PutPart("B2", 60.0);
        // C9 exists but is on no mult, so no mult copy below may bring it.
        PutPart("C9", 30.0);   // on no mult
        CMultDoc mult;
        MakeMult(mult);
        // AddPart and SaveMult return 0 when they succeed.
        EXPECT_EQ(mult.AddPart("J1", "G1", "A1", 1), 0);
        EXPECT_EQ(mult.AddPart("J1", "G1", "B2", 2), 0);
        EXPECT_EQ(mult.SaveMult(), 0);
        EXPECT_TRUE(fs::exists(JobFile("J1/G1/M 1.mlt")));
    }
    const std::string mult = Jobs("J1\\G1\\M 1.mlt");
};

TEST_F(MultCopyTest, AMultArrivesWithThePartsOfItsPartList)
{
    using F = FileManagement;
    const struct {
        const char* name;
        // Receives the fixture's mult path, which the group-wide case ignores.
        std::function<CopyOutcome(const F&, const std::string&)> run;
        const char* root;
        Tree expected;
    } cases[]{
        {"to another drive", [](const F& f, const std::string& m) { return f.CopyMultFile(m + "|", "D:"); }, "D/Kestrom/Jobs/J1/G1",
         {"M 1.mlt", "A1.prt", "B2.prt"}},
        {"the mults of a group", [](const F& f, const std::string&) { return f.CopyAllMults(Jobs("J1\\G1"), "D:"); },
         "D/Kestrom/Jobs/J1/G1", {"M 1.mlt", "A1.prt", "B2.prt"}},
        {"pasted into another group", [](const F& f, const std::string& m) { return f.CopyDiffMultFile(m, Jobs("J2\\G5\\")); },
         "C/Kestrom/Jobs/J2/G5", {"M 1.mlt", "A1.prt", "B2.prt"}},
        {"pasted onto a drive root", [](const F& f, const std::string& m) { return f.CopyDiffMultFile(m, "D:\\"); },
         "D/Kestrom/Jobs/J1/G1", {"M 1.mlt", "A1.prt", "B2.prt"}},
        // Only the parts: the folders are made for them.
        {"the parts alone", [](const F& f, const std::string& m) { return f.CopyMultParts(m, "D:"); }, "D/Kestrom/Jobs/J1/G1",
         {"A1.prt", "B2.prt"}},
        {"the parts alone, pasted", [](const F& f, const std::string& m) { return f.CopyDiffMultParts(m, Jobs("J2\\")); },
         "C/Kestrom/Jobs/J2/G1", {"A1.prt", "B2.prt"}},
    };
    for (const auto& c : cases) {
        // Every case copies the same saved mult, which lists A1 and B2, so C9 must never appear.
        const CopyOutcome outcome = c.run(files, mult);
        EXPECT_TRUE(outcome.problems.empty()) << c.name << ": " << (outcome.problems.empty() ? "" : outcome.problems[0]);
        EXPECT_EQ(TreeOf(drives.Root() / c.root), c.expected) << c.name;
        fs::remove_all(D());
        fs::create_directories(D());
        // Pastes into J2 make G1 or G5 folders, which must be removed before the next case.
        fs::remove_all(JobFile("J2/G1"));
        fs::remove_all(JobFile("J2/G5"));
    }
    EXPECT_TRUE(Shown().empty());
}

TEST_F(MultCopyTest, APastedPartOrMultOpensWithItsNewJobAndGroup)
{
    // Copied into J2\G5, the part and the mult must carry their new job and group in their own
    // records.
    ASSERT_TRUE(files.CopyDiffMultFile(mult, Jobs("J2\\G5\\")).problems.empty());
    const std::unique_ptr<CPartDoc> part = CPartDoc::LoadByName("J2", "G5", "A1", false);
    ASSERT_TRUE(part);
    const PartRecord header = part->GetPartRecord();
    EXPECT_EQ(header.jobId, "J2");
    EXPECT_EQ(header.group, "G5");
    EXPECT_EQ(header.mark, "A1");
    CMultDoc pasted;
    pasted.SetPathName(Jobs("J2\\G5\\M 1.mlt"), false);
    // Reading the pasted mult back proves its stored job and group were rewritten, not just its
    // path.
    ASSERT_TRUE(pasted.LoadMult(Jobs("J2\\G5\\M 1.mlt")));
    EXPECT_EQ(pasted.GetMultData().job, "J2");
    EXPECT_EQ(pasted.GetMultData().group, "G5");
    EXPECT_EQ(pasted.GetParts().GetCount(), 2u);
}

TEST_F(MultCopyTest, AMultThatCannotBeReadOrAMissingPartIsReportedAndTheRestCopied)
{
    // This mult cannot be read, and B2.prt is gone from the group.
    TempDrives::Put(JobFile("J1/G1/BAD 1.mlt"), "not a mult");
    fs::remove(JobFile("J1/G1/B2.prt"));
    messages->Answer(fw::IDOK);
    const CopyOutcome outcome = files.CopyMultFile(Jobs("J1\\G1\\BAD 1.mlt|") + mult, "D:");
    // The problems come in list order: the unreadable mult first, then the missing part of M
    // 1.mlt.
    ASSERT_EQ(outcome.problems.size(), 2u);
    EXPECT_NE(outcome.problems[0].find("BAD 1.mlt"), std::string::npos) << outcome.problems[0];
    EXPECT_NE(outcome.problems[1].find("B2.prt"), std::string::npos) << outcome.problems[1];
    // The unreadable file itself is still copied, and M 1.mlt arrives with A1 alone.
    EXPECT_EQ(TreeOf(D("Kestrom/Jobs/J1/G1")), (Tree{"BAD 1.mlt", "M 1.mlt", "A1.prt"}));
    // Both problems share one message.
    EXPECT_EQ(Shown().size(), 1u);
}

// ---- Part rename (the navigator's: the old file is left to the navigator) ----

TEST_F(MultCopyTest, RenameSavesThePartUnderTheNewMarkBesideTheOldFile)
{
    const std::string a1 = Jobs("J1\\G1\\A1.prt");
    // The part is saved under its new mark while the old file stays on disk.
    const PartRenameResult result = RenamePartFile(a1, "A7", nullptr);
    ASSERT_EQ(result.status, PartRenameResult::renamed);
    const std::unique_ptr<CPartDoc> renamed = CPartDoc::LoadByName("J1", "G1", "A7", false);
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->GetPartRecord().mark, "A7");
    // The part keeps its other fields, such as the 120.0 length given in the fixture.
    EXPECT_EQ(renamed->GetPartRecord().length.GetValue(), 120.0);
    EXPECT_TRUE(fs::exists(JobFile("J1/G1/A1.prt")));   // the caller removes the old file
    // A renamed result shows no message.
    ShowRenameOutcome(result, a1);
    EXPECT_TRUE(Shown().empty());

    // A part whose fields name another folder is still written beside its file.
    TempDrives::Put(drives.C() / "Elsewhere/A1.prt", TempDrives::Get(JobFile("J1/G1/A1.prt")));
    // This copy still holds J1/G1 in its fields, yet A8 is written next to the file's own path.
    EXPECT_EQ(RenamePartFile("C:\\Elsewhere\\A1.prt", "A8", nullptr).status, PartRenameResult::renamed);
    EXPECT_TRUE(fs::exists(drives.C() / "Elsewhere/A8.prt"));
}

TEST_F(MultCopyTest, RenameRefusesAndTellsWhy)
{
    TempDrives::Put(JobFile("J1/G1/JUNK.prt"), "junk");
    const struct {
        std::string path;
        std::string name;
        const char* says;
    } cases[]{
        {Jobs("J1\\G1\\GONE.prt"), "G2", "File Not Found"},
        {Jobs("J1\\G1\\JUNK.prt"), "J2", "could not be read"},
        {Jobs("J1\\G1\\A1.prt"), "B2", "exists already"},
        {Jobs("J1\\G1\\A1.prt"), "TOO-LONG-MARK", "1 to 10 characters"},
    };
    // Snapshot of C before the refusals; none of them may change it.
    const Tree before = TreeOf(drives.C());
    for (const auto& c : cases) {
        messages->Answer(fw::IDOK);
        const PartRenameResult result = RenamePartFile(c.path, c.name, nullptr);
        // Covers a missing file, an unreadable one, a new name that already exists and a mark that
        // is too long.
        EXPECT_NE(result.status, PartRenameResult::renamed) << c.path;
        // ShowRenameOutcome turns each refusal into one message that says why.
        ShowRenameOutcome(result, c.path);
        ASSERT_FALSE(Shown().empty());
        EXPECT_NE(Shown().back().text.find(c.says), std::string::npos) << Shown().back().text;
    }
    EXPECT_EQ(TreeOf(drives.C()), before);
}

} // namespace
