#pragma once
// Alt letters that belong to a form: a button whose letter a main menu also takes keeps it, and
// the letter picks the button while the focus is in the form; elsewhere in the window it is the
// menu's. Such a button serves no window-wide shortcut, so the two never compete.

#include <vector>

class QAbstractButton;
class QWidget;

namespace fw {

// Serves the Alt letters of buttons (children of form) only while the focus is in form: the
// letter gives its button the focus and clicks it.
void KeepMnemonicsInForm(QWidget& form, const std::vector<QAbstractButton*>& buttons);

} // namespace fw
