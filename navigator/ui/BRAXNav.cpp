/*
 * A widget that wraps a NavTree and turns what the user does in it into marks, menus, file
 * operations and Qt signals. The root item comes from TreeListing; children are built by
 * TreeRefresher when an item expands and are deleted when it collapses, so items come and go all
 * the time. live_ records which items currently exist, and context_ (the item a command acts on)
 * is cleared when its item goes. Mouse and key input set marks, caret and context; menu commands
 * become a CommandPlan through PlanCommand and Carry runs it. Events of every kind leave through
 * Fire, and drag and drop is handed to TreeDragDrop.
 */
#include "navigator/ui/BRAXNav.h"

#include "fw/core/CommandGuard.h"
#include "fw/core/DriveMap.h"
#include "fw/core/FileException.h"
#include "fw/core/FileSystem.h"
#include "fw/core/ItemName.h"
#include "fw/core/MessageService.h"
#include "fw/core/Trash.h"
#include "fw/core/WinPath.h"
#include "fw/qt/QtText.h"
#include "navigator/NavNames.h"
#include "navigator/NavPropertyStream.h"
#include "navigator/ui/NavTree.h"
#include "navigator/ui/TreeDragDrop.h"
#include "navigator/ui/TreeItem.h"
#include "navigator/ui/TreeRefresher.h"

#include <QFont>
#include <QMenu>
#include <QMimeData>
#include <QVBoxLayout>

#include <filesystem>
#include <map>
#include <optional>
#include <utility>

namespace {

using nav::ItemKind;

// Converts text for the QString arguments of the signals that Fire emits.
QString Q(const std::string& text) { return fw::ToQString(text); }

} // namespace

// Hands the runner to TreeDragDrop's static setter and returns whatever that setter returns.
CBRAXNav::DragRunner CBRAXNav::SetDragRunner(DragRunner runner)
{
    return nav::TreeDragDrop::SetDragRunner(std::move(runner));
}

// dragDrop_ sends its events through Fire, so a drop raises the same signals as a menu command
// does.
CBRAXNav::CBRAXNav(QWidget* parent)
    : QWidget(parent),
      tree_(new NavTree(*this, this)),
      refresher_(std::make_unique<nav::TreeRefresher>(*this)),
      dragDrop_(std::make_unique<nav::TreeDragDrop>(*this, [this](const nav::NavEvent& event) { Fire(event); }))
{
    // Registering the type lets NavEvent travel through the navEvent signal on queued connections
    // too.
    qRegisterMetaType<nav::NavEvent>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree_);
    // A fixed-pitch face (the TypeWriter hint picks one if Courier New is absent) keeps PadName's
    // 11-character names lined up, so the descriptions that follow them form a column.
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(15);
    tree_->setFont(font);
    setFocusProxy(tree_);

    root_ = new CTreeItem(*this, Listing().Root());
    // The root has no children until it expands, so the indicator is forced on to give it an
    // expand arrow.
    root_->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    tree_->addTopLevelItem(root_);
    // Expanding lists the folder from disk each time. Collapsing deletes every child, so a
    // collapsed branch holds no items and the next expansion shows the disk as it is then. The
    // refresher's watches are updated after the children are deleted.
    connect(tree_, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { refresher_->BuildChildren(static_cast<CTreeItem*>(item)); });
    connect(tree_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        qDeleteAll(item->takeChildren());
        refresher_->UpdateWatches();
    });
}

CBRAXNav::~CBRAXNav()
{
    // Items report their end to the control while it still stands.
    delete tree_->takeTopLevelItem(0);
}

QTreeWidget& CBRAXNav::Tree() { return *tree_; }

// A null describer removes the cache, and listings then get no describer. Otherwise a new cache is
// made, which drops descriptions cached before.
void CBRAXNav::SetDescriber(nav::ItemDescriber* describer)
{
    cache_ = describer ? std::make_unique<nav::DescriptionCache>(*describer) : nullptr;
}

// A fresh listing on each call. It holds a reference to properties_, so it sees properties loaded
// later, but it must not outlive this control.
nav::TreeListing CBRAXNav::Listing() const { return nav::TreeListing(properties_, driveType_, cache_.get()); }

nav::NavDialogs& CBRAXNav::Dialogs()
{
    // Dialogs set from outside win. Otherwise standard dialogs are made on first use, owned here
    // and parented to the window.
    if (dialogs_)
        return *dialogs_;
    if (!ownDialogs_)
        ownDialogs_ = std::make_unique<nav::StandardNavDialogs>(window(), driveType_);
    return *ownDialogs_;
}

void CBRAXNav::SaveProperties(fw::Archive& ar) const { nav::WriteProperties(ar, properties_); }

void CBRAXNav::LoadProperties(fw::Archive& ar) { properties_ = nav::ReadProperties(ar, properties_); }

// Items report themselves here, so that a pointer kept across an event can be checked with
// live_.count before it is used.
void CBRAXNav::ItemCreated(CTreeItem* item) { live_.insert(item); }

void CBRAXNav::ItemDestroyed(CTreeItem* item)
{
    live_.erase(item);
    // Clearing context_ and telling dragDrop_ keeps either of them from pointing at a deleted
    // item.
    if (context_ == item)
        context_ = nullptr;
    dragDrop_->ItemGone(item);
}

void CBRAXNav::ExpandRoot() { root_->setExpanded(true); }

CTreeItem* CBRAXNav::Expand(CTreeItem* item)
{
    if (item)
        item->setExpanded(true);
    // Returns its argument so calls can chain; a null item passes through untouched.
    return item;
}

void CBRAXNav::RefreshAll() { refresher_->RefreshAll(); }

QStringList CBRAXNav::WatchedFolders() const { return refresher_->WatchedFolders(); }

int CBRAXNav::RefreshCount() const { return refresher_->RefreshCount(); }

// ---- Marks, caret and context ----

CTreeItem* CBRAXNav::CaretItem() const { return static_cast<CTreeItem*>(tree_->currentItem()); }

std::vector<CTreeItem*> CBRAXNav::MarkedItems() const
{
    std::vector<CTreeItem*> marked;
    // Visits every item that exists, in tree order. Children of collapsed items have been deleted,
    // so they are never visited.
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
        if ((*it)->isSelected())
            marked.push_back(static_cast<CTreeItem*>(*it));
    return marked;
}

nav::Selection CBRAXNav::CurrentSelection() const
{
    nav::Selection selection;
    // The root is never part of a selection. Items go in as kind and path, which stay meaningful
    // after the tree rebuilds its items.
    for (CTreeItem* item : MarkedItems())
        if (item != root_)
            selection.marks.push_back({item->Kind(), item->Path()});
    if (context_ && context_ != root_)
        selection.context = nav::PathItem{context_->Kind(), context_->Path()};
    if (CTreeItem* caret = CaretItem(); caret && caret != root_)
        selection.caret = nav::PathItem{caret->Kind(), caret->Path()};
    return selection;
}

std::string CBRAXNav::strFileNames(ItemKind kind) const { return CurrentSelection().StrFileNames(kind); }

void CBRAXNav::ClearMarks() { tree_->clearSelection(); }

void CBRAXNav::SetCaret(CTreeItem* item)
{
    // NoUpdate moves the current item without touching the marks; the callers decide the marks
    // themselves.
    tree_->selectionModel()->setCurrentIndex(tree_->indexFromItem(item), QItemSelectionModel::NoUpdate);
}

void CBRAXNav::Toggle(CTreeItem* item)
{
    if (!item)
        return;
    CTreeItem* caret = CaretItem();
    // While Ctrl extends the marks, an item whose kind differs from the caret's is ignored, so the
    // marks stay of one kind.
    if (extending_ && caret && !nav::SameKind(item->Kind(), caret->Kind()))
        return;
    // Unmarking clears the context and marking makes the item the context; the caret follows the
    // item either way.
    if (item->isSelected()) {
        item->setSelected(false);
        context_ = nullptr;
    } else {
        item->setSelected(true);
        context_ = item;
    }
    SetCaret(item);
}

void CBRAXNav::MarkAlone(CTreeItem* item)
{
    ClearMarks();
    item->setSelected(true);
    context_ = item;
    SetCaret(item);
}

void CBRAXNav::MarkSiblings(CTreeItem* item)
{
    // Only a part or a mult with a parent item. Every child of that parent is marked, so a
    // Shift-click on one part marks every part listed beside it.
    if (!item || (item->Kind() != ItemKind::part && item->Kind() != ItemKind::mult) || !item->ParentItem())
        return;
    CTreeItem* parent = item->ParentItem();
    for (int i = 0; i < parent->childCount(); ++i)
        parent->Child(i)->setSelected(true);
}

void CBRAXNav::OnLeftButtonDown(CTreeItem* hit, Qt::KeyboardModifiers modifiers, const QPoint& pos)
{
    // Drag state and pending narrowing from an earlier press are dropped before this press is
    // read.
    dragDrop_->ForgetPress();
    narrowOnRelease_ = false;
    if (modifiers & Qt::ShiftModifier) {
        ClearMarks();
        extending_ = false;
        Toggle(hit);
        // Shift: the old marks go, the hit item is marked, and its siblings join it if it is a
        // part or mult.
        MarkSiblings(context_);
    } else if (modifiers & Qt::ControlModifier) {
        extending_ = true;   // the mark toggles when the button goes up
    } else {
        extending_ = false;
        if (!hit)
            return;
        // A press on a marked item keeps the marks, so that they can be dragged together; a
        // release without a drag leaves the item marked alone.
        if (hit->isSelected()) {
            narrowOnRelease_ = true;
            context_ = hit;
            SetCaret(hit);
        } else {
            MarkAlone(hit);
        }
    }
    // A drag can start only from a press inside the item's drawn rectangle, not from the blank
    // space on its row.
    if (hit && tree_->visualItemRect(hit).contains(pos))
        dragDrop_->Press(hit, pos);
}

void CBRAXNav::OnLeftButtonUp(CTreeItem* hit)
{
    // Ctrl toggles on release. A plain press on an already marked item keeps all the marks until
    // the button goes up; if no drag started, the item is then marked alone.
    dragDrop_->Release();
    if (extending_) {
        Toggle(hit);
    } else if (narrowOnRelease_ && hit) {
        MarkAlone(hit);
    }
    narrowOnRelease_ = false;
}

bool CBRAXNav::OnDragStart(CTreeItem* item)
{
    // A drag cancels any pending Ctrl toggle or narrowing, so the release that ends the drag
    // leaves the marks as they are. An item that no longer exists refuses the drag.
    extending_ = false;
    narrowOnRelease_ = false;
    if (!item || !live_.count(item))
        return false;
    item->setSelected(true);
    context_ = item;
    return true;
}

void CBRAXNav::OnCaretMoved(CTreeItem* caret)
{
    if (caret)
        MarkAlone(caret);
}

bool CBRAXNav::OnDoubleClick(CTreeItem* item)
{
    context_ = item;
    // Parts and mults labels ask for their own reports, drives, parts and mults ask for none, and
    // every other kind except the root asks for the report of all.
    switch (item->Kind()) {
    case ItemKind::partsLabel: Fire({nav::EventId::ViewPartReport, item->Path(), {}, 0}); break;
    case ItemKind::multsLabel: Fire({nav::EventId::ViewMultReport, item->Path(), {}, 0}); break;
    case ItemKind::drive:
    case ItemKind::part:
    case ItemKind::mult: break;
    default:
        if (item != root_)
            Fire({nav::EventId::ViewAllReport, item->Path(), {}, 0});
        break;
    }
    // Handlers of the fired event may rebuild the tree. If the item has gone, the click counts as
    // handled and the item is not touched.
    if (!live_.count(item))
        return true;
    // A kind with a nonzero openCommand runs it as a menu command with this item as context. False
    // means nothing was opened.
    if (const int open = nav::InfoOf(item->Kind()).openCommand) {
        context_ = item;
        RunCommand(open);
        return true;
    }
    return false;
}

void CBRAXNav::OnDeleteKey()
{
    fw::RunGuarded("CBRAXNav::OnKeyUp", [this] {
        // The paths are taken from the selection before the context is cleared.
        const std::vector<std::string> paths = nav::DeletableMarks(CurrentSelection());
        context_ = nullptr;
        DeletePaths(paths, "CBRAXNav::OnKeyUp");
    });
}

// ---- Commands ----

std::unique_ptr<QMenu> CBRAXNav::MakeContextMenu(CTreeItem* item)
{
    // A right-click on an unmarked item drops the marks, so the command acts on that item alone.
    context_ = item;
    if (!item->isSelected())
        ClearMarks();
    const nav::Popup popup = nav::InfoOf(item->Kind()).popup;
    if (popup == nav::Popup::none)
        return nullptr;
    auto menu = std::make_unique<QMenu>(this);
    // Submenus are made the first time an entry names them and are reused after that, in table
    // order.
    std::map<std::string_view, QMenu*> submenus;
    for (const nav::MenuEntry& entry : nav::MenuTable()) {
        if (entry.popup != popup)
            continue;
        QMenu* into = menu.get();
        if (!entry.submenu.empty()) {
            QMenu*& sub = submenus[entry.submenu];
            if (!sub)
                sub = menu->addMenu(QString::fromUtf8(entry.submenu.data(), qsizetype(entry.submenu.size())));
            into = sub;
        }
        QAction* action = into->addAction(QString::fromUtf8(entry.text.data(), qsizetype(entry.text.size())));
        action->setData(entry.id);
        // Run commands stay visible but are disabled unless RunMenuEnabled is set.
        action->setEnabled(properties_.RunMenuEnabled || !nav::IsRunCommand(entry.id));
        const int id = entry.id;
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    }
    return menu;
}

void CBRAXNav::ShowContextMenu(CTreeItem* item, const QPoint& globalPos)
{
    // exec blocks until the menu closes; the menu is deleted on return.
    if (std::unique_ptr<QMenu> menu = MakeContextMenu(item))
        menu->exec(globalPos);
}

void CBRAXNav::RunCommand(int id)
{
    // The context item's parent path, or empty when there is no context or it has no parent item.
    const std::string parent = context_ && context_->ParentItem() ? context_->ParentItem()->Path() : std::string();
    Carry(nav::PlanCommand(id, CurrentSelection(), parent));
}

void CBRAXNav::Carry(const nav::CommandPlan& plan)
{
    switch (plan.what) {
    case nav::CommandPlan::fire: Fire(plan.event); break;
    case nav::CommandPlan::pickDriveThenFire:
        // A cancelled pick or an unreachable drive fires nothing. Otherwise the drive goes in as
        // the event's second text.
        if (const auto drive = PickDrive()) {
            nav::NavEvent event = plan.event;
            event.second = *drive;
            Fire(event);
        }
        break;
    case nav::CommandPlan::deletePaths: DeletePaths(plan.paths, "CBRAXNav::DoDelete"); break;
    case nav::CommandPlan::renamePart: RenameContextPart(plan.paths.front()); break;
    case nav::CommandPlan::newFolder: NewFolder(plan.paths.front()); break;
    case nav::CommandPlan::refresh: RefreshAll(); break;
    case nav::CommandPlan::navigate: {
        // The context is taken before firing because handlers may delete items. It is expanded
        // only if it still exists.
        CTreeItem* item = context_;
        Fire(plan.event);
        if (item && live_.count(item))
            item->setExpanded(true);
        break;
    }
    case nav::CommandPlan::nothing: break;
    }
}

std::optional<std::string> CBRAXNav::PickDrive()
{
    std::optional<std::string> drive = Dialogs().PickDrive();
    if (!drive)
        return std::nullopt;
    // The drive letter is mapped through DriveMap to a root folder. No mapping, or a root that is
    // not a directory, counts as no drive.
    const auto root = fw::DriveMap::Instance().Root(fw::WinPath::Drive(*drive));
    if (!root || !std::filesystem::is_directory(*root)) {
        fw::Messages().MessageBox("Drive Not Found! " + *drive + " is not a folder the program can reach.", "Error! ",
                                  fw::MB_OK);
        return std::nullopt;
    }
    return drive;
}

void CBRAXNav::DeletePaths(const std::vector<std::string>& paths, std::string_view handler)
{
    fw::RunGuarded(handler, [&] {
        // An empty list asks nothing. One path is quoted in the question; several are counted and
        // listed.
        if (paths.empty())
            return;
        const std::string question = paths.size() == 1 ? "Move \"" + paths.front() + "\" to the trash?"
                                                       : "Move these " + std::to_string(paths.size()) +
                                                             " items to the trash?\n" + fw::MessageLines(paths);
        if (fw::Messages().MessageBox(question, "Delete Files", fw::MB_YESNO | fw::MB_ICONQUESTION) != fw::IDYES)
            return;
        std::vector<std::string> failures;
        // Each path is moved on its own, so one failure does not stop the rest. The tree refreshes
        // before the failures are shown, so it shows what did move.
        for (const std::string& path : paths)
            if (std::optional<std::string> failure = fw::MoveToTrash(path))
                failures.push_back(std::move(*failure));
        RefreshAll();
        if (!failures.empty())
            fw::Messages().MessageBox(fw::MessageLines(failures), "Delete Files", fw::MB_OK | fw::MB_ICONEXCLAMATION);
    });
}

void CBRAXNav::RenameContextPart(const std::string& path)
{
    fw::RunGuarded("CBRAXNav::OnRenamePart", [&] {
        const std::string oldName(fw::WinPath::Title(path));
        const std::optional<std::string> typed = Dialogs().AskPartName(oldName);
        if (!typed)
            return;
        // A name that trims to nothing ends the rename without a message.
        const std::string name = nav::TrimName(*typed);
        if (name.empty())
            return;
        if (const std::string fault = fw::ItemNameFault(name); !fault.empty()) {
            fw::Messages().MessageBox(fault, "Rename Part", fw::MB_OK | fw::MB_ICONEXCLAMATION);
            return;
        }
        const std::string folder(fw::WinPath::Folder(path));
        // The new path keeps the old folder and extension; only the title changes.
        const std::string newPath = fw::WinPath::Join(folder, name + std::string(fw::WinPath::Extension(path)));
        if (fw::FileSystem::Exists(newPath)) {
            fw::Messages().MessageBox("\"" + newPath + "\" exists already; the part keeps its name.", "Rename Part",
                                      fw::MB_OK | fw::MB_ICONEXCLAMATION);
            return;
        }
        // The file the host reads and renames: only that one goes to the trash afterwards.
        const std::optional<fw::FileIdentity> old = fw::FileSystem::Identity(path);
        if (!old) {
            fw::Messages().MessageBox("\"" + path + "\" is no longer there.", "Rename Part",
                                      fw::MB_OK | fw::MB_ICONEXCLAMATION);
            return;
        }
        // The host writes the part under its new name in answer to this event; the check below
        // tells whether it did.
        Fire({nav::EventId::RenamePart, path, name, 0});
        // The old file goes only once the part stands under its new name.
        if (!fw::FileSystem::Exists(newPath)) {
            fw::Messages().MessageBox("The part was not written as \"" + newPath + "\"; \"" + path + "\" is kept.",
                                      "Rename Part", fw::MB_OK | fw::MB_ICONEXCLAMATION);
            return;
        }
        if (const std::optional<std::string> failure = fw::MoveToTrash(path, old))
            fw::Messages().MessageBox(*failure, "Rename Part", fw::MB_OK | fw::MB_ICONEXCLAMATION);
        // The report of the part's folder; a folder's path ends in '\' here.
        Fire({nav::EventId::ViewAllReport, folder + '\\', {}, 0});
        RefreshAll();
    });
}

void CBRAXNav::NewFolder(const std::string& parent)
{
    // A cancelled dialog or a name IsItemName rejects ends without a message.
    const std::optional<std::string> name = Dialogs().AskNewName();
    if (!name || !fw::IsItemName(*name))
        return;
    const std::string folder = fw::WinPath::Join(parent, *name);
    try {
        // The trailing '\' passes the path as a folder. The tree refreshes even after a failure.
        fw::FileSystem::CreateFolders(folder + "\\");
    } catch (const fw::FileException& e) {
        fw::Messages().MessageBox("\"" + folder + "\" could not be made: " + e.what(), kCaption, fw::MB_OK);
    }
    RefreshAll();
}

// ---- Events ----

void CBRAXNav::Fire(const nav::NavEvent& event)
{
    using E = nav::EventId;
    using PathSignal = void (CBRAXNav::*)(const QString&);
    using TwoSignal = void (CBRAXNav::*)(const QString&, const QString&);
    // Function-local statics, so both tables are built once, on the first Fire.
    static const std::map<E, PathSignal> pathSignals{
        {E::CreatePart, &CBRAXNav::CreatePart}, {E::OpenPart, &CBRAXNav::OpenPart},
        {E::PrintStandardPart, &CBRAXNav::PrintStandardPart}, {E::PrintFullPart, &CBRAXNav::PrintFullPart},
        {E::OppositePart, &CBRAXNav::OppositePart}, {E::CreateMult, &CBRAXNav::CreateMult},
        {E::OpenMult, &CBRAXNav::OpenMult}, {E::PrintStandardMult, &CBRAXNav::PrintStandardMult},
        {E::PrintFullMult, &CBRAXNav::PrintFullMult}, {E::CreateShape, &CBRAXNav::CreateShape},
        {E::OpenShape, &CBRAXNav::OpenShape}, {E::PrintShape, &CBRAXNav::PrintShape},
        {E::CreateTool, &CBRAXNav::CreateTool}, {E::OpenTool, &CBRAXNav::OpenTool},
        {E::PrintTool, &CBRAXNav::PrintTool}, {E::CreateMachine, &CBRAXNav::CreateMachine},
        {E::OpenMachine, &CBRAXNav::OpenMachine}, {E::PrintMachine, &CBRAXNav::PrintMachine},
        {E::RunPart, &CBRAXNav::RunPart}, {E::RunMult, &CBRAXNav::RunMult},
        {E::ViewAllReport, &CBRAXNav::ViewAllReport}, {E::ViewPartReport, &CBRAXNav::ViewPartReport},
        {E::ViewMultReport, &CBRAXNav::ViewMultReport}, {E::RunMultMultiple, &CBRAXNav::RunMultMultiple},
    };
    static const std::map<E, TwoSignal> twoSignals{
        {E::RenamePart, &CBRAXNav::RenamePart}, {E::RunCopyJob, &CBRAXNav::RunCopyJob},
        {E::RunCopyAllParts, &CBRAXNav::RunCopyAllParts}, {E::RunCopyAllMults, &CBRAXNav::RunCopyAllMults},
        {E::RunCopyGroup, &CBRAXNav::RunCopyGroup}, {E::RunCopyAllGroup, &CBRAXNav::RunCopyAllGroup},
        {E::RunCopyPartFile, &CBRAXNav::RunCopyPartFile}, {E::RunCopyMultFile, &CBRAXNav::RunCopyMultFile},
        {E::RunCopyDiffPartFile, &CBRAXNav::RunCopyDiffPartFile},
        {E::RunCopyDiffMultFile, &CBRAXNav::RunCopyDiffMultFile},
        {E::RunCopyLabelAllGroup, &CBRAXNav::RunCopyLabelAllGroup}, {E::RunCopyDiffGroup, &CBRAXNav::RunCopyDiffGroup},
    };
    // navEvent carries every event. Then at most one specific signal follows: the four disk events
    // below, or one from a table. Events found nowhere raise navEvent alone.
    Q_EMIT navEvent(event);
    switch (event.id) {
    case E::ReadPartDosDisk: Q_EMIT ReadPartDosDisk(); return;
    case E::ReadMultDosDisk: Q_EMIT ReadMultDosDisk(); return;
    case E::CreatePartDosDisk: Q_EMIT CreatePartDosDisk(Q(event.first), event.type); return;
    case E::CreateMultDosDisk: Q_EMIT CreateMultDosDisk(Q(event.first), event.type); return;
    default: break;
    }
    if (const auto one = pathSignals.find(event.id); one != pathSignals.end())
        Q_EMIT(this->*(one->second))(Q(event.first));
    else if (const auto two = twoSignals.find(event.id); two != twoSignals.end())
        Q_EMIT(this->*(two->second))(Q(event.first), Q(event.second));
}

// ---- Drag and drop ----

void CBRAXNav::OnDragMove(const QPoint& pos) { dragDrop_->OnDragMove(pos); }

std::unique_ptr<QMimeData> CBRAXNav::MakeDragData() const { return dragDrop_->MakeDragData(); }

bool CBRAXNav::OnDragEnter(const QMimeData& data) { return dragDrop_->OnDragEnter(data); }

bool CBRAXNav::OnDragOver(CTreeItem* item) { return dragDrop_->OnDragOver(item); }

void CBRAXNav::OnDragLeave() { dragDrop_->OnDragLeave(); }

void CBRAXNav::OnDragScroll(const QPoint& pos) { dragDrop_->OnDragScroll(pos); }

void CBRAXNav::StopDragScroll() { dragDrop_->StopDragScroll(); }

const nav::DragSettings& CBRAXNav::DragSettings() const { return dragDrop_->Settings(); }

bool CBRAXNav::OnDrop(CTreeItem* target, const QMimeData& data) { return dragDrop_->OnDrop(target, data); }

bool CBRAXNav::IsDropping() const { return dragDrop_->IsDropping(); }

CTreeItem* CBRAXNav::HighlightItem() const { return dragDrop_->HighlightItem(); }

CTreeItem* CBRAXNav::FindItem(const std::string& path, ItemKind kind) const
{
    // A linear search over the live items; ItemKind::any accepts every kind. If several items
    // share the path, the first one live_ yields is returned.
    for (CTreeItem* item : live_)
        if (item->Path() == path && (kind == ItemKind::any || item->Kind() == kind))
            return item;
    return nullptr;
}
