/*
 * Hosts the part programming window. A vertical splitter holds the pattern form above a tab view
 * of face pages, and a status bar shows pattern details. Each command id owns a QAction plus a
 * Route, which pairs a run function with an enabled test. AddRoute registers both, the toolbar and
 * menus are built from id lists, and Execute checks the test before running the command guarded
 * and refreshing every action's enabled state. The tab view's PageSelected signal makes a face
 * page current_ and passes its tool, pattern list and reference plane to the pattern form. Dialogs
 * run through RunDialog, which an optional runDialog_ hook can replace. The window's geometry and
 * splitter position are saved to and restored from the application profile.
 */
#include "partprog/ui/SplitterFrame.h"

#include "fw/core/AppProfile.h"
#include "fw/core/CommandGuard.h"
#include "fw/qt/ChildMenus.h"
#include "fw/qt/QtText.h"
#include "fw/qt/RestoredGeometry.h"
#include "fw/qt/ViewFrame.h"
#include "model/ui/CommandPrompt.h"
#include "model/ui/DimDlg.h"
#include "partprog/FaceTool.h"
#include "partprog/PartDoc.h"
#include "partprog/PatternStatus.h"
#include "partprog/ui/AngleDlg.h"
#include "partprog/ui/FaceView.h"
#include "partprog/ui/PatternView.h"
#include "partprog/ui/RefDialog.h"
#include "partprog/ui/StencilDlg.h"
#include "partprog/ui/StencilListView.h"
#include "partprog/ui/TabView.h"
#include "partprog/ui/TriangDlg.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

#include <span>
#include <vector>

namespace {

// Profile keys. kRetain, read from kRetainSection, decides whether RestoreLayout uses the saved
// rectangle at all.
constexpr const char* kMaximize = "MaximizePattern";
constexpr const char* kPane = "PatternTabPane";
constexpr const char* kRect = "PatternView";
constexpr const char* kRetainSection = "Current Settings";
constexpr const char* kRetain = "Retain Part Programming Window Position";

} // namespace

// Both views are parented to the splitter.
CSplitterFrame::CSplitterFrame(CPartDoc& doc, DetailSettings& details, QWidget* parent)
    : QMainWindow(parent), doc_(doc), splitter_(new QSplitter(Qt::Vertical, this)),
      patternView_(new CPatternView(doc, details, splitter_)), tabView_(new CTabView(doc, details, splitter_))
{
    setObjectName("CSplitterFrame");
    setWindowTitle(fw::ToQString(doc.GetTitle()));
    splitter_->addWidget(patternView_);
    splitter_->addWidget(tabView_);
    // Stretch factor 1 on the tab view sends extra height to the lower pane.
    splitter_->setStretchFactor(1, 1);
    setCentralWidget(splitter_);
    // Status panes are named 106 plus their index.
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        panes_[i] = new QLabel(this);
        panes_[i]->setObjectName(QString::number(106 + int(i)));
        statusBar()->addPermanentWidget(panes_[i]);
    }
    // The pattern view's triangulation dialog goes through this frame's RunDialog, so one hook
    // covers every dialog here.
    patternView_->SetDialogRunner([this](CTriangDlg& dialog) { return RunDialog(dialog); });
    // This must be connected before OnUpdate below, whose Refresh emits PatternStatus to fill the
    // status panes.
    connect(patternView_, &CPatternView::PatternStatus, this, &CSplitterFrame::ShowPatternStatus);
    connect(tabView_, &CTabView::PageSelected, this, &CSplitterFrame::OnFaceViewCurrent);
    // A new tool leaves what is typed in the form as it is.
    connect(tabView_, &CTabView::CurrentToolChanged, this,
            [this](CFaceView* view) { patternView_->SetCurrentTool(view->GetTool()); });
    // The commands are built before the first updates, so the UpdateCommands calls those updates
    // trigger find every route and action.
    BuildCommands();
    tabView_->OnInitialUpdate();
    patternView_->OnUpdate(nullptr, 0, nullptr);
    UpdateCommands();
}

// Only a list window that still exists is deleted here. A closed list has already deleted itself
// because of WA_DeleteOnClose.
CSplitterFrame::~CSplitterFrame()
{
    if (stencilList_)
        delete stencilList_.data();
}

// The height is twice the form's, plus the splitter handle, plus the bars around the central
// widget. For example, a 400x150 form, 5-pixel handle and 60 pixels of bars give 400x365.
QSize CSplitterFrame::sizeHint() const
{
    const QSize form = patternView_->sizeHint();
    const int bars = QMainWindow::sizeHint().height() - splitter_->sizeHint().height();
    return {form.width(), 2 * form.height() + splitter_->handleWidth() + bars};
}

// Walks up from the child to the nearest CSplitterFrame. With none found, the child's top-level
// window is closed. A child that is an fw::View closes through CloseViewFrame, anything else by
// closing the host.
void CSplitterFrame::CloseFrameOf(QWidget* child)
{
    QWidget* widget = child;
    while (widget && !qobject_cast<CSplitterFrame*>(widget))
        widget = widget->parentWidget();
    auto* frame = static_cast<CSplitterFrame*>(widget);
    QWidget& host = frame ? frame->Host() : *child->window();
    if (auto* view = dynamic_cast<fw::View*>(child))
        fw::CloseViewFrame(*view, host);
    else
        host.close();
}

// The nearest MDI subwindow is the host. If there is none, the top-level window is used when the
// frame has a parent, and the frame itself when it has none.
QWidget& CSplitterFrame::Host() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(w))
            return *w;
    return parentWidget() ? *window() : const_cast<CSplitterFrame&>(*this);
}

CFaceView* CSplitterFrame::CurrentFaceView() const { return current_; }

CStencilListView* CSplitterFrame::StencilList() const { return stencilList_; }

QAction* CSplitterFrame::Action(int command) const
{
    const auto found = actions_.find(command);
    return found == actions_.end() ? nullptr : found->second;
}

// The prompt is split on a newline: the first part is the status tip and the last the tool tip.
// With no newline, both tips get the same text, and an empty prompt gives both empty.
void CSplitterFrame::AddRoute(int command, const char* text, const char* prompt, Route route)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QString::number(command));
    const QStringList parts = QString::fromLatin1(prompt).split(QLatin1Char('\n'));
    action->setStatusTip(parts.front());
    action->setToolTip(parts.back());
    connect(action, &QAction::triggered, this, [this, command] { Execute(command); });
    actions_[command] = action;
    routes_[command] = std::move(route);
}

void CSplitterFrame::BuildCommands()
{
    // A route built this way runs only with a current face page and is enabled exactly when one
    // exists.
    const auto face = [this](auto method) {
        return Route{[this, method] { if (current_) method(*current_); }, [this] { return bool(current_); }};
    };
    const auto plane = [&](int command) { return face([command](CFaceView& v) { v.ApplyRefPlaneCommand(command); }); };
    // Flip, Flop and Rotate are enabled only for a shape whose description type is "PL".
    const auto isPlate = [this] { return doc_.GetPartShape() && doc_.GetPartShape()->GetDesctp() == "PL"; };
    const auto hasPatterns = [this] { return patternView_->Editor().HasPatterns(); };
    const auto never = [] { return false; };

    // The Save commands run nothing and are never enabled.
    AddRoute(ID_FILE_SAVE, "&Save", "Save", {[] {}, never});
    AddRoute(ID_FILE_SAVE_NEW, "Save/New", "", {[] {}, never});
    SetCommandPrompt(*actions_.at(ID_FILE_SAVE_NEW), "ID_FILE_SAVE_NEW");   // the program's prompt of Save/New
    AddRoute(ID_FILE_SAVE_AS, "Save &As...", "Save As", {[] {}, never});
    AddRoute(ID_CUSTOMIZE, "Custo&mize", "Customize all Reference Plane Data\nCustom Reference Plane",
             {[this] { CustomPlane(); }, [this] { return bool(current_); }});
    AddRoute(ID_ROTATE_DEGREES, "&Rotate (Degrees)", "Rotate reference plane to a given angle\nRotate Degrees",
             {[this] { RotateDegrees(); }, [this] { return bool(current_); }});
    AddRoute(ID_HORIZONTAL, "&Horizontal", "Set reference plane horizontal\nHorizontal", plane(planeHorizontal));
    AddRoute(ID_TOP, "&Top", "Program from the top down\nTop Down", plane(planeTop));
    AddRoute(ID_BOTTOM, "&Bottom", "Program from the bottom up\nBottom Up", plane(planeBottom));
    AddRoute(ID_CENTER, "&Center", "Program from the Center out\nCenter Out", plane(planeCenter));
    AddRoute(ID_START, "&Start", "Program from the left end\nLeft", plane(planeStart));
    AddRoute(ID_END, "&End", "Program from the right end\nRight", plane(planeEnd));
    AddRoute(ID_CENTERED_DOWN, "Centered &Down", "Program vertical centered holes from the top down\nVertical Down",
             plane(planeCenteredDown));
    AddRoute(ID_CENTERED_UP, "Centered &Up", "Program vertical centered hoes from the bottom up\nVertical Up",
             plane(planeCenteredUp));
    AddRoute(ID_ADD_X, "&Add X", "Offset the reference plane from its current location\nAdd X",
             {[this] { AddX(); }, [this] { return bool(current_); }});
    AddRoute(ID_CYCLE_TYPE, "C&ycle Pattern Type",
             "Cycles the Pattern Type between [A]bove, [B]elow, and [C]enter\nPattern Type", plane(planeCycleType));
    AddRoute(ID_MIRROR, "&Mirror", "Mirror", {[this] { patternView_->Mirror(); }, hasPatterns});
    AddRoute(ID_FACE_COPY, "&Face Copy", "Copy current Pattern to the opposite face\nFace Copy",
             {[this] { patternView_->FaceCopy(); }, [this] { return current_ && current_->CanFaceCopy(); }});
    AddRoute(ID_TRIANGULATE, "Tri&angulate", "Triangulate",
             {[this] { patternView_->Triangulate(); }, [this] { return patternView_->CanTriangulate(); }});
    AddRoute(ID_CHOOSE_TOOL, "Choose &Tool", "Choose tool for current face from tool files\nTool",
             face([](CFaceView& v) { v.ChooseTool(); }));
    AddRoute(ID_CHOOSE_GLOBAL_TOOL, "Choose &Global Tool", "Global Tool",
             {[this] { ChooseGlobalTool(); }, [this] { return tabView_->GetPageCount() > 0; }});
    AddRoute(ID_COPY_TOOL, "&Copy Tool to Pattern", "Copy Tool", {[this] { patternView_->CopyTool(); }, hasPatterns});
    AddRoute(ID_STENCIL, "&Stencil", "Stencil", {[this] { NewStencil(); }, [this] { return bool(doc_.GetPartShape()); }});
    AddRoute(ID_STENCIL_LIST, "Stencil &List", "Stencil List",
             {[this] { OpenStencilList(); }, [this] { return bool(doc_.GetPartShape()); }});
    AddRoute(ID_FLIP, "&Flip", "Flip On Unit Axis", {[this] { patternView_->Flip(); }, isPlate});
    AddRoute(ID_FLOP, "F&lop", "Roll On X Axis", {[this] { patternView_->Flop(); }, isPlate});
    AddRoute(ID_ROTATE, "&Rotate", "Rotate", {[this] { patternView_->Rotate(); }, isPlate});
    AddRoute(ID_DELETE_PATTERN, "&Delete Pattern", "Delete Pattern", {[this] { patternView_->Delete(); }, hasPatterns});
    AddRoute(ID_VIEW_PATTERN_WINDOW, "&Pattern Window", "Pattern Window",
             {[this] { ActivatePane(*patternView_); }, [] { return true; }});
    AddRoute(ID_VIEW_MATERIAL_WINDOW, "&Material Window", "Material Window", {[this] {
                 CFaceView* page = tabView_->GetPage(tabView_->GetCurrentPage());
                 ActivatePane(page ? static_cast<QWidget&>(*page) : *tabView_);
             }, [] { return true; }});

    QToolBar* toolBar = addToolBar("Programming Tools");
    toolBar->setObjectName("Programming Tools");
    // 0 marks a separator. toolBarActions_ keeps a nullptr there, so its entries line up
    // one-for-one with the toolbar's.
    const int order[] = {ID_FILE_SAVE, ID_FILE_SAVE_NEW, 0, ID_CUSTOMIZE, ID_ROTATE_DEGREES, ID_HORIZONTAL, ID_TOP,
                         ID_BOTTOM, ID_CENTER, ID_START, ID_END, ID_CENTERED_DOWN, ID_CENTERED_UP, ID_ADD_X,
                         ID_CYCLE_TYPE, 0, ID_MIRROR, ID_FACE_COPY, ID_TRIANGULATE, 0, ID_CHOOSE_TOOL,
                         ID_CHOOSE_GLOBAL_TOOL, ID_COPY_TOOL, 0, ID_STENCIL, ID_STENCIL_LIST, ID_FLIP, ID_FLOP, ID_ROTATE};
    for (const int command : order) {
        if (command == 0) {
            toolBar->addSeparator();
            toolBarActions_.push_back(nullptr);
        } else {
            toolBar->addAction(actions_.at(command));
            toolBarActions_.push_back(actions_.at(command));
        }
    }
    BuildMenus();
}

void CSplitterFrame::BuildMenus()
{
    // The menu lists use 0 for a separator and -1 for the Reference Plane submenu. A command with
    // either id would be read as a marker.
    constexpr int separator = 0;
    constexpr int planeMenu = -1;
    struct MenuItems {
        const char* title;
        std::vector<int> commands;
    };
    const MenuItems menus[] = {
        {"&Edit", {ID_DELETE_PATTERN, ID_MIRROR, ID_FACE_COPY, separator, ID_STENCIL}},
        {"&View", {ID_VIEW_MATERIAL_WINDOW, ID_VIEW_PATTERN_WINDOW, ID_STENCIL_LIST}},
        {"&Tools", {ID_CHOOSE_TOOL, ID_CHOOSE_GLOBAL_TOOL, ID_COPY_TOOL, separator, planeMenu, separator,
                    ID_TRIANGULATE, ID_FLIP, ID_FLOP, ID_ROTATE}},
    };
    const int planeCommands[] = {ID_TOP, ID_BOTTOM, ID_CENTER, ID_START, ID_END, ID_CENTERED_DOWN, ID_CENTERED_UP,
                                 ID_CYCLE_TYPE, ID_HORIZONTAL, separator, ID_CUSTOMIZE, ID_ROTATE_DEGREES, ID_ADD_X};
    const auto fill = [this, &planeCommands](QMenu& menu, std::span<const int> commands) {
        for (const int command : commands) {
            if (command == separator) {
                menu.addSeparator();
            } else if (command == planeMenu) {
                QMenu* plane = menu.addMenu("Reference &Plane");
                for (const int planeCommand : planeCommands) {
                    if (planeCommand == separator)
                        plane->addSeparator();
                    else
                        plane->addAction(actions_.at(planeCommand));
                }
            } else {
                menu.addAction(actions_.at(command));
            }
        }
    };
    for (const MenuItems& items : menus) {
        auto* menu = new QMenu(items.title, this);
        menu->setObjectName(fw::kChildMenuName);
        fill(*menu, items.commands);
        // Enabled states are re-evaluated each time a menu opens.
        connect(menu, &QMenu::aboutToShow, this, &CSplitterFrame::UpdateCommands);
        menus_.push_back(menu);
    }
}

// The pane itself is used if it takes tab focus, else its remembered focus widget. Failing both,
// the first enabled, visible descendant that takes tab focus is found by following the focus
// chain. The pane itself is the last resort.
void CSplitterFrame::ActivatePane(QWidget& pane)
{
    QWidget* target = (pane.focusPolicy() & Qt::TabFocus) ? &pane : pane.focusWidget();
    for (QWidget* w = pane.nextInFocusChain(); !target && w && w != &pane; w = w->nextInFocusChain())
        if (pane.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(&pane))
            target = w;
    (target ? target : &pane)->setFocus(Qt::OtherFocusReason);
}

// An unknown or disabled command returns false without running. After a run, every action's
// enabled state is refreshed.
bool CSplitterFrame::Execute(int command)
{
    const auto found = routes_.find(command);
    if (found == routes_.end() || !found->second.enabled())
        return false;
    fw::RunGuarded("CSplitterFrame::OnCmdMsg", found->second.run);
    UpdateCommands();
    return true;
}

void CSplitterFrame::UpdateCommands()
{
    for (const auto& [command, route] : routes_)
        actions_.at(command)->setEnabled(route.enabled());
}

int CSplitterFrame::RunDialog(QDialog& dialog) { return runDialog_ ? runDialog_(dialog) : dialog.exec(); }

// A null page is ignored. SetCurrentFaceList reloads the form and, through its status signal,
// calls UpdateCommands while current_ is still the old page, so the UpdateCommands at the end is
// the one that reflects the new page.
void CSplitterFrame::OnFaceViewCurrent(CFaceView* view)
{
    if (!view)
        return;
    patternView_->SetCurrentTool(view->GetTool());
    patternView_->SetCurrentFaceList(view->GetPatternList());
    patternView_->SetCurrentRefPlane(&view->GetRefPlane());
    current_ = view;
    UpdateCommands();
}

// There are six status texts. A pane with empty text is hidden rather than left blank.
void CSplitterFrame::ShowPatternStatus(const CPattern* pattern)
{
    const std::array<std::string, 6> texts = PatternStatusTexts(pattern);
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        const QString text = fw::ToQString(texts[i]);
        panes_[i]->setText(text);
        panes_[i]->setHidden(text.isEmpty());
    }
    UpdateCommands();
}

// With no current page, the first page is made current first. If there are no pages or no tool is
// chosen, nothing else changes.
void CSplitterFrame::ChooseGlobalTool()
{
    if (!current_)
        OnFaceViewCurrent(tabView_->GetPage(0));
    if (!current_)
        return;
    current_->ChooseTool();
    const CPartTool* tool = current_->GetTool();
    if (!tool)
        return;
    // The others take a copy of the tool itself: a tool without a file of its short name (the
    // default tool) reaches them all the same.
    for (int i = 0; i < tabView_->GetPageCount(); ++i)
        if (CFaceView* page = tabView_->GetPage(i); page != current_)
            page->SetFaceTool(*tool);
}

// The stencil is built from the dialog's X, U and text in the document's measuring system. Views
// are updated only when AddStencil reports success.
void CSplitterFrame::NewStencil()
{
    CStencilDlg dialog(this);
    dialog.SetMeasuringSystem(doc_.GetMeasuringSystem());
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    auto mark = std::make_unique<CStencilPattern>(dialog.GetX(), dialog.GetU(), dialog.GetText(), doc_.GetMeasuringSystem());
    if (doc_.AddStencil(mark))
        doc_.UpdateAllViews(nullptr);
}

// Only one list window exists at a time, and a second request raises it. The window is top-level
// but owned by the frame and is registered as a document view. Its New Stencil request goes
// through Execute, so the enabled test applies. Its size fits the columns and ten rows below the
// header.
void CSplitterFrame::OpenStencilList()
{
    if (stencilList_) {
        stencilList_->raise();
        return;
    }
    auto* list = new CStencilListView(this);
    list->setWindowFlag(Qt::Window);
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->setWindowTitle("Stencil List");
    doc_.AddView(list);
    list->OnInitialUpdate();
    connect(list, &CStencilListView::NewStencilRequested, this, [this] { Execute(ID_STENCIL); });
    list->resize(list->ColumnsWidth() + 4, list->horizontalHeader()->height() + 10 * list->fontMetrics().height() + 8);
    stencilList_ = list;
    list->show();
}

// The dialog runs only with a current page. The rotation is counterclockwise only when that
// direction is chosen.
void CSplitterFrame::RotateDegrees()
{
    CAngleDlg dialog(this);
    dialog.SetTitle("Rotate Degrees");
    if (current_ && RunDialog(dialog) == QDialog::Accepted)
        current_->RotatePlane(dialog.GetAngle(), dialog.GetDirection() == CAngleDlg::counterClockwise);
}

void CSplitterFrame::CustomPlane()
{
    if (!current_)
        return;
    CRefPlane& plane = current_->GetRefPlane();
    CRefDialog dialog(this);
    CRefDialog::Values& v = dialog.GetValues();
    // Directions map '-' to true. Pattern type maps 'B' to 1, 'C' to 2 and anything else to 0. v
    // refers to the dialog's own values, so what the user edits is read back below.
    v = {plane.GetStartX().GetValue(), plane.GetStartU().GetValue(), plane.GetRise().GetValue(),
         plane.GetRun().GetValue(), plane.GetXDirection() == '-', plane.GetUDirection() == '-',
         plane.GetPatternType() == 'B' ? 1 : plane.GetPatternType() == 'C' ? 2 : 0, doc_.GetMeasuringSystem()};
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    plane.SetFromDialog(v.startX, v.startU, v.xDirection, v.uDirection, v.rise, v.run, v.patternType);
    // The page is repainted because the plane changed underneath it.
    current_->viewport()->update();
}

void CSplitterFrame::AddX()
{
    CDimDlg dialog(this);
    dialog.SetTitle("AddX");
    dialog.SetMeasuringSystem(doc_.GetMeasuringSystem());
    // The dialog runs only with a current page, and the accepted length is added to its reference
    // plane.
    if (current_ && RunDialog(dialog) == QDialog::Accepted)
        current_->AddX(dialog.GetLength());
}

void CSplitterFrame::SaveLayout() const
{
    fw::Profile& profile = fw::AppProfile();
    const QWidget& host = Host();
    profile.WriteProfileInt(kLayoutSection, kMaximize, host.isMaximized() ? 1 : 0);
    // value(0) stores 0 if the splitter has no panes.
    profile.WriteProfileInt(kLayoutSection, kPane, splitter_->sizes().value(0));
    const QRect r = fw::RestoredGeometry(host);
    // The stored right and bottom edges are exclusive. A 300x200 window at (10, 20) has right 309
    // and bottom 219, so it is written as 10, 20, 310, 220.
    profile.WriteProfileString(kLayoutSection, kRect, FormatWindowRect({r.left(), r.top(), r.right() + 1, r.bottom() + 1}));
}

void CSplitterFrame::RestoreLayout()
{
    fw::Profile& profile = fw::AppProfile();
    // The saved rectangle is used only when the retain flag is 1 and the stored text parses.
    const auto rect = profile.GetProfileInt(kRetainSection, kRetain, 0) == 1
                          ? ParseWindowRect(profile.GetProfileString(kLayoutSection, kRect, ""))
                          : std::nullopt;
    if (rect) {
        Host().setGeometry(rect->left, rect->top, rect->Width(), rect->Height());
        // The top pane's height defaults to the form's size hint and is clamped to the restored
        // window height.
        const int top = std::clamp(profile.GetProfileInt(kLayoutSection, kPane, patternView_->sizeHint().height()), 0,
                                   rect->Height());
        splitter_->setSizes({top, rect->Height() - top});
    }
    // The maximize flag defaults to 1, so a window with nothing saved opens maximized whether or
    // not geometry was retained.
    if (profile.GetProfileInt(kLayoutSection, kMaximize, 1) != 0)
        Host().showMaximized();
}

// This matches the pattern view's constructor, which disabled the document's key fields.
void CSplitterFrame::OnClose() { doc_.EnableKeyFields(); }
