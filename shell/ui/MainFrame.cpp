/*
 * Builds and runs the main window. In the constructor it creates the menus, the toolbar, the
 * navigator dock and an MDI area holding the document windows. Every command is a QAction named by
 * its command ID, so Command, the toolbar and the status prompts can find it by name. When the
 * current document window changes, that window's child menus are merged into the menu bar, and the
 * merge is undone when the window changes or goes away. Navigator, print and recent-file commands
 * use handlers that are set later through setters. Placement and dock state are read from the
 * profile at start and written on close.
 */
#include "shell/ui/MainFrame.h"

#include "fw/core/AppProfile.h"
#include "fw/core/CommandGuard.h"
#include "fw/core/MessageService.h"
#include "fw/qt/ChildMenus.h"
#include "fw/qt/QtText.h"
#include "model/ui/CommandPrompt.h"
#include "shell/ImportProgram.h"
#include "shell/NavCommand.h"
#include "shell/VarnexApp.h"
#include "shell/WindowPlacement.h"
#include "shell/ui/AboutDlg.h"
#include "shell/ui/ChildFrame.h"
#include "shell/ui/OptionsSheet.h"
#include "shell/ui/FileDialogs.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/SplashWnd.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>

#include <algorithm>

namespace {

// Shown in the status bar whenever no command is being described.
const QString kIdleMessage = QStringLiteral("Ready");

// This is the minimum width the navigator placeholder keeps the dock at.
constexpr int kNavigatorWidth = 180;

const char* const kExitQuestion = "Are you sure you want to exit Varnex?";
const char* const kExitCaption = "Confirm Exiting Varnex";

// The right and bottom edges are exclusive: QRect(10, 20, 100, 50) becomes {10, 20, 110, 70}.
fw::Rect ToFwRect(const QRect& r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// A name shown as a menu entry as it is: each '&' doubled, so that none is taken for a mnemonic.
QString MenuText(QString name)
{
    // "R&D" becomes "R&&D", so the menu shows "R&D".
    return name.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

CMainFrame::CMainFrame(CVarnexApp& app, QWidget* parent)
    : QMainWindow(parent),
      app_(app),
      toolBar_(addToolBar(QStringLiteral("Toolbar"))),
      navigatorBar_(new QDockWidget(QStringLiteral("Navigator"), this)),
      import_(std::make_unique<ImportProgram>(fw::AppProfile(), StartDetached, BrowseForExecutable))
{
    setWindowTitle(QStringLiteral("Varnex"));
    mdiArea_.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(&mdiArea_);
    // The menus must come before CreateToolBar, which looks up its commands by name through
    // Command.
    CreateMenus();
    // Both handlers run on every activation. Each one ignores a repeat of the same window.
    connect(&mdiArea_, &QMdiArea::subWindowActivated, this, &CMainFrame::MergeChildMenus);
    connect(&mdiArea_, &QMdiArea::subWindowActivated, this, &CMainFrame::FocusActivatedWindow);
    CreateToolBar();
    CreateNavigatorBar();
    statusBar()->showMessage(kIdleMessage);
    // The placement is restored before the dock state; the splash screen comes last.
    RestorePlacement();
    RestoreDockState();
    CSplashWnd::ShowSplashScreen(this);
}

CMainFrame::~CMainFrame()
{
    // The MDI area is a member: take it out before the window deletes its central widget, and
    // hear no more of its windows while they go.
    disconnect(&mdiArea_, nullptr, this, nullptr);
    // The merged child menu entries are removed from the bar and menus, and their connections are
    // cut, before the document windows are destroyed.
    UnmergeChildMenus();
    takeCentralWidget();
}

// The object name is the command ID, and the status prompt is looked up by it. A null handler
// leaves the command disabled; otherwise the handler runs through fw::RunGuarded as "CMainFrame::"
// plus the ID.
QAction* CMainFrame::AddCommand(QMenu* menu, const QString& text, const char* name, std::function<void()> handler)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    SetCommandPrompt(*action, name);
    const std::string handlerName = std::string("CMainFrame::") + name;
    if (handler)
        connect(action, &QAction::triggered, this, [handler, handlerName] { fw::RunGuarded(handlerName, handler); });
    else
        action->setEnabled(false);
    return action;
}

QToolBar* CMainFrame::ActiveChildToolBar(const QString& title) const
{
    const QMdiSubWindow* active = mdiArea_.activeSubWindow();
    // The lookup is by object name, so a child window's toolbar is found only if its object name
    // equals its title.
    return active && active->widget() ? active->widget()->findChild<QToolBar*>(title) : nullptr;
}

void CMainFrame::MergeChildMenus()
{
    // The current window stays current while the program is in the background.
    QMdiSubWindow* window = mdiArea_.currentSubWindow();
    // If the window is the same one already merged, nothing changes.
    if (window && window == merged_.window)
        return;
    UnmergeChildMenus();
    merged_.window = window;
    if (!window || !window->widget())
        return;
    merged_.connections.push_back(connect(window, &QObject::destroyed, this, &CMainFrame::UnmergeChildMenus));
    // Each new top-level menu is inserted after the previous one placed, starting after the first
    // bar entry. Take a bar of File, View, Machine, Window, Help and child menus Edit then View.
    // Edit is new and goes after File. View already exists, so its entries are added to View after
    // a separator.
    QAction* previous = menuBar()->actions().value(0);
    for (QMenu* menu : window->widget()->findChildren<QMenu*>(QString::fromLatin1(fw::kChildMenuName))) {
        const QList<QAction*> bar = menuBar()->actions();
        const auto own = std::find_if(bar.begin(), bar.end(), [menu](QAction* a) { return a->menu() && a->text() == menu->title(); });
        if (own == bar.end()) {
            // QList::value returns null past the end, and insertAction with a null target appends
            // at the end of the bar.
            menuBar()->insertAction(bar.value(bar.indexOf(previous) + 1), menu->menuAction());
            merged_.entries.emplace_back(menuBar(), menu->menuAction());
            previous = menu->menuAction();
            continue;
        }
        QMenu* target = (*own)->menu();
        // merged_ owns these separators; resetting merged_ destroys them.
        auto& separator = merged_.separators.emplace_back(std::make_unique<QAction>());
        separator->setSeparator(true);
        target->addAction(separator.get());
        for (QAction* entry : menu->actions()) {
            target->addAction(entry);
            merged_.entries.emplace_back(target, entry);
        }
        // When the shared menu opens, the child menu's aboutToShow also fires, so the child's
        // update handlers still run.
        merged_.connections.push_back(connect(target, &QMenu::aboutToShow, menu, &QMenu::aboutToShow));
        previous = *own;
    }
}

void CMainFrame::FocusActivatedWindow(QMdiSubWindow* window)
{
    // The window active again as the program comes back from the background keeps the focus
    // where it was (the navigator, say).
    if (!window || window == lastActivated_)
        return;
    lastActivated_ = window;
    // Only windows that are CChildFrame get their focus set.
    if (auto* frame = dynamic_cast<CChildFrame*>(window))
        frame->TakeFocus();
}

void CMainFrame::UnmergeChildMenus()
{
    // Each entry is removed from the menu or bar it was added to, and only while both are still
    // there.
    for (const auto& [where, entry] : merged_.entries)
        if (where && entry)
            where->removeAction(entry);
    for (const QMetaObject::Connection& connection : merged_.connections)
        disconnect(connection);
    merged_ = {};
}

QAction* CMainFrame::Command(std::string_view name) const
{
    // Returns the first descendant action with that object name, or null.
    return findChild<QAction*>(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

void CMainFrame::CreateMenus()
{
    using nav::Action;
    using nav::Object;
    // Each command's navigator code is computed once, when the menu is built.
    const auto forward = [this](Action action, Object object) {
        return [this, code = nav::Code(action, object)] { ForwardToNavigator(code); };
    };
    struct Item {
        const char* text;
        Object object;
        const char* newName;
        const char* openName;
    };
    // Each object gets a New command and an Open command, both forwarded to the navigator.
    const Item items[] = {
        {"&Part", Object::part, "ID_FILE_NEW_PART", "ID_FILE_OPEN_PART"},
        {"&Mult", Object::mult, "ID_FILE_NEW_MULT", "ID_FILE_OPEN_MULT"},
        {"&Shape", Object::shape, "ID_FILE_NEW_SHAPE", "ID_FILE_OPEN_SHAPE"},
        {"&Tool", Object::tool, "ID_FILE_NEW_TOOL", "ID_FILE_OPEN_TOOL"},
        {"Mac&hine", Object::machine, "ID_FILE_NEW_MACHINE", "ID_FILE_OPEN_MACHINE"},
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QMenu* fileNew = file->addMenu(QStringLiteral("&New"));
    QMenu* fileOpen = file->addMenu(QStringLiteral("&Open"));
    for (const Item& item : items) {
        AddCommand(fileNew, item.text, item.newName, forward(Action::create, item.object));
        AddCommand(fileOpen, item.text, item.openName, forward(Action::open, item.object));
    }
    AddCommand(file, QStringLiteral("&Create Opposites"), "ID_FILE_CREATE_OPPOSITES", forward(Action::opposites, Object::part));
    QMenu* shopDisk = file->addMenu(QStringLiteral("&Legacy Shop Disk"));
    AddCommand(shopDisk, QStringLiteral("Create &Part"), "ID_FILE_SHOPDISK_PART", forward(Action::shopDisk, Object::part));
    AddCommand(shopDisk, QStringLiteral("Create &Mult"), "ID_FILE_SHOPDISK_MULT", forward(Action::shopDisk, Object::mult));
    AddCommand(file, QStringLiteral("Con&vert Legacy Files"), "ID_FILE_CONVERT_LEGACY", [this] { app_.OnConvertLegacyFiles(); });
    file->addSeparator();
    AddCommand(file, QStringLiteral("N&avigate"), "ID_FILE_NAVIGATE", [this] { OnNavigate(); });
    AddCommand(file, QStringLiteral("&Import"), "ID_FILE_IMPORT", [this] { OnImport(); });
    file->addSeparator();
    QAction* print = AddCommand(file, QStringLiteral("&Print..."), "ID_FILE_PRINT", [this] { if (print_) print_(); });
    print->setShortcut(QKeySequence::Print);
    AddCommand(file, QStringLiteral("Print Set&up..."), "ID_FILE_PRINT_SETUP", [this] { if (printSetup_) printSetup_(); });
    // Recent files are inserted just above this separator, so they appear before Exit.
    recentSeparator_ = file->addSeparator();
    AddCommand(file, QStringLiteral("E&xit"), "ID_APP_EXIT", [this] { close(); });
    // The recent list is built again each time File opens.
    connect(file, &QMenu::aboutToShow, this, [this, file] { FillRecentFiles(file); });

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    QAction* toolBar = AddCommand(view, QStringLiteral("&Toolbar"), "ID_VIEW_TOOLBAR", [this] { toolBar_->setVisible(!toolBar_->isVisible()); });
    QAction* statusBarAction = AddCommand(view, QStringLiteral("&Status Bar"), "ID_VIEW_STATUS_BAR", [this] { statusBar()->setVisible(!statusBar()->isVisible()); });
    QAction* navigator = AddCommand(view, QStringLiteral("&Navigator"), "ID_VIEW_NAVIGATOR", [this] { navigatorBar_->setVisible(!navigatorBar_->isVisible()); });
    view->addSeparator();
    AddCommand(view, QStringLiteral("&Options"), "ID_VIEW_OPTIONS", [this] { OnViewOptions(); });
    // The toolbars of the part programming and hand-mult windows, for the active window that has one.
    struct ChildBar {
        const char* text;
        const char* name;
        const char* title;
    };
    std::vector<std::pair<QAction*, QString>> childBars;
    for (const ChildBar& bar : {ChildBar{"P&rogramming Tools", "ID_VIEW_PROGRAMMING_TOOLS", "Programming Tools"},
                                ChildBar{"&HandMult Tools", "ID_VIEW_HANDMULT_TOOLS", "Hand Mult Tools"}}) {
        const QString title = QString::fromLatin1(bar.title);
        QAction* action = AddCommand(view, QString::fromLatin1(bar.text), bar.name, [this, title] {
            if (QToolBar* found = ActiveChildToolBar(title))
                found->setVisible(found->isHidden());
        });
        action->setCheckable(true);
        childBars.emplace_back(action, title);
    }
    // Toolbar, Status Bar and Navigator are actions 0 to 2, so the two child toolbar commands go
    // in before the separator at index 3.
    view->insertActions(view->actions().at(3), {childBars[0].first, childBars[1].first});
    for (QAction* toggle : {toolBar, statusBarAction, navigator})
        toggle->setCheckable(true);
    // The checks show current visibility each time the menu opens. A child toolbar command is
    // disabled while the active window has no such toolbar.
    connect(view, &QMenu::aboutToShow, this, [this, toolBar, statusBarAction, navigator, childBars] {
        toolBar->setChecked(toolBar_->isVisible());
        statusBarAction->setChecked(statusBar()->isVisible());
        navigator->setChecked(navigatorBar_->isVisible());
        for (const auto& [action, title] : childBars) {
            QToolBar* found = ActiveChildToolBar(title);
            action->setEnabled(found != nullptr);
            action->setChecked(found && !found->isHidden());
        }
    });

    // The machine commands are carried out by the machine link.
    QMenu* machine = menuBar()->addMenu(QStringLiteral("&Machine"));
    struct MachineEntry {
        const char* text;
        const char* name;
        MachineCommand command;
    };
    static constexpr MachineEntry machineEntries[] = {
        {"Machine &Setup", "ID_MACHINE_SETUP", MachineCommand::setup},
        {"&Manual Screen", "ID_MACHINE_MANUAL_SCREEN", MachineCommand::manualScreen},
        {"Machine &Tool Bar", "ID_MACHINE_TOOLBAR", MachineCommand::toolBar},
        {"Show &View", "ID_MACHINE_SHOW_VIEW", MachineCommand::showView},
        {"Show &Global Message", "ID_MACHINE_GLOBAL_MESSAGE", MachineCommand::globalMessage},
    };
    std::vector<std::pair<QAction*, MachineCommand>> machineActions;
    for (const MachineEntry& e : machineEntries)
        machineActions.emplace_back(AddCommand(machine, QString::fromLatin1(e.text), e.name,
                                               [this, c = e.command] { app_.OnMachineCommand(c); }),
                                    e.command);
    // Greyed as the link's state says, from the start and each time the menu opens.
    const auto greyMachineCommands = [this, machineActions] {
        for (const auto& [action, command] : machineActions)
            action->setEnabled(app_.IsMachineCommandEnabled(command));
    };
    greyMachineCommands();
    connect(machine, &QMenu::aboutToShow, this, greyMachineCommands);

    CreateWindowMenu();

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    AddCommand(help, QStringLiteral("&Help"), "ID_HELP", [this] { app_.OnHelp(); });
    QAction* machineHelp = AddCommand(help, QStringLiteral("&TorvMachine Help"), "ID_HELP_TORVMACHINE", [this] { app_.OnTorvMachineHelp(); });
    help->addSeparator();
    AddCommand(help, QStringLiteral("&About Varnex..."), "ID_APP_ABOUT", [this] { OnAppAbout(); });
    // Whether machine help is offered is asked again each time Help opens.
    connect(help, &QMenu::aboutToShow, this, [this, machineHelp] { machineHelp->setEnabled(app_.CanShowTorvMachineHelp()); });
}

void CMainFrame::CreateWindowMenu()
{
    QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
    const std::vector<QAction*> arrange = {
        AddCommand(window, QStringLiteral("&Cascade"), "ID_WINDOW_CASCADE", [this] { mdiArea_.cascadeSubWindows(); }),
        AddCommand(window, QStringLiteral("&Tile"), "ID_WINDOW_TILE_HORZ", [this] { mdiArea_.tileSubWindows(); }),
        AddCommand(window, QStringLiteral("&Arrange Icons"), "ID_WINDOW_ARRANGE", [this] { ArrangeIcons(); }),
    };
    windowListSeparator_ = window->addSeparator();
    connect(window, &QMenu::aboutToShow, this, [this, window, arrange] {
        // The arrange commands are enabled only while at least one document window exists.
        for (QAction* action : arrange)
            action->setEnabled(!mdiArea_.subWindowList().isEmpty());
        FillWindowList(*window);
    });
    // The window keys; the menu does not list them. They act on the active document window
    // whatever has the focus in the main window; no document window binds them itself.
    struct Key {
        const char* name;
        QList<QKeySequence> keys;
        std::function<void()> run;
    };
    const Key keys[] = {
        {"ID_NEXT_WINDOW", {QKeySequence(Qt::CTRL | Qt::Key_F6)}, [this] { mdiArea_.activateNextSubWindow(); }},
        {"ID_PREV_WINDOW", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6)}, [this] { mdiArea_.activatePreviousSubWindow(); }},
        {"ID_CLOSE_WINDOW", {QKeySequence(Qt::CTRL | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_W)},
         [this] {
             if (QMdiSubWindow* active = mdiArea_.activeSubWindow())
                 active->close();
         }},
    };
    for (const Key& key : keys) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(key.name));
        action->setShortcuts(key.keys);
        connect(action, &QAction::triggered, this,
                [run = key.run, handler = std::string("CMainFrame::") + key.name] { fw::RunGuarded(handler, run); });
        // The actions belong to the main window with the default window shortcut context.
        addAction(action);
    }
}

void CMainFrame::FillWindowList(QMenu& window)
{
    // The old entries go once the menu's signal is over.
    for (QAction* action : windowActions_) {
        window.removeAction(action);
        action->deleteLater();
    }
    windowActions_.clear();
    const QList<QMdiSubWindow*> windows = mdiArea_.subWindowList();
    windowListSeparator_->setVisible(!windows.isEmpty());
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* child = windows[i];
        QString title = child->windowTitle();
        // The "[*]" placeholder becomes "*" for a modified window and is removed otherwise.
        title.replace(QStringLiteral("[*]"), child->isWindowModified() ? QStringLiteral("*") : QString());
        title = MenuText(title);
        // Only the first nine windows get mnemonics &1 to &9; the tenth has its title alone.
        auto* action = new QAction(i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(title) : title, &window);
        action->setCheckable(true);
        action->setChecked(child == mdiArea_.activeSubWindow());
        action->setStatusTip(QStringLiteral("Activate this window"));
        // The guarded pointer makes the entry do nothing if its window closed before the entry was
        // chosen.
        connect(action, &QAction::triggered, this, [this, child = QPointer<QMdiSubWindow>(child)] {
            if (child)
                mdiArea_.setActiveSubWindow(child);
        });
        window.addAction(action);
        windowActions_.push_back(action);
    }
}

void CMainFrame::ArrangeIcons()
{
    // The minimized windows in a row along the bottom of the area, from the left.
    const QRect area = mdiArea_.viewport()->rect();
    int x = area.left();
    for (QMdiSubWindow* child : mdiArea_.subWindowList(QMdiArea::CreationOrder)) {
        if (!child->isMinimized())
            continue;
        const QSize size = child->size();
        // QRect::bottom is inclusive, hence the +1. In a viewport 600 high, a window 30 high lands
        // at y 570, and windows 160 wide go at x 0, 160, 320.
        child->move(x, area.bottom() + 1 - size.height());
        x += size.width();
    }
}

void CMainFrame::CreateToolBar()
{
    toolBar_->setObjectName(QStringLiteral("Toolbar"));
    QStyle* s = style();
    const std::pair<QStyle::StandardPixmap, const char*> buttons[] = {
        {QStyle::SP_FileIcon, "ID_FILE_NEW_PART"},
        {QStyle::SP_DirOpenIcon, "ID_FILE_OPEN_PART"},
        {QStyle::SP_FileDialogNewFolder, "ID_FILE_NEW_MULT"},
        {QStyle::SP_DialogOpenButton, "ID_FILE_OPEN_MULT"},
        {QStyle::SP_MessageBoxInformation, "ID_APP_ABOUT"},
    };
    for (const auto& [icon, name] : buttons) {
        // Command must find each of these names. CreateMenus has made all of them by this point.
        QAction* command = Command(name);
        command->setIcon(s->standardIcon(icon));
        toolBar_->addAction(command);
    }
}

void CMainFrame::CreateNavigatorBar()
{
    navigatorBar_->setObjectName(QStringLiteral("NavigatorBar"));
    navigatorBar_->setAllowedAreas(Qt::LeftDockWidgetArea);
    // Only closing is allowed: the dock can be neither moved nor floated, and it stays in the left
    // area.
    navigatorBar_->setFeatures(QDockWidget::DockWidgetClosable);
    // The navigator control goes here; until it does, the bar keeps a usable width.
    auto* placeholder = new QWidget(navigatorBar_);
    placeholder->setMinimumWidth(kNavigatorWidth);
    navigatorBar_->setWidget(placeholder);
    addDockWidget(Qt::LeftDockWidgetArea, navigatorBar_);
    // Ctrl+S with the focus in the navigator saves the active document window; with the focus in
    // a document window its own Save takes the key.
    auto* save = new QAction(navigatorBar_);
    save->setObjectName(QStringLiteral("ID_FILE_SAVE"));
    save->setShortcut(QKeySequence::Save);
    save->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(save, &QAction::triggered, this, [this] { fw::RunGuarded("CMainFrame::OnFileSave", [this] { SaveActiveWindow(); }); });
    navigatorBar_->addAction(save);
}

void CMainFrame::SaveActiveWindow()
{
    QMdiSubWindow* active = mdiArea_.currentSubWindow();
    if (!active)
        return;
    const QKeySequence key(QKeySequence::Save);
    // The first enabled action in the window that is bound to the standard Save key is triggered.
    // When there is none, nothing happens.
    for (QAction* action : active->findChildren<QAction*>())
        if (action->shortcuts().contains(key) && action->isEnabled()) {
            action->trigger();
            return;
        }
}

void CMainFrame::RestorePlacement()
{
    const MainWindowPlacement placement = ReadMainWindowPlacement(fw::AppProfile());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The default rectangle is 80% of the screen, placed 10% in from each side. A 1920×1080 area
    // at 0,0 gives 192,108 with size 1536×864.
    const QRect defaultRect(screen.left() + screen.width() / 10, screen.top() + screen.height() / 10,
                            screen.width() * 4 / 5, screen.height() * 4 / 5);
    const fw::Rect r = MainWindowRect(placement, ToFwRect(defaultRect), ToFwRect(screen));
    setGeometry(r.left, r.top, r.Width(), r.Height());
    // Whether to maximize is passed to the application as a show command. ShowAs accepts values of
    // this kind.
    app_.SetMainWindowShowCommand(placement.maximized ? CVarnexApp::kShowMaximized : CVarnexApp::kShowNormal);
}

void CMainFrame::RestoreDockState()
{
    const std::string state = fw::AppProfile().GetProfileString(kDockStateSection, kDockStateEntry);
    // With no stored state, the layout stays as the constructor set it up.
    if (!state.empty())
        restoreState(QByteArray::fromBase64(QByteArray::fromStdString(state)));
}

void CMainFrame::ShowAs(int showCommand)
{
    if (showCommand == CVarnexApp::kShowMaximized)
        showMaximized();
    else
        showNormal();
}

void CMainFrame::SavePlacement()
{
    fw::Profile& profile = fw::AppProfile();
    // While the window is maximized, normalGeometry is the size it returns to, so that size is the
    // one stored. geometry is the fallback while normalGeometry is not valid.
    WriteMainWindowPlacement(profile, ToFwRect(normalGeometry().isValid() ? normalGeometry() : geometry()), isMaximized());
    profile.WriteProfileString(kDockStateSection, kDockStateEntry, saveState().toBase64().toStdString());
}

void CMainFrame::SetNavigatorHandlers(std::function<void(int)> onFileCommand, std::function<void(bool)> enableRunMenu)
{
    navigatorCommand_ = std::move(onFileCommand);
    enableRunMenu_ = std::move(enableRunMenu);
}

void CMainFrame::EnableRunMenu(bool enable)
{
    if (enableRunMenu_)
        enableRunMenu_(enable);
}

void CMainFrame::ForwardToNavigator(int code)
{
    // Until a navigator handler is set, the code goes straight to the application with no target.
    if (navigatorCommand_)
        navigatorCommand_(code);
    else
        app_.DoNavAction(code, nullptr);
}

void CMainFrame::SetPrintCommands(std::function<void()> print, std::function<void()> printSetup)
{
    print_ = std::move(print);
    printSetup_ = std::move(printSetup);
}

void CMainFrame::SetRecentFiles(std::function<std::vector<std::string>()> list,
                                std::function<void(const std::string&)> open)
{
    recentFiles_ = std::move(list);
    openRecent_ = std::move(open);
}

void CMainFrame::FillRecentFiles(QMenu* file)
{
    for (QAction* action : recentActions_) {
        file->removeAction(action);
        action->deleteLater();
    }
    recentActions_.clear();
    if (!recentFiles_)
        return;
    const std::vector<std::string> files = recentFiles_();
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Files are numbered &1, &2 and so on, in the order the list function gives them.
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(MenuText(fw::ToQString(files[i]))), file);
        // Each entry's status tip comes from the prompt of ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE2
        // and so on, matching its place in the list.
        action->setStatusTip(FindCommandPrompt("ID_FILE_MRU_FILE" + std::to_string(i + 1)).status);
        connect(action, &QAction::triggered, this, [this, path = files[i]] {
            fw::RunGuarded("CMainFrame::OnOpenRecentFile", [&] { openRecent_(path); });
        });
        // Inserting before recentSeparator_ keeps the list above Exit.
        file->insertAction(recentSeparator_, action);
        recentActions_.push_back(action);
    }
    // The separator above the list is made once, shown only while there are files to list.
    if (!recentTopSeparator_)
        recentTopSeparator_ = file->insertSeparator(recentSeparator_);
    if (!files.empty())
        file->insertAction(recentActions_.front(), recentTopSeparator_);
    recentTopSeparator_->setVisible(!files.empty());
}

void CMainFrame::ShowHelp(const std::filesystem::path& file)
{
    // One help window is made on first use and reused after that. WA_DeleteOnClose frees it when
    // it is closed.
    if (!help_) {
        help_ = new CHelpWindow(this);
        help_->setAttribute(Qt::WA_DeleteOnClose);
    }
    help_->ShowFile(file);
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void CMainFrame::OnViewOptions()
{
    // The sheet gets two folder browsers: one gives Windows-form paths, and one gives Linux
    // folders for the drive table.
    COptionsSheet sheet(
        fw::AppProfile(),
        [this](const std::string& shown) { return BrowseForFolder(this, QStringLiteral("Choose a Directory"), shown); },
        [this](const QString& shown) { return BrowseForLinuxFolder(this, QStringLiteral("Choose the Drive's Folder"), shown); },
        this);
    sheet.exec();
}

void CMainFrame::OnAppAbout()
{
    CAboutDlg about(this);
    about.exec();
}

void CMainFrame::OnImport()
{
    import_->Run();
}

void CMainFrame::OnNavigate()
{
    navigatorBar_->show();
    // The focus goes to the dock's widget, which is the placeholder for now.
    navigatorBar_->widget()->setFocus();
}

bool CMainFrame::event(QEvent* e)
{
    // An empty tip, such as when the pointer leaves a menu entry, shows the idle message instead
    // of clearing the status bar.
    if (e->type() == QEvent::StatusTip && static_cast<QStatusTipEvent*>(e)->tip().isEmpty()) {
        statusBar()->showMessage(kIdleMessage);
        return true;
    }
    return QMainWindow::event(e);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The event is ignored first, so that declining the question, a failed save or an early return
    // from the guarded handler all leave the window open. Only the last step accepts the event.
    event->ignore();
    fw::RunGuarded("CMainFrame::OnClose", [&] {
        if (fw::Messages().MessageBox(kExitQuestion, kExitCaption, fw::MB_YESNO | fw::MB_ICONEXCLAMATION) != fw::IDYES)
            return;
        // The placement is saved before the documents, so it is written even when saving the
        // documents then stops the exit.
        SavePlacement();
        if (!app_.SaveAllModified())
            return;
        app_.UnloadTorvMachine();
        EnableRunMenu(false);
        event->accept();
    });
}
