/*
 * Shows the parts of one stock choice as rows, each row keeping a raw pointer to its CMultPart in
 * column 0's user data, so the rows read and write the part list the view was given. ShowPart
 * fills a row from its part, and Refresh redoes every row after Delete marks the selected parts as
 * used. A double click opens the quantity dialog on the next event-loop pass, with auto-close off
 * while the dialog runs. Otherwise, losing focus queues CloseRequested, which the owner answers by
 * closing the window.
 */
#include "machmult/ui/AutoMultPartListView.h"

#include "fw/core/CommandGuard.h"
#include "fw/qt/ListColumns.h"
#include "fw/qt/QtText.h"
#include "machmult/LengthOrder.h"
#include "machmult/PartList.h"
#include "machmult/ui/AutoMultLists.h"
#include "machmult/ui/ModalRunner.h"
#include "partprog/ui/PartQntDlg.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>

namespace {

constexpr const char* kPartHeadings = "Part Mark,Part Length,Quantity,Material Type, Material Grade,Fabrication Code";

// The pointer stays valid only while the part list passed to the constructor lives.
CMultPart* PartOf(const QTreeWidgetItem& item)
{
    return static_cast<CMultPart*>(item.data(0, Qt::UserRole).value<void*>());
}

// Rows sort as the columns compare their parts: lengths by whole sixteenths of an inch, texts
// ignoring case.
class PartItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const CMultPart& a = *PartOf(*this);
        const CMultPart& b = *PartOf(other);
        // The sort column picks the comparison, so quantities compare as numbers: 9 sorts before
        // 10, where text would put "10" first.
        switch (treeWidget()->sortColumn()) {
        case CAutoMultPartListView::colLength:
            return CompareBySixteenths(a.GetLength().GetValue(), b.GetLength().GetValue()) < 0;
        case CAutoMultPartListView::colQuantity:
            return a.GetQuantity() < b.GetQuantity();
        default:
            return text(treeWidget()->sortColumn()).compare(other.text(treeWidget()->sortColumn()), Qt::CaseInsensitive) < 0;
        }
    }
};

} // namespace

CAutoMultPartListView::CAutoMultPartListView(CAutoMultPartList& parts, int shapeKind, QWidget* parent)
    : QTreeWidget(parent), shapeKind_(shapeKind)
{
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAllColumnsShowFocus(true);
    machui::AddColumns(*this, kPartHeadings);
    for (CMultPart& part : parts) {
        auto* item = new PartItem(this);
        // The range-for binds by reference, so the stored pointer is to the element inside the
        // list and edits reach the list itself.
        item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(&part));
        ShowPart(*item);
    }
    // Measured once, after every row exists; ColumnsWidth returns this sum later when the part
    // window is sized.
    columnsWidth_ = fw::FitColumnsToTexts(*this);
    header()->setSectionsClickable(true);
    // Every header click sorts ascending, so clicking the same column again does not reverse the
    // order.
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { sortItems(column, Qt::AscendingOrder); });
}

CMultPart* CAutoMultPartListView::PartAt(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? PartOf(*item) : nullptr;
}

void CAutoMultPartListView::ShowPart(QTreeWidgetItem& item) const
{
    const CMultPart& part = *PartOf(item);
    const PartRecord& h = part.GetHeader();
    item.setText(colMark, fw::ToQString(h.mark));
    item.setText(colLength, fw::ToQString(part.GetLength().GetText()));
    item.setText(colQuantity, QString::number(part.GetQuantity()));
    item.setText(colMaterial, fw::ToQString(h.shapeDesctp + " " + h.shapeDesc));
    item.setText(colGrade, fw::ToQString(h.grade));
    item.setText(colFabrication, fw::ToQString(h.fabCode));
    // The icon is crossed out once used reaches quantity, e.g. 3 used of 3, which is exactly the
    // state Delete sets.
    item.setIcon(colMark, machui::ShapeKindIcon(shapeKind_, part.GetQuantityUsed() >= part.GetQuantity()));
}

void CAutoMultPartListView::Refresh()
{
    for (int row = 0; row < topLevelItemCount(); ++row)
        ShowPart(*topLevelItem(row));
}

void CAutoMultPartListView::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Delete) {
        QTreeWidget::keyReleaseEvent(event);
        return;
    }
    // Delete removes no rows: it sets used equal to quantity, which takes the part out of the run
    // but keeps it on show.
    for (QTreeWidgetItem* item : selectedItems())
        PartOf(*item)->SetQuantityUsed(PartOf(*item)->GetQuantity());
    Refresh();
}

void CAutoMultPartListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    // The dialog opens on a zero timer so the base double-click handling finishes first; it edits
    // the current item, which is why the selection is cleared.
    clearSelection();
    QTimer::singleShot(0, this, [this] { fw::RunGuarded("CAutoMultPartListView::OnEditQuantity", [this] { OnEditQuantity(); }); });
}

void CAutoMultPartListView::OnEditQuantity()
{
    QTreeWidgetItem* item = currentItem();
    if (!item)
        return;
    CMultPart& part = *PartOf(*item);
    const QPoint at = viewport()->mapToGlobal(visualItemRect(item).topLeft());
    CPartQntDlg dialog(this, at.x(), at.y());
    dialog.SetQuantity(part.GetQuantity());
    dialog.SetLabel(part.GetHeader().mark);
    // Auto-close is off while the modal dialog runs, so the focus the dialog takes away does not
    // close this window under it.
    autoClose_ = false;
    const int result = machui::RunModal(dialog);
    autoClose_ = true;
    if (result != QDialog::Accepted)
        return;
    part.SetQuantity(dialog.GetQuantity());
    ShowPart(*item);
}

void CAutoMultPartListView::focusOutEvent(QFocusEvent* event)
{
    QTreeWidget::focusOutEvent(event);
    // Focus lost to a popup, such as a menu, keeps the window; the close is queued so that
    // focusOutEvent returns before the window goes.
    if (autoClose_ && event->reason() != Qt::PopupFocusReason)
        QTimer::singleShot(0, this, &CAutoMultPartListView::CloseRequested);
}
