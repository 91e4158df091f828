/*
 * Edits the patterns of the current face through a Qt form. The form has four length boxes (X and
 * U position, X and U increment), two count fields, an operation choice, step, add and delete
 * buttons, and detail line and plane choices. TakeFields copies what is typed into the editor's
 * fields, and ShowFields writes them back. ShowFields ends in Refresh, which sets which buttons
 * are enabled and emits PatternStatus for the current pattern. The view also remembers which
 * length box last had the focus, so Triangulate knows where to put its result. It accepts dropped
 * tool lists. It registers with the document while it exists, disabling the document's key fields
 * until it goes.
 */
#include "partprog/ui/PatternView.h"

#include "fw/core/CommandGuard.h"
#include "fw/core/MessageService.h"
#include "fw/qt/FormMnemonics.h"
#include "fw/qt/QtText.h"
#include "model/ui/FormBinder.h"
#include "partprog/DetailSettings.h"
#include "partprog/FaceTool.h"
#include "partprog/PartDoc.h"
#include "partprog/ui/RadioGroup.h"
#include "partprog/ui/SplitterFrame.h"
#include "partprog/ui/TriangDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <charconv>

namespace {

// The order fixes each id's slot in dimensions_: X position 0, U position 1, X increment 2, U
// increment 3. TakeFields, ShowFields and OnFocusChanged all rely on this mapping.
constexpr int kDimensionIds[] = {CPatternView::IDC_X_POSITION, CPatternView::IDC_U_POSITION,
                                 CPatternView::IDC_X_INCREMENT, CPatternView::IDC_U_INCREMENT};

// Linear search over the four ids. An id that is not in the table falls back to slot 0, so Lenbox
// with an unknown id yields the X position box.
std::size_t DimensionIndex(int id)
{
    for (std::size_t i = 0; i < std::size(kDimensionIds); ++i)
        if (kDimensionIds[i] == id)
            return i;
    return 0;
}


// A count of 0 to 9999, or -1.
int ParseCount(const QString& text)
{
    // Trimming lets " 12 " parse as 12.
    const std::string s = text.trimmed().toStdString();
    int value = -1;
    // from_chars takes a leading minus but not a plus, so "-5" parses and then fails the range
    // test, while "+5" fails outright.
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole trimmed text must be consumed and lie in range. For example "12a" stops at 'a' and
    // gives -1, and an empty field gives an error, so also -1.
    return error == std::errc() && end == s.data() + s.size() && value >= 0 && value <= CPatternEditor::kMaxCount
               ? value
               : -1;
}

} // namespace

// The editor is built from the same document and has this view as its parent.
CPatternView::CPatternView(CPartDoc& doc, DetailSettings& details, QWidget* parent)
    : QWidget(parent), doc_(doc), details_(details), editor_(doc, this)
{
    setObjectName("CPatternView");
    setWindowTitle("Part Programming");
    setAcceptDrops(true);
    BuildForm();
    // Reset runs after BuildForm, which leaves both detail groups on their first button.
    details_.Reset();
    // Focus is tracked application-wide because lastFocused_ must survive clicks on toolbar or
    // menu commands that lie outside this form.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
    // The key fields stay disabled for the document until the destructor re-enables them.
    doc_.AddView(this);
    doc_.DisableKeyFields();
}

CPatternView::~CPatternView()
{
    // If the document no longer hands back a document, neither RemoveView nor EnableKeyFields runs
    // here.
    if (GetDocument()) {
        GetDocument()->RemoveView(this);
        doc_.EnableKeyFields();
    }
}

void CPatternView::BuildForm()
{
    auto* grid = new QGridLayout;
    // Each length box takes its slot from DimensionIndex, gets a fresh control named after its id,
    // and sits in the grid to the right of its label.
    const auto addDimension = [&](int id, const char* label, int row, int column) {
        CLenbox& box = dimensions_[DimensionIndex(id)];
        box.Attach(CLenbox::CreateControl(this));
        box.GetControl()->setObjectName(ControlName(id));
        box.SetLengthLimits();
        grid->addWidget(new QLabel(label, this), row, column);
        grid->addWidget(box.GetControl(), row, column + 1);
    };
    // Count fields start at "0". The length cap of 4 matches the four-digit count range that
    // ParseCount accepts.
    const auto addCount = [&](int id, const char* label, int row, int column) {
        auto* edit = new QLineEdit("0", this);
        edit->setObjectName(ControlName(id));
        edit->setMaxLength(4);
        grid->addWidget(new QLabel(label, this), row, column);
        grid->addWidget(edit, row, column + 1);
        // A count is checked alone once the user leaves it, after the focus has moved on.
        connect(edit, &QLineEdit::editingFinished, this,
                [this, edit] { QMetaObject::invokeMethod(this, [this, edit] { CheckCount(*edit); }, Qt::QueuedConnection); });
        return edit;
    };
    addDimension(IDC_X_POSITION, "X Position", 0, 0);
    addDimension(IDC_U_POSITION, "U Position", 1, 0);
    countX_ = addCount(IDC_COUNT_X, "# X", 0, 2);
    addDimension(IDC_X_INCREMENT, "X Increment", 0, 4);
    countU_ = addCount(IDC_COUNT_U, "# U", 1, 2);
    addDimension(IDC_U_INCREMENT, "U Increment", 1, 4);

    // Index 0 is Holes. TakeFields hands this index to the editor as the operation.
    operations_ = new RadioGroup("Operation Type", {{1060, "&Holes"}, {1061, "&Front Layouts"}, {1062, "&Back Layouts"}}, this);
    operations_->SetIndex(0);
    // Help and File take H and F in the main menu: those two letters are the form's while it has the focus.
    fw::KeepMnemonicsInForm(*this, {&operations_->Button(0), &operations_->Button(1)});
    auto* markerColumn = new QVBoxLayout;
    // ShowFields writes ">>" into the marker whose index the editor reports. The minimum width
    // reserves room for ">>" plus 4 pixels, so the row keeps its width when the marker moves.
    for (std::size_t i = 0; i < markers_.size(); ++i) {
        markers_[i] = new QLabel(this);
        markers_[i]->setObjectName(ControlName(1063 + int(i)));
        markers_[i]->setMinimumWidth(fontMetrics().horizontalAdvance(">>") + 4);
        markerColumn->addWidget(markers_[i]);
    }
    incrementX_ = new QCheckBox("Increment X", this);
    incrementX_->setObjectName(ControlName(IDC_INCREMENT_X));
    // The checkbox goes straight to the editor when it changes, not through TakeFields.
    connect(incrementX_, &QCheckBox::toggled, this, [this](bool on) { editor_.SetIncrementX(on); });

    up_ = new QPushButton("U", this);
    down_ = new QPushButton(" D", this);
    add_ = new QPushButton("&Add", this);
    delete_ = new QPushButton("&Delete", this);
    const std::pair<QPushButton*, int> buttons[] = {{up_, IDC_UP}, {down_, IDC_DOWN}, {add_, IDC_ADD}, {delete_, IDC_DELETE}};
    for (const auto& [button, id] : buttons)
        button->setObjectName(ControlName(id));
    // Each button action runs under RunGuarded with its own handler name.
    connect(up_, &QPushButton::clicked, this, [this] { fw::RunGuarded("CPatternView::OnUp", [this] { StepUp(); }); });
    connect(down_, &QPushButton::clicked, this, [this] { fw::RunGuarded("CPatternView::OnDown", [this] { StepDown(); }); });
    connect(add_, &QPushButton::clicked, this, [this] { fw::RunGuarded("CPatternView::OnAdd", [this] { Add(); }); });
    connect(delete_, &QPushButton::clicked, this, [this] { fw::RunGuarded("CPatternView::OnDelete", [this] { Delete(); }); });

    toolText_ = new QLabel(this);
    toolText_->setObjectName(ControlName(IDC_TOOL));
    shapeText_ = new QLabel(this);
    shapeText_->setObjectName(ControlName(IDC_SHAPE));
    length_.Attach(CLenbox::CreateControl(this));
    length_.GetControl()->setObjectName(ControlName(IDC_LENGTH));
    length_.SetEnableInput(false);

    lines_ = new RadioGroup("Detail Lines", {{1215, "None"}, {1216, "Current"}, {1217, "All"}}, this);
    planes_ = new RadioGroup("Detail Planes", {{1218, "None"}, {1219, "Current"}, {1220, "All"}}, this);
    lines_->SetIndex(0);
    planes_->SetIndex(0);
    // The button index i is passed as the setting (0 None, 1 Current, 2 All). The editor is then
    // told that the detail settings changed.
    for (int i = 0; i < 3; ++i) {
        connect(&lines_->Button(i), &QAbstractButton::clicked, this, [this, i] {
            details_.SetLines(i);
            editor_.DetailsChanged();
        });
        connect(&planes_->Button(i), &QAbstractButton::clicked, this, [this, i] {
            details_.SetPlanes(i);
            editor_.DetailsChanged();
        });
    }

    auto* heading = new QLabel("Part Programming", this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    auto* operationRow = new QHBoxLayout;
    operationRow->addLayout(markerColumn);
    operationRow->addWidget(operations_);
    auto* stepColumn = new QVBoxLayout;
    stepColumn->addWidget(up_);
    stepColumn->addWidget(down_);
    operationRow->addLayout(stepColumn);
    auto* commandColumn = new QVBoxLayout;
    commandColumn->addWidget(add_);
    commandColumn->addWidget(delete_);
    commandColumn->addWidget(incrementX_);
    operationRow->addLayout(commandColumn);
    operationRow->addWidget(lines_);
    operationRow->addWidget(planes_);

    auto* infoRow = new QHBoxLayout;
    infoRow->addWidget(new QLabel("Programming Tool:", this));
    infoRow->addWidget(toolText_, 1);
    infoRow->addWidget(new QLabel("Shape:", this));
    infoRow->addWidget(shapeText_, 1);
    infoRow->addWidget(new QLabel("Length:", this));
    infoRow->addWidget(length_.GetControl());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addLayout(operationRow);
    layout->addLayout(infoRow);
    layout->addStretch(1);

    // Tab order follows the layout: the six fields row by row, then the commands.
    QWidget* order[] = {dimensions_[0].GetControl(), countX_, dimensions_[2].GetControl(), dimensions_[1].GetControl(),
                        countU_, dimensions_[3].GetControl(), &operations_->Button(0), up_, down_, add_, delete_,
                        incrementX_, &lines_->Button(0), &planes_->Button(0)};
    // Each widget is chained to the one before it, so the loop starts at 1.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// IDC_LENGTH selects the read-only length box. Any other id goes through DimensionIndex.
CLenbox& CPatternView::Lenbox(int id) { return id == IDC_LENGTH ? length_ : dimensions_[DimensionIndex(id)]; }

// Any id other than IDC_COUNT_U yields the X count field.
QLineEdit& CPatternView::CountEdit(int id) const { return id == IDC_COUNT_U ? *countU_ : *countX_; }

// Ids that match no case yield the Add button.
QPushButton& CPatternView::Button(int id) const
{
    switch (id) {
    case IDC_UP: return *up_;
    case IDC_DOWN: return *down_;
    case IDC_DELETE: return *delete_;
    default: return *add_;
    }
}

// A null widget, which means focus has left the application, keeps the last value. A length box
// counts as focused when the widget is its control or lies inside it. A count field resets
// lastFocused_ to 0, which turns triangulation off. Any other widget leaves the value unchanged.
void CPatternView::OnFocusChanged(QWidget* now)
{
    if (!now)
        return;
    for (std::size_t i = 0; i < dimensions_.size(); ++i)
        if (QWidget* control = dimensions_[i].GetControl(); control && (control == now || control->isAncestorOf(now)))
            lastFocused_ = kDimensionIds[i];
    if (now == countX_ || now == countU_)
        lastFocused_ = 0;
}

// The form is reloaded from the editor, so the new list's fields replace whatever was typed.
void CPatternView::SetCurrentFaceList(CPatternList* list)
{
    editor_.SetCurrentFaceList(list);
    ShowFields();
}

// Only the tool label changes here. The typed fields stay as they are.
void CPatternView::SetCurrentTool(const CPartTool* tool)
{
    editor_.SetCurrentTool(tool);
    toolText_->setText(tool ? fw::ToQString(tool->GetDescription()) : QString());
}

// The four lengths are written into the editor's fields before the counts are checked. The counts
// are checked X first, then U, and the first bad one returns false. In that case the lengths are
// already written and no operation is set.
bool CPatternView::TakeFields()
{
    PatternFields& f = editor_.Fields();
    f.x = dimensions_[0].GetDecimalInches();
    f.u = dimensions_[1].GetDecimalInches();
    f.incrementX = dimensions_[2].GetDecimalInches();
    f.incrementU = dimensions_[3].GetDecimalInches();
    for (QLineEdit* edit : {countX_, countU_}) {
        const int count = CheckCount(*edit);
        if (count < 0)
            return false;
        (edit == countX_ ? f.countX : f.countU) = count;
    }
    // A negative index, meaning no operation button is checked, is clamped to 0 (Holes).
    editor_.SetOperation(std::max(operations_->GetIndex(), 0));
    return true;
}

// On bad input this warns, then focuses and selects the field's text so the user can retype it,
// and returns -1.
int CPatternView::CheckCount(QLineEdit& edit)
{
    const int count = ParseCount(edit.text());
    if (count >= 0)
        return count;
    fw::ShowMessage(kCountMessage, fw::MB_OK | fw::MB_ICONEXCLAMATION);
    edit.setFocus();
    edit.selectAll();
    return -1;
}

// The four lengths and two counts are rewritten from the editor, the ">>" marker is moved, and
// Refresh updates buttons and status.
void CPatternView::ShowFields()
{
    const PatternFields& f = editor_.Fields();
    dimensions_[0].SetDecimalInches(f.x);
    dimensions_[1].SetDecimalInches(f.u);
    dimensions_[2].SetDecimalInches(f.incrementX);
    dimensions_[3].SetDecimalInches(f.incrementU);
    countX_->setText(QString::number(f.countX));
    countU_->setText(QString::number(f.countU));
    for (std::size_t i = 0; i < markers_.size(); ++i)
        markers_[i]->setText(editor_.GetMarker() == int(i) ? ">>" : "");
    Refresh();
}

// After a successful add, the focus returns to X Position, ready for the next entry. On failure
// the form stays as typed.
bool CPatternView::Add()
{
    if (!TakeFields() || !editor_.Add())
        return false;
    ShowFields();
    dimensions_[0].GetControl()->setFocus();
    return true;
}

void CPatternView::StepUp()
{
    editor_.StepUp();
    ShowFields();
}

void CPatternView::StepDown()
{
    editor_.StepDown();
    ShowFields();
}

// This needs a current pattern and an OK on the question. The form is reloaded whether or not the
// editor's Delete succeeds.
bool CPatternView::Delete()
{
    if (!editor_.GetCurrent() || fw::ShowMessage(kDeleteQuestion, fw::MB_OKCANCEL | fw::MB_ICONINFORMATION) != fw::IDOK)
        return false;
    const bool deleted = editor_.Delete();
    ShowFields();
    return deleted;
}

// Mirror and FaceCopy read the form first and do nothing if a count is invalid. CopyTool does not
// read the form.
bool CPatternView::Mirror() { return TakeFields() && Shown(editor_.Mirror()); }

bool CPatternView::FaceCopy() { return TakeFields() && Shown(editor_.FaceCopy()); }

bool CPatternView::CopyTool() { return Shown(editor_.CopyTool()); }

// The form is reloaded only when the editor reports a change.
bool CPatternView::Shown(bool changed)
{
    if (changed)
        ShowFields();
    return changed;
}

// Flip, Flop and Rotate do not reload the form.
void CPatternView::Flip() { editor_.Flip(); }

void CPatternView::Flop() { editor_.Flop(); }

void CPatternView::Rotate() { editor_.Rotate(); }

// lastFocused_ is 0 until a length box takes the focus, and again after a count field takes it.
bool CPatternView::CanTriangulate() const
{
    return editor_.CanTriangulate() && lastFocused_ != 0;
}

bool CPatternView::Triangulate()
{
    if (!CanTriangulate())
        return false;
    // The X fields preset the dialog to absolute X. The U fields preset it to absolute U.
    const bool horizontal = lastFocused_ == IDC_X_POSITION || lastFocused_ == IDC_X_INCREMENT;
    CTriangDlg dialog(this);
    dialog.SetChoice(horizontal ? CTriangDlg::absoluteX : CTriangDlg::absoluteU);
    // runTriang_, set through SetDialogRunner, replaces the modal exec when it is present.
    if ((runTriang_ ? runTriang_(dialog) : dialog.exec()) != QDialog::Accepted)
        return false;
    const double h = editor_.Triangulated(horizontal ? patternops::FieldAxis::x : patternops::FieldAxis::u,
                                          dialog.GetChoice(), dialog.GetDistance());
    // The result goes only into the box that last had focus. It reaches the editor's fields on the
    // next TakeFields.
    Lenbox(lastFocused_).SetDecimalInches(h);
    return true;
}

// The five length boxes change their dimension type only when the document's measuring system
// differs from the one last applied. Refresh runs every time.
void CPatternView::OnUpdate(fw::View*, long, fw::Object*)
{
    if (doc_.GetMeasuringSystem() != measuringSystem_) {
        measuringSystem_ = doc_.GetMeasuringSystem();
        for (CLenbox& box : dimensions_)
            box.SetDimensionType(measuringSystem_);
        length_.SetDimensionType(measuringSystem_);
    }
    Refresh();
}

// delete_ depends on HasPatterns, not on a current pattern. PatternStatus is emitted even when
// there is no current pattern.
void CPatternView::Refresh()
{
    up_->setEnabled(editor_.CanStepUp());
    down_->setEnabled(editor_.CanStepDown());
    delete_->setEnabled(editor_.HasPatterns());
    length_.SetDecimalInches(doc_.Header().length.GetValue());
    const CPartShape* shape = doc_.GetPartShape();
    shapeText_->setText(shape ? fw::ToQString(shape->GetFormalDescription()) : QString());
    emit PatternStatus(editor_.GetCurrent());
}

void CPatternView::CloseFrame() { CSplitterFrame::CloseFrameOf(this); }

// Only data in the tool-list format is offered a drop. dragMoveEvent repeats the test while the
// drag moves over the form.
void CPatternView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(facetool::kToolListFormat))
        event->acceptProposedAction();
}

void CPatternView::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(facetool::kToolListFormat))
        event->acceptProposedAction();
}

void CPatternView::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(facetool::kToolListFormat))
        return;
    // The bytes go to the editor with their explicit length, so embedded zero bytes stay in the
    // string.
    const QByteArray data = event->mimeData()->data(facetool::kToolListFormat);
    fw::RunGuarded("CPatternView::OnDrop", [&] { editor_.DropTool(std::string(data.constData(), std::size_t(data.size()))); });
    event->acceptProposedAction();
}
