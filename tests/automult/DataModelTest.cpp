// Which parts the engine treats as one kind of piece, and which tools as one tool.

#include "automult/AMPartGroup.h"

#include <gtest/gtest.h>

namespace {

// One grouping case: the first part is always 120 long with tools1, the second has length2 and
// tools2, and shareGroup says whether their keys must be equal.
struct GroupCase {
    const char* name;
    double length2;
    std::vector<std::pair<std::string, enumZone>> tools1, tools2;
    bool shareGroup;
    // Lets gtest name a failing case by its name rather than print its bytes.
    friend void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }
};

const GroupCase kGroupCases[] = {
    {"SameLengthSameTool", 120.0, {{"A", eAM_ZONE_WEB_NEAR}}, {{"A", eAM_ZONE_WEB_NEAR}}, true},
    {"SameToolOtherZone", 120.0, {{"A", eAM_ZONE_WEB_NEAR}}, {{"A", eAM_ZONE_WEB_FAR}}, false},
    {"NamesDifferInCaseOnly", 120.0, {{"A", eAM_ZONE_WEB_NEAR}}, {{"a", eAM_ZONE_WEB_NEAR}}, false},
    {"LengthsDifferByATenMillionth", 120.0000001, {}, {}, false},
    {"SameToolsInOtherOrder", 120.0, {{"A", eAM_ZONE_WEB_NEAR}, {"B", eAM_ZONE_TF_NEAR}},
     {{"B", eAM_ZONE_TF_NEAR}, {"A", eAM_ZONE_WEB_NEAR}}, true},
    {"OneToolMore", 120.0, {{"A", eAM_ZONE_WEB_NEAR}}, {{"A", eAM_ZONE_WEB_NEAR}, {"B", eAM_ZONE_TF_NEAR}}, false},
    {"AToolNamedTwiceIsOneTool", 120.0, {{"A", eAM_ZONE_WEB_NEAR}}, {{"A", eAM_ZONE_WEB_NEAR}, {"A", eAM_ZONE_WEB_NEAR}},
     true},
};

class PartGrouping : public testing::TestWithParam<GroupCase> {};

// Both parts of a case look up their tools in the one table passed in, so equal name and zone
// pairs resolve through the same table. The names are fixed, so only length, quantity and tool
// indexes can set two parts apart.
std::unique_ptr<CAMPart> MakePart(CAMToolTable& table, double length, int quantity,
                                  const std::vector<std::pair<std::string, enumZone>>& tools)
{
    CDynamicArray<std::size_t> indexes;
    for (const auto& [name, zone] : tools)
        indexes.Add(FindOrAddTool(table, name, zone));
    return std::make_unique<CAMPart>(AMPartNames{"J", "G", "M", ""}, quantity, length, 0, indexes);
}

TEST_P(PartGrouping, JoinsAGroupOnlyWithEqualLengthAndTools)
{
    const GroupCase& c = GetParam();
    CAMToolTable table;
    CAMPartGroup group(MakePart(table, 120.0, 2, c.tools1));
    auto second = MakePart(table, c.length2, 3, c.tools2);
    // Only the key is compared. AddPart is called whatever the answer, so Remaining is 2 + 3 = 5
    // in every case.
    EXPECT_EQ(CAMPartGroup::KeyOf(*second) == group.Key(), c.shareGroup);
    group.AddPart(std::move(second));
    EXPECT_EQ(group.Remaining(), 5);
}

INSTANTIATE_TEST_SUITE_P(DataModel, PartGrouping, testing::ValuesIn(kGroupCases),
                         [](const testing::TestParamInfo<GroupCase>& info) { return info.param.name; });

// Quantities 1 and 2 make three pieces: the first comes from the first part, the next two from the
// second, and a fourth call gets nullptr.
TEST(DataModel, PiecesAreTakenFromTheFirstPartStillWanted)
{
    CAMToolTable table;
    CAMPartGroup group(MakePart(table, 50, 1, {}));
    group.AddPart(MakePart(table, 50, 2, {}));
    const CAMPart* first = group.Parts()[0].get();
    const CAMPart* second = group.Parts()[1].get();
    EXPECT_EQ(group.TakePiece(), first);
    EXPECT_EQ(group.TakePiece(), second);
    EXPECT_EQ(group.TakePiece(), second);
    EXPECT_EQ(group.TakePiece(), nullptr);
    EXPECT_EQ(group.Remaining(), 0);
}

TEST(DataModel, RemovingAPartTakesItsQuantityOut)
{
    CAMToolTable table;
    CAMPartGroup group(MakePart(table, 50, 1, {}));
    group.AddPart(MakePart(table, 50, 4, {}));
    group.AddPart(MakePart(table, 50, 2, {}));
    const CAMPart* first = group.Parts()[0].get();
    const CAMPart* second = group.Parts()[1].get();
    const CAMPart* third = group.Parts()[2].get();
    // RemoveParts returns the parts it took out, so removing the same part again yields nothing.
    // The count falls from 1 + 4 + 2 = 7 to 3, and the other parts keep their order.
    const auto removed = group.RemoveParts({second});
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].get(), second);
    EXPECT_TRUE(group.RemoveParts({second}).empty());
    EXPECT_EQ(group.Remaining(), 3);
    ASSERT_EQ(group.Parts().GetSize(), 2u);
    EXPECT_EQ(group.Parts()[0].get(), first);
    EXPECT_EQ(group.Parts()[1].get(), third);
}

} // namespace
