// The report window's commands: which dispatcher call each makes from the rows, legacy shop disk
// patterns of groups and jobs, and renaming a part file.

#include "shell/PartRename.h"
#include "shell/ReportCommands.h"

#include "tests/fw/BlockedTarget.h"
#include "tests/fw/TestFileEnv.h"
#include "tests/machmult/MultTestSupport.h"
#include "tests/support/TempHome.h"

#include <utility>

namespace reportcmd {

namespace {

using V = std::vector<std::string>;

// Stands in for the report window's selection: each override returns a public field, so a case
// sets the folder, report kind, selected rows and clicked row directly. By default the folder is
// C:\J\G, the kind is parts, nothing is selected and no row is clicked.
class FakeSelection : public ReportSelection {
public:
    const std::string& Folder() const override { return folder; }
    ReportKind Kind() const override { return kind; }
    std::vector<std::string> SelectedNames() const override { return selected; }
    std::string ClickedName() const override { return clicked; }

    std::string folder = "C:\\J\\G";
    ReportKind kind = ReportKind::parts;
    std::vector<std::string> selected;
    std::string clicked;
};

// Turns a dispatcher request into one comparable string. No request gives "local", meaning the
// window handles the command itself. Otherwise it gives the code as two upper-case hex digits, a
// space, then the path, or "-" when there is no path. For example, code 0x20 with path
// C:\J\G\A.prt gives "20 C:\J\G\A.prt". An empty path gives "20 " with a trailing space, which
// stays distinct from "20 -".
std::string Describe(const std::optional<NavRequest>& request)
{
    if (!request)
        return "local";
    // snprintf never writes past the eight bytes, so any code fits as at most seven characters.
    char code[8];
    std::snprintf(code, sizeof code, "%02X", request->code);
    return std::string(code) + (request->path ? " " + *request->path : std::string(" -"));
}

TEST(ReportCommandsTest, CommandsBySelection)
{
    // With nothing selected and an empty clicked name, single-row commands still make a request
    // whose path is empty ("20 "), not absent ("20 -").
    FakeSelection none;
    none.clicked = "";
    FakeSelection one;
    one.selected = {"A.prt"};
    one.clicked = "A.prt";
    // The two-row selection clicks the second row and reports mults, so the table shows which
    // commands follow the clicked row, the whole selection, the first selected row or the report
    // kind.
    FakeSelection two;
    two.selected = {"A.prt", "B.prt"};
    two.clicked = "B.prt";
    two.kind = ReportKind::mults;

    // Each row holds a command and the expected Describe text for the three selections. Open, mult
    // run and the New commands take the clicked row. The print, opposite, shop-disk and
    // legacy-read commands take every selected row as a '|' list. Navigate takes the first
    // selected row even when another is clicked. Part run has no path without rows, but switches
    // to code 91 with a list once rows are selected. refreshReport gives C0 for parts and D0 for
    // mults, and unknown commands such as 12345 stay local.
    const struct {
        unsigned command;
        std::string none, one, two;
    } cases[] = {
        {partsOpen, "20 ", "20 C:\\J\\G\\A.prt", "20 C:\\J\\G\\B.prt"},
        {partsPrintCustom, "41 ", "41 C:\\J\\G\\A.prt|", "41 C:\\J\\G\\A.prt|C:\\J\\G\\B.prt|"},
        {multsPrintCustom, "42 ", "42 C:\\J\\G\\A.prt|", "42 C:\\J\\G\\A.prt|C:\\J\\G\\B.prt|"},
        {partsPrintStandard, "31 ", "31 C:\\J\\G\\A.prt|", "31 C:\\J\\G\\A.prt|C:\\J\\G\\B.prt|"},
        {multsPrintStandard, "32 ", "32 C:\\J\\G\\A.prt|", "32 C:\\J\\G\\A.prt|C:\\J\\G\\B.prt|"},
        {partRun, "21 -", "91 C:\\J\\G\\A.prt|", "91 C:\\J\\G\\A.prt|C:\\J\\G\\B.prt|"},
        {multRun, "22 -", "A2 C:\\J\\G\\A.prt", "A2 C:\\J\\G\\B.prt"},
        {partsOpposite, "51 ", "51 C:\\J\\G\\A.prt|", "51 C:\\J\\G\\A.prt|C:\\J\\G\\B.prt|"},
        {partsShopDisk, "61 ", "61 C:\\J\\G\\A.prt|", "61 C:\\J\\G\\A.prt|C:\\J\\G\\B.prt|"},
        {multsShopDisk, "62 ", "62 C:\\J\\G\\A.prt|", "62 C:\\J\\G\\A.prt|C:\\J\\G\\B.prt|"},
        {multsReadLegacy, "72 ", "72 C:\\J\\G\\A.prt|", "72 C:\\J\\G\\A.prt|C:\\J\\G\\B.prt|"},
        {readLegacy, "70 -", "70 -", "70 -"},
        {navigate, "B0 ", "B0 C:\\J\\G\\A.prt", "B0 C:\\J\\G\\A.prt"},
        {refreshFolder, "B0 C:\\J\\G", "B0 C:\\J\\G", "B0 C:\\J\\G"},
        {refreshReport, "C0 C:\\J\\G", "C0 C:\\J\\G", "D0 C:\\J\\G"},
        {details, "B0 C:\\J\\G", "B0 C:\\J\\G", "B0 C:\\J\\G"},
        {showParts, "C0 C:\\J\\G", "C0 C:\\J\\G", "C0 C:\\J\\G"},
        {showMults, "D0 C:\\J\\G", "D0 C:\\J\\G", "D0 C:\\J\\G"},
        {showAll, "B0 C:\\J\\G", "B0 C:\\J\\G", "B0 C:\\J\\G"},
        {partsNew, "11 ", "11 C:\\J\\G\\A.prt", "11 C:\\J\\G\\B.prt"},
        {multsNew, "12 ", "12 C:\\J\\G\\A.prt", "12 C:\\J\\G\\B.prt"},
        {machinesNew, "15 ", "15 C:\\J\\G\\A.prt", "15 C:\\J\\G\\B.prt"},
        {toolsNew, "14 ", "14 C:\\J\\G\\A.prt", "14 C:\\J\\G\\B.prt"},
        {shapesNew, "13 ", "13 C:\\J\\G\\A.prt", "13 C:\\J\\G\\B.prt"},
        {deleteFiles, "local", "local", "local"},
        {renamePart, "local", "local", "local"},
        {copyPart, "local", "local", "local"},
        {newFolder, "local", "local", "local"},
        {viewIcons, "local", "local", "local"},
        {jobsPartsDisk, "local", "local", "local"},
        {12345, "local", "local", "local"},
    };
    // Streaming c.command names the failing row, since all three checks share the same table
    // entry.
    for (const auto& c : cases) {
        EXPECT_EQ(Describe(ReportNavRequest(c.command, none)), c.none) << c.command;
        EXPECT_EQ(Describe(ReportNavRequest(c.command, one)), c.one) << c.command;
        EXPECT_EQ(Describe(ReportNavRequest(c.command, two)), c.two) << c.command;
    }
    // ReportCommandHandler maps a command to the name of the window handler it runs.
    EXPECT_EQ(ReportCommandHandler(partsOpen), "OnPartsOpen");
    EXPECT_EQ(ReportCommandHandler(multsShopDisk), "OnMultsDosdiskCreate");
    EXPECT_EQ(ReportCommandHandler(newFolder), "OnGroupslabelNewgroup");
}

// The fixture supplies the temporary drives, the message recorder, PutPart and JobFile that these
// cases write through.
class ReportFilesTest : public multtest::MultFixture {};

// JobFilePatterns gives one "<group>\*<ext>|" pattern for each group folder under each job, in
// name order (G1 before G2). A job with no groups (J2) or a job folder that is gone adds nothing,
// so J2 alone yields an empty string. GroupFilePatterns uses each given folder as the group
// itself. The C: paths reach the folders JobFile created through the drive map.
TEST_F(ReportFilesTest, ShopDiskPatternsOfGroupsAndJobs)
{
    std::filesystem::create_directories(JobFile("J1/G1"));
    std::filesystem::create_directories(JobFile("J1/G2"));
    std::filesystem::create_directories(JobFile("J2"));
    EXPECT_EQ(JobFilePatterns({"C:\\Kestrom\\Jobs\\J1", "C:\\Kestrom\\Jobs\\J2", "C:\\Kestrom\\Jobs\\GONE"}, ".prt"),
              "C:\\Kestrom\\Jobs\\J1\\G1\\*.prt|C:\\Kestrom\\Jobs\\J1\\G2\\*.prt|");
    EXPECT_EQ(GroupFilePatterns({"C:\\Kestrom\\Jobs\\J1\\G2"}, ".mlt"), "C:\\Kestrom\\Jobs\\J1\\G2\\*.mlt|");
    EXPECT_EQ(JobFilePatterns({"C:\\Kestrom\\Jobs\\J2"}, ".prt"), "");
}

TEST_F(ReportFilesTest, CopyCommandsCopyTheSelectedRowsToTheDrive)
{
    PutPart("A1", 240.0);
    PutPart("B2", 120.0);
    PutFile(JobFile("J1/G1/M 1.mlt"), {'x'});   // no mult: copied, its parts reported as unreadable
    // Each case copies rows of one folder to drive D. copied counts the files that landed,
    // problems says whether unreadable content was reported, and landed lists every file expected
    // below D's jobs folder. Group and job copies bring the whole tree, three files here.
    const struct {
        unsigned command;
        const char* folder;
        V selected;
        V landed;   // below D:\Kestrom\Jobs
        bool problems;
    } cases[] = {
        {copyPart, "C:\\Kestrom\\Jobs\\J1\\G1", {"A1.prt"}, {"J1/G1/A1.prt"}, false},
        {copyMult, "C:\\Kestrom\\Jobs\\J1\\G1", {"M 1.mlt"}, {"J1/G1/M 1.mlt"}, true},
        {copyGroup, "C:\\Kestrom\\Jobs\\J1", {"G1"}, {"J1/G1/A1.prt", "J1/G1/B2.prt", "J1/G1/M 1.mlt"}, false},
        {copyJob, "C:\\Kestrom\\Jobs", {"J1"}, {"J1/G1/A1.prt", "J1/G1/B2.prt", "J1/G1/M 1.mlt"}, false},
    };
    const FileManagement files;
    for (const auto& c : cases) {
        // The drive is cleared first so each case's landed files and count come from its own copy
        // alone.
        std::filesystem::remove_all(drives.Root() / "D");
        FakeSelection selection;
        selection.folder = c.folder;
        selection.selected = c.selected;
        // A reported problem brings up a message, so an answer is queued for it before the copy.
        if (c.problems)
            messages->Answer(fw::IDOK);
        const std::optional<CopyOutcome> outcome = CopyReportRows(c.command, selection, files, "D");
        ASSERT_TRUE(outcome) << c.command;
        EXPECT_EQ(outcome->copied, int(c.landed.size())) << c.command;
        EXPECT_EQ(outcome->problems.empty(), !c.problems) << c.command;
        for (const std::string& file : c.landed)
            EXPECT_TRUE(std::filesystem::exists(drives.Root() / "D/Kestrom/Jobs" / file)) << c.command << " " << file;
    }
    // An empty selection gives no outcome. A command that is not a copy gives none even with a row
    // selected, and ReportDriveCopyOf returns null for such a command.
    FakeSelection nothing;
    nothing.folder = "C:\\Kestrom\\Jobs\\J1\\G1";
    EXPECT_FALSE(CopyReportRows(copyPart, nothing, files, "D"));
    nothing.selected = {"A1.prt"};
    EXPECT_FALSE(CopyReportRows(partsOpen, nothing, files, "D"));
    EXPECT_EQ(ReportDriveCopyOf(deleteFiles), nullptr);
}

// A trash that records every path it is asked to move and ignores the file identity. When works is
// false, it returns a cause and leaves the file in place. Otherwise it deletes the native file
// behind the drive-mapped path and returns nullopt, meaning success.
class RecordingTrash : public FileTrash {
public:
    std::optional<std::string> MoveToTrash(const std::string& path, const std::optional<fw::FileIdentity>&) override
    {
        trashed.push_back(path);
        if (!works)
            return "\"" + path + "\" could not be moved to the trash.";
        std::filesystem::remove(fw::DriveMap::Instance().ToNative(path));
        return std::nullopt;
    }
    bool works = true;
    V trashed;
};

TEST_F(ReportFilesTest, RenameCases)
{
    PutPart("A1", 240.0);
    PutPart("B2", 120.0);
    const std::string a1 = "C:\\Kestrom\\Jobs\\J1\\G1\\A1.prt";
    // The file's bytes are kept so the refused names can be shown to leave A1.prt unwritten.
    const std::string before = TempDrives::Get(JobFile("J1/G1/A1.prt"));
    RecordingTrash trash;
    // Names refused before anything is written. The same name, even padded with spaces, is
    // unchanged. Only spaces is blank. The name of an existing part (B2) is exists. Names holding
    // "..", a backslash or a slash, and an eleven-character name, are invalidName.
    const struct {
        const char* name;
        PartRenameResult::Status status;
    } refused[] = {
        {"A1", PartRenameResult::unchanged},     {"  A1 ", PartRenameResult::unchanged},
        {"   ", PartRenameResult::blank},        {"B2", PartRenameResult::exists},
        {"..\\X", PartRenameResult::invalidName}, {"a/b", PartRenameResult::invalidName},
        {"ELEVENCHARS", PartRenameResult::invalidName},
    };
    for (const auto& c : refused)
        EXPECT_EQ(RenamePartFile(a1, c.name, &trash).status, c.status) << c.name;
    EXPECT_TRUE(trash.trashed.empty());
    EXPECT_EQ(TempDrives::Get(JobFile("J1/G1/A1.prt")), before);

    // A source that cannot be read is reported as unreadable rather than as a failed save.
    EXPECT_EQ(RenamePartFile("C:\\Kestrom\\Jobs\\J1\\G1\\GONE.prt", "X", &trash).status, PartRenameResult::unreadable);

    // The new name is trimmed, so " C3 " becomes C3.prt in the same folder. The new file is
    // written with the part's content (length 240), and the old path then goes through the trash.
    const PartRenameResult renamed = RenamePartFile(a1, " C3 ", &trash);
    EXPECT_EQ(renamed.status, PartRenameResult::renamed);
    EXPECT_EQ(renamed.newPath, "C:\\Kestrom\\Jobs\\J1\\G1\\C3.prt");
    EXPECT_EQ(trash.trashed, V{a1});
    EXPECT_FALSE(std::filesystem::exists(JobFile("J1/G1/A1.prt")));
    auto part = CPartDoc::LoadByName("J1", "G1", "C3", false);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->Header().length.GetValue(), 240.0);

    // When the trash refuses, the rename still counts (oldKept): the new file already exists, the
    // old one stays, and cause carries the trash's own text.
    trash.works = false;
    const PartRenameResult kept = RenamePartFile("C:\\Kestrom\\Jobs\\J1\\G1\\B2.prt", "D4", &trash);
    EXPECT_EQ(kept.status, PartRenameResult::oldKept);
    EXPECT_EQ(kept.cause, "\"C:\\Kestrom\\Jobs\\J1\\G1\\B2.prt\" could not be moved to the trash.");
    EXPECT_TRUE(std::filesystem::exists(JobFile("J1/G1/B2.prt")));
    EXPECT_TRUE(std::filesystem::exists(JobFile("J1/G1/D4.prt")));
}

// With the desktop's trash the old file goes only while it is the file the rename read: a file
// another program saved in its place after the read stays where it is, and the result says so.
TEST_F(ReportFilesTest, RenameTrashesOnlyThePartFileItRead)
{
    // The temporary home gives DesktopTrash a place under the drive root, and files it trashes are
    // expected in home/share/Trash/files.
    const TempHome home(drives.Root() / "home");
    const std::filesystem::path trashed = drives.Root() / "home/share/Trash/files";
    PutPart("A1", 240.0);
    PutPart("B2", 120.0);
    DesktopTrash trash;
    EXPECT_EQ(RenamePartFile("C:\\Kestrom\\Jobs\\J1\\G1\\A1.prt", "C3", &trash).status, PartRenameResult::renamed);
    EXPECT_FALSE(std::filesystem::exists(JobFile("J1/G1/A1.prt")));
    EXPECT_EQ(TempDrives::Names(trashed), V{"A1.prt"});

    // Another program saves B2.prt anew while the rename writes D4.prt.
    TestFileEnv env;
    bool replaced = false;
    // std::exchange lets the hook act on the first write only. Writing B2.new and renaming it over
    // B2.prt puts a different file at the path the rename already read.
    env.beforeWriting = [&](int, const std::filesystem::path&) {
        if (std::exchange(replaced, true))
            return;
        TempDrives::Put(JobFile("J1/G1/B2.new"), "another program's");
        std::filesystem::rename(JobFile("J1/G1/B2.new"), JobFile("J1/G1/B2.prt"));
    };
    const std::string b2 = "C:\\Kestrom\\Jobs\\J1\\G1\\B2.prt";
    const PartRenameResult result = RenamePartFile(b2, "D4", &trash);
    EXPECT_EQ(result.status, PartRenameResult::oldKept);
    EXPECT_EQ(result.cause, "\"" + b2 + "\" was replaced since it was read; it is not moved to the trash.");
    EXPECT_EQ(TempDrives::Get(JobFile("J1/G1/B2.prt")), "another program's");
    EXPECT_TRUE(std::filesystem::exists(JobFile("J1/G1/D4.prt")));
    // The trash still holds only A1.prt, so B2's replacement was neither moved nor overwritten.
    EXPECT_EQ(TempDrives::Names(trashed), V{"A1.prt"});
}

// The report window's Rename (RenamePartFile, then ShowRenameOutcome) onto a new file the file
// layer refuses: one message, naming the file and the cause; the old file stays, nothing is added.
TEST_F(ReportFilesTest, AFailedSaveIsToldOnceWithItsCauseAndKeepsTheOldFile)
{
    PutPart("A1", 240.0);
    const std::string a1 = "C:\\Kestrom\\Jobs\\J1\\G1\\A1.prt";
    const std::string z9 = "C:\\Kestrom\\Jobs\\J1\\G1\\Z9.prt";
    const std::string before = TempDrives::Get(JobFile("J1/G1/A1.prt"));
    // Each kind of blocked target is tried against the same Z9.prt path, and the trace names the
    // kind in any failure.
    for (const BlockedTarget::Kind kind : BlockedTarget::kKinds) {
        const BlockedTarget blocked(kind, JobFile("J1/G1/Z9.prt"));
        SCOPED_TRACE(blocked.Name());
        if (!blocked.Blocks())
            continue;   // root writes into a read-only folder all the same
        // The folder's names and the message count are taken before the rename, to prove
        // afterwards that nothing was added and that exactly one message appeared.
        const std::vector<std::string> names = TempDrives::Names(JobFile("J1/G1"));
        const std::size_t shown = messages->Shown().size();
        RecordingTrash trash;
        // The queued answer is for the single message ShowRenameOutcome is expected to show.
        messages->Answer(fw::IDOK);
        const PartRenameResult result = RenamePartFile(a1, "Z9", &trash);
        ShowRenameOutcome(result, a1);
        EXPECT_EQ(result.status, PartRenameResult::saveFailed);
        ASSERT_EQ(messages->Shown().size(), shown + 1);
        const std::string& told = messages->Shown().back().text;
        // rfind with position 0 checks that the message starts with the save failure and the file
        // layer's error for Z9.prt.
        EXPECT_EQ(told.rfind("The part could not be saved as \"" + z9 + "\": " + blocked.Error(z9), 0), 0u) << told;
        EXPECT_NE(told.find("\n\"" + a1 + "\" keeps its name."), std::string::npos) << told;
        EXPECT_TRUE(trash.trashed.empty());
        EXPECT_EQ(TempDrives::Get(JobFile("J1/G1/A1.prt")), before);
        EXPECT_EQ(TempDrives::Names(JobFile("J1/G1")), names);
        // Untouched confirms the blocking object itself was not altered by the failed save.
        EXPECT_TRUE(blocked.Untouched());
    }
}

} // namespace

} // namespace reportcmd
