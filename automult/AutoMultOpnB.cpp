/*
 * Implements the multing engine behind the client interface. AddPartToList adds the kerf, turns
 * tool names into tools_ indexes and files each part into a group by length and tool set; groups_
 * owns the groups and groupOf_ finds them. MultCurrentShape checks the lengths, gets the allowable
 * drop and lets the user drop parts that are too long or need too many tools. It then runs a
 * CMultSearch over the groups, longest first, which appends its mults to finished_. The Get
 * methods read those mults back by index, and the guarded bodies throw CAMError on bad input.
 */
#include "automult/AutoMultOpnB.h"

#include "automult/AllowableDrop.h"
#include "automult/AutoMultError.h"

#include <algorithm>
#include <unordered_set>

using automult::Length;

namespace {
// Turns parts into the job, group and mark rows that the problem dialog lists.
std::vector<AMPartRow> Rows(const std::vector<const CAMPart*>& parts)
{
    std::vector<AMPartRow> rows;
    for (const CAMPart* part : parts)
        rows.push_back({part->Job(), part->Group(), part->Mark()});
    return rows;
}

// Shows the progress window for the length of one search, whatever way the search ends.
class ProgressWindow {
public:
    // Because ProgressEnd runs in the destructor, the window closes on a return and on an
    // exception alike.
    ProgressWindow(IAutoMultUi& ui, std::stop_source cancel) : ui_(ui) { ui_.ProgressBegin(std::move(cancel)); }
    ~ProgressWindow() { ui_.ProgressEnd(); }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

private:
    IAutoMultUi& ui_;
};
} // namespace

CAutoMultOpnB::CAutoMultOpnB(IAutoMultUi& ui, fw::Profile& profile) : ui_(ui), profile_(profile) {}

fw::HRESULT CAutoMultOpnB::AddPartToList(const std::string& bstrJob, const std::string& bstrGroup,
                                         const std::string& bstrMark, const std::string& bstrPath, int nQuantity,
                                         double dLength, std::int32_t bToolMach, int nToolSize,
                                         const std::string* pbstrtTools, const enumZone* pEnumZone)
{
    return AMGuarded("CAutoMultOpnB::AddPartToList", [&] {
        // kerf_ is added here, so every later length comparison and grouping already includes the
        // cut.
        const double length = dLength + kerf_;
        // The call is refused for a negative quantity or tool count, a negative or NaN length, or
        // a kerf-included length that IsEngineLength rejects or that is within the tolerance. A
        // quantity of zero is accepted.
        if (nQuantity < 0 || nToolSize < 0 || !(dLength >= 0.0) || !automult::IsEngineLength(length) ||
            automult::FromInches(length) <= automult::kTolerance)
            throw CAMError::InvalidArgument();
        // The tool and zone arrays are needed only when a tool count is given.
        if (nToolSize > 0 && (!pbstrtTools || !pEnumZone))
            throw CAMError::NullPointer();

        CDynamicArray<std::size_t> tools;
        for (int i = 0; i < nToolSize; ++i)
            tools.Add(FindOrAddTool(tools_, pbstrtTools[i], pEnumZone[i]));
        auto part = std::make_unique<CAMPart>(AMPartNames{bstrJob, bstrGroup, bstrMark, bstrPath}, nQuantity, length,
                                              bToolMach, tools);
        // Parts with the same kerf-included length and the same tool set share a group. The first
        // such part makes the group, and later ones are appended to it with their quantities.
        if (const auto found = groupOf_.find(CAMPartGroup::KeyOf(*part)); found != groupOf_.end()) {
            found->second->AddPart(std::move(part));
            return fw::S_OK;
        }
        groups_.Add(std::make_unique<CAMPartGroup>(std::move(part)));
        // The map keys on the group's own key and holds a non-owning pointer, since groups_ owns
        // the group.
        groupOf_.emplace(groups_.Last()->Key(), groups_.Last().get());
        return fw::S_OK;
    });
}

fw::HRESULT CAutoMultOpnB::SetMinimumMachineDrop(double dMachineDrop)
{
    // The value is stored unchecked; MultCurrentShape refuses one that IsEngineLength rejects.
    machineDrop_ = dMachineDrop;
    return fw::S_OK;
}

fw::HRESULT CAutoMultOpnB::MultCurrentShape(int* pnMult)
{
    return AMGuarded("CAutoMultOpnB::MultCurrentShape", [&] {
        if (!pnMult)
            throw CAMError::NullPointer();
        if (!automult::IsEngineLength(stockLength_) || !automult::IsEngineLength(machineDrop_))
            throw CAMError::InvalidArgument();
        // The unplaced list and statistics of an earlier call are cleared, while finished_ keeps
        // its mults.
        unplaced_.clear();
        stats_ = {};
        // The stock keeps its length: every call takes the machine drop off afresh.
        const Length usable = automult::FromInches(stockLength_) - automult::FromInches(machineDrop_);
        // The user is asked only when SetAllowableDrop has not been called. Declining reports zero
        // mults with S_FALSE and runs no search.
        if (!allowableSupplied_ && !AskAllowableDrop()) {
            *pnMult = 0;
            return fw::S_FALSE;
        }
        // Any choice other than CancelMulting goes on to the search, but only Start has taken the
        // problem parts out.
        if (ResolveProblems(usable) == AMProblemChoice::CancelMulting)
            return fw::S_OK;
        return Search(usable, *pnMult);
    });
}

bool CAutoMultOpnB::AskAllowableDrop()
{
    // The value last stored in the profile is shown as the default beside the machine drop.
    // allowableSupplied_ stays false, so the next call asks again.
    allowable_ = automult::LoadAllowableDrop(profile_);
    const std::optional<std::string> typed =
        ui_.AskAllowableDrop(automult::FormatDrop(machineDrop_), automult::FormatDrop(allowable_));
    // No value means the user cancelled, and allowable_ then keeps the profile's value.
    if (!typed)
        return false;
    allowable_ = automult::ParseAllowableDrop(*typed);
    automult::StoreAllowableDrop(profile_, allowable_);
    return true;
}

AMProblemChoice CAutoMultOpnB::ResolveProblems(Length usable)
{
    std::vector<const CAMPart*> tooLong;
    std::vector<const CAMPart*> tooManyTools;
    // A group too long for the usable length lists every one of its parts.
    for (const auto& group : groups_)
        if (!automult::Fits(group->GetLength(), usable))
            for (const auto& part : group->Parts())
                tooLong.push_back(part.get());
    // The check runs per station entry, so a part is listed once for each entry whose count is
    // lower than the number of distinct tools the part needs in that entry's zone, and it can
    // appear more than once.
    for (const auto& station : stations_)
        for (const auto& group : groups_)
            for (const auto& part : group->Parts())
                if (part->ToolsInZone(station->Zone(), tools_) > station->Count())
                    tooManyTools.push_back(part.get());
    if (tooLong.empty() && tooManyTools.empty())
        return AMProblemChoice::Start;

    const AMProblemChoice choice = ui_.ResolveProblems(Rows(tooLong), Rows(tooManyTools));
    // Only Start removes the listed parts, the too-long and too-many-tools ones together;
    // RemoveParts merges any duplicates.
    if (choice == AMProblemChoice::Start) {
        tooLong.insert(tooLong.end(), tooManyTools.begin(), tooManyTools.end());
        RemoveParts(tooLong);
    }
    return choice;
}

void CAutoMultOpnB::RemoveParts(const std::vector<const CAMPart*>& parts)
{
    // One walk over the groups, whatever the number of parts listed (a part listed twice comes
    // out once); the groups left keep their order.
    const std::unordered_set<const CAMPart*> listed(parts.begin(), parts.end());
    CDynamicArray<std::unique_ptr<CAMPartGroup>> kept;
    for (auto& group : groups_) {
        std::vector<std::unique_ptr<CAMPart>> removed = group->RemoveParts(listed);
        for (auto& part : removed)
            removedParts_.Add(std::move(part));
        // A group is retired only when this walk took parts from it and no quantity is left. It
        // leaves groupOf_, so a later part with its key starts a new group.
        if (!removed.empty() && group->Remaining() < 1) {
            groupOf_.erase(group->Key());
            removedGroups_.Add(std::move(group));
        } else {
            kept.Add(std::move(group));
        }
    }
    groups_ = std::move(kept);
}

fw::HRESULT CAutoMultOpnB::Search(Length usable, int& made)
{
    std::stop_source cancel;
    ProgressWindow progress(ui_, cancel);
    // finished_ may hold mults from earlier calls. On cancel it is cut back to this count, so a
    // cancelled search adds no mults.
    const std::size_t before = finished_.GetSize();
    CMultSearch search(SearchOrder(), stations_, tools_,
                       AMSearchSetup{usable, automult::FromInches(allowable_), options_});
    const AMSearchEnd end = search.Run(finished_, ui_, cancel.get_token());
    // Statistics are copied whichever way the search ended.
    stats_ = search.Stats();
    if (end == AMSearchEnd::Cancelled) {
        while (finished_.GetSize() > before)
            finished_.RemoveLast();
        made = 0;
        return fw::S_FALSE;
    }
    // Stuck means some parts still want pieces that no mult could take; they are listed for
    // GetUnplacedParts.
    if (end == AMSearchEnd::Stuck)
        unplaced_ = Unplaced();
    // The count reported covers every mult held, those of earlier calls included.
    made = int(finished_.GetSize());
    return fw::S_OK;
}

std::vector<CAMPartGroup*> CAutoMultOpnB::SearchOrder() const
{
    // Clients add parts longest first; the order is made sure of here, as the search relies on it.
    std::vector<CAMPartGroup*> order;
    for (const auto& group : groups_)
        order.push_back(group.get());
    // stable_sort keeps groups of equal length in the order their first parts were added.
    std::stable_sort(order.begin(), order.end(),
                     [](const CAMPartGroup* a, const CAMPartGroup* b) { return a->GetLength() > b->GetLength(); });
    return order;
}

std::vector<AMUnplacedPart> CAutoMultOpnB::Unplaced() const
{
    std::vector<AMUnplacedPart> left;
    // Parts are listed in search order, and only those with a quantity still wanted.
    for (const CAMPartGroup* group : SearchOrder())
        for (const auto& part : group->Parts())
            if (part->Quantity() > 0)
                left.push_back({part->Job(), part->Group(), part->Mark(), part->Quantity()});
    return left;
}

const CAMMult& CAutoMultOpnB::MultAt(int index) const
{
    // A bad index throws InvalidArgument from within the caller's AMGuarded body.
    if (index < 0 || std::size_t(index) >= finished_.GetSize())
        throw CAMError::InvalidArgument();
    return *finished_[std::size_t(index)];
}

fw::HRESULT CAutoMultOpnB::GetMultDrop(int nIndex, double* pdDrop)
{
    // The free length is clamped at zero and converted to inches, then the machine drop is added
    // back. For example, 5 in. free with a 2 in. machine drop reports 7.
    return AMGuarded("CAutoMultOpnB::GetMultDrop", [&] {
        if (!pdDrop)
            throw CAMError::NullPointer();
        *pdDrop = automult::ToInches(std::max<Length>(MultAt(nIndex).Remaining(), 0)) + machineDrop_;
        return fw::S_OK;
    });
}

fw::HRESULT CAutoMultOpnB::GetNumberOfPartsForMult(int nMultIndex, int* pnPart)
{
    // This counts distinct parts on the mult, not pieces; the piece count per part comes from
    // GetPartData.
    return AMGuarded("CAutoMultOpnB::GetNumberOfPartsForMult", [&] {
        if (!pnPart)
            throw CAMError::NullPointer();
        *pnPart = int(MultAt(nMultIndex).Parts().GetSize());
        return fw::S_OK;
    });
}

fw::HRESULT CAutoMultOpnB::GetPartData(int nMultIndex, int nPartIndex, std::string* pbstrJob,
                                       std::string* pbstrGroup, std::string* pbstrMark, int* pnQuantity)
{
    return AMGuarded("CAutoMultOpnB::GetPartData", [&] {
        if (!pbstrJob || !pbstrGroup || !pbstrMark || !pnQuantity)
            throw CAMError::NullPointer();
        const CAMMult& mult = MultAt(nMultIndex);
        if (nPartIndex < 0 || std::size_t(nPartIndex) >= mult.Parts().GetSize())
            throw CAMError::InvalidArgument();
        // Quantities holds each part's piece count at the same index as Parts, one entry per
        // distinct part.
        const CAMPart& part = *mult.Parts()[std::size_t(nPartIndex)];
        *pbstrJob = part.Job();
        *pbstrGroup = part.Group();
        *pbstrMark = part.Mark();
        *pnQuantity = mult.Quantities()[std::size_t(nPartIndex)];
        return fw::S_OK;
    });
}

fw::HRESULT CAutoMultOpnB::SetAllowableDrop(double dDrop)
{
    allowable_ = dDrop;
    // Setting the flag stops MultCurrentShape from asking the user.
    allowableSupplied_ = true;
    return fw::S_OK;
}

fw::HRESULT CAutoMultOpnB::GetAllowableDrop(double* pdDrop)
{
    // Unlike the others, this method is not run through AMGuarded and returns E_POINTER itself.
    if (!pdDrop)
        return fw::E_POINTER;
    *pdDrop = allowable_;
    return fw::S_OK;
}
