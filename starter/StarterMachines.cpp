/*
 * Builds the starter machines as in-memory machine documents. Machine fills a MachineRecord with
 * name, kind, limits in inches and accepted materials, then hands it to a new CMachineDoc. The
 * three line builders then reach that document's spec data through SpecOf, set its flags, and
 * append units through AddUnit and the AddGag, AddFlangeFrame, AddDrill and AddSaw helpers. SpecOf
 * and AddUnit are called only after Machine has set the record. StarterMachines returns six
 * documents in a fixed order: angle line, beam line, punch, drill line, saw, table.
 */
#include "starter/StarterMachines.h"

#include "machmult/MachineDoc.h"
#include "model/MachineSpecData.h"
#include "model/MachineUnit.h"

#include <initializer_list>
#include <stdexcept>

namespace {

// Inches per foot, since every limit is stored in inches: 20 * kFoot gives a minimum stock of 240
// inches.
constexpr double kFoot = 12.0;

// Built by positional aggregate initialisation, so brace lists must keep this order: BeamLine's
// {0.125, 240, 720, 24} is a 0.125 kerf, stock from 240 to 720 inches, and a 24-inch minimum drop.
struct Limits {
    double kerf, minimumStock, maximumStock, minimumDrop;   // inches
};

// Every machine is set to flow right, and each listed material has its flag set to 1. Materials
// not listed keep whatever the fresh record holds, and a material listed twice just sets the same
// flag again.
std::unique_ptr<CMachineDoc> Machine(const char* name, int kind, const Limits& limits,
                                     std::initializer_list<MaterialType> materials)
{
    MachineRecord record;
    record.name = name;
    record.kind = kind;
    record.defaultKerf.SetValue(limits.kerf);
    record.minimumStock.SetValue(limits.minimumStock);
    record.maximumStock.SetValue(limits.maximumStock);
    record.minimumDrop.SetValue(limits.minimumDrop);
    record.flowsRight = 1;
    for (MaterialType material : materials)
        record.materialTypes[material] = 1;
    auto doc = std::make_unique<CMachineDoc>();
    doc->SetMachineData(record);
    return doc;
}

// Throws std::logic_error when the document's spec data is null or not of the requested type, for
// example asking for CAngleLineSpecData on a beam line document.
template <class Spec> Spec& SpecOf(CMachineDoc& doc)
{
    auto* spec = dynamic_cast<Spec*>(doc.GetSpecData());
    if (!spec)
        throw std::logic_error("the machine has no spec data of its kind");
    return *spec;
}

// A face of 0 leaves the unit's own default face in place. The returned reference is taken before
// the pointer moves into the unit list, so it still names the same heap object the list now owns.
template <class Unit> Unit& AddUnit(CMachineDoc& doc, const char* name, std::uint32_t face = 0)
{
    auto unit = std::make_unique<Unit>();
    unit->name = name;
    if (face != 0)
        unit->face = face;
    Unit& added = *unit;
    // Units are appended in call order, so each builder's sequence of Add calls fixes the order of
    // units on that machine.
    doc.GetSpecData()->GetUnits().AddTail(std::move(unit));
    return added;
}

void AddGag(CMachineDoc& doc, const char* name, std::uint32_t face, std::uint32_t tools, double frameOffset)
{
    auto& gag = AddUnit<CGagUnit>(doc, name, face);
    gag.numberOfTools = tools;
    gag.cycleTime = 600;
    gag.frameOffset.SetValue(frameOffset);
}

void AddFlangeFrame(CMachineDoc& doc, const char* name, std::uint32_t face, double frameOffset)
{
    auto& frame = AddUnit<CFlangeFrameUnit>(doc, name, face);
    frame.numberOfTools = 4;
    frame.cycleTime = 800;
    frame.findMaterialTime = 400;
    frame.frameOffset.SetValue(frameOffset);
    frame.nearFarDistance.SetValue(6.0);
}

void AddDrill(CMachineDoc& doc, const char* name, std::uint32_t face, std::uint32_t spindles, double maximumPosition)
{
    auto& drill = AddUnit<CDrillUnit>(doc, name, face);
    drill.numberOfSpindles = spindles;
    drill.positionType = axisServo;
    drill.drillingSpeed.SetValue(4.0);
    drill.minimumPosition.SetValue(1.0);
    drill.maximumPosition.SetValue(maximumPosition);
    drill.linearRange.SetValue(24.0);
}

void AddSaw(CMachineDoc& doc, double frameOffset)
{
    auto& saw = AddUnit<CSawUnit>(doc, "Saw");
    saw.cycleTime.SetValue(20.0);
    saw.frameOffset.SetValue(frameOffset);
    saw.kerf.SetValue(0.125);
}

// Web and leg gags, a shear and a cut-off torch.
std::unique_ptr<CMachineDoc> AngleLine()
{
    // The kerf is 0 because this line cuts with a shear and a torch rather than a saw. Stock runs
    // from 240 to 480 inches with a 12-inch minimum drop.
    auto doc = Machine("ANGLE1", machineAngleLine, {0.0, 20 * kFoot, 40 * kFoot, 1 * kFoot},
                       {materialAngle, materialFlatBar});
    auto& spec = SpecOf<CAngleLineSpecData>(*doc);
    spec.cutOffTorch = 1;
    spec.shears = 1;
    spec.topFlangeFrames = 1;
    spec.webFrames = 1;
    AddUnit<CAngleLengthUnit>(*doc, "Length", unitFaceLength);
    AddGag(*doc, "Web", unitFaceWeb, 3, 36.0);
    AddGag(*doc, "Top Flange", unitFaceTopFlange, 3, 60.0);
    auto& shear = AddUnit<CShearUnit>(*doc, "Cut");
    shear.angle = 1;
    shear.flat = 1;
    shear.frameOffset.SetValue(84.0);
    shear.maximumLeg.SetValue(6.0);
    shear.maximumThickness.SetValue(0.5);
    auto& torch = AddUnit<CTorchUnit>(*doc, "Torch");
    torch.angle = 1;
    torch.flat = 1;
    torch.frameOffset.SetValue(108.0);
    torch.kerf.SetValue(0.0625);
    torch.maximumLeg.SetValue(8.0);
    torch.maximumThickness.SetValue(1.0);
    return doc;
}

// A web gag of three tools, flange frames of two near/far pairs, a saw and a stenciler.
std::unique_ptr<CMachineDoc> BeamLine()
{
    auto doc = Machine("BEAM1", machineBeamLine, {0.125, 20 * kFoot, 60 * kFoot, 2 * kFoot},
                       {materialBeam, materialChannel, materialT, materialTube});
    auto& spec = SpecOf<CBeamLineSpecData>(*doc);
    spec.saw = 1;
    spec.stenciler = 1;
    AddUnit<CBeamLengthUnit>(*doc, "Length", unitFaceLength);
    AddGag(*doc, "Web", unitFaceWeb, 3, 48.0);
    AddFlangeFrame(*doc, "Top Flange", unitFaceTopFlange, 72.0);
    AddFlangeFrame(*doc, "Bottom Flange", unitFaceBottomFlange, 72.0);
    AddSaw(*doc, 120.0);
    auto& stencil = AddUnit<CStencilUnit>(*doc, "Stencil");
    stencil.cycleTime = 300;
    stencil.characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-";
    stencil.frameOffset.SetValue(24.0);
    stencil.materialCharDistance.SetValue(0.5);
    stencil.wheelCharDistance.SetValue(0.5);
    return doc;
}

// Drill units on every face (three spindles on the web) and a saw.
std::unique_ptr<CMachineDoc> DrillLine()
{
    // The web2Units flag set below goes with the "Web 2" drill added on unitFaceWeb2, which gives
    // the machine four drill units in all.
    auto doc = Machine("DRILL1", machineDrillLine, {0.125, 20 * kFoot, 60 * kFoot, 2 * kFoot},
                       {materialBeam, materialChannel, materialT, materialTube});
    auto& spec = SpecOf<CDrillSpecData>(*doc);
    spec.web2Units = 1;
    spec.saw = 1;
    AddUnit<CBeamLengthUnit>(*doc, "Length", unitFaceLength);
    AddDrill(*doc, "Web", unitFaceWeb, 3, 40.0);
    AddDrill(*doc, "Top Flange", unitFaceTopFlange, 1, 16.0);
    AddDrill(*doc, "Bottom Flange", unitFaceBottomFlange, 1, 16.0);
    AddDrill(*doc, "Web 2", unitFaceWeb2, 1, 40.0);
    AddSaw(*doc, 96.0);
    return doc;
}

} // namespace

std::vector<std::unique_ptr<CMachineDoc>> StarterMachines()
{
    std::vector<std::unique_ptr<CMachineDoc>> machines;
    machines.push_back(AngleLine());
    machines.push_back(BeamLine());
    // The punch, saw and table are built by Machine alone, with no spec flags or units added, so
    // SpecOf is never called on them.
    machines.push_back(Machine("PUNCH1", machinePlatePunch, {0.0, 1 * kFoot, 20 * kFoot, 0.0},
                               {materialFlatBar, materialPlate}));
    machines.push_back(DrillLine());
    machines.push_back(Machine("SAW1", machineSawShear, {0.125, 10 * kFoot, 60 * kFoot, 1 * kFoot},
                               {materialBeam, materialChannel, materialAngle, materialFlatBar, materialPlate, materialT,
                                materialTube}));
    machines.push_back(Machine("TABLE1", machineBurningTable, {0.25, 8 * kFoot, 40 * kFoot, 1 * kFoot},
                               {materialPlate}));
    return machines;
}
