/*
 * Sets each action's enabled state from the document's command state, enabling the action when the
 * document gives no state.
 */
#include "machmult/ui/CommandStates.h"

#include "model/SmartDoc.h"

#include <QAction>

namespace machui {

void EnableCommands(const CSmartDoc& document, std::initializer_list<std::pair<QAction*, unsigned>> commands)
{
    for (const auto& [action, command] : commands)
        action->setEnabled(document.IsCommandEnabled(command).value_or(true));
}

} // namespace machui
