#pragma once
// Opens the details of a message box that has them (its Show Details button) and gives back the
// box's height then.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

inline int HeightWithDetailsOpen(QMessageBox& box)
{
    for (QAbstractButton* button : box.buttons())
        if (box.buttonRole(button) == QMessageBox::ActionRole)
            button->click();   // Show Details
    QApplication::processEvents();
    return box.frameGeometry().height();
}
