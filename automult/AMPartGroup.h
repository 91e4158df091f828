#pragma once
// Parts the search treats as one kind of piece: exactly the same length and the same tools.
// The group owns its parts and keeps the search's bookkeeping for the mult being built.

#include "automult/AMPart.h"
#include "automult/Length.h"

#include <compare>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

// What the parts of one group share: exactly the same length and the same set of distinct tools
// (their indexes in the engine's tool table, in increasing order).
struct AMGroupKey {
    double length = 0;
    std::vector<std::size_t> tools;
    auto operator<=>(const AMGroupKey&) const = default;
};

class CAMPartGroup {
public:
    explicit CAMPartGroup(std::unique_ptr<CAMPart> first);
    virtual ~CAMPartGroup() = default;

    // The group a part belongs in: parts of equal keys share one.
    static AMGroupKey KeyOf(const CAMPart& part);
    // The key of its first part, which every later part shares.
    const AMGroupKey& Key() const { return key_; }
    void AddPart(std::unique_ptr<CAMPart> part);
    // Takes the listed parts it holds out with their quantities, keeping the others in order;
    // returns them in the order they were held.
    std::vector<std::unique_ptr<CAMPart>> RemoveParts(const std::unordered_set<const CAMPart*>& parts);

    const CDynamicArray<std::unique_ptr<CAMPart>>& Parts() const { return parts_; }
    const CAMPart& FirstPart() const { return *parts_[0]; }
    automult::Length GetLength() const { return length_; }
    std::int64_t Remaining() const { return remaining_; }
    // Takes one piece from the first part (in the order added) that still wants some.
    CAMPart* TakePiece();

    // Pieces of this group on the mult being built, and where the first of them stands.
    std::int64_t OnMult() const { return onMult_; }
    std::size_t FirstPosition() const { return firstPosition_; }
    bool CanTakeMore() const { return onMult_ < remaining_; }
    void PlacedAt(std::size_t position);
    void TakenOff() { --onMult_; }
    void ClearMult() { onMult_ = 0; }

    // Remaining quantity x length, and the same summed over every group after this one;
    // both refreshed at the start of each pass.
    automult::Length QuantityLength() const { return quantityLength_; }
    automult::Length Suffix() const { return suffix_; }
    void RefreshQuantityLength() { quantityLength_ = automult::MulSaturated(remaining_, length_); }
    void SetSuffix(automult::Length suffix) { suffix_ = suffix; }

private:
    CDynamicArray<std::unique_ptr<CAMPart>> parts_;
    AMGroupKey key_;
    automult::Length length_;
    std::int64_t remaining_ = 0;
    std::int64_t onMult_ = 0;
    std::size_t firstPosition_ = 0;
    automult::Length quantityLength_ = 0;
    automult::Length suffix_ = 0;
};
