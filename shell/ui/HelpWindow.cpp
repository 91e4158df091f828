/*
 * Builds the help window: a top-level text browser that closes on its own keys and is sized from
 * the primary screen.
 */
#include "shell/ui/HelpWindow.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

#include <algorithm>

CHelpWindow::CHelpWindow(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("HelpWindow"));
    // Qt::Window makes the browser a window of its own even though it has a parent.
    setWindowFlag(Qt::Window);
    setWindowTitle(QString::fromLatin1(kTitle));
    setOpenExternalLinks(true);
    // Closes as the document windows do, and on Esc.
    auto* close = new QAction(this);
    close->setObjectName(QStringLiteral("ID_WINDOW_CLOSE"));
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_F4)});
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Width is two thirds of the screen up to 900, and height is three quarters. A 1920×1040 area
    // gives 900×780.
    resize(std::min(screen.width() * 2 / 3, 900), screen.height() * 3 / 4);
}

void CHelpWindow::ShowFile(const std::filesystem::path& file)
{
    setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    home();
}
