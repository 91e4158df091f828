#pragma once
// The Alt+letter keys that entries of one menu share: a key shared highlights the entries in turn
// instead of running one. Submenus are menus of their own.

#include <QAction>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QStringList>

// One line per key shared, "File: &Open, Create &Opposites", for the menu and each of its
// submenus; the entries a menu does not show are left out.
inline QStringList MnemonicClashes(const QMenu& menu, const QString& path = {})
{
    const QString where = path.isEmpty() ? menu.title() : path + QStringLiteral(" > ") + menu.title();
    QStringList clashes;
    QMap<QString, QStringList> entries;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        if (const QKeySequence key = QKeySequence::mnemonic(action->text()); !key.isEmpty())
            entries[key.toString()] << action->text();
        if (action->menu())
            clashes << MnemonicClashes(*action->menu(), where);
    }
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry)
        if (entry->size() > 1)
            clashes << where + QStringLiteral(": ") + entry->join(QStringLiteral(", "));
    return clashes;
}

// One line per entry shown without an Alt+letter key, "File > New: Part", for the menu and each
// of its submenus.
inline QStringList EntriesWithoutKey(const QMenu& menu, const QString& path = {})
{
    const QString where = path.isEmpty() ? menu.title() : path + QStringLiteral(" > ") + menu.title();
    QStringList missing;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        if (QKeySequence::mnemonic(action->text()).isEmpty())
            missing << where + QStringLiteral(": ") + action->text();
        if (action->menu())
            missing << EntriesWithoutKey(*action->menu(), where);
    }
    return missing;
}
