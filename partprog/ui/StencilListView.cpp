/*
 * Shows the part's stencil marks as rows of a QStandardItemModel and edits them through the
 * stencil dialog. OnUpdate rebuilds the rows and marks_ together, so row n shows the mark
 * marks_[n] points to, inside the document's stencil list, until the next rebuild. Edits,
 * additions and deletions change the document or its list, then call UpdateAllViews; the rows
 * themselves change only when OnUpdate runs again. Because a dialog can run while the document
 * changes, editing and deleting look each mark up again with Find before touching it.
 */
#include "partprog/ui/StencilListView.h"

#include "fw/core/StringTable.h"
#include "fw/qt/QtText.h"
#include "fw/qt/ViewFrame.h"
#include "partprog/PartDoc.h"
#include "partprog/ui/StencilDlg.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>

#include <memory>

namespace {

// Takes the mark at pos out of the list, gives it the values and puts it back in its sorted
// place. When the list refuses it there, the mark goes back unchanged to where it was. The
// list's current position follows the mark. Returns whether the mark took the values.
bool Resort(CStencilPatternList& list, CStencilPatternList::Position pos, double x, double u, const std::string& text)
{
    // RemoveAt ends pos, so whether the mark was current has to be read first.
    const bool wasCurrent = list.GetCurrentPosition() == pos;
    // The position after the mark is taken before removal so a refused mark can go back to its old
    // place. Example: in A, B, C, editing B gives next = C, and a refused B returns before C.
    // Editing C gives a null next, so a refused C is added at the tail.
    CStencilPatternList::Position next = pos;
    list.GetNext(next);
    std::unique_ptr<CStencilPattern> mark = list.RemoveAt(pos);
    // A copy of the old values lets a refused mark be restored after Set has changed it.
    CStencilPattern before;
    before.CopyFrom(*mark);

    mark->Set(x, u, text);
    // A null position means the list refused the mark; the code relies on mark still holding the
    // pattern then.
    CStencilPatternList::Position placed = list.AddSorted(mark);
    const bool accepted = bool(placed);
    if (!accepted) {
        mark->CopyFrom(before);
        placed = next ? list.InsertBefore(next, std::move(mark)) : list.AddTail(std::move(mark));
    }
    if (wasCurrent)
        list.SetCurrentPosition(placed);
    return accepted;
}

} // namespace

CStencilListView::CStencilListView(QWidget* parent) : CListViewEx(parent)
{
    // The rows come only from rows_, and OnUpdate keeps them parallel to marks_.
    setModel(&rows_);
    // In-place editing is off; changes go through the stencil dialog on a double-click.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting stays off so row numbers keep matching marks_ indexes.
    setSortingEnabled(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setStretchLastSection(false);
    // The selection looks the same whether or not the list has the focus.
    QPalette colours = palette();
    // The active highlight colours are copied into the inactive group.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);
    BuildColumns();
}

CStencilListView::~CStencilListView() { emit Closed(); }

void CStencilListView::BuildColumns()
{
    // Each comma-separated caption becomes one column, so the caption count sets the column count.
    // Example: a caption 40 pixels wide in the list's font gets a 55-pixel column.
    const QStringList captions =
        fw::ToQString(fw::StringTables::Get("VARNEX").Get(IDS_STENCIL_COLUMNS)).split(QLatin1Char(','));
    rows_.setHorizontalHeaderLabels(captions);
    for (int column = 0; column < captions.size(); ++column)
        setColumnWidth(column, fontMetrics().horizontalAdvance(captions[column]) + kColumnMargin);
}

int CStencilListView::ColumnsWidth() const
{
    int width = 0;
    for (int column = 0; column < rows_.columnCount(); ++column)
        width += columnWidth(column);
    return width;
}

// Null when there is no document or it is not a part document.
CPartDoc* CStencilListView::GetDocument() const { return dynamic_cast<CPartDoc*>(fw::View::GetDocument()); }

CStencilPatternList* CStencilListView::GetStencilList() const
{
    const CPartDoc* doc = GetDocument();
    CPartShape* shape = doc ? doc->GetPartShape() : nullptr;
    return shape ? &shape->GetStencilList() : nullptr;
}

CStencilPattern* CStencilListView::MarkAt(int row) const
{
    // Out-of-range rows, negative ones included, give null rather than indexing past marks_.
    return row >= 0 && std::size_t(row) < marks_.size() ? marks_[std::size_t(row)] : nullptr;
}

void CStencilListView::OnUpdate(fw::View*, long, fw::Object*)
{
    // Rows and mark pointers are cleared together so the two stay parallel.
    rows_.removeRows(0, rows_.rowCount());
    marks_.clear();
    CStencilPatternList* list = GetStencilList();
    // Without a document or part shape the list stays empty.
    if (!list)
        return;
    for (CStencilPattern& mark : *list) {
        QList<QStandardItem*> cells;
        // Three cells per row: the X text, the U text and the mark's text.
        for (const std::string& text : {mark.GetX().GetText(), mark.GetU().GetText(), mark.GetText()})
            cells.push_back(new QStandardItem(fw::ToQString(text)));
        rows_.appendRow(cells);
        // These pointers stay valid only while the list keeps those marks.
        marks_.push_back(&mark);
    }
}

void CStencilListView::CloseFrame() { fw::CloseViewFrame(*this, *this); }

// Falls back to exec when no runner has been set.
int CStencilListView::RunDialog(CStencilDlg& dialog) { return runDialog_ ? runDialog_(dialog) : dialog.exec(); }

// Only a changed mark marks the document modified and refreshes the views.
void CStencilListView::Changed()
{
    if (CPartDoc* doc = GetDocument()) {
        doc->SetModifiedFlag();
        doc->UpdateAllViews(nullptr);
    }
}

void CStencilListView::EditMark(int row)
{
    // The row's mark is looked up in the list before it is used, and again after the dialog.
    const auto find = [this, mark = MarkAt(row)] {
        CStencilPatternList* list = GetStencilList();
        return std::pair{list, list && mark ? list->Find(mark) : CStencilPatternList::Position()};
    };
    auto [list, pos] = find();
    // A row without a mark, or a mark that has left the list, does nothing.
    if (!pos)
        return;
    const CStencilPattern& mark = *list->GetAt(pos);
    CStencilDlg dialog(this);
    dialog.SetX(mark.GetX().GetValue());
    dialog.SetU(mark.GetU().GetValue());
    dialog.SetText(mark.GetText());
    // Cancel leaves the mark and the document untouched.
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    // The dialog may run while the list changes, so the mark is found again rather than trusting
    // the old position.
    std::tie(list, pos) = find();
    // A refused edit leaves the document unmarked and the views untouched.
    if (pos && Resort(*list, pos, dialog.GetX(), dialog.GetU(), dialog.GetText()))
        Changed();
}

void CStencilListView::AddNewMark()
{
    // Without a list no dialog is shown; a list here also means a part document exists.
    if (!GetStencilList())
        return;
    CStencilDlg dialog(this);
    dialog.SetMeasuringSystem(GetDocument()->GetMeasuringSystem());
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    // The document is fetched again after the dialog rather than reused from before it.
    CPartDoc* doc = GetDocument();
    if (!doc)
        return;
    auto mark = std::make_unique<CStencilPattern>(dialog.GetX(), dialog.GetU(), dialog.GetText(),
                                                  doc->GetMeasuringSystem());
    // Views refresh only when the document takes the new mark.
    if (doc->AddStencil(mark))
        doc->UpdateAllViews(nullptr);
}

void CStencilListView::DeleteSelectedMarks()
{
    CPartDoc* doc = GetDocument();
    // A list can only come from a part document, so doc is non-null past the check below.
    CStencilPatternList* list = GetStencilList();
    if (!list)
        return;
    // Every selected mark is known before the first one goes.
    std::vector<CStencilPattern*> selected;
    for (const QModelIndex& row : selectionModel()->selectedRows())
        if (CStencilPattern* mark = MarkAt(row.row()))
            selected.push_back(mark);
    if (selected.empty())
        return;
    // Each position is looked up just before its deletion; marks no longer in the list are
    // skipped.
    for (CStencilPattern* mark : selected)
        if (CStencilPatternList::Position pos = list->Find(mark))
            doc->DeleteStencil(pos);
    // One refresh after all deletions, not one per mark.
    doc->UpdateAllViews(nullptr);
}

void CStencilListView::keyReleaseEvent(QKeyEvent* event)
{
    // Delete acts on key release; every other key goes to the base list.
    if (event->key() != Qt::Key_Delete) {
        CListViewEx::keyReleaseEvent(event);
        return;
    }
    DeleteSelectedMarks();
}

void CStencilListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only the left button edits or adds; other buttons keep the base behaviour.
    if (event->button() != Qt::LeftButton) {
        CListViewEx::mouseDoubleClickEvent(event);
        return;
    }
    // A hit on a row edits that row's mark.
    if (const QModelIndex hit = indexAt(event->position().toPoint()); hit.isValid()) {
        EditMark(hit.row());
        return;
    }
    if (isSignalConnected(QMetaMethod::fromSignal(&CStencilListView::NewStencilRequested)))
        emit NewStencilRequested();
    else
        AddNewMark();
}
