#pragma once
// The shape catalog: one file per shape (".shp") in the shape directory, named type (two
// characters) + size + ".shp", e.g. "W 12X26.shp". Names compare without case, as on the original
// file systems; a name holding a character that cannot stand in a file name (\ / : * ? " < > | or a
// control character) has no file: such shapes are never found (plates are still made up) and are
// refused on saving. The shape document reads and writes these files; every document that names a
// shape by type and size looks it up here.
//
// File: type and size (strings), D, TW, BF, TF and SFG (length forms), the weight (double), the
// formal description (string), the kind and the measuring system (DWORDs).

#include "model/LoadProblems.h"
#include "records/ShapeRecord.h"

#include "fw/core/FileIdentity.h"

#include <optional>
#include <string>
#include <string_view>

namespace fw {
class Archive;
}

class ShapeCatalog {
public:
    static constexpr const char* kExtension = ".shp";
    static constexpr const char* kDirectoriesSection = "Directories";
    static constexpr const char* kShapeDirectoryEntry = "Shape Directory";
    static constexpr const char* kDefaultShapeDirectory = "C:\\Kestrom\\Shapes";
    // "WARNING:  The Shape information in this file is inconsistent with the file name!"
    static constexpr unsigned IDS_SHAPE_NAME_MISMATCH = 133;
    static constexpr const char* kNoShape = "Valid shape must be entered to perform this operation.";
    // The highest shape kind and measuring system a shape may have.
    static constexpr int kLastKind = shapeTube;
    static constexpr int kLastMeasuringSystem = 2;

    // The shape directory of the profile.
    static std::string GetShapeDirectory();
    // Left-trimmed and padded with blanks to two characters ("L" -> "L ", " W" -> "W ").
    static std::string PadType(std::string_view type);
    // The shape directory + "\" + name + ".shp".
    static std::string GetShapeFilePath(const std::string& name);
    // "Invalid Shape: there is no shape <type><size> (<file>)." for a designation not in the
    // catalog; kNoShape without a type or size.
    static std::string NoShapeMessage(const std::string& type, const std::string& size);
    // The characters of a shape name that cannot stand in a file name; empty when it can.
    static std::string InvalidNameCharacters(std::string_view name);
    // Why type and size name no shape file of their own, naming the field; empty when they do. The
    // type keeps the two characters of its record field (a longer one would share its file name
    // with another shape: "W 1" + "2X26" and "W" + "12X26"); neither may be blank, and the size
    // may not end in a dot or a blank, which a file name drops. (Characters that cannot stand in
    // a file name are InvalidNameCharacters.)
    static std::string NameFault(std::string_view type, std::string_view desc);

    // A shape the catalog gave: its record and the file it was read from (empty for a plate made
    // up from its size), with that file's identity.
    struct Entry {
        ShapeRecord record;
        std::string file;
        std::optional<fw::FileIdentity> identity;
    };
    // The shape of that type and size: its file when there is one, else for the types "P " and
    // "PL" the plate made up from its size; none otherwise. Nothing is shown: a missing file of
    // another type gives none and no problem (the caller words it); a file that is empty, corrupt
    // or cannot be read, and a plate size that cannot be read, add the load error (after a beep),
    // a plate size of 0 or below its PlateSizeFault (after a beep);
    // a file whose data name another shape adds message 133 (the shape is still given).
    static std::optional<Entry> LoadShape(const std::string& type, const std::string& desc, LoadProblems& problems);
    // Message 133 as a problem when the name of the file at path is not the record's type + size
    // (compared without case).
    static void CheckName(const std::string& path, const ShapeRecord& record, LoadProblems& problems);

    // Sets the section of record: type, size, the five dimensions (inches, in the units they
    // have), weight per foot and formal name.
    static void SetSection(ShapeRecord& record, const std::string& type, const std::string& desc, double depth,
                           double webThickness, double flangeWidth, double flangeThickness, double flangeGage,
                           double weight, const std::string& formal);
    // Sets every field of record, lengths in inches; the measuring system becomes the unit of the
    // five dimensions.
    static void SetFields(ShapeRecord& record, const std::string& type, const std::string& desc, double depth,
                          double webThickness, double flangeWidth, double flangeThickness, double flangeGage,
                          double weight, const std::string& formal, int kind, int measuringSystem);
    // The measuring system as the unit of the five dimensions.
    static void ApplyUnits(ShapeRecord& record);
    // A plate from its size text: an optional unit letter ('D'/'d' decimal inch, 'M'/'m' metric,
    // else imperial), the thickness, 'X', the width. Weight per foot = thickness x width / 144 x
    // 489.024 (steel, 489.024 pounds per cubic foot). False, with record unchanged, when there is
    // no 'X', a length is out of range, or the thickness or width is 0 or below (PlateSizeFault).
    static bool SetPlateFromName(ShapeRecord& record, const std::string& type, const std::string& desc);
    // Why a plate size that can be read makes no plate: its thickness or width is 0 or below. The
    // message names the plate, the size and what it reads as; empty for any other size or type.
    static std::string PlateSizeFault(const std::string& type, const std::string& desc);

    // The record as a shape file holds it. Loading throws the archive error for a weight that is
    // not a number or an unknown kind or measuring system, and leaves record unchanged on any error.
    static void Serialize(fw::Archive& ar, ShapeRecord& record);
};
