/*
 * Reads the header of a part or mult file and returns its shape designation and size as the
 * navigator's description.
 */
#include "shell/ui/NavHeaderReader.h"

#include "records/MultRecord.h"
#include "records/PartRecord.h"
#include "shell/ReportLister.h"

std::optional<nav::Description> NavHeaderReader::Describe(nav::ItemKind kind, const fw::FolderListing& folder,
                                                          const fw::FolderListing::Entry& entry)
{
    // Only part and mult items have descriptions; any other kind returns nullopt.
    if (kind == nav::ItemKind::part) {
        // A header that cannot be read returns nullopt instead of a partial description.
        if (const std::optional<PartRecord> part = ReadPartHeader(folder, entry))
            return nav::Description{part->shapeDesctp, part->shapeDesc};
    } else if (kind == nav::ItemKind::mult) {
        if (const std::optional<MultRecord> mult = ReadMultHeader(folder, entry))
            return nav::Description{mult->shapeDesctp, mult->shapeDesc};
    }
    return std::nullopt;
}
