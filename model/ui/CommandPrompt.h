#pragma once
// The prompts of the program's commands, kept in its string table under each command's name
// ("ID_FILE_SAVE_NEW"): the status-bar text, then after '\n' the tool tip. Every window that
// carries such a command takes its prompt from here.

#include <QString>

#include <string_view>

class QAction;

struct CommandPrompt {
    QString status;
    QString tip;   // empty when the prompt has none
};

// The prompt of the command of that name; both texts empty when the table has none.
CommandPrompt FindCommandPrompt(std::string_view name);
// Gives the action the prompt of the command of that name: its status-bar text, and its tool tip
// when the prompt has one.
void SetCommandPrompt(QAction& action, std::string_view name);
