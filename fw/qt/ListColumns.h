#pragma once
// Report lists whose columns show whole: each column as wide as its heading and texts ask, the
// list as wide as its columns beside a vertical scroll bar.

class QAbstractScrollArea;
class QTreeView;

namespace fw {

// Makes each column of list as wide as its heading and its texts ask, and at least minWidth;
// returns the sum of the widths. A heading asks for the room of the sort indicator only when the
// indicator is shown, so turn it on first.
int FitColumnsToTexts(QTreeView& list, int minWidth = 0);
// The width list needs to show columnsWidth of columns inside its frame beside the vertical
// scroll bar that more rows than it shows bring.
int ListWidthForColumns(const QAbstractScrollArea& list, int columnsWidth);

} // namespace fw
