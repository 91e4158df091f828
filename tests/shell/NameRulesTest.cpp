/*
 * Table tests for the name rules: ApplyHand and HasHandSuffix for a mark's left/right suffix, and
 * IsValidShopDiskFileName for shop-disk file names. Each case prints its input when it fails.
 */
#include "shell/NameRules.h"

#include <gtest/gtest.h>

namespace {

TEST(NameRules, ApplyHand)
{
    struct Case {
        const char* mark;
        Hand hand;
        const char* expected;
    };
    // An existing -L or -R suffix, in either case, is replaced. A mark longer than 8 characters is
    // cut to 8 before the suffix is added. Hand::none leaves the mark unchanged.
    const Case cases[] = {
        {"B12-r", Hand::right, "B12-R"},
        {"B12-R", Hand::left, "B12-L"},
        {"B12-l", Hand::left, "B12-L"},
        {"B12", Hand::left, "B12-L"},
        {"12345678", Hand::right, "12345678-R"},
        {"123456789", Hand::left, "12345678-L"},      // 9 characters: cut to 8 first
        {"1234567890", Hand::right, "12345678-R"},
        {"", Hand::left, "-L"},
        {"L", Hand::right, "L-R"},                    // one character is no suffix
        {"-", Hand::left, "--L"},
        {"B12", Hand::none, "B12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyHand(c.mark, c.hand), c.expected) << c.mark;
    EXPECT_TRUE(HasHandSuffix("x-l"));
    EXPECT_FALSE(HasHandSuffix("x-X"));
    EXPECT_FALSE(HasHandSuffix("R"));
}

TEST(NameRules, ShopDiskFileNames)
{
    struct Case {
        const char* name;
        bool valid;
    };
    // Names of one to eight characters, including these punctuation marks, pass. Empty, longer
    // names, spaces, dots, wildcard, path or pipe characters and a high-bit byte fail.
    const Case cases[] = {
        {"DEFAULT", true}, {"@`{}_^$~", true}, {"!#%&-()'", true}, {"a1Z9", true}, {"12345678", true},
        {"", false}, {"123456789", false}, {" ABC", false}, {"AB C", false}, {"A.B", false},
        {"A*", false}, {"A\\B", false}, {"A|", false}, {"\xC4", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidShopDiskFileName(c.name), c.valid) << c.name;
}

} // namespace
