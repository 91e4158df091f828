/*
 * Property pages for each type of machine unit. Each page edits a scratch unit of its type
 * (values_), bound to controls through binder_. SetUnit points the page at the real unit, copies
 * the edited values into the scratch unit and loads the controls. OnOK copies them back, so the
 * real unit changes only when the page is confirmed. Subclass constructors add fields, radio
 * groups and buttons. Each button first stores the fields, then runs an editor on the scratch
 * values. CreateUnitPage picks the page by unit type.
 */
#include "machmult/ui/MachineUnitPage.h"

#include "fw/core/CommandGuard.h"
#include "fw/qt/QtText.h"
#include "machmult/ui/AxisPopups.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace machui {

namespace {

// Limits of the pages' lengths (inches): offsets, kerfs and positions may be negative.
constexpr double kOffset = 1200.0;
// Upper limit for lengths that cannot be negative, which run from 0 to kSize. Signed lengths run
// from -kOffset to kOffset.
constexpr double kSize = 1200.0;

// Shared by the position-type groups. The stencil and drill pages list their other groups' ids
// inline.
const std::initializer_list<std::pair<int, QString>> kPositionButtons = {{1144, "Valve"}, {1145, "Servo"}};

} // namespace

// Fields, then radio and check groups, then the buttons, stacked top to bottom.
CMachineUnitPage::CMachineUnitPage(std::unique_ptr<CMachineUnit> values, const QString& caption)
    : fields_(new QFormLayout), groups_(new QVBoxLayout), buttons_(new QHBoxLayout), values_(std::move(values))
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields_);
    layout->addLayout(groups_);
    layout->addLayout(buttons_);
}

CMachineUnitPage::~CMachineUnitPage() = default;

// The name is also shown as the page's window title.
void CMachineUnitPage::SetTitle(const std::string& name)
{
    title_ = name;
    setWindowTitle(fw::ToQString(name));
}

void CMachineUnitPage::SetUnit(CMachineUnit& unit)
{
    // Only a pointer is kept, so the caller must keep the unit alive until OnOK. In OnEditUnits,
    // the units vector outlives the sheet.
    unit_ = &unit;
    // Start from a new unit's values, so that what an axis's type does not use reads 0.
    values_->CopyFrom(*CMachineUnit::CreateOfType(values_->GetUnitType()));
    CopyEditedValues(*values_, unit);
    binder_.Load();
    // Lets a page set enabled states from the loaded values. Loading does not click buttons, so
    // click handlers would not run.
    OnValuesLoaded();
}

// Returns false when any field fails to store. Buttons then skip their action.
bool CMachineUnitPage::ReadFields() { return binder_.Store(); }

void CMachineUnitPage::OnOK()
{
    // A page that was never given a unit changes nothing.
    if (unit_)
        CopyEditedValues(*unit_, *values_);
}

// The returned row receives check boxes placed side by side inside a titled box.
QBoxLayout& CMachineUnitPage::AddGroup(const QString& title)
{
    auto* box = new QGroupBox(title);
    auto* row = new QHBoxLayout(box);
    groups_->addWidget(box);
    return *row;
}

// The object name carries the id, as with the other controls. The click stores the fields first,
// so the action sees what is on screen, including a radio choice made just before. The returned
// reference lets a page enable or disable the button.
QPushButton& CMachineUnitPage::AddButton(int id, const QString& label, std::function<void()> action)
{
    auto* button = new QPushButton(label);
    button->setObjectName(ControlName(id));
    buttons_->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
        fw::RunGuarded("CMachineUnitPage::OnExtendedInfo", [this, &action] {
            if (ReadFields())
                action();
        });
    });
    return *button;
}

void CMachineUnitPage::EditAxis(ExtendedBlock& axis, std::uint32_t type) { machui::EditAxis(this, axis, type); }

// The six servo values are wrapped in an ExtendedBlock for the servo-axis editor. They are copied
// back only when the editor returns true.
void CMachineUnitPage::EditServo(std::array<double, 6>& values)
{
    ExtendedBlock block;
    block.values = values;
    if (machui::EditAxis(this, block, axisServo))
        values = block.values;
}

// --- The nine pages ----------------------------------------------------------------------------

CAngleLengthPage::CAngleLengthPage() : CUnitPageOf("Length Information")
{
    // Length pages have no fields of their own, only the servo editor.
    AddButton(1157, "Extended Info", [this] { EditServo(V().servo); });
}

CBeamLengthPage::CBeamLengthPage() : CUnitPageOf("Length Information")
{
    AddButton(1157, "Extended Info", [this] { EditServo(V().servo); });
}

CStencilPage::CStencilPage() : CUnitPageOf("Stencil Information")
{
    CStencilUnit& v = V();
    binder_.AddWhole(*fields_, 1142, "Average Tool Cycle Time", v.cycleTime, 0, 100000);
    binder_.AddLength(*fields_, 1143, "Frame Offset", v.frameOffset, -kOffset, kOffset);
    binder_.AddLength(*fields_, 1149, "Material Character Distance", v.materialCharDistance, 0, kSize);
    binder_.AddLength(*fields_, 1150, "Wheel Character Distance", v.wheelCharDistance, 0, kSize);
    binder_.AddText(*fields_, 1151, "Characters", v.characters);
    binder_.AddRadio(*groups_, "Wheel Type", {{1144, "Valve"}, {1145, "Servo"}}, v.wheelType);
    // The frame group is kept so its clicks can enable or disable Frame Info.
    QButtonGroup& frame = binder_.AddRadio(*groups_, "Frame Type", {{1146, "Valve"}, {1147, "None"}}, v.frameType);
    // The wheel axis opens as the wheel type stored just before the click.
    AddButton(1159, "Wheel Info", [this] { EditAxis(V().wheelAxis, V().wheelType); });
    // The frame axis always opens as a valve axis. The button is enabled only while the frame type
    // is valve, both after a click and after loading.
    frameInfo_ = &AddButton(1158, "Frame Info", [this] { EditAxis(V().frameAxis, axisValve); });
    connect(&frame, &QButtonGroup::idClicked, this,
            [this](int id) { frameInfo_->setEnabled(id == CStencilUnit::frameValve); });
}

void CStencilPage::OnValuesLoaded() { frameInfo_->setEnabled(V().frameType == CStencilUnit::frameValve); }

CShearPage::CShearPage() : CUnitPageOf("Shear Information")
{
    CShearUnit& v = V();
    binder_.AddWhole(*fields_, 1142, "Average Tool Cycle Time", v.cycleTime, 0, 100000);
    binder_.AddLength(*fields_, 1143, "Frame Offset", v.frameOffset, -kOffset, kOffset);
    // Kerf takes the signed range, like the offsets.
    binder_.AddLength(*fields_, 1006, "Kerf", v.kerf, -kOffset, kOffset);
    binder_.AddLength(*fields_, 1007, "Maximum Leg", v.maximumLeg, 0, kSize);
    binder_.AddLength(*fields_, 1008, "Maximum Thickness", v.maximumThickness, 0, kSize);
    QBoxLayout& types = AddGroup("Material Types");
    // The material checks share one row in the group.
    binder_.AddCheck(types, 1033, "Angle", v.angle);
    binder_.AddCheck(types, 1147, "Flat", v.flat);
    binder_.AddCheck(types, 1032, "Channel", v.channel);
}

CGagPage::CGagPage() : CUnitPageOf("Gag Information")
{
    CGagUnit& v = V();
    // A gag has between 1 and 1000 tools. Its cycle time, in milliseconds, goes up to 3,600,000,
    // which is one hour.
    binder_.AddWhole(*fields_, 1141, "# Tools", v.numberOfTools, 1, 1000, {1, 1000});
    binder_.AddWhole(*fields_, 1142, "Average Tool Cycle Time (milliseconds)", v.cycleTime, 0, 3600000);
    binder_.AddLength(*fields_, 1143, "Frame Offset", v.frameOffset, -kOffset, kOffset);
    binder_.AddRadio(*groups_, "Position Type", kPositionButtons, v.positionType);
    // The axis editor's type follows the position type just stored.
    AddButton(1157, "Extended Info", [this] { EditAxis(V().axis, V().positionType); });
}

CTorchPage::CTorchPage() : CUnitPageOf("Torch Information")
{
    CTorchUnit& v = V();
    binder_.AddLength(*fields_, 1143, "Frame Offset", v.frameOffset, -kOffset, kOffset);
    binder_.AddLength(*fields_, 1006, "Kerf", v.kerf, -kOffset, kOffset);
    binder_.AddLength(*fields_, 1007, "Maximum Leg", v.maximumLeg, 0, kSize);
    binder_.AddLength(*fields_, 1008, "Maximum Thickness", v.maximumThickness, 0, kSize);
    binder_.AddLength(*fields_, 1141, "Runend Position", v.runendPosition, -kOffset, kOffset);
    QBoxLayout& types = AddGroup("Material Types");
    binder_.AddCheck(types, 1033, "Angle", v.angle);
    binder_.AddCheck(types, 1147, "Flat", v.flat);
    binder_.AddCheck(types, 1032, "Channel", v.channel);
    AddButton(1157, "Extended Info", [this] { EditServo(V().servo); });
}

CBeamFlangePage::CBeamFlangePage() : CUnitPageOf("Flange Frame Information")
{
    CFlangeFrameUnit& v = V();
    // Each tool is a tool station: the count has the gag's range.
    binder_.AddWhole(*fields_, 1141, "# Tools", v.numberOfTools, 1, 1000, {1, 1000});
    // This cycle-time limit is lower than the gag's.
    binder_.AddWhole(*fields_, 1142, "Average Tool Cycle Time (milliseconds)", v.cycleTime, 0, 100000);
    binder_.AddLength(*fields_, 1143, "Frame Offset", v.frameOffset, -kOffset, kOffset);
    binder_.AddLength(*fields_, 1146, "Near/Far Distance", v.nearFarDistance, 0, kSize);
    binder_.AddWhole(*fields_, 1147, "Find Material Time (milliseconds)", v.findMaterialTime, 0, 100000);
    binder_.AddRadio(*groups_, "Position Type", kPositionButtons, v.positionType);
    AddButton(1157, "Extended Info", [this] { EditAxis(V().axis, V().positionType); });
}

CSawPage::CSawPage() : CUnitPageOf("Saw Information")
{
    CSawUnit& v = V();
    // The saw's cycle time is bound as a length field with the 0 to kSize limit.
    binder_.AddLength(*fields_, 1144, "Average Cycle Time (Area / minute)", v.cycleTime, 0, kSize);
    binder_.AddLength(*fields_, 1143, "Frame Offset", v.frameOffset, -kOffset, kOffset);
    binder_.AddLength(*fields_, 1006, "Kerf", v.kerf, -kOffset, kOffset);
}

CDrillUnitPage::CDrillUnitPage() : CUnitPageOf("Drill Unit Information")
{
    CDrillUnit& v = V();
    // Between 1 and 100 spindles.
    binder_.AddWhole(*fields_, 1141, "# Spindles", v.numberOfSpindles, 1, 100, {1, 100});
    binder_.AddLength(*fields_, 1166, "Drilling Speed (Area / minute)", v.drillingSpeed, 0, kSize);
    binder_.AddLength(*fields_, 1163, "Minimum Position", v.minimumPosition, -kOffset, kOffset);
    binder_.AddLength(*fields_, 1148, "Maximum Position", v.maximumPosition, -kOffset, kOffset);
    binder_.AddLength(*fields_, 1165, "Minimum Spread", v.minimumSpread, -kOffset, kOffset);
    binder_.AddLength(*fields_, 1149, "Maximum Spread", v.maximumSpread, -kOffset, kOffset);
    binder_.AddLength(*fields_, 1168, "Linear Range", v.linearRange, -kOffset, kOffset);
    binder_.AddRadio(*groups_, "Position Info", kPositionButtons, v.positionType);
    binder_.AddRadio(*groups_, "Spread Info", {{1146, "Valve"}, {1147, "Servo"}}, v.spreadType);
    binder_.AddRadio(*groups_, "Linear Info", {{1151, "Valve"}, {1152, "Servo"}}, v.linearType);
    // Each of the three axes has its own type group and button, and the editor opens as the type
    // chosen in that group.
    AddButton(1164, "Extended Info", [this] { EditAxis(V().positionAxis, V().positionType); });
    AddButton(1167, "Extended Info", [this] { EditAxis(V().spreadAxis, V().spreadType); });
    AddButton(1170, "Extended Info", [this] { EditAxis(V().linearAxis, V().linearType); });
}

// Returns null for any other unit type.
std::unique_ptr<CMachineUnitPage> CreateUnitPage(int unitType)
{
    switch (unitType) {
    case unitAngleLength: return std::make_unique<CAngleLengthPage>();
    case unitStencil: return std::make_unique<CStencilPage>();
    case unitShear: return std::make_unique<CShearPage>();
    case unitGag: return std::make_unique<CGagPage>();
    case unitTorch: return std::make_unique<CTorchPage>();
    case unitBeamLength: return std::make_unique<CBeamLengthPage>();
    case unitFlangeFrame: return std::make_unique<CBeamFlangePage>();
    case unitSaw: return std::make_unique<CSawPage>();
    case unitDrill: return std::make_unique<CDrillUnitPage>();
    default: return nullptr;
    }
}

} // namespace machui
