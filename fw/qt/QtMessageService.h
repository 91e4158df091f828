#pragma once
// Message boxes as QMessageBox, beeps and the wait cursor through QApplication, the progress of
// long work as a QProgressDialog with a Stop button. Use on the application's thread.
//
// Waits nest: the cursor is set as the first begins and goes back as the last ends, so a wait
// held over a run of file reads, each a wait of its own, costs nothing per file.

#include "fw/core/MessageService.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>

#include <memory>

namespace fw {

class QtMessageService : public MessageService {
public:
    // Boxes are application-modal and owned here, never by a window that might go first.
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override;
    // Qt has one system sound; every sound type plays it.
    void Beep(unsigned sound = MB_OK) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    // Shown over the active window, modal to it, once the work has lasted half a second. Steps
    // closer together than a redraw are counted but not drawn, so that many quick steps are not
    // slowed by the window.
    void BeginProgress(const std::string& title, int total) override;
    bool StepProgress(int done, const std::string& item) override;
    void EndProgress() override;

private:
    int waitDepth_ = 0;
    // Owned here; a parent window that goes first takes it with it.
    QPointer<QProgressDialog> progress_;
    QElapsedTimer drawn_;   // since the dialog last showed a step
};

// The box for a message type: icon, buttons in order, default button; not yet shown. Its lines
// wrap between words only (a path stays whole); a text taller than the box's screen has room for
// shows its first lines and, under Show Details, all of it.
std::unique_ptr<QMessageBox> CreateMessageBox(const std::string& text, const std::string& caption, unsigned type);
QMessageBox::Icon MessageBoxIcon(unsigned type);
QMessageBox::StandardButton MessageBoxButton(int answer);
// The answer of a button, 0 for a button no message type shows.
int MessageBoxAnswer(QMessageBox::StandardButton button);

} // namespace fw
