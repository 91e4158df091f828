#include "fw/core/ItemName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Job, group and mark names: the one rule every dialog and document applies, and its messages.
TEST(ItemName, OneFileNameOfAtMostTenCharactersThatReadsBackAsTyped)
{
    const std::string kLength = "String must be 1 to 10 characters";
    const auto named = [](const std::string& name) { return "\"" + name + "\" is not a name. " + fw::kItemNameRule; };
    struct Case {
        std::string name;
        std::string fault;
    };
    const Case cases[] = {
        {"J1", ""}, {"ABCDEFGHIJ", ""}, {"Job 2.b", ""}, {"A-B_C", ""}, {" J1", ""}, {"B 12", ""},
        {"", kLength}, {"ABCDEFGHIJK", kLength}, {"a/b       c", kLength},
        // A name ending in a dot or a blank would name another file ("J1." is the folder "J1").
        {"J1.", named("J1.")}, {"J1 ", named("J1 ")}, {" ", named(" ")}, {".", named(".")},
        {"..", named("..")}, {"A..B", named("A..B")}, {"..\\x", named("..\\x")}, {"a\\b", named("a\\b")},
        {"a/b", named("a/b")}, {"C:", named("C:")}, {"a|b", named("a|b")}, {"*.prt", named("*.prt")},
        {"A?", named("A?")}, {"A\tB", named("A\tB")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fw::ItemNameFault(c.name), c.fault) << '"' << c.name << '"';
        EXPECT_EQ(fw::IsItemName(c.name), c.fault.empty()) << '"' << c.name << '"';
    }
}

} // namespace
