// The navigator dock as a new user meets it: a first start, a job with parts and mults, open,
// rename and delete from the tree, the File commands with nothing marked, and copies of a mult
// with its parts.

#include "fw/core/Archive.h"
#include "navigator/DataFormats.h"
#include "navigator/NavCommands.h"
#include "navigator/ui/BRAXNav.h"
#include "navigator/ui/TreeItem.h"
#include "shell/NavCommand.h"
#include "shell/ui/BRAXNavBar.h"
#include "shell/ui/VarnexProgram.h"
#include "tests/fw/TempDrives.h"
#include "tests/machmult/MultTestSupport.h"
#include "tests/shell/QtFixture.h"
#include "tests/support/FilesBelow.h"
#include "tests/support/TempHome.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QMdiArea>
#include <QMimeData>

#include <cstdlib>
#include <set>

namespace {

using nav::ItemKind;

// Answers dialogs from fields the test sets before each command; each optional field is nullopt
// until set. AskNewName always returns nullopt.
struct ScriptedDialogs : nav::NavDialogs {
    std::optional<std::string> partName;
    std::optional<std::string> AskPartName(const std::string&) override { return partName; }
    std::optional<std::string> AskNewName() override { return std::nullopt; }
    std::optional<std::string> drive;
    std::optional<std::string> PickDrive() override { return drive; }
};

// A part or mult file's header fields, as the documents write them, without the rest of the file.
std::string Header(bool mult, const std::string& mark, const std::string& designation, const std::string& size)
{
    fw::Archive ar;
    // Job and group come first, matching the J1/G1 folders the fixture creates, followed by the
    // mark.
    ar << std::string("J1") << std::string("G1") << mark;
    ar << std::int32_t(1);
    // A mult writes an extra count and two double-and-byte pairs, where a part writes one pair.
    if (mult)
        ar << std::int32_t(2);
    for (int i = 0; i < (mult ? 2 : 1); ++i) {
        ar.WriteDouble(240.0);
        ar.WriteByte('E');
    }
    ar << designation << size << std::string("A36");
    if (mult) {
        ar << std::string("PUNCH1") << std::string() << std::string();   // machine, two remarks
        ar.WriteDouble(0.0);                                              // drop
        ar.WriteByte('E');
    }
    // The archive's bytes are returned as a string for TempDrives::Put.
    const auto bytes = ar.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

class NavBarTest : public test::QtFixture {
protected:
    // Any message box the test does not script gets its default answer, so the walk-through
    // continues past boxes it does not check.
    NavBarTest() : messages_(fw::ScriptedMessageService::WhenUnscripted::AnswerDefault)
    {
        // Group G1 on drive C gets two parts and one mult. The mult's file name contains a space.
        const auto group = drives.C() / "Kestrom/Jobs/J1/G1";
        TempDrives::Put(group / "B12.prt", Header(false, "B12", "W12X26", "12X26"));
        TempDrives::Put(group / "C7.prt", Header(false, "C7", "L4X4", "4X4X1/2"));
        TempDrives::Put(group / "B12 1.mlt", Header(true, "B12", "W12X26", "12X26"));
        std::filesystem::create_directories(drives.C() / "Kestrom/Shapes");
    }
    TempDrives drives;
    // Declared after drives, because it is built from drives.Root().
    TempHome home_{drives.Root()};
    fw::ScriptedMessages messages_;
};

TEST_F(NavBarTest, NewUserWalkThroughTheNavigatorDock)
{
    VarnexProgram program({});
    ASSERT_TRUE(program.Start({}));
    CBRAXNavBar* bar = program.NavBar();
    ASSERT_NE(bar, nullptr);
    CBRAXNav& nav = bar->Control();
    EXPECT_EQ(program.MainFrame()->NavigatorBar().widget(), &nav);
    ScriptedDialogs dialogs;
    nav.SetDialogs(&dialogs);

    // File > Open > Part with nothing marked says what is missing.
    bar->OnFileCommand(nav::Code(nav::Action::open, nav::Object::part));
    ASSERT_FALSE(messages_->Shown().empty());
    EXPECT_EQ(messages_->Shown().back().text, "Nothing is marked in the Navigator: mark a part in the Navigator first.");

    // Expand C:, Jobs, the job, its groups, the group and its parts.
    ASSERT_TRUE(nav.Expand(nav.FindItem("C:\\", ItemKind::drive)));
    ASSERT_TRUE(nav.Expand(nav.FindItem("C:\\Kestrom\\Jobs", ItemKind::jobsLabel)));
    ASSERT_TRUE(nav.Expand(nav.FindItem("C:\\Kestrom\\Jobs\\J1", ItemKind::job)));
    ASSERT_TRUE(nav.Expand(nav.FindItem("C:\\Kestrom\\Jobs\\J1", ItemKind::groupsLabel)));
    const std::string group = "C:\\Kestrom\\Jobs\\J1\\G1";
    ASSERT_TRUE(nav.Expand(nav.FindItem(group, ItemKind::group)));
    CTreeItem* parts = nav.Expand(nav.FindItem(group, ItemKind::partsLabel));
    CTreeItem* mults = nav.Expand(nav.FindItem(group, ItemKind::multsLabel));
    ASSERT_TRUE(parts && mults);
    ASSERT_EQ(parts->childCount(), 2);
    // Each line is the mark padded to 11 columns, then the designation and size. "B12" takes 3
    // columns plus 8 spaces, and "C7" takes 2 plus 9.
    EXPECT_EQ(parts->Child(0)->Spec().text, "B12        W12X26 12X26");
    EXPECT_EQ(parts->Child(1)->Spec().text, "C7         L4X4 4X4X1/2");
    EXPECT_EQ(mults->Child(0)->Spec().text, "B12 1      W12X26 12X26");

    // A click marks a part; File > Open > Part now takes it.
    CTreeItem* part = parts->Child(0);
    nav.OnLeftButtonDown(part, Qt::NoModifier, QPoint(-1, -1));
    // The kind is passed as an int, and the marked part comes back as its full file path.
    EXPECT_EQ(bar->FirstMarked(static_cast<int>(ItemKind::part)), group + "\\B12.prt");

    // Rename: B12.prt holds a header alone, so the program cannot read the part to write it
    // under the new name; both say so and the old file stays.
    dialogs.partName = "  B14 ";
    nav.RunCommand(nav::cmd::kPartRename);
    EXPECT_TRUE(std::filesystem::exists(drives.C() / "Kestrom/Jobs/J1/G1/B12.prt"));
    ASSERT_GE(messages_->Shown().size(), 2u);
    // end()[-2] is the second-to-last box: the read failure is reported before the write failure.
    EXPECT_EQ(messages_->Shown().end()[-2].text, "The part file \"" + group + "\\B12.prt\" could not be read; it keeps its name.");
    EXPECT_EQ(messages_->Shown().back().text,
              "The part was not written as \"" + group + "\\B14.prt\"; \"" + group + "\\B12.prt\" is kept.");

    // Copy Selected Part(s) onto drive D: the part arrives in the same folders there.
    dialogs.drive = "D:";
    const std::size_t shown = messages_->Shown().size();
    nav.RunCommand(nav::cmd::kPartCopy);
    EXPECT_TRUE(std::filesystem::exists(drives.Root() / "D/Kestrom/Jobs/J1/G1/B12.prt"));
    // The copy shows no box at all.
    EXPECT_EQ(messages_->Shown().size(), shown);

    // Only when VARNEX_SHOT_DIR is set, the laid-out frame is saved as a PNG in that folder.
    // Nothing is asserted on the image.
    if (const char* shots = std::getenv("VARNEX_SHOT_DIR")) {
        program.MainFrame()->resize(1100, 700);
        program.MainFrame()->NavigatorBar().setMinimumWidth(440);
        QApplication::processEvents();
        program.MainFrame()->grab().save(QDir(QString::fromLocal8Bit(shots)).filePath("i22-navigator.png"));
    }

    // Delete a mult: asked first, then moved to the trash; the tree follows.
    nav.OnLeftButtonDown(mults->Child(0), Qt::NoModifier, QPoint(-1, -1));
    // Yes answers the delete question, which is captioned "Delete Files".
    messages_->Answer(fw::IDYES);
    nav.RunCommand(nav::cmd::kMultDelete);
    EXPECT_EQ(messages_->Shown().back().caption, "Delete Files");
    EXPECT_FALSE(std::filesystem::exists(drives.C() / "Kestrom/Jobs/J1/G1/B12 1.mlt"));
    // The trash lives under the temporary home created from drives.Root().
    EXPECT_FALSE(std::filesystem::is_empty(drives.Root() / "share/Trash/files"));
    EXPECT_EQ(nav.FindItem(group, ItemKind::multsLabel)->childCount(), 0);
    // The marked mult is gone from the tree, and the context item is cleared with it.
    EXPECT_EQ(nav.ContextItem(), nullptr);
}

TEST_F(NavBarTest, ReportEventsOpenTheReportWindowOnTheirFolder)
{
    VarnexProgram program({});
    ASSERT_TRUE(program.Start({}));
    CBRAXNav& nav = program.NavBar()->Control();
    ASSERT_TRUE(nav.Expand(nav.FindItem("C:\\", ItemKind::drive)));
    ASSERT_TRUE(nav.Expand(nav.FindItem("C:\\Kestrom\\Jobs", ItemKind::jobsLabel)));
    const std::string job = "C:\\Kestrom\\Jobs\\J1";
    const std::string group = job + "\\G1";
    ASSERT_TRUE(nav.Expand(nav.FindItem(job, ItemKind::job)));
    ASSERT_TRUE(nav.Expand(nav.FindItem(job, ItemKind::groupsLabel)));
    ASSERT_TRUE(nav.Expand(nav.FindItem(group, ItemKind::group)));

    // Double-clicks on labels, groups and jobs; Navigate from the context menu of a job.
    struct Case {
        std::string path;
        ItemKind kind;
        bool navigate;
        ReportKind report;
    };
    // A double-click on a label or group opens the matching report kind. Navigate opens the files
    // report, even on a parts label.
    const Case cases[] = {
        {group, ItemKind::partsLabel, false, ReportKind::parts},
        {group, ItemKind::multsLabel, false, ReportKind::mults},
        {group, ItemKind::group, false, ReportKind::files},
        {job, ItemKind::groupsLabel, false, ReportKind::files},
        {job, ItemKind::job, true, ReportKind::files},
        {group, ItemKind::partsLabel, true, ReportKind::files},
    };
    for (const Case& c : cases) {
        CTreeItem* item = nav.FindItem(c.path, c.kind);
        ASSERT_TRUE(item) << c.path;
        if (c.navigate) {
            nav.OnLeftButtonDown(item, Qt::NoModifier, QPoint(-1, -1));
            nav.RunCommand(nav::cmd::kNavigate);
        } else {
            nav.OnDoubleClick(item);
        }
        CReportFrame* frame = program.Reports().Current();
        ASSERT_TRUE(frame) << c.path;
        EXPECT_EQ(frame->View().Kind(), c.report) << c.path;
        EXPECT_EQ(frame->View().Folder(), c.path);
        // One report window at a time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(program.MainFrame()->MdiArea().subWindowList().size(), 1);
    }
    // A part's double-click opens the part, not a report.
    CTreeItem* parts = nav.Expand(nav.FindItem(group, ItemKind::partsLabel));
    ASSERT_TRUE(parts && parts->childCount() > 0);
    // A part's double-click opens the part, so no report is current afterwards.
    nav.OnDoubleClick(parts->Child(0));
    EXPECT_EQ(program.Reports().Current(), nullptr);
}

TEST_F(NavBarTest, CopyAllJobsTakesEachFolderOnceAndNamesTheLinksBackIntoIt)
{
    namespace fs = std::filesystem;
    VarnexProgram program({});
    ASSERT_TRUE(program.Start({}));
    CBRAXNav& nav = program.NavBar()->Control();
    ScriptedDialogs dialogs;
    dialogs.drive = "D:";
    nav.SetDialogs(&dialogs);
    ASSERT_TRUE(nav.Expand(nav.FindItem("C:\\", ItemKind::drive)));
    const auto copyAllJobs = [&] {
        CTreeItem* jobsLabel = nav.FindItem("C:\\Kestrom\\Jobs", ItemKind::jobsLabel);
        ASSERT_TRUE(jobsLabel);
        nav.OnLeftButtonDown(jobsLabel, Qt::NoModifier, QPoint(-1, -1));
        nav.RunCommand(nav::cmd::kCopyAllJobs);
    };
    const fs::path jobs = drives.C() / "Kestrom/Jobs";
    const fs::path copied = drives.Root() / "D/Kestrom/Jobs";
    // A second group with one file gives the copy two groups to walk.
    TempDrives::Put(jobs / "J1/G2/P9.prt", "x");
    const std::string g1 = "C:\\Kestrom\\Jobs\\J1\\G1", g2 = "C:\\Kestrom\\Jobs\\J1\\G2";
    const auto linkBack = [](const std::string& link) {
        return "\"" + link + "\" is a link back into the folders being copied; it is not followed.";
    };
    const std::set<std::string> allFiles{"J1/G1/B12.prt", "J1/G1/C7.prt", "J1/G1/B12 1.mlt", "J1/G2/P9.prt"};
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, fs::path>> links;   // target, link
        std::vector<std::string> named;
    };
    // First one link to its own folder, then two links to the parent. Each link must be named once
    // and not followed, so the copied files still equal allFiles exactly.
    const Case cases[] = {
        {"a group holding L1 -> .", {{".", jobs / "J1/G1/L1"}}, {linkBack(g1 + "\\L1")}},
        {"two groups holding up -> ..", {{"..", jobs / "J1/G1/up"}, {"..", jobs / "J1/G2/up"}},
         {linkBack(g1 + "\\up"), linkBack(g2 + "\\up")}},
    };
    for (const Case& c : cases) {
        for (const auto& [target, link] : c.links)
            fs::create_directory_symlink(target, link);
        copyAllJobs();
        EXPECT_EQ(FilesBelow(copied), allFiles) << c.what;
        ASSERT_FALSE(messages_->Shown().empty()) << c.what;
        EXPECT_EQ(messages_->Shown().back().text, "Not everything was copied:\n" + fw::MessageLines(c.named)) << c.what;
        // Links and the copy are removed, so the next case starts from an empty D.
        for (const auto& [target, link] : c.links)
            fs::remove(link);
        fs::remove_all(copied);
    }

    // Stopped while its files are gathered: nothing is copied, and the message says so.
    messages_->StopProgressAt(2);
    copyAllJobs();
    // Nothing was copied, so the target folder was never created.
    EXPECT_FALSE(fs::exists(copied));
    EXPECT_EQ(messages_->Shown().back().text, "Not everything was copied:\nCopying was stopped while its files were "
                                              "gathered, at \"" + g1 + "\"; nothing was copied.");
}

// A job of real parts and a mult, for the copies the navigator hands to the program.
class NavBarCopyTest : public multtest::MultFixture {
protected:
    NavBarCopyTest()
    {
        // Makes sure a Qt application exists before the program builds any widget.
        test::QtApp();
        PutPart("A1", 120.0);
        PutPart("B2", 60.0);
        CMultDoc mult;
        MakeMult(mult);
        // AddPart and SaveMult return 0 on success. The mult then lists both parts A1 and B2 of
        // group G1.
        EXPECT_EQ(mult.AddPart("J1", "G1", "A1", 1), 0);
        EXPECT_EQ(mult.AddPart("J1", "G1", "B2", 1), 0);
        EXPECT_EQ(mult.SaveMult(), 0);
        // Creates J2/G5 empty, so the drop target starts with no files.
        std::filesystem::create_directories(JobFile("J2/G5"));
    }
    // Returns a set so the comparisons ignore file order.
    std::set<std::string> Names(const std::filesystem::path& folder) const
    {
        const std::vector<std::string> names = TempDrives::Names(folder);
        return {names.begin(), names.end()};
    }
};

TEST_F(NavBarCopyTest, AMultDroppedOrCopiedArrivesWithItsParts)
{
    VarnexProgram program({});
    ASSERT_TRUE(program.Start({}));
    CBRAXNav& nav = program.NavBar()->Control();
    ScriptedDialogs dialogs;
    nav.SetDialogs(&dialogs);
    ASSERT_TRUE(nav.Expand(nav.FindItem("C:\\", ItemKind::drive)));
    ASSERT_TRUE(nav.Expand(nav.FindItem("C:\\Kestrom\\Jobs", ItemKind::jobsLabel)));
    for (const char* job : {"C:\\Kestrom\\Jobs\\J1", "C:\\Kestrom\\Jobs\\J2"}) {
        ASSERT_TRUE(nav.Expand(nav.FindItem(job, ItemKind::job)));
        ASSERT_TRUE(nav.Expand(nav.FindItem(job, ItemKind::groupsLabel)));
    }
    const std::string mult = "C:\\Kestrom\\Jobs\\J1\\G1\\M 1.mlt";

    // Dropped on another group: the navigator copies the mult, the program its parts.
    QMimeData data;
    // The mult path is encoded and offered under the BRAXMultListCF format, as a drag would carry
    // it.
    const std::string payload = nav::EncodePayload({mult});
    data.setData(QStringLiteral("BRAXMultListCF"),
                 QByteArray(payload.data(), qsizetype(payload.size())));
    CTreeItem* g5 = nav.FindItem("C:\\Kestrom\\Jobs\\J2\\G5", ItemKind::group);
    ASSERT_TRUE(g5);
    ASSERT_TRUE(nav.OnDrop(g5, data));
    // The mult arrives in G5 together with both of its parts.
    EXPECT_EQ(Names(JobFile("J2/G5")), (std::set<std::string>{"A1.prt", "B2.prt", "M 1.mlt"}));

    // Mults > Copy Selected Mult(s) onto drive D: the same, there.
    CTreeItem* group = nav.Expand(nav.FindItem("C:\\Kestrom\\Jobs\\J1\\G1", ItemKind::group));
    ASSERT_TRUE(group);
    CTreeItem* mults = nav.Expand(nav.FindItem("C:\\Kestrom\\Jobs\\J1\\G1", ItemKind::multsLabel));
    ASSERT_TRUE(mults && mults->childCount() == 1);
    nav.OnLeftButtonDown(mults->Child(0), Qt::NoModifier, QPoint(-1, -1));
    dialogs.drive = "D:";
    nav.RunCommand(nav::cmd::kMultCopy);
    // The copy onto D keeps the job and group folders and brings both parts along.
    EXPECT_EQ(Names(drives.Root() / "D/Kestrom/Jobs/J1/G1"), (std::set<std::string>{"A1.prt", "B2.prt", "M 1.mlt"}));
    EXPECT_TRUE(messages->Shown().empty());
}

} // namespace
