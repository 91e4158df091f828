// The navigator control offscreen: marks, double-clicks, delete, drops and folder watching.

#include "fw/core/MessageService.h"
#include "fw/core/Text1252.h"
#include "navigator/DataFormats.h"
#include "fw/core/Archive.h"
#include "fw/core/ArchiveException.h"
#include "fw/core/DriveMap.h"
#include "navigator/NavCommands.h"
#include "navigator/TreeListing.h"
#include "navigator/ui/BRAXNav.h"
#include "navigator/ui/BRAXNavPP.h"
#include "navigator/ui/TreeItem.h"
#include "tests/fw/QtApp.h"
#include "tests/fw/TempDrives.h"
#include "tests/support/MenuKeys.h"
#include "tests/support/FilesBelow.h"
#include "tests/support/TempHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

namespace {

using nav::ItemKind;

// Answers the control's questions as the test sets them; nothing is Cancel.
struct Answers : nav::NavDialogs {
    // Each optional stays empty unless a test sets it. The part-name question ignores the current
    // name it is passed and gives the same answer every time.
    std::optional<std::string> partName, newName, drive;
    std::optional<std::string> AskPartName(const std::string&) override { return partName; }
    std::optional<std::string> AskNewName() override { return newName; }
    std::optional<std::string> PickDrive() override { return drive; }
};

class ControlTest : public testing::Test {
protected:
    // Message boxes without a scripted answer get their default answer, so tests that script
    // nothing still run through. The constructor creates J1 with groups G1 (two parts and a mult
    // whose name holds a blank) and G2, plus J2 with its own G1. The job directory has no drive
    // letter, so every drive holding it gets a jobs label, while shapes, tools and machines are
    // fixed on C. The root is expanded only after folders and extensions are set, because its
    // children are built from them.
    ControlTest() : messages_(fw::ScriptedMessageService::WhenUnscripted::AnswerDefault)
    {
        test::QtApp();
        for (const char* name : {"J1/G1/P1.prt", "J1/G1/P2.prt", "J1/G1/M 1.mlt", "J1/G2/P9.prt", "J2/G1/Q1.prt"})
            TempDrives::Put(drives_.C() / "Kestrom/Jobs" / name, "x");
        auto& p = nav_.Properties();
        p.JobDirectory = "\\Kestrom\\Jobs";
        p.ShapePath = "C:\\Kestrom\\Shapes";
        p.ToolPath = "C:\\Kestrom\\Tools";
        p.MachinePath = "C:\\Kestrom\\Machines";
        p.PartExtension = ".prt";
        p.MultExtension = ".mlt";
        p.ShapeExtension = ".shp";
        p.ToolExtension = ".tl";
        p.MachineExtension = ".mch";
        nav_.ExpandRoot();
    }
    // Open finds an item by path and kind and expands it, giving the item Expand returns.
    CTreeItem* Open(const std::string& path, ItemKind kind) { return nav_.Expand(nav_.FindItem(path, kind)); }
    // Walks from the drive down to a group's parts label, expanding each level so the next item
    // exists to be found. The job is the group path up to its last backslash: for kG1 that is
    // "C:\Kestrom\Jobs\J1". The mults label is opened before the parts label.
    CTreeItem* Parts(const std::string& group)
    {
        Open("C:\\", ItemKind::drive);
        Open("C:\\Kestrom\\Jobs", ItemKind::jobsLabel);
        const std::string job(group.substr(0, group.rfind('\\')));
        Open(job, ItemKind::job);
        Open(job, ItemKind::groupsLabel);
        Open(group, ItemKind::group);
        Open(group, ItemKind::multsLabel);
        return Open(group, ItemKind::partsLabel);
    }

    // The home folder is placed under the drives' root, so drives_ must be built first. The
    // control is declared last, so it is destroyed before the folders and the message script it
    // uses.
    TempDrives drives_;
    TempHome home_{drives_.Root()};
    fw::ScriptedMessages messages_;
    CBRAXNav nav_;
};

// Group G1 of job J1 on drive C, the folder most tests work in.
const std::string kG1 = "C:\\Kestrom\\Jobs\\J1\\G1";

// A plain press makes the item both the context item and the caret. Ctrl adds a second item of the
// same kind to the marks.
TEST_F(ControlTest, ClickSequencesSetMarksContextAndCaret)
{
    CTreeItem* parts = Parts(kG1);
    ASSERT_EQ(parts->childCount(), 2);
    CTreeItem* p1 = parts->Child(0);
    CTreeItem* p2 = parts->Child(1);
    CTreeItem* group = nav_.FindItem(kG1, ItemKind::group);
    const QPoint nowhere(-1, -1);

    nav_.OnLeftButtonDown(p1, Qt::NoModifier, nowhere);
    EXPECT_EQ(nav_.ContextItem(), p1);
    EXPECT_EQ(nav_.CaretItem(), p1);
    nav_.OnLeftButtonDown(p2, Qt::ControlModifier, nowhere);
    nav_.OnLeftButtonUp(p2);
    EXPECT_EQ(nav_.MarkedItems(), (std::vector<CTreeItem*>{p1, p2}));
    // strFileNames joins the marked parts' paths, each followed by '|', and one more '|' closes
    // the list, giving "P1|P2||".
    EXPECT_EQ(nav_.strFileNames(ItemKind::part), kG1 + "\\P1.prt|" + kG1 + "\\P2.prt||");
    // Ctrl on another kind is refused.
    nav_.OnLeftButtonDown(group, Qt::ControlModifier, nowhere);
    nav_.OnLeftButtonUp(group);
    EXPECT_FALSE(group->isSelected());
    // Ctrl on a marked one takes its mark away and clears the context.
    nav_.OnLeftButtonDown(p2, Qt::ControlModifier, nowhere);
    nav_.OnLeftButtonUp(p2);
    EXPECT_EQ(nav_.MarkedItems(), std::vector<CTreeItem*>{p1});
    EXPECT_EQ(nav_.ContextItem(), nullptr);
    // Shift marks the whole group of parts.
    nav_.OnLeftButtonDown(p2, Qt::ShiftModifier, nowhere);
    EXPECT_EQ(nav_.MarkedItems(), (std::vector<CTreeItem*>{p1, p2}));
}

// A plain press on an item that is already marked keeps the other marks so a drag can carry them
// all. Only a release without a drag narrows the marks to the pressed item.
TEST_F(ControlTest, APressOnAMarkedItemKeepsTheMarksForADragAndItsReleaseLeavesItAlone)
{
    CTreeItem* parts = Parts(kG1);
    CTreeItem* p1 = parts->Child(0);
    CTreeItem* p2 = parts->Child(1);
    const QPoint nowhere(-1, -1);
    nav_.OnLeftButtonDown(p1, Qt::NoModifier, nowhere);
    nav_.OnLeftButtonUp(p1);
    nav_.OnLeftButtonDown(p2, Qt::ControlModifier, nowhere);
    nav_.OnLeftButtonUp(p2);

    nav_.OnLeftButtonDown(p1, Qt::NoModifier, nowhere);
    EXPECT_EQ(nav_.MarkedItems(), (std::vector<CTreeItem*>{p1, p2}));
    // The drag data carries the marked parts in the part-list format, and the decoded payload
    // holds both paths in marking order.
    const std::unique_ptr<QMimeData> data = nav_.MakeDragData();
    ASSERT_NE(data, nullptr);
    const QByteArray payload = data->data(QStringLiteral("BRAXPartListCF"));
    EXPECT_EQ(nav::DecodePayload(payload.constData(), std::size_t(payload.size())),
              (std::vector<std::string>{kG1 + "\\P1.prt", kG1 + "\\P2.prt"}));
    nav_.OnLeftButtonUp(p1);
    EXPECT_EQ(nav_.MarkedItems(), std::vector<CTreeItem*>{p1});
}

// Each kind's icon is rendered to a 16x16 image and compared with every earlier one, so any two
// kinds sharing an icon fail. The shape type labels are expanded so that the shape itself can be
// found.
TEST_F(ControlTest, EachKindOfItemHasAnIconOfItsOwn)
{
    TempDrives::Put(drives_.C() / "Kestrom/Shapes/W 12X26.shp", "x");
    TempDrives::Put(drives_.C() / "Kestrom/Tools/1-SQ.tl", "x");
    TempDrives::Put(drives_.C() / "Kestrom/Machines/PUNCH1.mch", "x");
    Parts(kG1);
    CTreeItem* shapes = Open("C:\\Kestrom\\Shapes", ItemKind::shapesLabel);
    ASSERT_NE(shapes, nullptr);
    for (int i = 0; i < shapes->childCount(); ++i)
        nav_.Expand(shapes->Child(i));
    Open("C:\\Kestrom\\Tools", ItemKind::toolsLabel);
    Open("C:\\Kestrom\\Machines", ItemKind::machinesLabel);
    const std::pair<std::string, ItemKind> items[] = {
        {"C:\\", ItemKind::drive},
        {"C:\\Kestrom\\Jobs\\J1", ItemKind::job},
        {kG1, ItemKind::group},
        {kG1 + "\\P1.prt", ItemKind::part},
        {kG1 + "\\M 1.mlt", ItemKind::mult},
        {"C:\\Kestrom\\Shapes\\W 12X26.shp", ItemKind::shape},
        {"C:\\Kestrom\\Tools\\1-SQ.tl", ItemKind::tool},
        {"C:\\Kestrom\\Machines\\PUNCH1.mch", ItemKind::machine},
    };
    std::vector<QImage> images;
    for (const auto& [path, kind] : items) {
        CTreeItem* item = nav_.FindItem(path, kind);
        ASSERT_NE(item, nullptr) << path;
        const QImage image = item->icon(0).pixmap(16, 16).toImage();
        ASSERT_FALSE(image.isNull()) << path;
        for (const QImage& other : images)
            EXPECT_NE(image, other) << path;
        images.push_back(image);
    }
    // A label shows the icon of what it lists.
    EXPECT_EQ(nav_.FindItem(kG1, ItemKind::partsLabel)->icon(0).pixmap(16, 16).toImage(), images[3]);
}

// Only a part's double-click is consumed. It fires the OpenPart event and the separate OpenPart
// signal carrying the path. The parts label, the mults label and the group fire their report
// events without consuming the click, and a drive fires nothing.
TEST_F(ControlTest, DoubleClickFiresByKind)
{
    CTreeItem* parts = Parts(kG1);
    QSignalSpy events(&nav_, &CBRAXNav::navEvent);
    QSignalSpy opened(&nav_, &CBRAXNav::OpenPart);
    struct Case {
        CTreeItem* item;
        std::vector<nav::EventId> fired;
        bool consumed;
    } cases[] = {
        {parts->Child(0), {nav::EventId::OpenPart}, true},
        {parts, {nav::EventId::ViewPartReport}, false},
        {nav_.FindItem(kG1, ItemKind::multsLabel), {nav::EventId::ViewMultReport}, false},
        {nav_.FindItem(kG1, ItemKind::group), {nav::EventId::ViewAllReport}, false},
        {nav_.FindItem("C:\\", ItemKind::drive), {}, false},
    };
    for (const Case& c : cases) {
        events.clear();
        EXPECT_EQ(nav_.OnDoubleClick(c.item), c.consumed);
        std::vector<nav::EventId> fired;
        // Each recorded navEvent carries one NavEvent argument, of which only the id is compared
        // here.
        for (const auto& args : events)
            fired.push_back(args.at(0).value<nav::NavEvent>().id);
        EXPECT_EQ(fired, c.fired) << c.item->Spec().text;
    }
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).at(0).toString().toStdString(), kG1 + "\\P1.prt");
}

// The first delete is answered No and the file stays. The second, answered Yes, moves it into the
// trash under the temporary home instead of erasing it.
TEST_F(ControlTest, DeleteAsksAndMovesToTheTrashAndClearsTheContext)
{
    CTreeItem* parts = Parts(kG1);
    nav_.OnLeftButtonDown(parts->Child(0), Qt::NoModifier, QPoint(-1, -1));
    messages_->Answer(fw::IDNO);
    nav_.RunCommand(nav::cmd::kPartDelete);
    EXPECT_TRUE(std::filesystem::exists(drives_.C() / "Kestrom/Jobs/J1/G1/P1.prt"));
    messages_->Answer(fw::IDYES);
    nav_.RunCommand(nav::cmd::kPartDelete);
    EXPECT_FALSE(std::filesystem::exists(drives_.C() / "Kestrom/Jobs/J1/G1/P1.prt"));
    EXPECT_FALSE(std::filesystem::is_empty(drives_.Root() / "share/Trash/files"));
    ASSERT_EQ(parts->childCount(), 1);
    EXPECT_EQ(nav_.ContextItem(), nullptr);   // its item went with the refresh
    EXPECT_TRUE(nav_.MarkedItems().empty());

    // The Delete key never takes a drive or a label; a deleted group stays gone.
    CTreeItem* drive = nav_.FindItem("C:\\", ItemKind::drive);
    nav_.OnLeftButtonDown(drive, Qt::NoModifier, QPoint(-1, -1));
    // Counting the boxes before the key shows that Delete on a drive asks nothing at all.
    const std::size_t shown = messages_->Shown().size();
    nav_.OnDeleteKey();
    EXPECT_EQ(messages_->Shown().size(), shown);
    nav_.OnLeftButtonDown(nav_.FindItem(kG1, ItemKind::group), Qt::NoModifier, QPoint(-1, -1));
    messages_->Answer(fw::IDYES);
    // Deleting a group removes its whole folder, and no item is found for it afterwards.
    nav_.OnDeleteKey();
    EXPECT_FALSE(std::filesystem::exists(drives_.C() / "Kestrom/Jobs/J1/G1"));
    EXPECT_EQ(nav_.FindItem(kG1, ItemKind::group), nullptr);
}

// The blanks around the typed name are trimmed before it is handed on, so RenamePart gets "P5".
// After the host's slot writes the new file, the old one goes to the trash and a report event
// names the group folder with a trailing backslash.
TEST_F(ControlTest, RenameHandsTheNewNameAndThenReportsThePartsFolder)
{
    CTreeItem* parts = Parts(kG1);
    Answers answers;
    answers.partName = "  P5 ";
    nav_.SetDialogs(&answers);
    // The host writes the part under its new name.
    QObject::connect(&nav_, &CBRAXNav::RenamePart, [this](const QString&, const QString& name) {
        TempDrives::Put(drives_.C() / "Kestrom/Jobs/J1/G1" / (name.toStdString() + ".prt"), "x");
    });
    QSignalSpy events(&nav_, &CBRAXNav::navEvent);
    nav_.OnLeftButtonDown(parts->Child(0), Qt::NoModifier, QPoint(-1, -1));
    nav_.RunCommand(nav::cmd::kPartRename);

    std::vector<nav::NavEvent> fired;
    for (const auto& args : events)
        fired.push_back(args.at(0).value<nav::NavEvent>());
    EXPECT_EQ(fired, (std::vector<nav::NavEvent>{{nav::EventId::RenamePart, kG1 + "\\P1.prt", "P5", 0},
                                                 {nav::EventId::ViewAllReport, kG1 + "\\", {}, 0}}));
    EXPECT_FALSE(std::filesystem::exists(drives_.C() / "Kestrom/Jobs/J1/G1/P1.prt"));
    EXPECT_TRUE(messages_->Shown().empty());
    nav_.SetDialogs(nullptr);
}

// The old file goes to the trash only while it is the file the host renamed: one another program
// saved in its place meanwhile stays, and the message names it.
TEST_F(ControlTest, ARenameKeepsAFileThatReplacedTheOldOne)
{
    CTreeItem* parts = Parts(kG1);
    Answers answers;
    answers.partName = "P5";
    nav_.SetDialogs(&answers);
    const std::filesystem::path g1 = drives_.C() / "Kestrom/Jobs/J1/G1";
    // Writing P1.new and renaming it over P1.prt puts a different file with other bytes at the old
    // path while the rename is under way.
    QObject::connect(&nav_, &CBRAXNav::RenamePart, [&](const QString&, const QString&) {
        TempDrives::Put(g1 / "P5.prt", "x");
        TempDrives::Put(g1 / "P1.new", "another program's");
        std::filesystem::rename(g1 / "P1.new", g1 / "P1.prt");
    });
    nav_.OnLeftButtonDown(parts->Child(0), Qt::NoModifier, QPoint(-1, -1));
    nav_.RunCommand(nav::cmd::kPartRename);

    EXPECT_EQ(TempDrives::Get(g1 / "P1.prt"), "another program's");
    ASSERT_EQ(messages_->Shown().size(), 1u);
    EXPECT_EQ(messages_->Shown()[0].text,
              "\"" + kG1 + "\\P1.prt\" was replaced since it was read; it is not moved to the trash.");
    nav_.SetDialogs(nullptr);
}

TEST_F(ControlTest, ARenameThatFailsUnexpectedlyIsShownAndKeepsThePart)
{
    // An exception thrown from the dialog is caught by the control and reported in one OK box
    // naming the handler. The part file is left in place.
    struct FailingAnswers : Answers {
        std::optional<std::string> AskPartName(const std::string&) override { throw std::runtime_error("no dialog"); }
    } answers;
    nav_.SetDialogs(&answers);
    nav_.OnLeftButtonDown(Parts(kG1)->Child(0), Qt::NoModifier, QPoint(-1, -1));
    nav_.RunCommand(nav::cmd::kPartRename);

    EXPECT_EQ(messages_->Shown(), (std::vector<fw::ShownMessage>{
                                      {"Unexpected error CBRAXNav::OnRenamePart", "ERROR", fw::MB_OK, fw::IDOK}}));
    EXPECT_TRUE(std::filesystem::exists(drives_.C() / "Kestrom/Jobs/J1/G1/P1.prt"));
    nav_.SetDialogs(nullptr);
}

// Describes a part by its file's bytes: "W 14X30" is shape W, size 14X30; no blank, none.
struct ContentDescriber : nav::ItemDescriber {
    std::optional<nav::Description> Describe(ItemKind, const fw::FolderListing& folder,
                                             const fw::FolderListing::Entry& entry) override
    {
        // The file is read through the native path that DriveMap gives for the entry's path in the
        // listing.
        const std::string bytes = TempDrives::Get(fw::DriveMap::Instance().ToNative(folder.PathOf(entry)));
        const std::size_t blank = bytes.find(' ');
        // Files whose bytes hold no blank, such as the constructor's "x" files, get no
        // description, so their items show only their names.
        if (blank == std::string::npos)
            return std::nullopt;
        return nav::Description{bytes.substr(0, blank), bytes.substr(blank + 1)};
    }
};

// The folder mixes names the control shows with control characters escaped as "\x" and two hex
// digits, names it cannot show at all, and three names that differ only in case.
TEST_F(ControlTest, NamesShowTheirControlCharactersCaseTwinsTheirWholeNamesAndTheRestAreToldOnce)
{
    const std::filesystem::path g1 = drives_.C() / "Kestrom/Jobs/J1/G1";
    const std::pair<const char*, const char*> files[] = {
        {"b12.prt", "lower"}, {"B12.prt", "mixed"}, {"B12.PRT", "upper"}, {"tab\there.prt", "x"}, {"cr\rlf\n.prt", "x"},
        {"del\x7F.prt", "x"}, {"c1\xC2\x81.prt", "x"},   // DEL, and the C1 control 1252 keeps for its byte 0x81
        {"\xCE\xA9.prt", "x"},   // not Windows-1252
        {"bad\xFF.prt", "x"},    // not UTF-8
        {"\xCE\xA9.mlt", "x"}, {"t\t\xCE\xA9.prt", "x"},
        {"t\tb.prt", "W 8X10"},   // described: the description stands where the others' do
    };
    for (const auto& [name, bytes] : files)
        TempDrives::Put(g1 / name, bytes);
    ContentDescriber describer;
    nav_.SetDescriber(&describer);
    const auto told = [this] {
        std::vector<std::pair<std::string, std::string>> texts;
        for (const fw::ShownMessage& m : messages_->Shown())
            texts.emplace_back(m.text, m.caption);
        return texts;
    };
    // The heading names the folder, and the hidden names follow one per line, escaped in the same
    // way.
    const std::string head = "Not shown in \"" + kG1 + "\": these names cannot be written in Windows-1252 or hold '\\':\n";
    // Expanding the group lists its folder for both labels: one message names every name of the
    // folder that cannot be shown.
    Open("C:\\", ItemKind::drive);
    Open("C:\\Kestrom\\Jobs", ItemKind::jobsLabel);
    Open("C:\\Kestrom\\Jobs\\J1", ItemKind::job);
    Open("C:\\Kestrom\\Jobs\\J1", ItemKind::groupsLabel);
    Open(kG1, ItemKind::group);
    // The hidden names of parts and mults are listed together in byte order, all in a single box
    // with the control's caption.
    const std::vector<std::pair<std::string, std::string>> once{
        {head + "bad\\xFF.prt\nt\\x09\\xCE\\xA9.prt\n\\xCE\\xA9.mlt\n\\xCE\\xA9.prt", "BRAX Navigator Control"}};
    EXPECT_EQ(told(), once);

    CTreeItem* parts = Parts(kG1);
    // Shown texts sort without regard to case, and the three twins keep their whole names,
    // extension included, in byte order with upper case first. A description follows the name
    // after blanks, so "t\tb" shows its "W 8X10".
    std::vector<std::string> shown;
    for (int i = 0; i < parts->childCount(); ++i)
        shown.push_back(parts->child(i)->text(0).toStdString());
    EXPECT_EQ(shown, (std::vector<std::string>{"B12.PRT", "B12.prt", "b12.prt", "c1\\x81", "cr\\x0Dlf\\x0A", "del\\x7F",
                                               "P1", "P2", "t\\x09b     W 8X10", "tab\\x09here"}));
    // The items keep the names as they are.
    EXPECT_EQ(nav_.FindItem(kG1 + "\\tab\there.prt", ItemKind::part)->Spec().text, "tab\there");
    EXPECT_EQ(nav_.FindItem(kG1 + "\\cr\rlf\n.prt", ItemKind::part)->Spec().text, "cr\rlf\n");
    EXPECT_EQ(nav_.FindItem(kG1 + "\\c1\x81.prt", ItemKind::part)->Spec().text, "c1\x81");
    // Each twin names its own file.
    const std::array<std::string, 3> contents{"upper", "mixed", "lower"};
    for (int i = 0; i < 3; ++i) {
        const std::string& path = parts->Child(i)->Path();
        EXPECT_EQ(TempDrives::Get(fw::DriveMap::Instance().ToNative(path)), contents[std::size_t(i)]) << path;
    }
    // Opening the labels, a refresh or a new expansion of the unchanged folder tells nothing more.
    nav_.RefreshAll();
    parts->setExpanded(false);
    parts->setExpanded(true);
    EXPECT_EQ(told(), once);

    // New such names of both kinds: the refresh that finds them tells them in one message, the
    // next ones nothing.
    TempDrives::Put(g1 / "\xCE\xA9\xCE\xA9.prt", "x");
    TempDrives::Put(g1 / "\xCE\xA9\xCE\xA9.mlt", "x");
    nav_.RefreshAll();
    nav_.RefreshAll();
    // The second refresh finds the same new names and adds no message, so exactly one box joins
    // the first.
    std::vector<std::pair<std::string, std::string>> twice = once;
    twice.emplace_back(head + "\\xCE\\xA9\\xCE\\xA9.mlt\n\\xCE\\xA9\\xCE\\xA9.prt", "BRAX Navigator Control");
    EXPECT_EQ(told(), twice);
    nav_.SetDescriber(nullptr);
}

TEST_F(ControlTest, AFolderThatCannotBeListedIsToldOnceByName)
{
    // D:'s jobs folder is a file: its label, made with the drive, cannot tell whether it has
    // children. The tools folder turns into a file while its label is open.
    TempDrives::Put(drives_.Root() / "D/Kestrom/Jobs", "x");
    TempDrives::Put(drives_.C() / "Kestrom/Tools/1-SQ.tl", "x");
    // Expanding D: makes its jobs label without listing the folder, and the label's policy shows
    // no expand indicator.
    CTreeItem* jobs = Open("D:\\", ItemKind::drive)->Child(0);
    EXPECT_EQ(jobs->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    CTreeItem* tools = Open("C:\\Kestrom\\Tools", ItemKind::toolsLabel);
    ASSERT_EQ(tools->childCount(), 1);
    // Replacing the open tools folder with a file makes the next refresh fail to list it.
    std::filesystem::remove_all(drives_.C() / "Kestrom/Tools");
    TempDrives::Put(drives_.C() / "Kestrom/Tools", "x");
    // Two rounds of refresh and expansion show that neither failure is reported a second time.
    // Each box names the display path and the system's reason.
    for (int i = 0; i < 2; ++i) {
        nav_.RefreshAll();
        nav_.Expand(jobs);
    }

    std::vector<std::pair<std::string, std::string>> told;
    for (const fw::ShownMessage& m : messages_->Shown())
        told.emplace_back(m.text, m.caption);
    EXPECT_EQ(told, (std::vector<std::pair<std::string, std::string>>{
                        {"\"D:\\Kestrom\\Jobs\" cannot be listed: Not a directory.", "BRAX Navigator Control"},
                        {"\"C:\\Kestrom\\Tools\" cannot be listed: Not a directory.", "BRAX Navigator Control"}}));
}

TEST_F(ControlTest, TheRootsChildrenSortByText)
{
    // Labels and drives share one sort by text, so "Machines" falls between "D:" and "S:".
    auto& p = nav_.Properties();
    p.ShapeLabel = "Shapes";
    p.ToolLabel = "Tools";
    p.MachineLabel = "Machines";
    fw::DriveMap::Instance().Map('S', drives_.Root() / "S");
    // Collapsing and expanding the root again rebuilds its children with the new labels and the
    // newly mapped S drive.
    nav_.RootItem()->setExpanded(false);
    nav_.ExpandRoot();
    const auto texts = [this] {
        std::vector<std::string> shown;
        for (int i = 0; i < nav_.RootItem()->childCount(); ++i)
            shown.push_back(nav_.RootItem()->Child(i)->Spec().text);
        return shown;
    };
    EXPECT_EQ(texts(), (std::vector<std::string>{"C:", "D:", "Machines", "S:", "Shapes", "Tools"}));
    // A drive that comes later takes its place by text.
    fw::DriveMap::Instance().Map('N', drives_.Root() / "N");
    nav_.RefreshAll();
    EXPECT_EQ(texts(), (std::vector<std::string>{"C:", "D:", "Machines", "N:", "S:", "Shapes", "Tools"}));
}

// The entries of a menu and its submenus ("Print>Standard"), a greyed one with a leading '-'.
std::vector<std::string> EntriesOf(const QMenu& menu, const std::string& prefix = {})
{
    std::vector<std::string> entries;
    for (QAction* action : menu.actions()) {
        // '&' is removed so texts compare as shown. Submenu entries get their parent's text and
        // '>' as a prefix, at any depth.
        const std::string text = prefix + QString(action->text()).remove(QLatin1Char('&')).toStdString();
        if (action->menu())
            for (std::string& inner : EntriesOf(*action->menu(), text + ">"))
                entries.push_back(std::move(inner));
        else
            entries.push_back((action->isEnabled() ? "" : "-") + text);
    }
    return entries;
}

// The control is shown and sized so items have rectangles to click on. Every menu that opens is
// checked for clashing or missing Alt keys.
TEST_F(ControlTest, ARightClickShowsTheMenuOfItsKindAndKeepsOnlyMarksItLandsOn)
{
    TempDrives::Put(drives_.C() / "Kestrom/Shapes/W 12X26.shp", "x");
    TempDrives::Put(drives_.C() / "Kestrom/Tools/1-SQ.tl", "x");
    TempDrives::Put(drives_.C() / "Kestrom/Machines/PUNCH1.mch", "x");
    nav_.resize(400, 900);
    nav_.show();
    nav_.RefreshAll();
    CTreeItem* parts = Parts(kG1);
    CTreeItem* shapes = Open("C:\\Kestrom\\Shapes", ItemKind::shapesLabel);
    Open("C:\\Kestrom\\Shapes", ItemKind::shapesTypeLabel);
    Open("C:\\Kestrom\\Tools", ItemKind::toolsLabel);
    Open("C:\\Kestrom\\Machines", ItemKind::machinesLabel);
    ASSERT_NE(shapes, nullptr);
    // Right-clicks as the tree receives them; the menu is read and closed unchosen.
    const auto rightClick = [this](CTreeItem* item) {
        QTreeWidget& tree = nav_.Tree();
        tree.scrollToItem(item);
        const QPoint at = tree.visualItemRect(item).center();
        std::vector<std::string> entries;
        // The zero-delay timer fires while the menu is open as the active popup, so the lambda can
        // read its entries and close it without choosing one.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&entries] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                entries = EntriesOf(*menu);
                // Alt and a letter choose each entry: every entry has its own.
                EXPECT_EQ((MnemonicClashes(*menu) + EntriesWithoutKey(*menu)).join(QLatin1Char('\n')).toStdString(), "");
                menu->close();
            }
        });
        closer.start(0);
        // The event goes to the viewport, which receives the tree's mouse input, at the item's
        // center in local and global coordinates.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree.viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree.viewport(), &event);
        return entries;
    };
    using Entries = std::vector<std::string>;
    const Entries folder{"Navigate", "Refresh"};
    struct Case {
        std::string path;
        ItemKind kind;
        Entries entries;
    } cases[] = {
        {kG1 + "\\P1.prt", ItemKind::part,
         {"New", "Copy Selected Part(s)", "Open", "Print>Standard", "Print>Custom", "Opposite", "Create Legacy Shop Disk",
          "Read Legacy Files", "Delete", "Rename", "Run"}},
        {kG1 + "\\M 1.mlt", ItemKind::mult,
         {"New", "Copy Selected Mult(s)", "Open", "Print>Standard", "Print>Custom", "Create Legacy Shop Disk",
          "Read Legacy Files", "Delete", "Run", "Run Mult Multiple"}},
        {"C:\\Kestrom\\Shapes\\W 12X26.shp", ItemKind::shape, {"New", "Open", "Print", "Delete", "Read Legacy Files"}},
        {"C:\\Kestrom\\Tools\\1-SQ.tl", ItemKind::tool, {"New", "Open", "Print", "Delete"}},
        {"C:\\Kestrom\\Machines\\PUNCH1.mch", ItemKind::machine, {"New", "Open", "Print", "Delete"}},
        {"C:\\Kestrom\\Jobs", ItemKind::jobsLabel, {"Navigate", "New Job", "Copy All Jobs", "Read Legacy Files", "Refresh"}},
        {"C:\\Kestrom\\Jobs\\J1", ItemKind::job,
         {"Navigate", "New", "Copy Selected Job(s)", "Legacy Shop Disk>Create Parts", "Legacy Shop Disk>Create Mults",
          "Read Legacy Files", "Delete", "Refresh"}},
        {"C:\\Kestrom\\Jobs\\J1", ItemKind::groupsLabel,
         {"Navigate", "New Group", "Copy All Groups", "Read Legacy Files", "Refresh"}},
        {kG1, ItemKind::group,
         {"Navigate", "New", "Copy Selected Group(s)", "Legacy Shop Disk>Create Parts", "Legacy Shop Disk>Create Mults",
          "Read Legacy Files", "Delete", "Refresh"}},
        {"C:\\Kestrom\\Shapes", ItemKind::shapesLabel, {"Navigate", "New Shape", "Refresh"}},
        {"C:\\Kestrom\\Tools", ItemKind::toolsLabel, {"Navigate", "New Tool", "Refresh"}},
        {"C:\\Kestrom\\Machines", ItemKind::machinesLabel, {"Navigate", "New Machine", "Refresh"}},
        {kG1, ItemKind::partsLabel,
         {"Navigate", "New Part", "Copy All Parts", "Create Legacy Shop Disk", "Read Legacy Files", "Refresh"}},
        {kG1, ItemKind::multsLabel,
         {"Navigate", "New Mult", "Copy All Mults", "Create Legacy Shop Disk", "Read Legacy Files", "Refresh"}},
        {"C:\\", ItemKind::drive, {}},
        {"C:\\Kestrom\\Shapes", ItemKind::shapesTypeLabel, {}},
    };
    // A right-click makes the clicked item the context item even when its kind shows no menu, as
    // for the drive and the shape type label.
    for (const Case& c : cases) {
        CTreeItem* item = nav_.FindItem(c.path, c.kind);
        ASSERT_NE(item, nullptr) << c.path;
        EXPECT_EQ(rightClick(item), c.entries) << c.path;
        EXPECT_EQ(nav_.ContextItem(), item) << c.path;
    }
    // A right-click on the root item shows no menu.
    EXPECT_EQ(rightClick(nav_.RootItem()), Entries{});

    // Without a machine side the Run entries are grey, and nothing else is.
    nav_.EnableRunMenu(0);
    Entries part = cases[0].entries;
    part.back() = "-Run";
    EXPECT_EQ(rightClick(parts->Child(0)), part);
    Entries mult = cases[1].entries;
    // end()[-2] is the second-to-last entry of the mult's menu, its "Run".
    mult.end()[-2] = "-Run";
    mult.back() = "-Run Mult Multiple";
    EXPECT_EQ(rightClick(nav_.FindItem(kG1 + "\\M 1.mlt", ItemKind::mult)), mult);
    // Run is enabled again so the later right-clicks show the full menus.
    nav_.EnableRunMenu(1);

    // A right-click on a marked item keeps the marks; on an unmarked one it takes them all away.
    CTreeItem* p1 = parts->Child(0);
    CTreeItem* p2 = parts->Child(1);
    nav_.OnLeftButtonDown(p1, Qt::NoModifier, QPoint(-1, -1));
    nav_.OnLeftButtonUp(p1);
    nav_.OnLeftButtonDown(p2, Qt::ControlModifier, QPoint(-1, -1));
    nav_.OnLeftButtonUp(p2);
    rightClick(p2);
    EXPECT_EQ(nav_.MarkedItems(), (std::vector<CTreeItem*>{p1, p2}));
    EXPECT_EQ(nav_.ContextItem(), p2);
    CTreeItem* group = nav_.FindItem(kG1, ItemKind::group);
    rightClick(group);
    EXPECT_TRUE(nav_.MarkedItems().empty());
    EXPECT_EQ(nav_.ContextItem(), group);
}

// A group dropped on a job lands as a direct child of that job under its own last folder name. It
// fires RunCopyDiffGroup once, with the target job's path ending in a backslash as the second
// argument.
TEST_F(ControlTest, DropCopiesOnceAndFiresPerEntry)
{
    Parts(kG1);
    Parts("C:\\Kestrom\\Jobs\\J2\\G1");
    CTreeItem* j2 = nav_.FindItem("C:\\Kestrom\\Jobs\\J2", ItemKind::job);
    QMimeData data;
    const std::string payload = nav::EncodePayload({"C:\\Kestrom\\Jobs\\J1\\G2"});
    data.setData(QStringLiteral("BRAXGroupListCF"), QByteArray(payload.data(), payload.size()));
    QSignalSpy groups(&nav_, &CBRAXNav::RunCopyDiffGroup);
    ASSERT_TRUE(nav_.OnDrop(j2, data));
    // The group lands in the job itself, not in J2\J1\G2.
    EXPECT_TRUE(std::filesystem::exists(drives_.C() / "Kestrom/Jobs/J2/G2/P9.prt"));
    EXPECT_FALSE(std::filesystem::exists(drives_.C() / "Kestrom/Jobs/J2/J1"));
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups.at(0).at(1).toString().toStdString(), "C:\\Kestrom\\Jobs\\J2\\");

    // Parts dropped on their own group: nothing is copied onto itself.
    const std::string parts = nav::EncodePayload({kG1 + "\\P1.prt"});
    QMimeData own;
    own.setData(QStringLiteral("BRAXPartListCF"), QByteArray(parts.data(), parts.size()));
    QSignalSpy same(&nav_, &CBRAXNav::RunCopyPartFile);
    ASSERT_TRUE(nav_.OnDrop(nav_.FindItem(kG1, ItemKind::group), own));
    EXPECT_EQ(TempDrives::Get(drives_.C() / "Kestrom/Jobs/J1/G1/P1.prt"), "x");
    ASSERT_EQ(same.size(), 1);
    EXPECT_EQ(same.at(0).at(1).toString(), QStringLiteral("C:"));
}

// The message line the control shows for each folder link it refuses to follow during a copy.
std::string LinkBack(const std::string& link)
{
    return "\"" + link + "\" is a link back into the folders being copied; it is not followed.";
}

TEST_F(ControlTest, ADropCopiesEachFolderOnceAndNamesTheLinksBackIntoIt)
{
    namespace fs = std::filesystem;
    const fs::path jobs = drives_.C() / "Kestrom/Jobs";
    // L1 points at G1 itself, and both up links point at J1, so each link leads back into the tree
    // that is being copied.
    fs::create_directory_symlink(".", jobs / "J1/G1/L1");
    fs::create_directory_symlink("..", jobs / "J1/G1/up");
    fs::create_directory_symlink("..", jobs / "J1/G2/up");
    // J3 starts empty, so the two groups dropped there land side by side as J3\G1 and J3\G2.
    fs::create_directories(jobs / "J3");
    Parts(kG1);
    Open("C:\\Kestrom\\Jobs\\J2", ItemKind::job);
    const std::string j1 = "C:\\Kestrom\\Jobs\\J1", g2 = j1 + "\\G2";
    const std::vector<std::string> g1Links{LinkBack(kG1 + "\\L1"), LinkBack(kG1 + "\\up")};
    const std::set<std::string> g1Files{"P1.prt", "P2.prt", "M 1.mlt"};
    struct Case {
        const char* what;
        fw::PathListFormat format;
        std::vector<std::string> dragged;
        std::string target;
        ItemKind targetKind;
        fs::path landing;
        std::set<std::string> files;
        std::vector<std::string> named;
    };
    // G1 dropped on J2 merges into J2's existing G1, which already holds Q1.prt, and the message
    // names G1's two links. Two groups on J3 and a job on D: name all three links. The job lands
    // under D's jobs folder.
    const Case cases[] = {
        {"a group holding L1 -> . and up -> .. on a job", fw::PathListFormat::groups, {kG1}, "C:\\Kestrom\\Jobs\\J2",
         ItemKind::job, jobs / "J2/G1", {"P1.prt", "P2.prt", "M 1.mlt", "Q1.prt"}, g1Links},
        {"two groups holding up -> .. on a job", fw::PathListFormat::groups, {kG1, g2}, "C:\\Kestrom\\Jobs\\J3",
         ItemKind::job, jobs / "J3", {"G1/P1.prt", "G1/P2.prt", "G1/M 1.mlt", "G2/P9.prt"},
         {g1Links[0], g1Links[1], LinkBack(g2 + "\\up")}},
        {"their job on a drive", fw::PathListFormat::jobs, {j1}, "D:\\", ItemKind::drive,
         drives_.Root() / "D/Kestrom/Jobs/J1", {"G1/P1.prt", "G1/P2.prt", "G1/M 1.mlt", "G2/P9.prt"},
         {g1Links[0], g1Links[1], LinkBack(g2 + "\\up")}},
    };
    for (const Case& c : cases) {
        if (c.targetKind == ItemKind::job)
            Open(c.target, ItemKind::job);
        CTreeItem* target = nav_.FindItem(c.target, c.targetKind);
        ASSERT_TRUE(target) << c.what;
        QMimeData data;
        const std::string payload = nav::EncodePayload(c.dragged);
        data.setData(QString::fromLatin1(fw::FormatName(c.format)), QByteArray(payload.data(), qsizetype(payload.size())));
        ASSERT_TRUE(nav_.OnDrop(target, data)) << c.what;
        // FilesBelow lists paths relative to the landing folder, and the exact set shows that no
        // file was copied twice and nothing came through a link.
        EXPECT_EQ(FilesBelow(c.landing), c.files) << c.what;
        ASSERT_FALSE(messages_->Shown().empty()) << c.what;
        // MessageLines joins the named links into the text expected in the last box.
        EXPECT_EQ(messages_->Shown().back().text, fw::MessageLines(c.named)) << c.what;
    }
    EXPECT_EQ(FilesBelow(jobs / "J1"), (std::set<std::string>{"G1/P1.prt", "G1/P2.prt", "G1/M 1.mlt", "G2/P9.prt"}))
        << "the links are still there, and nothing was written through them";
    EXPECT_TRUE(fs::is_symlink(jobs / "J1/G1/L1"));

    // Stopped while its files are gathered: nothing is copied, and the message says so.
    messages_->StopProgressAt(1);
    QMimeData data;
    const std::string payload = nav::EncodePayload({j1});
    data.setData(QString::fromLatin1(fw::FormatName(fw::PathListFormat::jobs)), QByteArray(payload.data(), qsizetype(payload.size())));
    fs::remove_all(drives_.Root() / "D/Kestrom");
    ASSERT_TRUE(nav_.OnDrop(nav_.FindItem("D:\\", ItemKind::drive), data));
    EXPECT_FALSE(fs::exists(drives_.Root() / "D/Kestrom"));
    const std::vector<std::string>& progress = messages_->ProgressLog();
    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(progress.end() - 3, progress.end()),
              (std::vector<std::string>{"Gathering Files (0)", "0: " + j1, "1: " + kG1}));
    EXPECT_EQ(messages_->Shown().back().text,
              "Copying was stopped while its files were gathered, at \"" + kG1 + "\"; nothing was copied.");
}

// A new group folder appears under the open groups label with no explicit refresh, through folder
// watching, and disappears again once removed.
TEST_F(ControlTest, DiskChangesShowUpAndBurstsAreCoalesced)
{
    Parts(kG1);
    CTreeItem* groups = nav_.FindItem("C:\\Kestrom\\Jobs\\J1", ItemKind::groupsLabel);
    ASSERT_EQ(groups->childCount(), 2);
    std::filesystem::create_directories(drives_.C() / "Kestrom/Jobs/J1/G3");
    ASSERT_TRUE(QTest::qWaitFor([groups] { return groups->childCount() == 3; }, 5000)) << groups->childCount();
    std::filesystem::remove_all(drives_.C() / "Kestrom/Jobs/J1/G3");
    ASSERT_TRUE(QTest::qWaitFor([groups] { return groups->childCount() == 2; }, 5000)) << groups->childCount();

    // Fifty files written at once show up as 52 parts together with P1 and P2, while at most five
    // refreshes run, so a burst of change notices is merged.
    const int before = nav_.RefreshCount();
    for (int i = 0; i < 50; ++i)
        TempDrives::Put(drives_.C() / "Kestrom/Jobs/J1/G1" / ("N" + std::to_string(i) + ".prt"), "x");
    CTreeItem* parts = nav_.FindItem(kG1, ItemKind::partsLabel);
    ASSERT_TRUE(QTest::qWaitFor([parts] { return parts->childCount() == 52; }, 5000)) << parts->childCount();
    EXPECT_LE(nav_.RefreshCount() - before, 5);

    // Collapsing the root leaves nothing watched.
    nav_.RootItem()->setExpanded(false);
    EXPECT_TRUE(nav_.WatchedFolders().isEmpty());
}

// Each case fills G3, builds its parts label afresh, marks every part and puts the caret on a part
// before changing the files and refreshing. The refreshed children must match, row by row, what a
// new TreeListing makes for the label. Items for files that stayed must be the same objects, still
// marked, and new ones unmarked.
TEST_F(ControlTest, ARefreshMakesTheChildrenTheFoldersItemsAndKeepsThoseThatStay)
{
    // Each file describes itself with its own name ("NAME:BYTES" gives other bytes).
    struct Case {
        const char* what;
        std::vector<std::string> before, after, shown;
    };
    const Case cases[] = {
        {"a file comes", {"A.prt", "C.prt"}, {"A.prt", "B.prt", "C.prt"}, {"A", "B", "C"}},
        {"files go", {"A.prt", "B.prt", "C.prt", "D.prt"}, {"B.prt", "D.prt"}, {"B", "D"}},
        {"all go, others come", {"A.prt", "B.prt"}, {"C.prt", "D.prt"}, {"C", "D"}},
        {"case twins come", {"B12.prt", "P1.prt"}, {"b12.prt", "B12.prt", "B12.PRT", "P1.prt"},
         {"B12.PRT", "B12.prt", "b12.prt", "P1"}},
        {"case twins go", {"b12.prt", "B12.prt", "B12.PRT", "P1.prt"}, {"B12.prt", "P1.prt"}, {"B12", "P1"}},
        {"one of two twins goes", {"A.prt", "b12.prt", "B12.PRT", "C.prt"}, {"A.prt", "B12.PRT", "C.prt"},
         {"A", "B12", "C"}},
        {"twins go and come at once", {"a1.prt", "A1.PRT", "B1.prt", "c1.prt"},
         {"a1.prt", "B1.prt", "b1.PRT", "c1.prt", "C1.PRT"}, {"a1", "B1.prt", "b1.PRT", "C1.PRT", "c1.prt"}},
        {"renames", {"A.prt", "M.prt", "Z.prt"}, {"0A.prt", "M.prt", "z.prt"}, {"0A", "M", "z"}},
        {"a rename in case only", {"b12.prt", "P1.prt"}, {"B12.prt", "P1.prt"}, {"B12", "P1"}},
        {"a description changes", {"A.prt", "B.prt"}, {"A.prt:W 8X10", "B.prt"}, {"A", "B"}},
        {"a twin's new text sorts it elsewhere", {"B12.PRT", "b12.prt", "B12-1.prt"}, {"B12.PRT", "B12-1.prt"},
         {"B12", "B12-1"}},
    };
    ContentDescriber describer;
    nav_.SetDescriber(&describer);
    // The group's labels sort "Mults" first; a refresh keeps them so.
    nav_.Properties().PartLabel = "Parts";
    nav_.Properties().MultLabel = "Mults";
    const std::string g3 = "C:\\Kestrom\\Jobs\\J1\\G3";
    const std::filesystem::path folder = drives_.C() / "Kestrom/Jobs/J1/G3";
    // Returns the file name with any ":BYTES" suffix cut off. For "A.prt" the bytes are "W A.prt",
    // which the describer splits into W and "A.prt".
    const auto put = [&folder](const std::string& entry) {
        const std::size_t colon = entry.find(':');
        const std::string name = entry.substr(0, colon);
        TempDrives::Put(folder / name, colon == std::string::npos ? "W " + name : entry.substr(colon + 1));
        return name;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // G3 is reused by every case, so each case starts from an empty folder.
        std::filesystem::remove_all(folder);
        for (const std::string& entry : c.before)
            put(entry);
        CTreeItem* parts = Parts(g3);
        // Built afresh from the disk as it is now.
        parts->setExpanded(false);
        parts->setExpanded(true);
        ASSERT_EQ(parts->childCount(), int(c.before.size()));
        std::map<std::string, CTreeItem*> was;
        for (int i = 0; i < parts->childCount(); ++i) {
            parts->Child(i)->setSelected(true);
            was[parts->Child(i)->Path()] = parts->Child(i);
        }
        std::set<std::string> after;
        for (const std::string& entry : c.after)
            after.insert(entry.substr(0, entry.find(':')));
        // The caret on the first file that stays.
        const auto stays = std::find_if(c.before.begin(), c.before.end(), [&after](auto& n) { return after.count(n) > 0; });
        // When no file stays, the caret goes on the first old file, and the check at the end is
        // skipped because that item is gone.
        const std::string caretPath = g3 + "\\" + (stays != c.before.end() ? *stays : c.before.front());
        // NoUpdate moves the caret without changing the marks set just above.
        nav_.Tree().setCurrentItem(nav_.FindItem(caretPath, ItemKind::part), 0, QItemSelectionModel::NoUpdate);

        for (const std::string& entry : c.after)
            put(entry);
        // Only files missing from the new set are deleted. The names that stay were rewritten
        // above with their new bytes.
        for (const std::string& entry : c.before)
            if (!after.count(entry))
                std::filesystem::remove(folder / entry);
        nav_.RefreshAll();

        // The folder's items as a new listing makes them, each under its own text.
        const auto row = [](const nav::ItemSpec& spec) {
            return std::to_string(int(spec.kind)) + " [" + spec.text + "] " + spec.path + " " + spec.pattern;
        };
        std::vector<std::string> listed;
        // A new listing made with the same properties and describer gives the reference rows the
        // refreshed children must match.
        for (const nav::ItemSpec& spec : nav::TreeListing(nav_.Properties(), {}, &describer).Children(parts->Spec()))
            listed.push_back(row(spec));
        std::vector<std::string> present;
        std::vector<std::string> names;
        for (int i = 0; i < parts->childCount(); ++i) {
            CTreeItem* child = parts->Child(i);
            present.push_back(row(child->Spec()));
            // Only the text up to the first blank is compared with the expected names, which drops
            // the description. Twins keep their extension, as "B1.prt" and "b1.PRT" in the mixed
            // case show.
            names.push_back(child->text(0).toStdString().substr(0, child->text(0).toStdString().find(' ')));
            EXPECT_EQ(child->text(0).toStdString(), child->Spec().text);
            // An item that stays is the same item, still marked; a new one is not marked.
            const auto before = was.find(child->Path());
            EXPECT_EQ(before != was.end() ? before->second : child, child) << child->Path();
            EXPECT_EQ(child->isSelected(), before != was.end()) << child->Path();
        }
        // Whole rows of kind, text, path and pattern are compared, so a kept item's text must be
        // updated too. A twin whose twins are gone drops its extension.
        EXPECT_EQ(present, listed);
        EXPECT_EQ(names, c.shown);
        // The group still holds its two labels in text order, Mults before Parts, and both stay
        // expanded through the refresh.
        const CTreeItem* group = parts->ParentItem();
        ASSERT_EQ(group->childCount(), 2);
        EXPECT_EQ(group->child(0)->text(0), QStringLiteral("Mults"));
        EXPECT_EQ(group->child(1), parts);
        EXPECT_TRUE(group->child(0)->isExpanded());
        EXPECT_TRUE(parts->isExpanded());
        // The caret stays on its item whenever that item survives the refresh.
        if (CTreeItem* kept = nav_.FindItem(caretPath, ItemKind::part)) {
            EXPECT_EQ(nav_.CaretItem(), kept);
        }
    }
    EXPECT_TRUE(messages_->Shown().empty());
    nav_.SetDescriber(nullptr);
}

// Renaming the shapes label so it sorts before "C:" moves the same item instead of rebuilding it.
// Its expanded type label, the shape under it, the marks and the caret all carry over.
TEST_F(ControlTest, AnOpenLabelThatMovesKeepsItsChildrenExpansionMarksAndCaret)
{
    TempDrives::Put(drives_.C() / "Kestrom/Shapes/W 12X26.shp", "x");
    TempDrives::Put(drives_.C() / "Kestrom/Shapes/L 4X4.shp", "x");
    nav_.Properties().ShapeLabel = "Shapes";
    nav_.RefreshAll();
    CTreeItem* root = nav_.RootItem();
    CTreeItem* shapes = Open("C:\\Kestrom\\Shapes", ItemKind::shapesLabel);
    ASSERT_EQ(shapes->childCount(), 2);
    // Type labels sort by shape type, so W's label follows L's at index 1.
    CTreeItem* type = nav_.Expand(shapes->Child(1));
    ASSERT_EQ(type->text(0), QStringLiteral("W  SHAPES"));
    ASSERT_EQ(type->childCount(), 1);
    CTreeItem* shape = type->Child(0);
    shape->setSelected(true);
    shapes->setSelected(true);
    nav_.Tree().setCurrentItem(shape, 0, QItemSelectionModel::NoUpdate);
    CTreeItem* drive = nav_.FindItem("C:\\", ItemKind::drive);
    ASSERT_GT(root->indexOfChild(shapes), root->indexOfChild(drive));

    // The label's new text sorts it before the drives.
    nav_.Properties().ShapeLabel = "0 Shapes";
    nav_.RefreshAll();
    ASSERT_EQ(nav_.FindItem("C:\\Kestrom\\Shapes", ItemKind::shapesLabel), shapes);
    ASSERT_EQ(nav_.FindItem(shape->Path(), ItemKind::shape), shape);
    EXPECT_LT(root->indexOfChild(shapes), root->indexOfChild(drive));
    EXPECT_EQ(shapes->text(0), QStringLiteral("0 Shapes"));
    EXPECT_TRUE(shapes->isExpanded());
    EXPECT_TRUE(type->isExpanded());
    EXPECT_EQ(type->parent(), shapes);
    EXPECT_EQ(shape->parent(), type);
    EXPECT_TRUE(shapes->isSelected());
    EXPECT_TRUE(shape->isSelected());
    EXPECT_FALSE(type->isSelected());
    EXPECT_EQ(nav_.CaretItem(), shape);
    std::vector<std::string> texts;
    for (int i = 0; i < root->childCount(); ++i)
        texts.push_back(root->Child(i)->Spec().text);
    // The root's children stay sorted under the control's case-blind Windows-1252 comparison.
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end(), fw::LessNoCase1252));
}

// A collapsed label shows an expand indicator only while its folder holds a matching file. The
// watcher updates the indicator both when a mult appears and when it is removed.
TEST_F(ControlTest, ACollapsedLabelsExpandIndicatorFollowsItsFolder)
{
    Parts(kG1);
    const std::string g2 = "C:\\Kestrom\\Jobs\\J1\\G2";
    Open(g2, ItemKind::group);
    CTreeItem* mults = nav_.FindItem(g2, ItemKind::multsLabel);
    ASSERT_NE(mults, nullptr);
    ASSERT_FALSE(mults->isExpanded());
    EXPECT_EQ(mults->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    TempDrives::Put(drives_.C() / "Kestrom/Jobs/J1/G2/M 2.mlt", "x");
    const auto indicatorBecomes = [mults](QTreeWidgetItem::ChildIndicatorPolicy policy) {
        return QTest::qWaitFor([&] { return mults->childIndicatorPolicy() == policy; }, 5000);
    };
    EXPECT_TRUE(indicatorBecomes(QTreeWidgetItem::ShowIndicator));
    std::filesystem::remove(drives_.C() / "Kestrom/Jobs/J1/G2/M 2.mlt");
    EXPECT_TRUE(indicatorBecomes(QTreeWidgetItem::DontShowIndicator));
}

// Forty more parts in a short window make the tree scrollable, and the drag carries a part payload
// that the tree accepts on entry.
TEST_F(ControlTest, DraggingNearAnEdgeScrollsAfterTheDelayAndStopsAway)
{
    for (int i = 0; i < 40; ++i)
        TempDrives::Put(drives_.C() / "Kestrom/Jobs/J1/G1" / ("S" + std::to_string(10 + i) + ".prt"), "x");
    nav_.resize(300, 160);
    nav_.show();
    Parts(kG1);
    QScrollBar* bar = nav_.Tree().verticalScrollBar();
    ASSERT_GT(bar->maximum(), 5);
    bar->setValue(0);
    QWidget* viewport = nav_.Tree().viewport();
    QMimeData data;
    const std::string payload = nav::EncodePayload({kG1 + "\\P1.prt"});
    data.setData(QStringLiteral("BRAXPartListCF"), QByteArray(payload.data(), payload.size()));
    const auto dragTo = [&](QPoint pos) {
        QDragMoveEvent move(pos, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    };
    // The inset is the depth of each edge zone, so half of it places the drag inside the zone.
    const int inset = nav_.DragSettings().scrollInset;
    // Moves and the leave reach the widget that took the drag's entry.
    QDragEnterEvent enter({viewport->width() / 2, viewport->height() / 2}, Qt::CopyAction | Qt::MoveAction, &data,
                          Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    ASSERT_TRUE(enter.isAccepted());

    // Entering the bottom zone scrolls nothing at once; held there, the tree scrolls down line
    // by line without further moves.
    dragTo({viewport->width() / 2, viewport->height() - inset / 2});
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(QTest::qWaitFor([bar] { return bar->value() >= 3; }, 5000)) << bar->value();

    // Back in the middle it stops.
    dragTo({viewport->width() / 2, viewport->height() / 2});
    const int middle = bar->value();
    // Four delays give any remaining scroll step time to show, so an unchanged value means
    // scrolling stopped.
    QTest::qWait(4 * nav_.DragSettings().scrollDelayMs);
    EXPECT_EQ(bar->value(), middle);

    // The top zone scrolls up; leaving the tree stops it.
    dragTo({viewport->width() / 2, inset / 2});
    EXPECT_TRUE(QTest::qWaitFor([bar, middle] { return bar->value() < middle; }, 5000)) << bar->value();
    QDragLeaveEvent leave;
    QApplication::sendEvent(viewport, &leave);
    const int left = bar->value();
    QTest::qWait(4 * nav_.DragSettings().scrollDelayMs);
    EXPECT_EQ(bar->value(), left);
}

TEST_F(ControlTest, PropertyPageShowsTheLastControlAndAppliesToAll)
{
    CBRAXNav other;
    nav_.Properties().JobLabel = "Jobs";
    nav_.Properties().ShowTools = 0;
    other.Properties().JobLabel = "Work";
    other.Properties().MultLabel = "Mults";
    other.Properties().ShowParts = 0;

    // The page shows the properties of the last control given, here other's "Work", "Mults" and
    // hidden parts, and starts clean with Apply disabled.
    CBRAXNavPropertyFrame frame({&nav_, &other});
    CBRAXNavPP& page = frame.Page();
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("BRAXNav Properties"));
    EXPECT_EQ(page.Edit(CBRAXNavPP::kJobLabel)->text(), QStringLiteral("Work"));
    EXPECT_EQ(page.Edit(CBRAXNavPP::kMultLabel)->text(), QStringLiteral("Mults"));
    EXPECT_FALSE(page.Check(CBRAXNavPP::kShowParts)->isChecked());
    EXPECT_TRUE(page.Check(CBRAXNavPP::kShowTools)->isChecked());
    EXPECT_EQ(page.Check(CBRAXNavPP::kShowJobs)->text(), QStringLiteral("Display Jobs"));
    EXPECT_FALSE(page.IsDirty());
    EXPECT_FALSE(frame.ApplyButton().isEnabled());

    // A screenshot is saved only when the environment names a folder for it.
    if (const char* shots = std::getenv("VARNEX_SHOT_DIR")) {
        frame.show();
        QApplication::processEvents();
        frame.grab().save(QDir(QString::fromLocal8Bit(shots)).filePath("nav-property-page.png"));
    }

    // A click or a typed text makes the page dirty; Apply writes the same to both controls.
    page.Check(CBRAXNavPP::kShowShapes)->click();
    EXPECT_TRUE(page.IsDirty());
    EXPECT_TRUE(frame.ApplyButton().isEnabled());
    page.Edit(CBRAXNavPP::kPartLabel)->clear();
    QTest::keyClicks(page.Edit(CBRAXNavPP::kPartLabel), "Pieces");
    // Typing only makes the page dirty; no control changes until Apply.
    EXPECT_EQ(nav_.Properties().PartLabel, "");
    frame.ApplyButton().click();
    EXPECT_FALSE(page.IsDirty());
    EXPECT_FALSE(frame.ApplyButton().isEnabled());
    // Apply writes the same page values to both controls, including other's JobLabel, ShowParts
    // and ShowTools.
    for (CBRAXNav* control : {&nav_, &other}) {
        const nav::NavProperties& p = control->Properties();
        EXPECT_EQ(p.ShowShapes, 0);
        EXPECT_EQ(p.ShowParts, 0);
        EXPECT_EQ(p.ShowTools, 1);
        EXPECT_EQ(p.PartLabel, "Pieces");
        EXPECT_EQ(p.JobLabel, "Work");
        // Folders and extensions are not the page's.
        EXPECT_EQ(p.PartExtension, control == &nav_ ? ".prt" : "");
    }

    // Cancel changes nothing; OK applies what is pending.
    page.Edit(CBRAXNavPP::kToolLabel)->setText("T");
    QTest::keyClicks(page.Edit(CBRAXNavPP::kToolLabel), "x");
    // Reject drops the pending tool label, so the other control keeps its empty label.
    frame.reject();
    EXPECT_EQ(other.Properties().ToolLabel, "");
    // A frame built for one control applies to that control alone when OK accepts it.
    CBRAXNavPropertyFrame again({&other});
    QTest::keyClicks(again.Page().Edit(CBRAXNavPP::kToolLabel), "Tools");
    again.accept();
    EXPECT_EQ(other.Properties().ToolLabel, "Tools");
    EXPECT_EQ(nav_.Properties().ToolLabel, "");
}

TEST_F(ControlTest, PropertyStreamLoadsOrChangesNothing)
{
    // The stream is written by a second control from a copy of this control's properties with
    // ShowJobs 0 and JobLabel "Work".
    nav::NavProperties stored = nav_.Properties();
    stored.ShowJobs = 0;
    stored.JobLabel = "Work";
    fw::Archive out;
    CBRAXNav source;
    source.Properties() = stored;
    source.SaveProperties(out);
    const std::vector<std::uint8_t> bytes = out.TakeBytes();

    // Cut short: refused, and the control keeps what it had.
    fw::Archive cut(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1));
    // Loading a stream one byte short throws, and ShowJobs stays at its earlier 1.
    EXPECT_THROW(nav_.LoadProperties(cut), fw::ArchiveException);
    EXPECT_EQ(nav_.Properties().ShowJobs, 1);

    // Loaded: the root, made again, lists no drives; the folders stay as the host set them.
    fw::Archive in{std::vector<std::uint8_t>(bytes)};
    nav_.LoadProperties(in);
    EXPECT_EQ(nav_.Properties().JobLabel, "Work");
    EXPECT_EQ(nav_.Properties().JobDirectory, "\\Kestrom\\Jobs");
    // Collapsing and expanding the root rebuilds it from the loaded properties. With ShowJobs 0 no
    // drive item is made, while the shapes label on C remains.
    nav_.RootItem()->setExpanded(false);
    nav_.ExpandRoot();
    EXPECT_EQ(nav_.FindItem("C:\\", ItemKind::drive), nullptr);
    EXPECT_NE(nav_.FindItem("C:\\Kestrom\\Shapes", ItemKind::shapesLabel), nullptr);
}

} // namespace
