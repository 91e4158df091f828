#pragma once
// Drag and drop in the navigator's tree, behind the control (CBRAXNav): a press on an item's text
// starts a drag when the pointer moves away or the press is held past the drag delay, and the drag
// carries the paths of the marked items of the pressed item's kind (copied where they land, never
// moved); a drag held near an edge scrolls the tree; what is dropped on a drive, job or group is
// copied there and told to the host as the copy events.

#include "navigator/DragScroll.h"
#include "navigator/FileCopier.h"
#include "navigator/TreeItemKind.h"
#include "navigator/ui/BRAXNav.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QTimer>

#include <functional>
#include <memory>

class CTreeItem;
class QMimeData;

namespace nav {

class TreeDragDrop {
public:
    // fire raises one of the control's events.
    TreeDragDrop(CBRAXNav& control, std::function<void(const NavEvent&)> fire);

    // Installs the runner of every drag the tree starts (empty: QDrag::exec) and returns the one
    // it replaces.
    static CBRAXNav::DragRunner SetDragRunner(CBRAXNav::DragRunner runner);

    // A new left press: no drag starts from an earlier one.
    void ForgetPress();
    // A left press on the text of an item at pos: a drag starts from the item when the pointer
    // moves far enough (OnDragMove) or the press is held past the drag delay.
    void Press(CTreeItem* item, const QPoint& pos);
    // The button went up before a drag started.
    void Release();
    void OnDragMove(const QPoint& pos);
    // The data a drag of the context item's kind carries.
    std::unique_ptr<QMimeData> MakeDragData() const;

    bool OnDragEnter(const QMimeData& data);
    bool OnDragOver(CTreeItem* item);
    void OnDragLeave();
    void OnDragScroll(const QPoint& pos);
    void StopDragScroll();
    const DragSettings& Settings() const { return scroller_.Settings(); }
    bool OnDrop(CTreeItem* target, const QMimeData& data);
    bool IsDropping() const { return dropping_; }
    CTreeItem* HighlightItem() const { return highlight_; }
    // An item goes: no drag starts from it and it is no longer highlighted.
    void ItemGone(CTreeItem* item);

private:
    void StartDrag();
    void ScrollTree(const ScrollStep& step);

    CBRAXNav& control_;
    std::function<void(const NavEvent&)> fire_;
    FileCopier copier_;
    CTreeItem* dragItem_ = nullptr;
    CTreeItem* highlight_ = nullptr;
    bool dropping_ = false;
    DragKind dragKind_ = DragKind::none;
    QPoint pressPos_;
    QElapsedTimer pressTime_;
    QTimer dragDelay_;
    DragScroller scroller_;
    QElapsedTimer dragClock_;
    QTimer dragScrollTimer_;
    QPoint dragScrollPos_;
};

} // namespace nav
