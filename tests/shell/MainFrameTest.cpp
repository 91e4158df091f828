/*
 * Tests the main MDI frame against a CVarnexApp built on fake services. The app's machine-link
 * loader returns a MenuLink, which appends Close and each machine command to the same call log the
 * fakes write to. Each test builds its own CMainFrame over the fixture's app and drives it through
 * Qt actions, events or window state. It then checks the menus, status text, focus, call log,
 * scripted message boxes or the profile values the frame wrote. The exit tests rely on a fixed
 * order in close: ask the question, store the placement, run the save check, then unload the link.
 */
#include "shell/ui/MainFrame.h"
#include "fw/qt/ChildMenus.h"
#include "shell/ui/ChildFrame.h"
#include "shell/VarnexApp.h"
#include "tests/shell/FakeServices.h"
#include "tests/shell/QtFixture.h"

#include <QDockWidget>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>

namespace {

using Calls = std::vector<std::string>;
using Values = std::map<std::pair<std::string, std::string>, std::string>;

// Returns the first action whose text equals text exactly, or nullptr if none does. Mnemonic
// ampersands are part of the text, so menus are looked up as "&File", not "File".
QAction* FindAction(const QList<QAction*>& actions, const QString& text)
{
    for (QAction* action : actions)
        if (action->text() == text)
            return action;
    return nullptr;
}

// Machine link that writes Close and each machine command into the shared call log, so the exit
// tests can see when the link was closed relative to the fakes' calls. The Run methods record
// nothing.
class MenuLink : public MachineLink {
public:
    explicit MenuLink(Calls& calls) : calls_(calls) {}
    void Close() override { calls_.push_back("Link.Close"); }
    void RunPart(const std::string&) override {}
    void RunMult(const std::string&) override {}
    void RunMultMultiple(const std::string&) override {}
    void OnMachineCommand(MachineCommand command) override
    {
        // The command is logged by its integer value, so enumerator value 3 is logged as
        // "Link.Command(3)".
        calls_.push_back("Link.Command(" + std::to_string(int(command)) + ")");
    }
    // The Machine menu's entries are all enabled.
    bool IsCommandEnabled(MachineCommand) const override { return true; }

private:
    // Refers to services.calls. The app that owns this link is declared after services, so the app
    // is destroyed first and the reference never dangles.
    Calls& calls_;
};

class MainFrameTest : public test::QtFixture {
protected:
    test::FakeServices services;
    // Must be declared after services, because its initializer calls services.App() and the loader
    // reaches services.calls through this. Members are constructed in declaration order.
    CVarnexApp app{services.App(), {.machineLinkLoader = [this](CVarnexApp&) -> std::unique_ptr<MachineLink> {
                                         return std::make_unique<MenuLink>(services.calls);
                                     }}};

    // Placement and dock-state values without the dock state's bytes.
    Values Placement() const
    {
        // Copies every value from the application profile, which the cast treats as an in-memory
        // fw::MemoryProfile.
        Values values = static_cast<const fw::MemoryProfile&>(fw::AppProfile()).Values();
        // Drops every entry of the dock-state section, so the comparisons see only the General
        // placement keys.
        std::erase_if(values, [](const auto& v) { return v.first.first == CMainFrame::kDockStateSection; });
        return values;
    }
};

TEST_F(MainFrameTest, IsAnMdiFrameWithMenusToolbarAndStatusBar)
{
    CMainFrame frame(app);
    frame.show();

    EXPECT_EQ(frame.windowTitle(), "Varnex");
    EXPECT_EQ(frame.centralWidget(), &frame.MdiArea());
    // Exactly one toolbar exists, and it is the one ToolBar() returns.
    EXPECT_EQ(frame.findChildren<QToolBar*>().size(), 1);
    EXPECT_TRUE(frame.ToolBar().isVisible());
    EXPECT_EQ(frame.statusBar()->currentMessage(), "Ready");

    QAction* file = FindAction(frame.menuBar()->actions(), "&File");
    ASSERT_NE(file, nullptr);
    ASSERT_NE(file->menu(), nullptr);
    QAction* exit = FindAction(file->menu()->actions(), "E&xit");
    ASSERT_NE(exit, nullptr);

    // Exit asks for confirmation first, so the answer is scripted as yes before the trigger.
    messages->Answer(fw::IDYES);
    exit->trigger();
    EXPECT_FALSE(frame.isVisible());
}

TEST_F(MainFrameTest, StatusBarReturnsToReadyAfterACommandDescription)
{
    CMainFrame frame(app);
    QStatusTipEvent describe("Opens a part");
    QCoreApplication::sendEvent(&frame, &describe);
    EXPECT_EQ(frame.statusBar()->currentMessage(), "Opens a part");
    // An empty status tip, as Qt sends when the pointer leaves a described command, must bring
    // back "Ready" rather than a blank bar.
    QStatusTipEvent idle("");
    QCoreApplication::sendEvent(&frame, &idle);
    EXPECT_EQ(frame.statusBar()->currentMessage(), "Ready");
}

TEST_F(MainFrameTest, MenusCarryTheirPrompts)
{
    CMainFrame frame(app);
    QStringList menus;
    for (QAction* menu : frame.menuBar()->actions())
        menus << menu->text();
    // The five menus are compared in menu-bar order.
    EXPECT_EQ(menus, (QStringList{"&File", "&View", "&Machine", "&Window", "&Help"}));
    ASSERT_NE(frame.Command("ID_FILE_IMPORT"), nullptr);
    EXPECT_EQ(frame.Command("ID_FILE_IMPORT")->statusTip(), "Start the import program");
    EXPECT_EQ(frame.Command("ID_FILE_IMPORT")->toolTip(), "Import");
    int printed = 0, setUp = 0;
    // The print and print-setup actions call whatever handlers are installed here. Each trigger
    // below must reach its own handler exactly once.
    frame.SetPrintCommands([&] { ++printed; }, [&] { ++setUp; });
    ASSERT_NE(frame.Command("ID_FILE_PRINT"), nullptr);
    EXPECT_EQ(frame.Command("ID_FILE_PRINT")->shortcut(), QKeySequence(QKeySequence::Print));
    frame.Command("ID_FILE_PRINT")->trigger();
    frame.Command("ID_FILE_PRINT_SETUP")->trigger();
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(setUp, 1);
    EXPECT_EQ(frame.Command("ID_FILE_PRINT_SETUP")->toolTip(), "Print Setup");
    // Machine Setup starts disabled in a fresh frame, unlike the link's commands, which report
    // enabled.
    EXPECT_FALSE(frame.Command("ID_MACHINE_SETUP")->isEnabled());
    QStringList tools;
    for (QAction* tool : frame.ToolBar().actions())
        tools << tool->objectName();
    // Toolbar actions are compared by objectName in left-to-right order; only these five appear.
    EXPECT_EQ(tools, (QStringList{"ID_FILE_NEW_PART", "ID_FILE_OPEN_PART", "ID_FILE_NEW_MULT", "ID_FILE_OPEN_MULT", "ID_APP_ABOUT"}));
}

// A child window with an "&Edit" menu of its own and an entry for the frame's "&View" menu.
struct MenuChild {
    // Each menu is parented to the widget, so it is deleted with it. It also carries
    // fw::kChildMenuName, which marks it as a child menu for the frame to merge. Triggering either
    // menu's single action increments runs.
    explicit MenuChild(const QString& name) : widget(new QWidget)
    {
        for (const char* title : {"&Edit", "&View"}) {
            auto* menu = new QMenu(QString::fromLatin1(title), widget);
            menu->setObjectName(fw::kChildMenuName);
            // The lambda captures this, so a MenuChild must not move while its actions can fire.
            // The test keeps both children on the stack for its whole body.
            QObject::connect(menu->addAction(name + " " + title), &QAction::triggered, [this] { ++runs; });
        }
    }
    // Once passed to addSubWindow, the widget belongs to that subwindow and is deleted along with
    // it.
    QWidget* widget;
    int runs = 0;
};

// Collects each action's text in order. Separators contribute an empty string.
QStringList Texts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* action : actions)
        texts << action->text();
    return texts;
}

TEST_F(MainFrameTest, TheActiveChildsMenusJoinTheMenuBarUntilAnotherIsActive)
{
    CMainFrame frame(app);
    frame.show();
    QMenu* view = FindAction(frame.menuBar()->actions(), "&View")->menu();
    const QStringList ownView = Texts(view->actions());
    MenuChild one("One"), two("Two");
    QMdiSubWindow* first = frame.MdiArea().addSubWindow(one.widget);
    QMdiSubWindow* second = frame.MdiArea().addSubWindow(two.widget);
    first->show();
    second->show();

    const struct {
        QMdiSubWindow* active;
        MenuChild& child;
        QString name;
    } cases[] = {{first, one, "One"}, {second, two, "Two"}, {first, one, "One"}};
    for (const auto& c : cases) {
        frame.MdiArea().setActiveSubWindow(c.active);
        // The child's &Edit menu is inserted after &File. Its &View menu is not added as a second
        // menu; it is merged into the frame's own View menu.
        EXPECT_EQ(Texts(frame.menuBar()->actions()), (QStringList{"&File", "&Edit", "&View", "&Machine", "&Window", "&Help"}));
        QMenu* edit = FindAction(frame.menuBar()->actions(), "&Edit")->menu();
        EXPECT_EQ(Texts(edit->actions()), QStringList{c.name + " &Edit"});
        // The frame's View menu becomes its own entries, then a separator (empty text), then the
        // active child's single entry.
        EXPECT_EQ(Texts(view->actions()), ownView + QStringList({"", c.name + " &View"}));
        const int before = c.child.runs;
        // The last View entry reaches the active child's action. For example, One's runs go from 0
        // to 1 in the first case and from 1 to 2 in the third.
        view->actions().back()->trigger();
        EXPECT_EQ(c.child.runs, before + 1) << c.name.toStdString();
    }
    // Two was active only once, so its action ran once.
    EXPECT_EQ(two.runs, 1);

    // The last window gone, only the frame's own menus are left.
    delete first;
    delete second;
    // Pending events are processed, so the frame's response to the windows' removal has run before
    // the menus are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(Texts(frame.menuBar()->actions()), (QStringList{"&File", "&View", "&Machine", "&Window", "&Help"}));
    EXPECT_EQ(Texts(view->actions()), ownView);
}

// A document window made active takes the focus. The program minimized while the user works in
// another window and restored makes the same window active again: the focus stays where the user
// left it, in the navigator.
TEST_F(MainFrameTest, ComingBackToTheProgramLeavesTheFocusInTheNavigator)
{
    CMainFrame frame(app);
    auto* navigator = new QLineEdit;   // stands in for the navigator control
    frame.NavigatorBar().setWidget(navigator);
    auto* field = new QLineEdit;
    auto* window = new CChildFrame(field);
    frame.MdiArea().addSubWindow(window);
    frame.show();
    frame.activateWindow();
    // The frame must really be the active window before a subwindow activation moves focus. The
    // wait fails the test instead of racing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    window->show();
    frame.MdiArea().setActiveSubWindow(window);
    EXPECT_TRUE(field->hasFocus());

    navigator->setFocus();
    ASSERT_TRUE(navigator->hasFocus());
    QMdiSubWindow* activated = nullptr;
    // listening is the connection's context object, so the connection ends at the end of the test,
    // before the captured activated goes out of scope.
    const QObject listening;
    QObject::connect(&frame.MdiArea(), &QMdiArea::subWindowActivated, &listening, [&](QMdiSubWindow* w) { activated = w; });
    // Minimizing the frame and activating another top-level window takes activation away from the
    // frame without closing the subwindow.
    frame.showMinimized();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    frame.showNormal();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    ASSERT_EQ(activated, window);   // made active again
    // Although the subwindow is activated again, focus must stay in the navigator rather than move
    // to field as it did on the first activation.
    EXPECT_EQ(QApplication::focusWidget(), navigator);
}

TEST_F(MainFrameTest, NavigatorBarIsDockedLeft)
{
    CMainFrame frame(app);
    frame.show();
    EXPECT_EQ(frame.dockWidgetArea(&frame.NavigatorBar()), Qt::LeftDockWidgetArea);
    // The allowed areas are only the left one, so the bar cannot be docked anywhere else.
    EXPECT_EQ(frame.NavigatorBar().allowedAreas(), Qt::LeftDockWidgetArea);
    EXPECT_TRUE(frame.NavigatorBar().isVisible());
}

TEST_F(MainFrameTest, FileCommandsGoToTheNavigatorOrElseToTheDispatcherWithoutAPath)
{
    CMainFrame frame(app);
    frame.Command("ID_FILE_NEW_SHAPE")->trigger();
    frame.Command("ID_FILE_SHOPDISK_MULT")->trigger();
    // With no navigator handler set, file commands go to the app's dispatcher. Each one first
    // closes reports; the shop-disk mult asks for a disk and then writes with an empty last
    // argument.
    EXPECT_EQ(services.calls, (Calls{"CloseReports", "NewVisible(shape)", "CloseReports", "AskShopDisk", "MultDisk(A,DEFAULT,)"}));

    std::vector<int> codes;
    // With a file-command handler set, each of these commands reaches it as one integer code, in
    // trigger order. The second, run-menu handler stays unset.
    frame.SetNavigatorHandlers([&codes](int code) { codes.push_back(code); }, nullptr);
    for (const char* name : {"ID_FILE_NEW_PART", "ID_FILE_NEW_MACHINE", "ID_FILE_OPEN_MULT", "ID_FILE_OPEN_TOOL",
                             "ID_FILE_CREATE_OPPOSITES", "ID_FILE_SHOPDISK_PART", "ID_FILE_SHOPDISK_MULT"})
        frame.Command(name)->trigger();
    EXPECT_EQ(codes, (std::vector{0x11, 0x15, 0x22, 0x24, 0x51, 0x61, 0x62}));
}

TEST_F(MainFrameTest, ExitQuestionAnsweredNoLeavesEverythingRunning)
{
    app.LoadTorvMachine();
    CMainFrame frame(app);
    frame.show();
    messages->Answer(fw::IDNO);
    // The No answer vetoes the close, so close returns false and the frame stays shown.
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(app.IsMachineLinkLoaded());
    // Nothing is written to the profile and no service is called unless the question is answered
    // yes.
    EXPECT_TRUE(Profile().Values().empty());
    EXPECT_TRUE(services.calls.empty());
    ASSERT_EQ(messages->Shown().size(), 1u);
    // The single box shown has this text and caption, yes/no buttons with an exclamation icon, and
    // the recorded answer No.
    EXPECT_EQ(messages->Shown()[0], (fw::ShownMessage{"Are you sure you want to exit Varnex?", "Confirm Exiting Varnex",
                                                     fw::MB_YESNO | fw::MB_ICONEXCLAMATION, fw::IDNO}));
}

TEST_F(MainFrameTest, ExitAnsweredYesWritesThePlacementThenChecksThenUnloadsTheLink)
{
    app.LoadTorvMachine();
    std::vector<bool> runMenu;
    CMainFrame frame(app);
    // Only the run-menu handler is set; the exit path calls it once with false.
    frame.SetNavigatorHandlers(nullptr, [&runMenu](bool enable) { runMenu.push_back(enable); });
    // The geometry is set on a normal, unmaximized window, so MaximizeApp is written as 0.
    frame.setGeometry(40, 50, 700, 500);
    frame.showNormal();
    messages->Answer(fw::IDYES);
    EXPECT_TRUE(frame.close());
    EXPECT_FALSE(app.IsMachineLinkLoaded());
    // Save-all runs before the link is closed, and no other service is called.
    EXPECT_EQ(services.calls, (Calls{"SaveAllModified", "Link.Close"}));
    EXPECT_EQ(runMenu, std::vector<bool>{false});
    // Position and size are stored as comma-separated text: setGeometry(40, 50, 700, 500) gives
    // "40,50" and "700,500".
    EXPECT_EQ(Placement(), (Values{{{"General", "AppWindow"}, "40,50"},
                                   {{"General", "AppWindowSize"}, "700,500"},
                                   {{"General", "MaximizeApp"}, "0"}}));
    // The dock-state entry is written on exit as well and is not empty.
    EXPECT_FALSE(Profile().GetProfileString(CMainFrame::kDockStateSection, CMainFrame::kDockStateEntry).empty());
}

TEST_F(MainFrameTest, ExitCancelledAtTheSaveQuestionsKeepsTheLink)
{
    app.LoadTorvMachine();
    // The fake save-all reports failure, which makes the close fail.
    services.saveAllResult = false;
    CMainFrame frame(app);
    frame.show();
    messages->Answer(fw::IDYES);
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(frame.isVisible());
    // The failed save check stops the exit before the link is unloaded.
    EXPECT_TRUE(app.IsMachineLinkLoaded());
    EXPECT_EQ(Placement().size(), 3u);   // the placement is written before the check
}

TEST_F(MainFrameTest, PlacementRoundTripNormalAndMaximized)
{
    {
        // Each block's frame is destroyed at its closing brace, so the next frame reads only what
        // was stored before it.
        CMainFrame frame(app);
        EXPECT_EQ(app.MainWindowShowCommand(), CVarnexApp::kShowMaximized);   // nothing stored
        frame.setGeometry(30, 40, 640, 480);
        // Shown maximized, the frame still stores its normal rectangle, 30,40 and 640,480,
        // together with MaximizeApp 1.
        frame.ShowAs(CVarnexApp::kShowMaximized);
        messages->Answer(fw::IDYES);
        frame.close();
    }
    EXPECT_EQ(Placement(), (Values{{{"General", "AppWindow"}, "30,40"},
                                   {{"General", "AppWindowSize"}, "640,480"},
                                   {{"General", "MaximizeApp"}, "1"}}));
    {
        CMainFrame frame(app);
        EXPECT_EQ(app.MainWindowShowCommand(), CVarnexApp::kShowMaximized);
        // A new frame reads the stored rectangle back and sets the app to show maximized.
        EXPECT_EQ(frame.geometry(), QRect(30, 40, 640, 480));
        // Only MaximizeApp is overwritten. The next frame therefore keeps the same rectangle but
        // gets the normal show command.
        Profile().WriteProfileInt("General", "MaximizeApp", 0);
    }
    CMainFrame frame(app);
    EXPECT_EQ(app.MainWindowShowCommand(), CVarnexApp::kShowNormal);
    EXPECT_EQ(frame.geometry(), QRect(30, 40, 640, 480));
}

TEST_F(MainFrameTest, GarbagePlacementIsClampedToTheScreen)
{
    // Both stored values lie far outside any screen.
    Profile().WriteProfileString("General", "AppWindow", "-90000,99999");
    Profile().WriteProfileString("General", "AppWindowSize", "99999,5");
    CMainFrame frame(app);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame must fit inside the primary screen's available area. A width of 99999 is cut to
    // the screen width, and a height of 5 is raised to at least 120.
    EXPECT_TRUE(screen.contains(frame.geometry())) << frame.geometry().x() << "," << frame.geometry().y();
    EXPECT_EQ(frame.geometry().width(), screen.width());
    EXPECT_GE(frame.geometry().height(), 120);
}

} // namespace
