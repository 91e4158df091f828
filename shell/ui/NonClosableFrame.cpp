/*
 * A document frame with no close button and no system menu, which ignores every close unless
 * IsClosingWithoutQuestion allows it.
 */
#include "shell/ui/NonClosableFrame.h"

#include <QCloseEvent>

CNonClosableFrame::CNonClosableFrame(QWidget* view, QWidget* parent) : CChildFrame(view, parent)
{
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowContextHelpButtonHint);
    setSystemMenu(nullptr);
}

void CNonClosableFrame::closeEvent(QCloseEvent* event)
{
    // A close asked for by the user or the Window menu is ignored here.
    if (!IsClosingWithoutQuestion()) {
        event->ignore();
        return;
    }
    CChildFrame::closeEvent(event);
}
