/*
 * Tests the free mask helpers. FormatField and FormatFraction write a number into a mask-shaped
 * field and return nullopt when it cannot fit. ReadField, AlignLeft, AlignRight and Justify work
 * on blank-padded text. CheckFeetMask and CheckDecimalMask return an empty string for an accepted
 * mask and an error message otherwise.
 */
#include "lenbox/MaskCheck.h"
#include "lenbox/MaskField.h"

#include <gtest/gtest.h>

namespace lenbox {

// A '9' position blanks a leading zero and a '0' position always shows a digit, so zero in "99" is
// all blank. A number wider than the mask, or a negative one, gives nullopt.
TEST(MaskField, WritesNumbersIntoFields)
{
    struct Case {
        long long n;
        const char* mask;
        std::optional<std::string> text;
    } cases[] = {
        {6, "99", " 6"},
        {0, "99", "  "},
        {0, "9990", "   0"},
        {12, "90", "12"},
        {5, "900", " 05"},     // blanks stop at the first '0' position
        {100, "99", std::nullopt},
        {-1, "99", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatField(c.n, c.mask), c.text) << c.n << " " << c.mask;
}

// The fraction is a six-place fixed-point number: 250000 is .25, written "25" and four blanks. The
// leading '0' keeps the zero of 05. 1000000 needs seven digits, so it does not fit.
TEST(MaskField, WritesFractionsBlankingTrailingZeros)
{
    EXPECT_EQ(FormatFraction(250000, "099999"), "25    ");
    EXPECT_EQ(FormatFraction(0, "099999"), "0     ");
    EXPECT_EQ(FormatFraction(50000, "099999"), "05    ");
    EXPECT_EQ(FormatFraction(1000000, "099999"), std::nullopt);
}

TEST(MaskField, ReadsAlignsAndJustifies)
{
    // ReadField ignores blanks and reads an all-blank field as zero.
    EXPECT_EQ(ReadField(" 12 "), 12);
    EXPECT_EQ(ReadField("   "), 0);
    EXPECT_EQ(AlignLeft(" 1 2"), "12  ");
    EXPECT_EQ(AlignRight("1 2 "), "  12");
    EXPECT_EQ(Justify("abc", 8, 0), "abc     ");
    // Justify 0 pads on the right, 1 centres and 2 pads on the left. Text longer than the width
    // comes back unchanged.
    EXPECT_EQ(Justify("abc", 8, 1), "  abc   ");   // the larger half on the right
    EXPECT_EQ(Justify("abc", 8, 2), "     abc");
    EXPECT_EQ(Justify("abcdef", 3, 2), "abcdef");
}

// Blanks inside a feet mask are allowed, and leading fields may be left out. A mask that opens a
// field without its digits, or puts a '0' before a '9' within a field, is refused.
TEST(MaskCheck, FeetInchFractionMasks)
{
    struct Case {
        const char* mask;
        const char* message;
    } cases[] = {
        {"99'99\"99/99", ""},
        {"99 ' 99\" 99 / 99", ""},
        {"99'0\"", ""},
        {"999'", ""},
        {"99\"99/99", ""},
        {"99/99", ""},
        {"", "Feet Inch Frac Format is Empty"},
        {"   ", "Feet Inch Frac Format is Empty"},
        {"09'99\"", "Illegal Feet-Inch-Frac Format"},
        {"'99\"", "Illegal Feet-Inch-Frac Format"},
        {"99'9x\"", "Illegal Feet-Inch-Frac Format"},
        {"99'99\"99", "Illegal Feet-Inch-Frac Format Too Long"},
        {"99'99", "Illegal Feet-Inch-Frac Format Too Long"},
        {"99'99\"/99", "Illegal Feet-Inch-Frac Format"},
        {"99'99\"99/", "Illegal Feet-Inch-Frac Format"},
        {"99'99\"99/90", "Illegal Feet-Inch-Frac Format"},
        {"-99'99\"99/99", "Illegal Feet-Inch-Frac Format"},
        {"9999999999'", "Illegal Feet-Inch-Frac Format"},   // wider than a field can be
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckFeetMask(c.mask), c.message) << c.mask;
}

// In a decimal mask a '0' must end the integer part and lead the fraction, so "9990.90" is
// refused. Blanks are ignored, and at most one '.' is allowed.
TEST(MaskCheck, DecimalMasks)
{
    struct Case {
        const char* mask;
        const char* message;
    } cases[] = {
        {"9990.099999", ""},
        {"99990", ""},
        {"0.9", ""},
        {"9 9 9 0 . 0 9", ""},
        {"", "Format is Empty"},
        {"9990.90", "Illegal Format"},
        {"9990.0x", "Illegal Format"},
        {"9990.", "Illegal Format String"},
        {".99", "Illegal Format String"},
        {"0990", "Illegal Format String"},
        {"99a0", "Illegal Format String"},
        {"9.9.9", "Illegal Format"},
        {"9999999999", "Illegal Format String"},
        {"9.0999999999", "Illegal Format"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckDecimalMask(c.mask), c.message) << c.mask;
}

} // namespace lenbox
