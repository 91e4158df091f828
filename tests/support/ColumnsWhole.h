#pragma once
// Expects every column of a list to be shown whole: at least minWidth wide, at least as wide as
// its heading and texts ask, and ending inside the list's viewport.

#include <QHeaderView>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>

inline void ExpectColumnsWhole(const QTreeView& list, int minWidth = 0)
{
    const QHeaderView& header = *list.header();
    const QAbstractItemView& view = list;   // sizeHintForColumn is protected in QTreeView
    for (int column = 0; column < header.count(); ++column) {
        EXPECT_GE(header.sectionSize(column),
                  std::max({minWidth, view.sizeHintForColumn(column), header.sectionSizeHint(column)}))
            << "column " << column;
        EXPECT_LE(header.sectionViewportPosition(column) + header.sectionSize(column), list.viewport()->width())
            << "column " << column;
    }
}
