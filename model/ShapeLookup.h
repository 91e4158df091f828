#pragma once
// Where the last lookup of a designation in the shape catalog left a document that names its
// shape by designation type and size (a part, a mult): none made yet, found or not found, and
// the designation it looked for.

#include "model/LoadProblems.h"
#include "records/ShapeRecord.h"

#include <optional>
#include <string>

class ShapeLookup {
public:
    enum class Outcome { none, found, notFound };

    // Looks the designation type and size up in the shape directory; the record when found. An
    // empty type or size finds nothing. What the lookup could not read is added to problems when
    // given, else dropped.
    std::optional<ShapeRecord> Run(const std::string& desctp, const std::string& desc, LoadProblems* problems);
    Outcome GetOutcome() const { return outcome_; }
    bool Found() const { return outcome_ == Outcome::found; }
    // Whether the last lookup looked for this designation and found nothing (and told why).
    bool FoundNothing(const std::string& desctp, const std::string& desc) const
    {
        return outcome_ == Outcome::notFound && desctp == desctp_ && desc == desc_;
    }
    // The message that the shape the last lookup looked for (as typed) is not in the catalog.
    std::string NotFoundMessage() const;

private:
    Outcome outcome_ = Outcome::none;
    std::string desctp_, desc_;
};
