// The two mult clicks a user waits on with a large job, each timed from the click to the first
// paint of the window it opens (offscreen, in an MDI area as the program shows them):
// - Specifics on a mult, answered "Job" in Hand Mult Setup: the hand-mult window opens with every
//   part of the job on its potential list;
// - OK in Automult Setup with "Job" chosen: the job's parts gathered into stock choices and the
//   setup window opened on them.
// The mult M 1 of J1\G1 on the saw SAW1; the job holds 200 or 2,000 part files of W 12X26 with a
// row of holes each, 500 to a group, in two grades. The target is under 0.3 s at 2,000. Both
// clicks run on the one thread, so on a loaded machine its CPU time is the steadier figure. The
// drive lies under TMPDIR (set it to a RAM disk or a real disk).

#include "bench/QtBenchMain.h"
#include "bench/Seconds.h"
#include "bench/machmult/PartJobDrive.h"
#include "fw/qt/QtMessageService.h"
#include "machmult/AutoMultShapeList.h"
#include "machmult/MultDoc.h"
#include "machmult/ui/AutoMultCommand.h"
#include "machmult/ui/AutoMultHost.h"
#include "machmult/ui/AutoMultShapeListView.h"
#include "machmult/ui/AutomultSetupDlg.h"
#include "machmult/ui/HandMultSetupDlg.h"
#include "machmult/ui/HmultSplitterFrame.h"
#include "machmult/ui/ModalRunner.h"
#include "machmult/ui/PartListView.h"
#include "tests/machmult/SampleMult.h"
#include "tests/partprog/LenboxFactory.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cstdlib>

namespace {

// The program's main window as far as these clicks need it: an MDI area that shows the windows
// they open (a mult's hand-mult window among them), its message service (wait cursors and all),
// and both setup questions answered "Job".
class Workspace : public MultDocServices {
public:
    explicit Workspace(int parts)
        : drive_({parts, 500, true}), messages_(fw::SetMessageService(std::make_unique<fw::QtMessageService>()))
    {
        area_.resize(1600, 1000);
        area_.show();
        AutoMultHost host;
        host.openWindow = [this](QWidget* widget, const QString& title, QSize size, bool) {
            widget->setWindowTitle(title);
            widget->resize(size);
            QMdiSubWindow* window = Show(widget);
            return std::function<void()>([window] { window->close(); });
        };
        machui::SetAutoMultHost(std::move(host));
        machui::SetModalRunner([](QDialog& dialog) {
            if (auto* hand = qobject_cast<machui::CHandMultSetupDlg*>(&dialog))
                hand->SetPartSource(CMultDoc::sourceJob);
            else if (auto* automult = qobject_cast<CAutomultSetupDlg*>(&dialog))
                automult->SetPartSource(CMultDoc::sourceJob);
            else
                return int(QDialog::Rejected);
            dialog.accept();
            return dialog.result();
        });
    }
    ~Workspace()
    {
        machui::SetModalRunner(nullptr);
        machui::SetAutoMultHost({});
        fw::SetMessageService(std::move(messages_));
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // The mult the user has open.
    std::unique_ptr<CMultDoc> Mult()
    {
        auto doc = std::make_unique<CMultDoc>(this);
        doc->SetMultData(multtest::SampleMultRecord("SAW1"));
        return doc;
    }

    // The first paint of the area with its windows.
    void Paint() { benchmark::DoNotOptimize(area_.grab()); }

    // The hand-mult window last opened.
    machui::CHmultSplitterFrame* HandMultWindow() const
    {
        const QList<QMdiSubWindow*> windows = area_.subWindowList();
        return windows.isEmpty() ? nullptr : qobject_cast<machui::CHmultSplitterFrame*>(windows.back()->widget());
    }

    void CloseAll()
    {
        for (QMdiSubWindow* window : area_.subWindowList())
            delete window;
        QApplication::processEvents();
    }

    // MultDocServices: nothing is selected in a navigator.
    std::string NavigatorSelection(int) const override { return {}; }
    void OpenHandMult(CMultDoc& mult) override
    {
        auto* frame = new machui::CHmultSplitterFrame(mult);
        frame->Start();
        Show(frame);
    }

private:
    QMdiSubWindow* Show(QWidget* widget)
    {
        QMdiSubWindow* window = area_.addSubWindow(widget);
        window->show();
        return window;
    }

    PartJobDrive drive_;
    std::unique_ptr<fw::MessageService> messages_;   // the one the workspace replaced
    test::LenboxFactory lenboxes_;
    QMdiArea area_;
};

// Times a click on a fresh mult up to the first paint; the mult is made and the windows the click
// opened are checked (whether they hold every part) and closed untimed.
template <class Click, class Complete>
void TimeClicks(benchmark::State& state, Workspace& workspace, Click click, Complete complete)
{
    for (auto _ : state) {
        state.PauseTiming();
        const std::unique_ptr<CMultDoc> doc = workspace.Mult();
        state.ResumeTiming();
        const double open = Seconds([&] {
            click(*doc);
            workspace.Paint();
        });
        state.PauseTiming();
        const bool whole = complete();
        workspace.CloseAll();
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError("the window lacks parts");
            break;
        }
        state.SetIterationTime(open);
    }
}

void HandMultOpen(benchmark::State& state)
{
    const int parts = int(state.range(0));
    Workspace workspace(parts);
    TimeClicks(
        state, workspace, [](CMultDoc& doc) { doc.OnEditSpecifics(); },
        [&] {
            const machui::CHmultSplitterFrame* frame = workspace.HandMultWindow();
            return frame && frame->PotentialView().Model().rowCount() == parts;
        });
}
BENCHMARK(HandMultOpen)->Arg(200)->Arg(2000)->ArgName("parts")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void AutoMultSetupOk(benchmark::State& state)
{
    const int parts = int(state.range(0));
    Workspace workspace(parts);
    CAutoMultShapeListView* view = nullptr;
    TimeClicks(
        state, workspace, [&](CMultDoc& doc) { view = machui::OnEditAutoMult(doc); },
        [&] {
            std::size_t gathered = 0;
            if (view && view->GetJob())
                for (const auto& choice : view->GetJob()->GetChoices())
                    gathered += choice->GetParts().GetCount();
            return gathered == std::size_t(parts);
        });
}
BENCHMARK(AutoMultSetupOk)->Arg(200)->Arg(2000)->ArgName("parts")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
