/*
 * Checks how LenboxProperties are written to and read from an fw::Archive. WriteProperties lays
 * every property out at fixed byte positions, and ReadProperties reads them back. ReadProperties
 * throws fw::ArchiveException for a truncated stream or a foreign layout, but substitutes the
 * field's default for a value the control cannot take. The tests compare against one reference
 * stream whose properties all differ from their defaults, patching single bytes of it at known
 * offsets. They also run the results through LenboxModel so that the stream and the control's own
 * checks agree.
 */
#include "lenbox/LenboxModel.h"
#include "lenbox/PropertyStream.h"

#include "fw/core/Archive.h"

#include "tests/support/HexBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace lenbox {

namespace {

// Serializes into a fresh archive and takes its bytes, so each call's output starts at offset
// zero.
std::vector<std::uint8_t> Stored(const LenboxProperties& p)
{
    fw::Archive ar;
    WriteProperties(ar, p);
    return ar.TakeBytes();
}

// Reads properties from the start of the given bytes; any archive exception propagates to the
// caller, which the refusal tests rely on.
LenboxProperties Loaded(std::vector<std::uint8_t> bytes)
{
    fw::Archive ar(std::move(bytes));
    return ReadProperties(ar);
}

// Every property changed from its default.
LenboxProperties AllChanged()
{
    // Starting from defaults and overwriting every field means a field that the writer or reader
    // skipped shows up as a mismatch in the equality checks.
    LenboxProperties p;
    p.stock.extentX = 5080;
    p.stock.extentY = 1270;
    p.stock.backColor = 0x00C0C0C0;
    p.stock.foreColor = 0x000000FF;
    p.stock.font = {"Arial", 100000, 700, 2, true, false, false};
    p.stock.borderStyle = 0;
    p.stock.appearance = 0;
    p.initialValue = 12.5;
    p.maxInches = 600.0;
    p.minInches = -6.0;
    p.justifyType = 1;
    p.backGround = 0;
    p.toolTips = true;
    p.packed = true;
    p.autoSize = false;
    p.enableInput = false;
    p.formatFeet = "999'99\"99/99";
    p.formatInch = "990.09";
    p.formatMetric = "9990.0";
    p.maxDenominator = 32;
    p.defaultDenominator = 16;
    p.dimensionType = 2;
    p.decimalInchAppendage = "in";
    p.metricAppendage = "mm";
    return p;
}

const char* const kAllChangedBytes =
    "00 00 00 00  00 00 01 00  D8 13 00 00  F6 04 00 00"   // zero, version, extent 5080 x 1270
    "  1F 00 00 00  C0 C0 C0 00  FF 00 00 00"              // stock mask, BackColor, ForeColor
    "  01 02 00 02 BC 02 A0 86 01 00 05 41 72 69 61 6C"    // font: v1, charset 2, italic, 700, 10 pt, Arial
    "  00 00  00 00"                                       // BorderStyle, Appearance
    "  00 00 00 00 00 00 29 40"                            // InitialValue 12.5
    "  00 00 00 00 00 C0 82 40"                            // MaxInches 600
    "  00 00 00 00 00 00 18 C0"                            // MinInches -6
    "  01 00 00 00  00 00 00 00"                           // JustifyType 1, BackGround 0
    "  01 01 00 00"                                        // ToolTips, Packed, AutoSize, EnableInput
    "  0C 39 39 39 27 39 39 22 39 39 2F 39 39"             // FormatFeet 999'99\"99/99
    "  06 39 39 30 2E 30 39  06 39 39 39 30 2E 30"         // FormatInch 990.09, FormatMetric 9990.0
    "  20 00 00 00  10 00 00 00  02 00 00 00"              // MaxDenominator, DefaultDenominator, DimensionType
    "  02 69 6E  02 6D 6D";                                // "in", "mm"

// Where the four flags stand: after the fixed part, the font name and the five numbers.
std::size_t FlagsOffset(const LenboxProperties& p)
{
    // The font name is stored at its own length, so the offset moves with it: for AllChanged,
    // "Arial" gives 39 + 5 + 4 + 24 + 8 = 80, and the "flag" case below patches 81, the second
    // flag.
    return 39 + p.stock.font.name.size() + 4 + 3 * 8 + 2 * 4;
}

} // namespace

TEST(PropertyStream, StoresEveryPropertyByteForByte)
{
    EXPECT_EQ(Stored(AllChanged()), Hex(kAllChangedBytes));
    EXPECT_EQ(Loaded(Hex(kAllChangedBytes)), AllChanged());
}

TEST(PropertyStream, TheDefaultsAndTheFourFlags)
{
    LenboxProperties p;
    // The defaults already have AutoSize and EnableInput set, so turning on the other two makes
    // all four flags 1.
    p.toolTips = p.packed = true;
    const std::vector<std::uint8_t> bytes = Stored(p);
    const auto flags = bytes.begin() + std::ptrdiff_t(FlagsOffset(p));
    EXPECT_EQ(std::vector<std::uint8_t>(flags, flags + 4), Hex("01 01 01 01"));
    EXPECT_EQ(Loaded(bytes), p);
    // After the flags come the default strings, each with a one-byte length. The 11-character feet
    // and inch masks take 12 bytes each and the metric mask 6. The three 4-byte integers take 12,
    // and the two 4-character appendages take 5 each.
    EXPECT_EQ(bytes.size(), FlagsOffset(p) + 4 + 12 + 12 + 6 + 12 + 5 + 5);
}

TEST(PropertyStream, MasksAreStoredWithoutTheSignPosition)
{
    LenboxProperties p;
    // The leading blank and minus are the sign position; the stored mask drops them, so 13
    // characters become an 11-byte string.
    p.formatFeet = " -99'99\"99/99";
    const std::vector<std::uint8_t> bytes = Stored(p);
    const auto feet = bytes.begin() + std::ptrdiff_t(FlagsOffset(p) + 4);
    EXPECT_EQ(std::vector<std::uint8_t>(feet, feet + 12), Hex("0B 39 39 27 39 39 22 39 39 2F 39 39"));
}

TEST(PropertyStream, AControlRoundTripsThroughItsStream)
{
    LenboxModel model;
    model.LoadProperties(AllChanged());
    // After loading, the control's current value is the stored initial value.
    EXPECT_DOUBLE_EQ(model.GetDecimalInches(), 12.5);
    fw::Archive ar;
    WriteProperties(ar, model.GetProperties());
    EXPECT_EQ(ar.Bytes(), Hex(kAllChangedBytes));

    LenboxModel copy;
    copy.LoadProperties(Loaded(ar.TakeBytes()));
    EXPECT_EQ(copy.GetProperties(), AllChanged());
    EXPECT_EQ(copy.DisplayText(false), model.DisplayText(false));
}

TEST(PropertyStream, EveryTruncationIsRefused)
{
    const std::vector<std::uint8_t> bytes = Hex(kAllChangedBytes);
    // Every prefix shorter than the full stream, the empty one included, must throw rather than
    // yield partly defaulted properties.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_THROW(Loaded({bytes.begin(), bytes.begin() + std::ptrdiff_t(size)}), fw::ArchiveException) << size;
}

void Patch(std::vector<std::uint8_t>& bytes, std::size_t offset, const char* hex)
{
    const std::vector<std::uint8_t> patch = Hex(hex);
    // Overwrites in place from the offset; the patch must fit inside the vector, since std::copy
    // does not grow it.
    std::copy(patch.begin(), patch.end(), bytes.begin() + std::ptrdiff_t(offset));
}

TEST(PropertyStream, AStreamOfAnotherLayoutIsRefused)
{
    // A changed version byte is reported as badSchema, while a nonzero leading word, an unknown
    // stock-mask bit or another font version is badValue.
    struct Case {
        const char* what;
        std::size_t offset;
        const char* bytes;
        fw::ArchiveException::Cause cause;
    } cases[] = {
        {"leading word", 0, "01", fw::ArchiveException::badValue},
        {"version", 6, "02", fw::ArchiveException::badSchema},
        {"stock mask", 16, "3F", fw::ArchiveException::badValue},
        {"font version", 28, "02", fw::ArchiveException::badValue},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = Hex(kAllChangedBytes);
        Patch(bytes, c.offset, c.bytes);
        try {
            Loaded(bytes);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const fw::ArchiveException& e) {
            EXPECT_EQ(e.cause(), c.cause) << c.what;
        }
    }
}

TEST(PropertyStream, AValueTheControlCannotTakeLoadsAsItsDefault)
{
    // d holds the defaults that each expectation copies back into the field the patch spoiled.
    const LenboxProperties d;
    struct Case {
        const char* what;
        std::size_t offset;
        const char* bytes;
        void (*expect)(LenboxProperties&, const LenboxProperties&);
    } cases[] = {
        {"extent", 11, "80", [](LenboxProperties& p, const LenboxProperties& d) { p.stock.extentX = d.stock.extentX; }},
        {"colour", 23, "01", [](LenboxProperties& p, const LenboxProperties& d) { p.stock.backColor = d.stock.backColor; }},
        {"font flags", 31, "10", [](LenboxProperties& p, const LenboxProperties& d) { p.stock.font = d.stock.font; }},
        {"font weight", 32, "E9 03", [](LenboxProperties& p, const LenboxProperties& d) { p.stock.font = d.stock.font; }},
        {"border style", 44, "02", [](LenboxProperties& p, const LenboxProperties& d) { p.stock.borderStyle = d.stock.borderStyle; }},
        {"appearance", 46, "FF FF", [](LenboxProperties& p, const LenboxProperties& d) { p.stock.appearance = d.stock.appearance; }},
        {"NaN", 54, "F8 7F", [](LenboxProperties& p, const LenboxProperties& d) { p.initialValue = d.initialValue; }},
        {"9e307 inches", 62, "E0 7F", [](LenboxProperties& p, const LenboxProperties& d) { p.maxInches = d.maxInches; }},
        {"minimum 65536 above the maximum", 70, "F0 40", [](LenboxProperties& p, const LenboxProperties& d) {
             // A minimum above the maximum is dropped as a pair, so both limits go back to their
             // defaults rather than only the minimum.
             p.minInches = d.minInches;
             p.maxInches = d.maxInches;
         }},
        {"flag", 81, "02", [](LenboxProperties& p, const LenboxProperties& d) { p.packed = d.packed; }},
        {"dimension type", 119, "03", [](LenboxProperties& p, const LenboxProperties& d) { p.dimensionType = d.dimensionType; }},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = Hex(kAllChangedBytes);
        Patch(bytes, c.offset, c.bytes);
        // The expectation is the reference properties with only the damaged field reset; every
        // later field must still match, which shows the reader stays in step past the bad value.
        LenboxProperties expected = AllChanged();
        c.expect(expected, d);
        LenboxProperties loaded;
        ASSERT_NO_THROW(loaded = Loaded(bytes)) << c.what;
        EXPECT_EQ(loaded, expected) << c.what;
        LenboxModel model;
        // The defaulted result must also pass the control's own checks, so the stream never hands
        // the model something it would refuse.
        ASSERT_NO_THROW(model.LoadProperties(loaded)) << c.what;
        EXPECT_EQ(model.GetProperties(), expected) << c.what;
    }
}

TEST(PropertyStream, OverlongStringsLoadAsTheirDefaults)
{
    const LenboxProperties d;
    LenboxProperties p;
    p.formatInch = std::string(65, '9');
    // A 65-character inch mask is read but loaded as the default mask.
    EXPECT_EQ(Loaded(Stored(p)).formatInch, d.formatInch);
    p = LenboxProperties{};
    p.metricAppendage = std::string(33, 'x');
    // Only the appendage was overlong and it reverts, so the whole result equals the defaults.
    EXPECT_EQ(Loaded(Stored(p)), d);
    p.metricAppendage = std::string(32, 'x');
    // 32 characters are still accepted, so 32 is the longest metric appendage kept.
    EXPECT_EQ(Loaded(Stored(p)), p);
    p.formatFeet = std::string(300, '9');   // the long string form is read, then replaced
    p.metricAppendage = "mm";
    LenboxProperties expected = p;
    expected.formatFeet = d.formatFeet;
    // The 300-character mask takes the long length form; after replacing it, the reader still
    // finds the later fields, so the "mm" appendage survives.
    EXPECT_EQ(Loaded(Stored(p)), expected);
}

// The values the property page never offers: from a stream each loads as its default; handed to
// the control, in its properties or through its setter, each is refused with the control's error.
// Some cases come with a feet mask without a fraction, which leaves the denominators unchecked by
// the width of their field.
TEST(PropertyStream, ValuesOutsideThePagesRangesAreRefused)
{
    constexpr const char* kNoFraction = "99'99\"";
    struct Case {
        const char* what;
        void (*put)(LenboxProperties&);
        void (*set)(LenboxModel&);
        int number;
        const char* formatFeet = nullptr;
    } cases[] = {
        {"MaxDenominator 2^30", [](LenboxProperties& p) { p.maxDenominator = 1 << 30; },
         [](LenboxModel& m) { m.SetMaxDenominator(1 << 30); }, 1003, kNoFraction},
        {"MaxDenominator 128", [](LenboxProperties& p) { p.maxDenominator = 128; },
         [](LenboxModel& m) { m.SetMaxDenominator(128); }, 1003, kNoFraction},
        {"MaxDenominator 1", [](LenboxProperties& p) { p.maxDenominator = 1; },
         [](LenboxModel& m) { m.SetMaxDenominator(1); }, 1003},
        {"DefaultDenominator 2^30", [](LenboxProperties& p) { p.defaultDenominator = 1 << 30; },
         [](LenboxModel& m) { m.SetDefaultDenominator(1 << 30); }, 1005, kNoFraction},
        {"DefaultDenominator 1", [](LenboxProperties& p) { p.defaultDenominator = 1; },
         [](LenboxModel& m) { m.SetDefaultDenominator(1); }, 1005},
        {"JustifyType 3", [](LenboxProperties& p) { p.justifyType = 3; },
         [](LenboxModel& m) { m.SetJustifyType(3); }, 380},
        {"JustifyType -1", [](LenboxProperties& p) { p.justifyType = -1; },
         [](LenboxModel& m) { m.SetJustifyType(-1); }, 380},
        {"BackGround 2", [](LenboxProperties& p) { p.backGround = 2; },
         [](LenboxModel& m) { m.SetBackGround(2); }, 380},
        {"BackGround -1", [](LenboxProperties& p) { p.backGround = -1; },
         [](LenboxModel& m) { m.SetBackGround(-1); }, 380},
        {"DimensionType 3", [](LenboxProperties& p) { p.dimensionType = 3; },
         [](LenboxModel& m) { m.SetDimensionType(3); }, 380},
    };
    for (const Case& c : cases) {
        LenboxProperties base;   // what the stream holds besides the value out of range
        if (c.formatFeet)
            base.formatFeet = c.formatFeet;
        LenboxProperties p = base;
        c.put(p);
        LenboxProperties loaded;
        ASSERT_NO_THROW(loaded = Loaded(Stored(p))) << c.what;
        // The out-of-range value loads as its default, which here makes the result exactly base.
        EXPECT_EQ(loaded, base) << c.what;

        LenboxModel model;
        // The model starts from base, so any change a refusal leaked would show against base
        // below.
        model.LoadProperties(base);
        // Both routes, whole properties and the single setter, must throw a LenboxError with the
        // case's number and leave the model unchanged.
        const std::function<void(LenboxModel&)> refused[] = {[&p](LenboxModel& m) { m.LoadProperties(p); }, c.set};
        for (const auto& apply : refused) {
            try {
                apply(model);
                ADD_FAILURE() << c.what << " was accepted";
            } catch (const LenboxError& e) {
                EXPECT_EQ(e.Number(), c.number) << c.what;
            }
            EXPECT_EQ(model.GetProperties(), base) << c.what;
            // Loading base is itself expected not to mark the model modified, so this also
            // requires each refused call to leave that flag alone.
            EXPECT_FALSE(model.IsModified()) << c.what;
        }
    }
}

} // namespace lenbox
