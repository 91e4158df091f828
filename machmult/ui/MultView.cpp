/*
 * Builds the mult form in two columns and binds each field to a member of form_ through binder_,
 * so that Load fills the controls from form_ and Store validates them back into it. Show copies
 * the document's mult data into form_ and loads it with loading_ set, so the change signals fired
 * by filling are not taken as edits. User edits mark the document modified or report a key field
 * change, and leaving a field posts OnFieldChanged, which stores that one control and applies its
 * effect. LookupShape and HandOver write the whole form back with SetMultData, and every command
 * and state change ends in UpdateCommandStates so the toolbar follows the document.
 */
#include "machmult/ui/MultView.h"

#include "fw/core/CommandGuard.h"
#include "fw/core/DocTemplate.h"
#include "fw/core/DriveMap.h"
#include "fw/core/FileSystem.h"
#include "fw/core/MessageService.h"
#include "fw/core/WinPath.h"
#include "fw/qt/FormMnemonics.h"
#include "fw/qt/QtText.h"
#include "fw/qt/ViewFrame.h"
#include "machmult/MultDoc.h"
#include "machmult/ui/AutoMultCommand.h"
#include "machmult/ui/CommandStates.h"
#include "machmult/ui/ModalRunner.h"
#include "model/ShapeCatalog.h"
#include "model/ShapeDoc.h"
#include "model/ui/CommandPrompt.h"
#include "model/ui/MeasuringSystemCaptions.h"
#include "fw/qt/TabOrder.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

namespace machui {

namespace {

// Upper bound of the sequence and quantity spin boxes, which both start at 1.
constexpr int kWholeMax = 9999;
// The items of the Shape list; TakeShapeTitle matches a file title's first two characters against
// them with findText, which ignores case here.
const QStringList kDesignations = {"C", "FB", "PL", "HP", "L", "M", "MC", "MT", "S", "TS", "W", "WT"};

// The title of a shape file chosen in the shape directory; empty on Cancel.
std::string ChooseShapeTitle(QWidget* parent, const std::string& designation)
{
    // The name filters below are built from the designation currently in the Shape field.
    QFileDialog dialog(parent, CShapeDoc::kChooserTitle);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix("shp");
    dialog.setNameFilters(fw::QtNameFilters(CShapeDoc::ChooserFilter(designation)));
    try {
        dialog.setDirectory(
            QString::fromStdString(fw::DriveMap::Instance().ToNative(ShapeCatalog::GetShapeDirectory()).string()));
    } catch (const std::exception&) {
        // No folder of that drive: the dialog opens where it would.
    }
    // Cancel and an accepted dialog with no selection both give an empty title, which
    // OnChooseShape treats as no choice.
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // completeBaseName drops only the last suffix, so a file FB3X4.shp gives the title FB3X4.
    return fw::FromQString(QFileInfo(dialog.selectedFiles().front()).completeBaseName());
}

// A section value: shown, never typed over.
CLenbox SectionField(QFormLayout& layout, int id, const QString& label)
{
    // The box is created under the layout's parent and named by its id like the bound fields;
    // input is off because its value comes only from ShowSection.
    CLenbox lenbox(CLenbox::CreateControl(layout.parentWidget()));
    lenbox.GetControl()->setObjectName(ControlName(id));
    lenbox.SetEnableInput(false);
    layout.addRow(label, lenbox.GetControl());
    return lenbox;
}

} // namespace

// The actions exist before ConnectCommands wires them; the view joins the document only after
// fields and commands are connected, OnInitialUpdate then fills the form, and the tab order is
// taken last from the finished layout.
CMultView::CMultView(CMultDoc& doc, QWidget* parent)
    : QWidget(parent),
      save_(new QAction("&Save", this)),
      saveNew_(new QAction("Save/New", this)),
      separator_(new QAction(this)),
      specifics_(new QAction("&Specifics", this)),
      chooseShape_(new QAction("Choose Shape", this)),
      autoMult_(new QAction("AutoMult", this))
{
    setWindowTitle("Mult Information");
    // Drops are accepted on the whole form; AcceptedFormat decides for each drag whether shapes or
    // machines are taken.
    setAcceptDrops(true);
    auto* columns = new QHBoxLayout(this);
    auto* left = new QFormLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    // Each binder_ call adds a labelled row and ties its control to a member of form_; controls
    // needed later are kept in members, the rest are found again by ControlName.
    job_ = &binder_.AddText(*left, IDC_JOB, "Job:", form_.job, 10);
    group_ = &binder_.AddText(*left, IDC_GROUP, "Group:", form_.group, 10);
    mark_ = &binder_.AddText(*left, IDC_MARK, "Mark:", form_.mark, 10);
    sequence_ = &binder_.AddWhole(*left, IDC_SEQUENCE, "Sequence:", form_.sequence, 1, kWholeMax);
    length_ = binder_.AddLength(*left, IDC_LENGTH, "Stock Length:", form_.length, -1e12, 1e12);
    binder_.AddWhole(*left, IDC_QUANTITY, "Quantity:", form_.quantity, 1, kWholeMax);
    kerf_ = binder_.AddLength(*left, IDC_KERF, "Kerf:", form_.kerf, -1e12, 1e12);
    shape_ = &binder_.AddCombo(*left, IDC_SHAPE, "Shape:", form_.shapeDesctp, kDesignations);
    size_ = &binder_.AddText(*left, IDC_SIZE, "Size:", form_.shapeDesc, 20);
    grade_ = &binder_.AddText(*left, IDC_GRADE, "Grade:", form_.grade, 10);
    machine_ = &binder_.AddCombo(*left, IDC_MACHINE, "Machine:", form_.machine, {}, 15);
    binder_.AddText(*left, IDC_REMARK_A, "Remark A:", form_.remarkA, 40);
    binder_.AddText(*left, IDC_REMARK_B, "Remark B:", form_.remarkB, 40);
    // The radio group is the one member of the right column with input; the section boxes below it
    // only display.
    systems_ = &binder_.AddRadio(*right, "Measuring System",
                                 {{IDC_IMPERIAL, kMeasuringSystemCaptions[0]},
                                  {IDC_DECIMAL, kMeasuringSystemCaptions[1]},
                                  {IDC_METRIC, kMeasuringSystemCaptions[2]}},
                                 form_.measuringSystem);
    fw::KeepMnemonicsInForm(*this, systems_->buttons());   // Alt+M picks Metric here, the Machine menu elsewhere
    auto* section = new QFormLayout(&AddGroupBox(*right, "Section"));
    section_ = {SectionField(*section, IDC_D, "D:"), SectionField(*section, IDC_TW, "TW:"),
                SectionField(*section, IDC_BF, "BF:"), SectionField(*section, IDC_TF, "TF:")};
    right->addStretch();

    ConnectFields();
    ConnectCommands();
    doc.AddView(this);
    OnInitialUpdate();
    fw::SetTabOrderByLayout(*this);
}

void CMultView::ConnectFields()
{
    // userEdit wraps a member handler so that it is skipped while loading_ is set; without it,
    // filling the form in Show would mark a freshly loaded document modified or report a key field
    // edit.
    const auto userEdit = [this](auto handler) {
        return [this, handler] {
            if (!loading_)
                (this->*handler)();
        };
    };
    auto& quantity = *findChild<QSpinBox*>(ControlName(IDC_QUANTITY));
    // textEdited fires only on the user's typing, not on setText, so these key fields report only
    // real edits.
    for (QLineEdit* key : {job_, group_, mark_})
        connect(key, &QLineEdit::textEdited, this, userEdit(&CMultView::OnKeyFieldChanged));
    // A spin box has no user-only text signal, so the sequence's textChanged relies on loading_ to
    // tell filling from editing.
    connect(sequence_, &QSpinBox::textChanged, this, userEdit(&CMultView::OnKeyFieldChanged));
    // Quantity is part of the file as much as the remarks: its change is kept as a modification.
    connect(&quantity, &QSpinBox::textChanged, this, userEdit(&CMultView::MarkModified));
    // These fields use textEdited alone, which setText does not fire, so they need no loading_
    // guard; TakeShapeTitle therefore marks the modification itself after setting the size.
    for (QLineEdit* edit : {size_, grade_, findChild<QLineEdit*>(ControlName(IDC_REMARK_A)),
                            findChild<QLineEdit*>(ControlName(IDC_REMARK_B))})
        connect(edit, &QLineEdit::textEdited, this, &CMultView::MarkModified);
    // currentTextChanged also fires on setCurrentIndex and setEditText, so the guard keeps Show's
    // filling from counting.
    connect(shape_, &QComboBox::currentTextChanged, this, userEdit(&CMultView::MarkModified));
    // A machine picked from the list takes effect at once; one being typed when its field is left.
    connect(machine_, &QComboBox::activated, this, &CMultView::OnMachineChanged);
    // Every character typed into the machine name calls ChooseMachine; the hand-over waits for a
    // pick or a drop.
    connect(machine_->lineEdit(), &QLineEdit::textEdited, this, &CMultView::ChooseMachine);

    // Leaving a field posts its id rather than handling it at once, so OnFieldChanged runs from
    // the event loop after the focus change has finished.
    for (int id : {IDC_SIZE, IDC_GRADE, IDC_MARK, IDC_REMARK_A, IDC_REMARK_B})
        connect(findChild<QLineEdit*>(ControlName(id)), &QLineEdit::editingFinished, this,
                [this, id] { PostFieldChanged(id); });
    connect(sequence_, &QSpinBox::editingFinished, this, [this] { PostFieldChanged(IDC_SEQUENCE); });
    connect(&quantity, &QSpinBox::editingFinished, this, [this] { PostFieldChanged(IDC_QUANTITY); });
    connect(machine_->lineEdit(), &QLineEdit::editingFinished, this, [this] { PostFieldChanged(IDC_MACHINE); });
    connect(shape_->lineEdit(), &QLineEdit::editingFinished, this, [this] { PostFieldChanged(IDC_SHAPE); });
    // A change in either length marks the document modified; only the stock length is re-read when
    // it loses the focus, and OnFieldChanged passes it on through SetLength.
    for (const CLenbox& length : {length_, kerf_})
        length.OnChanged(this, [this] { MarkModified(); });
    length_.OnKillFocus(this, [this] { PostFieldChanged(IDC_LENGTH); });
    // Only a click reaches OnMeasuringSystem; checking a button while loading does not.
    connect(systems_, &QButtonGroup::idClicked, this, &CMultView::OnMeasuringSystem);
}

void CMultView::ConnectCommands()
{
    separator_->setSeparator(true);
    save_->setShortcut(QKeySequence::Save);
    // Save/New carries the command prompt registered under its command name.
    SetCommandPrompt(*saveNew_, "ID_FILE_SAVE_NEW");
    // Every action goes through RunCommand, which reports an unexpected failure under the given
    // handler name and refreshes all command states afterward.
    connect(save_, &QAction::triggered, this,
            [this] { RunCommand("CMultDoc::OnFileSave", [](CMultDoc& d) { d.OnFileSave(); }); });
    connect(saveNew_, &QAction::triggered, this,
            [this] { RunCommand("CMultDoc::OnFileSaveNew", [](CMultDoc& d) { d.OnFileSaveNew(); }); });
    connect(specifics_, &QAction::triggered, this,
            [this] { RunCommand("CMultDoc::OnEditSpecifics", [](CMultDoc& d) { d.OnEditSpecifics(); }); });
    connect(chooseShape_, &QAction::triggered, this,
            [this] { RunCommand("CMultView::OnChooseShape", [this](CMultDoc&) { OnChooseShape(); }); });
    // AutoMult runs the free OnEditAutoMult on the document rather than a member of either class.
    connect(autoMult_, &QAction::triggered, this,
            [this] { RunCommand("CMultDoc::OnEditAutoMult", [](CMultDoc& d) { OnEditAutoMult(d); }); });
}

// Disconnecting every child from this view keeps those late signals from calling handlers of a
// view that is being destroyed.
CMultView::~CMultView()
{
    // The fields' last signals (the focused one losing its focus) come after this part is gone.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

// Null when no document is attached or it is not a CMultDoc; each caller in this view checks for
// that before use.
CMultDoc* CMultView::GetMultDoc() const { return dynamic_cast<CMultDoc*>(GetDocument()); }

QList<QAction*> CMultView::ToolBarActions() const
{
    // The list order is the toolbar order.
    return {save_, saveNew_, separator_, specifics_, chooseShape_, autoMult_};
}

// On a new document mark and sequence start disabled; Show then finds the sequence disabled, opens
// it, gives an empty mark the template's new-file name and puts the caret on the sequence.
void CMultView::OnInitialUpdate()
{
    CMultDoc* doc = GetMultDoc();
    if (!doc)
        return;
    if (doc->GetDocumentState() == CSmartDoc::stateNew) {
        mark_->setEnabled(false);
        sequence_->setEnabled(false);
    }
    // Show fills form_ first, so the machine list and the shape check below see the document's
    // values.
    OnUpdate(nullptr, 0, nullptr);
    FillMachineList();
    // With no designation the section boxes are cleared and the document still receives an empty
    // lookup.
    if (!form_.shapeDesctp.empty()) {
        LookupShape();
    } else {
        ShowSection({}, form_.measuringSystem);
        doc->LookUpShape({}, {});
    }
    UpdateCommandStates();
}

void CMultView::FillMachineList()
{
    loading_ = true;
    machine_->clear();
    try {
        // Each file matching the machine directory, a backslash, '*' and the machine extension
        // adds its title as one item; a failing listing leaves the list empty.
        for (const std::string& name :
             fw::FileSystem::List(CMachineDoc::GetMachineDirectory() + "\\*" + CMachineDoc::kExtension,
                                  fw::FileSystem::files))
            machine_->addItem(fw::ToQString(fw::WinPath::Title(name)));
    } catch (const std::exception&) {
        // No machine directory: the list stays empty.
    }
    // findText ignores case here, so a stored name selects its entry even when its case differs;
    // an unknown name gives index -1 and no entry is selected.
    if (!form_.machine.empty())
        machine_->setCurrentIndex(machine_->findText(fw::ToQString(form_.machine), Qt::MatchFixedString));
    // The edit text is set to the stored name itself, so its spelling shows even when no entry
    // matched.
    machine_->setEditText(fw::ToQString(form_.machine));
    loading_ = false;
}

// Every document update refills the whole form; only OnStartedNew passes true.
void CMultView::OnUpdate(fw::View*, long, fw::Object*) { Show(false); }

void CMultView::OnKeyFieldsChanged()
{
    if (const CMultDoc* doc = GetMultDoc())
        EnableKeyFields(doc->GetKeyFieldsFlag());
}

void CMultView::OnSaveAllowedChanged() { UpdateCommandStates(); }

void CMultView::OnStartedNew() { Show(true); }

void CMultView::OnShapeLookedUp() { UpdateCommandStates(); }

void CMultView::OnMachineChosen() { UpdateCommandStates(); }

void CMultView::Show(bool startedNew)
{
    CMultDoc* doc = GetMultDoc();
    if (!doc)
        return;
    // form_ is replaced wholesale by the document's data, so values typed but not yet stored are
    // overwritten.
    form_ = doc->GetMultData();
    // The length boxes take the document's system before Load, so their values show in its units.
    SetDisplayType(form_.measuringSystem);
    bool sequenceTakesCaret = false;
    if (doc->GetDocumentState() == CSmartDoc::stateStored) {
        for (QWidget* key : std::initializer_list<QWidget*>{job_, group_, mark_, sequence_})
            key->setEnabled(false);
        SetStockFieldsEnabled(false);
    } else {
        for (QWidget* key : std::initializer_list<QWidget*>{job_, group_, mark_})
            key->setEnabled(true);
        // The caret goes to the sequence after Save/New, or when the sequence was disabled, as on
        // the first show of a new document.
        sequenceTakesCaret = startedNew || !sequence_->isEnabled();
        if (!sequence_->isEnabled()) {
            sequence_->setEnabled(true);
            if (form_.mark.empty()) {
                // An empty mark becomes the template's new-file name, or kDocumentName without a
                // template, and the title follows; form_ changes before Load so the field shows
                // it.
                const fw::DocTemplate* docTemplate = doc->GetDocTemplate();
                form_.mark = docTemplate ? docTemplate->GetDocString(fw::DocTemplate::fileNewName)
                                         : CMultDoc::kDocumentName;
                doc->SetTitle(form_.mark);
            }
        }
        SetStockFieldsEnabled(true);
    }
    loading_ = true;
    binder_.Load();
    loading_ = false;
    // Focus comes after Load so that selectAll selects the loaded number.
    if (sequenceTakesCaret)
        FocusSequence();
    setWindowTitle(fw::ToQString(doc->GetTitle()));
    // This comes last because with the flag off it disables shape, size, grade, machine, mark and
    // sequence after the steps above opened them.
    EnableKeyFields(doc->GetKeyFieldsFlag());   // locked while the hand-mult window is open
}

void CMultView::CloseFrame()
{
    fw::CloseViewFrame(*this, *this);
}

// Store validates every field into form_; a Store failure returns false with no message from this
// method, only a refusal by SetMultData is reported here.
bool CMultView::UpdateDocument()
{
    CMultDoc* doc = GetMultDoc();
    if (!doc || !binder_.Store())
        return false;
    if (!doc->SetMultData(form_)) {
        fw::ShowMessage(CMultDoc::kBadNames, fw::MB_OK | fw::MB_ICONERROR);
        return false;
    }
    UpdateCommandStates();
    return true;
}

bool CMultView::HandOver()
{
    CMultDoc* doc = GetMultDoc();
    // Short-circuits like UpdateDocument but shows no message; the commands are refreshed even
    // when the hand-over fails.
    const bool taken = doc && binder_.Store() && doc->SetMultData(form_);
    UpdateCommandStates();
    return taken;
}

// True enables no field here and only refreshes the commands; false disables the six listed
// controls.
void CMultView::EnableKeyFields(bool enable)
{
    if (!enable)
        for (QWidget* key : std::initializer_list<QWidget*>{shape_, size_, grade_, machine_, mark_, sequence_})
            key->setEnabled(false);
    UpdateCommandStates();
}

void CMultView::OnFieldChanged(int controlId)
{
    CMultDoc* doc = GetMultDoc();
    QWidget* control = findChild<QWidget*>(ControlName(controlId));
    // StoreControl validates only this control into form_; an invalid value stops here with the
    // document unchanged.
    if (!doc || !control || !binder_.StoreControl(*control))
        return;
    switch (controlId) {
    // The file name is mark, a space and sequence: the edited field comes from form_, the other
    // from its control, so mark B12 with sequence 3 gives "B12 3".
    case IDC_MARK:
        doc->SetFileName(form_.mark + " " + fw::FromQString(sequence_->text()));
        break;
    case IDC_SEQUENCE:
        doc->SetFileName(fw::FromQString(mark_->text()) + " " + std::to_string(form_.sequence));
        break;
    // Only a changed size starts a lookup; a changed designation falls to the default case and is
    // just stored.
    case IDC_SIZE:
        LookupShape();
        break;
    case IDC_LENGTH:
        // The view passes itself as the sender of the length change.
        doc->SetLength(form_.length.GetValue(), this);
        break;
    default:
        break;
    }
}

bool CMultView::LookupShape()
{
    CMultDoc* doc = GetMultDoc();
    // The whole form is stored first; an invalid field means no lookup at all and false.
    if (!doc || !binder_.Store())
        return false;
    LoadProblems problems;
    const std::optional<ShapeRecord> record = doc->LookUpShape(form_.shapeDesctp, form_.shapeDesc, &problems);
    // Problems met while looking up are reported whether or not the shape was found.
    ReportLoadProblems(problems);
    // The document sees the lookup even with an empty designation or size, but then the section
    // and the hand-over are skipped.
    if (form_.shapeDesctp.empty() || form_.shapeDesc.empty())
        return false;
    if (record)
        ShowSection({record->depth.GetValue(), record->webThickness.GetValue(), record->flangeWidth.GetValue(),
                     record->flangeThickness.GetValue()},
                    record->measuringSystem);
    else
        ShowSection({}, form_.measuringSystem);
    // The hand-over's result is ignored; the return value reflects only the lookup.
    HandOver();
    return record.has_value();
}

void CMultView::OnChooseShape()
{
    // Choosing a shape needs a document whose key fields flag is set.
    if (const CMultDoc* doc = GetMultDoc(); !doc || !doc->GetKeyFieldsFlag())
        return;
    const std::string title = ChooseShapeTitle(this, fw::FromQString(shape_->currentText()));
    if (!title.empty())
        TakeShapeTitle(title);
}

bool CMultView::OnDropItems(std::string_view paths, DropKind kind)
{
    // Only the text before the first '|' counts: "a\W12.shp|b\C8.shp|" gives the title W12; a
    // payload with no '|' or starting with one is refused.
    const std::size_t end = paths.find('|');
    if (end == std::string_view::npos || end == 0)
        return false;
    const std::string_view title = fw::WinPath::Title(paths.substr(0, end));
    if (kind == DropKind::shapes) {
        TakeShapeTitle(title);
        return true;
    }
    // A dropped machine is selected the same way as in FillMachineList, then OnMachineChanged
    // tells the document and hands the fields over.
    machine_->setCurrentIndex(machine_->findText(fw::ToQString(title), Qt::MatchFixedString));
    machine_->setEditText(fw::ToQString(title));
    OnMachineChanged();
    machine_->update();
    return true;
}

void CMultView::TakeShapeTitle(std::string_view title)
{
    // The title's first two characters are the designation: FB3X4 gives FB and the size 3X4; a
    // one-character title such as C gives the designation C and an empty size.
    const QString designation = fw::ToQString(title.substr(0, 2));
    const int index = shape_->findText(designation, Qt::MatchFixedString);
    // A designation in the list selects its entry; any other is typed into the combo's edit text.
    if (index >= 0)
        shape_->setCurrentIndex(index);
    else
        shape_->setEditText(designation);
    size_->setText(fw::ToQString(title.size() > 2 ? title.substr(2) : std::string_view()));
    // setText does not fire textEdited, so the modification is marked here before the lookup
    // stores and hands over the form.
    MarkModified();
    LookupShape();
}

void CMultView::ChooseMachine()
{
    if (CMultDoc* doc = GetMultDoc())
        doc->ChooseMachine();
    UpdateCommandStates();
}

void CMultView::OnMachineChanged()
{
    ChooseMachine();
    HandOver();
}

void CMultView::OnKeyFieldChanged()
{
    if (CMultDoc* doc = GetMultDoc())
        doc->KeyFieldEdited();
    UpdateCommandStates();
}

void CMultView::OnMeasuringSystem(int system)
{
    // A click on the system already in form_ changes nothing; otherwise the boxes switch units
    // before form_ records the new system.
    if (system == form_.measuringSystem)
        return;
    MarkModified();
    SetDisplayType(system);
    form_.measuringSystem = system;
}

void CMultView::ShowSection(const std::array<double, 4>& values, int system)
{
    // Each box takes the system before its value, given through SetDecimalInches; an empty values
    // array shows zero in every box.
    for (std::size_t i = 0; i < section_.size(); ++i) {
        section_[i].SetDimensionType(system);
        section_[i].SetDecimalInches(values[i]);
    }
}

void CMultView::SetStockFieldsEnabled(bool enabled)
{
    for (QWidget* key : std::initializer_list<QWidget*>{shape_, size_, grade_, machine_})
        key->setEnabled(enabled);
    for (QAbstractButton* button : systems_->buttons())
        button->setEnabled(enabled);
}

void CMultView::SetDisplayType(int system)
{
    // Only boxes not already in the system are switched through binder_.
    for (const CLenbox& length : {length_, kerf_})
        if (length.GetDimensionType() != system)
            binder_.SetDimensionType(length, system);
}

void CMultView::PostFieldChanged(int controlId)
{
    // The queued call runs after the current signal returns, so the focus change completes before
    // the field is checked.
    QMetaObject::invokeMethod(this, [this, controlId] { OnFieldChanged(controlId); }, Qt::QueuedConnection);
}

void CMultView::MarkModified()
{
    if (CMultDoc* doc = GetMultDoc())
        doc->SetModifiedFlag(true);
}

const char* CMultView::AcceptedFormat(const QMimeData& data) const
{
    // Shapes are checked first; a disabled target field refuses its format, so a locked form takes
    // no drops.
    if (data.hasFormat(kShapeListFormat) && shape_->isEnabled())
        return kShapeListFormat;
    if (data.hasFormat(kMachineListFormat) && machine_->isEnabled())
        return kMachineListFormat;
    return nullptr;
}

// Entering uses the move test, so both events accept or refuse alike.
void CMultView::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void CMultView::dragMoveEvent(QDragMoveEvent* event)
{
    // An event left unaccepted refuses the drag.
    if (AcceptedFormat(*event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void CMultView::dropEvent(QDropEvent* event)
{
    const char* format = AcceptedFormat(*event->mimeData());
    if (!format)
        return;
    const QByteArray data = event->mimeData()->data(format);
    const DropKind kind = std::string_view(format) == kShapeListFormat ? DropKind::shapes : DropKind::machines;
    // The drop is accepted only when OnDropItems took an item from the payload.
    if (OnDropItems(std::string_view(data.constData(), std::size_t(data.size())), kind)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void CMultView::FocusSequence()
{
    // A view not shown yet may still be put in its frame, which would drop the focus.
    focusSequence_ = !isVisible();
    // On a hidden view this only sets the flag; showEvent calls back once the view is visible, and
    // that call clears it.
    if (focusSequence_)
        return;
    sequence_->setFocus();
    sequence_->selectAll();
}

void CMultView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (focusSequence_)
        FocusSequence();
}

void CMultView::UpdateCommandStates()
{
    const CMultDoc* doc = GetMultDoc();
    if (!doc)
        return;
    // Each action is enabled from the document's state for the command id paired with it.
    EnableCommands(*doc, {{save_, ID_FILE_SAVE},
                          {saveNew_, ID_FILE_SAVE_NEW},
                          {specifics_, ID_EDIT_SPECIFICS},
                          {chooseShape_, ID_EDIT_CHOOSE_SHAPE},
                          {autoMult_, ID_EDIT_AUTOMULT}});
}

void CMultView::RunCommand(std::string_view handler, const std::function<void(CMultDoc&)>& command)
{
    // The command runs only when a document is attached; the states are refreshed in every case,
    // including after a reported failure.
    fw::RunGuarded(handler, [this, &command] {
        if (CMultDoc* doc = GetMultDoc())
            command(*doc);
    });
    UpdateCommandStates();
}

} // namespace machui
