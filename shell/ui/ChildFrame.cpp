/*
 * Implements the document window as a QMdiSubWindow wrapping an inner QMainWindow whose central
 * widget is the view, so a toolbar and a status bar can sit inside the child. A 250 ms timer asks
 * each command's enabled callback again and refreshes the title from the document found among the
 * inner widgets. Closing asks the document first unless the program closes the frame; the frame
 * then stores its place once, detaches its views, and closes the document if this was its last
 * frame. Qt does not hand out the restore rectangle, so it is tracked from moves and resizes and
 * captured as maximizing begins.
 */
#include "shell/ui/ChildFrame.h"

#include "fw/core/AppProfile.h"
#include "fw/core/CommandGuard.h"
#include "fw/core/DocTemplate.h"
#include "fw/qt/QtText.h"
#include "shell/WindowPlacement.h"
#include "shell/ui/FrameAccelerators.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

#include <set>
#include <utility>

namespace {

// How often command states are asked again.
constexpr int kIdleUpdateMs = 250;

fw::Rect ToRect(const QRect& r)
{
    // fw::Rect holds right and bottom as left plus width and top plus height, one past QRect's
    // right() and bottom(); for example QRect(10, 20, 100, 50) becomes 10, 20, 110, 70.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QRect ToQRect(const fw::Rect& r)
{
    return {r.left, r.top, r.Width(), r.Height()};
}

constexpr const char* kCloseName = "ID_WINDOW_CLOSE";

// The frames the document's views lie in; null stands for views outside any frame.
std::set<const CChildFrame*> FramesOf(const fw::Document& document)
{
    // A view that is not a widget, or lies outside any frame, adds null; IsLastFrameOf counts that
    // as another frame, while WindowNumber drops it.
    std::set<const CChildFrame*> frames;
    for (fw::View* view : document.GetViews())
        frames.insert(CChildFrame::Of(dynamic_cast<QWidget*>(view)));
    return frames;
}

} // namespace

CChildFrame::CChildFrame(QWidget* view, QWidget* parent) : QMdiSubWindow(parent), inner_(new QMainWindow)
{
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
    // Closing deletes the frame, which runs the destructor and with it KeepPlace.
    setAttribute(Qt::WA_DeleteOnClose);
    inner_->setWindowFlags(Qt::Widget);
    inner_->setCentralWidget(view);
    // The filter catches a view closing the inner window; see eventFilter.
    inner_->installEventFilter(this);
    setWidget(inner_);
    // The system menu's Close comes with the platform's Close keys, which work only with the focus
    // inside the frame. The main window's Ctrl+F4 and Ctrl+W close the active frame wherever the
    // focus is, and Qt runs neither of two actions on one key: this one keeps no keys and names
    // Ctrl+F4 in its text.
    for (QAction* action : systemMenu()->actions())
        if (!action->shortcuts().isEmpty() && action->shortcuts() == QKeySequence::keyBindings(QKeySequence::Close)) {
            action->setObjectName(QString::fromLatin1(kCloseName));
            action->setShortcuts({});
            action->setText(action->text() + QLatin1Char('\t') +
                            QKeySequence(Qt::CTRL | Qt::Key_F4).toString(QKeySequence::NativeText));
        }
    AddFrameAccelerators(*this);
    // The focus is noted only while it lies inside this frame, so that TakeFocus can return it
    // there; the QPointer clears itself if that widget is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && inner_->isAncestorOf(now))
            lastFocus_ = now;
    });
    connect(&idle_, &QTimer::timeout, this, &CChildFrame::UpdateCommands);
    idle_.start(kIdleUpdateMs);
}

CChildFrame::~CChildFrame()
{
    // The program ending destroys its windows without closing them, the one on top last: their
    // places are kept all the same.
    try {
        // The keeper runs at most once, so a frame that already closed stores nothing here.
        KeepPlace();
    } catch (const std::exception&) {
        // A place that cannot be stored does not stop the window going.
    }
}

CChildFrame* CChildFrame::Of(QWidget* widget)
{
    // The search walks up the parents starting with the widget itself; a null widget gives null.
    for (; widget; widget = widget->parentWidget())
        if (auto* frame = dynamic_cast<CChildFrame*>(widget))
            return frame;
    return nullptr;
}

void CChildFrame::TakeFocus()
{
    // A focus that is already inside the frame is left where it is.
    if (inner_->isAncestorOf(QApplication::focusWidget()))
        return;
    const auto takes = [this](const QWidget& widget, Qt::FocusPolicy policy) {
        return inner_->isAncestorOf(&widget) && (widget.focusPolicy() & policy) && widget.isVisible() &&
               widget.isEnabled();
    };
    QWidget* field = lastFocus_;
    // The last focused widget is reused if it still takes strong focus and is visible and enabled.
    // Otherwise the focus chain is walked for the first widget taking tab focus, and coming back
    // round to the inner window means none does, so the frame takes the focus itself.
    if (!field || !takes(*field, Qt::StrongFocus))
        for (field = inner_->nextInFocusChain(); field != inner_ && !takes(*field, Qt::TabFocus);)
            field = field->nextInFocusChain();
    if (field != inner_)
        field->setFocus(Qt::ActiveWindowFocusReason);
    else
        setFocus(Qt::ActiveWindowFocusReason);
}

fw::Document* CChildFrame::Document() const
{
    // The first child found that is a view with a document decides the answer, in findChildren
    // order.
    QList<QWidget*> widgets = inner_->findChildren<QWidget*>();
    for (QWidget* widget : widgets)
        if (auto* view = dynamic_cast<fw::View*>(widget); view && view->GetDocument())
            return view->GetDocument();
    return nullptr;
}

std::vector<fw::View*> CChildFrame::OwnViews(const fw::Document& document) const
{
    std::vector<fw::View*> views;
    for (fw::View* view : document.GetViews())
        if (auto* widget = dynamic_cast<QWidget*>(view); widget && Of(widget) == this)
            views.push_back(view);
    return views;
}

bool CChildFrame::IsLastFrameOf(const fw::Document& document) const
{
    // Example: views in this frame only give exactly {this}; a second frame, or a view with no
    // frame, adds a member and the frame is not the last.
    return FramesOf(document) == std::set<const CChildFrame*>{this};
}

QToolBar* CChildFrame::CreateDockedToolBar(unsigned resourceId, const QString& title)
{
    auto* toolBar = new QToolBar(title, inner_);
    toolBar->setObjectName(QStringLiteral("ToolBar%1").arg(resourceId));
    toolBar->setAllowedAreas(Qt::TopToolBarArea);
    toolBar->setFloatable(false);
    inner_->addToolBar(Qt::TopToolBarArea, toolBar);
    return toolBar;
}

QAction* CChildFrame::AddCommand(QToolBar& toolBar, const QString& text, const QKeySequence& shortcut,
                                 std::function<void()> run, std::function<bool()> enabled)
{
    QAction* action = toolBar.addAction(text);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
    // The handler name given to RunGuarded is the class name followed by the command's text.
    const std::string handler = "CChildFrame::" + text.toStdString();
    connect(action, &QAction::triggered, this, [this, run = std::move(run), handler] {
        fw::RunGuarded(handler, run);
        // States are refreshed right after the command runs rather than at the next tick.
        UpdateCommands();
    });
    commands_.emplace_back(action, std::move(enabled));
    // The state is asked once straight away, so the action does not show as enabled until the
    // first tick.
    action->setEnabled(commands_.back().second());
    // Restarting the timer puts the next check a full interval after this addition.
    idle_.start(kIdleUpdateMs);
    return action;
}

void CChildFrame::UpdateCommands()
{
    for (auto& [action, enabled] : commands_)
        action->setEnabled(enabled());
    UpdateTitle();
}

void CChildFrame::UpdateTitle()
{
    const fw::Document* document = Document();
    if (!document)
        return;
    QString title = fw::ToQString(document->GetTitle());
    // Example: a document titled A with two frames gives A:1[*] in the frame opened first and
    // A:2[*] in the second; Qt shows the modified mark where [*] stands.
    if (const int number = WindowNumber(*document); number > 0)
        title += QStringLiteral(":%1").arg(number);
    title += QStringLiteral("[*]");
    // The title is set only when it changes, since this runs on every tick.
    if (title != windowTitle())
        setWindowTitle(title);
    setWindowModified(document->IsModified());
}

int CChildFrame::WindowNumber(const fw::Document& document) const
{
    std::set<const CChildFrame*> frames = FramesOf(document);
    // Frameless views do not count, and this frame counts even before its own view is registered.
    frames.erase(nullptr);
    frames.insert(this);
    // A lone frame, or one outside an MDI area, gets no number.
    if (frames.size() < 2 || !mdiArea())
        return 0;
    int number = 0;
    // Numbers follow the area's creation order, counting only this document's frames.
    for (QMdiSubWindow* window : mdiArea()->subWindowList(QMdiArea::CreationOrder))
        if (frames.contains(dynamic_cast<const CChildFrame*>(window))) {
            ++number;
            if (window == this)
                return number;
        }
    return 0;
}

bool CChildFrame::RestoreWindowPlacement(unsigned retainSection, unsigned retainKey, unsigned rectSection,
                                         unsigned rectKey)
{
    // No rectangle means the retain flag is off or nothing is stored.
    std::optional<fw::Rect> rect = RestoreChildRect(fw::AppProfile(), retainSection, retainKey, rectSection, rectKey);
    if (!rect)
        return false;
    if (QMdiArea* area = mdiArea())
        rect = ClampToArea(*rect, ToRect(area->viewport()->rect()));
    setGeometry(ToQRect(*rect));
    return true;
}

void CChildFrame::SaveWindowPlacement(unsigned section, unsigned key)
{
    SaveChildRect(fw::AppProfile(), section, key, NormalRect());
}

fw::Rect CChildFrame::NormalRect() const
{
    return ToRect(RestoredGeometry());
}

QRect CChildFrame::RestoredGeometry() const
{
    // Until a normal rectangle has been recorded, the current geometry is used.
    return normal_.isValid() ? normal_ : geometry();
}

void CChildFrame::SetStatusBar(QStatusBar* statusBar)
{
    inner_->setStatusBar(statusBar);
}

void CChildFrame::CloseFrame()
{
    // The flag skips the document's question in closeEvent, and also leaves the document open
    // afterwards.
    closingWithoutQuestion_ = true;
    close();
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    fw::Document* document = Document();
    const bool last = document && IsLastFrameOf(*document);
    // CanCloseFrame is told 0 for the document's last frame and 1 otherwise; if it refuses, the
    // window stays.
    if (!closingWithoutQuestion_ && document && !document->CanCloseFrame(OwnViews(*document), last ? 0 : 1)) {
        event->ignore();
        return;
    }
    // closing_ tells eventFilter that a close of the inner window now comes from this frame, not
    // from a view.
    closing_ = true;
    QMdiSubWindow::closeEvent(event);
    // If the base class refuses the close, the frame stays and the flag is cleared.
    if (!event->isAccepted()) {
        closing_ = false;
        return;
    }
    // The idle timer stops and the place is stored before onClose_ runs and before the views are
    // removed from the document.
    idle_.stop();
    KeepPlace();
    if (onClose_)
        onClose_();
    if (!document)
        return;
    for (fw::View* view : OwnViews(*document))
        document->RemoveView(view);
    // When the program closes the frame, the document is left to whoever is closing it.
    if (last && !closingWithoutQuestion_ && document->GetDocTemplate())
        document->GetDocTemplate()->CloseDocument(document);
}

bool CChildFrame::eventFilter(QObject* watched, QEvent* event)
{
    // A view closing its parent (the inner window) closes the frame.
    if (watched == inner_ && event->type() == QEvent::Close && !closing_) {
        CloseFrame();
        return true;
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void CChildFrame::KeepPlace()
{
    // exchange empties the keeper before running it, so it runs once even if both the close and
    // the destructor reach here.
    if (const std::function<void()> keep = std::exchange(keepPlace_, {}))
        keep();
}

void CChildFrame::FitToViews()
{
    const QMdiArea* area = mdiArea();
    if (!area)
        return;
    const QRect space = area->viewport()->rect();
    // Example: a hint of 800 by 600 in a 700 by 900 viewport needs 700 by 600, and a frame already
    // at least that large is left as it is.
    const QSize need = sizeHint().boundedTo(space.size());
    if (width() >= need.width() && height() >= need.height())
        return;
    // ClampToArea receives the needed size as a minimum and keeps the frame within the viewport.
    setGeometry(ToQRect(ClampToArea(ToRect(geometry()), ToRect(space), {need.width(), need.height()})));
}

void CChildFrame::showEvent(QShowEvent* event)
{
    QMdiSubWindow::showEvent(event);
    // Only the first show that the program itself causes fits the frame; later shows and shows
    // from the window system do not.
    if (opened_ || event->spontaneous())
        return;
    opened_ = true;
    // A maximized or minimized frame is not resized.
    if (!isMaximized() && !isMinimized())
        FitToViews();
}

bool CChildFrame::event(QEvent* event)
{
    // Qt keeps the rectangle a maximized child window goes back to to itself: it is noted here as
    // the window first says it is maximized, before its geometry follows.
    if (event->type() == QEvent::WindowStateChange) {
        // Leaving the maximized state re-arms the capture; the first change into it records the
        // geometry the frame still has from before.
        if (!isMaximized())
            maximizeNoted_ = false;
        else if (!std::exchange(maximizeNoted_, true))
            normal_ = geometry();
    }
    return QMdiSubWindow::event(event);
}

void CChildFrame::TrackNormalRect()
{
    // Only a visible frame in its normal state updates the rectangle, so a maximized geometry
    // never overwrites it.
    if (!isMaximized() && !isMinimized() && isVisible())
        normal_ = geometry();
}

void CChildFrame::moveEvent(QMoveEvent* event)
{
    QMdiSubWindow::moveEvent(event);
    TrackNormalRect();
}

void CChildFrame::resizeEvent(QResizeEvent* event)
{
    QMdiSubWindow::resizeEvent(event);
    TrackNormalRect();
}
