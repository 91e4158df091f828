/*
 * Builds the simulator's window around the simulated machine and keeps it current. The toolbar's
 * combo box writes the chosen run status straight into the machine's settings, and each callback
 * button asks the machine to make that callback. ShowJobs redraws the job tree from the machine's
 * run jobs. AddLogLine appends to a log that is capped in lines and in characters per line.
 */
#include "machside/MachineSideWindow.h"

#include "fw/qt/QtText.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// A run status the toolbar offers, with the text shown for it.
struct StatusChoice {
    const char* text;
    std::int32_t status;
};
constexpr StatusChoice kStatuses[] = {
    {"Ready (1)", torv::kRunStaysReady},
    {"Busy until Run Finished (0)", 0},
    {"No AC Power", torv::kNoAcPower},
    {"No Hydraulics", torv::kNoHydraulics},
};

// Kept in the order of the callback numbers 3 to 8: the button for method m takes its label from
// kCallbacks[m - 3], so 3 is "Machine Ready" and 8 is "Return to Main".
constexpr const char* kCallbacks[] = {"Machine Ready", "Setup Closed",       "Run Finished",
                                      "Disable Run",   "Enable Run", "Return to Main"};

// Ten significant digits, so lengths such as 123.4375 show in full and never in exponent form.
QString Number(double value) { return QString::number(value, 'g', 10); }

} // namespace

MachineSideWindow::MachineSideWindow(torv::SimulatedMachine& machine, QWidget* parent)
    : QMainWindow(parent), machine_(machine), jobs_(new QTreeWidget), log_(new QPlainTextEdit)
{
    setWindowTitle(QStringLiteral("TorvMachine Simulator"));
    auto* bar = addToolBar(QStringLiteral("Simulator"));
    bar->addWidget(new QLabel(QStringLiteral("Run answers: ")));
    auto* status = new QComboBox;
    for (const StatusChoice& choice : kStatuses)
        status->addItem(QLatin1String(choice.text), choice.status);
    // Preselects the status the machine was started with; a number given on the command line that
    // matches no entry leaves the box at its first item but keeps the machine's status until the
    // user picks one.
    const int current = status->findData(machine_.Settings().runStatus);
    if (current >= 0)
        status->setCurrentIndex(current);
    connect(status, &QComboBox::currentIndexChanged, this,
            [this, status](int index) { machine_.Settings().runStatus = status->itemData(index).toInt(); });
    bar->addWidget(status);
    bar->addSeparator();
    for (int method = 3; method <= 8; ++method)
        bar->addAction(QLatin1String(kCallbacks[method - 3]), this, [this, method] { machine_.CallBack(method); });

    jobs_->setHeaderLabels({QStringLiteral("Job / part"), QStringLiteral("Kind / quantity"),
                            QStringLiteral("Length"), QStringLiteral("Kerf / position"),
                            QStringLiteral("Status / cut start"), QStringLiteral("Patterns")});
    log_->setReadOnly(true);
    // Older lines drop off the top once the cap is reached.
    log_->setMaximumBlockCount(kMaxLogLines);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(jobs_);
    split->addWidget(log_);
    setCentralWidget(split);
    resize(900, 600);
}

void MachineSideWindow::AddLogLine(std::string_view line)
{
    // A line of exactly kMaxShownCharacters is shown whole, with no note.
    if (line.size() <= kMaxShownCharacters) {
        log_->appendPlainText(fw::ToQString(line));
        return;
    }
    // For example, a 1500-character line shows its first 1000 characters followed by " ... [500
    // more characters]".
    log_->appendPlainText(fw::ToQString(line.substr(0, kMaxShownCharacters)) +
                          QStringLiteral(" ... [%1 more characters]").arg(line.size() - kMaxShownCharacters));
}

void MachineSideWindow::ShowJobs()
{
    // The whole tree is rebuilt on each call rather than updated, so it always matches RunJobs()
    // as it is now.
    jobs_->clear();
    for (const torv::ReceivedJob& job : machine_.RunJobs()) {
        // A job row reuses the columns of its part rows: kind instead of quantity, kerf instead of
        // position, status instead of cut start. A kind of 1 reads "part" and every other value
        // reads "mult".
        auto* item = new QTreeWidgetItem(jobs_, {fw::ToQString(job.identity), job.kind == 1 ? QStringLiteral("part")
                                                                                            : QStringLiteral("mult"),
                                                 Number(job.length), Number(job.kerf), QString::number(job.status)});
        for (const torv::ReceivedPart& part : job.parts)
            new QTreeWidgetItem(item, {fw::ToQString(part.identity), QString::number(part.quantity),
                                       Number(part.length), Number(part.position), Number(part.cutStart),
                                       QString::number(part.patterns)});
        item->setExpanded(true);
    }
}
