/*
 * Holds the face views as pages of a QTabWidget and keeps its own page vector and current index in
 * step with it. SelectPage is the one path that sets current_: it moves the tab widget with
 * signals blocked, then emits PageSelected. A click on a tab comes back through currentChanged
 * into SelectPage. Keyboard moves arrive three ways: a face view's TabPressed, focusNextPrevChild,
 * and the event filter on the tab bar.
 */
#include "partprog/ui/TabView.h"

#include "fw/qt/QtText.h"
#include "partprog/PartDoc.h"
#include "partprog/ui/FaceView.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

CTabView::CTabView(CPartDoc& doc, DetailSettings& details, QWidget* parent)
    : QWidget(parent), doc_(doc), details_(details), tabs_(new QTabWidget(this))
{
    setObjectName("CTabView");
    // A click on a tab gives the tab strip the keys (eventFilter); Tab alone never stops there.
    tabs_->setFocusPolicy(Qt::NoFocus);
    tabs_->tabBar()->setFocusPolicy(Qt::ClickFocus);
    tabs_->tabBar()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    // The guard skips an index that is already current, so PageSelected is not sent twice for it.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index != current_)
            SelectPage(index);
    });
}

CFaceView* CTabView::AddView(const FaceTab& tab, std::set<std::string>* toldMissingTools)
{
    auto* view = new CFaceView(doc_, tab, details_, tabs_);
    // TabPressed's flag is passed straight on as NextPage's backward argument.
    connect(view, &CFaceView::TabPressed, this, &CTabView::NextPage);
    connect(view, &CFaceView::FaceToolChanged, this, [this](CFaceView* changed) {
        // Tool changes on pages other than the current one are not passed on.
        if (GetPage(current_) == changed)
            emit CurrentToolChanged(changed);
    });
    pages_.push_back(view);
    {
        // Blocked so adding a tab (the first becomes the widget's current one) does not run
        // SelectPage before the view is initialised.
        const QSignalBlocker quiet(tabs_);
        tabs_->addTab(view, fw::ToQString(tab.label));
    }
    view->InitialUpdate(toldMissingTools);
    // The first page becomes current without emitting PageSelected.
    if (pages_.size() == 1)
        current_ = 0;
    return view;
}

QTabBar& CTabView::TabBar() const { return *tabs_->tabBar(); }

CFaceView* CTabView::GetPage(int index) const
{
    // Gives null for -1 (no current page) and for any index past the end.
    return index >= 0 && index < GetPageCount() ? pages_[std::size_t(index)] : nullptr;
}

void CTabView::SelectPage(int index)
{
    CFaceView* page = GetPage(index);
    if (!page)
        return;
    // current_ is set before the widget moves, so the currentChanged guard also holds if signals
    // get through.
    current_ = index;
    {
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(index);
    }
    page->viewport()->update();
    emit PageSelected(page);
}

void CTabView::OnInitialUpdate()
{
    std::set<std::string> toldMissingTools;
    if (CPartShape* shape = doc_.GetPartShape())
        for (const FaceTab& tab : shape->DescribeFaceViews())
            AddView(tab, &toldMissingTools);
    if (pages_.empty())
        return;
    // Example: three faces select page 1; a single face selects page 0.
    SelectPage(GetPageCount() > 1 ? 1 : 0);
}

int CTabView::PageAfter(bool backward) const
{
    const int count = GetPageCount();
    if (count == 0)
        return -1;
    // Example with three pages: from page 0 backward gives (0 + 3 - 1) % 3 = 2; from page 2
    // forward gives 0.
    return backward ? (current_ + count - 1) % count : (current_ + 1) % count;
}

void CTabView::NextPage(bool backward)
{
    SelectPage(PageAfter(backward));
    // Focus moves to the new page so the next Tab reaches a face view again.
    if (CFaceView* page = GetPage(current_))
        page->setFocus();
}

bool CTabView::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the tab bar are handled here; everything else gets the base filtering.
    if (watched != tabs_->tabBar() || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl and Alt combinations pass on to the tab bar unhandled.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The next or previous tab; the strip keeps the keys.
        SelectPage(PageAfter(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier)));
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        // The scroll keys scroll the current face.
        if (CFaceView* page = GetPage(current_))
            QCoreApplication::sendEvent(page, key);
        // Returning true keeps the tab bar from also using the arrow keys to move between tabs.
        return true;
    default:
        return false;
    }
}

bool CTabView::focusNextPrevChild(bool next)
{
    // Qt's next means forward, the opposite of backward; returning true keeps the focus inside the
    // pane.
    NextPage(!next);
    return true;
}
