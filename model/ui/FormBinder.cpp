/*
 * Builds form controls and binds each one to a value through a Binding of load, check and store
 * callbacks, kept in bindings_ in the order they were added. Load fills every control that is not
 * in the kept set. Store runs all checks first and stores only if every one passes, so a refused
 * field leaves all values unchanged. StoreControl checks and stores the bindings of one control,
 * using checkAlone when it is set. Length controls also keep a shared Length holding the value and
 * an edited flag, so that a unit change can show the same inches again. The callbacks hold
 * references to the bound values and controls, which must outlive every call to Load and Store.
 */
#include "model/ui/FormBinder.h"

#include "fw/core/MessageService.h"
#include "fw/core/Number.h"
#include "fw/core/StringTable.h"
#include "fw/qt/QtText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

namespace {

// Ids of messages in the VARNEX table; the two range messages take the low and high limit as
// arguments.
constexpr unsigned IDS_WHOLE_NUMBER_RANGE = 33601;
constexpr unsigned IDS_LENGTH_RANGE = 33602;
constexpr unsigned IDS_NUMBER_INVALID = 33603;

// Sets the object name to the id as decimal text, so id 1021 gives "1021".
template <class Widget> Widget& Named(Widget& widget, int id)
{
    widget.setObjectName(ControlName(id));
    return widget;
}

// A limit as the range message shows it, in the control's measuring system; never empty.
std::string FormatLimit(double inches, int system)
{
    CDimension d;
    d.SetUnits(system);
    d.SetValue(inches);
    const std::string text = d.FormatAs(system);
    // Empty text falls back to "0", so the message never shows a blank limit.
    return text.empty() ? "0" : text;
}

// Clamps to INT_MAX so that a large unsigned value does not turn negative: 3000000000 gives
// 2147483647.
int ToInt(std::uint32_t value) { return int(std::min<std::uint32_t>(value, INT_MAX)); }

} // namespace

QString ControlName(int id) { return QString::number(id); }

QGroupBox& AddGroupBox(QBoxLayout& parent, const QString& title)
{
    auto* box = new QGroupBox(title);
    parent.addWidget(box);
    return *box;
}

QRadioButton& AddRadio(QButtonGroup& group, QLayout& layout, const QString& text, int id, int value)
{
    // The button's id in the group is value, which checkedId returns later; id only names the
    // widget.
    auto& button = Named(*new QRadioButton(text), id);
    group.addButton(&button, value);
    layout.addWidget(&button);
    return button;
}

void RefuseControl(const std::string& message, QWidget& control)
{
    // After the message, focus goes back to the refused control and its text is selected so that
    // typing replaces it; QSpinBox is matched through its base QAbstractSpinBox.
    fw::ShowMessage(message, fw::MB_OK | fw::MB_ICONEXCLAMATION);
    control.setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(&control))
        edit->selectAll();
    else if (auto* box = qobject_cast<QAbstractSpinBox*>(&control))
        box->selectAll();
}

std::optional<std::string> CheckMaxChars(const std::string& text, std::size_t maxLength)
{
    // nullopt means the text is accepted, and a message means it is refused; the length is the
    // byte count of the std::string.
    if (text.size() <= maxLength)
        return std::nullopt;
    return "Enter no more than " + std::to_string(maxLength) + " characters.";
}

void ClearRadio(QButtonGroup& group)
{
    // Exclusivity is switched off while unchecking, because an exclusive group does not let its
    // checked button be unchecked; it is restored afterwards.
    group.setExclusive(false);
    for (QAbstractButton* button : group.buttons())
        button->setChecked(false);
    group.setExclusive(true);
}

FormBinder::TextCheck MaxChars(std::size_t maxLength)
{
    return [maxLength](const std::string& text) { return CheckMaxChars(text, maxLength); };
}

FormBinder::TextCheck RuleCheck(std::function<std::string(std::string_view)> rule)
{
    return [rule = std::move(rule)](const std::string& text) -> std::optional<std::string> {
        // An empty string from the rule means acceptance and becomes nullopt; any other string is
        // the refusal message.
        std::string refusal = rule(text);
        if (refusal.empty())
            return std::nullopt;
        return refusal;
    };
}

void FormBinder::Length::Show(double inches)
{
    // Showing a value counts as not edited; only the lenbox change handler sets edited again.
    edited = false;
    // A value the control cannot hold is not kept behind what the control shows.
    value = lenbox.SetDecimalInches(inches) ? inches : lenbox.GetDecimalInches();
}

void FormBinder::BindLength(const CLenbox& lenbox, double min, double max, std::function<void(Length&)> load,
                            std::function<void(double)> store)
{
    // The Length is shared by the binding callbacks and by lengths_. The change handler holds only
    // a weak pointer, so it does nothing once the Length is gone.
    auto length = std::make_shared<Length>();
    length->lenbox = lenbox;
    QWidget& control = *lenbox.GetControl();
    length->lenbox.SetLimits(min, max);
    length->lenbox.OnChanged(&control, [weak = std::weak_ptr<Length>(length)] {
        if (const std::shared_ptr<Length> l = weak.lock())
            l->edited = true;
    });
    lengths_.push_back(length);
    bindings_.push_back({&control, [length, load] { load(*length); },
                         [length, &control, min, max] {
                             const double inches = length->Value();
                             // The range is inclusive, so min and max themselves are accepted; a
                             // refusal shows both limits in the lenbox's current measuring system.
                             if (inches >= min && inches <= max)
                                 return true;
                             const int system = int(length->lenbox.GetDimensionType());
                             RefuseControl(fw::StringTables::Get("VARNEX").Format(
                                               IDS_LENGTH_RANGE, {FormatLimit(min, system), FormatLimit(max, system)}),
                                           control);
                             return false;
                         },
                         [length, store] { store(length->Value()); }});
}

CLenbox FormBinder::AddLength(QFormLayout& layout, int id, const QString& label, double min, double max,
                              std::function<void(Length&)> load, std::function<void(double)> store)
{
    CLenbox lenbox;
    // The control is created under the layout's parent widget, named by id, added as a labelled
    // row, and then bound.
    lenbox.Attach(CLenbox::CreateControl(layout.parentWidget()));
    layout.addRow(label, &Named(*lenbox.GetControl(), id));
    BindLength(lenbox, min, max, std::move(load), std::move(store));
    return lenbox;
}

void FormBinder::SetDimensionType(const CLenbox& lenbox, int system)
{
    // Lengths are matched by control, so any CLenbox copy that refers to the same control finds
    // them. The inches are read before the units change and shown again afterwards, so only the
    // way the amount is displayed changes.
    for (const std::shared_ptr<Length>& length : lengths_)
        if (length->lenbox.GetControl() == lenbox.GetControl()) {
            const double inches = length->Value();
            length->lenbox.SetDimensionType(system);
            length->Show(inches);
        }
}

std::function<void(FormBinder::Length&)> FormBinder::LoadDimension(const CDimension& value)
{
    // The CDimension is held by reference and read at each Load; the control takes the dimension's
    // units before its value is shown.
    return [&value](Length& length) {
        length.lenbox.SetDimensionType(value.GetUnits());
        length.Show(value.GetValue());
    };
}

CLenbox FormBinder::AddLength(QFormLayout& layout, int id, const QString& label, CDimension& value, double min,
                              double max)
{
    return AddLength(layout, id, label, min, max, LoadDimension(value),
                     [&value](double inches) { value.SetValue(inches); });
}

CLenbox FormBinder::AddLength(QFormLayout& layout, int id, const QString& label, double& value, double min, double max)
{
    // This form leaves the control's units as they are and only shows the value.
    return AddLength(
        layout, id, label, min, max, [&value](Length& length) { length.Show(value); },
        [&value](double inches) { value = inches; });
}

void FormBinder::BindLength(const CLenbox& length, CDimension& value, double min, double max)
{
    BindLength(length, min, max, LoadDimension(value), [&value](double inches) { value.SetValue(inches); });
}

QSpinBox& FormBinder::AddWhole(QFormLayout& layout, int id, const QString& label, std::uint32_t& value, int min, int max,
                               std::pair<int, int> upDown)
{
    auto& box = Named(*new QSpinBox, id);
    // Equal up/down bounds mean no arrows. The box then takes the whole int range, so a number
    // outside min..max reaches the check instead of being clamped by the box; {0,0} gives
    // INT_MIN..INT_MAX with no buttons. Distinct bounds become the spin range and show arrows.
    const bool arrows = upDown.first != upDown.second;
    box.setRange(arrows ? upDown.first : INT_MIN, arrows ? upDown.second : INT_MAX);
    box.setButtonSymbols(arrows ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
    layout.addRow(label, &box);
    // Load goes through ToInt, so a stored value above INT_MAX is shown as INT_MAX.
    bindings_.push_back({&box, [&box, &value] { box.setValue(ToInt(value)); },
                         [&box, min, max] {
                             // A locked box shows the document's own value, which the user can't change.
                             if (!box.isEnabledTo(box.window()) || (box.value() >= min && box.value() <= max))
                                 return true;
                             RefuseControl(fw::StringTables::Get("VARNEX").Format(
                                               IDS_WHOLE_NUMBER_RANGE, {std::to_string(min), std::to_string(max)}),
                                           box);
                             return false;
                         },
                         [&box, &value] { value = std::uint32_t(box.value()); }});
    return box;
}

QLineEdit& FormBinder::AddNumber(QFormLayout& layout, int id, const QString& label, double& value)
{
    auto& edit = Named(*new QLineEdit, id);
    layout.addRow(label, &edit);
    // The value is shown with FormatGeneral. Text is accepted only when it parses to a finite
    // number, so a parsed infinity or NaN is refused; store parses the text again.
    BindEdit(
        edit, [&value] { return fw::FormatGeneral(value); },
        [](const std::string& text) -> std::optional<std::string> {
            const std::optional<double> read = fw::ParseDouble(text);
            if (read && std::isfinite(*read))
                return std::nullopt;
            return fw::StringTables::Get("VARNEX").Get(IDS_NUMBER_INVALID);
        },
        [&value](const std::string& text) { value = *fw::ParseDouble(text); });
    return edit;
}

QLineEdit& FormBinder::AddText(QFormLayout& layout, int id, const QString& label, std::string& value, int maxLength)
{
    auto& edit = Named(*new QLineEdit, id);
    // A maxLength of zero or less sets no limit here.
    if (maxLength > 0)
        edit.setMaxLength(maxLength);
    layout.addRow(label, &edit);
    BindText(edit, value);
    return edit;
}

QComboBox& FormBinder::AddCombo(QFormLayout& layout, int id, const QString& label, std::string& value,
                                const QStringList& items, int maxLength)
{
    auto& box = Named(*new QComboBox, id);
    // The combo is editable with NoInsert: the user may type any text, but it is never added to
    // the list.
    box.setEditable(true);
    box.setInsertPolicy(QComboBox::NoInsert);
    box.addItems(items);
    if (maxLength > 0)
        box.lineEdit()->setMaxLength(maxLength);
    layout.addRow(label, &box);
    BindCombo(box, value);
    return box;
}

namespace {

// Runs check on the edit's text; a refusal is shown and the edit takes the focus.
std::function<bool()> CheckEdit(QLineEdit& edit, FormBinder::TextCheck check)
{
    return [&edit, check = std::move(check)] {
        // With no check every text passes; the edit is captured by reference.
        const std::optional<std::string> refusal = check ? check(fw::FromQString(edit.text())) : std::nullopt;
        if (refusal)
            RefuseControl(*refusal, edit);
        return !refusal;
    };
}

} // namespace

void FormBinder::BindEdit(QLineEdit& edit, std::function<std::string()> load, TextCheck check,
                          std::function<void(const std::string&)> store)
{
    bindings_.push_back({&edit, [&edit, load] { edit.setText(fw::ToQString(load())); },
                         CheckEdit(edit, std::move(check)),
                         [&edit, store] { store(fw::FromQString(edit.text())); }});
}

void FormBinder::BindText(QLineEdit& edit, std::string& value, TextCheck check)
{
    BindEdit(
        edit, [&value] { return value; }, std::move(check), [&value](const std::string& text) { value = text; });
}

void FormBinder::BindInteger(QLineEdit& edit, std::uint32_t& value, std::uint32_t min, std::uint32_t max)
{
    BindInteger(edit, value, min, max, min);
}

void FormBinder::BindInteger(QLineEdit& edit, std::uint32_t& value, std::uint32_t min, std::uint32_t max,
                             std::uint32_t aloneMin)
{
    // A number is accepted only if it is not negative and lies within low..max: with low 1 and max
    // 99, "0" fails and "42" gives 42.
    const auto read = [max](const std::string& text, std::uint32_t low) -> std::optional<std::uint32_t> {
        const std::optional<int> number = fw::ParseInt(text);
        if (!number || *number < 0 || std::uint32_t(*number) < low || std::uint32_t(*number) > max)
            return std::nullopt;
        return std::uint32_t(*number);
    };
    // Makes a check for a given lower bound; min is used for the full Store and aloneMin for
    // checking this control on its own.
    const auto check = [read, max](std::uint32_t low) -> TextCheck {
        return [read, low, max](const std::string& text) -> std::optional<std::string> {
            if (read(text, low))
                return std::nullopt;
            return "Please enter an integer between " + std::to_string(low) + " and " + std::to_string(max) + ".";
        };
    };
    BindEdit(
        edit, [&value] { return std::to_string(value); }, check(min),
        [read, min, &value](const std::string& text) { value = *read(text, min); });
    // checkAlone is set only when the bounds differ: with min 0 and aloneMin 1, StoreControl
    // refuses 0 while a full Store accepts it.
    if (aloneMin != min)
        bindings_.back().checkAlone = CheckEdit(edit, check(aloneMin));
}

void FormBinder::BindCombo(QComboBox& box, std::string& value)
{
    // There is no check, so whatever currentText holds is stored.
    bindings_.push_back({&box, [&box, &value] { box.setEditText(fw::ToQString(value)); }, [] { return true; },
                         [&box, &value] { value = fw::FromQString(box.currentText()); }});
}

void FormBinder::BindChecked(QCheckBox& box, std::function<bool()> get, std::function<void(bool)> set)
{
    bindings_.push_back({&box, [&box, get] { box.setChecked(get()); }, [] { return true; },
                         [&box, set] { set(box.isChecked()); }});
}

void FormBinder::BindCheck(QCheckBox& box, int& value)
{
    // Any nonzero value shows as checked, and storing writes 1 or 0.
    BindChecked(
        box, [&value] { return value != 0; }, [&value](bool checked) { value = checked ? 1 : 0; });
}

QCheckBox& FormBinder::AddCheck(QBoxLayout& layout, int id, const QString& label, std::uint32_t& value)
{
    auto& box = Named(*new QCheckBox(label), id);
    layout.addWidget(&box);
    BindChecked(
        box, [&value] { return value != 0; }, [&value](bool checked) { value = checked ? 1 : 0; });
    return box;
}

QButtonGroup& FormBinder::MakeRadio(QBoxLayout& layout, const QString& title,
                                    std::initializer_list<std::pair<int, QString>> buttons)
{
    // At most four buttons a row, so that a long choice (the machine types) does not make its form
    // wider than the window's work area.
    constexpr int kPerRow = 4;
    auto* box = new QGroupBox(title);
    auto* rows = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    QHBoxLayout* row = nullptr;
    int index = 0;
    for (const auto& [id, label] : buttons) {
        if (index % kPerRow == 0) {
            row = new QHBoxLayout;
            rows->addLayout(row);
        }
        ::AddRadio(*group, *row, label, id, index++);
    }
    if (index > kPerRow)
        row->addStretch();
    layout.addWidget(box);
    return *group;
}

void FormBinder::BindRadio(QButtonGroup& group, std::function<int()> get, std::function<void(int)> set)
{
    // The binding's control is the group's first button, or null when the group is empty, and
    // StoreControl matches on that button.
    bindings_.push_back({group.buttons().value(0),
                         [&group, get] {
                             // A value that no button has clears the whole group, so no earlier
                             // choice stays checked.
                             if (QAbstractButton* button = group.button(get()))
                                 button->setChecked(true);
                             else
                                 ClearRadio(group);
                         },
                         [] { return true; }, [&group, set] { set(group.checkedId()); }});
}

QButtonGroup& FormBinder::AddRadio(QBoxLayout& layout, const QString& title,
                                   std::initializer_list<std::pair<int, QString>> buttons, std::uint32_t& value)
{
    QButtonGroup& group = MakeRadio(layout, title, buttons);
    // A value no button stands for stays as it is until a button is chosen.
    BindRadio(
        group, [&value] { return ToInt(value); },
        [&value](int id) {
            // checkedId is -1 when no button is checked, and that leaves value as it was.
            if (id >= 0)
                value = std::uint32_t(id);
        });
    return group;
}

QButtonGroup& FormBinder::AddRadio(QBoxLayout& layout, const QString& title,
                                   std::initializer_list<std::pair<int, QString>> buttons, std::int32_t& value)
{
    QButtonGroup& group = MakeRadio(layout, title, buttons);
    BindRadio(group, value);
    return group;
}

QButtonGroup& FormBinder::AddRadio(QBoxLayout& layout, const QString& title,
                                   std::initializer_list<std::pair<int, QString>> buttons, MeasuringSystem& value)
{
    QButtonGroup& group = MakeRadio(layout, title, buttons);
    BindRadio(group, value);
    return group;
}

void FormBinder::BindRadio(QButtonGroup& group, std::int32_t& value)
{
    // Unlike the unsigned form, this one stores the -1 of an empty choice as it is.
    BindRadio(
        group, [&value] { return int(value); }, [&value](int id) { value = id; });
}

void FormBinder::BindRadio(QButtonGroup& group, MeasuringSystem& value)
{
    BindRadio(
        group, [&value] { return int(value); }, [&value](int id) { value = id; });
}

void FormBinder::Load(const std::set<const QWidget*>& kept)
{
    // Controls in kept are skipped, so what they show stays as it is.
    for (const Binding& b : bindings_)
        if (!kept.contains(b.control))
            b.load();
}

bool FormBinder::Store()
{
    // Every check runs before any store, in binding order; the first refusal stops the loop, so
    // that control takes focus and no value changes.
    for (const Binding& b : bindings_)
        if (!b.check())
            return false;
    for (const Binding& b : bindings_)
        b.store();
    return true;
}

bool FormBinder::StoreControl(const QWidget& control)
{
    // Each binding of that control is checked and then stored in turn. A refusal stops at once,
    // although earlier bindings of the same control may already be stored. A control with no
    // binding returns true.
    for (const Binding& b : bindings_)
        if (b.control == &control) {
            if (!(b.checkAlone ? b.checkAlone : b.check)())
                return false;
            b.store();
        }
    return true;
}

