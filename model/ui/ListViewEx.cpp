/*
 * Sizes and draws the cells of the report-mode list so that a text too wide for its cell is cut by
 * ShortenText rather than by the style. sizeHint and initStyleOption use the same allowance and
 * the same icon room, so the width sizeHint asks for is one that the shortening rule leaves whole.
 */
#include "model/ui/ListViewEx.h"

#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>

namespace {

// The label column (column 0) keeps kLabelAllowance beyond its text; every other column keeps
// kColumnAllowance.
int Allowance(const QModelIndex& index)
{
    return index.column() == 0 ? CListViewExDelegate::kLabelAllowance : CListViewExDelegate::kColumnAllowance;
}

// What the label column's icon takes of a cell's width.
int IconRoom(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // A 16-pixel icon takes 20 pixels. Other columns, and cells without an icon, take none.
    return index.column() == 0 && !option.icon.isNull() ? option.decorationSize.width() + 4 : 0;
}

} // namespace

QSize CListViewExDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem cell = option;
    QStyledItemDelegate::initStyleOption(&cell, index);
    // Example: a 60-pixel label with a 16-pixel icon asks for 60+4+20=84. In an 84-pixel cell,
    // initStyleOption leaves 64 for the text, and 60+4<=64 keeps it whole.
    const int whole = QFontMetrics(cell.font).horizontalAdvance(cell.text) + Allowance(index) + IconRoom(cell, index);
    size.setWidth(std::max(size.width(), whole));
    return size;
}

void CListViewExDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QFontMetrics metrics(option->font);
    const int room = option->rect.width() - IconRoom(*option, index);
    const QString shortened =
        ShortenText(option->text, room, Allowance(index), [&](const QString& t) { return metrics.horizontalAdvance(t); });
    if (shortened != option->text) {
        option->text = shortened;
        option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
    // The view already shortened the text; the style must not elide it again.
    option->textElideMode = Qt::ElideNone;
}

CListViewEx::CListViewEx(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(false);
    setWordWrap(false);
    setItemDelegate(new CListViewExDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
}
