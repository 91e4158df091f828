/*
 * Shows a ReportModel through two item views in a stacked layout: a CListViewEx table and a
 * QListView. Both share the model and the table's selection model, so switching view mode keeps
 * the rows and the selection. The document drives the view through OnUpdate, which refills the
 * model and, except after a sort, refits columns and retitles the MDI frame. Double clicks, header
 * clicks and context-menu commands become either dispatcher codes with paths or local handlers
 * (new folder, trash, rename, copy to a drive, shop disks). The dispatcher, drive picker, trash
 * and run-enabled check are injected; without a dispatcher codes are dropped, and without a trash
 * delete and rename do nothing.
 */
#include "shell/ui/ReportView.h"

#include "fw/core/CommandGuard.h"
#include "fw/core/DocTemplate.h"
#include "fw/core/DriveMap.h"
#include "fw/core/FileSystem.h"
#include "fw/core/MessageService.h"
#include "fw/core/WinPath.h"
#include "fw/qt/QtText.h"
#include "shell/FileNameList.h"
#include "shell/ReportDoc.h"
#include "shell/VarnexStrings.h"
#include "shell/ui/ChooseDriveDlg.h"
#include "shell/ui/NewItemDlg.h"
#include "shell/ui/RenamePartDlg.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QListView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStackedLayout>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

namespace {

// Used only by OnShopDisk to build the shop-disk file patterns.
const char* const kPartExtension = ".prt";
const char* const kMultExtension = ".mlt";

// The row of the column's widest text in the font, or -1 without rows. Every row counts. A text is
// no wider than the sum of its characters' advances (kerning and ligatures only draw letters
// closer), so the distinct texts are measured whole from the largest sum down, and only while a
// sum could still beat the widest measured: a column costs about one look at each text. Of texts
// equally wide, any row will do.
int WidestRow(const ReportModel& model, int column, const QFontMetricsF& metrics)
{
    // Each key views a string inside the model, so the model must not change during the call.
    // try_emplace keeps the first row of each distinct text, and a row shorter than the column
    // counts as an empty text.
    std::unordered_map<std::string_view, int> firstRows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const std::vector<std::string>& texts = model.Row(row).texts;
        firstRows.try_emplace(std::size_t(column) < texts.size() ? texts[std::size_t(column)] : std::string_view(), row);
    }
    // Advance cache per byte value, with -1 meaning not yet measured, so each distinct byte asks
    // the font only once per column.
    std::array<qreal, 256> advances;
    advances.fill(-1.0);
    std::vector<std::pair<qreal, std::string_view>> bySum;
    for (const auto& [text, row] : firstRows) {
        qreal sum = 0.0;
        for (const char c : text) {
            qreal& advance = advances[static_cast<unsigned char>(c)];
            if (advance < 0.0)
                advance = metrics.horizontalAdvance(fw::ToQString(std::string_view(&c, 1)).at(0));
            sum += advance;
        }
        bySum.emplace_back(sum, text);
    }
    // Sorted from the largest sum down, so the loop below can stop at the first sum that cannot
    // beat the widest width found.
    std::sort(bySum.begin(), bySum.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    int widest = -1;
    qreal widestWidth = -1.0;
    // For example, sums 120, 100 and 90, with the first text measuring 110: the widest becomes
    // 110, the next sum of 100 is at most 110, and the loop stops after one measurement.
    for (const auto& [sum, text] : bySum) {
        if (sum <= widestWidth)
            break;   // no wider than the widest measured
        if (const qreal width = metrics.horizontalAdvance(fw::ToQString(text)); width > widestWidth) {
            widest = firstRows.at(text);
            widestWidth = width;
        }
    }
    return widest;
}

} // namespace

CReportView::CReportView(QWidget* parent)
    : QWidget(parent), table_(new CListViewEx(this)), icons_(new QListView(this)), stack_(new QStackedLayout(this))
{
    table_->setModel(&model_);
    icons_->setModel(&model_);
    // One selection model serves both views, so a selection made in the table is also the one
    // shown in icon modes.
    icons_->setSelectionModel(table_->selectionModel());
    icons_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    icons_->setMovement(QListView::Static);
    icons_->setResizeMode(QListView::Adjust);
    icons_->setWrapping(true);
    stack_->addWidget(table_);
    stack_->addWidget(icons_);
    // Both views only start drags (nothing is dropped here) and send right clicks to
    // contextMenuEvent.
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(table_), static_cast<QAbstractItemView*>(icons_)}) {
        view->setDragEnabled(true);
        view->setDragDropMode(QAbstractItemView::DragOnly);
        view->setContextMenuPolicy(Qt::DefaultContextMenu);
        connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
            fw::RunGuarded("CReportView::OnLButtonDblClk", [&] { OnDoubleClick(index); });
        });
    }
    table_->horizontalHeader()->setSectionsClickable(true);
    // The indicator stays hidden; sorting belongs to the document (OnColumnClick).
    table_->horizontalHeader()->setSortIndicatorShown(false);
    connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        fw::RunGuarded("CReportView::OnColumnClick", [&] { OnColumnClick(column); });
    });
    setFocusProxy(table_);
    // The default picker, which SetDrivePicker may replace, lists the drives known to DriveMap; a
    // cancelled dialog yields nothing, so no copy is made.
    drivePicker_ = [this]() -> std::optional<std::string> {
        CChooseDriveDlg dialog(fw::DriveMap::Instance().Drives(), this);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.GetDrive();
    };
}

CReportView::~CReportView()
{
    // Detaching stops the document from updating a destroyed view.
    if (fw::Document* document = GetDocument())
        document->RemoveView(this);
}

void CReportView::SetDispatcher(Dispatcher dispatcher)
{
    // An empty function is ignored, so an earlier dispatcher stays in place; SetDrivePicker keeps
    // its default the same way.
    if (dispatcher)
        dispatcher_ = std::move(dispatcher);
}

void CReportView::SetDrivePicker(DrivePicker picker)
{
    if (picker)
        drivePicker_ = std::move(picker);
}

CReportDoc* CReportView::Document() const
{
    // Null both when there is no document and when the document is not a CReportDoc.
    return dynamic_cast<CReportDoc*>(GetDocument());
}

void CReportView::OnUpdate(fw::View*, long hint, fw::Object*)
{
    model_.Show(Document());
    // A sort only reorders rows, so widths and the title stay as they are.
    if (hint == CReportDoc::hintSorted)
        return;
    SetColumnWidths();
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && Document())
        frame->setWindowTitle(fw::ToQString(Document()->GetTitle()));
}

void CReportView::CloseFrame()
{
    // The model is emptied first, so the view shows no rows while the frame waits for deletion.
    model_.Show(nullptr);
    if (fw::Document* document = GetDocument())
        document->RemoveView(this);
    // The frame goes once the running call is over: the caller may be this view (Refresh).
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && !frame->property("closing").toBool()) {
        // The property makes a second CloseFrame on the same frame do nothing, so deleteLater is
        // queued only once.
        frame->setProperty("closing", true);
        frame->hide();
        frame->deleteLater();
    }
}

void CReportView::SetColumnWidths()
{
    // The stated width, wider where the heading or a row needs it. The row a column needs most is
    // the one with the widest text; only that row is asked of the delegate, which adds the
    // shortening's allowance and the label's icon.
    table_->ensurePolished();
    const std::vector<ReportColumn>& columns = ReportColumns(Kind());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int column = int(i);
        int needed = table_->horizontalHeader()->sectionSizeHint(column);
        if (const int row = WidestRow(model_, column, QFontMetricsF(table_->font())); row >= 0)
            needed = std::max(needed, table_->sizeHintForIndex(model_.index(row, column)).width());
        // For example, a stated width of 80, a heading hint of 60 and a widest-row hint of 130
        // give 130.
        table_->setColumnWidth(column, std::max(columns[i].width, needed));
    }
}

void CReportView::SetViewMode(ReportViewMode mode)
{
    mode_ = mode;
    // Details only brings the table forward; icons_ keeps its last settings until another mode is
    // chosen.
    if (mode == ReportViewMode::details) {
        stack_->setCurrentWidget(table_);
        setFocusProxy(table_);
        return;
    }
    const bool large = mode == ReportViewMode::icons;
    // Icons uses 32-pixel icons on a 96x64 grid with word wrap. List and tiles use 16 pixels: list
    // flows top to bottom with no grid, and tiles flow left to right on a 180x24 grid.
    const int side = large ? 32 : 16;
    icons_->setViewMode(large ? QListView::IconMode : QListView::ListMode);
    icons_->setFlow(mode == ReportViewMode::list ? QListView::TopToBottom : QListView::LeftToRight);
    icons_->setIconSize(QSize(side, side));
    icons_->setGridSize(large ? QSize(96, 64) : mode == ReportViewMode::tiles ? QSize(180, 24) : QSize());
    icons_->setSpacing(large ? 0 : 2);
    icons_->setWordWrap(large);
    icons_->setMovement(QListView::Static);
    icons_->setWrapping(true);
    stack_->setCurrentWidget(icons_);
    setFocusProxy(icons_);
}

QAbstractItemView& CReportView::ItemView() const
{
    if (mode_ == ReportViewMode::details)
        return *table_;
    return *icons_;
}

std::vector<std::string> CReportView::SelectedNames() const
{
    std::set<int> rows;
    // selectedIndexes gives one index per selected cell; the set reduces them to distinct rows in
    // ascending order.
    for (const QModelIndex& index : Selection().selectedIndexes())
        rows.insert(index.row());
    std::vector<std::string> names;
    for (int row : rows)
        names.push_back(model_.Row(row).name);
    return names;
}

std::string CReportView::ClickedName() const
{
    // Uses the point stored by the last ContextMenu call; before any menu, (-1, -1) hits no row
    // and yields an empty name.
    const QModelIndex index = ItemView().indexAt(contextPoint_);
    return index.isValid() ? model_.Row(index.row()).name : std::string();
}

void CReportView::Dispatch(int code, std::optional<std::string> path)
{
    if (dispatcher_)
        dispatcher_(code, std::move(path));
}

void CReportView::Refresh()
{
    // The dispatcher may act on this view again, as far as closing it (CloseFrame).
    Dispatch(ReportRefreshCode(Kind()), Folder());
}

void CReportView::AddCommands(QMenu& menu, std::initializer_list<std::pair<const char*, unsigned>> items)
{
    using namespace reportcmd;
    for (const auto& [text, command] : items) {
        // A null text entry in the list becomes a separator; its command is ignored.
        if (!text) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromLatin1(text));
        const unsigned id = command;
        // Run greys with the navigator's while the machine side takes no runs.
        if ((id == partRun || id == multRun) && runEnabled_)
            action->setEnabled(runEnabled_());
        // The id is captured by value because the list it came from is gone by the time the action
        // fires.
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    }
}

std::unique_ptr<QMenu> CReportView::ContextMenu(const QPoint& point)
{
    using namespace reportcmd;
    contextPoint_ = point;
    auto menu = std::make_unique<QMenu>();
    const QModelIndex hit = ItemView().indexAt(point);
    // Empty space gives the Type menu only when exactly one row is selected and it classifies as a
    // part or mult file; otherwise it gives the General menu.
    if (!hit.isValid()) {
        const std::vector<std::string> names = SelectedNames();
        const bool typeMenu = names.size() == 1 &&
                              (ClassifyReportPath(fw::WinPath::Join(Folder(), names[0]), model_.Folders()) == ReportItem::part ||
                               ClassifyReportPath(fw::WinPath::Join(Folder(), names[0]), model_.Folders()) == ReportItem::mult);
        if (typeMenu) {
            AddCommands(*menu, {{"Show &All Files", showAll}, {"Show &Part Files", showParts}, {"Show &Mult Files", showMults},
                                {nullptr, 0}});
            AddViewMenu(*menu);
            AddCommands(*menu, {{"&Refresh", refreshReport}});
        } else {
            AddCommands(*menu, {{"&New", newFolder}});
            AddViewMenu(*menu);
            AddCommands(*menu, {{"&Refresh", refreshFolder}});
        }
        return menu;
    }
    // Right-clicking a row outside the selection selects only that row; on a selected row the
    // whole selection is kept, so commands act on all of it.
    if (!Selection().isSelected(model_.index(hit.row(), 0)))
        Selection().select(hit, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    switch (ClassifyReportPath(model_.PathOf(hit.row()), model_.Folders())) {
    case ReportItem::part: {
        AddCommands(*menu, {{"&Open", partsOpen}, {"&New", partsNew}, {"&Run", partRun}, {"Opposi&te", partsOpposite},
                            {"Rena&me", renamePart}, {"&Delete", deleteFiles}, {"&Copy Part File", copyPart},
                            {nullptr, 0}});
        QMenu* print = menu->addMenu(QStringLiteral("&Print"));
        AddCommands(*print, {{"&Standard", partsPrintStandard}, {"&Custom", partsPrintCustom}});
        AddCommands(*menu, {{"Create &Legacy Shop Disk", partsShopDisk}, {"Read Legacy &Files", readLegacy}});
        break;
    }
    case ReportItem::mult: {
        AddCommands(*menu, {{"&Open", multsOpen}, {"&New", multsNew}, {"&Run", multRun}, {"&Delete", deleteFiles},
                            {"&Copy Mult File", copyMult}, {nullptr, 0}});
        QMenu* print = menu->addMenu(QStringLiteral("&Print"));
        AddCommands(*print, {{"&Standard", multsPrintStandard}, {"&Custom", multsPrintCustom}});
        AddCommands(*menu, {{"Create &Legacy Shop Disk", multsShopDisk}, {"Read Legacy &Files", multsReadLegacy}});
        break;
    }
    case ReportItem::job: {
        AddCommands(*menu, {{"N&avigate", navigate}, {"&New", newFolder}, {"&Refresh", refreshFolder}, {"&Delete", deleteFiles},
                            {"&Copy All Files", copyJob}});
        QMenu* disk = menu->addMenu(QStringLiteral("&Legacy Shop Disk"));
        AddCommands(*disk, {{"Create &Parts", jobsPartsDisk}, {"Create &Mults", jobsMultsDisk}});
        AddCommands(*menu, {{"Read Legacy &Files", readLegacy}});
        break;
    }
    case ReportItem::machine:
        AddCommands(*menu, {{"&Open", partsOpen}, {"&New", machinesNew}, {"&Delete", deleteFiles}});
        break;
    case ReportItem::tool:
        AddCommands(*menu, {{"&Open", partsOpen}, {"&New", toolsNew}, {"&Delete", deleteFiles}});
        break;
    case ReportItem::shape:
        AddCommands(*menu, {{"&Open", partsOpen}, {"&New", shapesNew}, {"&Delete", deleteFiles}, {"Read Legacy &Files", readLegacy}});
        break;
    // Every kind not listed above gets the folder menu with the group commands.
    default: {
        AddCommands(*menu, {{"N&avigate", navigate}, {"&New", newFolder}, {"&Refresh", refreshFolder}, {"&Delete", deleteFiles},
                            {"&Copy All Files", copyGroup}});
        QMenu* disk = menu->addMenu(QStringLiteral("&Legacy Shop Disk"));
        AddCommands(*disk, {{"Create &Parts", groupsPartsDisk}, {"Create &Mults", groupsMultsDisk}});
        AddCommands(*menu, {{"Read Legacy &Files", readLegacy}});
        break;
    }
    }
    return menu;
}

void CReportView::AddViewMenu(QMenu& menu)
{
    using namespace reportcmd;
    QMenu* view = menu.addMenu(QStringLiteral("&View"));
    AddCommands(*view, {{"&Details", details}, {"&Icons", viewIcons}, {"&List", viewList}, {"&Tiles", viewTiles}});
    // The order matches the four entries just added, so the current mode's entry is the one
    // checked.
    const ReportViewMode modes[] = {ReportViewMode::details, ReportViewMode::icons, ReportViewMode::list, ReportViewMode::tiles};
    const QList<QAction*> actions = view->actions();
    for (int i = 0; i < actions.size(); ++i) {
        actions[i]->setCheckable(true);
        actions[i]->setChecked(modes[i] == mode_);
    }
}

void CReportView::contextMenuEvent(QContextMenuEvent* event)
{
    // The global position is mapped into the current item view's viewport, the coordinates
    // ContextMenu hit-tests in.
    const QPoint point = ItemView().viewport()->mapFromGlobal(event->globalPos());
    std::unique_ptr<QMenu> menu = ContextMenu(point);
    // exec blocks until the menu closes; the menu is then destroyed when this function returns.
    menu->exec(event->globalPos());
}

void CReportView::RunCommand(unsigned command)
{
    using namespace reportcmd;
    fw::RunGuarded("CReportView::" + ReportCommandHandler(command), [&] {
        // Commands that map to a navigator request go to the dispatcher; the rest are handled by
        // the switch below, and unknown ones are ignored.
        if (std::optional<NavRequest> request = ReportNavRequest(command, *this)) {
            Dispatch(request->code, std::move(request->path));
            return;
        }
        switch (command) {
        case newFolder: OnNewFolder(); break;
        case deleteFiles: OnDelete(); break;
        case renamePart: OnRenamePart(); break;
        case copyPart:
        case copyMult:
        case copyGroup:
        case copyJob: OnCopyToDrive(command); break;
        case viewIcons: SetViewMode(ReportViewMode::icons); break;
        case viewList: SetViewMode(ReportViewMode::list); break;
        case viewTiles: SetViewMode(ReportViewMode::tiles); break;
        case groupsPartsDisk: OnShopDisk(false, true); break;
        case groupsMultsDisk: OnShopDisk(false, false); break;
        case jobsPartsDisk: OnShopDisk(true, true); break;
        case jobsMultsDisk: OnShopDisk(true, false); break;
        default: break;
        }
    });
}

void CReportView::OnColumnClick(int column)
{
    // With no document the click does nothing; a sort comes back through OnUpdate with hintSorted.
    if (CReportDoc* document = Document())
        document->SortBy(column);
}

void CReportView::OnDoubleClick(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const std::string path = model_.PathOf(index.row());
    // Folders are listed and any other path is opened, both through the dispatcher.
    const bool folder = fw::FileSystem::IsFolder(path);
    Dispatch(nav::Code(folder ? nav::Action::listFiles : nav::Action::open, nav::Object::none), path);
}

void CReportView::OnNewFolder()
{
    CNewItemDlg dialog({}, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::string path = fw::WinPath::Join(Folder(), dialog.GetName());
    try {
        fw::FileSystem::CreateFolders(fw::WinPath::Join(path, "x"));
    } catch (const std::exception&) {
        fw::ShowMessage("The folder " + path + " could not be created.", fw::MB_OK | fw::MB_ICONEXCLAMATION);
    }
    // The current folder is listed again whether or not the folder could be created.
    Dispatch(nav::Code(nav::Action::listFiles, nav::Object::none), Folder());
}

void CReportView::OnDelete()
{
    const std::vector<std::string> names = SelectedNames();
    if (names.empty() || !trash_)
        return;
    const std::string question = names.size() == 1 ? "Move " + names[0] + " to the trash?"
                                                    : "Move these " + std::to_string(names.size()) + " items to the trash?";
    if (fw::ShowMessage(question, fw::MB_YESNO | fw::MB_ICONQUESTION) != fw::IDYES)
        return;
    std::vector<std::string> failed;
    std::vector<std::string> causes;
    for (const std::string& name : names) {
        const std::string path = fw::WinPath::Join(Folder(), name);
        // Each item is moved on its own, so one failure does not stop the rest; a returned cause
        // marks a failure.
        if (std::optional<std::string> cause = trash_->MoveToTrash(path, std::nullopt)) {
            failed.push_back(path);
            causes.push_back(std::move(*cause));
        }
    }
    if (!failed.empty())
        fw::ShowMessage("Error while deleting files " + failed.front() +
                            (failed.size() > 1 ? " and " + std::to_string(failed.size() - 1) + " more" : std::string()) +
                            "\n" + fw::MessageLines(causes),
                        fw::MB_OK | fw::MB_ICONEXCLAMATION);
    // Runs after every confirmed delete, so items already moved leave the listing.
    Refresh();
}

void CReportView::OnRenamePart()
{
    // Uses the row under the context-menu point, not the selection.
    const std::string name = ClickedName();
    if (name.empty() || !trash_)
        return;
    const std::string oldPath = fw::WinPath::Join(Folder(), name);
    CRenamePartDlg dialog(std::string(fw::WinPath::Title(oldPath)), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The report's documents are the program's: its open parts follow the rename.
    const fw::DocTemplate* reports = GetDocument() ? GetDocument()->GetDocTemplate() : nullptr;
    const PartRenameResult result =
        RenamePartFile(oldPath, dialog.GetNewName(), trash_, reports ? reports->GetDocManager() : nullptr);
    ShowRenameOutcome(result, oldPath);
    // The listing is refreshed only for these three outcomes; any other status leaves it as it is.
    if (result.status == PartRenameResult::renamed || result.status == PartRenameResult::oldKept ||
        result.status == PartRenameResult::blank)
        Refresh();
}

void CReportView::OnCopyToDrive(unsigned command)
{
    // Returns before asking for a drive when nothing is selected; the command tells CopyReportRows
    // which kind to copy.
    if (SelectedNames().empty())
        return;
    if (const std::optional<std::string> drive = drivePicker_())
        CopyReportRows(command, *this, files_, *drive);
}

void CReportView::OnShopDisk(bool jobs, bool parts)
{
    std::vector<std::string> paths;
    for (const std::string& name : SelectedNames())
        paths.push_back(fw::WinPath::Join(Folder(), name));
    const std::string extension = parts ? kPartExtension : kMultExtension;
    // For example, part disks of groups call GroupFilePatterns(paths, ".prt") and dispatch
    // shopDisk for parts with the patterns as the path.
    const std::string list = jobs ? JobFilePatterns(paths, extension) : GroupFilePatterns(paths, extension);
    Dispatch(nav::Code(nav::Action::shopDisk, parts ? nav::Object::part : nav::Object::mult), list);
}
