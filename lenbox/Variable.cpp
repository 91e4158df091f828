/*
 * Implements the shared editing behaviour of CVariable: setting the value, mask and sign, typing,
 * deleting, caret movement, and the field layout arithmetic beneath them. Each public change to
 * the value, mask or sign goes through EditCopy, which runs a lambda on a copy and keeps the copy
 * only when the lambda returns true, so a false from TakeValue, SplitMask, RebuildEditText or a
 * hook leaves the object untouched. fields_ holds each field's first position and width. LayOut
 * and SetFieldTexts fill them, Place recomputes the positions, and FieldAt, FieldText and the
 * caret helpers read them. A field the caret goes into is left-aligned and recorded in editField_;
 * RestAlign gives it back its resting alignment when the caret leaves.
 */
#include "lenbox/Variable.h"

#include "lenbox/MaskField.h"

#include <algorithm>

namespace lenbox {

// --- Value, mask, sign ----------------------------------------------------------------------------

bool CVariable::SetValue(double value)
{
    // The edit text is rebuilt from the numbers TakeValue stored; a false from either step
    // discards the copy.
    return EditCopy([value](CVariable& v) { return v.TakeValue(value) && v.RebuildEditText(); });
}

bool CVariable::CanHold(double value) const
{
    // Runs the same steps as SetValue on a copy that is dropped, so it tells whether SetValue
    // would succeed without changing anything.
    return TestCopy([value](CVariable& v) { return v.TakeValue(value) && v.RebuildEditText(); });
}

std::optional<std::string> CVariable::PackedTextOf(double value) const
{
    std::string text;
    if (!TestCopy([&](CVariable& v) {
            if (!v.TakeValue(value) || !v.RebuildEditText())
                return false;
            // The text is taken from inside the copy before the copy is dropped: packed, justify
            // 0, then every remaining blank removed.
            text = RemoveBlanks(v.BuildText(true, 0));
            return true;
        }))
        return std::nullopt;
    return text;
}

bool CVariable::SetMask(std::string_view mask)
{
    // A leading '-' is dropped because the sign position follows signed_, not the mask; LayOut
    // writes '-' into mask_ again when signed.
    std::string text = RemoveBlanks(mask);
    if (!text.empty() && text.front() == '-')
        text.erase(0, 1);
    return EditCopy([&text](CVariable& v) {
        std::optional<std::vector<Field>> fields = v.SplitMask(text);
        if (!fields)
            return false;
        // The value is read before LayOut replaces the fields so it can be written again into the
        // new layout.
        const double value = v.GetValue();
        v.LayOut(std::move(*fields));
        return v.TakeValue(value) && v.RebuildEditText();
    });
}

std::string CVariable::GetMask() const
{
    // Removes every '-', including the one LayOut puts in front for a signed value.
    return RemoveChar(mask_, '-');
}

void CVariable::SetSigned(bool isSigned)
{
    EditCopy([isSigned](CVariable& v) {
        // A negative value is reset before the sign goes, so the value taken again below is not
        // negative.
        if (!isSigned && v.GetValue() < 0.0)
            v.ResetValue();
        const double value = v.GetValue();
        v.signed_ = isSigned;
        // Re-laying the same fields rebuilds mask_ and the positions for the new sign state and
        // returns each width to its mask's length.
        v.LayOut(v.fields_);
        return v.TakeValue(value) && v.RebuildEditText();
    });
}

void CVariable::SetAppendage(std::string_view appendage)
{
    appendage_ = RemoveBlanks(appendage);
    // Runs outside EditCopy: the layout part of the edit text is kept and only the tail is
    // replaced; with layout length 4, "12 3in" becomes "12 3mm" for appendage "mm".
    editText_ = editText_.substr(0, LayoutLength()) + appendage_;
}

bool CVariable::SetFromText(std::string_view text)
{
    return EditCopy([text](CVariable& v) { return v.TakeText(text) && v.RebuildEditText(); });
}

// --- Editing ----------------------------------------------------------------------------------

EditRange CVariable::GetEditRange() const
{
    // last can exceed the mask's length while a field is widened by a number wider than its mask.
    return {signShown_ ? 1 : 0, LayoutLength()};
}

bool CVariable::TypeChar(char ch, bool keypad, int& start, int& end)
{
    // A caret in the appendage accepts the key but changes nothing.
    if (start >= LayoutLength())
        return true;
    ch = TranslateKeypad(ch, keypad);
    int caret = std::max(start, 0);
    const int selStart = caret;
    const int selEnd = end;
    // caret is updated inside the copy; when the copy is refused, start and end keep the values
    // passed in.
    if (!EditCopy([&](CVariable& v) { return v.TypeInto(ch, caret, selStart, selEnd); }))
        return false;
    // Both ends collapse onto the new caret, capped at the layout length.
    start = end = std::min(caret, LayoutLength());
    return true;
}

bool CVariable::TypeInto(char ch, int& caret, int start, int end)
{
    // Sign keys only work while a sign position shows; '+' blanks it.
    if (signShown_ && (ch == '-' || ch == '+')) {
        editText_[0] = ch == '-' ? '-' : ' ';
        sign_ = ch == '-' ? -1 : 1;
        caret = std::max(caret, 1);
        return true;
    }
    if (ch >= '0' && ch <= '9') {
        // A selection is blanked first, and typing continues where DeleteRange left the caret.
        if (end > start) {
            std::optional<int> after = DeleteRange(start, end);
            if (!after)
                return false;
            caret = *after;
        }
        int field = FieldAt(caret);
        if (field >= 0 && caret == fields_[field].End())   // on the separator: step past it
            ++caret;
        // Keeps the caret off the sign position.
        caret = std::max(caret, GetEditRange().first);
        field = FieldAt(caret);
        // A caret past the last field's digits, or on its separator, refuses the digit.
        if (field < 0 || caret >= fields_[field].End())
            return false;
        // EnterAt left-aligns the field and clamps the caret to just after its digits: with field
        // "1  " at position 0 and caret 2, the caret becomes 1 and typing 5 gives "15 ".
        caret = EnterAt(field, caret);
        editText_[caret] = ch;
        // The fields are read back before TypeDigit so the hook sees the numbers with the new
        // digit.
        ReadFields();
        if (!TypeDigit(field))
            return false;
        ++caret;
        return true;
    }
    if (IsSeparator(ch))
        return TypeSeparator(ch, caret);
    return false;
}

int CVariable::SetCaret(int pos)
{
    return SnapCaret(pos);
}

void CVariable::LeaveField()
{
    if (editField_ >= 0)
        RestAlign(editField_);
    editField_ = -1;
}

int CVariable::MoveCaret(CaretKey key, int pos)
{
    return key == CaretKey::Left ? CaretLeft(pos) : CaretRight(pos);
}

// Left: one position left inside a field (its separator counts as part of it); from a field's
// first position to just after the digits of the field in front; from beyond the end to just
// after the digits of the last field; from the sign position to the first field.
int CVariable::CaretLeft(int pos)
{
    if (pos >= LayoutLength()) {
        // A position at or beyond the layout's length goes to the last field.
        const int last = int(fields_.size()) - 1;
        EnterField(last);
        return DigitsEnd(last);
    }
    const int field = FieldNear(pos);
    // Inside a field the caret steps back one, still limited to just after the digits.
    if (pos > fields_[field].first)
        return EnterAt(field, pos - 1);
    if (field > 0) {
        EnterField(field - 1);
        return DigitsEnd(field - 1);
    }
    // Only the first field's first position or the sign position get here; with a sign, pos 0
    // clamps to 1.
    return EnterAt(field, pos);
}

int CVariable::Delete(int start, int end)
{
    int caret = start;
    EditCopy([&](CVariable& v) {
        std::optional<int> after = v.DeleteRange(start, end);
        // When the copy is refused, the caret stays at start.
        caret = after.value_or(start);
        return after.has_value();
    });
    return caret;
}

std::optional<int> CVariable::DeleteRange(int start, int end)
{
    start = std::max(start, 0);
    // A range starting at or past the layout's length blanks nothing.
    if (start >= LayoutLength())
        return start;
    // An empty selection widens to one character, so Delete blanks the character at the caret; end
    // never passes the layout's length.
    end = std::clamp(end, start + 1, LayoutLength());
    const std::optional<int> field = BlankSelection(start, end);
    if (!field)
        return std::nullopt;
    // A start on the sign position is moved to the field's first position before the caret backs
    // over blanks.
    return LeftOverBlanks(std::max(start, fields_[*field].first), *field);
}

int CVariable::Backspace(int start, int end)
{
    start = std::clamp(start, 0, LayoutLength());
    end = std::clamp(end, start, LayoutLength());
    // An empty selection blanks the character in front of the caret; at 0 there is none, so
    // nothing happens.
    if (start == end) {
        if (start == 0)
            return 0;
        end = start;
        --start;
    }
    int caret = start;
    EditCopy([&](CVariable& v) {
        const std::optional<int> field = v.BlankSelection(start, end);
        // CaretAfterBackspace is virtual, so a kind of value can place the caret differently from
        // Delete.
        if (field)
            caret = v.CaretAfterBackspace(std::max(start, v.fields_[*field].first), *field);
        return field.has_value();
    });
    return caret;
}

int CVariable::CaretAfterBackspace(int caret, int field) const
{
    return LeftOverBlanks(caret, field);
}

int CVariable::Home()
{
    return SetCaret(GetEditRange().first);
}

int CVariable::End()
{
    int pos = LayoutLength();
    // Trailing blanks of the layout, including those of a left-aligned last field, are skipped
    // before SetCaret snaps the position.
    while (pos > 0 && editText_[pos - 1] == ' ')
        --pos;
    return SetCaret(pos);
}

// --- Shared machinery -------------------------------------------------------------------------

void CVariable::LayOut(std::vector<Field> fields)
{
    fields_ = std::move(fields);
    // mask_ is rebuilt as an optional '-', then each field's mask followed by its separator.
    mask_ = signed_ ? "-" : "";
    for (Field& f : fields_) {
        // Widths go back to the mask's length, dropping any widening SetFieldTexts made.
        f.width = int(f.mask.size());
        mask_ += f.mask;
        if (f.separator)
            mask_ += f.separator;
    }
    // A sign shown only for a negative value disappears here until the edit text is rebuilt;
    // LayOut does not rebuild the edit text, so callers follow it with RebuildEditText.
    signShown_ = signed_;
    Place();
    editField_ = -1;
}

void CVariable::Place()
{
    int pos = signShown_ ? 1 : 0;
    for (Field& f : fields_) {
        f.first = pos;
        // A separator takes one position after its field: with a sign, masks "###" and "##" and a
        // separator after the first, the first field is at 1 to 3, the separator at 4, and the
        // second field starts at 5.
        pos = f.End() + (f.separator ? 1 : 0);
    }
}

int CVariable::LayoutLength() const
{
    if (fields_.empty())
        return signShown_ ? 1 : 0;
    const Field& last = fields_.back();
    return last.End() + (last.separator ? 1 : 0);
}

// Each text is at least as wide as its field's mask; a wider one widens its field, and a negative
// value gets a sign position even when the mask has none, so the edit text shows the value in full.
void CVariable::SetFieldTexts(const std::vector<std::string>& texts)
{
    // texts needs one entry per field. A negative value shows a sign position even when unsigned,
    // which shifts every field one to the right.
    signShown_ = signed_ || sign_ < 0;
    for (std::size_t i = 0; i < fields_.size(); ++i)
        fields_[i].width = std::max(int(fields_[i].mask.size()), int(texts[i].size()));
    Place();
    editText_.clear();
    if (signShown_)
        editText_ += sign_ < 0 ? '-' : ' ';
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        editText_ += texts[i];
        if (fields_[i].separator)
            editText_ += fields_[i].separator;
    }
    editText_ += appendage_;
    editField_ = -1;
}

int CVariable::FieldAt(int pos) const
{
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const Field& f = fields_[i];
        // A field's separator position counts as part of the field in front of it.
        if (pos >= f.first && pos < f.End() + (f.separator ? 1 : 0))
            return int(i);
    }
    return -1;
}

int CVariable::FieldNear(int pos) const
{
    int field = FieldAt(pos);
    if (field >= 0)
        return field;
    // Positions before the first field, that is the sign position, go to field 0, and positions at
    // or past the layout's length go to the last field.
    return pos >= LayoutLength() ? int(fields_.size()) - 1 : 0;
}

std::string CVariable::FieldText(int field) const
{
    const Field& f = fields_[field];
    return editText_.substr(f.first, f.width);
}

void CVariable::PutFieldText(int field, std::string_view text)
{
    editText_.replace(fields_[field].first, fields_[field].width, text);
}

bool CVariable::FieldEmpty(int field) const
{
    return RemoveBlanks(FieldText(field)).empty();
}

int CVariable::DigitsEnd(int field) const
{
    // Counts the non-blank characters, so it gives the end of the digits only while the field is
    // left-aligned.
    return fields_[field].first + int(RemoveBlanks(FieldText(field)).size());
}

bool CVariable::IsDigitAt(int pos) const
{
    const int field = FieldAt(pos);
    // Separator positions and blanks are not digits.
    return field >= 0 && pos < fields_[field].End() && editText_[pos] != ' ';
}

bool CVariable::IsSeparator(char ch) const
{
    return std::any_of(fields_.begin(), fields_.end(), [ch](const Field& f) { return f.separator == ch; });
}

void CVariable::RestAlign(int field)
{
    const std::string text = FieldText(field);
    PutFieldText(field, fields_[field].restsLeft ? AlignLeft(text) : AlignRight(text));
}

void CVariable::EnterField(int field)
{
    // A different field that was entered gets its resting alignment back first.
    if (editField_ >= 0 && editField_ != field)
        RestAlign(editField_);
    PutFieldText(field, AlignLeft(FieldText(field)));
    editField_ = field;
}

int CVariable::EnterAt(int field, int pos)
{
    EnterField(field);
    return std::clamp(pos, fields_[field].first, DigitsEnd(field));
}

int CVariable::EnterNext(int field)
{
    // After the last field the caret goes to the layout's end without entering anything.
    if (field + 1 >= int(fields_.size()))
        return LayoutLength();
    EnterField(field + 1);
    return fields_[field + 1].first;
}

int CVariable::LeftOverBlanks(int pos, int field) const
{
    // Never moves in front of the field's first position.
    while (pos > fields_[field].first && editText_[pos - 1] == ' ')
        --pos;
    return pos;
}

std::vector<int> CVariable::BlankRange(int start, int end)
{
    std::vector<int> touched;
    for (int pos = start; pos < end; ++pos) {
        // Blanking the sign position makes the value positive.
        if (pos == SignPosition()) {
            editText_[pos] = ' ';
            sign_ = 1;
            continue;
        }
        const int field = FieldAt(pos);
        if (field < 0 || pos >= fields_[field].End())
            continue;   // separators stay
        editText_[pos] = ' ';
        // Each touched field is listed once, in the order it was first reached.
        if (std::find(touched.begin(), touched.end(), field) == touched.end())
            touched.push_back(field);
    }
    return touched;
}

std::optional<int> CVariable::BlankSelection(int start, int end)
{
    const std::vector<int> touched = BlankRange(start, end);
    // The numbers are read back before the touched fields take their resting alignment.
    Settle(touched);
    // AfterBlank may refuse; inside EditCopy this drops the copy.
    if (!AfterBlank(touched))
        return std::nullopt;
    const int field = FieldNear(start);
    EnterField(field);
    return field;
}

void CVariable::EndFieldAt(int field, int pos)
{
    // A pos in front of the field is raised to its first position.
    BlankRange(std::max(pos, fields_[field].first), fields_[field].End());
    ReadFields();
}

void CVariable::Settle(const std::vector<int>& touched)
{
    ReadFields();
    for (int field : touched)
        RestAlign(field);
}

} // namespace lenbox
