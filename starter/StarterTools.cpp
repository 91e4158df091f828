/*
 * Builds the starter tool list from three constant tables, one per measuring system, in a fixed
 * order: fractions, then decimals, then millimetres. Each row becomes a StarterTool with its
 * sizes, type code and orientation, plus the table's measuring-system number (0, 1 or 2).
 */
#include "starter/StarterTools.h"

namespace {

// Millimetres to inches, since StarterTool sizes are in inches: 14 * kToolMm is about 0.551.
constexpr double kToolMm = 1.0 / 25.4;

struct ToolRow {
    double sizeA, sizeB;
    const char* type;
    // 0 or 90; the 13/16 by 1 slot is listed at both, so each orientation is a tool of its own.
    int orientation;
};

// Holes for 1/2 to 1-1/8 bolts (a sixteenth over the bolt), short slots, square punches.
constexpr ToolRow kFractions[] = {
    {9.0 / 16, 0, "RD", 0},       {11.0 / 16, 0, "RD", 0},          {13.0 / 16, 0, "RD", 0},
    {15.0 / 16, 0, "RD", 0},      {17.0 / 16, 0, "RD", 0},          {19.0 / 16, 0, "RD", 0},
    {13.0 / 16, 1.0, "SL", 0},    {13.0 / 16, 1.0, "SL", 90},       {15.0 / 16, 1.125, "SL", 0},
    {17.0 / 16, 21.0 / 16, "SL", 0}, {0.75, 0, "SQ", 0},            {1.0, 0, "SQ", 0},
};
// Drills.
constexpr ToolRow kDecimals[] = {
    {0.5625, 0, "RD", 0}, {0.6875, 0, "RD", 0}, {0.8125, 0, "RD", 0}, {0.9375, 0, "RD", 0}, {1.0625, 0, "RD", 0},
};
// Holes for M12 to M24 bolts, slots for M16 and M20, a square punch.
constexpr ToolRow kMillimetres[] = {
    {14 * kToolMm, 0, "RD", 0},        {18 * kToolMm, 0, "RD", 0},        {22 * kToolMm, 0, "RD", 0}, {26 * kToolMm, 0, "RD", 0},
    {18 * kToolMm, 22 * kToolMm, "SL", 0}, {22 * kToolMm, 26 * kToolMm, "SL", 0}, {20 * kToolMm, 0, "SQ", 0},
};

// The array is taken by reference so N is the table's own length, and a row added to a table needs
// no count kept elsewhere.
template <std::size_t N> void AddTools(std::vector<StarterTool>& tools, const ToolRow (&rows)[N], int measuringSystem)
{
    for (const ToolRow& row : rows)
        tools.push_back({row.sizeA, row.sizeB, row.type, row.orientation, measuringSystem});
}

} // namespace

std::vector<StarterTool> StarterTools()
{
    std::vector<StarterTool> tools;
    AddTools(tools, kFractions, 0);
    AddTools(tools, kDecimals, 1);
    AddTools(tools, kMillimetres, 2);
    return tools;
}
