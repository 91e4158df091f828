/*
 * Holds the parts of one key and tracks the pieces they still want and how many of the group's
 * pieces are on the mult being built. TakePiece draws from the parts in the order they were added.
 */
#include "automult/AMPartGroup.h"

#include <algorithm>

CAMPartGroup::CAMPartGroup(std::unique_ptr<CAMPart> first)
    : key_(KeyOf(*first)), length_(automult::FromInches(first->Length()))
{
    AddPart(std::move(first));
}

AMGroupKey CAMPartGroup::KeyOf(const CAMPart& part)
{
    // A part keeps each tool once, so equal sorted lists are equal sets.
    AMGroupKey key{part.Length(), {part.Tools().begin(), part.Tools().end()}};
    std::sort(key.tools.begin(), key.tools.end());
    return key;
}

void CAMPartGroup::AddPart(std::unique_ptr<CAMPart> part)
{
    remaining_ += part->Quantity();
    parts_.Add(std::move(part));
}

std::vector<std::unique_ptr<CAMPart>> CAMPartGroup::RemoveParts(const std::unordered_set<const CAMPart*>& parts)
{
    std::vector<std::unique_ptr<CAMPart>> removed;
    CDynamicArray<std::unique_ptr<CAMPart>> kept;
    for (auto& part : parts_) {
        if (parts.contains(part.get())) {
            remaining_ -= part->Quantity();
            removed.push_back(std::move(part));
        } else {
            kept.Add(std::move(part));
        }
    }
    parts_ = std::move(kept);
    return removed;
}

CAMPart* CAMPartGroup::TakePiece()
{
    for (auto& part : parts_) {
        if (part->Quantity() > 0) {
            part->TakePiece();
            --remaining_;
            return part.get();
        }
    }
    return nullptr;
}

void CAMPartGroup::PlacedAt(std::size_t position)
{
    // Only the first piece sets the position: placing at 4 with none on the mult records 4, and
    // later placements only raise the count.
    if (onMult_++ == 0)
        firstPosition_ = position;
}
