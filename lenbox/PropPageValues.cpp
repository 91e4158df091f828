/*
 * Carries property values between the model and two property pages, the general page (masks,
 * appendages, limits, denominators, initial value, form, packing, justification) and the specifics
 * page (sizing, tool tips, border, input, appearance, background). From reads the model's current
 * values, writing numbers as text for the page's edit fields. ApplyTo first parses every text
 * field, keeping only the first failure message, and returns that message before touching the
 * model. Otherwise the setters run on a copy of the model, which replaces the original only when
 * none of them throws. An empty returned string means the page was applied; any other string is
 * the message to show, and the model is then unchanged.
 */
#include "lenbox/PropPageValues.h"

#include "lenbox/MaskCheck.h"

#include "fw/core/Number.h"

namespace lenbox {

namespace {

constexpr const char* kEnterNumber = "Please enter a number.";
constexpr const char* kEnterInteger = "Please enter an integer.";
constexpr const char* kEnterDenominator = "Please enter an integer between 2 and 64.";

// The message of a failed check, or of the first setter that refuses its value.
class PageCheck {
public:
    // Later failures are ignored, so the message reported is the first one in check order.
    void Fail(const std::string& message)
    {
        if (message_.empty())
            message_ = message;
    }
    // An empty message means the mask check accepted it; the prefix names which decimal-style mask
    // failed, as in "Metric " followed by the message.
    void Mask(const std::string& message, const char* prefix)
    {
        if (!message.empty())
            Fail(prefix ? std::string(prefix) + " " + message : message);
    }
    double Number(const std::string& text)
    {
        std::optional<double> value = fw::ParseDouble(text);
        if (!value)
            Fail(kEnterNumber);
        // On failure 0.0 is returned only so the remaining fields can still be checked; ApplyTo
        // returns before using it.
        return value.value_or(0.0);
    }
    int Integer(const std::string& text, int low, int high, const char* message)
    {
        std::optional<int> value = fw::ParseInt(text);
        // Only the range 2 to 64 is checked here.
        if (!value || *value < low || *value > high)
            Fail(message);
        return value.value_or(low);
    }
    bool Failed() const { return !message_.empty(); }
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// Sets the properties on a copy of the model; keeps it when every setter accepted its value.
template <class Setters> std::string ApplyToCopy(LenboxModel& model, Setters setters)
{
    // A setter that throws partway leaves the caller's model with none of the page's changes,
    // since only the copy was touched.
    LenboxModel copy = model;
    try {
        setters(copy);
    } catch (const LenboxError& e) {
        return e.Description();
    }
    model = std::move(copy);
    return {};
}

} // namespace

GeneralPageValues GeneralPageValues::From(const LenboxModel& model)
{
    GeneralPageValues v;
    v.formatFeet = model.GetFormatFeet();
    v.formatInch = model.GetFormatInch();
    v.decimalInchAppendage = model.GetDecimalInchAppendage();
    v.formatMetric = model.GetFormatMetric();
    v.metricAppendage = model.GetMetricAppendage();
    v.maxInches = fw::FormatGeneral(model.GetMaxInches());
    v.minInches = fw::FormatGeneral(model.GetMinInches());
    v.maxDenominator = std::to_string(model.GetMaxDenominator());
    v.defaultDenominator = std::to_string(model.GetDefaultDenominator());
    v.initialValue = fw::FormatGeneral(model.GetInitialValue());
    v.dimensionType = model.GetDimensionType();
    v.packed = model.GetPacked();
    v.justifyType = model.GetJustifyType();
    return v;
}

std::string GeneralPageValues::ApplyTo(LenboxModel& model) const
{
    PageCheck check;
    check.Mask(CheckFeetMask(formatFeet), nullptr);
    check.Mask(CheckDecimalMask(formatInch), "Decimal Inch");
    check.Mask(CheckDecimalMask(formatMetric), "Metric");
    const double max = check.Number(maxInches);
    const double min = check.Number(minInches);
    const int maxDen = check.Integer(maxDenominator, kMinDenominator, kMaxDenominator, kEnterDenominator);
    const int defaultDen = check.Integer(defaultDenominator, kMinDenominator, kMaxDenominator, kEnterDenominator);
    const double initial = check.Number(initialValue);
    // Nothing has been set on the model yet when a parse fails.
    if (check.Failed())
        return check.Message();
    return ApplyToCopy(model, [&](LenboxModel& m) {
        m.SetFormatFeet(formatFeet);
        m.SetFormatInch(formatInch);
        m.SetDecimalInchAppendage(decimalInchAppendage);
        m.SetFormatMetric(formatMetric);
        m.SetMetricAppendage(metricAppendage);
        // Move the limit first that keeps them in order.
        if (max >= m.GetMinInches()) {
            m.SetMaxInches(max);
            m.SetMinInches(min);
        } else {
            m.SetMinInches(min);
            m.SetMaxInches(max);
        }
        m.SetMaxDenominator(maxDen);
        m.SetDefaultDenominator(defaultDen);
        m.SetInitialValue(initial);
        m.SetDimensionType(dimensionType);
        m.SetPacked(packed);
        m.SetJustifyType(justifyType);
    });
}

SpecificsPageValues SpecificsPageValues::From(const LenboxModel& model)
{
    SpecificsPageValues v;
    v.autoSize = model.GetAutoSize();
    v.toolTips = model.GetToolTips();
    v.borderStyle = std::to_string(model.GetStock().borderStyle);
    v.enableInput = model.GetEnableInput();
    v.appearance = model.GetStock().appearance;
    v.backGround = model.GetBackGround();
    return v;
}

std::string SpecificsPageValues::ApplyTo(LenboxModel& model) const
{
    // The border style comes from a text field and must parse as an integer; its range is left to
    // SetBorderStyle.
    const std::optional<int> border = fw::ParseInt(borderStyle);
    if (!border)
        return kEnterInteger;
    return ApplyToCopy(model, [&](LenboxModel& m) {
        m.SetAutoSize(autoSize);
        m.SetToolTips(toolTips);
        m.SetBorderStyle(*border);
        m.SetEnableInput(enableInput);
        m.SetAppearance(appearance);
        m.SetBackGround(backGround);
    });
}

} // namespace lenbox
