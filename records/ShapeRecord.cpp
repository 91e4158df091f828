/*
 * Converts a shape record to and from its 97-byte image through RecordImage. Encode and Decode
 * both walk the five dimensions with Dimensions, so the order in which they are written is the
 * order in which they are read. Decode reads the measuring system first, because each dimension
 * needs its units before its value. The kind is never stored; it is derived from the type on each
 * decode.
 */
#include "records/ShapeRecord.h"

#include "records/RecordImage.h"

#include <array>
#include <cmath>

namespace {

struct ShapeOffset {
    enum : std::size_t { desctp = 0, desc = 2, dimensions = 22, weight = 62, formal = 66, measuringSystem = 96 };
};

// D, TW, BF, TF and SFG in image order.
template <class Record> auto Dimensions(Record& r)
{
    return std::array{&r.depth, &r.webThickness, &r.flangeWidth, &r.flangeThickness, &r.flangeGage};
}

} // namespace

std::vector<std::uint8_t> ShapeRecordImage::Encode(const ShapeRecord& r)
{
    RecordImage image(size);
    image.PutText(ShapeOffset::desctp, 2, r.desctp);
    image.PutText(ShapeOffset::desc, 20, r.desc);
    // Eight-byte feet values at 22, 30, 38, 46 and 54; the last ends at 62, where the weight
    // starts.
    std::size_t offset = ShapeOffset::dimensions;
    for (const CDimension* d : Dimensions(r)) {
        image.PutFeet(offset, *d);
        offset += 8;
    }
    // Weight is narrowed to a four-byte float.
    image.PutFloat(ShapeOffset::weight, float(r.weight));
    image.PutText(ShapeOffset::formal, 30, r.formal);
    image.PutByte(ShapeOffset::measuringSystem, std::uint8_t(MeasuringSystemLetter(r.measuringSystem)));
    return image.TakeBytes();
}

ShapeRecord ShapeRecordImage::Decode(std::span<const std::uint8_t> bytes)
{
    const RecordImage image(bytes, size, "shape");
    ShapeRecord r;
    // The type is kept untrimmed because KindOfType compares both characters exactly, as in "L ".
    r.desctp = image.GetText(ShapeOffset::desctp, 2);
    r.desc = image.GetTrimmedText(ShapeOffset::desc, 20);
    // An unknown letter falls back to 1, decimal inch.
    r.measuringSystem = MeasuringSystemOfLetter(char(image.GetByte(ShapeOffset::measuringSystem)), 1);
    std::size_t offset = ShapeOffset::dimensions;
    for (CDimension* d : Dimensions(r)) {
        // Units are set before the value, so the inches read from the image are taken in the
        // record's system.
        d->SetUnits(r.measuringSystem);
        d->SetValue(image.GetInches(offset));
        offset += 8;
    }
    r.weight = image.GetFloat(ShapeOffset::weight);
    if (!std::isfinite(r.weight))
        throw RecordImageError("The weight of shape " + r.desctp + r.desc + " in the record is not a number.");
    r.formal = image.GetTrimmedText(ShapeOffset::formal, 30);
    r.kind = KindOfType(r.desctp);
    return r;
}

int ShapeRecordImage::KindOfType(std::string_view type)
{
    if (type == "L ")
        return shapeAngle;
    if (type == "C " || type == "MC")
        return shapeChannel;
    if (type == "FB")
        return shapeFlat;
    if (type == "P " || type == "PL")
        return shapePlate;
    // Any type not matched above, "W " included, is a beam.
    return shapeBeam;
}
