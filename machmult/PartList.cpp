/*
 * Keeps owning, ordered lists of mult parts and moves quantity through them. The mult list copies
 * a placed part into a new entry and lowers or deletes entries as parts leave. The potential list
 * keeps its entries and only moves their quantity used up and down. Entries are found by position
 * or by exact key text, and sorted insertion goes by list index, or by length for the automatic
 * list.
 */
#include "machmult/PartList.h"

#include <algorithm>

FW_IMPLEMENT_SERIAL(CPartList, fw::Object, 1)
FW_IMPLEMENT_SERIAL(CMultPartList, CPartList, 1)
FW_IMPLEMENT_SERIAL(CPotentialPartList, CPartList, 1)
FW_IMPLEMENT_SERIAL(CAutoMultPartList, CPotentialPartList, 1)

// --- CPartList ---------------------------------------------------------------------------------

CPartList::Position CPartList::AddSorted(std::unique_ptr<CMultPart>& part)
{
    // Unsigned, so that an unnumbered part (-1) goes after every numbered one.
    const auto index = std::uint32_t(part->GetListIndex());
    // Entries stay in ascending list index, so the first higher index marks the place: with
    // entries 1 and 3, index 2 goes before 3, while -1 (all bits set when unsigned) reaches the
    // tail.
    for (Position pos = GetHeadPosition(); pos; GetNext(pos)) {
        const auto entryIndex = std::uint32_t(GetAt(pos)->GetListIndex());
        if (entryIndex == index)
            return {};
        if (entryIndex > index)
            return InsertBefore(pos, std::move(part));
    }
    return AddTail(std::move(part));
}

CPartList::Position CPartList::AddPart(CMultPart&, int)
{
    return {};
}

bool CPartList::RemovePartAt(const CMultPart&, int)
{
    return false;
}

bool CPartList::RemovePart(const CMultPart&)
{
    return false;
}

int CPartList::IndexOf(Position position)
{
    int index = 0;
    for (Position pos = GetHeadPosition(); pos; GetNext(pos), ++index)
        if (pos == position)
            return index;
    return -1;
}

CPartList::Position CPartList::FindByName(const std::string& key)
{
    for (Position pos = GetHeadPosition(); pos; GetNext(pos))
        if (GetAt(pos)->HasKeyText(key))
            return pos;
    return {};
}

CPartList::Position CPartList::DeleteAt(Position position)
{
    if (!position)
        return {};
    // The neighbour is found before RemoveAt, since a removed position can no longer be stepped
    // from. With A, B, C, deleting B gives C and deleting C gives B.
    Position neighbour = position;
    GetNext(neighbour);
    if (!neighbour) {
        neighbour = position;
        GetPrev(neighbour);
    }
    RemoveAt(position);
    return neighbour;
}

// --- CMultPartList -----------------------------------------------------------------------------

namespace {

// Lowers the entry's quantity by the part's, or deletes the entry when that would leave none.
void TakeQuantity(CPartList& list, CPartList::Position entry, const CMultPart& part)
{
    CMultPart& held = *list.GetAt(entry);
    // Subtracts only when the entry holds more, so the unsigned count cannot wrap: held 5 and part
    // 3 leave 2, while part 5 or 7 deletes the entry.
    if (held.GetQuantity() > part.GetQuantity())
        held.SetQuantity(held.GetQuantity() - part.GetQuantity());
    else
        list.DeleteAt(entry);
}

} // namespace

CPartList::Position CMultPartList::AddPart(CMultPart& part, int index)
{
    auto entry = std::make_unique<CMultPart>();
    entry->CopyFrom(part);
    // The tools themselves move to the new entry.
    CToolList& tools = entry->GetTools();
    // The copy's tools are dropped first, so the entry holds only the moved ones, which keep their
    // order through RemoveHead and AddTail.
    tools.RemoveAll();
    while (!part.GetTools().IsEmpty())
        tools.AddTail(part.GetTools().RemoveHead());
    // A negative index, or one for which FindIndex finds no entry, appends at the end.
    const Position before = index >= 0 ? FindIndex(std::size_t(index)) : Position();
    return before ? InsertBefore(before, std::move(entry)) : AddTail(std::move(entry));
}

bool CMultPartList::RemovePartAt(const CMultPart& part, int index)
{
    const Position entry = index >= 0 ? FindIndex(std::size_t(index)) : Position();
    // The entry's key must match exactly, so an index that now points at another part changes
    // nothing.
    if (!entry || GetAt(entry)->GetKeyText() != part.GetKeyText())
        return false;
    TakeQuantity(*this, entry, part);
    return true;
}

bool CMultPartList::RemovePart(const CMultPart& part)
{
    const Position entry = FindByName(part.GetKeyText());
    if (!entry)
        return false;
    TakeQuantity(*this, entry, part);
    return true;
}

// --- CPotentialPartList ------------------------------------------------------------------------

CPartList::Position CPotentialPartList::AddPart(CMultPart& part, int)
{
    const Position entry = FindByName(part.GetKeyText());
    if (entry) {
        CMultPart& held = *GetAt(entry);
        const std::uint32_t used = held.GetQuantityUsed();
        // Giving back more than was used stops at 0: used 4 with part 6 gives 0, and with part 3
        // gives 1. Without an entry of that key nothing changes and none is returned.
        held.SetQuantityUsed(used > part.GetQuantity() ? used - part.GetQuantity() : 0);
    }
    return entry;
}

bool CPotentialPartList::RemovePart(const CMultPart& part)
{
    const Position entry = FindByName(part.GetKeyText());
    if (!entry)
        return false;
    CountUsed(entry, part);
    return true;
}

void CPotentialPartList::CountUsed(Position entry, const CMultPart& part)
{
    CMultPart& held = *GetAt(entry);
    // Room is taken as 0 when used already exceeds the quantity, so the subtraction cannot wrap:
    // quantity 10, used 7 and part 5 give room 3 and used 10.
    const std::uint32_t room = held.GetQuantity() - std::min(held.GetQuantityUsed(), held.GetQuantity());
    held.SetQuantityUsed(held.GetQuantityUsed() + std::min(room, part.GetQuantity()));
}

// --- CAutoMultPartList -------------------------------------------------------------------------

CPartList::Position CAutoMultPartList::AddSorted(std::unique_ptr<CMultPart>& part)
{
    for (Position pos = GetHeadPosition(); pos; GetNext(pos))
        if (!(GetAt(pos)->GetLength() > part->GetLength()))
            return InsertBefore(pos, std::move(part));
    return AddTail(std::move(part));
}
