/*
 * Builds what the automatic-multing lists share: header columns from one comma-separated heading
 * string, and 16-pixel shape-kind icons drawn as a letter with an optional red cross.
 */
#include "machmult/ui/AutoMultLists.h"

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>

namespace machui {

void AddColumns(QTreeWidget& list, const char* headings)
{
    // Splitting on commas keeps the spaces, so a heading written as " Material Grade" keeps its
    // leading space.
    const QStringList texts = QString::fromLatin1(headings).split(u',');
    list.setColumnCount(int(texts.size()));
    list.setHeaderLabels(texts);
    list.header()->setSortIndicatorShown(true);
}

QIcon ShapeKindIcon(int kind, bool overlay)
{
    // Small section outlines: beam, channel, angle, flat bar, plate, T, tube.
    static const char* const kOutlines[] = {"I", "C", "L", "-", "P", "T", "O"};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkBlue);
    QFont font = painter.font();
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    // Kinds outside 0 to 6 draw "?", so an unknown kind never reads past the outline table.
    const bool known = kind >= 0 && kind < 7;
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromLatin1(known ? kOutlines[kind] : "?"));
    if (overlay) {
        painter.setPen(QPen(Qt::red, 2));
        painter.drawLine(2, 2, 13, 13);
        painter.drawLine(13, 2, 2, 13);
    }
    return QIcon(pixmap);
}

} // namespace machui
