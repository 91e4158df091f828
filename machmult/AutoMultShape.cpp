/*
 * Holds one stock choice for automatic multing: a catalog shape with its kind, a machine with its
 * name, and a sorted list of parts. Each Load method returns false and leaves the held shape or
 * machine unchanged when loading fails.
 */
#include "machmult/AutoMultShape.h"

#include "machmult/MachineDoc.h"

#include "fw/core/Text1252.h"

void CAutoMultShape::SetShape(std::unique_ptr<CMultShape> shape, int kind)
{
    shape_ = std::move(shape);
    // Kind -1 stands for no shape, so a kind never outlives its shape.
    shapeKind_ = shape_ ? kind : -1;
}

std::string CAutoMultShape::GetShapeName() const
{
    if (!shape_)
        return {};
    const ShapeRecord& record = shape_->GetShapeRecord();
    return std::string(fw::TrimRight(record.desctp)) + " " + record.desc;
}

bool CAutoMultShape::LoadShape(const std::string& desctp, const std::string& desc, LoadProblems& problems)
{
    std::unique_ptr<CMultShape> shape = CMultShape::FromCatalog(desctp, desc, problems);
    if (!shape)
        return false;
    const int kind = shape->GetShapeRecord().kind;
    SetShape(std::move(shape), kind);
    return true;
}

void CAutoMultShape::SetMachine(std::unique_ptr<CMachine> machine)
{
    // The name is read before the move empties machine.
    machineName_ = machine ? machine->GetMachineRecord().name : std::string();
    machine_ = std::move(machine);
}

bool CAutoMultShape::LoadMachine(const std::string& name, LoadProblems& problems)
{
    if (CMachineDoc::CheckMachineName(name))
        return false;
    CMachineDoc machineDoc;
    if (!machineDoc.LoadMachine(name, problems))
        return false;
    machine_ = machineDoc.CreateMachine();
    machineName_ = name;
    return true;
}

bool CAutoMultShape::AddPart(std::unique_ptr<CMultPart>& part)
{
    if (parts_.FindByName(part->GetKeyText()))
        return false;
    // Duplicate keys were refused above; the index counts from 1, and adding a part selects the
    // choice.
    part->SetListIndex(std::int32_t(parts_.GetCount() + 1));
    parts_.AddSorted(part);
    selected_ = true;
    return true;
}
