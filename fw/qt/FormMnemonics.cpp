#include "fw/qt/FormMnemonics.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>

#include <vector>

namespace fw {
namespace {

// Sees the shortcut check of every key pressed in the form (it travels from the focused field up
// to the form) and takes the letters of its buttons before any shortcut of the window does.
class MnemonicFilter : public QObject {
public:
    MnemonicFilter(QWidget& form, const QList<QAbstractButton*>& buttons) : QObject(&form)
    {
        for (QAbstractButton* button : buttons) {
            button->setShortcut(QKeySequence());
            buttons_.emplace_back(button);
        }
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() != Qt::AltModifier)
            return false;
        const QKeySequence pressed(key->keyCombination());
        for (const QPointer<QAbstractButton>& button : buttons_) {
            if (!button || !button->isVisible() || !button->isEnabled() ||
                QKeySequence::mnemonic(button->text()) != pressed)
                continue;
            // The key press that follows goes to the button, which leaves it alone.
            button->setFocus(Qt::ShortcutFocusReason);
            button->click();
            key->accept();
            return true;
        }
        return false;
    }

private:
    std::vector<QPointer<QAbstractButton>> buttons_;
};

} // namespace

void KeepMnemonicsInForm(QWidget& form, const QList<QAbstractButton*>& buttons)
{
    form.installEventFilter(new MnemonicFilter(form, buttons));
}

} // namespace fw
