// The mult search through the engine: one table over its rules and edge cases.

#include "EngineJob.h"
#include "ScriptedUi.h"

#include "fw/core/Profile.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

// One search case: the job loaded into the engine and every mult it must make, each described as
// marks with piece counts and then the drop.
struct SearchCase {
    const char* name;
    Job job;
    std::vector<std::string> mults;
    friend void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }
};

// Each run gets a fresh engine and memory profile. The ui is the caller's, so its progress record
// can be checked afterwards.
std::vector<std::string> MultJob(const Job& job, bool prune, ScriptedUi& ui)
{
    fw::MemoryProfile profile;
    CAutoMultOpnB engine(ui, profile);
    engine.SetSearchOptions({prune});
    Load(engine, job);
    int made = -1;
    // Every case must succeed before its mults are read.
    EXPECT_EQ(engine.MultCurrentShape(&made), fw::S_OK);
    return Describe(ReadMults(engine, made));
}

// 1/128 inch, the smallest allowable drop the cases use; drops print to four decimals, so it shows
// as 0.0078.
const double kLeast = 0.0078125;
const double kMmPerInch = 25.4;

// Drop is stock minus every piece and its kerf, e.g. 100 - 2 * (48 + 0.125) = 3.75, machine drop
// included; the usable length is stock minus machine drop, so 99.5 + 0.5 fills 101.5 - 1.5. A drop
// at or under the allowable ends the pass: 60 + 35 leaves 5 under 10. Otherwise the least drop
// wins: A+C+D = 100 beats A+B. On equal drops fewer pieces win (A+C*2 over A+B+D*2), then the
// earlier combination. One station takes one tool per zone per mult.
const SearchCase kCases[] = {
    {"PieceEqualToUsableLengthFits", {.stock = 101.5, .kerf = 0.5, .machineDrop = 1.5, .parts = {{"A", 99.5, 1}}},
     {"A*1 =1.5"}},
    {"ThreeOfAHundredFillThreeHundred", {.stock = 300, .parts = {{"A", 100, 3}}}, {"A*3 =0"}},
    {"OpeningGroupIsNeverTakenOff", {.parts = {{"A", 60, 1}, {"B", 50, 2}}}, {"A*1 =40", "B*2 =0"}},
    {"BestDropWins", {.allowable = kLeast, .parts = {{"A", 60, 1}, {"B", 35, 1}, {"C", 25, 1}, {"D", 15, 1}}},
     {"A*1 C*1 D*1 =0", "B*1 =65"}},
    {"DropWithinAllowableEndsThePass",
     {.allowable = 10, .parts = {{"A", 60, 1}, {"B", 35, 1}, {"C", 25, 1}, {"D", 15, 1}}},
     {"A*1 B*1 =5", "C*1 D*1 =60"}},
    {"DropOfExactlyTheLeastAllowableEndsThePass",
     {.allowable = kLeast, .parts = {{"A", 60, 1}, {"B", 40 - kLeast, 1}, {"C", 25, 1}, {"D", 15, 1}}},
     {"A*1 B*1 =0.0078", "C*1 D*1 =60"}},
    {"AnythingAboveTheAllowableSearchesOn",
     {.allowable = 0, .parts = {{"A", 60, 1}, {"B", 40 - kLeast, 1}, {"C", 25, 1}, {"D", 15, 1}}},
     {"A*1 C*1 D*1 =0", "B*1 =60.0078"}},
    {"AllowableAboveTheStockTakesTheFirstMult",
     {.allowable = 1000, .parts = {{"A", 60, 1}, {"B", 35, 1}, {"C", 25, 1}, {"D", 15, 1}}},
     {"A*1 B*1 =5", "C*1 D*1 =60"}},
    {"EqualDropFewerPiecesWins", {.allowable = -1, .parts = {{"A", 50, 1}, {"B", 26, 1}, {"C", 25, 2}, {"D", 12, 2}}},
     {"A*1 C*2 =0", "B*1 D*2 =50"}},
    {"EqualDropEqualPiecesEarlierStays",
     {.allowable = -1, .parts = {{"A", 50, 1}, {"B", 30, 1}, {"C", 28, 1}, {"D", 22, 1}, {"E", 20, 1}}},
     {"A*1 B*1 E*1 =0", "C*1 D*1 =50"}},
    {"OnlyTheShortestGroupFitsWhatIsLeft",
     {.parts = {{"A", 90, 1}, {"B", 80, 1}, {"C", 70, 1}, {"D", 60, 1}, {"E", 10, 1}}},
     {"A*1 E*1 =0", "B*1 =20", "C*1 =30", "D*1 =40"}},
    {"GroupWithNothingWantedGetsNoPieces", {.parts = {{"A", 60, 0}, {"B", 50, 1}}}, {"B*1 =50"}},
    {"PiecesOfAGroupComeFromItsPartsInOrder", {.parts = {{"A", 50, 1}, {"B", 50, 2}, {"C", 30, 1}}},
     {"A*1 B*1 =0", "B*1 C*1 =20"}},
    {"KerfAndMachineDropInTheDrop", {.stock = 100, .kerf = 0.125, .machineDrop = 1.5, .parts = {{"A", 48, 2}}},
     {"A*2 =3.75"}},
    {"DecimalInchExactFit", {.stock = 240, .parts = {{"A", 235.241, 1}, {"B", 4.759, 1}}}, {"A*1 B*1 =0"}},
    {"MetricExactFit", {.stock = 9000 / kMmPerInch, .parts = {{"A", 1000 / kMmPerInch, 9}}}, {"A*9 =0"}},
    {"MetricExactFitOfMixedLengths",
     {.stock = 6000 / kMmPerInch, .parts = {{"A", 2300 / kMmPerInch, 1}, {"B", 1700 / kMmPerInch, 1}, {"C", 500 / kMmPerInch, 4}}},
     {"A*1 B*1 C*4 =0"}},
    {"OneStationTakesOneToolPerMult",
     {.stations = {eAM_ZONE_WEB_NEAR},
      .parts = {{"A", 40, 1, {{"T1", eAM_ZONE_WEB_NEAR}}}, {"B", 30, 1, {{"T2", eAM_ZONE_WEB_NEAR}}}}},
     {"A*1 =60", "B*1 =70"}},
    {"TwoStationsTakeTwoTools",
     {.stations = {eAM_ZONE_WEB_NEAR, eAM_ZONE_WEB_NEAR},
      .parts = {{"A", 40, 1, {{"T1", eAM_ZONE_WEB_NEAR}}}, {"B", 30, 1, {{"T2", eAM_ZONE_WEB_NEAR}}}}},
     {"A*1 B*1 =30"}},
    {"ASharedToolTakesOneStation",
     {.stations = {eAM_ZONE_WEB_NEAR},
      .parts = {{"A", 40, 1, {{"T1", eAM_ZONE_WEB_NEAR}}}, {"B", 30, 1, {{"T1", eAM_ZONE_WEB_NEAR}}}}},
     {"A*1 B*1 =30"}},
    {"AToolNamedTwiceTakesOneStation",
     {.stations = {eAM_ZONE_TF_FAR},
      .parts = {{"A", 40, 2, {{"T1", eAM_ZONE_TF_FAR}, {"T1", eAM_ZONE_TF_FAR}}}}},
     {"A*2 =20"}},
    {"ToolsInOtherZonesDoNotCompete",
     {.stations = {eAM_ZONE_WEB_NEAR, eAM_ZONE_BF_ALL},
      .parts = {{"A", 40, 1, {{"T1", eAM_ZONE_WEB_NEAR}}}, {"B", 30, 1, {{"T1", eAM_ZONE_BF_ALL}}}}},
     {"A*1 B*1 =30"}},
};

// Larger jobs whose mults are pinned as the search makes them: beam lengths on 40-foot bars,
// metric lengths, lengths that never fill a bar exactly (three parts of one length among them),
// tools competing for stations beside parts the problem dialog leaves out, and many short pieces
// to a bar. Parts are added in no particular order.
const SearchCase kPinnedJobs[] = {
    {"BeamLengthsOnFortyFeet",
     {.stock = 480, .kerf = 0.125, .allowable = kLeast,
      .parts = {{"B0", 42.4375, 3}, {"B1", 281.5625, 2}, {"B2", 231.5625, 4}, {"B3", 246.875, 6}, {"B4", 36.3125, 6},
                {"B5", 100.125, 3}, {"B6", 226.5, 6}, {"B7", 174.6875, 1}, {"B8", 260.1875, 4}, {"B9", 102.875, 2},
                {"B10", 134.375, 1}, {"B11", 224.5, 1}}},
     {"B1*1 B0*2 B4*3 =3.875", "B1*1 B9*1 B0*1 B4*1 =16.3125", "B8*1 B7*1 B4*1 =8.4375", "B8*1 B9*1 B5*1 =16.4375",
      "B8*1 B5*2 =19.1875", "B8*1 B10*1 B4*1 =48.75", "B3*1 B2*1 =1.3125", "B3*1 B2*1 =1.3125", "B3*1 B2*1 =1.3125",
      "B3*1 B2*1 =1.3125", "B3*1 B6*1 =6.375", "B3*1 B6*1 =6.375", "B6*2 =26.75", "B6*2 =26.75", "B11*1 =255.375"}},
    {"MetricLengthsOnTwelveMetres",
     {.stock = 12000 / kMmPerInch, .kerf = 3 / kMmPerInch,
      .parts = {{"M0", 3767 / kMmPerInch, 4}, {"M1", 2975 / kMmPerInch, 3}, {"M2", 2498 / kMmPerInch, 4},
                {"M3", 5337 / kMmPerInch, 1}, {"M4", 5717 / kMmPerInch, 4}, {"M5", 5935 / kMmPerInch, 2},
                {"M6", 5622 / kMmPerInch, 1}, {"M7", 4913 / kMmPerInch, 3}, {"M8", 4729 / kMmPerInch, 3},
                {"M9", 1411 / kMmPerInch, 4}}},
     {"M5*2 =4.8819", "M4*2 =22.0472", "M4*2 =22.0472", "M6*1 M7*1 M9*1 =1.7717", "M3*1 M0*1 M9*2 =2.4409",
      "M7*2 M9*1 =29.685", "M8*2 M2*1 =1.378", "M8*1 M0*1 M1*1 =20.4724", "M0*2 M1*1 =58.3465", "M1*1 M2*3 =59.8031"}},
    {"SevenSixteenthsNeverFillTheBar",
     {.stock = 480, .allowable = kLeast,
      .parts = {{"N0", 79 * 0.4375, 3}, {"N1", 88 * 0.4375, 4}, {"N2", 179 * 0.4375, 4}, {"N3", 200 * 0.4375, 4},
                {"N4", 218 * 0.4375, 4}, {"N5", 91 * 0.4375, 1}, {"N6", 161 * 0.4375, 2}, {"N7", 25 * 0.4375, 2},
                {"N8", 44 * 0.4375, 3}, {"N9", 39 * 0.4375, 1}, {"N10", 200 * 0.4375, 3}, {"N11", 200 * 0.4375, 1}}},
     {"N4*4 N3*1 N7*1 =0.0625", "N3*3 N10*2 N5*1 =2.6875", "N10*1 N11*1 N2*1 N6*2 N1*1 N8*1 N9*1 N7*1 =0.0625",
      "N2*3 N1*3 N0*3 N8*1 =6.625", "N8*1 =460.75"}},
    {"ToolsOnStations",
     {.stock = 240, .kerf = 0.125, .machineDrop = 0.5, .allowable = 2,
      .stations = {eAM_ZONE_WEB_NEAR, eAM_ZONE_WEB_NEAR, eAM_ZONE_TF_NEAR},
      .parts = {{"T0", 60, 3, {{"T1", eAM_ZONE_WEB_NEAR}}},
                {"T1", 60, 2, {{"T2", eAM_ZONE_WEB_NEAR}}},
                {"T2", 45.5, 2, {{"T3", eAM_ZONE_WEB_NEAR}, {"T1", eAM_ZONE_TF_NEAR}}},
                {"T3", 45.5, 1, {{"T1", eAM_ZONE_TF_NEAR}, {"T3", eAM_ZONE_WEB_NEAR}}},
                {"T4", 38.25, 4, {{"T2", eAM_ZONE_TF_NEAR}}},
                {"T5", 30, 0, {{"T1", eAM_ZONE_WEB_NEAR}}},
                {"T6", 22.75, 5},
                {"T7", 80, 1, {{"T4", eAM_ZONE_WEB_FAR}}},
                {"T8", 250, 1},
                {"T9", 15.125, 3, {{"T1", eAM_ZONE_WEB_NEAR}, {"T1", eAM_ZONE_WEB_NEAR}}}}},
     {"T0*3 T4*1 T9*1 =6", "T1*2 T4*3 =4.625", "T2*2 T3*1 T6*3 T9*2 =4", "T6*2 =194.25"}},
    {"ManyShortPiecesToABar",
     {.stock = 240,
      .parts = {{"S0", 10.432, 2},  {"S1", 17.332, 2}, {"S2", 6.28, 2},    {"S3", 8.063, 2},   {"S4", 5.693, 2},
                {"S5", 8.806, 1},   {"S6", 4.748, 2},  {"S7", 11.399, 2},  {"S8", 14.066, 3},  {"S9", 13.27, 3},
                {"S10", 18.768, 1}, {"S11", 9.92, 3},  {"S12", 12.589, 1}, {"S13", 14.368, 2}, {"S14", 9.121, 1},
                {"S15", 13.439, 3}, {"S16", 4.977, 3}, {"S17", 7.467, 3},  {"S18", 19.766, 1}, {"S19", 7.352, 2},
                {"S20", 19.339, 3}, {"S21", 14.453, 3}, {"S22", 15.269, 2}, {"S23", 14.305, 3}, {"S24", 10.872, 3}}},
     {"S18*1 S20*3 S10*1 S1*2 S22*2 S21*3 S13*1 S7*1 S14*1 =0",
      "S13*1 S23*3 S8*3 S15*3 S9*3 S24*2 S2*2 S4*2 S16*2 S6*1 =0",
      "S12*1 S7*1 S24*1 S0*2 S11*3 S5*1 S3*2 S17*3 S19*2 S16*1 S6*1 =82.754"}},
};

// Every case of both tables runs twice, with pruning on and off.
class SearchTable : public testing::TestWithParam<SearchCase> {};

// Both runs must give the same mults, so pruning may only skip combinations that could not change
// the result.
TEST_P(SearchTable, MakesTheExpectedMultsWithAndWithoutPruning)
{
    ScriptedUi ui;
    EXPECT_EQ(MultJob(GetParam().job, true, ui), GetParam().mults);
    ScriptedUi plainUi;
    EXPECT_EQ(MultJob(GetParam().job, false, plainUi), GetParam().mults);
}

INSTANTIATE_TEST_SUITE_P(Search, SearchTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SearchCase>& info) { return info.param.name; });
// The pinned jobs hold the mults as the search now makes them, so any change in its order or
// choices shows up here.
INSTANTIATE_TEST_SUITE_P(Pinned, SearchTable, testing::ValuesIn(kPinnedJobs),
                         [](const testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

TEST(Search, RepeatsAPatternAndPostsProgressAfterEachMult)
{
    ScriptedUi ui;
    // 6 pieces of 50 on a stock of 100 make three equal mults. Progress is posted after each:
    // mults 1, 2, 3 and percents 2*100/6 = 33, 4*100/6 = 66 and 100. Begin and end are posted once
    // per run.
    EXPECT_EQ(MultJob({.parts = {{"A", 50, 6}}}, true, ui), (std::vector<std::string>{"A*2 =0", "A*2 =0", "A*2 =0"}));
    EXPECT_EQ(ui.mults, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ui.percents, (std::vector<int>{33, 66, 100}));
    EXPECT_EQ(ui.begins, 1);
    EXPECT_EQ(ui.ends, 1);
}

TEST(Search, PercentIsPlacedTimesHundredOverTotalRoundedDown)
{
    ScriptedUi ui;
    // The first mult places 1 of 3 pieces, 100/3 rounded down to 33; the second places all 3.
    MultJob({.parts = {{"A", 60, 1}, {"B", 50, 2}}}, true, ui);
    EXPECT_EQ(ui.percents, (std::vector<int>{33, 100}));
}

TEST(Search, LongerGroupsAddedLaterStillGoFirst)
{
    ScriptedUi ui;
    // Groups are taken longest first, whatever order the parts were loaded in.
    EXPECT_EQ(MultJob({.parts = {{"B", 50, 2}, {"A", 60, 1}}}, true, ui), (std::vector<std::string>{"A*1 =40", "B*2 =0"}));
}

// 200,000 parts, each of its own length and all fitting one bar: one pass of the search goes
// through every group, on a thread of its own as the automatic-multing worker runs it, and makes
// the mult of every piece.
TEST(Search, TwoHundredThousandGroupsMakeOneMultOnAWorkersThread)
{
    constexpr int kGroups = 200000;
    Job job{.stock = 480};
    double used = 0;
    for (int i = 0; i < kGroups; ++i) {
        // Every length differs, so each part is its own group. They run from 0.003 down to
        // 0.00100001, about 200 + 200.001 = 400.001 in all, under 480.
        job.parts.push_back({"P" + std::to_string(i), 0.001 + (kGroups - i) * 1e-8, 1});
        used += job.parts.back().length;
    }
    ScriptedUi ui;
    fw::MemoryProfile profile;
    CAutoMultOpnB engine(ui, profile);
    int made = -1;
    fw::HRESULT hr = fw::E_FAIL;
    // Load and the search both run on one new thread, joined before anything is checked.
    std::thread([&] {
        Load(engine, job);
        hr = engine.MultCurrentShape(&made);
    }).join();
    ASSERT_EQ(hr, fw::S_OK);
    ASSERT_EQ(made, 1);
    int parts = 0;
    ASSERT_EQ(engine.GetNumberOfPartsForMult(0, &parts), fw::S_OK);
    EXPECT_EQ(parts, kGroups);
    double drop = 0;
    EXPECT_EQ(engine.GetMultDrop(0, &drop), fw::S_OK);
    // The tolerance allows for rounding over 200,000 additions.
    EXPECT_NEAR(drop, 480 - used, 1e-6);
    // The mult's first and last entries are P0, the longest, and the last part added, the
    // shortest, each with one piece.
    for (const int index : {0, kGroups - 1}) {
        std::string jobName, group, mark;
        int quantity = 0;
        ASSERT_EQ(engine.GetPartData(0, index, &jobName, &group, &mark, &quantity), fw::S_OK);
        EXPECT_EQ(mark, "P" + std::to_string(index));
        EXPECT_EQ(quantity, 1);
    }
}

} // namespace
