/*
 * Keeps one length in three forms (feet-inch-fraction, decimal inch and metric, the metric form
 * holding millimetres) and treats the form chosen by dimensionType_ as the active one. Typing,
 * deleting and text setters change one form, convert its value to inches and write those inches
 * into the other two, so all forms show the same length. Edits run on a copy or a saved snapshot
 * of forms_ and are undone when any form refuses, so the forms never disagree. Property setters
 * check their value and throw a LenboxError before storing anything; most of them also set
 * modified_, which Apply clears once loading is done. A Changed event fires at most once between
 * FocusIn calls.
 */
#include "lenbox/LenboxModel.h"

#include "lenbox/MaskField.h"

#include "fw/core/Number.h"
#include "fw/core/SaneLength.h"

#include <algorithm>
#include <cmath>

namespace lenbox {

namespace {

// Every refused property ends here, so no setter returns an error code.
[[noreturn]] void Raise(LenboxErrorNumber number)
{
    throw LenboxError(number);
}

// Values and limits are lengths within the range of lengths (fw::kMaxInches).
void RequireSane(double value)
{
    // Limits are checked against this range before any ordering between minimum and maximum is
    // tested.
    if (!fw::IsSaneInches(value))
        Raise(LenboxErrorNumber::InvalidPropertyValue);
}

} // namespace

LenboxModel::LenboxModel()
{
    // A new model runs the same checks and setup as a load, so it starts with valid defaults and
    // all three forms holding the default initial value.
    Apply(LenboxProperties{});
}

// --- Forms ------------------------------------------------------------------------------------

template <class Value, class FormSet> Value& LenboxModel::Pick(FormSet& forms, int type)
{
    // Any type other than the decimal-inch and metric types, including an invalid one, selects the
    // feet-inch-fraction form. The template lets the const and non-const Form overloads share this
    // choice.
    switch (type) {
    case DecimalInchType: return forms.decimalInch;
    case MetricType: return forms.metric;
    default: return forms.feetInchFrac;
    }
}

CVariable& LenboxModel::Form(Forms& forms, int type)
{
    return Pick<CVariable>(forms, type);
}

const CVariable& LenboxModel::Form(int type) const
{
    return Pick<const CVariable>(forms_, type);
}

const CVariable& LenboxModel::ActiveForm() const
{
    return Form(dimensionType_);
}

double LenboxModel::InchesOf(int type) const
{
    const double value = Form(type).GetValue();
    // The metric form holds millimetres, so its value is divided by kMillimetresPerInch. A metric
    // value equal to kMillimetresPerInch gives 1.0 inch.
    return type == MetricType ? value / kMillimetresPerInch : value;
}

bool LenboxModel::SetInches(Forms& forms, int type, double inches)
{
    return Form(forms, type).SetValue(type == MetricType ? inches * kMillimetresPerInch : inches);
}

bool LenboxModel::SetAll(double inches)
{
    // All three forms are written on a copy, and forms_ is replaced only if every form accepts the
    // value. A value one form's mask cannot hold therefore changes none of them.
    Forms next = forms_;
    for (int type : {FeetInchFracType, DecimalInchType, MetricType})
        if (!SetInches(next, type, inches))
            return false;
    forms_ = std::move(next);
    return true;
}

bool LenboxModel::Propagate()
{
    // Writes straight into forms_, so a failure part way can leave one form updated. EditActive
    // restores its snapshot in that case.
    const double inches = InchesOf(dimensionType_);
    for (int type : {FeetInchFracType, DecimalInchType, MetricType})
        if (type != dimensionType_ && !SetInches(forms_, type, inches))
            return false;
    return true;
}

bool LenboxModel::EditActive(const std::function<bool(CVariable&)>& edit)
{
    // The snapshot covers all forms, because both the edit and the propagation change them.
    const Forms saved = forms_;
    if (edit(Active()) && Propagate())
        return true;
    forms_ = saved;
    return false;
}

void LenboxModel::NoteChange()
{
    // changedFired_ is cleared only by FocusIn, so a run of keystrokes after one focus raises a
    // single Changed.
    if (changedFired_)
        return;
    changedFired_ = true;
    if (events_)
        events_->Changed();
}

// --- Switches ---------------------------------------------------------------------------------

void LenboxModel::SetBackGround(int value)
{
    if (!IsValidSwitch(value))
        Raise(LenboxErrorNumber::InvalidPropertyValue);
    Store(backGround_, value);
}

void LenboxModel::SetJustifyType(int value)
{
    if (!IsValidJustify(value))
        Raise(LenboxErrorNumber::InvalidPropertyValue);
    Store(justifyType_, value);
}

// --- Value and limits -------------------------------------------------------------------------

double LenboxModel::GetDecimalInches() const
{
    return InchesOf(dimensionType_);
}

bool LenboxModel::SetDecimalInches(double inches)
{
    // Only the range of lengths is checked, not minInches_ or maxInches_, and modified_ is left as
    // it is.
    return fw::IsSaneInches(inches) && SetAll(inches);
}

void LenboxModel::SetInitialValue(double inches)
{
    // Only the stored initial value changes; the forms keep their current length until the next
    // load.
    RequireSane(inches);
    initialValue_ = inches;
    modified_ = true;
}

void LenboxModel::SetDimensionType(int type)
{
    if (type == dimensionType_)
        return;
    if (!IsValidDimensionType(type))
        Raise(LenboxErrorNumber::InvalidPropertyValue);
    // The current length is written into the new form before the switch, so the display keeps the
    // same length in the new units. Whether that form accepts it is not checked.
    SetInches(forms_, type, GetDecimalInches());
    dimensionType_ = type;
    modified_ = true;
}

void LenboxModel::SetMaxInches(double inches)
{
    if (inches == maxInches_)
        return;
    RequireSane(inches);
    // The minimum may equal the maximum but never exceed it; SetMinInches keeps the same rule from
    // the other side.
    if (inches < minInches_)
        Raise(LenboxErrorNumber::MinAboveMax);
    maxInches_ = inches;
    modified_ = true;
}

// A minimum below 0.0 gives every form a sign position; one at or above 0.0 takes it away.
void LenboxModel::SetMinInches(double inches)
{
    if (inches == minInches_)
        return;
    RequireSane(inches);
    if (inches > maxInches_)
        Raise(LenboxErrorNumber::MinAboveMax);
    minInches_ = inches;
    for (int type : {FeetInchFracType, DecimalInchType, MetricType})
        Form(forms_, type).SetSigned(inches < 0.0);
    modified_ = true;
}

// --- Text properties --------------------------------------------------------------------------

std::string LenboxModel::GetFeetInchFracString() const
{
    return forms_.feetInchFrac.BuildText(packed_, justifyType_);
}

bool LenboxModel::SetFeetInchFracString(const std::string& text)
{
    return SetFromText(FeetInchFracType, text);
}

std::string LenboxModel::GetDecimalInchString() const
{
    return forms_.decimalInch.BuildText(packed_, justifyType_);
}

bool LenboxModel::SetDecimalInchString(const std::string& text)
{
    return SetFromText(DecimalInchType, text);
}

std::string LenboxModel::GetMetricString() const
{
    return forms_.metric.BuildText(packed_, justifyType_);
}

bool LenboxModel::SetMetricString(const std::string& text)
{
    return SetFromText(MetricType, text);
}

bool LenboxModel::SetFromText(int type, const std::string& text)
{
    // The text is read with the target form's own rules and checked against the limits in inches.
    // For example, metric text converts through kMillimetresPerInch before it is compared.
    std::optional<double> value = Form(type).ValueOfText(text);
    if (!value)
        return false;
    const double inches = type == MetricType ? *value / kMillimetresPerInch : *value;
    if (inches < minInches_ || inches > maxInches_) {
        if (events_)
            events_->DecimalInchValueError(inches, text, LimitText(minInches_), LimitText(maxInches_));
        return false;
    }
    Forms next = forms_;
    // The target form takes the text itself, while the other two take the converted inches. All
    // three are written on a copy, so a refusal leaves forms_ unchanged.
    if (!Form(next, type).SetFromText(text))
        return false;
    for (int other : {FeetInchFracType, DecimalInchType, MetricType})
        if (other != type && !SetInches(next, other, inches))
            return false;
    forms_ = std::move(next);
    return true;
}

// A limit as the active form writes it; a limit the form cannot show as a plain number.
std::string LenboxModel::LimitText(double inches) const
{
    const double value = dimensionType_ == MetricType ? inches * kMillimetresPerInch : inches;
    // Metric limits are first turned into millimetres. When the active form returns no text for a
    // value, it is formatted as a general number.
    return ActiveForm().PackedTextOf(value).value_or(fw::FormatGeneral(value));
}

// --- Masks, appendages, denominators ----------------------------------------------------------

void LenboxModel::SetMask(CVariable& form, const std::string& mask, LenboxErrorNumber error)
{
    // Blanks and '-' are removed before comparing with the current mask, so a mask that differs
    // only in these counts as unchanged and does not set modified_.
    if (RemoveChar(RemoveBlanks(mask), '-') == form.GetMask())
        return;
    if (!form.SetMask(mask))
        Raise(error);
    modified_ = true;
}

void LenboxModel::SetFormatFeet(const std::string& mask)
{
    SetMask(forms_.feetInchFrac, mask, LenboxErrorNumber::IllegalFeetFormat);
}

void LenboxModel::SetFormatInch(const std::string& mask)
{
    SetMask(forms_.decimalInch, mask, LenboxErrorNumber::IllegalDecimalInchFormat);
}

void LenboxModel::SetFormatMetric(const std::string& mask)
{
    SetMask(forms_.metric, mask, LenboxErrorNumber::IllegalMetricFormat);
}

void LenboxModel::SetAppendage(CVariable& form, const std::string& text)
{
    if (text == form.GetAppendage())
        return;
    // Only non-blank characters count against kMaxAppendageLength.
    if (RemoveBlanks(text).size() > kMaxAppendageLength)
        Raise(LenboxErrorNumber::InvalidPropertyValue);
    form.SetAppendage(text);
    modified_ = true;
}

void LenboxModel::SetDecimalInchAppendage(const std::string& text)
{
    SetAppendage(forms_.decimalInch, text);
}

void LenboxModel::SetMetricAppendage(const std::string& text)
{
    SetAppendage(forms_.metric, text);
}

void LenboxModel::SetMaxDenominator(int n)
{
    if (n == GetMaxDenominator())
        return;
    // Both the general range test and the form's own test raise the same error number.
    if (!IsDenominatorInRange(n) || !forms_.feetInchFrac.SetMaxDenominator(n))
        Raise(LenboxErrorNumber::DenominatorNotPower);
    modified_ = true;
}

void LenboxModel::SetDefaultDenominator(int n)
{
    if (n == GetDefaultDenominator())
        return;
    if (!IsDenominatorInRange(n) || !forms_.feetInchFrac.SetDefaultDenominator(n))
        Raise(LenboxErrorNumber::DefaultDenominatorNotPower);
    modified_ = true;
}

// --- Stock properties -------------------------------------------------------------------------

void LenboxModel::SetBackColor(std::uint32_t color)
{
    if (!IsValidColor(color))
        Raise(LenboxErrorNumber::InvalidPropertyValue);
    Store(stock_.backColor, color);
}

void LenboxModel::SetForeColor(std::uint32_t color)
{
    if (!IsValidColor(color))
        Raise(LenboxErrorNumber::InvalidPropertyValue);
    Store(stock_.foreColor, color);
}

void LenboxModel::SetFont(const LenboxFont& font)
{
    if (!IsValidFont(font))
        Raise(LenboxErrorNumber::InvalidPropertyValue);
    Store(stock_.font, font);
}

void LenboxModel::SetBorderStyle(int style)
{
    if (!IsValidSwitch(style))
        Raise(LenboxErrorNumber::InvalidPropertyValue);
    Store(stock_.borderStyle, std::int16_t(style));
}

void LenboxModel::SetAppearance(int appearance)
{
    if (!IsValidSwitch(appearance))
        Raise(LenboxErrorNumber::InvalidPropertyValue);
    Store(stock_.appearance, std::int16_t(appearance));
}

void LenboxModel::SetExtent(std::int32_t x, std::int32_t y)
{
    if (!IsValidExtent(x) || !IsValidExtent(y))
        Raise(LenboxErrorNumber::InvalidPropertyValue);
    Store(stock_.extentX, x);
    Store(stock_.extentY, y);
}

// --- Persistence ------------------------------------------------------------------------------

LenboxProperties LenboxModel::GetProperties() const
{
    LenboxProperties p;
    p.stock = stock_;
    p.initialValue = initialValue_;
    p.maxInches = maxInches_;
    p.minInches = minInches_;
    p.justifyType = justifyType_;
    p.backGround = backGround_;
    p.toolTips = toolTips_;
    p.packed = packed_;
    p.autoSize = autoSize_;
    p.enableInput = enableInput_;
    // Masks, denominators and appendages are read back from the forms, so they reflect what the
    // forms accepted.
    p.formatFeet = GetFormatFeet();
    p.formatInch = GetFormatInch();
    p.formatMetric = GetFormatMetric();
    p.maxDenominator = GetMaxDenominator();
    p.defaultDenominator = GetDefaultDenominator();
    p.dimensionType = dimensionType_;
    p.decimalInchAppendage = GetDecimalInchAppendage();
    p.metricAppendage = GetMetricAppendage();
    return p;
}

void LenboxModel::LoadProperties(const LenboxProperties& properties)
{
    // The properties go into a fresh model, and *this is replaced only if Apply does not throw, so
    // a rejected set leaves the current model whole. The current event sink is carried over.
    LenboxModel next;
    next.Apply(properties);
    next.events_ = events_;
    *this = std::move(next);
}

// On a model with fresh forms: the properties, then the value from InitialValue.
void LenboxModel::Apply(const LenboxProperties& p)
{
    const LenboxStock& s = p.stock;
    // The stock setters check and store each value in turn. The checks below all finish before any
    // of the lendbox members are assigned.
    SetExtent(s.extentX, s.extentY);
    SetBackColor(s.backColor);
    SetForeColor(s.foreColor);
    SetFont(s.font);
    SetBorderStyle(s.borderStyle);
    SetAppearance(s.appearance);
    RequireSane(p.initialValue);
    RequireSane(p.maxInches);
    RequireSane(p.minInches);
    if (p.minInches > p.maxInches)
        Raise(LenboxErrorNumber::MinAboveMax);
    if (!IsValidDimensionType(p.dimensionType) || !IsValidJustify(p.justifyType) || !IsValidSwitch(p.backGround))
        Raise(LenboxErrorNumber::InvalidPropertyValue);
    if (!IsDenominatorInRange(p.maxDenominator))
        Raise(LenboxErrorNumber::DenominatorNotPower);
    if (!IsDenominatorInRange(p.defaultDenominator))
        Raise(LenboxErrorNumber::DefaultDenominatorNotPower);
    SetDecimalInchAppendage(p.decimalInchAppendage);
    SetMetricAppendage(p.metricAppendage);

    initialValue_ = p.initialValue;
    maxInches_ = p.maxInches;
    minInches_ = p.minInches;
    justifyType_ = p.justifyType;
    backGround_ = p.backGround;
    toolTips_ = p.toolTips;
    packed_ = p.packed;
    autoSize_ = p.autoSize;
    enableInput_ = p.enableInput;
    dimensionType_ = p.dimensionType;
    // Return values of these mask and denominator calls are not checked here.
    forms_.feetInchFrac.SetMask(CFeetInchFrac::kBuiltInMask);
    forms_.feetInchFrac.SetMask(p.formatFeet);
    forms_.decimalInch.SetMask(p.formatInch);
    forms_.metric.SetMask(p.formatMetric);
    forms_.feetInchFrac.SetMaxDenominator(p.maxDenominator);
    forms_.feetInchFrac.SetDefaultDenominator(p.defaultDenominator);
    // Every form gets a sign position exactly when the minimum is below zero, as SetMinInches
    // does.
    for (int type : {FeetInchFracType, DecimalInchType, MetricType})
        Form(forms_, type).SetSigned(minInches_ < 0.0);
    // The setters above set modified_, so it is cleared after the value is in place to leave a
    // freshly loaded model unmodified.
    SetAll(initialValue_);
    modified_ = false;
}

// --- Display ----------------------------------------------------------------------------------

std::string LenboxModel::DisplayText(bool editing) const
{
    // While editing, the raw edit text with its blanks is shown; otherwise the form builds its
    // text using the packed and justify settings.
    return editing ? ActiveForm().GetEditText() : ActiveForm().BuildText(packed_, justifyType_);
}

std::string LenboxModel::ToolTipText() const
{
    // Lists the two inactive forms, packed and comma-separated, with all blanks removed. For
    // example, with metric active the result is the feet-inch-fraction text, a comma, then the
    // decimal-inch text.
    std::string text;
    for (int type : {FeetInchFracType, DecimalInchType, MetricType}) {
        if (type == dimensionType_)
            continue;
        if (!text.empty())
            text += ',';
        text += Form(type).BuildText(true, 0);
    }
    return RemoveBlanks(text);
}

// --- Editing ----------------------------------------------------------------------------------

EditRange LenboxModel::FocusIn()
{
    // Starts a new editing session, so the next change may raise Changed again. The caret is
    // placed at the start of the edit range.
    changedFired_ = false;
    const EditRange range = ActiveForm().GetEditRange();
    Active().SetCaret(range.first);
    return range;
}

void LenboxModel::FocusOut()
{
    // With input disabled nothing is checked or propagated.
    LeaveField();
    if (!enableInput_)
        return;
    const double inches = GetDecimalInches();
    if (inches >= minInches_ && inches <= maxInches_) {
        Propagate();
        return;
    }
    if (events_)
        events_->DecimalInchValueError(inches, ActiveForm().GetEditText(), LimitText(minInches_),
                                       LimitText(maxInches_));
    // An out-of-range length is clamped to the nearer limit in all forms. For example, with limits
    // 0 and 120, a typed 130 becomes 120.
    SetAll(inches < minInches_ ? minInches_ : maxInches_);
}

bool LenboxModel::TypeChar(char ch, bool keypad, int& start, int& end)
{
    if (!enableInput_)
        return false;
    // Works on local copies so the caller's selection changes only when both the edit and the
    // propagation succeed.
    int newStart = start;
    int newEnd = end;
    if (!EditActive([&](CVariable& form) { return form.TypeChar(ch, keypad, newStart, newEnd); }))
        return false;
    start = newStart;
    end = newEnd;
    NoteChange();
    return true;
}

int LenboxModel::Backspace(int start, int end)
{
    int caret = start;
    const std::string before = ActiveForm().GetEditText();
    if (EditActive([&](CVariable& form) {
            // The caret the form computes is returned even when the edit is rolled back, and
            // Changed fires only when the edit text actually differs.
            caret = form.Backspace(start, end);
            return true;
        })
        && ActiveForm().GetEditText() != before)
        NoteChange();
    return caret;
}

void LenboxModel::Delete(int start, int end)
{
    const std::string before = ActiveForm().GetEditText();
    if (EditActive([&](CVariable& form) {
            form.Delete(start, end);
            return true;
        })
        && ActiveForm().GetEditText() != before)
        NoteChange();
}

int LenboxModel::Home()
{
    return Active().Home();
}

int LenboxModel::End()
{
    return Active().End();
}

int LenboxModel::MoveCaret(CaretKey key, int pos)
{
    return Active().MoveCaret(key, pos);
}

int LenboxModel::ClickAt(int pos)
{
    const int first = ActiveForm().GetEditRange().first;
    // A click before the edit range is moved to its first position, and the caret the form returns
    // is kept at or after that position.
    return std::max(Active().SetCaret(std::max(pos, first)), first);
}

} // namespace lenbox
