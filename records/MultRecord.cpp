/*
 * Converts a MultRecord and its MultLinks to and from the fixed 290-byte mult record image, each
 * field at the offset MultOffset gives. Encode first rejects a file set name that cannot fit, then
 * writes every field in turn. Decode reads the same offsets back, trimming most texts, and fills
 * the links only when asked.
 */
#include "records/MultRecord.h"

#include "records/RecordImage.h"

namespace {

struct MultOffset {
    enum : std::size_t {
        job = 0, group = 10, mark = 20, sequence = 30, quantity = 32, length = 36, kerf = 44, drop = 52,
        shapeDesctp = 60, shapeDesc = 62, grade = 82, zeros = 92, toolLists = 152, partList = 176, machine = 180,
        partFileSet = 195, remarkA = 210, remarkB = 250,
    };
};
constexpr std::size_t kMultZeroBytes = 60;

} // namespace

std::vector<std::uint8_t> MultRecordImage::Encode(const MultRecord& r, const MultLinks& links)
{
    // Names the mult in any error message.
    const std::string owner = "mult " + r.job + " " + r.group + " " + r.mark;
    // Exactly 15 characters still fits; 16 throws before anything is written.
    if (links.partFileSet.size() > partFileSetWidth)
        throw RecordImageError("The file set name " + links.partFileSet + " of " + owner +
                               " is too long for the shop record (at most 15 characters).");
    RecordImage image(size);
    image.PutText(MultOffset::job, 10, r.job);
    image.PutText(MultOffset::group, 10, r.group);
    image.PutText(MultOffset::mark, 10, r.mark);
    image.PutU16(MultOffset::sequence, FitU16(r.sequence, "sequence", owner));
    image.PutU16(MultOffset::quantity, FitU16(r.quantity, "quantity", owner));
    // Bytes 34 and 35, after the 16-bit quantity, are written as zero.
    image.PutU16(MultOffset::quantity + 2, 0);
    image.PutFeet(MultOffset::length, r.length);
    image.PutFeet(MultOffset::kerf, r.kerf);
    image.PutFeet(MultOffset::drop, r.drop);
    image.PutText(MultOffset::shapeDesctp, 2, r.shapeDesctp);
    image.PutText(MultOffset::shapeDesc, 20, r.shapeDesc);
    image.PutText(MultOffset::grade, 10, r.grade);
    // Bytes 92 to 151 are written as zero.
    image.Fill(MultOffset::zeros, kMultZeroBytes, 0);
    for (std::size_t i = 0; i < links.toolLists.size(); ++i)
        image.PutI32(MultOffset::toolLists + 4 * i, links.toolLists[i]);
    image.PutI32(MultOffset::partList, links.partList);
    image.PutText(MultOffset::machine, 15, r.machine);
    // Zeroed first so the bytes after a shorter name are NULs.
    image.Fill(MultOffset::partFileSet, partFileSetWidth, 0);
    image.PutText(MultOffset::partFileSet, partFileSetWidth, links.partFileSet);
    image.PutText(MultOffset::remarkA, 40, r.remarkA);
    image.PutText(MultOffset::remarkB, 40, r.remarkB);
    return image.TakeBytes();
}

MultRecord MultRecordImage::Decode(std::span<const std::uint8_t> bytes, MultLinks* links)
{
    // The image is checked against the 290-byte size before any field is read.
    const RecordImage image(bytes, size, "mult");
    MultRecord r;
    r.job = image.GetTrimmedText(MultOffset::job, 10);
    r.group = image.GetTrimmedText(MultOffset::group, 10);
    r.mark = image.GetTrimmedText(MultOffset::mark, 10);
    r.sequence = image.GetU16(MultOffset::sequence);
    r.quantity = image.GetU16(MultOffset::quantity);
    r.length.SetValue(image.GetInches(MultOffset::length));
    r.kerf.SetValue(image.GetInches(MultOffset::kerf));
    r.drop.SetValue(image.GetInches(MultOffset::drop));
    // The shape type is read untrimmed, keeping both characters.
    r.shapeDesctp = image.GetText(MultOffset::shapeDesctp, 2);
    r.shapeDesc = image.GetTrimmedText(MultOffset::shapeDesc, 20);
    r.grade = image.GetTrimmedText(MultOffset::grade, 10);
    r.machine = image.GetTrimmedText(MultOffset::machine, 15);
    r.remarkA = image.GetTrimmedText(MultOffset::remarkA, 40);
    r.remarkB = image.GetTrimmedText(MultOffset::remarkB, 40);
    // Without a links argument the chain and file set fields are not read; the measuring system
    // stays at its default, since the image holds none.
    if (links) {
        for (std::size_t i = 0; i < links->toolLists.size(); ++i)
            links->toolLists[i] = image.GetI32(MultOffset::toolLists + 4 * i);
        links->partList = image.GetI32(MultOffset::partList);
        links->partFileSet = image.GetTrimmedText(MultOffset::partFileSet, partFileSetWidth);
    }
    return r;
}
