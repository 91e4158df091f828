/*
 * Builds the Part Information form and moves a part's header between its controls and the
 * CPartDoc. The constructor creates the controls, binds them to form_ through the FormBinder, and
 * connects their edits to the handlers. Show loads the document's PartRecord into form_ and the
 * controls, skipping the controls noted in typed_. Input goes back by three paths: OnFieldChanged
 * checks one control as it is left, LookUpShape stores the whole form and asks the document for
 * the shape, and ApplyToDocument hands the whole form over. While updating_ is set, control
 * signals neither mark the document modified nor count as typing.
 */
#include "partprog/ui/PartView.h"

#include "fw/core/CommandGuard.h"
#include "fw/core/DocTemplate.h"
#include "fw/core/MessageService.h"
#include "fw/core/WinPath.h"
#include "fw/qt/FormMnemonics.h"
#include "fw/qt/LeaveWatch.h"
#include "fw/qt/NativePath.h"
#include "fw/qt/QtText.h"
#include "fw/qt/TabOrder.h"
#include "fw/qt/ViewFrame.h"
#include "model/JobPaths.h"
#include "model/ShapeCatalog.h"
#include "model/ShapeDoc.h"
#include "model/ui/CommandPrompt.h"
#include "model/ui/MeasuringSystemCaptions.h"
#include "partprog/PartDoc.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Designations offered in the editable combo, each two characters wide with single letters padded
// by a space. This matches the two-character limit of the combo's line edit and the two-character
// prefix that SetShapeFromTitle takes from a file title.
const char* const kTypes[] = {"C ", "FB", "HP", "L ", "M ", "MC", "MT", "PL", "S ", "TS", "W ", "WT"};
// Labels and control ids follow the order of sections_, which is also the order of the values
// LookUpShape passes to ShowSection: depth, web thickness, flange width, flange thickness.
const char* const kSectionLabels[] = {"D:", "TW:", "BF:", "TF:"};
constexpr int kSectionIds[] = {CPartView::IDC_D, CPartView::IDC_TW, CPartView::IDC_BF, CPartView::IDC_TF};

// Applies to the job, group and mark names alike.
constexpr std::size_t kMaxNameLength = 10;

// Job, group and mark name folders and the part's file; a blank job or group stands as "NONE".
FormBinder::TextCheck NameCheck(bool isFolder)
{
    // The length limit is checked first, so an overlong name gets the length message and not the
    // invalid-name one. A folder name and a file name are each checked against their own jobs
    // rule.
    return [isFolder](const std::string& name) -> std::optional<std::string> {
        if (std::optional<std::string> tooLong = CheckMaxChars(name, kMaxNameLength))
            return tooLong;
        if (isFolder ? jobs::IsFolderName(name) : jobs::IsName(name))
            return std::nullopt;
        return std::string(CPartDoc::kInvalidName);
    };
}

// The default chooser. An empty folder or a Cancel is passed through, and Cancel gives an empty
// string.
std::string ChooseShapeFile(const std::string& folder, const std::string& filter, QWidget* parent)
{
    const QString start = fw::NativePath(folder);
    const QString file = QFileDialog::getOpenFileName(parent, CShapeDoc::kChooserTitle, start,
                                                      fw::QtNameFilters(filter).join(";;"), nullptr,
                                                      QFileDialog::HideNameFilterDetails);
    // completeBaseName drops only the last extension, so "WT8X13.shp" gives "WT8X13".
    return file.isEmpty() ? std::string() : fw::FromQString(QFileInfo(file).completeBaseName());
}

// A function-local static, shared by every CPartView and replaced by SetShapeFileChooser.
CPartView::ShapeFileChooser& TheShapeChooser()
{
    static CPartView::ShapeFileChooser chooser = &ChooseShapeFile;
    return chooser;
}

} // namespace

CPartView::CPartView(QWidget* parent)
    : QWidget(parent), type_(new QComboBox(this)), webDepth_(new QCheckBox("Measure &Web Depth", this)),
      systems_(new QButtonGroup(this)), legs_(new QButtonGroup(this)),
      systemBox_(new QGroupBox("Measuring System", this)), save_(new QAction("&Save", this)),
      saveNew_(new QAction("Save/New", this)), separator_(new QAction(this)),
      specifics_(new QAction("&Specifics", this)), chooseShape_(new QAction("Choose Shape", this))
{
    // Drops are accepted for shape lists only; see dragEnterEvent.
    setWindowTitle("Part Information");
    setAcceptDrops(true);
    type_->setObjectName(ControlName(IDC_DESCTP));
    type_->setEditable(true);
    for (const char* type : kTypes)
        type_->addItem(type);
    // Starts blank, so OnInitialUpdate can tell a part that has no designation.
    type_->setCurrentIndex(-1);
    type_->lineEdit()->setMaxLength(2);
    webDepth_->setObjectName(ControlName(IDC_MEASURE_WEB_DEPTH));
    length_.Attach(CLenbox::CreateControl(this));
    length_.GetControl()->setObjectName(ControlName(IDC_LENGTH));

    auto* form = new QFormLayout;
    form->addRow("Jobid", AddEdit(IDC_JOB));
    form->addRow("Group", AddEdit(IDC_GROUP));
    form->addRow("Mark", AddEdit(IDC_MARK));
    form->addRow("Qnt", AddEdit(IDC_QUANTITY));
    form->addRow("Length", length_.GetControl());
    auto* shape = new QHBoxLayout;
    shape->addWidget(type_);
    shape->addWidget(AddEdit(IDC_DESC));
    form->addRow("Shape", shape);
    form->addRow("Grade", AddEdit(IDC_GRADE));
    form->addRow("Fabcode", AddEdit(IDC_FABCODE));
    form->addRow(webDepth_);
    auto* remarks = new QVBoxLayout;
    remarks->addWidget(AddEdit(IDC_REMARKA));
    remarks->addWidget(AddEdit(IDC_REMARKB));
    form->addRow("Remarks", remarks);

    systemBox_->setObjectName(ControlName(IDC_MEASURING_SYSTEM));
    auto* systemLayout = new QVBoxLayout(systemBox_);
    // Each radio's group id is the measuring-system value itself (0 to 2), which BindRadio stores
    // in form_.measuringSystem. Its control id is IDC_IMPERIAL plus that value.
    for (int system = 0; system < 3; ++system)
        AddRadio(*systems_, *systemLayout, kMeasuringSystemCaptions[system], IDC_IMPERIAL + system, system);
    auto* legBox = new QGroupBox("Channel Legs", this);
    auto* legLayout = new QVBoxLayout(legBox);
    // Group ids 0 and 1 are the values stored in form_.channelLeg.
    AddRadio(*legs_, *legLayout, "&Far", IDC_FAR, 0);
    AddRadio(*legs_, *legLayout, "&Near", IDC_FAR + 1, 1);
    // Window, File and Machine take W, F and M in the main menu: the form's letters are its own.
    fw::KeepMnemonicsInForm(*this, QList<QAbstractButton*>{webDepth_} + systems_->buttons() + legs_->buttons());
    auto* sectionBox = new QGroupBox("Shape Information", this);
    auto* sectionLayout = new QFormLayout(sectionBox);
    // Each box's object name comes from kSectionIds, so tests and Edit-style lookups find it by
    // control id.
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        sections_[i].Attach(CLenbox::CreateControl(sectionBox));
        sections_[i].GetControl()->setObjectName(ControlName(kSectionIds[i]));
        sectionLayout->addRow(kSectionLabels[i], sections_[i].GetControl());
    }

    auto* groups = new QVBoxLayout;
    groups->addWidget(systemBox_);
    groups->addWidget(legBox);
    groups->addWidget(sectionBox);
    auto* columns = new QHBoxLayout;
    columns->addLayout(form);
    columns->addLayout(groups);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Part Information", this));
    layout->addLayout(columns);
    layout->addStretch();   // a maximized window keeps the form together at its top

    // Binding comes first, so the binder knows every control before any signal can reach Typed or
    // the field checks.
    BindForm();
    WatchTyping();
    // Job, group and mark choose the part's file. Their edits therefore tell the document through
    // KeyFieldEdited instead of only marking it modified.
    for (int id : {IDC_JOB, IDC_GROUP, IDC_MARK})
        connect(&Edit(id), &QLineEdit::textChanged, this, &CPartView::OnKeyFieldEdited);
    for (int id : {IDC_QUANTITY, IDC_DESC, IDC_GRADE, IDC_FABCODE, IDC_REMARKA, IDC_REMARKB})
        connect(&Edit(id), &QLineEdit::textChanged, this, &CPartView::MarkModified);
    // Job and group are not checked on their own as they are left. They are checked only when the
    // whole form is stored.
    for (int id : {IDC_MARK, IDC_QUANTITY, IDC_DESC, IDC_GRADE, IDC_FABCODE, IDC_REMARKA, IDC_REMARKB})
        fw::OnUserLeaves(Edit(id), *this, [this, id] { OnFieldChanged(id); });
    connect(type_, &QComboBox::currentTextChanged, this, &CPartView::MarkModified);
    connect(webDepth_, &QCheckBox::clicked, this, &CPartView::MarkModified);
    // A click changes the unit the length is shown in at once (OnSystemClicked).
    connect(systems_, &QButtonGroup::idClicked, this, &CPartView::OnSystemClicked);
    // A leg checked anew, not one clicked again.
    connect(legs_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            MarkModified();
    });
    length_.OnChanged(this, [this] { MarkModified(); });
    // The length check is queued like the other fields' leave checks, so it runs from the event
    // loop after the focus change has finished.
    length_.OnKillFocus(this, [this] { PostFieldChanged(IDC_LENGTH); });
    // Field checks are switched off while another application is active (see OnFieldChanged).
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { OnActivateApp(state == Qt::ApplicationActive); });

    separator_->setSeparator(true);
    save_->setShortcut(QKeySequence::Save);
    SetCommandPrompt(*saveNew_, "ID_FILE_SAVE_NEW");
    connect(save_, &QAction::triggered, this,
            [this] { RunCommand("CPartDoc::OnFileSave", [](CPartDoc& d) { d.OnFileSave(); }); });
    connect(saveNew_, &QAction::triggered, this,
            [this] { RunCommand("CPartDoc::OnFileSaveNew", [](CPartDoc& d) { d.OnFileSaveNew(); }); });
    connect(specifics_, &QAction::triggered, this, [this] {
        // The programming window is requested only when the document accepted the specifics.
        RunCommand("CPartDoc::OnEditSpecifics", [this](CPartDoc& d) {
            if (d.OnEditSpecifics())
                emit ProgrammingWindowRequested();
        });
    });
    connect(chooseShape_, &QAction::triggered, this,
            [this] { RunCommand("CPartView::OnChooseShape", [this](CPartDoc&) { ChooseShape(); }); });
    // Must run after every control has been added, since the order is taken from the finished
    // layout.
    fw::SetTabOrderByLayout(*this);
}

CPartView::~CPartView() = default;

void CPartView::BindForm()
{
    // The validators run when the binder stores a field. A failing check leaves that member of
    // form_ unchanged.
    binder_.BindText(Edit(IDC_JOB), form_.jobId, NameCheck(true));
    binder_.BindText(Edit(IDC_GROUP), form_.group, NameCheck(true));
    binder_.BindText(Edit(IDC_MARK), form_.mark, NameCheck(false));
    // The whole form takes 0 to 9999; the field checked alone as it is left, 1 to 9999.
    binder_.BindInteger(Edit(IDC_QUANTITY), form_.quantity, 0, kMaxQuantity, 1);
    binder_.BindLength(length_, form_.length, 0, kMaxLength);
    binder_.BindCombo(*type_, form_.shapeDesctp);
    binder_.BindText(Edit(IDC_DESC), form_.shapeDesc, MaxChars(20));
    binder_.BindText(Edit(IDC_GRADE), form_.grade, MaxChars(10));
    binder_.BindText(Edit(IDC_FABCODE), form_.fabCode, MaxChars(10));
    binder_.BindCheck(*webDepth_, form_.measureWebDepth);
    binder_.BindText(Edit(IDC_REMARKA), form_.remarkA, MaxChars(40));
    binder_.BindText(Edit(IDC_REMARKB), form_.remarkB, MaxChars(40));
    binder_.BindRadio(*systems_, form_.measuringSystem);
    binder_.BindRadio(*legs_, form_.channelLeg);
}

void CPartView::WatchTyping()
{
    // textChanged also fires for text set by Show, so Typed filters those calls out with
    // updating_.
    for (int id : {IDC_JOB, IDC_GROUP, IDC_MARK, IDC_QUANTITY, IDC_DESC, IDC_GRADE, IDC_FABCODE, IDC_REMARKA, IDC_REMARKB})
        connect(&Edit(id), &QLineEdit::textChanged, this, [this, id] { Typed(Edit(id)); });
    connect(type_, &QComboBox::currentTextChanged, this, [this] { Typed(*type_); });
    connect(webDepth_, &QCheckBox::clicked, this, [this] { Typed(*webDepth_); });
    // A radio group is bound by its first button.
    for (QButtonGroup* group : {systems_, legs_})
        connect(group, &QButtonGroup::idClicked, this, [this, group] { Typed(*group->buttons().value(0)); });
    length_.OnChanged(this, [this] { Typed(*length_.GetControl()); });
}

void CPartView::Typed(const QWidget& control)
{
    // Changes made while the document is being shown are not the user's, so they must not protect
    // the control from the next load.
    if (!updating_)
        typed_.insert(&control);
}

QLineEdit* CPartView::AddEdit(int id)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(ControlName(id));
    return edit;
}

CPartDoc* CPartView::GetDocument() const { return dynamic_cast<CPartDoc*>(fw::View::GetDocument()); }

QList<QAction*> CPartView::ToolBarActions() const { return {save_, saveNew_, separator_, specifics_, chooseShape_}; }

// Line edits are found by the object name that AddEdit gave them from the control id.
QLineEdit& CPartView::Edit(int controlId) const { return *findChild<QLineEdit*>(ControlName(controlId)); }

QRadioButton& CPartView::SystemButton(int system) const
{
    return *static_cast<QRadioButton*>(systems_->button(system));
}

QRadioButton& CPartView::LegButton(int leg) const { return *static_cast<QRadioButton*>(legs_->button(leg)); }

void CPartView::OnInitialUpdate()
{
    CPartDoc* doc = GetDocument();
    if (!doc)
        return;
    // The mark is disabled here so that ApplyDocumentState, reached through OnUpdate and Show,
    // sees it locked. It then enables it, focuses it, fills in the template's document name and
    // sets the title, all once.
    if (doc->GetDocumentState() == CSmartDoc::stateNew)
        Edit(IDC_MARK).setEnabled(false);
    OnUpdate(nullptr, 0, nullptr);
    // The lookup with empty designation and size leaves the document without a valid shape, and
    // the section boxes show zeros in the form's system.
    if (type_->currentText().isEmpty()) {
        ShowSection({}, form_.measuringSystem);
        doc->LookUpShape({}, {});
        UpdateCommandStates();
    } else {
        LookUpShape(doc->GetShapeError() == 0);   // a part read without its shape file was told so as it loaded
    }
}

void CPartView::OnUpdate(fw::View*, long, fw::Object*) { Show(false); }

void CPartView::OnKeyFieldsChanged()
{
    if (const CPartDoc* doc = GetDocument())
        EnableShapeFields(doc->GetKeyFieldsFlag());
}

void CPartView::OnSaveAllowedChanged() { UpdateCommandStates(); }

void CPartView::OnStartedNew() { Show(true); }

void CPartView::OnShapeLookedUp() { UpdateCommandStates(); }

void CPartView::OnShapeKept() { Show(false, true); }

void CPartView::Show(bool startedNew, bool keepDesignation)
{
    CPartDoc* doc = GetDocument();
    if (!doc)
        return;
    // Set before any control changes. It stops MarkModified, OnKeyFieldEdited and Typed from
    // treating the load as user input.
    updating_ = true;
    // A designation the document could not find stays as the user typed it.
    const QString typed[] = {type_->currentText(), Edit(IDC_DESC).text()};
    // form_ is replaced whole. Only binder_.Load decides which controls show the new values.
    form_ = doc->GetPartRecord();
    // The length is shown in the record's own measuring system.
    form_.length.SetUnits(form_.measuringSystem);
    // A part started anew shows the document whole; otherwise what was typed and not yet applied
    // stays as typed (another window of the part changed it).
    if (startedNew)
        typed_.clear();
    // Controls in typed_ keep their text. After startedNew has cleared the set, every control is
    // reloaded.
    binder_.Load(typed_);
    if (keepDesignation) {
        type_->setCurrentText(typed[0]);
        Edit(IDC_DESC).setText(typed[1]);
    }
    systemBox_->show();
    ApplyDocumentState(startedNew);
    // Cleared before refreshing the commands, so later signals count as the user's again.
    updating_ = false;
    UpdateCommandStates();
}

bool CPartView::IsShapeValid() const
{
    const CPartDoc* doc = GetDocument();
    return doc && doc->GetShapeLookup() == ShapeLookup::Outcome::found;
}

bool CPartView::KeyFieldsChanged() const
{
    const CPartDoc* doc = GetDocument();
    return doc && doc->KeyFieldsChanged();
}

void CPartView::ApplyDocumentState(bool startedNew)
{
    CPartDoc* doc = GetDocument();
    const int state = doc->GetDocumentState();
    // A stored part locks its key fields. Any state other than stored or new leaves them as they
    // are.
    if (state == CSmartDoc::stateStored)
        SetKeyFieldsEnabled(false);
    if (state != CSmartDoc::stateNew)
        return;
    QLineEdit& mark = Edit(IDC_MARK);
    if (!mark.isEnabled()) {
        mark.setEnabled(true);
        mark.setFocus();
        const fw::DocTemplate* parts = doc->GetDocTemplate();
        // Without a template the mark and title fall back to "Part".
        const std::string name = parts ? parts->GetDocString(fw::DocTemplate::docName) : "Part";
        mark.setText(fw::ToQString(name));
        doc->SetTitle(name);
    }
    if (startedNew) {
        mark.setFocus();
        mark.selectAll();
    }
    SetKeyFieldsEnabled(true);
}

// The mark is opened or locked on its own (a new part opens it only once it is named).
void CPartView::SetKeyFieldsEnabled(bool enabled)
{
    for (int id : {IDC_JOB, IDC_GROUP})
        Edit(id).setEnabled(enabled);
    // Enabling leaves the mark alone, so a new part's mark is opened only by ApplyDocumentState.
    if (!enabled)
        Edit(IDC_MARK).setEnabled(false);
    for (QButtonGroup* group : {legs_, systems_})
        for (QAbstractButton* button : group->buttons())
            button->setEnabled(enabled);
}

void CPartView::EnableShapeFields(bool enable)
{
    type_->setEnabled(enable);
    Edit(IDC_DESC).setEnabled(enable);
    UpdateCommandStates();
}

void CPartView::CloseFrame()
{
    fw::CloseViewFrame(*this, *this);
}

bool CPartView::ApplyToDocument()
{
    CPartDoc* doc = GetDocument();
    if (!doc)
        return false;
    // Checks every bound field into form_. On failure form_ is not given to the document.
    if (!binder_.Store())
        return false;
    if (!doc->SetPartRecord(form_)) {   // the names were checked: only a refusal of the document itself
        RefuseControl(CPartDoc::kInvalidName, Edit(IDC_MARK));
        return false;
    }
    // With nothing marked as typed, the next Show reloads every control from the document.
    typed_.clear();
    UpdateCommandStates();
    return true;
}

bool CPartView::CommitPendingEdits()
{
    // Example: the user types a size and clicks Save without leaving the field. LookUpShape stores
    // and applies the form, which clears typed_, so the second apply is skipped. When the lookup
    // stops before applying (a check failed, or the designation or size is empty), typed_ still
    // holds the controls and ApplyToDocument runs and reports.
    if (typed_.contains(type_) || typed_.contains(&Edit(IDC_DESC))) {
        const CPartDoc* doc = GetDocument();
        LookUpShape(!doc || !doc->SaveTellsShapeNotFound());
        if (typed_.empty())   // the lookup applied the form
            return true;
    }
    return ApplyToDocument();
}

void CPartView::OnFieldChanged(int controlId)
{
    CPartDoc* doc = GetDocument();
    QWidget* control = findChild<QWidget*>(ControlName(controlId));
    // StoreControl checks only this control into form_. A failing check or an inactive application
    // ends the handling here.
    if (!checksActive_ || !doc || !control || !binder_.StoreControl(*control))
        return;
    switch (controlId) {
    case IDC_MARK:
        NameDocument();
        break;
    case IDC_DESC:
        LookUpShape();
        break;
    case IDC_LENGTH:
        // The document has the length now: later changes of it (Rotate) show here.
        doc->SetLength(form_.length.GetValue(), this);
        // The length is in the document now, so it no longer counts as typed and later document
        // changes show in the control.
        typed_.erase(control);
        break;
    default:
        break;
    }
}

void CPartView::NameDocument() { GetDocument()->Rename(form_.mark); }

bool CPartView::LookUpShape(bool tellNotFound)
{
    CPartDoc* doc = GetDocument();
    // Storing the whole form can fail on any field, not only the designation and size.
    if (!doc || !binder_.Store())
        return false;
    const std::string type = form_.shapeDesctp;
    const std::string size = form_.shapeDesc;
    LoadProblems problems;
    // The document is asked even for an empty designation or size, so it records that the part has
    // no valid shape.
    const std::optional<ShapeRecord> shape = doc->LookUpShape(type, size, &problems);
    ReportLoadProblems(problems);
    // An incomplete designation neither clears the section boxes nor applies the form.
    if (type.empty() || size.empty()) {
        UpdateCommandStates();
        return false;
    }
    // The section is shown in the shape's own measuring system, which can differ from the part's.
    if (shape) {
        ShowSection({shape->depth.GetValue(), shape->webThickness.GetValue(), shape->flangeWidth.GetValue(),
                     shape->flangeThickness.GetValue()},
                    shape->measuringSystem);
    } else {
        if (tellNotFound && problems.empty())   // else the problem told why
            fw::ShowMessage(ShapeCatalog::NoShapeMessage(type, size), fw::MB_OK);
        // An empty array gives four zeros, shown in the part's system.
        ShowSection({}, form_.measuringSystem);
    }
    ApplyToDocument();
    UpdateCommandStates();
    return shape.has_value();
}

void CPartView::ShowSection(const std::array<double, 4>& values, int system)
{
    // The unit is set before the value, so the value is shown in that system.
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        sections_[i].SetDimensionType(system);
        sections_[i].SetDecimalInches(values[i]);
    }
}

bool CPartView::DropShapeList(std::string_view list)
{
    // Only the first path counts, taken up to the first '|', or the whole list when it has none.
    const std::string_view first = list.substr(0, list.find('|'));
    if (!type_->isEnabled() || first.empty())
        return false;
    SetShapeFromTitle(std::string(fw::WinPath::Title(first)));
    return true;
}

void CPartView::SetShapeFromTitle(const std::string& title)
{
    // Example: the title "WT8X13" gives the designation "WT", which selects that item, and the
    // size "8X13". A prefix that no item starts with is typed into the combo as it stands.
    const QString designation = fw::ToQString(title.substr(0, 2));
    const int index = type_->findText(designation, Qt::MatchStartsWith);
    if (index >= 0)
        type_->setCurrentIndex(index);
    else
        type_->setCurrentText(designation);
    // A title of two characters or fewer leaves the size empty, so the lookup returns without
    // applying.
    Edit(IDC_DESC).setText(fw::ToQString(title.size() > 2 ? title.substr(2) : std::string()));
    LookUpShape();
}

CPartView::ShapeFileChooser CPartView::SetShapeFileChooser(ShapeFileChooser chooser)
{
    ShapeFileChooser previous = std::move(TheShapeChooser());
    // A null chooser restores the file dialog. The previous chooser is returned so the caller can
    // put it back.
    TheShapeChooser() = chooser ? std::move(chooser) : ShapeFileChooser(&ChooseShapeFile);
    return previous;
}

void CPartView::ChooseShape()
{
    const std::string filter = CShapeDoc::ChooserFilter(fw::FromQString(type_->currentText()));
    const std::string title = TheShapeChooser()(ShapeCatalog::GetShapeDirectory(), filter, this);
    if (!title.empty())
        SetShapeFromTitle(title);
}

void CPartView::dragEnterEvent(QDragEnterEvent* event)
{
    // Shape lists are refused while the shape fields are locked. An accepted drop is always a
    // copy, so the source keeps its list.
    if (event->mimeData()->hasFormat(kShapeListFormat) && type_->isEnabled()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        QWidget::dragEnterEvent(event);
    }
}

void CPartView::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(kShapeListFormat) && type_->isEnabled()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        QWidget::dragMoveEvent(event);
    }
}

void CPartView::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(kShapeListFormat)) {
        QWidget::dropEvent(event);
        return;
    }
    const QByteArray data = event->mimeData()->data(kShapeListFormat);
    // The list is cut at the first NUL, so trailing bytes after a terminated list are not read as
    // a path.
    const std::string list(data.constData(), std::size_t(data.size()));
    // When the list is refused, the event stays unaccepted.
    if (DropShapeList(list.substr(0, list.find('\0')))) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void CPartView::PostFieldChanged(int id)
{
    // The check runs from the event loop after the focus event returns.
    QMetaObject::invokeMethod(this, [this, id] { OnFieldChanged(id); }, Qt::QueuedConnection);
}

void CPartView::MarkModified()
{
    // Programmatic changes during Show do not set the modified flag.
    if (!updating_ && GetDocument())
        GetDocument()->SetModifiedFlag(true);
}

// An edited job, group or mark names another file: the part may be saved once its shape is valid.
void CPartView::OnKeyFieldEdited()
{
    CPartDoc* doc = GetDocument();
    if (updating_ || !doc)
        return;
    doc->KeyFieldEdited();
    UpdateCommandStates();
}

// The length is shown in the system chosen at once; the part takes it with the whole form.
void CPartView::OnSystemClicked(int system)
{
    // Clicking the system already shown changes nothing and does not mark the part modified.
    if (system == length_.GetDimensionType())
        return;
    MarkModified();
    binder_.SetDimensionType(length_, system);
}

void CPartView::UpdateCommandStates()
{
    const CPartDoc* doc = GetDocument();
    if (!doc)
        return;
    // A command the document gives no answer for stays enabled.
    save_->setEnabled(doc->IsCommandEnabled(ID_FILE_SAVE).value_or(true));
    saveNew_->setEnabled(doc->IsCommandEnabled(ID_FILE_SAVE_NEW).value_or(true));
    specifics_->setEnabled(doc->IsCommandEnabled(ID_EDIT_SPECIFICS).value_or(true));
    chooseShape_->setEnabled(doc->IsCommandEnabled(ID_EDIT_CHOOSE_SHAPE).value_or(true));
}

void CPartView::RunCommand(std::string_view handler, const std::function<void(CPartDoc&)>& command)
{
    // The command gets the document looked up at run time, and is skipped when the view has none.
    fw::RunGuarded(handler, [this, &command] {
        if (CPartDoc* doc = GetDocument())
            command(*doc);
    });
    UpdateCommandStates();
}
