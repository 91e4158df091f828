// The program put together as it runs: the main frame with the real navigator control, its own
// dialogs, the selection provider the program installs and the drag data the windows exchange.
// Each flow is driven as a user would (clicks, keys, drags, dialogs answered when they come up)
// and judged by the files it leaves.

#include "fw/core/Archive.h"
#include "fw/core/DocManager.h"
#include "fw/core/ItemName.h"
#include "machmult/MultDoc.h"
#include "machmult/ui/AutoMultShapeListView.h"
#include "machmult/ui/HmultSplitterFrame.h"
#include "machmult/ui/MultView.h"
#include "machmult/ui/PartListView.h"
#include "model/ShapeDoc.h"
#include "navigator/ui/BRAXNav.h"
#include "navigator/ui/TreeItem.h"
#include "partprog/PartDoc.h"
#include "partprog/ui/PartView.h"
#include "shell/NavCommand.h"
#include "shell/ui/BRAXNavBar.h"
#include "shell/ui/ChildFrame.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/DimensionControl.h"
#include "shell/ui/ReportView.h"
#include "shell/ui/ReportWindows.h"
#include "shell/ui/SplashWnd.h"
#include "shell/ui/VarnexProgram.h"
#include "tests/fw/TempDrives.h"
#include "tests/machmult/AutoMultTestSupport.h"
#include "tests/machmult/MultTestSupport.h"
#include "tests/shell/QtFixture.h"
#include "tests/support/ColumnsWhole.h"
#include "tests/support/MenuKeys.h"
#include "tests/support/TempHome.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDrag>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <deque>
#include <functional>
#include <set>

namespace {

using nav::ItemKind;

const std::string kJobs = "C:\\Kestrom\\Jobs";
const std::string kG1 = kJobs + "\\J1\\G1";
const std::string kG2 = kJobs + "\\J1\\G2";

// Answers every modal dialog the program opens while it lives, as `answer` says; keeps their titles.
class DialogAnswers {
public:
    explicit DialogAnswers(std::function<void(QDialog&)> answer) : answer_(std::move(answer))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog == answering_)
                return;
            answering_ = dialog;
            titles.push_back(dialog->windowTitle().toStdString());
            answer_(*dialog);
            answering_ = nullptr;
        });
        timer_.start();
    }
    std::vector<std::string> titles;

private:
    std::function<void(QDialog&)> answer_;
    QDialog* answering_ = nullptr;
    QTimer timer_;
};

void TypeAndPress(QDialog& dialog, const char* text, Qt::Key key)
{
    auto* edit = dialog.findChild<QLineEdit*>();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, key);
}

void Click(QWidget& form, int id)
{
    auto* button = form.findChild<QAbstractButton*>(QString::number(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

class ProgramFlows : public test::QtFixture {
protected:
    ProgramFlows()
    {
        InstallDimensionControl();
        const multtest::Bytes shape = multtest::ShapeFile("W ", "12X26", modeltest::k12, modeltest::k4, 0);
        const multtest::Bytes machine = multtest::MachineFile("PUNCH1", 3);
        TempDrives::Put(drives.C() / "Kestrom/Shapes/W 12X26.shp", std::string(shape.begin(), shape.end()));
        TempDrives::Put(drives.C() / "Kestrom/Machines/PUNCH1.mch", std::string(machine.begin(), machine.end()));
        std::filesystem::create_directories(drives.C() / "Kestrom/Jobs/J1/G2");
    }

    void Start()
    {
        program = std::make_unique<VarnexProgram>(VarnexProgram::Standard({}, nullptr));
        program->Start({});
        if (CSplashWnd* splash = CSplashWnd::Instance())   // a key takes the splash away
            QTest::keyClick(splash, Qt::Key_Escape);
        QApplication::processEvents();
    }

    CBRAXNav& Nav() { return program->NavBar()->Control(); }
    QTreeWidget& Tree() { return Nav().Tree(); }
    QList<QMdiSubWindow*> Windows() { return program->MainFrame()->MdiArea().subWindowList(); }

    CTreeItem* Open(const std::string& path, ItemKind kind) { return Nav().Expand(Nav().FindItem(path, kind)); }
    // The group's item with its labels open.
    CTreeItem* Group(const std::string& group)
    {
        Open("C:\\", ItemKind::drive);
        Open(kJobs, ItemKind::jobsLabel);
        const std::string job = group.substr(0, group.rfind('\\'));
        Open(job, ItemKind::job);
        Open(job, ItemKind::groupsLabel);
        CTreeItem* item = Open(group, ItemKind::group);
        Open(group, ItemKind::partsLabel);
        Open(group, ItemKind::multsLabel);
        return item;
    }
    QPoint At(CTreeItem* item)
    {
        Tree().scrollToItem(item);
        return Tree().visualItemRect(item).center();
    }
    void ClickItem(CTreeItem* item, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, modifiers, At(item));
    }

    // Part <mark> of J1/<group>, one off, 120 in of W 12X26.
    void PutPart(const std::string& group, const std::string& mark) const
    {
        CPartDoc part;
        PartRecord& h = part.Header();
        h.jobId = "J1";
        h.group = group;
        h.mark = mark;
        h.quantity = 1;
        h.length = 120;
        h.grade = "A36";
        ASSERT_TRUE(part.BuildShape("W ", "12X26"));
        h.shapeDesctp = "W ";
        h.shapeDesc = "12X26";
        ASSERT_TRUE(part.OnSaveDocument("C:\\x.prt"));
    }
    // Mult "M 1" of J1/G2 on a W 12X26 stock of 480 in for the machine.
    void PutMult(const std::string& machine = "PUNCH1") const
    {
        CMultDoc saved;
        MultRecord data = multtest::SampleMultRecord(machine);
        data.group = "G2";
        ASSERT_TRUE(saved.SetMultData(data));
        ASSERT_TRUE(saved.OnSaveDocument(saved.BuildMultPath()));
    }
    machui::CMultView* OpenMult()
    {
        program->App().DoNavAction(0x22, (kG2 + "\\M 1.mlt").c_str());
        return Windows().isEmpty() ? nullptr
                                   : dynamic_cast<machui::CMultView*>(dynamic_cast<CChildFrame*>(Windows().back())->View());
    }
    // The program started on part B1 of J1/G1 and the mult of J1/G2, group G1 selected in the tree
    // and the mult opened: its window's view, nothing when it did not open.
    machui::CMultView* OpenMultWithG1Selected()
    {
        PutPart("G1", "B1");
        PutMult();
        Start();
        ClickItem(Group(kG1));
        return OpenMult();
    }
    // AutoMult of the mult's window, its setup dialog answered All Selected Groups: the setup list
    // opened, nothing when another dialog came up or no list opened.
    CAutoMultShapeListView* StartAutoMult(machui::CMultView& view)
    {
        DialogAnswers answers([](QDialog& dialog) {
            Click(dialog, 1200);   // All Selected Groups
            dialog.accept();
        });
        view.ToolBarActions()[5]->trigger();   // AutoMult
        if (answers.titles != std::vector<std::string>{"Automult Setup"}) {
            ADD_FAILURE() << "the dialogs answered: " << testing::PrintToString(answers.titles);
            return nullptr;
        }
        return program->MainFrame()->MdiArea().findChild<CAutoMultShapeListView*>();
    }

    // How a drag leaves the press: held still past the drag delay, or moved away at once.
    enum class DragStart { hold, move };
    // The data a drag started in the tree carries, nothing when no drag started.
    std::unique_ptr<QMimeData> DragFromTree(CTreeItem* item, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                                            DragStart start = DragStart::hold)
    {
        std::unique_ptr<QMimeData> carried;
        const CBRAXNav::DragRunner previous = CBRAXNav::SetDragRunner([&carried](QDrag& drag) {
            carried = std::make_unique<QMimeData>();
            for (const QString& format : drag.mimeData()->formats())
                carried->setData(format, drag.mimeData()->data(format));
            return Qt::CopyAction;
        });
        const QPoint at = At(item);
        QPoint end = at;
        QTest::mousePress(Tree().viewport(), Qt::LeftButton, modifiers, at);
        if (start == DragStart::move) {
            // Past the drag distance before the delay could run out: no event is processed.
            end += QPoint(QApplication::startDragDistance() + 1, 0);
            QTest::mouseMove(Tree().viewport(), end);
        } else {
            QTest::qWait(2 * Nav().DragSettings().delayMs + 50);
        }
        QTest::mouseRelease(Tree().viewport(), Qt::LeftButton, modifiers, end);
        CBRAXNav::SetDragRunner(previous);
        return carried;
    }

    // Drops data on a widget at a point, as the end of a drag does; whether it was taken.
    static bool Drop(QWidget& target, const QPoint& at, const QMimeData& data)
    {
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &move);
        if (!move.isAccepted())
            return false;
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &drop);
        return drop.isAccepted();
    }

    TempDrives drives;
    std::unique_ptr<VarnexProgram> program;
};

// ---- Jobs and groups made from the tree ----

class ProgramNewItemFlows : public ProgramFlows {};

TEST_F(ProgramNewItemFlows, NewJobAndNewGroupMakeTheirFoldersOnOkAndNothingOnCancel)
{
    Start();
    Open("C:\\", ItemKind::drive);
    struct Case {
        std::string label;
        ItemKind kind;
        const char* command;
        const char* typed;
        Qt::Key key;
        std::filesystem::path folder;
        bool made;
    } cases[] = {
        {kJobs, ItemKind::jobsLabel, "New Job", "J7", Qt::Key_Return, drives.C() / "Kestrom/Jobs/J7", true},
        {kJobs, ItemKind::jobsLabel, "New Job", "J8", Qt::Key_Escape, drives.C() / "Kestrom/Jobs/J8", false},
        {kJobs + "\\J7", ItemKind::groupsLabel, "New Group", "G3", Qt::Key_Return, drives.C() / "Kestrom/Jobs/J7/G3", true},
        {kJobs + "\\J7", ItemKind::groupsLabel, "New Group", "G4", Qt::Key_Escape, drives.C() / "Kestrom/Jobs/J7/G4", false},
    };
    for (const Case& c : cases) {
        Open(kJobs, ItemKind::jobsLabel);
        Open(kJobs + "\\J7", ItemKind::job);
        CTreeItem* label = Nav().FindItem(c.label, c.kind);
        ASSERT_NE(label, nullptr) << c.label;
        std::unique_ptr<QMenu> menu = Nav().MakeContextMenu(label);
        ASSERT_NE(menu, nullptr);
        QAction* command = nullptr;
        for (QAction* action : menu->actions())
            if (QString(action->text()).remove(QLatin1Char('&')) == c.command)
                command = action;
        ASSERT_NE(command, nullptr) << c.command;
        DialogAnswers answers([&c](QDialog& dialog) { TypeAndPress(dialog, c.typed, c.key); });
        command->trigger();
        EXPECT_EQ(answers.titles, std::vector<std::string>{"Name"}) << c.typed;
        EXPECT_EQ(std::filesystem::is_directory(c.folder), c.made) << c.typed;
    }
    Open(kJobs + "\\J7", ItemKind::groupsLabel);
    EXPECT_NE(Nav().FindItem(kJobs + "\\J7\\G3", ItemKind::group), nullptr);
    EXPECT_TRUE(messages->Shown().empty());
}

// New Job and New Group refuse a name no part could be saved under (one ending in a dot or a
// blank, a blank alone): the message names it and the rule, and the dialog stays open with the
// name as typed, selected; no folder is made.
TEST_F(ProgramNewItemFlows, NewJobAndNewGroupRefuseNamesNoPartCanLiveUnder)
{
    Start();
    Open("C:\\", ItemKind::drive);
    Open(kJobs, ItemKind::jobsLabel);
    Open(kJobs + "\\J1", ItemKind::job);
    const std::pair<std::string, ItemKind> labels[] = {{kJobs, ItemKind::jobsLabel},
                                                       {kJobs + "\\J1", ItemKind::groupsLabel}};
    for (const auto& [path, kind] : labels)
        for (const std::string typed : {"J1.", "J1 ", " "}) {
            SCOPED_TRACE(path + " \"" + typed + "\"");
            std::unique_ptr<QMenu> menu = Nav().MakeContextMenu(Nav().FindItem(path, kind));
            ASSERT_NE(menu, nullptr);
            const QList<QAction*> actions = menu->actions();
            const auto command = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
                return action->text().startsWith(QStringLiteral("&New "));
            });
            ASSERT_NE(command, actions.end());
            messages->Answer(fw::IDOK);
            const std::size_t shownBefore = messages->Shown().size();
            QString kept, selected;
            bool stayedOpen = false;
            DialogAnswers answers([&](QDialog& dialog) {
                TypeAndPress(dialog, typed.c_str(), Qt::Key_Return);
                auto* edit = dialog.findChild<QLineEdit*>();
                stayedOpen = dialog.isVisible();
                kept = edit->text();
                selected = edit->selectedText();
                QTest::keyClick(edit, Qt::Key_Escape);
            });
            (*command)->trigger();
            EXPECT_EQ(answers.titles, std::vector<std::string>{"Name"});
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(kept.toStdString(), typed);
            EXPECT_EQ(selected.toStdString(), typed);
            ASSERT_EQ(messages->Shown().size(), shownBefore + 1);
            EXPECT_EQ(messages->Shown().back().text, "\"" + typed + "\" is not a name. " + fw::kItemNameRule);
        }
    std::vector<std::string> made;
    for (const auto& folder : {drives.C() / "Kestrom/Jobs", drives.C() / "Kestrom/Jobs/J1"})
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
            made.push_back(entry.path().filename().string());
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<std::string>{"G2", "J1"}));
}

// File > New > Mult and the tree's New Mult: typing goes into the new mult's sequence.
TEST_F(ProgramNewItemFlows, ANewMultTakesTheCaretInItsSequence)
{
    Start();
    Group(kG2);
    CMainFrame& main = *program->MainFrame();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    const std::function<void()> ways[] = {
        [&main] { main.Command("ID_FILE_NEW_MULT")->trigger(); },
        [this] {
            std::unique_ptr<QMenu> menu = Nav().MakeContextMenu(Nav().FindItem(kG2, ItemKind::multsLabel));
            for (QAction* action : menu->actions())
                if (action->text().remove('&') == "New Mult")
                    action->trigger();
        },
    };
    for (const std::function<void()>& makeMult : ways) {
        const qsizetype before = Windows().size();
        makeMult();
        QApplication::processEvents();
        ASSERT_EQ(Windows().size(), before + 1);
        auto* view = dynamic_cast<machui::CMultView*>(static_cast<CChildFrame*>(Windows().back())->View());
        ASSERT_NE(view, nullptr);
        auto& sequence = *view->findChild<QSpinBox*>(QString::number(machui::CMultView::IDC_SEQUENCE));
        const QLineEdit& job = *view->findChild<QLineEdit*>(QString::number(machui::CMultView::IDC_JOB));
        const QString jobTyped = job.text();
        EXPECT_TRUE(sequence.hasFocus()) << before;
        QTest::keyClicks(QApplication::focusWidget(), "7");
        EXPECT_EQ(job.text(), jobTyped) << before;
        EXPECT_EQ(sequence.text().toStdString(), "7") << before;   // the digit typed replaces the 1 shown
    }
    EXPECT_TRUE(messages->Shown().empty());
}

// ---- Drag and drop between the tree and the windows ----

TEST_F(ProgramFlows, AShapeDraggedFromTheTreeOntoANewPartIsSavedWithIt)
{
    Start();
    program->App().DoNavAction(0x11, nullptr);   // File New > Part
    ASSERT_EQ(Windows().size(), 1);
    auto* frame = dynamic_cast<CChildFrame*>(Windows()[0]);
    auto* view = dynamic_cast<CPartView*>(frame->View());
    ASSERT_NE(view, nullptr);

    CTreeItem* shapes = Open("C:\\Kestrom\\Shapes", ItemKind::shapesLabel);
    ASSERT_NE(shapes, nullptr);
    for (int i = 0; i < shapes->childCount(); ++i)
        Nav().Expand(shapes->Child(i));
    CTreeItem* shape = Nav().FindItem("C:\\Kestrom\\Shapes\\W 12X26.shp", ItemKind::shape);
    ASSERT_NE(shape, nullptr);
    const std::unique_ptr<QMimeData> data = DragFromTree(shape);
    ASSERT_NE(data, nullptr) << "no drag started";
    ASSERT_TRUE(Drop(*view, view->rect().center(), *data));

    QLineEdit& mark = view->Edit(CPartView::IDC_MARK);
    mark.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mark.window()));
    program->MainFrame()->MdiArea().setActiveSubWindow(frame);
    mark.setFocus();
    mark.selectAll();
    QTest::keyClicks(&mark, "B14");
    view->OnFieldChanged(CPartView::IDC_MARK);
    QTest::keyClick(&mark, Qt::Key_S, Qt::ControlModifier);

    const std::string saved = "C:\\Kestrom\\Jobs\\NONE\\NONE\\B14.prt";
    ASSERT_TRUE(std::filesystem::exists(drives.C() / "Kestrom/Jobs/NONE/NONE/B14.prt"));
    CPartDoc part;
    ASSERT_TRUE(part.LoadPart(saved));
    EXPECT_EQ(part.Header().shapeDesctp, "W ");
    EXPECT_EQ(part.Header().shapeDesc, "12X26");
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(ProgramFlows, SeveralMarkedPartsDragTogether)
{
    for (const char* mark : {"B1", "B2", "B3"})
        PutPart("G1", mark);
    Start();
    Group(kG1);
    CTreeItem* parts = Nav().FindItem(kG1, ItemKind::partsLabel);
    ASSERT_EQ(parts->childCount(), 3);
    ClickItem(parts->Child(0));
    ClickItem(parts->Child(2), Qt::ControlModifier);
    const std::unique_ptr<QMimeData> data = DragFromTree(parts->Child(0));
    ASSERT_NE(data, nullptr) << "no drag started";
    ASSERT_TRUE(Drop(*Tree().viewport(), At(Nav().FindItem(kG2, ItemKind::group)), *data));
    EXPECT_EQ(TempDrives::Names(drives.C() / "Kestrom/Jobs/J1/G2"), (std::vector<std::string>{"B1.prt", "B3.prt"}));
}

TEST_F(ProgramFlows, ADragStartedWithShiftTakesTheWholeGroupAndOneWithCtrlAddsItsItemToTheMarks)
{
    for (const char* mark : {"B1", "B2", "B3", "B4"})
        PutPart("G1", mark);
    std::filesystem::create_directories(drives.C() / "Kestrom/Jobs/J1/G3");
    Start();
    Group(kG1);
    CTreeItem* parts = Nav().FindItem(kG1, ItemKind::partsLabel);
    ASSERT_EQ(parts->childCount(), 4);
    struct Case {
        Qt::KeyboardModifier key;
        int dragged;   // B1 is marked first
        const char* target;
        std::vector<std::string> copied;
    } cases[] = {
        {Qt::ShiftModifier, 2, "G2", {"B1.prt", "B2.prt", "B3.prt", "B4.prt"}},
        {Qt::ControlModifier, 2, "G3", {"B1.prt", "B3.prt"}},
    };
    for (const Case& c : cases) {
        ClickItem(parts->Child(0));
        const std::unique_ptr<QMimeData> data = DragFromTree(parts->Child(c.dragged), c.key);
        ASSERT_NE(data, nullptr) << c.target;
        // The marks stay as the drag took them.
        std::vector<std::string> marked;
        for (CTreeItem* item : Nav().MarkedItems())
            marked.push_back(item->Path().substr(kG1.size() + 1));
        EXPECT_EQ(marked, c.copied) << c.target;
        ASSERT_TRUE(Drop(*Tree().viewport(), At(Nav().FindItem(kJobs + "\\J1\\" + c.target, ItemKind::group)), *data));
        EXPECT_EQ(TempDrives::Names(drives.C() / "Kestrom/Jobs/J1" / c.target), c.copied) << c.target;
    }
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(ProgramFlows, AMoveAwayFromThePressStartsADragAtOnce)
{
    for (const char* mark : {"B1", "B2"})
        PutPart("G1", mark);
    Start();
    Group(kG1);
    CTreeItem* parts = Nav().FindItem(kG1, ItemKind::partsLabel);
    ASSERT_EQ(parts->childCount(), 2);
    const std::unique_ptr<QMimeData> data = DragFromTree(parts->Child(1), Qt::NoModifier, DragStart::move);
    ASSERT_NE(data, nullptr) << "no drag started";
    ASSERT_TRUE(Drop(*Tree().viewport(), At(Nav().FindItem(kG2, ItemKind::group)), *data));
    EXPECT_EQ(TempDrives::Names(drives.C() / "Kestrom/Jobs/J1/G2"), std::vector<std::string>{"B2.prt"});
}

TEST_F(ProgramFlows, AReportRowDroppedOnAnotherGroupCopiesItsPart)
{
    PutPart("G1", "B1");
    Start();
    Group(kG1);
    Group(kG2);
    program->App().DoNavAction(int(nav::Action::listFiles), kG1.c_str());
    ASSERT_EQ(Windows().size(), 1);
    auto* report = dynamic_cast<CReportFrame*>(Windows()[0]);
    ASSERT_NE(report, nullptr);
    ReportModel& model = report->View().Model();
    int row = -1;
    for (int r = 0; r < model.rowCount(); ++r)
        if (model.index(r, 0).data().toString() == "B1.prt")
            row = r;
    ASSERT_GE(row, 0);
    const std::unique_ptr<QMimeData> data(model.mimeData({model.index(row, 0)}));
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(Drop(*Tree().viewport(), At(Nav().FindItem(kG2, ItemKind::group)), *data));
    EXPECT_EQ(TempDrives::Get(drives.C() / "Kestrom/Jobs/J1/G2/B1.prt"),
              TempDrives::Get(drives.C() / "Kestrom/Jobs/J1/G1/B1.prt"));
    EXPECT_TRUE(messages->Shown().empty());
}

// ---- The navigator's marks in hand multing and AutoMult ----

TEST_F(ProgramFlows, ThreeMarkedPartsAreHandMultedThroughAllSelectedParts)
{
    for (const char* mark : {"B1", "B2", "B3", "B4"})
        PutPart("G1", mark);
    PutMult();
    Start();
    Group(kG1);
    CTreeItem* parts = Nav().FindItem(kG1, ItemKind::partsLabel);
    ASSERT_EQ(parts->childCount(), 4);
    ClickItem(parts->Child(0));
    ClickItem(parts->Child(1), Qt::ControlModifier);
    ClickItem(parts->Child(3), Qt::ControlModifier);

    machui::CMultView* view = OpenMult();
    ASSERT_NE(view, nullptr);
    DialogAnswers answers([](QDialog& dialog) {
        if (dialog.windowTitle() == "Hand Mult Setup")
            Click(dialog, 1199);   // All Selected parts
        dialog.accept();
    });
    view->ToolBarActions()[3]->trigger();   // Specifics
    auto* handMult = Windows().back()->findChild<machui::CHmultSplitterFrame*>();
    ASSERT_NE(handMult, nullptr);
    machui::CPartListView& potential = handMult->PotentialView();
    ASSERT_EQ(potential.Model().rowCount(), 3);
    QModelIndexList rows;
    for (int r = 0; r < 3; ++r)
        rows.push_back(potential.Model().index(r, 0));
    const std::unique_ptr<QMimeData> moved(potential.Model().mimeData(rows));
    ASSERT_TRUE(handMult->MultView().Model().dropMimeData(moved.get(), Qt::MoveAction, -1, 0, {}));
    handMult->Action(machui::CHmultSplitterFrame::ID_FILE_SAVE)->trigger();

    // Saved back to the opened mult's own file.
    CMultDoc saved;
    ASSERT_TRUE(saved.LoadMult(kG2 + "\\M 1.mlt"));
    EXPECT_FALSE(std::filesystem::exists(drives.C() / "Kestrom/Jobs/J1/G2/M 2.mlt"));
    std::vector<std::string> marks;
    for (CMultPart& part : saved.GetParts())
        marks.push_back(part.GetHeader().mark);
    EXPECT_EQ(marks, (std::vector<std::string>{"B1", "B2", "B4"}));
}

TEST_F(ProgramFlows, AMarkedGroupIsAutoMultedThroughAllSelectedGroups)
{
    for (const char* mark : {"B1", "B2"})
        PutPart("G1", mark);
    const multtest::Bytes saw = multtest::MachineWithLimits("SAW1", 5, 0.125, 120, 600, 0, {0, 1});
    TempDrives::Put(drives.C() / "Kestrom/Machines/SAW1.mch", std::string(saw.begin(), saw.end()));
    PutMult("SAW1");
    Start();
    ClickItem(Group(kG1));

    machui::CMultView* view = OpenMult();
    ASSERT_NE(view, nullptr);
    DialogAnswers answers([](QDialog& dialog) {
        if (dialog.windowTitle() == "Automult Setup")
            Click(dialog, 1200);   // All Selected Groups
        if (dialog.windowTitle() == "Auto Mult")   // the engine's condition: any drop will do
            dialog.findChild<QLineEdit*>()->setText("480");
        dialog.accept();
    });
    view->ToolBarActions()[5]->trigger();   // AutoMult
    ASSERT_EQ(answers.titles, std::vector<std::string>{"Automult Setup"});
    answers.titles.clear();
    ASSERT_TRUE(messages->Shown().empty()) << messages->Shown()[0].text;
    auto* setup = program->MainFrame()->MdiArea().findChild<CAutoMultShapeListView*>();
    ASSERT_NE(setup, nullptr);
    // Alt and a letter of its own choose each entry of the window's menus.
    auto* menus = setup->parentWidget()->findChild<QMenuBar*>();
    ASSERT_NE(menus, nullptr);
    QMenu bar(QStringLiteral("Automult Setup"));
    bar.addActions(menus->actions());
    EXPECT_EQ((MnemonicClashes(bar) + EntriesWithoutKey(bar)).join(QLatin1Char('\n')).toStdString(), "");
    ASSERT_EQ(setup->topLevelItemCount(), 1);   // the group's parts: one stock choice
    setup->topLevelItem(0)->setSelected(true);
    messages->Answer(fw::IDOK);
    setup->Command(CAutoMultShapeListView::ID_BEGIN_AUTOMULT)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages->Shown().empty(); }, 20000)) << "the end report never came";
    EXPECT_EQ(answers.titles, std::vector<std::string>{"Auto Mult"});
    EXPECT_NE(messages->Shown()[0].text.find("1 mult saved."), std::string::npos) << messages->Shown()[0].text;
    CMultDoc saved;
    ASSERT_TRUE(saved.LoadMult(kG2 + "\\M 2.mlt"));
    std::vector<std::string> marks;
    for (CMultPart& part : saved.GetParts())
        marks.push_back(part.GetHeader().mark);
    std::sort(marks.begin(), marks.end());
    EXPECT_EQ(marks, (std::vector<std::string>{"B1", "B2"}));
}

// A maximized mult window hands its state to no AutoMult setup window: that opens as a window of
// its own, title bar and all, wide enough for every column of its stock choices.
TEST_F(ProgramFlows, TheAutoMultSetupOfAMaximizedMultOpensWholeWithItsTitleBar)
{
    machui::CMultView* view = OpenMultWithG1Selected();
    ASSERT_NE(view, nullptr);
    Windows().back()->showMaximized();
    auto* setup = StartAutoMult(*view);
    ASSERT_NE(setup, nullptr);
    QApplication::processEvents();
    const auto windows = Windows();
    const auto window =
        std::find_if(windows.begin(), windows.end(), [setup](QMdiSubWindow* w) { return w->isAncestorOf(setup); });
    ASSERT_NE(window, windows.end());
    EXPECT_FALSE((*window)->isMaximized());
    EXPECT_EQ((*window)->windowTitle().toStdString(), "Automult Setup");
    EXPECT_GT((*window)->widget()->y(), 0);   // below its title bar
    ExpectColumnsWhole(*setup);
    EXPECT_TRUE(messages->Shown().empty());
}

// Cancel in the setup window leaves the program as it was before AutoMult: the mult, closed by
// AutoMult, opens again from the tree and its window is listed in the Window menu.
TEST_F(ProgramFlows, CancelInTheAutoMultSetupLeavesTheMultToOpenFromTheTree)
{
    machui::CMultView* view = OpenMultWithG1Selected();
    ASSERT_NE(view, nullptr);
    auto* setup = StartAutoMult(*view);
    ASSERT_NE(setup, nullptr);
    setup->Command(CAutoMultShapeListView::ID_CANCEL_AUTOMULT)->trigger();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(Windows().isEmpty());

    QMenu* windowMenu = nullptr;
    for (QAction* action : program->MainFrame()->menuBar()->actions())
        if (action->text() == "&Window")
            windowMenu = action->menu();
    ASSERT_NE(windowMenu, nullptr);
    const auto listed = [windowMenu] {
        emit windowMenu->aboutToShow();
        QStringList titles;
        for (QAction* action : windowMenu->actions())
            if (action->isCheckable())
                titles << action->text();
        return titles;
    };
    const std::string path = kG2 + "\\M 1.mlt";
    Group(kG2);
    CTreeItem* mult = Nav().FindItem(path, ItemKind::mult);
    ASSERT_NE(mult, nullptr);
    for (int click = 0; click < 2; ++click) {   // opens it, then brings it to the front
        QTest::mouseDClick(Tree().viewport(), Qt::LeftButton, Qt::NoModifier, At(mult));
        ASSERT_EQ(Windows().size(), 1) << click;
        auto* frame = dynamic_cast<CChildFrame*>(Windows()[0]);
        ASSERT_NE(frame, nullptr);
        EXPECT_NE(dynamic_cast<machui::CMultView*>(frame->View()), nullptr);
        ASSERT_NE(frame->Document(), nullptr);
        EXPECT_EQ(frame->Document()->GetPathName(), path);
        EXPECT_EQ(program->MainFrame()->MdiArea().activeSubWindow(), frame);
        EXPECT_EQ(listed(), QStringList{"&1 M 1.mlt"}) << click;
    }
    EXPECT_TRUE(messages->Shown().empty());
}

// ---- The keyboard in the tree ----

TEST_F(ProgramFlows, TypingAMarkSelectsItsPartAndEnterOpensIt)
{
    for (const char* mark : {"C1", "C5", "C10", "C57"})
        PutPart("G1", mark);
    Start();
    Group(kG1);
    ClickItem(Nav().FindItem(kG1 + "\\C1.prt", ItemKind::part));
    QTest::keyClicks(&Tree(), "C57");
    CTreeItem* c57 = Nav().FindItem(kG1 + "\\C57.prt", ItemKind::part);
    EXPECT_EQ(Nav().MarkedItems(), std::vector<CTreeItem*>{c57});

    QTest::keyClick(&Tree(), Qt::Key_Return);
    ASSERT_EQ(Windows().size(), 1);
    EXPECT_EQ(dynamic_cast<CChildFrame*>(Windows()[0])->Document()->GetPathName(), kG1 + "\\C57.prt");
}

TEST_F(ProgramFlows, ArrowsMoveTheMarkAndFileOpenOpensIt)
{
    for (const char* mark : {"C1", "C5", "C10"})
        PutPart("G1", mark);
    Start();
    Group(kG1);
    CTreeItem* c1 = Nav().FindItem(kG1 + "\\C1.prt", ItemKind::part);
    ClickItem(c1);
    auto* next = static_cast<CTreeItem*>(Tree().itemBelow(c1));
    ASSERT_NE(next, nullptr);
    QTest::keyClick(&Tree(), Qt::Key_Down);
    EXPECT_EQ(Nav().MarkedItems(), std::vector<CTreeItem*>{next});
    program->NavBar()->OnFileCommand(nav::Code(nav::Action::open, nav::Object::part));
    ASSERT_EQ(Windows().size(), 1);
    EXPECT_EQ(dynamic_cast<CChildFrame*>(Windows()[0])->Document()->GetPathName(), next->Path());
}

// ---- A part or mult open in its window while the tree renames or deletes its file ----

class ProgramOpenFileFlows : public ProgramFlows {
protected:
    // The window the file opens in.
    CChildFrame* OpenFile(const std::string& path)
    {
        program->Documents().OpenFile(path);
        return Windows().isEmpty() ? nullptr : dynamic_cast<CChildFrame*>(Windows().back());
    }
    // The tree's command of that text on the item, as its right-click menu runs it.
    void RunTreeCommand(CTreeItem* item, const QString& text)
    {
        ASSERT_NE(item, nullptr);
        std::unique_ptr<QMenu> menu = Nav().MakeContextMenu(item);
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            if (action->text().remove(QLatin1Char('&')) == text)
                return action->trigger();
        ADD_FAILURE() << "no " << text.toStdString();
    }
    // Ctrl+S with the focus on the widget, the main window active.
    void PressCtrlS(QWidget& widget)
    {
        program->MainFrame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(program->MainFrame()));
        widget.setFocus();
        QTest::keyClick(&widget, Qt::Key_S, Qt::ControlModifier);
    }
    // The names of the files in a group's folder.
    std::set<std::string> FilesOf(const std::string& group) const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(drives.C() / "Kestrom/Jobs/J1" / group))
            names.insert(entry.path().filename().string());
        return names;
    }

    TempHome home{drives.Root()};   // the trash the tree's Delete and Rename move files to
};

// Rename in the tree of a part open and edited in its window: the window follows (title, mark,
// file) and keeps what was typed; its Ctrl+S writes the part under the new name only.
TEST_F(ProgramOpenFileFlows, ARenamedOpenPartIsSavedUnderItsNewNameWithWhatWasTyped)
{
    PutPart("G1", "C1");
    Start();
    Group(kG1);
    CChildFrame* frame = OpenFile(kG1 + "\\C1.prt");
    ASSERT_NE(frame, nullptr);
    auto& view = dynamic_cast<CPartView&>(*frame->View());
    QLineEdit& remark = view.Edit(CPartView::IDC_REMARKA);
    QTest::keyClicks(&remark, "cut short");
    const fw::DocManager& documents = program->Documents().Manager();
    ASSERT_EQ(documents.GetRecentFiles(), std::deque<std::string>{kG1 + "\\C1.prt"});

    DialogAnswers answers([](QDialog& dialog) { TypeAndPress(dialog, "C9", Qt::Key_Return); });
    RunTreeCommand(Nav().FindItem(kG1 + "\\C1.prt", ItemKind::part), "Rename");
    EXPECT_EQ(answers.titles, std::vector<std::string>{"Rename Part C1"});
    EXPECT_EQ(FilesOf("G1"), std::set<std::string>{"C9.prt"});
    EXPECT_EQ(documents.GetRecentFiles(), std::deque<std::string>{kG1 + "\\C9.prt"});   // File's list opens it
    frame->UpdateCommands();   // as the program does while idle
    EXPECT_EQ(frame->windowTitle(), "C9.prt[*]");
    EXPECT_TRUE(frame->isWindowModified());
    EXPECT_EQ(view.Edit(CPartView::IDC_MARK).text(), "C9");
    EXPECT_EQ(remark.text(), "cut short");

    PressCtrlS(remark);
    EXPECT_TRUE(messages->Shown().empty());
    EXPECT_FALSE(frame->Document()->IsModified());
    EXPECT_EQ(FilesOf("G1"), std::set<std::string>{"C9.prt"});
    CPartDoc saved;
    ASSERT_TRUE(saved.TryLoadPart(kG1 + "\\C9.prt"));
    EXPECT_EQ(saved.Header().mark, "C9");
    EXPECT_EQ(saved.Header().remarkA, "cut short");
}

// Delete in the tree of a part or mult open in its window: the window's Ctrl+S asks before it
// writes the file back, naming it; No writes nothing and keeps the window as it is, Yes writes.
TEST_F(ProgramOpenFileFlows, AfterDeleteOfAnOpenPartOrMultItsSaveAsksBeforeWritingItBack)
{
    PutPart("G1", "C1");
    PutMult();
    Start();
    Group(kG1);
    Group(kG2);
    const struct {
        std::string group, name;
        ItemKind kind;
        int remarkId;
    } cases[] = {
        {"G1", "C1.prt", ItemKind::part, CPartView::IDC_REMARKA},
        {"G2", "M 1.mlt", ItemKind::mult, machui::CMultView::IDC_REMARK_A},
    };
    for (const auto& c : cases) {
        const std::string path = kJobs + "\\J1\\" + c.group + "\\" + c.name;
        SCOPED_TRACE(path);
        const std::filesystem::path file = drives.C() / "Kestrom/Jobs/J1" / c.group / c.name;
        CChildFrame* frame = OpenFile(path);
        ASSERT_NE(frame, nullptr);
        auto* remark = frame->View()->findChild<QLineEdit*>(QString::number(c.remarkId));
        ASSERT_NE(remark, nullptr);
        QTest::keyClicks(remark, "kept");
        messages->Answer(fw::IDYES);   // move it to the trash
        RunTreeCommand(Nav().FindItem(path, c.kind), "Delete");
        ASSERT_FALSE(std::filesystem::exists(file));

        for (const int answer : {fw::IDNO, fw::IDYES}) {
            const bool written = answer == fw::IDYES;
            const std::size_t before = messages->Shown().size();
            messages->Answer(answer);
            PressCtrlS(*remark);
            ASSERT_EQ(messages->Shown().size(), before + 1);
            EXPECT_EQ(messages->Shown().back().text, path + " was deleted since it was opened. Save it there again?");
            EXPECT_EQ(std::filesystem::exists(file), written);
            EXPECT_EQ(frame->Document()->IsModified(), !written);
            EXPECT_EQ(remark->text(), "kept");
        }
    }
}

// Ctrl+S with the focus in the tree saves the document of the active window.
TEST_F(ProgramOpenFileFlows, CtrlSInTheTreeSavesTheActiveWindow)
{
    PutPart("G1", "C1");
    Start();
    CTreeItem* group = Group(kG1);
    CChildFrame* frame = OpenFile(kG1 + "\\C1.prt");
    ASSERT_NE(frame, nullptr);
    QTest::keyClicks(&dynamic_cast<CPartView&>(*frame->View()).Edit(CPartView::IDC_REMARKA), "from the tree");
    ClickItem(group);
    PressCtrlS(Tree());
    EXPECT_TRUE(Tree().hasFocus());
    EXPECT_TRUE(messages->Shown().empty());
    EXPECT_FALSE(frame->Document()->IsModified());
    CPartDoc saved;
    ASSERT_TRUE(saved.TryLoadPart(kG1 + "\\C1.prt"));
    EXPECT_EQ(saved.Header().remarkA, "from the tree");
}

} // namespace
