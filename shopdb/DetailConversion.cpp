/*
 * Converts between the model's patterns, stencil marks and tools and the flat detail records of
 * the shop database. PatternRecordOf and PatternOfRecord are a pair: a pattern with no tool leaves
 * the tool fields as a new PatternRecord holds them, and the reverse direction treats a blank type
 * with zero sizes and orientation as no tool. Tool sizes in a pattern record pass through
 * DisplayedToolSize, so they come back rounded, while the tool list record keeps raw sizes.
 */
#include "shopdb/DetailConversion.h"

#include "records/MeasuringSystem.h"
#include "records/RecordImage.h"

double DisplayedToolSize(const CDimension& size, int measuringSystem)
{
    CDimension shown;
    // Any measuring system other than metric, decimal inch included, is shown as imperial.
    shown.SetUnits(measuringSystem == MeasuringSystem::metric ? MeasuringSystem::metric : MeasuringSystem::imperial);
    shown.SetValue(size.GetValue());
    // The rounded length in feet, times 12, gives the displayed size in inches.
    return shown.GetRoundedFeet() * 12.0;
}

PatternRecord PatternRecordOf(const CPattern& pattern)
{
    const CRefPlane& plane = pattern.GetRefPlane();
    PatternRecord r;
    r.planeStartX = plane.GetStartX().GetValue();
    r.planeStartU = plane.GetStartU().GetValue();
    r.planeDirectionX = plane.GetXDirection();
    r.planeDirectionU = plane.GetUDirection();
    r.planeRise = plane.GetRise().GetValue();
    r.planeRun = plane.GetRun().GetValue();
    r.planeType = plane.GetPatternType();
    r.startX = pattern.GetStartX().GetValue();
    r.startU = pattern.GetStartU().GetValue();
    r.countX = pattern.GetCountX();
    r.incrementX = pattern.GetIncrementX().GetValue();
    r.countU = pattern.GetCountU();
    r.incrementU = pattern.GetIncrementU().GetValue();
    r.operation = pattern.GetOperation();
    // Only a pattern that has a tool fills the tool fields.
    if (const CPartTool* tool = pattern.GetTool()) {
        r.toolType = tool->GetType();
        // Each size is rounded as the tool's own system shows it, so a tool rebuilt from the
        // record can differ slightly from the one written.
        r.toolSizeB = DisplayedToolSize(tool->GetSizeB(), tool->GetMeasuringSystem());
        r.toolSizeA = DisplayedToolSize(tool->GetSizeA(), tool->GetMeasuringSystem());
        r.orientation = tool->GetOrientation();
    }
    return r;
}

std::unique_ptr<CPattern> PatternOfRecord(const PatternRecord& r)
{
    // Every element is placed when the box is computed, so the counts of a stored record are
    // held to the limits of a pattern.
    if (r.countX > CPattern::kMaxCount || r.countU > CPattern::kMaxCount ||
        (long long)r.countX * r.countU > CPattern::kMaxElements)
        throw RecordImageError("A pattern record of " + std::to_string(r.countX) + " x " + std::to_string(r.countU) +
                               " elements is not valid.");
    // An unknown combination of directions and type is refused before any plane is built.
    if (!CRefPlane::IsKnown(r.planeDirectionX, r.planeDirectionU, r.planeType))
        throw RecordImageError(std::string("A pattern record with the reference plane directions ") + r.planeDirectionX +
                               " " + r.planeDirectionU + " and type " + r.planeType + " is not valid.");
    CRefPlane plane;
    plane.SetStored(r.planeStartX, r.planeStartU, r.planeDirectionX, r.planeDirectionU, r.planeRise, r.planeRun,
                    r.planeType);
    // The tool is built even when it goes unused; its address reaches the pattern only when the
    // record holds tool data.
    const CPartTool tool(r.toolSizeA, r.toolSizeB, r.toolType, r.orientation);
    // The record of a pattern without a tool holds no tool data.
    const bool noTool = r.toolType.empty() && r.toolSizeA == 0 && r.toolSizeB == 0 && r.orientation == 0;
    // No measuring system is read from the record, so the pattern is always built imperial.
    return std::make_unique<CPattern>(r.startX, r.startU, r.countX, r.incrementX, r.countU, r.incrementU, r.operation,
                                      &plane, noTool ? nullptr : &tool, MeasuringSystem::imperial);
}

StencilRecord StencilRecordOf(const CStencilPattern& mark)
{
    // The braces fill the record in x, u, text order.
    return {mark.GetX().GetValue(), mark.GetU().GetValue(), mark.GetText()};
}

std::unique_ptr<CStencilPattern> StencilOfRecord(const StencilRecord& r)
{
    return std::make_unique<CStencilPattern>(r.x, r.u, r.text, MeasuringSystem::imperial);
}

ToolListRecord ToolListRecordOf(const CPartTool& tool)
{
    // These are the raw sizes, not the rounded ones of PatternRecordOf, so the two records of one
    // tool can differ.
    return {tool.GetType(), tool.GetSizeB().GetValue(), tool.GetSizeA().GetValue(), tool.GetOrientation()};
}
