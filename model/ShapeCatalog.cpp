/*
 * Reads shape records from one file per shape in the profile's shape directory, makes up plate
 * records from their size text when no file exists, and checks names and archived data. LoadShape
 * is the main path: it pads the type, builds the path and reads the bytes. It then either loads
 * them through Serialize and compares the name with CheckName, or, for plate types, falls back to
 * SetPlateFromName and PlateSizeFault. No failure is shown here; each is added to the caller's
 * LoadProblems. SetFields runs SetSection and then ApplyUnits, so the five dimensions always take
 * the record's measuring system as their units.
 */
#include "model/ShapeCatalog.h"

#include "fw/core/AppProfile.h"
#include "fw/core/Archive.h"
#include "fw/core/Document.h"
#include "fw/core/File.h"
#include "fw/core/FileException.h"
#include "fw/core/MessageService.h"
#include "fw/core/Number.h"
#include "fw/core/SaneLength.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text1252.h"
#include "fw/core/WinPath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Pounds per cubic foot of steel.
constexpr double kSteelWeight = 489.024;

// The five lengths in a fixed order. Serialize uses this order for both storing and loading, so
// reordering it changes the file layout.
template <class Record> auto Dimensions(Record& r)
{
    return std::array{&r.depth, &r.webThickness, &r.flangeWidth, &r.flangeThickness, &r.flangeGage};
}

// Expects a padded type: a bare "P" only matches after PadType turns it into "P ", which LoadShape
// and PlateSizeFault do first.
bool IsPlateType(const std::string& type) { return type == "P " || type == "PL"; }

// A plate size as read: thickness and width in inches, in its measuring system.
struct PlateSize {
    double thickness = 0.0;
    double width = 0.0;
    int system = 0;
};

// A length text read in a measuring system, in inches.
double ParseLength(std::string_view text, int system)
{
    // Units are set before the text so that the text is read in that system and the value comes
    // out in inches.
    CDimension length;
    length.SetUnits(system);
    length.SetText(std::string(text));
    return length.GetValue();
}

// A plate size text: an optional unit letter, the thickness, 'X', the width; none without an 'X'
// or with a length beyond the range of lengths.
std::optional<PlateSize> ReadPlateSize(std::string_view size)
{
    // System 0 (imperial) when there is no unit letter. For example "d0.5X6" gives system 1,
    // thickness text "0.5" and width text "6".
    int system = 0;
    if (!size.empty() && (size[0] == 'D' || size[0] == 'd'))
        system = 1;
    else if (!size.empty() && (size[0] == 'M' || size[0] == 'm'))
        system = 2;
    if (system != 0)
        size.remove_prefix(1);
    // The first 'X' of either case splits the text, and everything after it is read as the width.
    const std::size_t x = size.find_first_of("Xx");
    if (x == std::string_view::npos)
        return std::nullopt;
    const PlateSize plate{ParseLength(fw::Trim(size.substr(0, x)), system),
                          ParseLength(fw::Trim(size.substr(x + 1)), system), system};
    // Only the range is judged here; a thickness or width of 0 or below still passes and is
    // refused later by SetPlateFromName, with PlateSizeFault explaining why.
    if (!fw::AreSaneInches({plate.thickness, plate.width}))
        return std::nullopt;
    return plate;
}

// The bytes of a shape file; nothing when there is no such file. A file that cannot be read, or
// that is empty or too large to be a shape, throws the file error. identity: which file was read.
std::optional<std::vector<std::uint8_t>> ReadShapeFile(const std::string& path, const std::string& name,
                                                       std::optional<fw::FileIdentity>& identity)
{
    // A name with characters no file name can hold is treated like a missing file, so such a shape
    // is never found, though a plate of that name can still be made up.
    if (!ShapeCatalog::InvalidNameCharacters(name).empty())
        return std::nullopt;
    fw::File file;
    fw::FileException error;
    if (!file.Open(path, fw::File::modeRead | fw::File::shareDenyWrite, &error)) {
        // Only not-found and bad-path count as absence; any other open error is thrown so that
        // LoadShape reports it as a load problem.
        if (error.cause() == fw::FileException::fileNotFound || error.cause() == fw::FileException::badPath)
            return std::nullopt;
        throw error;
    }
    // Reading is capped at the document size limit; an empty result is refused as an invalid file.
    std::vector<std::uint8_t> bytes = file.ReadToEnd(fw::Document::maxFileSize);
    if (bytes.empty())
        throw fw::FileException(fw::FileException::invalidFile, path);
    // Set only after a successful read, so a made-up plate keeps no identity.
    identity = file.Identity();
    return bytes;
}

// Records the error against the path and returns none, so callers can return its result directly.
std::optional<ShapeCatalog::Entry> FailLoad(const std::string& path, std::exception_ptr error, LoadProblems& problems)
{
    problems.push_back(FileLoadProblem(LoadProblem::Kind::shapeUnreadable, path, error, true));
    return std::nullopt;
}

} // namespace

std::string ShapeCatalog::GetShapeDirectory()
{
    return fw::AppProfile().GetProfileString(kDirectoriesSection, kShapeDirectoryEntry, kDefaultShapeDirectory);
}

// Only leading blanks go: "L" becomes "L ", " W" becomes "W ", and a type longer than two
// characters is kept whole.
std::string ShapeCatalog::PadType(std::string_view type)
{
    std::string padded(fw::TrimLeft(type));
    if (padded.size() < 2)
        padded.resize(2, ' ');
    return padded;
}

std::string ShapeCatalog::NoShapeMessage(const std::string& type, const std::string& size)
{
    if (type.empty() || size.empty())
        return kNoShape;
    // For example type "W" and size "12X26" name "W 12X26".
    const std::string name = PadType(type) + size;
    return "Invalid Shape: there is no shape " + name + " (" + GetShapeFilePath(name) + ").";
}

std::string ShapeCatalog::GetShapeFilePath(const std::string& name)
{
    return fw::WinPath::Join(GetShapeDirectory(), name + kExtension);
}

std::string ShapeCatalog::InvalidNameCharacters(std::string_view name)
{
    return fw::WinPath::BadNameCharacters(name);
}

// The checks run in order and the first fault is returned. The last character is tested on the
// untrimmed size because that is what a file name would drop; the earlier blank test makes back()
// safe.
std::string ShapeCatalog::NameFault(std::string_view type, std::string_view desc)
{
    const std::string_view trimmedType = fw::TrimLeft(type);
    if (trimmedType.empty())
        return "The designation type is blank.";
    if (trimmedType.size() > 2)
        return "The designation type \"" + std::string(type) + "\" is longer than the 2 characters of its field.";
    if (fw::Trim(desc).empty())
        return "The size is blank.";
    if (desc.back() == '.' || desc.back() == ' ')
        return "The size \"" + std::string(desc) + "\" ends in a dot or a blank, which a file name drops.";
    return {};
}

std::optional<ShapeCatalog::Entry> ShapeCatalog::LoadShape(const std::string& type, const std::string& desc,
                                                          LoadProblems& problems)
{
    const std::string padded = PadType(type);
    // The same padded name feeds both the path and the character check in ReadShapeFile.
    const std::string path = GetShapeFilePath(padded + desc);
    std::optional<std::vector<std::uint8_t>> bytes;
    Entry entry;
    try {
        bytes = ReadShapeFile(path, padded + desc, entry.identity);
    } catch (...) {
        // Any read error, including an empty file, becomes a shapeUnreadable problem.
        return FailLoad(path, std::current_exception(), problems);
    }
    if (!bytes) {
        // A missing file of a non-plate type gives none with no problem added.
        if (!IsPlateType(padded))
            return std::nullopt;
        // Made-up plate: entry.file stays empty and identity unset.
        if (SetPlateFromName(entry.record, padded, desc))
            return entry;
        // A size that reads but is 0 or below gets its own message rather than the file error.
        if (const std::string fault = PlateSizeFault(padded, desc); !fault.empty()) {
            problems.push_back({LoadProblem::Kind::shapeUnreadable, fault, {}, fw::MB_OK | fw::MB_ICONEXCLAMATION, true});
            return std::nullopt;
        }
        // A plate size without an 'X' or out of range is reported as the file not being found at
        // that path.
        return FailLoad(path, std::make_exception_ptr(fw::FileException(fw::FileException::fileNotFound, path)),
                        problems);
    }
    try {
        fw::Archive ar(std::move(*bytes));
        // Serialize loads into a temporary, so entry.record stays default if this throws.
        Serialize(ar, entry.record);
    } catch (...) {
        return FailLoad(path, std::current_exception(), problems);
    }
    // The file is recorded only after the data loaded.
    entry.file = path;
    // A name mismatch is only informational; the entry is still returned.
    CheckName(path, entry.record, problems);
    return entry;
}

void ShapeCatalog::CheckName(const std::string& path, const ShapeRecord& record, LoadProblems& problems)
{
    // The title is compared with the record's stored type and size as they stand, without padding,
    // ignoring case.
    if (!fw::EqualsNoCase1252(fw::WinPath::Title(path), record.desctp + record.desc))
        problems.push_back({LoadProblem::Kind::shapeNameMismatch,
                            fw::StringTables::Get("VARNEX").Get(IDS_SHAPE_NAME_MISMATCH), {},
                            fw::MB_OK | fw::MB_ICONINFORMATION, false});
}

// Sets values only; units, kind and measuring system are left as they are, which is why SetFields
// runs ApplyUnits afterwards.
void ShapeCatalog::SetSection(ShapeRecord& record, const std::string& type, const std::string& desc, double depth,
                              double webThickness, double flangeWidth, double flangeThickness, double flangeGage,
                              double weight, const std::string& formal)
{
    record.desctp = type;
    record.desc = desc;
    record.depth.SetValue(depth);
    record.webThickness.SetValue(webThickness);
    record.flangeWidth.SetValue(flangeWidth);
    record.flangeThickness.SetValue(flangeThickness);
    record.flangeGage.SetValue(flangeGage);
    record.weight = weight;
    record.formal = formal;
}

void ShapeCatalog::SetFields(ShapeRecord& record, const std::string& type, const std::string& desc, double depth,
                             double webThickness, double flangeWidth, double flangeThickness, double flangeGage,
                             double weight, const std::string& formal, int kind, int measuringSystem)
{
    SetSection(record, type, desc, depth, webThickness, flangeWidth, flangeThickness, flangeGage, weight, formal);
    record.kind = kind;
    record.measuringSystem = measuringSystem;
    // Must follow the assignment of measuringSystem, which it reads.
    ApplyUnits(record);
}

void ShapeCatalog::ApplyUnits(ShapeRecord& record)
{
    for (CDimension* d : Dimensions(record)) {
        d->SetUnits(record.measuringSystem);
        // Rebuilds each dimension's text from its inch value in the new units.
        d->UpdateFromValue();
    }
}

bool ShapeCatalog::SetPlateFromName(ShapeRecord& record, const std::string& type, const std::string& desc)
{
    const std::optional<PlateSize> plate = ReadPlateSize(desc);
    if (!plate || plate->thickness <= 0.0 || plate->width <= 0.0)   // PlateSizeFault says which
        return false;
    // Depth takes the width and web thickness the thickness; the flange fields are 0. For example
    // 0.5 x 6 in: 0.5 × 6 / 144 = 0.02083 sq ft, × 489.024 = 10.188 lb per foot.
    SetFields(record, type, desc, plate->width, plate->thickness, 0.0, 0.0, 0.0,
              plate->thickness * plate->width / 144.0 * kSteelWeight, type + desc, shapePlate, plate->system);
    return true;
}

std::string ShapeCatalog::PlateSizeFault(const std::string& type, const std::string& desc)
{
    // Empty for a non-plate type or an unreadable size, which lets LoadShape fall through to its
    // not-found report.
    const std::optional<PlateSize> plate = IsPlateType(PadType(type)) ? ReadPlateSize(desc) : std::nullopt;
    if (!plate)
        return {};
    // Thickness is checked before width, so only the first bad one is named.
    for (const auto& [name, inches] : {std::pair{"thickness", plate->thickness}, std::pair{"width", plate->width}})
        if (inches <= 0.0)
            return "Invalid plate size " + PadType(type) + desc + ": its " + name + " reads as " +
                   fw::FormatGeneral(inches) + " inches. A plate's thickness and width must be above 0.";
    return {};
}

void ShapeCatalog::Serialize(fw::Archive& ar, ShapeRecord& record)
{
    if (ar.IsStoring()) {
        ar << record.desctp << record.desc;
        for (CDimension* d : Dimensions(record))
            d->Serialize(ar);
        // Kind and measuring system are written as 32-bit words, after the weight and formal text.
        ar << record.weight << record.formal << std::uint32_t(record.kind) << std::uint32_t(record.measuringSystem);
        return;
    }
    // Loaded into a temporary and assigned only after every check passes, so a throw anywhere
    // leaves record unchanged.
    ShapeRecord loaded;
    ar >> loaded.desctp >> loaded.desc;
    for (CDimension* d : Dimensions(loaded))
        d->Serialize(ar);
    ar >> loaded.weight >> loaded.formal;
    const std::uint32_t kind = ar.ReadDWord();
    const std::uint32_t system = ar.ReadDWord();
    if (!std::isfinite(loaded.weight))
        throw fw::ArchiveException(fw::ArchiveException::badValue, "shape weight is not a number");
    // Read unsigned, so a negative value stored in the file shows as a large one and fails this
    // check too.
    if (kind > kLastKind || system > kLastMeasuringSystem)
        throw fw::ArchiveException(fw::ArchiveException::badValue, "unknown shape kind or measuring system");
    loaded.kind = int(kind);
    loaded.measuringSystem = int(system);
    record = loaded;
}
