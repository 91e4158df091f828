/*
 * Keeps one mult while it is being built. Place appends a piece, loads the tools of its group's
 * first part and subtracts its length from the free length. TakeOffOne undoes placements from the
 * end back to a given group. Loaded tools are kept as table indexes, with a use count at the same
 * index in a parallel array. CountPart builds the parts-and-quantities summary apart from the
 * placement.
 */
#include "automult/AMMult.h"

CAMMult::CAMMult(automult::Length usable, const CAMStationList& stations, const CAMToolTable& tools)
    : remaining_(usable), stations_(&stations), tools_(&tools)
{
}

void CAMMult::Reset(automult::Length usable)
{
    remaining_ = usable;
    placement_.RemoveAll();
    ClearParts();
    loaded_.RemoveAll();
    useCounts_.RemoveAll();
}

void CAMMult::Place(CAMPartGroup& group)
{
    AddTools(group.FirstPart());
    // The position is read before the append, so it is the index this piece gets.
    group.PlacedAt(placement_.GetSize());
    placement_.Add(&group);
    remaining_ -= group.GetLength();
}

void CAMMult::TakeOffOne(CAMPartGroup& group)
{
    group.TakenOff();
    // A group's pieces stand together from FirstPosition. For example, with first position 2 and 3
    // pieces, the decrement leaves 2, keep is 4, and everything from index 4 on is popped.
    const std::size_t keep = group.FirstPosition() + std::size_t(group.OnMult());
    while (placement_.GetSize() > keep) {
        CAMPartGroup* popped = placement_.RemoveLast();
        // The group itself was already counted off above.
        if (popped != &group)
            popped->TakenOff();
        RemoveTools(popped->FirstPart());
        remaining_ += popped->GetLength();
    }
}

bool CAMMult::ToolsFit(const CAMPart& part) const
{
    CDynamicArray<enumZone> added;
    for (std::size_t tool : part.Tools()) {
        if (loaded_.Find(tool) >= 0)
            continue;
        const enumZone zone = (*tools_)[tool]->Zone();
        const int capacity = StationCount(*stations_, zone);
        const int used = LoadedInZone(zone);
        if (used >= capacity)
            return false;
        added.Add(zone);
        // This counts the tools already loaded in the zone plus this part's new tools in that zone
        // so far, this one included.
        int wanted = used;
        for (enumZone z : added)
            wanted += z == zone;
        if (capacity < wanted)
            return false;
    }
    return true;
}

void CAMMult::AddTools(const CAMPart& part)
{
    for (std::size_t tool : part.Tools()) {
        const std::ptrdiff_t at = loaded_.Find(tool);
        if (at >= 0) {
            ++useCounts_[std::size_t(at)];
        } else {
            loaded_.Add(tool);
            useCounts_.Add(1);
        }
    }
}

void CAMMult::RemoveTools(const CAMPart& part)
{
    for (std::size_t tool : part.Tools()) {
        const std::size_t at = std::size_t(loaded_.Find(tool));
        if (useCounts_[at] == 1) {
            loaded_.RemoveAt(at);
            useCounts_.RemoveAt(at);
        } else {
            --useCounts_[at];
        }
    }
}

int CAMMult::LoadedInZone(enumZone zone) const
{
    int n = 0;
    for (std::size_t tool : loaded_)
        n += (*tools_)[tool]->Zone() == zone;
    return n;
}

void CAMMult::CountPart(const CAMPart* part)
{
    const auto [entry, added] = partIndex_.try_emplace(part, parts_.GetSize());
    if (added) {
        parts_.Add(part);
        quantities_.Add(1);
    } else {
        ++quantities_[entry->second];
    }
}

void CAMMult::ClearParts()
{
    parts_.RemoveAll();
    quantities_.RemoveAll();
    partIndex_.clear();
}
