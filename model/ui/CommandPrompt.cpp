/*
 * Reads a command's prompt from the VARNEX string table and splits it at the first newline into
 * status text and tool tip. SetCommandPrompt applies the result to a QAction.
 */
#include "model/ui/CommandPrompt.h"

#include "fw/core/StringTable.h"
#include "fw/qt/QtText.h"

#include <QAction>

CommandPrompt FindCommandPrompt(std::string_view name)
{
    const std::string* text = fw::StringTables::Get("VARNEX").Find(name);
    if (!text)
        return {};
    const std::size_t newline = text->find('\n');
    if (newline == std::string::npos)
        return {fw::ToQString(*text), {}};
    return {fw::ToQString(std::string_view(*text).substr(0, newline)),
            fw::ToQString(std::string_view(*text).substr(newline + 1))};
}

void SetCommandPrompt(QAction& action, std::string_view name)
{
    const CommandPrompt prompt = FindCommandPrompt(name);
    action.setStatusTip(prompt.status);
    // An action whose prompt has no tip keeps the tool tip it already had.
    if (!prompt.tip.isEmpty())
        action.setToolTip(prompt.tip);
}
