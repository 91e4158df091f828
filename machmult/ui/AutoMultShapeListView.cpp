/*
 * Lists the stock choices of an automatic-multing job, which the view owns until the run starts;
 * each row keeps a raw pointer to its CAutoMultShape. Its commands are QActions kept by id and run
 * through RunGuarded; they are reached from the context menu, a double click or a host that reads
 * Commands. Insert and Delete include or exclude the selected choices, View Parts opens part
 * windows whose closers the view keeps, and Edit Info changes the machine, length and kerf. Begin
 * Automulting hands the job to a CAutoMultRun and shows a status dialog, Cancel drops the job, and
 * both then close the window.
 */
#include "machmult/ui/AutoMultShapeListView.h"

#include "fw/core/CommandGuard.h"
#include "fw/core/MessageService.h"
#include "fw/qt/ListColumns.h"
#include "fw/qt/QtText.h"
#include "machmult/LengthOrder.h"
#include "machmult/ui/AMultStockInfoDlg.h"
#include "machmult/ui/AmultStatusDlg.h"
#include "machmult/ui/AutoMultHost.h"
#include "machmult/ui/AutoMultLists.h"
#include "machmult/ui/AutoMultPartListView.h"
#include "machmult/ui/AutoMultRun.h"
#include "machmult/ui/ModalRunner.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

namespace {

constexpr const char* kShapeHeadings = "Stock Shape,Stock Grade,Machine,Stock Length,Kerf";

CAutoMultShape* ChoiceOf(const QTreeWidgetItem& item)
{
    return static_cast<CAutoMultShape*>(item.data(0, Qt::UserRole).value<void*>());
}

// Rows sort by text ignoring case, lengths and kerfs by whole sixteenths of an inch.
class ChoiceItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        // Only length and kerf compare as values; shape, grade and machine compare as the shown
        // text, ignoring case.
        const int column = treeWidget()->sortColumn();
        const CAutoMultShape& a = *ChoiceOf(*this);
        const CAutoMultShape& b = *ChoiceOf(other);
        if (column == CAutoMultShapeListView::colLength)
            return CompareBySixteenths(a.GetStockLength().GetValue(), b.GetStockLength().GetValue()) < 0;
        if (column == CAutoMultShapeListView::colKerf)
            return CompareBySixteenths(a.GetKerf().GetValue(), b.GetKerf().GetValue()) < 0;
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

CAutoMultShapeListView::CAutoMultShapeListView(std::unique_ptr<AutoMultJob> job, QWidget* parent)
    : QTreeWidget(parent), job_(std::move(job))
{
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAllColumnsShowFocus(true);
    machui::AddColumns(*this, kShapeHeadings);
    for (const auto& choice : job_->GetChoices()) {
        auto* item = new ChoiceItem(this);
        // Each row points at a choice the job owns; the row keeps the pointer only and copies
        // nothing.
        item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(choice.get()));
        ShowChoice(*item);
    }
    columnsWidth_ = fw::FitColumnsToTexts(*this);
    header()->setSectionsClickable(true);
    // Every header click sorts ascending, so a second click on the same column does not reverse
    // it.
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { sortItems(column, Qt::AscendingOrder); });

    // Command finds each action by its id, and the name labels the guarded call.
    AddCommand(ID_VIEW_PARTS, "View &Parts", "View a list of parts to mult with this shape", &CAutoMultShapeListView::OnViewParts,
               "CAutoMultShapeListView::OnViewParts");
    AddCommand(ID_EDIT_INFO, "&Edit Info", "Edits the Machine, Length and Kerf", &CAutoMultShapeListView::OnEditInfo,
               "CAutoMultShapeListView::OnEditInfo");
    AddCommand(ID_BEGIN_AUTOMULT, "&Begin Automulting", "Begin Automulting", &CAutoMultShapeListView::OnBeginAutomult,
               "CAutoMultShapeListView::OnBeginAutomult");
    AddCommand(ID_CANCEL_AUTOMULT, "&Cancel", "Dont Automult", &CAutoMultShapeListView::OnCancel,
               "CAutoMultShapeListView::OnCancel");
}

// Any part window still open is closed here, because those windows show part lists held by the
// job's choices.
CAutoMultShapeListView::~CAutoMultShapeListView() { ClosePartWindows(); }

void CAutoMultShapeListView::AddCommand(unsigned id, const char* text, const char* prompt,
                                        void (CAutoMultShapeListView::*handler)(), const char* name)
{
    auto* action = new QAction(QString::fromLatin1(text), this);
    action->setStatusTip(QString::fromLatin1(prompt));
    action->setToolTip(QString::fromLatin1(prompt));
    // Every trigger runs the member handler inside RunGuarded under the given name.
    connect(action, &QAction::triggered, this, [this, handler, name] { fw::RunGuarded(name, [this, handler] { (this->*handler)(); }); });
    commands_.emplace_back(id, action);
}

QAction* CAutoMultShapeListView::Command(unsigned id) const
{
    // A linear search over the few commands; an unknown id gives nullptr.
    for (const auto& [commandId, action] : commands_)
        if (commandId == id)
            return action;
    return nullptr;
}

QList<QAction*> CAutoMultShapeListView::Commands() const
{
    QList<QAction*> actions;
    for (const auto& command : commands_)
        actions.append(command.second);
    return actions;
}

// Both are only stored, and are handed to the run as they stand when Begin Automulting starts it.
void CAutoMultShapeListView::SetEngine(std::shared_ptr<IAutoMultUi> ui, AutoMultJob::EngineFactory engine)
{
    engineUi_ = std::move(ui);
    engine_ = std::move(engine);
}

// --- Rows ----------------------------------------------------------------------------------------

void CAutoMultShapeListView::ShowChoice(QTreeWidgetItem& item) const
{
    const CAutoMultShape& choice = *ChoiceOf(item);
    const std::string shape = choice.GetShapeName();
    // A choice without a shape name shows its key instead.
    item.setText(colShape, fw::ToQString(shape.empty() ? choice.GetKey() : shape));
    // The icon is crossed out while the choice is left out of the run.
    item.setIcon(colShape, machui::ShapeKindIcon(choice.GetShapeKind(), !choice.IsSelected()));
    item.setText(colGrade, fw::ToQString(choice.GetGrade()));
    item.setText(colMachine, fw::ToQString(choice.GetMachineName()));
    item.setText(colLength, fw::ToQString(choice.GetStockLength().GetText()));
    item.setText(colKerf, fw::ToQString(choice.GetKerf().GetText()));
}

void CAutoMultShapeListView::Refresh()
{
    for (int row = 0; row < topLevelItemCount(); ++row)
        ShowChoice(*topLevelItem(row));
}

// Returns the first selected choice in row order, not the clicked one, and nullptr when nothing is
// selected.
CAutoMultShape* CAutoMultShapeListView::FirstSelected() const
{
    for (int row = 0; row < topLevelItemCount(); ++row)
        if (topLevelItem(row)->isSelected())
            return ChoiceOf(*topLevelItem(row));
    return nullptr;
}

// The row becomes both the current item and the only selection, so FirstSelected and the dialog
// position in OnEditInfo pick the same row.
void CAutoMultShapeListView::SelectOnly(QTreeWidgetItem* item)
{
    clearSelection();
    setCurrentItem(item);
    item->setSelected(true);
}

void CAutoMultShapeListView::keyPressEvent(QKeyEvent* event)
{
    // Insert includes and Delete excludes every selected choice; all other keys keep the tree's
    // own handling.
    if (event->key() != Qt::Key_Insert && event->key() != Qt::Key_Delete) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    for (QTreeWidgetItem* item : selectedItems())
        ChoiceOf(*item)->SetSelected(event->key() == Qt::Key_Insert);
    Refresh();
}

void CAutoMultShapeListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (!item)
        return;
    SelectOnly(item);
    // The trigger is queued so the double-click event finishes before the modal dialog opens.
    QTimer::singleShot(0, Command(ID_EDIT_INFO), &QAction::trigger);
}

void CAutoMultShapeListView::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click on empty space shows no menu.
    QTreeWidgetItem* item = itemAt(viewport()->mapFromGlobal(event->globalPos()));
    if (!item)
        return;
    activateWindow();
    SelectOnly(item);
    QMenu menu(this);
    menu.addAction(Command(ID_VIEW_PARTS));
    menu.addAction(Command(ID_EDIT_INFO));
    menu.exec(event->globalPos());
}

// --- Commands ------------------------------------------------------------------------------------

void CAutoMultShapeListView::OnViewParts()
{
    CAutoMultShape* choice = FirstSelected();
    if (!choice)
        return;
    // The part window has no parent; partWindows_ keeps it beside its closer so it can be closed
    // later.
    auto* parts = new CAutoMultPartListView(choice->GetParts(), choice->GetShapeKind());
    const int rowHeight = parts->fontMetrics().height() + 4;
    // Sized for ten rows plus the header: a 16-pixel font gives 10 × 20 = 200 pixels plus the
    // header's height.
    const QSize size(fw::ListWidthForColumns(*parts, parts->ColumnsWidth()), 10 * rowHeight + parts->header()->sizeHint().height());
    const std::string name = choice->GetShapeName().empty() ? choice->GetKey() : choice->GetShapeName();
    std::function<void()> close =
        machui::OpenAutoMultWindow(parts, fw::ToQString(name + " " + choice->GetGrade()), size, true);
    // When the user leaves the part window, CloseRequested closes it through the closer that
    // OpenAutoMultWindow returned.
    connect(parts, &CAutoMultPartListView::CloseRequested, this, [close] { close(); });
    partWindows_.emplace_back(parts, std::move(close));
}

std::vector<CAutoMultPartListView*> CAutoMultShapeListView::PartViews() const
{
    std::vector<CAutoMultPartListView*> views;
    for (const auto& window : partWindows_)
        if (window.first)
            views.push_back(window.first);
    return views;
}

void CAutoMultShapeListView::ClosePartWindows()
{
    for (auto& [view, close] : partWindows_)
        if (view)
            close();
    // The list is emptied after closing, so the destructor and later calls do not close the same
    // windows again.
    partWindows_.clear();
}

void CAutoMultShapeListView::OnEditInfo()
{
    CAutoMultShape* choice = FirstSelected();
    if (!choice)
        return;
    // The dialog opens at the current row when that row is selected, otherwise at the first
    // selected item, or at the origin if there is none.
    QTreeWidgetItem* item = currentItem() && currentItem()->isSelected() ? currentItem() : selectedItems().value(0);
    const QPoint at = item ? viewport()->mapToGlobal(visualItemRect(item).topLeft()) : QPoint();
    CAMultStockInfoDlg dialog(this, at.x(), at.y());
    dialog.SetValues({choice->GetMachineName(), choice->GetStockLength().GetValue(), choice->GetKerf().GetValue(),
                      choice->GetStockLength().GetUnits(), choice->GetKerf().GetUnits()});
    if (machui::RunModal(dialog) != QDialog::Accepted)
        return;
    const CAMultStockInfoDlg::Values& values = dialog.GetValues();
    // Kerf and length take the dialog's values only; the units passed to the dialog are not
    // written back.
    choice->GetKerf().SetValue(values.kerf);
    choice->GetStockLength().SetValue(values.length);
    // The machine is loaded only when its name changed, and any problems found while loading are
    // reported.
    if (values.machine != choice->GetMachineName()) {
        LoadProblems problems;
        choice->LoadMachine(values.machine, problems);
        ReportLoadProblems(problems);
    }
    Refresh();
}

void CAutoMultShapeListView::OnBeginAutomult()
{
    // After a start or a cancel, job_ is empty, so a second Begin reports kShapeListEmpty instead.
    if (!job_ || job_->GetChoices().IsEmpty()) {
        fw::ShowMessage(kShapeListEmpty, fw::MB_OK | fw::MB_ICONEXCLAMATION);
        return;
    }
    ClosePartWindows();
    // From here job_ is empty and the run owns the job.
    auto run = std::make_unique<CAutoMultRun>(std::move(job_));
    // The reference outlives the move of run below, so Begin can still be called.
    CAutoMultRun& started = *run;
    const AutoMultHost& host = machui::GetAutoMultHost();
    auto* status = new CAmultStatusDlg(started, host.statusParent ? host.statusParent() : window());
    status->show();
    // With a host that takes jobs, the application owns the run; otherwise the run becomes a child
    // of the status dialog and is deleted with it.
    if (host.setJob) {
        host.setJob(std::move(run));
    } else {
        run.release()->setParent(status);   // no application: the job lives as long as its window
    }
    // The run begins only after its owner is settled and the status dialog shows.
    started.Begin(engineUi_, engine_);
    CloseWindow();
}

void CAutoMultShapeListView::OnCancel()
{
    ClosePartWindows();
    job_.reset();
    CloseWindow();
}

void CAutoMultShapeListView::CloseWindow()
{
    // Rows are cleared before the host's closer runs; if close_ is empty, the window stays open
    // with no rows.
    clear();
    if (close_)
        close_();
}
