#pragma once
// A document window: an MDI child frame holding the views of one document, with a toolbar of its
// own docked at the top and an optional status bar. It can be maximized and restored (its button,
// a double-click on its title, its system menu), has no minimize button and has a context-help
// button. It opens no smaller than its views ask for (their size hint), as far as the MDI area
// allows. The frame's accelerator table (editing keys, next and previous pane) works in it.
//
// Its system menu's Close is the action named ID_WINDOW_CLOSE; the keys that close the active
// frame (Ctrl+F4, Ctrl+W) belong to the main window, whatever has the focus in it.
//
// The frame's document is that of the views inside it (widgets that are fw::View). The document
// decides whether the frame may close (fw::Document::CanCloseFrame): closing the last frame of a
// modified document asks whether to save it, then closes the document. A view
// that closes its parent (its CloseFrame, when the document closes it) closes the frame without a
// question.

#include "fw/core/Document.h"
#include "fw/core/Geometry.h"
#include "fw/qt/RestoredGeometry.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

class QStatusBar;
class QToolBar;

class CChildFrame : public QMdiSubWindow, public fw::RestorableWindow {
public:
    explicit CChildFrame(QWidget* view, QWidget* parent = nullptr);
    ~CChildFrame() override;

    QWidget* View() const { return inner_->centralWidget(); }
    // The document of the frame's views, or null.
    fw::Document* Document() const;

    // The frame's toolbar: named after its resource, titled, docked at the top only.
    QToolBar* CreateDockedToolBar(unsigned resourceId, const QString& title = {});
    // A toolbar command: run when triggered; its enabled state is asked again while the program
    // is idle (and by UpdateCommands).
    QAction* AddCommand(QToolBar& toolBar, const QString& text, const QKeySequence& shortcut,
                        std::function<void()> run, std::function<bool()> enabled);
    // Refreshes every command's enabled state and the title (UpdateTitle).
    void UpdateCommands();
    // The title from the document's name (a save may have renamed it), numbered ":1", ":2" in
    // the order the windows opened while the document has several, with the modified mark.
    void UpdateTitle();

    // Moves and sizes the frame to the rectangle stored under rectSection/rectKey when the retain
    // flag retainSection/retainKey is set; the rectangle is kept within the MDI area. Arguments are
    // string ids; false when nothing was applied.
    bool RestoreWindowPlacement(unsigned retainSection, unsigned retainKey, unsigned rectSection, unsigned rectKey);
    // Stores the frame's normal rectangle under section/key (string ids).
    void SaveWindowPlacement(unsigned section, unsigned key);
    // The rectangle the frame has when neither maximized nor minimized.
    fw::Rect NormalRect() const;
    QRect RestoredGeometry() const override;
    // Runs just before the frame closes.
    void SetOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }
    // Stores the frame's place: run once, as the frame closes or, when it goes without closing
    // (the program ends), as it is destroyed.
    void SetPlaceKeeper(std::function<void()> keepPlace) { keepPlace_ = std::move(keepPlace); }

    void SetStatusBar(QStatusBar* statusBar);
    // Closes the frame without a question (its document is closing).
    void CloseFrame();

    // Gives the keyboard focus to the widget of the frame that last had it, or else to its first
    // field, unless a widget of the frame has it.
    void TakeFocus();

    // Grows the frame to what its views ask for, as far as the MDI area allows, and keeps it
    // within the area (before it is maximized as it opens, and as it is first shown).
    void FitToViews();

    // The frame a widget lies in, or null.
    static CChildFrame* Of(QWidget* widget);

protected:
    // True while the program closes the frame, as opposed to the user.
    bool IsClosingWithoutQuestion() const { return closingWithoutQuestion_; }
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The document's views that lie in this frame.
    std::vector<fw::View*> OwnViews(const fw::Document& document) const;
    bool IsLastFrameOf(const fw::Document& document) const;
    // The frame's number among the document's frames, 0 when it is the only one.
    int WindowNumber(const fw::Document& document) const;
    void TrackNormalRect();
    void KeepPlace();

    QMainWindow* inner_;   // owned by the subwindow
    QPointer<QWidget> lastFocus_;
    QRect normal_;
    bool closingWithoutQuestion_ = false;
    bool closing_ = false;
    bool opened_ = false;
    bool maximizeNoted_ = false;
    std::function<void()> onClose_;
    std::function<void()> keepPlace_;
    std::vector<std::pair<QAction*, std::function<bool()>>> commands_;
    QTimer idle_;
};
