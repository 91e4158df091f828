#pragma once
// The part and mult headers as their document files hold them at the start, in the archive form,
// so that the documents and a listing that reads the headers alone agree on one layout.

struct MultRecord;
struct PartRecord;

namespace fw {
class Archive;
}

// The lead of a part header, what a report listing shows: job, group, mark, quantity (4 bytes),
// length, shape type, shape size, grade.
void SerializePartLead(fw::Archive& ar, PartRecord& record);
// The whole part header: the lead, then fab code, measure web depth, remark A, remark B,
// measuring system and channel leg (4 bytes each but the texts).
void SerializePartHeader(fw::Archive& ar, PartRecord& record);
// The mult header: job, group, mark, sequence and quantity (4 bytes each), length, kerf, shape
// type, shape size, grade, machine, remark A, remark B, drop. A mult file keeps its measuring
// system apart, after its part list.
void SerializeMultHeader(fw::Archive& ar, MultRecord& record);
