/*
 * Column widths come from resizing each column to its contents, raised to a minimum; the list's
 * width adds both frame edges and the scroll bar extent.
 */
#include "fw/qt/ListColumns.h"

#include <QHeaderView>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace fw {

int FitColumnsToTexts(QTreeView& list, int minWidth)
{
    int total = 0;
    for (int column = 0; column < list.header()->count(); ++column) {
        list.resizeColumnToContents(column);
        list.setColumnWidth(column, std::max(minWidth, list.columnWidth(column)));
        total += list.columnWidth(column);
    }
    return total;
}

int ListWidthForColumns(const QAbstractScrollArea& list, int columnsWidth)
{
    // The frame width counts twice, once for each side.
    return columnsWidth + 2 * list.frameWidth() + list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
}

} // namespace fw
