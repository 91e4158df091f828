/*
 * Carries out the tree's drag and drop for the control. Press records the pressed item and starts
 * the delay timer, and either a long enough move or the delay leads to StartDrag, which clears
 * that record first so one press starts at most one drag. The drag's data is the path list of the
 * context item's kind, in that kind's format. OnDragEnter picks the drag kind that OnDragOver and
 * OnDrop test against each target's kind. A drop is copied through FileCopier, reported to the
 * host as copy events through fire_, and then followed by a refresh of the whole tree.
 */
#include "navigator/ui/TreeDragDrop.h"

#include "fw/core/MessageService.h"
#include "fw/core/PathListFormats.h"
#include "fw/core/Text1252.h"
#include "fw/core/WinPath.h"
#include "navigator/DataFormats.h"
#include "navigator/NavEvents.h"
#include "navigator/ui/TreeItem.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QScrollBar>
#include <QTreeWidget>

#include <utility>
#include <vector>

namespace nav {

namespace {

// A function-local static shared by every instance; it starts empty, and while it is empty
// StartDrag falls back to exec.
CBRAXNav::DragRunner& DragRunnerSlot()
{
    static CBRAXNav::DragRunner runner;
    return runner;
}

} // namespace

TreeDragDrop::TreeDragDrop(CBRAXNav& control, std::function<void(const NavEvent&)> fire)
    : control_(control),
      fire_(std::move(fire)),
      copier_([](const std::vector<std::string>& existing) {
          // Asked once with the whole list of files that already exist; the answer counts as true
          // only for Yes, and No is the default button.
          return fw::Messages().MessageBox("These files exist already:\n" + fw::MessageLines(existing) + "\n\nReplace them?",
                                           "Files", fw::MB_YESNO | fw::MB_ICONQUESTION | fw::MB_DEFBUTTON2) ==
                 fw::IDYES;
      })
{
    // While a drag rests in an edge zone the tree goes on scrolling without further moves.
    dragClock_.start();
    // A press held still past the drag delay starts a drag as moving away does.
    dragDelay_.setSingleShot(true);
    QObject::connect(&dragDelay_, &QTimer::timeout, &dragDelay_, [this] { StartDrag(); });
    dragScrollTimer_.setInterval(scroller_.Settings().scrollDelayMs);
    // Each tick reuses dragScrollPos_, which every OnDragScroll call records, and the interval is
    // the scroller's scroll delay.
    QObject::connect(&dragScrollTimer_, &QTimer::timeout, &dragScrollTimer_, [this] { OnDragScroll(dragScrollPos_); });
}

CBRAXNav::DragRunner TreeDragDrop::SetDragRunner(CBRAXNav::DragRunner runner)
{
    // The old runner is handed back so that a test can put it back when it is done.
    CBRAXNav::DragRunner previous = std::move(DragRunnerSlot());
    DragRunnerSlot() = std::move(runner);
    return previous;
}

void TreeDragDrop::ForgetPress() { dragItem_ = nullptr; }

void TreeDragDrop::Press(CTreeItem* item, const QPoint& pos)
{
    dragItem_ = item;
    pressPos_ = pos;
    pressTime_.start();
    // Restarting the single-shot timer drops any earlier countdown, so only the latest press can
    // time out into a drag.
    dragDelay_.start(scroller_.Settings().delayMs);
}

void TreeDragDrop::Release()
{
    ForgetPress();
    dragDelay_.stop();
}

void TreeDragDrop::ItemGone(CTreeItem* item)
{
    // Clearing these keeps StartDrag and HighlightItem from handing out a destroyed item.
    if (dragItem_ == item)
        dragItem_ = nullptr;
    if (highlight_ == item)
        highlight_ = nullptr;
}

void TreeDragDrop::OnDragMove(const QPoint& pos)
{
    // With no pending press (never pressed, released, or its drag already started), moves do
    // nothing.
    if (!dragItem_)
        return;
    // The distance is the sum of absolute x and y offsets: with a start distance of 10, a move of
    // (6, 5) counts and (4, 5) does not.
    const bool moved = (pos - pressPos_).manhattanLength() >= QApplication::startDragDistance();
    // The elapsed check also catches a press held past the delay before the timer has fired.
    if (moved || (pressTime_.isValid() && pressTime_.elapsed() > scroller_.Settings().delayMs))
        StartDrag();
}

std::unique_ptr<QMimeData> TreeDragDrop::MakeDragData() const
{
    const CTreeItem* context = control_.ContextItem();
    if (!context)
        return nullptr;
    const nav::KindInfo& info = nav::InfoOf(context->Kind());
    // A kind with a negative format cannot be dragged, so no data is made.
    if (info.format < 0)
        return nullptr;
    std::vector<std::string> paths;
    // Only marked items of the context item's kind go; when none of them is marked, the context
    // item goes alone.
    for (CTreeItem* item : control_.MarkedItems())
        if (item->Kind() == context->Kind())
            paths.push_back(item->Path());
    if (paths.empty())
        paths.push_back(context->Path());
    const std::string payload = nav::EncodePayload(paths);
    auto data = std::make_unique<QMimeData>();
    // The format name is looked up in the table by the kind's format number, and the payload bytes
    // are copied into the byte array.
    data->setData(QString::fromLatin1(fw::kPathListFormats[std::size_t(info.format)]),
                  QByteArray(payload.data(), qsizetype(payload.size())));
    return data;
}

void TreeDragDrop::StartDrag()
{
    CTreeItem* item = dragItem_;
    // Cleared first, so that neither the timer nor a later move can start this drag again.
    dragItem_ = nullptr;
    dragDelay_.stop();
    // The pressed item goes with the marks of its kind.
    if (!control_.OnDragStart(item))
        return;
    // MakeDragData reads the context item that OnDragStart has just set, so this call must come
    // after it.
    std::unique_ptr<QMimeData> data = MakeDragData();
    if (!data)
        return;
    auto* drag = new QDrag(&control_);
    drag->setMimeData(data.release());
    // Dragged items are copied where they land, never moved.
    if (const CBRAXNav::DragRunner& runner = DragRunnerSlot()) {
        // A runner gets the drag without exec, so the drag is freed later through the event loop.
        runner(*drag);
        drag->deleteLater();
    } else {
        // exec runs a nested event loop until the drag ends.
        drag->exec(Qt::CopyAction);
    }
}

bool TreeDragDrop::OnDragEnter(const QMimeData& data)
{
    // The first entry of kDropFormats whose format the data carries decides the kind, so the
    // table's order decides between several formats.
    dragKind_ = nav::DragKind::none;
    for (const nav::DropFormat& format : nav::kDropFormats)
        if (data.hasFormat(QString::fromLatin1(fw::FormatName(format.format)))) {
            dragKind_ = format.kind;
            break;
        }
    return dragKind_ != nav::DragKind::none;
}

bool TreeDragDrop::OnDragOver(CTreeItem* item)
{
    // A null item, or one whose kind does not take this drag, clears the highlight.
    const bool takes = item && nav::TakesDrop(item->Kind(), dragKind_);
    highlight_ = takes ? item : nullptr;
    return takes;
}

void TreeDragDrop::OnDragLeave()
{
    highlight_ = nullptr;
    StopDragScroll();
}

void TreeDragDrop::OnDragScroll(const QPoint& pos)
{
    const QSize size = control_.Tree().viewport()->size();
    // The scroller is given the clock's time so that it can tell how long the point has stayed
    // near an edge.
    const nav::ScrollStep step = scroller_.Over(pos.x(), pos.y(), size.width(), size.height(), dragClock_.elapsed());
    dragScrollPos_ = pos;
    ScrollTree(step);
    // The timer runs only while the point is in an edge zone, and a later move leaves a running
    // timer alone instead of restarting it.
    if (!scroller_.InZone())
        dragScrollTimer_.stop();
    else if (!dragScrollTimer_.isActive())
        dragScrollTimer_.start();
}

void TreeDragDrop::StopDragScroll()
{
    scroller_.Leave();
    dragScrollTimer_.stop();
}

void TreeDragDrop::ScrollTree(const nav::ScrollStep& step)
{
    QTreeWidget& tree = control_.Tree();
    // Each bar moves by its step in lines times its single step: a dy of -1 with a single step of
    // 20 takes 20 off the value, and a zero step leaves that bar alone.
    for (auto [bar, lines] :
         {std::pair{tree.horizontalScrollBar(), step.dx}, std::pair{tree.verticalScrollBar(), step.dy}})
        if (lines)
            bar->setValue(bar->value() + lines * bar->singleStep());
}

bool TreeDragDrop::OnDrop(CTreeItem* target, const QMimeData& data)
{
    // The highlight and the scrolling end whether or not the drop is taken.
    highlight_ = nullptr;
    StopDragScroll();
    // The kind is worked out again from the dropped data, and the target's own kind must take it
    // before anything is copied.
    if (!OnDragEnter(data) || !nav::TakesDrop(target->Kind(), dragKind_))
        return false;
    // No break: the last table entry of the chosen kind names the format that is read.
    const char* name = nullptr;
    for (const nav::DropFormat& format : nav::kDropFormats)
        if (format.kind == dragKind_)
            name = fw::FormatName(format.format);
    const QByteArray bytes = data.data(QString::fromLatin1(name));
    const std::vector<std::string> paths = nav::DecodePayload(bytes.constData(), std::size_t(bytes.size()));
    // An empty path list copies nothing and fires no events.
    if (paths.empty())
        return false;
    // Labels pass the drop to their group.
    CTreeItem* into = target->Kind() == ItemKind::partsLabel || target->Kind() == ItemKind::multsLabel
                          ? target->ParentItem()
                          : target;
    // Refusals are shown together in one box, and the events are fired after it all the same.
    const nav::CopyOutcome outcome = copier_.Copy(nav::DropCopies(into->Kind(), into->Path(), dragKind_, paths));
    if (!outcome.refusals.empty())
        fw::Messages().MessageBox(fw::MessageLines(outcome.refusals), "Files", fw::MB_OK | fw::MB_ICONEXCLAMATION);

    const std::string targetPath = into->Path();
    // For a target of C:\JOB1 the drive is C: and the folder is C:\JOB1\, with the backslash added
    // only when it is missing.
    const std::string drive = targetPath.substr(0, 2);
    const std::string targetFolder = targetPath.ends_with('\\') ? targetPath : targetPath + '\\';
    std::vector<nav::NavEvent> events;
    // Jobs, groups and group labels fire one event for each dragged path.
    const auto eachEntry = [&](nav::EventId id, const std::string& second) {
        for (const std::string& path : paths)
            events.push_back({id, path, second, 0});
    };
    const auto files = [&](nav::EventId same, nav::EventId other) {
        // Only the first path's folder is compared with the target, ignoring case; the whole list
        // then goes in one event, with the drive as the second value or else the target folder.
        const bool sameFolder = fw::EqualsNoCase1252(fw::WinPath::Folder(paths.front()), targetPath);
        if (sameFolder || into->Kind() == ItemKind::drive)
            events.push_back({same, nav::JoinList(paths), drive, 0});
        else
            events.push_back({other, nav::JoinList(paths), targetFolder, 0});
    };
    switch (dragKind_) {
    case nav::DragKind::jobs: eachEntry(nav::EventId::RunCopyJob, drive); break;
    case nav::DragKind::groups: eachEntry(nav::EventId::RunCopyDiffGroup, targetFolder); break;
    case nav::DragKind::groupsLabels: eachEntry(nav::EventId::RunCopyLabelAllGroup, targetFolder); break;
    case nav::DragKind::parts: files(nav::EventId::RunCopyPartFile, nav::EventId::RunCopyDiffPartFile); break;
    case nav::DragKind::mults: files(nav::EventId::RunCopyMultFile, nav::EventId::RunCopyDiffMultFile); break;
    default: break;
    }
    // The flag covers only the firing loop, not the copy above or the refresh below.
    dropping_ = true;
    for (const nav::NavEvent& event : events)
        fire_(event);
    dropping_ = false;
    // The whole expanded tree is brought up to date right after the copy, not left to the
    // watcher's delayed refresh.
    control_.RefreshAll();
    return true;
}

} // namespace nav
