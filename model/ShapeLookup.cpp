/*
 * Runs one shape catalog lookup for a designation type and size and remembers its outcome and
 * designation, so that a later not-found message names what was sought.
 */
#include "model/ShapeLookup.h"

#include "model/ShapeCatalog.h"

#include <utility>

std::optional<ShapeRecord> ShapeLookup::Run(const std::string& desctp, const std::string& desc,
                                            LoadProblems* problems)
{
    std::optional<ShapeRecord> record;
    if (!desctp.empty() && !desc.empty()) {
        LoadProblems found;
        // The local found takes the problems when the caller passes none.
        if (auto entry = ShapeCatalog::LoadShape(desctp, desc, problems ? *problems : found))
            record = std::move(entry->record);
    }
    outcome_ = record ? Outcome::found : Outcome::notFound;
    desctp_ = desctp;
    desc_ = desc;
    return record;
}

std::string ShapeLookup::NotFoundMessage() const { return ShapeCatalog::NoShapeMessage(desctp_, desc_); }
