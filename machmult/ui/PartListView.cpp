/*
 * Shows one part list in a tree view through a PartListModel that the view creates as its child
 * and keeps for its lifetime. Copy and Paste are shortcut actions that run through fw::RunGuarded:
 * copying puts the model's data for the selected rows on the clipboard, and pasting hands the
 * clipboard's two formats to the model's DropParts. Offer checks each drag on enter, move and drop
 * against DragFeedback and keeps the status-bar tip up to date; an accepted drop goes to the
 * model's dropMimeData. OnUpdate refills the model and widens columns to fit new contents.
 */
#include "machmult/ui/PartListView.h"

#include "fw/core/CommandGuard.h"
#include "fw/qt/ViewFrame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QStatusTipEvent>

namespace machui {

CPartListView::CPartListView(PartListKind kind, QWidget* parent)
    : QTreeView(parent), model_(new PartListModel(kind, this))
{
    setModel(model_);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    // Header clicks sort only for the kinds where SortsOnHeaderClick holds. The click passes the
    // header's current sort-indicator order to the model.
    header()->setSectionsClickable(SortsOnHeaderClick(kind));
    header()->setSortIndicatorShown(SortsOnHeaderClick(kind));
    if (SortsOnHeaderClick(kind))
        connect(header(), &QHeaderView::sectionClicked, this,
                [this](int column) { model_->sort(column, header()->sortIndicatorOrder()); });
    // AddCommand makes these widget shortcuts, so Copy and Paste fire only while this view has
    // focus.
    AddCommand(ID_EDIT_COPY, QKeySequence::Copy, &CPartListView::CopySelection, "CPartListView::OnEditCopy");
    AddCommand(ID_EDIT_PASTE, QKeySequence::Paste, &CPartListView::Paste, "CPartListView::OnEditPaste");
    // Columns are sized here even with no list; SetPartList sizes them again once the model has
    // one.
    AddColumns();
}

CPartListView::~CPartListView() = default;

void CPartListView::AddCommand(int id, const QKeySequence& keys, void (CPartListView::*handler)(), const char* name)
{
    auto* action = new QAction(this);
    action->setObjectName(QString::number(id));
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    // Each trigger runs the member handler inside fw::RunGuarded under the given name.
    connect(action, &QAction::triggered, this, [this, handler, name] { fw::RunGuarded(name, [this, handler] { (this->*handler)(); }); });
    addAction(action);
}

void CPartListView::SetPartList(CPartList* list)
{
    model_->SetPartList(list);
    // After a new list the columns first go back to heading widths, then grow only where contents
    // need more.
    AddColumns();
    WidenToContents();
}

// The first column gets kFirstColumnWidth and every other column gets its heading's text width
// plus 15 pixels; the sum is returned. With headings 40 and 60 pixels wide, the total is
// kFirstColumnWidth + 55 + 75.
int CPartListView::AddColumns()
{
    int total = 0;
    for (int column = 0; column < model_->columnCount(); ++column) {
        const QString heading = model_->headerData(column, Qt::Horizontal).toString();
        const int width = column == 0 ? kFirstColumnWidth : fontMetrics().horizontalAdvance(heading) + 15;
        setColumnWidth(column, width);
        total += width;
    }
    return total;
}

void CPartListView::CopySelection()
{
    // selectedRows gives one index per fully selected row, which is what mimeData reads parts
    // from.
    QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    // The clipboard takes ownership of the data the model allocates.
    if (QMimeData* data = model_->mimeData(rows))
        QApplication::clipboard()->setMimeData(data);
}

void CPartListView::Paste()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data)
        return;
    // Pasted parts go before the current row, or at the end (-1) when no row is current.
    const int row = currentIndex().isValid() ? currentIndex().row() : -1;
    const PartListFormats formats = FormatsOf(model_->Kind());
    // The drop handler may change the clipboard's owner: take the data first.
    auto copy = std::make_unique<QMimeData>();
    for (const char* format : {formats.accepted, formats.own})
        if (data->hasFormat(format))
            copy->setData(format, data->data(format));
    // When both formats are present both are handed over, first as the other list's parts and then
    // as this list's own. Each DropParts call reads only its mode's format.
    if (copy->hasFormat(formats.accepted))
        model_->DropParts(*copy, dropFromOtherList, row);
    if (copy->hasFormat(formats.own))
        model_->DropParts(*copy, dropWithinList, row);
}

// Returns whether the drag may drop here. The effect depends on the list kind, on which of the two
// formats the data carries, and on Shift and Control.
bool CPartListView::Offer(QDropEvent& event)
{
    const PartListFormats formats = FormatsOf(model_->Kind());
    const QMimeData* data = event.mimeData();
    const Qt::KeyboardModifiers keys = event.modifiers();
    const DragEffect effect = DragFeedback(model_->Kind(), data->hasFormat(formats.accepted), data->hasFormat(formats.own),
                                           keys.testFlag(Qt::ShiftModifier), keys.testFlag(Qt::ControlModifier));
    // Parts of the other list dragged without Shift: the status bar says how to drag.
    const bool withoutShift = effect == DragEffect::none && data->hasFormat(formats.accepted);
    ShowTip(withoutShift ? QString::fromLatin1(kShiftDragTip) : QString());
    if (effect == DragEffect::none) {
        event.ignore();
        return false;
    }
    // Every accepted drag is reported as a move, whatever effect DragFeedback chose.
    event.setDropAction(Qt::MoveAction);
    event.accept();
    return true;
}

void CPartListView::ShowTip(const QString& tip)
{
    // The status tip goes to this widget as an event; an empty tip clears what an earlier one
    // showed.
    QStatusTipEvent event(tip);
    QCoreApplication::sendEvent(this, &event);
}

// The base class is not called, so Offer alone accepts or ignores the drag's entry.
void CPartListView::dragEnterEvent(QDragEnterEvent* event) { Offer(*event); }

void CPartListView::dragLeaveEvent(QDragLeaveEvent* event)
{
    ShowTip({});
    QTreeView::dragLeaveEvent(event);
}

void CPartListView::dragMoveEvent(QDragMoveEvent* event)
{
    // A drag that is not offered skips the base class, so no drop indicator is drawn.
    if (!Offer(*event))
        return;
    QTreeView::dragMoveEvent(event);   // the drop indicator
    // The base class may accept or ignore the event on its own, so Offer runs again to restore
    // this view's decision.
    Offer(*event);
}

void CPartListView::dropEvent(QDropEvent* event)
{
    // Offer runs again at the drop so that the modifiers held at release decide.
    const bool offered = Offer(*event);
    ShowTip({});   // the drag is over
    if (!offered)
        return;
    // A drop on a row inserts before that row; a drop below the last row gives -1, the end.
    const QModelIndex at = indexAt(event->position().toPoint());
    fw::RunGuarded("CPartListView::OnDrop", [&] {
        model_->dropMimeData(event->mimeData(), Qt::MoveAction, at.isValid() ? at.row() : -1, 0, {});
    });
    // The parts were moved by the window; the source's view has nothing to remove.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CPartListView::OnUpdate(fw::View*, long, fw::Object*)
{
    // The notification's arguments are ignored: any update rebuilds the rows from the list.
    model_->Refill();
    WidenToContents();
}

void CPartListView::WidenToContents()
{
    // Columns only grow here, never shrink, so widths the user made wider are kept.
    for (int column = 0; column < model_->columnCount(); ++column)
        if (const int needed = sizeHintForColumn(column); needed > columnWidth(column))
            setColumnWidth(column, needed);
}

void CPartListView::CloseFrame() { fw::CloseViewFrame(*this, *this); }

CMultPartListView::CMultPartListView(QWidget* parent) : CPartListView(PartListKind::mult, parent) {}

CPotentialPartListView::CPotentialPartListView(QWidget* parent) : CPartListView(PartListKind::potential, parent) {}

} // namespace machui
