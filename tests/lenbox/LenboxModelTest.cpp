/*
 * Tests LenboxModel as a plain object, with no window: its defaults, setters that refuse bad
 * values with numbered errors, and how one length is kept in step across the feet-inch-fraction,
 * decimal-inch and metric forms. Each test gets a fresh ModelTest fixture whose model reports to a
 * RecordedEvents recorder, so a test can count Changed calls and inspect every value error
 * afterwards. Typing is driven the way a control would drive it: FocusIn, then TypeChar for each
 * key, then FocusOut. Range errors are raised on FocusOut or by the string setters, not while
 * typing.
 */
#include "lenbox/LenboxModel.h"
#include "lenbox/PropPageValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace lenbox {

namespace {

// Keeps one ValueError entry for each DecimalInchValueError call and counts Changed calls, so a
// test can check how many events fired and with which texts.
struct RecordedEvents : LenboxEvents {
    struct ValueError {
        double inches;
        std::string input, minText, maxText;
    };
    std::vector<ValueError> valueErrors;
    int changed = 0;

    void DecimalInchValueError(double inches, const std::string& input, const std::string& minText,
                               const std::string& maxText) override
    {
        valueErrors.push_back({inches, input, minText, maxText});
    }
    void Changed() override { ++changed; }
};

struct ModelTest : ::testing::Test {
    // Only the address of events is handed over here, so every model call in a test body reports
    // to this recorder.
    ModelTest() { model.SetEvents(&events); }

    // Focuses the control and types the keys over its whole edit range.
    void TypeOver(const std::string& keys)
    {
        // The first key replaces the whole range FocusIn returns. Setting end to start afterwards
        // empties the range, so the later keys replace nothing.
        EditRange range = model.FocusIn();
        int start = range.first, end = range.last;
        for (char key : keys) {
            model.TypeChar(key, false, start, end);
            end = start;
        }
    }
    // The tolerances follow each form's precision: half of a 1/64 inch step for the fraction, and
    // half a millimetre for the whole-millimetre metric mask (30.5 in is 774.7 mm, shown as 775).
    void ExpectAllForms(double inches)
    {
        EXPECT_NEAR(model.FeetInchFrac().GetValue(), inches, 1.0 / 128);
        EXPECT_NEAR(model.DecimalInch().GetValue(), inches, 1e-6);
        EXPECT_NEAR(model.Metric().GetValue(), inches * 25.4, 0.5);
    }

    LenboxModel model;
    RecordedEvents events;
};

} // namespace

// A default-built model must equal a default-constructed LenboxProperties, and it must start
// unmodified.
TEST_F(ModelTest, StartsWithTheDefaults)
{
    EXPECT_TRUE(model.GetAutoSize());
    EXPECT_EQ(model.GetBackGround(), 1);
    EXPECT_EQ(model.GetDecimalInchAppendage(), "(In)");
    EXPECT_EQ(model.GetDecimalInches(), 0.0);
    EXPECT_EQ(model.GetDefaultDenominator(), 64);
    EXPECT_EQ(model.GetDimensionType(), 0);
    EXPECT_TRUE(model.GetEnableInput());
    EXPECT_EQ(model.GetFormatFeet(), "99'99\"99/99");
    EXPECT_EQ(model.GetFormatInch(), "9990.099999");
    EXPECT_EQ(model.GetFormatMetric(), "99990");
    EXPECT_EQ(model.GetInitialValue(), 0.0);
    EXPECT_EQ(model.GetJustifyType(), 0);
    EXPECT_EQ(model.GetMaxDenominator(), 64);
    EXPECT_EQ(model.GetMaxInches(), 1200.0);
    EXPECT_EQ(model.GetMetricAppendage(), "(mm)");
    EXPECT_EQ(model.GetMinInches(), 0.0);
    EXPECT_FALSE(model.GetPacked());
    EXPECT_FALSE(model.GetToolTips());
    EXPECT_EQ(model.GetGetFloatDecInch(), 0.0f);
    EXPECT_FALSE(model.IsModified());
    EXPECT_EQ(model.GetProperties(), LenboxProperties{});
}

// The tool tip holds the packed texts of the two forms that are not current, separated by a comma.
// The feet form comes first whenever it is one of them.
TEST_F(ModelTest, TheToolTipShowsTheTwoOtherForms)
{
    ASSERT_TRUE(model.SetDecimalInches(30.5));
    EXPECT_EQ(model.ToolTipText(), "30.5(In),775(mm)");
    model.SetDimensionType(DecimalInchType);
    EXPECT_EQ(model.ToolTipText(), "2'6\"1/2,775(mm)");
    model.SetDimensionType(MetricType);
    EXPECT_DOUBLE_EQ(model.GetDecimalInches(), 775 / 25.4);   // the metric form's whole millimetres
    EXPECT_EQ(model.ToolTipText(), "2'6\"1/2,30.5(In)");
}

// Each case runs on its own fresh LenboxModel. The checks after the catch show that a refused
// setter leaves every property at its default and does not set Modified. Mask and limit errors use
// the numbers 1000 to 1005, and other invalid values use 380.
TEST_F(ModelTest, SettersRefuseWhatTheControlCannotTake)
{
    struct Case {
        const char* what;
        std::function<void(LenboxModel&)> set;
        int number;
    } cases[] = {
        {"FormatFeet", [](LenboxModel& m) { m.SetFormatFeet("99'99"); }, 1000},
        {"FormatFeet 09", [](LenboxModel& m) { m.SetFormatFeet("09'99\""); }, 1000},
        {"FormatInch", [](LenboxModel& m) { m.SetFormatInch("9990.90"); }, 1001},
        {"FormatInch letters", [](LenboxModel& m) { m.SetFormatInch("99a.9"); }, 1001},
        {"FormatMetric", [](LenboxModel& m) { m.SetFormatMetric(".99"); }, 1002},
        {"MaxDenominator", [](LenboxModel& m) { m.SetMaxDenominator(48); }, 1003},
        {"MaxDenominator wide", [](LenboxModel& m) { m.SetMaxDenominator(128); }, 1003},
        {"MinInches", [](LenboxModel& m) { m.SetMinInches(1200.5); }, 1004},
        {"MaxInches", [](LenboxModel& m) { m.SetMaxInches(-1.0); }, 1004},
        {"DefaultDenominator", [](LenboxModel& m) { m.SetDefaultDenominator(0); }, 1005},
        {"DimensionType", [](LenboxModel& m) { m.SetDimensionType(3); }, 380},
        {"DimensionType negative", [](LenboxModel& m) { m.SetDimensionType(-1); }, 380},
        {"MinInches NaN", [](LenboxModel& m) { m.SetMinInches(std::nan("")); }, 380},
        {"InitialValue inf", [](LenboxModel& m) { m.SetInitialValue(INFINITY); }, 380},
        {"InitialValue beyond the range of lengths", [](LenboxModel& m) { m.SetInitialValue(-2e6); }, 380},
        {"MaxInches beyond the range of lengths", [](LenboxModel& m) { m.SetMaxInches(1e300); }, 380},
        {"appendage", [](LenboxModel& m) { m.SetMetricAppendage(std::string(33, 'x')); }, 380},
        {"BorderStyle", [](LenboxModel& m) { m.SetBorderStyle(2); }, 380},
        {"BackColor", [](LenboxModel& m) { m.SetBackColor(0x01000000); }, 380},
    };
    for (const Case& c : cases) {
        LenboxModel m;
        try {
            c.set(m);
            // This is reached only when the setter returned without throwing.
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const LenboxError& e) {
            EXPECT_EQ(e.Number(), c.number) << c.what;
            // The status is the number OR'ed into 0x800A0000; for example, 1003 gives 0x800A03EB.
            EXPECT_EQ(std::uint32_t(e.Status()), 0x800A0000u | std::uint32_t(c.number)) << c.what;
        }
        EXPECT_EQ(m.GetProperties(), LenboxProperties{}) << c.what;
        EXPECT_FALSE(m.IsModified()) << c.what;
    }
}

TEST_F(ModelTest, ErrorsCarryTheirDescriptions)
{
    EXPECT_EQ(LenboxError(LenboxErrorNumber::MinAboveMax).Description(), "Min Inches is greater than Max Inches\n");
    EXPECT_EQ(LenboxError(LenboxErrorNumber::IllegalFeetFormat).Description(), "Illegal Feet Format\nEx:99'99\"99/99");
    // 0x3EB is 1003, the same number the MaxDenominator cases expect.
    EXPECT_EQ(LenboxError(LenboxErrorNumber::DenominatorNotPower).Status(), std::int32_t(0x800A03EBu));
    EXPECT_EQ(LenboxError(LenboxErrorNumber::DefaultDenominatorNotPower).Description(),
              "Default Denominator Not Power\nEx. 2 4  8  16  32 64");
}

// A maximum equal to the minimum is accepted. The refused 99.0 leaves the maximum at its default,
// so the later 100.0 still succeeds.
TEST_F(ModelTest, LimitsMayMeetButNotCross)
{
    model.SetMinInches(100.0);
    EXPECT_THROW(model.SetMaxInches(99.0), LenboxError);
    model.SetMaxInches(100.0);
    EXPECT_EQ(model.GetMaxInches(), 100.0);
    EXPECT_TRUE(model.IsModified());
}

// A negative minimum adds a leading sign position to each edit text, while the stored masks stay
// as they were. With the sign position, the default decimal mask writes 30.5 as one blank, "  30",
// ".5" and five blanks.
TEST_F(ModelTest, ANegativeMinimumGivesEveryFormASignPosition)
{
    ASSERT_TRUE(model.SetDecimalInches(30.5));
    model.SetMinInches(-10.0);
    EXPECT_EQ(model.FeetInchFrac().GetEditText(), "  2' 6\" 1/2 ");
    EXPECT_EQ(model.DecimalInch().GetEditText(), "   30.5     (In)");
    EXPECT_EQ(model.Metric().GetEditText(), "   775(mm)");
    EXPECT_EQ(model.GetFormatFeet(), "99'99\"99/99");
    EXPECT_EQ(model.GetProperties().formatInch, "9990.099999");
    ASSERT_TRUE(model.SetDecimalInches(-2.0));
    // For -2.0, the '-' takes the sign position, 2 fills the inch field, and the empty feet and
    // fraction fields are left blank.
    EXPECT_EQ(model.FeetInchFrac().GetEditText(), "-  ' 2\"  /  ");
    model.SetMinInches(0.0);
    EXPECT_FALSE(model.FeetInchFrac().IsSigned());
    EXPECT_EQ(model.GetDecimalInches(), 0.0);   // a negative value cannot stay without a sign
}

// The first mask holds blanks and is still accepted. Once the minimum is negative, the same mask
// written with a leading '-' counts as equal, so Modified stays false.
TEST_F(ModelTest, AnEqualMaskChangesNothing)
{
    model.SetFormatFeet(" 99' 99\"99/99 ");
    model.SetMinInches(-1.0);
    model.SetModified(false);
    model.SetFormatFeet("-99'99\"99/99");
    model.SetFormatInch("9990.099999");
    EXPECT_FALSE(model.IsModified());
    model.SetFormatInch("9990.09");
    EXPECT_TRUE(model.IsModified());
    // "9990.09" with the sign position gives a blank sign, "   0", ".", "0" and a blank second
    // fraction place, then the appendage.
    EXPECT_EQ(model.DecimalInch().GetEditText(), "    0.0 (In)");
}

// An empty or all-blank decimal mask is replaced by "99990.099999", which has one more integer
// digit than the default inch mask. So 30.5 becomes "   30" plus ".5     ".
TEST_F(ModelTest, AnEmptyDecimalMaskIsTheBuiltInOne)
{
    ASSERT_TRUE(model.SetDecimalInches(30.5));
    model.SetFormatInch("");
    model.SetFormatMetric(" ");
    EXPECT_EQ(model.GetFormatInch(), "99990.099999");
    EXPECT_EQ(model.GetFormatMetric(), "99990.099999");
    EXPECT_EQ(model.DecimalInch().GetEditText(), "   30.5     (In)");
    EXPECT_TRUE(model.IsModified());
    ExpectAllForms(30.5);
}

// The property page hands the control the feet mask before the maximum denominator, which stays
// 64 however narrow the mask's denominator field.
TEST_F(ModelTest, ANarrowDenominatorFieldRefusesNoValue)
{
    // ApplyTo returns an empty string here, and the test requires it before going on.
    GeneralPageValues page = GeneralPageValues::From(model);
    page.formatFeet = "99'99\"99/9";
    ASSERT_EQ(page.ApplyTo(model), "");
    ASSERT_EQ(model.GetMaxDenominator(), 64);
    // 30.0625 is 2 ft 6 1/16 in, a denominator the one-digit field cannot hold, yet the value is
    // still kept and accepted.
    EXPECT_TRUE(model.SetDecimalInches(30.0625));
    ExpectAllForms(30.0625);
    EXPECT_EQ(model.FeetInchFrac().GetEditText(), " 2' 6\" 1/2");
    model.SetDimensionType(DecimalInchType);
    TypeOver("1.5625");
    EXPECT_DOUBLE_EQ(model.GetDecimalInches(), 1.5625);
    ExpectAllForms(1.5625);
}

// SetDecimalInches ignores MinInches and MaxInches: 1440 and -6.5 lie outside the default 0 to
// 1200 range, yet no value error fires and Modified stays false. The edit texts widen or gain a
// sign beyond the masks to show them.
TEST_F(ModelTest, DecimalInchesIsNotRangeCheckedAndWrittenInFull)
{
    struct Case {
        double inches;
        const char* feet;     // the edit texts of the default masks, widened where needed
        const char* decimal;
        const char* metric;
    } cases[] = {
        {1440.0, "120'  \"  /  ", "1440.0     (In)", "36576(mm)"},   // 120 ft: three feet digits
        {5000.0, "416' 8\"  /  ", "5000.0     (In)", "127000(mm)"},
        {-6.5, "-  ' 6\" 1/2 ", "-   6.5     (In)", "-  165(mm)"},   // unsigned masks get a sign
        {1e6, "83333' 4\"  /  ", "1000000.0     (In)", "25400000(mm)"},
    };
    for (const Case& c : cases) {
        // Clearing Modified before each case lets the check below show that SetDecimalInches
        // itself leaves it false.
        model.SetModified(false);
        EXPECT_TRUE(model.SetDecimalInches(c.inches)) << c.inches;
        ExpectAllForms(c.inches);
        EXPECT_EQ(model.FeetInchFrac().GetEditText(), c.feet);
        EXPECT_EQ(model.DecimalInch().GetEditText(), c.decimal);
        EXPECT_EQ(model.Metric().GetEditText(), c.metric);
        EXPECT_EQ(model.GetFormatFeet(), "99'99\"99/99");   // the masks stay
        EXPECT_TRUE(events.valueErrors.empty());
        EXPECT_FALSE(model.IsModified());
        for (int type : {FeetInchFracType, DecimalInchType, MetricType}) {
            model.SetDimensionType(type);   // every form reads the value back unchanged
            // Reading the value back through the metric form rounds to whole millimetres; for
            // example, -6.5 in is -165.1 mm, shown as 165, which reads back as about -6.496 in.
            EXPECT_NEAR(model.GetDecimalInches(), c.inches, 0.5 / 25.4) << type;
        }
        model.SetDimensionType(FeetInchFracType);
    }
    ASSERT_TRUE(model.SetDecimalInches(30.5));
    // Only values outside the range of lengths, or NaN, are refused: 1e6 was accepted above, but
    // 2e6 is not.
    for (double refused : {2e6, -2e6, std::nan("")})
        EXPECT_FALSE(model.SetDecimalInches(refused));   // beyond the range of lengths
    ExpectAllForms(30.5);
}

// Switching the form carries the current form's shown value, not the one first set. 30.515625 in
// becomes 775 mm, which reads back as 775/25.4 = 30.511811 in.
TEST_F(ModelTest, SwitchingTheFormCarriesTheValue)
{
    ASSERT_TRUE(model.SetDecimalInches(30.515625));
    model.SetDimensionType(MetricType);
    EXPECT_EQ(model.DisplayText(true), "  775(mm)");
    EXPECT_EQ(model.DisplayText(false), "  775(mm)");   // not packed: the edit text
    model.SetDimensionType(DecimalInchType);
    EXPECT_EQ(model.DisplayText(true), "  30.511811(In)");
    EXPECT_EQ(model.GetDecimalInchString(), "  30.511811(In)");
    model.SetPacked(true);
    model.SetJustifyType(2);
    EXPECT_EQ(model.GetDecimalInchString(), "  30.511811(In)");
    // 0.511811 in times 64 is about 32.76, so the feet form shows 33/64.
    EXPECT_EQ(model.GetFeetInchFracString(), "  2'6\"33/64");
}

TEST_F(ModelTest, TypingCarriesTheValueToTheOtherForms)
{
    model.SetDimensionType(DecimalInchType);
    // TypeOver sends '3', '0', '.', '5' into the decimal form, and each of the other two forms
    // follows.
    TypeOver("30.5");
    EXPECT_DOUBLE_EQ(model.GetDecimalInches(), 30.5);
    ExpectAllForms(30.5);
    EXPECT_EQ(model.ToolTipText(), "2'6\"1/2,775(mm)");
}

TEST_F(ModelTest, ADigitIsCarriedToAFormThatMustWidenForIt)
{
    // The maximum is raised first so that 1440 is in range and FocusOut raises no error.
    model.SetMaxInches(2000.0);
    model.SetDimensionType(DecimalInchType);
    TypeOver("1440");   // 120 ft: wider than the two feet digits
    ExpectAllForms(1440.0);
    EXPECT_EQ(model.FeetInchFrac().GetEditText(), "120'  \"  /  ");
    model.FocusOut();
    EXPECT_TRUE(events.valueErrors.empty());
    model.SetDimensionType(FeetInchFracType);
    EXPECT_DOUBLE_EQ(model.GetDecimalInches(), 1440.0);
    EXPECT_EQ(model.GetFeetInchFracString(), "120'  \"  /  ");
    model.SetPacked(true);
    // With Packed set, DisplayText(false) gives the packed text padded to the same twelve
    // characters as the edit text.
    EXPECT_EQ(model.DisplayText(false), "120'        ");
}

// Changed fires at most once between a FocusIn and its FocusOut. The second key of "12" and the
// Backspace in the same focus period fire nothing more.
TEST_F(ModelTest, ChangedFiresOncePerFocusPeriod)
{
    TypeOver("x");
    EXPECT_EQ(events.changed, 0);   // refused keys fire nothing
    TypeOver("12");
    EXPECT_EQ(events.changed, 1);
    model.FocusOut();
    model.FocusIn();
    model.Delete(0, 0);
    EXPECT_EQ(events.changed, 2);
    model.Backspace(1, 1);
    EXPECT_EQ(events.changed, 2);
}

TEST_F(ModelTest, LeavingWithAValueOutOfRangeClampsIt)
{
    // The three-digit feet mask lets the feet form hold 1300 in (108 ft 4 in) without widening.
    model.SetFormatFeet("999'99\"99/99");
    model.SetDimensionType(DecimalInchType);
    TypeOver("1300");
    // Leaving focus with 1300 > 1200 raises one value error, which carries the decimal edit text
    // and the limits in packed decimal form, and the value is clamped to the maximum.
    model.FocusOut();
    ASSERT_EQ(events.valueErrors.size(), 1u);
    EXPECT_EQ(events.valueErrors[0].inches, 1300.0);
    EXPECT_EQ(events.valueErrors[0].input, "1300.      (In)");
    EXPECT_EQ(events.valueErrors[0].minText, "0.0(In)");
    EXPECT_EQ(events.valueErrors[0].maxText, "1200.0(In)");
    ExpectAllForms(1200.0);

    model.SetMinInches(10.0);
    // 2 lies below the new minimum of 10, so it is clamped up with a second error, while 20 is in
    // range and adds none.
    TypeOver("2");
    model.FocusOut();
    EXPECT_EQ(events.valueErrors.size(), 2u);
    ExpectAllForms(10.0);
    TypeOver("20");
    model.FocusOut();
    EXPECT_EQ(events.valueErrors.size(), 2u);
    ExpectAllForms(20.0);
}

// Each string setter that gets a value outside the limits returns false, reports the parsed value
// through DecimalInchValueError and leaves all three forms at 30.5. The limit texts are written in
// the current feet form.
TEST_F(ModelTest, TextOutsideTheLimitsLeavesTheFormsAsTheyWere)
{
    ASSERT_TRUE(model.SetDecimalInches(30.5));
    struct Case {
        std::function<bool(LenboxModel&)> set;
        double inches;
    } cases[] = {
        {[](LenboxModel& m) { return m.SetFeetInchFracString("-2'6"); }, -30.0},
        {[](LenboxModel& m) { return m.SetDecimalInchString("1300"); }, 1300.0},
        {[](LenboxModel& m) { return m.SetMetricString("-5.5"); }, -5.5 / 25.4},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.set(model));
        ASSERT_FALSE(events.valueErrors.empty());
        EXPECT_DOUBLE_EQ(events.valueErrors.back().inches, c.inches);
        EXPECT_EQ(events.valueErrors.back().minText, "");   // 0.0 packed in feet-inch-fraction
        EXPECT_EQ(events.valueErrors.back().maxText, "100'");   // written in full
        ExpectAllForms(30.5);
    }
}

TEST_F(ModelTest, TextInsideTheLimitsSetsAllThreeForms)
{
    // 5 ft 6 1/4 in is 66.25 in. The metric string may carry its "(mm)" appendage, and "-0" reads
    // as zero.
    EXPECT_TRUE(model.SetFeetInchFracString("5'6\"1/4"));
    ExpectAllForms(66.25);
    EXPECT_TRUE(model.SetMetricString("775(mm)"));
    ExpectAllForms(775 / 25.4);
    EXPECT_TRUE(model.SetDecimalInchString("-0"));
    ExpectAllForms(0.0);
    // Text that cannot be parsed returns false but raises no value error.
    EXPECT_FALSE(model.SetFeetInchFracString("5'x"));
    EXPECT_TRUE(events.valueErrors.empty());
}

TEST_F(ModelTest, NothingIsTypedWhileInputIsDisabled)
{
    // With input disabled, typed keys change neither the value nor the Changed count.
    model.SetEnableInput(false);
    TypeOver("5");
    EXPECT_EQ(model.GetDecimalInches(), 0.0);
    EXPECT_EQ(events.changed, 0);
}

TEST_F(ModelTest, ClicksNeverPutTheCaretOnTheSign)
{
    model.SetMinInches(-5.0);
    // A negative minimum puts a sign at position 0, so a click there moves the caret to 1.
    EXPECT_EQ(model.ClickAt(0), 1);
    EXPECT_EQ(model.ClickAt(5), 4);   // just after the inch field's digits (none)
}

// LoadProperties applies every valid value, keeps the default for a refused feet mask or maximum
// denominator without throwing, sets the value to initialValue and leaves Modified false.
TEST_F(ModelTest, LoadingSetsEveryPropertyAndTheInitialValue)
{
    LenboxProperties p;
    p.initialValue = -2.5;
    p.minInches = -10.0;
    p.maxInches = 500.0;
    p.dimensionType = DecimalInchType;
    p.formatInch = "990.09";
    p.formatFeet = "99'99";   // refused: the default stays
    p.maxDenominator = 6;     // refused: the default stays
    p.packed = true;
    p.decimalInchAppendage = "in";
    model.LoadProperties(p);
    EXPECT_FALSE(model.IsModified());
    EXPECT_TRUE(model.DecimalInch().IsSigned());
    EXPECT_DOUBLE_EQ(model.GetDecimalInches(), -2.5);
    // "990.09" with the sign position gives "-", "  2", ".5" and a blank, then the "in" appendage.
    // DisplayText(true) shows this edit text, and DisplayText(false) shows the packed form.
    EXPECT_EQ(model.DisplayText(true), "-  2.5 in");
    EXPECT_EQ(model.DisplayText(false), "-2.5in   ");
    LenboxProperties expected = p;
    expected.formatFeet = "99'99\"99/99";
    expected.maxDenominator = 64;
    EXPECT_EQ(model.GetProperties(), expected);

    LenboxProperties bad = p;
    bad.dimensionType = 3;
    // An invalid dimensionType makes the whole load throw, and none of bad's values are applied.
    EXPECT_THROW(model.LoadProperties(bad), LenboxError);
    EXPECT_EQ(model.GetProperties(), expected);
}

} // namespace lenbox
