#pragma once
// What the list views of automatic multing share: report columns under headings with a sort
// indicator and the shape-kind images with the "not in the run" overlay.

#include <QIcon>
#include <QTreeWidget>

namespace machui {

// One column per comma-separated heading; the headings show the sort indicator.
void AddColumns(QTreeWidget& list, const char* headings);
// The image of a shape kind (0 beam ... 6 tube; others a plain one), crossed out with the overlay.
QIcon ShapeKindIcon(int kind, bool overlay);

} // namespace machui
