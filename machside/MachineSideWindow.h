#pragma once
// The simulator's plain window: the jobs received with their parts, the call log, the run status
// to answer with, and a button for each callback. The log shows the last calls only, each
// shortened to a bounded length (the log file keeps them whole), so that long texts cost little.

#include "machlink/SimulatedMachine.h"

#include <QMainWindow>
#include <string_view>

class QPlainTextEdit;
class QTreeWidget;

class MachineSideWindow : public QMainWindow {
public:
    // The calls the log shows, and the characters it shows of each.
    static constexpr int kMaxLogLines = 10000;
    static constexpr std::size_t kMaxShownCharacters = 1000;

    explicit MachineSideWindow(torv::SimulatedMachine& machine, QWidget* parent = nullptr);

    // Shows a call (Windows-1252), cut after kMaxShownCharacters with a note of how many were
    // left out.
    void AddLogLine(std::string_view line);
    // Lists the jobs run so far.
    void ShowJobs();

private:
    torv::SimulatedMachine& machine_;
    QTreeWidget* jobs_;
    QPlainTextEdit* log_;
};
