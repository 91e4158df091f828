/*
 * Wraps an automatic mult run as the application's job, and connects the mult machinery to the
 * main window through a set of callbacks. The task publishes its run through a pointer it shares
 * with the caller. On destruction it clears that pointer only while it still points at this run,
 * so a freeJob call for an older run does nothing. MakeAutoMultHost fills the host's callbacks
 * with lambdas that hold the frame, the application and that shared pointer by reference, so all
 * three must outlive the host.
 */
#include "shell/ui/AutoMultJobTask.h"

#include "shell/VarnexApp.h"
#include "shell/ui/MainFrame.h"
#include "shell/ui/NonClosableFrame.h"
#include "shell/ui/YesNoAllDlg.h"
#include "machmult/ui/AutoMultCommand.h"

#include <QCoreApplication>
#include <QPointer>

#include <chrono>
#include <thread>

// current refers to the caller's pointer, and the new run replaces whatever it held.
CAutoMultJobTask::CAutoMultJobTask(std::unique_ptr<CAutoMultRun> run, const CAutoMultRun*& current)
    : run_(std::move(run)), current_(current)
{
    current_ = run_.get();
}

CAutoMultJobTask::~CAutoMultJobTask()
{
    // A later task may have taken over the shared pointer, so only this run's own entry is
    // cleared.
    if (current_ == run_.get())
        current_ = nullptr;
    run_.reset();
}

void CAutoMultJobTask::Join()
{
    // Events other than user input keep being handled while the run works, so windows repaint but
    // the user cannot start anything new; the 5 ms sleep keeps the loop from spinning.
    while (run_->IsRunning()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run_->Join();
}

namespace {

DriveAnswer AskDrive(QWidget* parent, const std::string& path)
{
    std::string text = machui::kOtherDrive;
    text.replace(text.find("%1"), 2, path);
    CYesNoAllDlg dialog(text, parent);
    switch (dialog.exec()) {
    case CYesNoAllDlg::IDYES:
        return DriveAnswer::yes;
    case CYesNoAllDlg::IDYESTOALL:
        return DriveAnswer::yesToAll;
    case CYesNoAllDlg::IDNO:
        return DriveAnswer::no;
    case CYesNoAllDlg::IDNOTOALL:
        return DriveAnswer::noToAll;
    default:
        return DriveAnswer::cancel;
    }
}

} // namespace

AutoMultHost MakeAutoMultHost(CMainFrame& frame, CVarnexApp& app, const CAutoMultRun*& current)
{
    AutoMultHost host;
    host.openWindow = [&frame](QWidget* widget, const QString& title, QSize clientSize, bool closable) {
        CChildFrame* child = closable ? new CChildFrame(widget) : new CNonClosableFrame(widget);
        child->setWindowTitle(title);
        frame.MdiArea().addSubWindow(child);
        child->show();
        // Shown over a maximized window, the new one takes over its maximized state; these windows
        // open at their own size, with their title bar.
        child->showNormal();
        // The frame's decorations are the difference between the child's size and the widget's
        // size; adding that difference gives the widget itself clientSize.
        child->resize(clientSize + (child->size() - widget->size()));
        // The closer holds a QPointer, so calling it after the window has gone does nothing.
        return std::function<void()>([window = QPointer<CChildFrame>(child)] {
            if (window)
                window->CloseFrame();
        });
    };
    host.askDrive = [&frame](const std::string& path) { return AskDrive(&frame, path); };
    host.statusParent = [&frame]() -> QWidget* { return &frame.MdiArea(); };
    host.setJob = [&app, &current](std::unique_ptr<CAutoMultRun> run) {
        app.SetAutoMultJob(std::make_unique<CAutoMultJobTask>(std::move(run), current));
    };
    host.freeJob = [&app, &current](const CAutoMultRun* run) {
        // Only the run the application currently holds is freed; a null or stale run is ignored.
        if (run && run == current)
            app.FreeAutoMultJob();
    };
    host.stopJob = [&app] { app.StopAutoMult(); };
    return host;
}
