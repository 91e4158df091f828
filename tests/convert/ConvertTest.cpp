/*
 * Checks CConvert's readers of length text in feet, inches and fractions, and its writers of that
 * text, against tables. The readers answer how many characters they used and write their value, or
 * throw CNumericConversionException when a digit run is too long for its type. The writers fill a
 * caller's buffer of a given size; when they refuse, they answer false and leave an empty string.
 * The free Utility functions are checked against the statics, and a round trip over every 64th of
 * an inch up to 100 feet checks that writer and reader agree.
 */
#include "convert/Convert.h"
#include "convert/except/zrException.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// One integer read: the text, the value expected and the characters used.
struct IntegerCase {
    const char* text;
    int value;
    int used;
};

TEST(CConvert, TCharToIntegerTable)
{
    // A sign may stand apart from its digits ("- 5" uses 3 characters for -5), a lone "-" uses 1
    // and gives 0, and reading stops at the first character that is not a digit.
    const IntegerCase cases[] = {
        {"123", 123, 3},          {"-42x", -42, 3},       {"+ 7", 7, 3},
        {"- 5", -5, 3},           {"12 34", 12, 2},       {"abc", 0, 0},
        {"", 0, 0},               {"-", 0, 1},            {"2147483647", INT_MAX, 10},
        {"-2147483648", INT_MIN, 11}, {"000000000007", 7, 12},
        // Leading zeros are read with the number and do not count against its 12 digits.
        {"0000000000007", 7, 13}, {"-000000000000002147483647x", -INT_MAX, 25}, {"0000000000000", 0, 13},
    };
    for (const IntegerCase& c : cases) {
        int value = -1;
        EXPECT_EQ(CConvert::TCharToInteger(c.text, value), c.used) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // A null pointer gives 0 characters used and sets the value to 0.
    int value = -1;
    EXPECT_EQ(CConvert::TCharToInteger(nullptr, value), 0);
    EXPECT_EQ(value, 0);
}

// Leading zeros do not count here either: "000123456789012345" has 15 significant digits and
// throws like the bare run.
TEST(CConvert, TCharToIntegerRefusesDigitRunsItsTypeCannotHold)
{
    for (const char* text : {"2147483648", "-2147483649", "123456789012345", "000123456789012345"}) {
        int value = 0;
        EXPECT_THROW(CConvert::TCharToInteger(text, value), CNumericConversionException) << text;
    }
}

struct DoubleCase {
    const char* text;
    double value;
    int used;
};

// Reading stops at an exponent mark: "1.5e3" uses 3 characters and gives 1.5.
TEST(CConvert, TCharToDoubleTable)
{
    const DoubleCase cases[] = {
        {"-0.25", -0.25, 5}, {"7.", 7, 2},      {"12.5,7", 12.5, 4},     {".5", 0.5, 2},
        {"- 3.5", -3.5, 5},  {"+2", 2, 2},      {"abc", 0, 0},           {".", 0, 1},
        {"1.5e3", 1.5, 3},   {"0.1", 0.1, 3},   {"3.14159265358979", 3.14159265358979, 16},
        {"-.125\"", -0.125, 5},
    };
    for (const DoubleCase& c : cases) {
        double value = -1;
        EXPECT_EQ(CConvert::TCharToDouble(c.text, value), c.used) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // Thirteen characters of zeros before 7.5 are accepted, while eleven significant digits before
    // the point throw.
    double value = 0;
    EXPECT_EQ(CConvert::TCharToDouble("0000000000007.5", value), 15);
    EXPECT_EQ(value, 7.5);
    EXPECT_THROW(CConvert::TCharToDouble("99999999999.5", value), CNumericConversionException);
}

// The expected parts of one feet-inch-fraction read: sign, feet, inches, fraction, characters
// used, and the total in inches.
struct FeetInchCase {
    const char* text;
    int sign, feet, inches, numerator, denominator, used;
    double value;
};

TEST(CConvert, TCharToFeetInchFracTable)
{
    // Feet need a foot mark and inches an inch mark. A fraction needs a nonzero denominator
    // followed by the end, a blank or an inch mark; otherwise it is not read at all, leaving
    // numerator 0 and denominator 1.
    const FeetInchCase cases[] = {
        {"1'6\"1/2", 1, 1, 6, 1, 2, 7, 18.5},
        {"-1'6\"", -1, 1, 6, 0, 1, 5, -18},
        {"6\"", 1, 0, 6, 0, 1, 2, 6},
        {"3/4", 1, 0, 0, 3, 4, 3, 0.75},
        {"+ 2'", 1, 2, 0, 0, 1, 4, 24},
        {"1/2 ", 1, 0, 0, 1, 2, 3, 0.5},        // a blank after the denominator keeps it
        {"2\"1/2\"", 1, 0, 2, 1, 2, 6, 2.5},    // so does the inch mark, which is consumed
        {"-7/64", -1, 0, 0, 7, 64, 5, -7.0 / 64},
        {"1/0", 1, 0, 0, 0, 1, 0, 0},           // a zero denominator is refused
        {"2\"1/0", 1, 0, 2, 0, 1, 2, 2},
        {"1/", 1, 0, 0, 0, 1, 0, 0},
        {"1/2x", 1, 0, 0, 0, 1, 0, 0},
        {"1'6", 1, 1, 0, 0, 1, 2, 12},          // a number without its mark is not read
        {"6\"2'", 1, 0, 6, 0, 1, 2, 6},         // the foot mark counts on the first token only
        {"1'2'", 1, 1, 0, 0, 1, 2, 12},
        {"", 1, 0, 0, 0, 1, 0, 0},
    };
    for (const FeetInchCase& c : cases) {
        // Filled with -1 so that every out-parameter is seen to be written, even when nothing is
        // read.
        int sign = 0, feet = -1, inches = -1, numerator = -1, denominator = -1;
        EXPECT_EQ(CConvert::TCharToFeetInchFrac(c.text, sign, feet, inches, numerator, denominator),
                  c.used) << c.text;
        EXPECT_EQ(sign, c.sign) << c.text;
        EXPECT_EQ(feet, c.feet) << c.text;
        EXPECT_EQ(inches, c.inches) << c.text;
        EXPECT_EQ(numerator, c.numerator) << c.text;
        EXPECT_EQ(denominator, c.denominator) << c.text;
        double value = -1;
        // The overload that gives one double must agree: 1'6"1/2 is 12 + 6 + 0.5 = 18.5 inches.
        EXPECT_EQ(CConvert::TCharToFeetInchFrac(c.text, value), c.used) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    double value = 0;
    EXPECT_THROW(CConvert::TCharToFeetInchFrac("99999999999'", value), CNumericConversionException);
}

struct OutputCase {
    double value;
    int denominator;   // 0: the fixed 64ths form
    const char* delimited;
    const char* plain;
};

// Runs one of the four inch-fraction writers, using the fixed 64ths form when denominator is 0.
std::string InchFrac(double value, int denominator, bool delimits)
{
    char out[32];
    // Prefilled with 'x' so that any text the writer leaves unterminated shows in the result.
    std::memset(out, 'x', sizeof out);
    const bool ok = denominator == 0
        ? (delimits ? CConvert::DoubleToInchFrac(value, out, sizeof out)
                    : CConvert::DoubleToInchFracNoDelimits(value, out, sizeof out))
        : (delimits ? CConvert::DoubleToInchFrac(value, out, sizeof out, denominator)
                    : CConvert::DoubleToInchFracNoDelimits(value, out, sizeof out, denominator));
    // A refusal is shown as "refused:" followed by what the buffer holds, which the table expects
    // to be empty.
    return ok ? std::string(out) : "refused:" + std::string(out);
}

TEST(CConvert, DoubleToInchFracTable)
{
    // Without a denominator, 64ths truncate: 2.999 gives 63/64, while 2.9999999 is taken as 3.
    // With a denominator the fraction rounds and reduces: 0.3 in eighths is 2.4, so 2/8, written
    // 1/4.
    const OutputCase cases[] = {
        {5.5, 0, "5\"1/2", "512"},
        {0.75, 0, "3/4", "34"},
        {0.3 + 0.45, 0, "3/4", "34"},
        {0.35 - 0.1, 0, "1/4", "14"},         // 0.24999999999999997: within the tolerance
        {0.57 - 0.07, 0, "1/2", "12"},
        {2.999, 0, "2\"63/64", "26364"},      // 64ths truncate
        {2.9999999, 0, "3\"", "3"},
        {1.0 / 64, 0, "1/64", "164"},
        {3, 0, "3\"", "3"},
        {0, 0, "", ""},
        {-5.5, 0, "-5\"1/2", "-512"},
        {-0.0000001, 0, "", ""},
        {2.99, 16, "3\"", "3"},               // a rounded full unit carries
        {2.5, 16, "2\"1/2", "212"},
        {0.3, 8, "1/4", "14"},
        {2.0 / 3, 12, "2/3", "23"},
        {-1.25, 4, "-1\"1/4", "-114"},
        {1.5, -4, "refused:", "refused:"},
    };
    for (const OutputCase& c : cases) {
        const int denominator = c.denominator;
        EXPECT_EQ(InchFrac(c.value, denominator, true), c.delimited) << c.value << " /" << denominator;
        EXPECT_EQ(InchFrac(c.value, denominator, false), c.plain) << c.value << " /" << denominator;
    }
}

// A zero denominator is refused and leaves an empty string; values too large, NaN and large
// negatives are refused too.
TEST(CConvert, InchFracRefusesAZeroDenominatorAndLengthsOutOfRange)
{
    char out[16] = "x";
    EXPECT_FALSE(CConvert::DoubleToInchFrac(2.5, out, sizeof out, 0));
    EXPECT_STREQ(out, "");
    EXPECT_FALSE(CConvert::DoubleToInchFrac(1e300, out, sizeof out));
    EXPECT_FALSE(CConvert::DoubleToInchFrac(std::nan(""), out, sizeof out));
    EXPECT_FALSE(CConvert::DoubleToInchDecimal(-1e300, out, sizeof out));
}

// A writer given too small a size writes only the terminator, so the byte after it keeps its 'x'.
TEST(CConvert, WritersHonourTheBufferSize)
{
    char out[8];
    std::memset(out, 'x', sizeof out);
    EXPECT_FALSE(CConvert::DoubleToInchFrac(5.5, out, 5));   // 5"1/2 needs 6 bytes
    EXPECT_STREQ(out, "");
    EXPECT_EQ(out[1], 'x');
    EXPECT_TRUE(CConvert::DoubleToInchFrac(5.5, out, 6));
    EXPECT_STREQ(out, "5\"1/2");
    // 1'6"1/2 is seven characters and needs eight bytes with its terminator.
    EXPECT_FALSE(CConvert::FeetInchFractToTCHAR(18.5, out, 7));
    // A size of 0 or a null buffer is refused.
    EXPECT_FALSE(CConvert::DoubleToInchDecimal(5.05, out, 0));
    EXPECT_FALSE(CConvert::DoubleToInchDecimal(5.05, nullptr, 8));
    EXPECT_TRUE(CConvert::DoubleToInchDecimal(5.05, out, 5));
}

TEST(CConvert, DoubleToInchDecimalTable)
{
    // Decimal inches round to three places and drop trailing zeros and a leading zero. 0.0005
    // rounds up to .001, while 0.0004 rounds to nothing, so its text is empty; the plain form
    // drops the point.
    const OutputCase cases[] = {
        {5.05, 0, "5.05", "505"},     {5.9996, 0, "6", "6"},      {5.5, 0, "5.5", "55"},
        {0.125, 0, ".125", "125"},    {12.3456, 0, "12.346", "12346"}, {0.05, 0, ".05", "05"},
        {0.0005, 0, ".001", "001"},   {0.0004, 0, "", ""},        {3, 0, "3", "3"},
        {0, 0, "", ""},               {-2.25, 0, "-2.25", "-225"},
    };
    for (const OutputCase& c : cases) {
        char out[32];
        EXPECT_TRUE(CConvert::DoubleToInchDecimal(c.value, out, sizeof out));
        EXPECT_STREQ(out, c.delimited) << c.value;
        EXPECT_TRUE(CConvert::DoubleToInchDecimalNoDelimits(c.value, out, sizeof out));
        EXPECT_STREQ(out, c.plain) << c.value;
    }
}

// The five expected parts are sign, feet, inches, numerator and denominator, each empty when it
// has nothing to show.
struct PartsCase {
    double value;
    const char* parts[5];
    const char* joined;
};

TEST(CConvert, FeetInchFracTable)
{
    const PartsCase cases[] = {
        {18.5, {"", "1", "6", "1", "2"}, "1'6\"1/2"},
        {-24, {"-", "2", "", "", ""}, "-2'"},
        {0.75, {"", "", "", "3", "4"}, "3/4"},
        {12, {"", "1", "", "", ""}, "1'"},
        {11.9999999, {"", "1", "", "", ""}, "1'"},
        {-0.5, {"-", "", "", "1", "2"}, "-1/2"},
        {125.015625, {"", "10", "5", "1", "64"}, "10'5\"1/64"},
        {0, {"", "", "", "", ""}, ""},
    };
    for (const PartsCase& c : cases) {
        // Eight bytes per part, passed as the size each part may fill.
        char parts[5][8];
        EXPECT_TRUE(CConvert::FeetInchFracToTCHAR(c.value, parts[0], parts[1], parts[2], parts[3],
                                                  parts[4], sizeof parts[0]));
        for (int i = 0; i < 5; ++i)
            EXPECT_STREQ(parts[i], c.parts[i]) << c.value << " part " << i;
        char joined[32];
        EXPECT_TRUE(CConvert::FeetInchFractToTCHAR(c.value, joined, sizeof joined));
        EXPECT_STREQ(joined, c.joined) << c.value;
    }
}

TEST(CConvert, FeetInchFracPartsAllOrNothing)
{
    // Two bytes per part hold one character: feet of "10" do not fit, so the whole call fails and
    // every part is left empty.
    char parts[5][2];
    EXPECT_FALSE(CConvert::FeetInchFracToTCHAR(125.5, parts[0], parts[1], parts[2], parts[3],
                                               parts[4], sizeof parts[0]));   // "10" feet
    for (const char* part : parts)
        EXPECT_STREQ(part, "");
    // A null part is refused.
    EXPECT_FALSE(CConvert::FeetInchFracToTCHAR(1.5, parts[0], nullptr, parts[2], parts[3],
                                               parts[4], sizeof parts[0]));
}

TEST(CConvert, GetCommonDenominatorTable)
{
    // Each row is numerator and denominator before and after: 48/64 reduces to 3/4, 0/64 becomes
    // 0/0, and a zero denominator leaves the fraction as it is.
    const int cases[][4] = {
        {48, 64, 3, 4}, {0, 64, 0, 0}, {2, 4, 1, 2}, {3, 64, 3, 64},
        {8, 12, 2, 3},  {5, 0, 5, 0},  {-6, 8, -3, 4},
    };
    for (const auto& c : cases) {
        int numerator = c[0], denominator = c[1];
        CConvert::GetCommonDenominator(numerator, denominator);
        EXPECT_EQ(numerator, c[2]) << c[0] << "/" << c[1];
        EXPECT_EQ(denominator, c[3]) << c[0] << "/" << c[1];
        numerator = c[0], denominator = c[1];
        UtilityGetCommonDenominator(numerator, denominator);
        EXPECT_EQ(numerator, c[2]);
    }
}

// 7.328125 is 7 and 21/64, so both the 64ths form and the three-place decimal 7.328 are exercised.
TEST(CConvert, FreeFunctionsMatchTheStatics)
{
    char a[16], b[16];
    const double value = 7.328125;
    ASSERT_TRUE(UtilityConvertToInchFrac(value, a, sizeof a));
    CConvert::DoubleToInchFrac(value, b, sizeof b);
    EXPECT_STREQ(a, b);
    ASSERT_TRUE(UtilityConvertToInchFracNoDelimits(value, a, sizeof a));
    CConvert::DoubleToInchFracNoDelimits(value, b, sizeof b);
    EXPECT_STREQ(a, b);
    ASSERT_TRUE(UtilityConvertToInchDecimal(value, a, sizeof a));
    EXPECT_STREQ(a, "7.328");
    ASSERT_TRUE(UtilityConvertToInchDecimalNoDelimits(value, a, sizeof a));
    EXPECT_STREQ(a, "7328");
}

// On this platform the call succeeds and gives kind 0, version 95 and minor 0.
TEST(CConvert, OsVersionReportsAnOtherPlatform)
{
    int kind = -1, version = -1, minor = -1;
    EXPECT_TRUE(UtilitGetOSVersion(kind, version, minor));
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(version, 95);
    EXPECT_EQ(minor, 0);
}

// Every k/64 inch up to 100 feet, either sign, written and read back, in both the
// feet-inch-fraction and the inch-fraction texts.
TEST(CConvert, SixtyFourthsRoundTripUpToOneHundredFeet)
{
    // Failures are counted so that the loop stops after ten, bounding the report.
    int failures = 0;
    // 100 feet is 100 * 12 * 64 = 76800 sixty-fourths, and both signs of each are tried.
    for (int k = 0; k <= 100 * 12 * 64 && failures < 10; ++k) {
        for (const double value : {k / 64.0, -k / 64.0}) {
            char text[32];
            double back = -1;
            ASSERT_TRUE(CConvert::FeetInchFractToTCHAR(value, text, sizeof text));
            const int used = CConvert::TCharToFeetInchFrac(text, back);
            // The reader must also use the whole text the writer produced.
            if (back != value || used != static_cast<int>(std::strlen(text))) {
                ++failures;
                ADD_FAILURE() << value << " -> " << text << " -> " << back;
            }
            ASSERT_TRUE(CConvert::DoubleToInchFrac(value, text, sizeof text));
            // The inch-fraction text is read back with the feet-inch reader, and only the value is
            // compared.
            CConvert::TCharToFeetInchFrac(text, back);
            if (back != value) {
                ++failures;
                ADD_FAILURE() << value << " -> " << text << " -> " << back;
            }
        }
    }
}

}  // namespace
