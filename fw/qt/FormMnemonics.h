#pragma once
// Alt letters that belong to a form: its buttons keep their letters, and a letter picks its button
// while the focus is in the form; elsewhere in the window the letter is a main menu's. Such a
// button serves no window-wide shortcut, so it never competes with a menu or another form.

#include <QList>

class QAbstractButton;
class QWidget;

namespace fw {

// Serves the Alt letters of buttons (children of form) only while the focus is in form: the
// letter gives its button the focus and clicks it. A hidden or disabled button leaves its letter
// to the window.
void KeepMnemonicsInForm(QWidget& form, const QList<QAbstractButton*>& buttons);

} // namespace fw
