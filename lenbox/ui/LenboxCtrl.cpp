/*
 * Puts a QLineEdit in front of LenboxModel: the model owns the value, the edit text and the caret
 * rules, and the widget forwards keys, clicks, hover and focus changes to it, then calls Show to
 * write the model's display text and place the caret or selection. Property setters run through
 * Set, which turns a false return or a thrown LenboxError into an Error signal unless the model
 * already reported a value error through the relay. Set then calls Sync, which reapplies colours,
 * font, frame, read-only state and text. The context menu, drops and input methods are turned off,
 * so keystrokes go through keyPressEvent to the model. Extents stored in himetric are turned into
 * pixels with the logical DPI on construction and load, and back on save.
 */
#include "lenbox/ui/LenboxCtrl.h"

#include "lenbox/PropertyStream.h"
#include "lenbox/ui/LenboxAboutDlg.h"
#include "lenbox/ui/StockVisuals.h"

#include "fw/qt/QtText.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <optional>

namespace lenbox {

namespace {

QString Q(const std::string& text)
{
    return fw::ToQString(text);
}

std::string S(const QString& text)
{
    return fw::FromQString(text);
}

// Room a line edit leaves on each side of its text, and for its caret.
constexpr int kTextMargin = 2;
constexpr int kCaretWidth = 1;

// The text with each digit position (a digit or a blank) holding the widest digit.
QString WidestText(QString text, const QFontMetrics& metrics)
{
    // Starts from '0' and takes a later digit only when it is strictly wider.
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit)
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    // Blanks count as digit positions, so an empty field is measured as wide as a full one.
    for (QChar& c : text)
        if (c.isDigit() || c == QLatin1Char(' '))
            c = widest;
    return text;
}

} // namespace

CLenboxCtrl::CLenboxCtrl(QWidget* parent) : QLineEdit(parent)
{
    // The relay forwards the model's events as this control's signals.
    model_.SetEvents(&relay_);
    setContextMenuPolicy(Qt::NoContextMenu);   // no cut, paste or undo behind the model's back
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setMouseTracking(true);
    const LenboxStock& stock = model_.GetStock();
    // The initial size comes from the stock extents, which are in himetric.
    resize(HimetricToPixels(stock.extentX, logicalDpiX()), HimetricToPixels(stock.extentY, logicalDpiY()));
    // Sync runs before the first show so the widget reflects the model's stock settings.
    Sync();
}

CLenboxCtrl::~CLenboxCtrl() = default;

// --- Events from the model ----------------------------------------------------------------------

void CLenboxCtrl::EventRelay::DecimalInchValueError(double inches, const std::string& input,
                                                    const std::string& minText, const std::string& maxText)
{
    // The flag lets Set know the model has reported the failure itself, so no second Error is
    // emitted.
    ctrl_.valueErrorFired_ = true;
    emit ctrl_.DecimalInchValueError(inches, Q(input), Q(minText), Q(maxText));
}

void CLenboxCtrl::EventRelay::Changed()
{
    emit ctrl_.Changed();
}

// --- Properties ---------------------------------------------------------------------------------

template <class Setter> bool CLenboxCtrl::Set(Setter setter)
{
    std::optional<LenboxError> error;
    // Cleared on each call so a value error from an earlier call does not count.
    valueErrorFired_ = false;
    try {
        // A false return becomes InvalidPropertyValue only when no value error event was fired.
        if (!setter() && !valueErrorFired_)
            error = LenboxError(LenboxErrorNumber::InvalidPropertyValue);
    } catch (const LenboxError& e) {
        error = e;
    }
    if (error)
        emit Error(error->Number(), Q(error->Description()), error->Status(), QStringLiteral("LENBOX"), QString(), 0);
    // Sync runs on failure too, so the widget shows whatever the model holds afterwards.
    Sync();
    // True only when there was neither an error nor a value error event.
    return !error && !valueErrorFired_;
}

template <class Arg, class Value> bool CLenboxCtrl::Set(void (LenboxModel::*setter)(Arg), const Value& value)
{
    return Set([&] {
        (model_.*setter)(value);
        // These model setters return nothing, so they fail only by throwing or by firing a value
        // error event.
        return true;
    });
}

bool CLenboxCtrl::SetAutoSize(bool on) { return Set(&LenboxModel::SetAutoSize, on); }
bool CLenboxCtrl::SetBackGround(int value) { return Set(&LenboxModel::SetBackGround, value); }
bool CLenboxCtrl::SetDecimalInchAppendage(const QString& text) { return Set(&LenboxModel::SetDecimalInchAppendage, S(text)); }
bool CLenboxCtrl::SetDefaultDenominator(int n) { return Set(&LenboxModel::SetDefaultDenominator, n); }
bool CLenboxCtrl::SetDimensionType(int type) { return Set(&LenboxModel::SetDimensionType, type); }
bool CLenboxCtrl::SetEnableInput(bool on) { return Set(&LenboxModel::SetEnableInput, on); }
bool CLenboxCtrl::SetFormatFeet(const QString& mask) { return Set(&LenboxModel::SetFormatFeet, S(mask)); }
bool CLenboxCtrl::SetFormatInch(const QString& mask) { return Set(&LenboxModel::SetFormatInch, S(mask)); }
bool CLenboxCtrl::SetFormatMetric(const QString& mask) { return Set(&LenboxModel::SetFormatMetric, S(mask)); }
bool CLenboxCtrl::SetInitialValue(double inches) { return Set(&LenboxModel::SetInitialValue, inches); }
bool CLenboxCtrl::SetJustifyType(int value) { return Set(&LenboxModel::SetJustifyType, value); }
bool CLenboxCtrl::SetMaxDenominator(int n) { return Set(&LenboxModel::SetMaxDenominator, n); }
bool CLenboxCtrl::SetMaxInches(double inches) { return Set(&LenboxModel::SetMaxInches, inches); }
bool CLenboxCtrl::SetMetricAppendage(const QString& text) { return Set(&LenboxModel::SetMetricAppendage, S(text)); }
bool CLenboxCtrl::SetMinInches(double inches) { return Set(&LenboxModel::SetMinInches, inches); }
bool CLenboxCtrl::SetPacked(bool on) { return Set(&LenboxModel::SetPacked, on); }
bool CLenboxCtrl::SetToolTips(bool on) { return Set(&LenboxModel::SetToolTips, on); }
bool CLenboxCtrl::SetGetFloatDecInch(float value) { return Set(&LenboxModel::SetGetFloatDecInch, value); }
bool CLenboxCtrl::SetBackColor(std::uint32_t color) { return Set(&LenboxModel::SetBackColor, color); }
bool CLenboxCtrl::SetForeColor(std::uint32_t color) { return Set(&LenboxModel::SetForeColor, color); }
bool CLenboxCtrl::SetStockFont(const LenboxFont& font) { return Set(&LenboxModel::SetFont, font); }
bool CLenboxCtrl::SetBorderStyle(int style) { return Set(&LenboxModel::SetBorderStyle, style); }
bool CLenboxCtrl::SetAppearance(int appearance) { return Set(&LenboxModel::SetAppearance, appearance); }

bool CLenboxCtrl::SetDecimalInches(double inches)
{
    // These model setters return bool, and false counts as a failure.
    return Set([&] { return model_.SetDecimalInches(inches); });
}

bool CLenboxCtrl::SetFeetInchFracString(const QString& text)
{
    return Set([&] { return model_.SetFeetInchFracString(S(text)); });
}

bool CLenboxCtrl::SetDecimalInchString(const QString& text)
{
    return Set([&] { return model_.SetDecimalInchString(S(text)); });
}

bool CLenboxCtrl::SetMetricString(const QString& text)
{
    return Set([&] { return model_.SetMetricString(S(text)); });
}

QString CLenboxCtrl::GetDecimalInchString() const { return Q(model_.GetDecimalInchString()); }
QString CLenboxCtrl::GetDecimalInchAppendage() const { return Q(model_.GetDecimalInchAppendage()); }
QString CLenboxCtrl::GetFeetInchFracString() const { return Q(model_.GetFeetInchFracString()); }
QString CLenboxCtrl::GetFormatFeet() const { return Q(model_.GetFormatFeet()); }
QString CLenboxCtrl::GetFormatInch() const { return Q(model_.GetFormatInch()); }
QString CLenboxCtrl::GetFormatMetric() const { return Q(model_.GetFormatMetric()); }
QString CLenboxCtrl::GetMetricAppendage() const { return Q(model_.GetMetricAppendage()); }
QString CLenboxCtrl::GetMetricString() const { return Q(model_.GetMetricString()); }

void CLenboxCtrl::AboutBox()
{
    CLenboxAboutDlg about(this);
    about.exec();
}

// --- Configuration and persistence --------------------------------------------------------------

std::string CLenboxCtrl::ApplyPage(const GeneralPageValues& values)
{
    // Returns the message ApplyTo gives; the widget is synced either way.
    std::string message = values.ApplyTo(model_);
    Sync();
    return message;
}

std::string CLenboxCtrl::ApplyPage(const SpecificsPageValues& values)
{
    std::string message = values.ApplyTo(model_);
    Sync();
    return message;
}

void CLenboxCtrl::SaveProperties(fw::Archive& ar) const
{
    LenboxProperties properties = model_.GetProperties();
    // The control's current pixel size replaces the model's stored extents in what is written.
    properties.stock.extentX = PixelsToHimetric(width(), logicalDpiX());
    properties.stock.extentY = PixelsToHimetric(height(), logicalDpiY());
    WriteProperties(ar, properties);
}

void CLenboxCtrl::LoadProperties(fw::Archive& ar)
{
    // After loading, the control is resized to the loaded extents.
    model_.LoadProperties(ReadProperties(ar));
    const LenboxStock& stock = model_.GetStock();
    resize(HimetricToPixels(stock.extentX, logicalDpiX()), HimetricToPixels(stock.extentY, logicalDpiY()));
    Sync();
}

// --- Display ------------------------------------------------------------------------------------

std::pair<int, int> CLenboxCtrl::Selection() const
{
    // With no selection, the caret position serves as an empty range.
    if (hasSelectedText())
        return {selectionStart(), selectionEnd()};
    return {cursorPosition(), cursorPosition()};
}

// Colours (an opaque background only while BackGround is 0), font, frame, and read-only while
// input is disabled; then the text.
void CLenboxCtrl::Sync()
{
    const LenboxStock& stock = model_.GetStock();
    QPalette pal = palette();
    pal.setColor(QPalette::Text, ToQColor(stock.foreColor, QPalette()));
    // Any BackGround other than 0 makes the base transparent.
    pal.setColor(QPalette::Base, model_.GetBackGround() == 0 ? ToQColor(stock.backColor, QPalette())
                                                             : QColor(Qt::transparent));
    setPalette(pal);
    setFont(ToQFont(stock.font));
    setFrame(stock.borderStyle != 0);
    setReadOnly(!model_.GetEnableInput());
    // The current caret or selection is set again after the text may have changed.
    const auto [start, end] = Selection();
    Show(start, end);
    updateGeometry();   // a mask or the measuring system may have changed the width wanted
}

int CLenboxCtrl::AutoWidth() const
{
    const QFontMetrics metrics = fontMetrics();
    int text = 0;
    // Both the editing and the resting display text are measured, and the wider one sets the
    // width.
    for (bool editing : {true, false})
        text = std::max(text, metrics.horizontalAdvance(WidestText(Q(model_.DisplayText(editing)), metrics)));
    const QMargins inner = textMargins();
    const QMargins outer = contentsMargins();
    const int width = text + 2 * kTextMargin + kCaretWidth + inner.left() + inner.right() + outer.left() + outer.right();
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The style adds its frame to the text width; the height stays the base size hint's.
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, QLineEdit::sizeHint().height()), this).width();
}

QSize CLenboxCtrl::AutoSized(QSize size) const
{
    // Auto size only widens the hint, never narrows it.
    if (model_.GetAutoSize())
        size.setWidth(std::max(size.width(), AutoWidth()));
    return size;
}

QSize CLenboxCtrl::sizeHint() const { return AutoSized(QLineEdit::sizeHint()); }

QSize CLenboxCtrl::minimumSizeHint() const { return AutoSized(QLineEdit::minimumSizeHint()); }

void CLenboxCtrl::Show(int start, int end)
{
    setToolTip(model_.GetToolTips() ? Q(model_.ToolTipText()) : QString());
    const QString text = Q(model_.DisplayText(Editing()));
    // setText resets the caret and selection, which are set again below, so it is skipped when the
    // text is the same.
    if (text != this->text())
        setText(text);
    // Positions are clamped to the new text: a caret at 9 on a six-character text goes to 6.
    start = std::clamp(start, 0, int(text.size()));
    end = std::clamp(end, start, int(text.size()));
    if (end > start)
        setSelection(start, end - start);
    else
        setCursorPosition(start);
}

// --- Keys, mouse and focus ----------------------------------------------------------------------

void CLenboxCtrl::keyPressEvent(QKeyEvent* event)
{
    if (!model_.GetEnableInput()) {
        QLineEdit::keyPressEvent(event);   // read-only: the caret moves, nothing changes
        return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const auto [start, end] = Selection();
    switch (event->key()) {
    case Qt::Key_Backspace: {
        // The model returns where the caret goes after the blanking.
        const int caret = model_.Backspace(start, end);
        Show(caret, caret);
        return;
    }
    case Qt::Key_Delete:
        model_.Delete(start, end);
        // The caret is put back at the selection's start.
        Show(start, start);
        return;
    case Qt::Key_Home: {
        const int caret = model_.Home();
        Show(caret, caret);
        return;
    }
    case Qt::Key_End:
        if (shift) {
            // Shift+End selects from the current start to the end of the edit range.
            Show(start, model_.ActiveForm().GetEditRange().last);
        } else {
            const int caret = model_.End();
            Show(caret, caret);
        }
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (shift) {
            QLineEdit::keyPressEvent(event);   // extends the selection as a plain edit box does
        } else {
            // The move starts from the selection's end, and any selection is dropped.
            const int caret = model_.MoveCaret(event->key() == Qt::Key_Left ? CaretKey::Left : CaretKey::Right, end);
            Show(caret, caret);
        }
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Up and Down are swallowed.
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->ignore();   // for the dialog's default and cancel buttons
        return;
    default:
        // Any other key is typed through the model character by character.
        TypeText(event->text(), event->modifiers() & Qt::KeypadModifier);
    }
}

void CLenboxCtrl::TypeText(const QString& text, bool keypad)
{
    for (QChar c : text) {
        // The selection is read again for each character because the previous one may have moved
        // the caret; a character that is not one byte, or one the model refuses, leaves the
        // display as it was.
        const std::string ch = S(QString(c));
        auto [start, end] = Selection();
        if (ch.size() == 1 && model_.TypeChar(ch[0], keypad, start, end))
            Show(start, end);
    }
}

void CLenboxCtrl::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    focused_ = true;
    // Keyboard focus selects the whole edit range; a mouse click keeps the caret where the click
    // put it.
    const EditRange range = model_.FocusIn();
    if (event->reason() == Qt::MouseFocusReason)
        Show(cursorPosition(), cursorPosition());   // the click places the caret
    else
        Show(range.first, range.last);
    emit SetFocus();
}

void CLenboxCtrl::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    focused_ = false;
    model_.FocusOut();
    // Focus leaves with the caret at the start.
    Show(0, 0);
    emit KillFocus();
}

void CLenboxCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    // A plain click, with no dragged selection, asks the model where the caret may stand.
    if (model_.GetEnableInput() && !hasSelectedText()) {
        const int caret = model_.ClickAt(cursorPosition());
        Show(caret, caret);
    }
}

// While the pointer is over the control without the focus, the edit text shows, with the caret
// under the pointer.
void CLenboxCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // Hover editing applies only while input is enabled and the control has no focus.
    if (model_.GetEnableInput() && !focused_ && hovering_) {
        const int caret = model_.ClickAt(cursorPositionAt(event->position().toPoint()));
        Show(caret, caret);
    }
    QLineEdit::mouseMoveEvent(event);
}

void CLenboxCtrl::enterEvent(QEnterEvent* event)
{
    QLineEdit::enterEvent(event);
    // Hovering counts only while input is enabled.
    hovering_ = model_.GetEnableInput();
    Show(cursorPosition(), cursorPosition());
}

void CLenboxCtrl::leaveEvent(QEvent* event)
{
    QLineEdit::leaveEvent(event);
    hovering_ = false;
    // Leaving without focus ends the hover edit and returns the field to its resting alignment.
    if (!focused_)
        model_.LeaveField();
    Show(cursorPosition(), cursorPosition());
}

} // namespace lenbox
