/*
 * Answers the part lists' view questions from their kind: the drag formats a list offers and
 * takes, the feedback and drop mode of a drag, and each column's text and sort order. A column
 * number goes through ColumnOf, which maps it by the list's column table. ColumnText and
 * CompareParts therefore share one mapping, and a number outside the table gives empty text or
 * equal order.
 */
#include "machmult/PartListRules.h"

#include "machmult/LengthOrder.h"
#include "machmult/PartDragPayload.h"

#include <cctype>

namespace {

enum class Column { key, length, quantity, offset, used, fit, fabCode };

// The columns of each list, in order.
constexpr Column kMultColumns[] = {Column::key, Column::length, Column::quantity, Column::offset, Column::fabCode};
// Each table must stay in step with ColumnHeadings, whose comma-separated headings name these
// columns in the same order.
constexpr Column kPotentialColumns[] = {Column::key,  Column::length, Column::quantity,
                                        Column::used, Column::fit,    Column::fabCode};

std::optional<Column> ColumnOf(PartListKind kind, int column)
{
    const auto pick = [column](const auto& columns) -> std::optional<Column> {
        if (column < 0 || column >= int(std::size(columns)))
            return std::nullopt;
        return columns[column];
    };
    return kind == PartListKind::mult ? pick(kMultColumns) : pick(kPotentialColumns);
}

int CompareNoCase(const std::string& a, const std::string& b)
{
    // Compares upper-cased bytes and then lengths, so "ab" sorts before "ABC" and "Ab" equals
    // "aB".
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int ca = std::toupper(static_cast<unsigned char>(a[i]));
        const int cb = std::toupper(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

template <class T> int Compare(T a, T b) { return a < b ? -1 : b < a ? 1 : 0; }

} // namespace

PartListFormats FormatsOf(PartListKind kind)
{
    if (kind == PartListKind::mult)
        return {kRemoveFromMultFormat, kAddToMultFormat, true};
    // The formats swap between the lists: what the mult list offers is what the potential list
    // takes, and only the mult list takes its own parts back.
    return {kAddToMultFormat, kRemoveFromMultFormat, false};
}

DragEffect DragFeedback(PartListKind, bool hasAccepted, bool hasOwn, bool shift, bool ctrl)
{
    // Data of the other list is checked first, so when both kinds are dragged together the Shift
    // rule decides.
    if (hasAccepted)
        return shift ? DragEffect::move : DragEffect::none;
    if (hasOwn)
        return ctrl ? DragEffect::none : DragEffect::move;
    return DragEffect::none;
}

std::optional<PartDropMode> DropModeOf(PartListKind kind, bool hasAccepted, bool hasOwn)
{
    if (hasAccepted)
        return dropFromOtherList;
    // The potential list's own parts get no mode, since its formats refuse own drops.
    if (hasOwn && FormatsOf(kind).ownDrops)
        return dropWithinList;
    return std::nullopt;
}

const char* ColumnHeadings(PartListKind kind)
{
    return kind == PartListKind::mult ? "Part Mark,Part Length,Quantity,  Part Offset  ,Fabrication Code"
                                      : "Part Mark,Part Length,Total Quantity,Quantity Used,Quantity Fit,Fabrication Code";
}

int ColumnCount(PartListKind kind)
{
    return kind == PartListKind::mult ? int(std::size(kMultColumns)) : int(std::size(kPotentialColumns));
}

std::string ColumnText(PartListKind kind, int column, const CMultPart& part)
{
    const std::optional<Column> which = ColumnOf(kind, column);
    if (!which)
        return {};
    switch (*which) {
    case Column::key: return part.GetKeyText();
    case Column::length: return part.GetLength().GetText();
    case Column::quantity: return std::to_string(part.GetQuantity());
    case Column::offset: return part.GetPartOffset().GetText();
    case Column::used: return std::to_string(part.GetQuantityUsed());
    case Column::fit: return std::to_string(part.GetQuantityFit());
    case Column::fabCode: return part.GetHeader().fabCode;
    }
    return {};
}

bool SortsOnHeaderClick(PartListKind kind) { return kind == PartListKind::potential; }

int CompareParts(PartListKind kind, int column, const CMultPart& a, const CMultPart& b)
{
    const std::optional<Column> which = ColumnOf(kind, column);
    if (!which)
        return 0;
    switch (*which) {
    // Sorts by the mark alone, not by the whole key text the column shows.
    case Column::key: return CompareNoCase(a.GetHeader().mark, b.GetHeader().mark);
    case Column::length: return CompareBySixteenths(a.GetLength().GetValue(), b.GetLength().GetValue());
    case Column::quantity: return Compare(a.GetQuantity(), b.GetQuantity());
    // Offsets compare by raw value, while lengths go by whole sixteenths.
    case Column::offset: return Compare(a.GetPartOffset().GetValue(), b.GetPartOffset().GetValue());
    case Column::used: return Compare(a.GetQuantityUsed(), b.GetQuantityUsed());
    case Column::fit: return Compare(a.GetQuantityFit(), b.GetQuantityFit());
    case Column::fabCode: return CompareNoCase(a.GetHeader().fabCode, b.GetHeader().fabCode);
    }
    return 0;
}
