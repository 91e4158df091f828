#pragma once
// Toolbar actions of the machine and mult windows follow the document's command states.

#include <initializer_list>
#include <utility>

class CSmartDoc;
class QAction;

namespace machui {

// Enables each action as the document decides its command (enabled where it does not decide).
void EnableCommands(const CSmartDoc& document, std::initializer_list<std::pair<QAction*, unsigned>> commands);

} // namespace machui
