// Properties of the search over a few hundred random jobs, and the pruned search against the
// plain one, mult for mult.

#include "EngineJob.h"
#include "ScriptedUi.h"

#include "fw/core/Profile.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>

namespace {

// Random tools draw their zone from these three, but RandomJob only ever adds WEB_NEAR and TF_NEAR
// stations, so any part given a BF_FAR tool must end up in the unplaced list, where CheckMults
// confirms it with PlaceableAlone.
const enumZone kZones[] = {eAM_ZONE_WEB_NEAR, eAM_ZONE_TF_NEAR, eAM_ZONE_BF_FAR};   // BF_FAR never has a station

// Picks one listed value with equal odds by drawing an index from 0 to size-1 inclusive and
// stepping the list's begin iterator that far.
double Pick(std::mt19937& rng, std::initializer_list<double> values)
{
    return *(values.begin() + std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(rng));
}

// Both bounds are inclusive, so Between(rng, 0, 2) == 0 holds one time in three.
int Between(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// Lengths on a sixteenth grid, in decimal inches or from whole millimetres; now and then longer
// than the stock, with tools now and then in zones with too few stations or none.
Job RandomJob(std::mt19937& rng)
{
    Job job;
    // The third stock is 6000 mm expressed in inches, which lies off the sixteenth grid that style
    // 0 rounds lengths to.
    job.stock = Pick(rng, {100, 240, 6000 / 25.4});
    job.kerf = Pick(rng, {0, 0.125});
    job.machineDrop = Pick(rng, {0, 0.5});
    job.allowable = Pick(rng, {-1, 0, 0.0078125, 2});
    // One job in three gets stations; when tools is false, the loop that gives parts their tools
    // draws zero tools.
    const bool tools = Between(rng, 0, 2) == 0;
    if (tools) {
        // One or two WEB_NEAR stations and exactly one TF_NEAR station, so a part needing two
        // distinct TF_NEAR tool names, or more WEB_NEAR names than were drawn here, cannot be
        // placed.
        for (int i = Between(rng, 1, 2); i > 0; --i)
            job.stations.push_back(eAM_ZONE_WEB_NEAR);
        job.stations.push_back(eAM_ZONE_TF_NEAR);
    }
    // Style 0 floors lengths to sixteenths, style 1 to thousandths, style 2 to whole millimetres
    // converted back to inches; e.g. 10.07 in under style 0 becomes floor(161.12)/16 = 161/16 =
    // 10.0625.
    const int style = Between(rng, 0, 2);
    // Half the jobs have short pieces only, many to a mult: deeper searches.
    const double longest = Between(rng, 0, 1) ? 1.02 : 0.3;
    for (int p = Between(rng, 1, 10); p > 0; --p) {
        // With the 1.02 ceiling some parts come out longer than the stock and must be reported
        // unplaced.
        const double fraction = std::uniform_real_distribution<double>(0.03, longest)(rng);
        double length = job.stock * fraction;
        if (style == 0)
            length = std::floor(length * 16) / 16;
        else if (style == 1)
            length = std::floor(length * 1000) / 1000;
        else
            length = std::floor(length * 25.4) / 25.4;
        // Marks follow the vector size, so they stay unique, which CheckMults needs when it maps
        // marks to parts; quantity may be 0.
        JobPart part{"P" + std::to_string(job.parts.size()), length, Between(rng, 0, 6)};
        // Up to two tools per part, named T1 to T3, so a part can repeat a name; ToolsByZone
        // counts only distinct names per zone.
        for (int t = tools ? Between(rng, 0, 2) : 0; t > 0; --t)
            part.tools.push_back({"T" + std::to_string(Between(rng, 1, 3)), kZones[Between(rng, 0, 2)]});
        job.parts.push_back(part);
        // One time in four a twin with the same length and tools but its own mark and a quantity
        // of 1 to 3 follows.
        if (Between(rng, 0, 3) == 0)   // a second part of the same length and tools
            job.parts.push_back({"P" + std::to_string(job.parts.size()), length, Between(rng, 1, 3), part.tools});
    }
    // Longest first; the stable sort keeps each twin directly after the part it copies.
    std::stable_sort(job.parts.begin(), job.parts.end(), [](auto& a, auto& b) { return a.length > b.length; });
    return job;
}

// Everything compared between the pruned and plain runs of one job.
struct Outcome {
    std::vector<MultRead> mults;
    std::vector<AMUnplacedPart> unplaced;
    AMSearchStats stats;
};

// Each call builds its own UI, in-memory profile and engine, so the pruned and plain runs share no
// state; prune is the only search option set.
Outcome SearchOutcome(const Job& job, bool prune)
{
    ScriptedUi ui;
    ui.problemChoice = AMProblemChoice::Mult;   // keep every part, placeable or not
    fw::MemoryProfile profile;
    CAutoMultOpnB engine(ui, profile);
    engine.SetSearchOptions({prune});
    Load(engine, job);
    // made receives the count of mults the search produced, and ReadMults reads exactly that many
    // back.
    int made = 0;
    EXPECT_EQ(engine.MultCurrentShape(&made), fw::S_OK);
    return {ReadMults(engine, made), engine.GetUnplacedParts(), engine.SearchStats()};
}

// Distinct tools per zone the part's tools need.
std::map<enumZone, std::set<std::string>> ToolsByZone(const JobPart& part)
{
    std::map<enumZone, std::set<std::string>> zones;
    for (const JobTool& tool : part.tools)
        zones[tool.zone].insert(tool.name);
    return zones;
}

int Stations(const Job& job, enumZone zone) { return int(std::count(job.stations.begin(), job.stations.end(), zone)); }

// True when one piece plus kerf fits the stock less the machine drop (1e-6 absorbs rounding) and
// each zone has at least as many stations as the part has distinct tool names there.
bool PlaceableAlone(const Job& job, const JobPart& part)
{
    if (part.length + job.kerf > job.stock - job.machineDrop + 1e-6)
        return false;
    for (const auto& [zone, names] : ToolsByZone(part))
        if (int(names.size()) > Stations(job, zone))
            return false;
    return true;
}

// Example of the drop check: stock 100, machine drop 0.5, kerf 0.125 and two pieces of 40 give
// used 80.25, so drop must be 99.5 - 80.25 + 0.5 = 19.75.
void CheckMults(const Job& job, const Outcome& outcome)
{
    std::map<std::string, const JobPart*> byMark;
    for (const JobPart& part : job.parts)
        byMark[part.mark] = &part;
    const double usable = job.stock - job.machineDrop;

    std::map<std::string, int> placed;
    for (const MultRead& mult : outcome.mults) {
        double used = 0;
        // Tool names gathered over every piece in the mult, since the whole mult shares the
        // stations.
        std::map<enumZone, std::set<std::string>> loaded;
        for (const MultPart& piece : mult.parts) {
            const JobPart& part = *byMark.at(piece.mark);
            placed[piece.mark] += piece.quantity;
            used += piece.quantity * (part.length + job.kerf);
            for (const auto& [zone, names] : ToolsByZone(part))
                loaded[zone].insert(names.begin(), names.end());
        }
        EXPECT_LE(used, usable + 1e-6);
        // max with 0 keeps the expected drop from going negative when used overshoots usable
        // within the 1e-6 tolerance.
        EXPECT_NEAR(mult.drop, std::max(usable - used, 0.0) + job.machineDrop, 1e-6);
        for (const auto& [zone, names] : loaded)
            EXPECT_LE(int(names.size()), Stations(job, zone));
    }
    std::map<std::string, int> left;
    for (const AMUnplacedPart& part : outcome.unplaced) {
        // Assigned rather than added, so each mark is expected at most once in the unplaced list.
        left[part.mark] = part.quantity;
        EXPECT_FALSE(PlaceableAlone(job, *byMark.at(part.mark))) << part.mark;
    }
    for (const JobPart& part : job.parts)
        EXPECT_EQ(placed[part.mark] + left[part.mark], part.quantity) << part.mark;
}

TEST(SearchProperties, HoldOnRandomJobsAndPruningChangesNoMult)
{
    // A fixed seed makes every run draw the same 300 jobs; SCOPED_TRACE tags each failure with its
    // job index.
    std::mt19937 rng(20240611);
    for (int n = 0; n < 300; ++n) {
        const Job job = RandomJob(rng);
        SCOPED_TRACE("job " + std::to_string(n));
        const Outcome pruned = SearchOutcome(job, true);
        const Outcome plain = SearchOutcome(job, false);
        // Only the plain run is checked for the properties; the pruned run is held to identical
        // mults and unplaced parts, which carries them over.
        CheckMults(job, plain);
        EXPECT_EQ(Describe(pruned.mults), Describe(plain.mults));
        EXPECT_EQ(pruned.unplaced, plain.unplaced);
        // Pruning may only cut the number of nodes visited, never add to it.
        EXPECT_LE(pruned.stats.nodes, plain.stats.nodes);
    }
}

} // namespace
