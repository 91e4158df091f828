/*
 * Shows a tool document's two sizes, type, orientation and measuring system in a form and writes
 * them back. OnUpdate reads the tool data and gives both sizes the tool's system. It then has
 * binder_ show form_ with updating_ raised, so signals fired by Load do not mark the document
 * modified. CopyFormToDocument stores every control through binder_ and passes form_ to the
 * document only on success. Clicking another measuring system shows both sizes in it at once.
 */
#include "model/ui/ToolView.h"

#include "fw/core/Number.h"
#include "fw/qt/FormMnemonics.h"
#include "fw/qt/LeaveWatch.h"
#include "fw/qt/TabOrder.h"
#include "fw/qt/ViewFrame.h"
#include "model/ToolDoc.h"
#include "model/ui/FormBinder.h"
#include "model/ui/MeasuringSystemCaptions.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Items of the editable tool-type combo; a typed text is not limited to them.
const char* const kToolTypes[] = {"RD", "ER", "SL", "VE", "HE", "CR", "HC", "VC", "HX", "SQ", "RT", "OV"};

const char* const kEnterInteger = "Please enter an integer.";
const char* const kOrientationRange = "Please enter an integer between -180 and 180.";

// Why an orientation is refused, or none for a whole number from -180 to 180.
std::optional<std::string> CheckOrientation(const std::string& text)
{
    // A text ParseInt cannot read gets kEnterInteger; a whole number outside
    // kMinOrientation..kMaxOrientation gets the range message.
    const std::optional<int> value = fw::ParseInt(text);
    if (!value)
        return kEnterInteger;
    if (*value < CToolView::kMinOrientation || *value > CToolView::kMaxOrientation)
        return kOrientationRange;
    return std::nullopt;
}

} // namespace

CToolView::CToolView(QWidget* parent)
    : QWidget(parent), type_(new QComboBox(this)), orientation_(new QLineEdit(this)), systems_(new QButtonGroup(this))
{
    setWindowTitle("Tool Information");
    // The installed control factory makes both size controls; without one, CreateControl throws
    // std::logic_error.
    sizeA_.Attach(CLenbox::CreateControl(this));
    sizeB_.Attach(CLenbox::CreateControl(this));
    sizeA_.GetControl()->setObjectName(ControlName(IDC_SIZE_A));
    sizeB_.GetControl()->setObjectName(ControlName(IDC_SIZE_B));
    type_->setObjectName(ControlName(IDC_TYPE));
    type_->setEditable(true);
    for (const char* type : kToolTypes)
        type_->addItem(type);
    type_->setCurrentIndex(-1);
    // The edit itself keeps a typed type within kMaxTypeLength characters.
    type_->lineEdit()->setMaxLength(kMaxTypeLength);
    orientation_->setObjectName(ControlName(IDC_ORIENTATION));
    orientation_->setText("0");

    auto* group = new QGroupBox("Measuring System", this);
    auto* groupLayout = new QVBoxLayout(group);
    systems_->setExclusive(true);
    for (int system = 0; system < 3; ++system)
        AddRadio(*systems_, *groupLayout, kMeasuringSystemCaptions[system], IDC_IMPERIAL + system, system);
    fw::KeepMnemonicsInForm(*this, systems_->buttons());   // Alt+M picks Metric here, the Machine menu elsewhere

    auto* form = new QFormLayout;
    form->addRow("Size A", sizeA_.GetControl());
    form->addRow("Size B", sizeB_.GetControl());
    form->addRow("Type", type_);
    form->addRow("Orientation", orientation_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(group);

    connect(systems_, &QButtonGroup::idClicked, this, &CToolView::OnSystemClicked);
    connect(type_, &QComboBox::currentTextChanged, this, &CToolView::MarkModified);
    connect(orientation_, &QLineEdit::textChanged, this, &CToolView::MarkModified);
    // Size edits mark the document modified, except while updating_ is set.
    sizeA_.OnChanged(this, [this] { MarkModified(); });
    sizeB_.OnChanged(this, [this] { MarkModified(); });
    // Only the orientation is checked on leaving, so its message and focus come at once; the other
    // controls are checked when the form is stored.
    fw::OnUserLeaves(*orientation_, *this, [this] { binder_.StoreControl(*orientation_); });
    BindForm();
    fw::SetTabOrderByLayout(*this);
}

void CToolView::BindForm()
{
    // Both sizes accept 0 to kMaxSize inches.
    binder_.BindLength(sizeA_, form_.sizeA, 0, kMaxSize);
    binder_.BindLength(sizeB_, form_.sizeB, 0, kMaxSize);
    binder_.BindCombo(*type_, form_.type);
    binder_.BindEdit(
        *orientation_, [this] { return std::to_string(form_.orientation); }, &CheckOrientation,
        [this](const std::string& text) { form_.orientation = *fw::ParseInt(text); });
    binder_.BindRadio(*systems_, form_.system);
}

CToolDoc* CToolView::GetDocument() const { return static_cast<CToolDoc*>(fw::View::GetDocument()); }

QRadioButton& CToolView::SystemButton(int system) const { return *static_cast<QRadioButton*>(systems_->button(system)); }

// -1 when no system is checked.
int CToolView::GetMeasuringSystem() const { return systems_->checkedId(); }

void CToolView::OnUpdate(fw::View*, long, fw::Object*)
{
    CToolDoc* doc = GetDocument();
    if (!doc)
        return;
    // The sizes arrive in inches. Each one takes the tool's system before its value, and form_ is
    // filled before Load shows it.
    double a = 0, b = 0;
    doc->GetToolData(a, b, form_.type, form_.orientation, form_.system);
    for (auto [size, inches] : {std::pair{&form_.sizeA, a}, std::pair{&form_.sizeB, b}}) {
        size->SetUnits(form_.system);
        size->SetValue(inches);
    }
    updating_ = true;
    binder_.Load();
    updating_ = false;
}

void CToolView::SetSizeUnits(int system)
{
    // Only controls not already in that system are switched, through the binder so their values
    // are not rounded.
    for (const CLenbox* size : {&sizeA_, &sizeB_})
        if (size->GetDimensionType() != system)
            binder_.SetDimensionType(*size, system);
}

bool CToolView::CopyFormToDocument()
{
    if (!binder_.Store())
        return false;
    if (CToolDoc* doc = GetDocument())
        doc->SetToolData(form_.sizeA.GetValue(), form_.sizeB.GetValue(), form_.type, form_.orientation,
                         std::max(form_.system, 0));
    return true;
}

void CToolView::CloseFrame()
{
    fw::CloseViewFrame(*this, *this);
}

void CToolView::OnSystemClicked(int system)
{
    // Clicking the system already shown changes nothing and marks nothing modified.
    if (system == sizeA_.GetDimensionType())
        return;
    SetSizeUnits(system);
    MarkModified();
}

void CToolView::MarkModified()
{
    if (!updating_ && GetDocument())
        GetDocument()->SetModifiedFlag(true);
}
