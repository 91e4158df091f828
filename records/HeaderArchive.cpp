/*
 * Writes or reads the part and mult headers with the same call, field by field, so the order in
 * which each function lists its fields is the archive layout. Overloads handle the field kinds
 * that do not use the archive's operators.
 */
#include "records/HeaderArchive.h"

#include "fw/core/Archive.h"
#include "records/MultRecord.h"
#include "records/PartRecord.h"

#include <cstdint>

namespace {

// Writes or reads each field in turn, as the archive goes.
template <class T> void Field(fw::Archive& ar, T& value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

// A dimension stores and loads itself through its own Serialize.
void Field(fw::Archive& ar, CDimension& value) { value.Serialize(ar); }

void Field(fw::Archive& ar, MeasuringSystem& value)
{
    // The measuring system travels as a 32-bit integer; a loaded number outside the three known
    // ones is kept as it is.
    std::int32_t number = value;
    Field(ar, number);
    value = number;
}

// The fold runs Field on the arguments left to right, which fixes the order of the fields.
template <class... T> void Fields(fw::Archive& ar, T&... values) { (Field(ar, values), ...); }

} // namespace

void SerializePartLead(fw::Archive& ar, PartRecord& r)
{
    Fields(ar, r.jobId, r.group, r.mark, r.quantity, r.length, r.shapeDesctp, r.shapeDesc, r.grade);
}

void SerializePartHeader(fw::Archive& ar, PartRecord& r)
{
    SerializePartLead(ar, r);
    Fields(ar, r.fabCode, r.measureWebDepth, r.remarkA, r.remarkB, r.measuringSystem, r.channelLeg);
}

void SerializeMultHeader(fw::Archive& ar, MultRecord& r)
{
    Fields(ar, r.job, r.group, r.mark, r.sequence, r.quantity, r.length, r.kerf, r.shapeDesctp, r.shapeDesc, r.grade,
           r.machine, r.remarkA, r.remarkB, r.drop);
}
