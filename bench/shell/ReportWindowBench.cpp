// Opening a part report as the user waits for it after a double click on a group's Parts label: the
// group listed, the report window made with its columns fitted to the rows, and its first paint
// (offscreen), side by side with listing the group alone: every iteration times both, one after
// the other, so that the load of the machine weighs on both alike. The time is the opening's; the
// counters give the listing's and the opening over the listing. Groups of 2,000 and 10,000 parts;
// the target is within 1.2 times the listing at 2,000.

#include "bench/QtBenchMain.h"
#include "bench/Seconds.h"
#include "bench/PartGroupDrive.h"
#include "shell/ReportLister.h"
#include "shell/ui/ReportWindows.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>

#include <cstdlib>

namespace {

void OpenPartReport(benchmark::State& state)
{
    const std::size_t parts = std::size_t(state.range(0));
    const PartGroupDrive drive{int(parts)};
    fw::DocTemplate reportTemplate{"\nReport\nReport\n\n\n\n", [] { return std::make_unique<CReportDoc>(); }};
    QMdiArea area;
    area.resize(1280, 800);
    area.show();
    CReportWindows reports([](int, std::optional<std::string>) {}, [] { return DirectorySettings{}; });
    reports.Attach(area, reportTemplate);
    double listing = 0.0;
    double opening = 0.0;
    for (auto _ : state) {
        std::size_t listed = 0;
        listing += Seconds([&] { listed = ListReport(ReportKind::parts, PartGroupDrive::kGroup).size(); });
        CReportFrame* frame = nullptr;
        const double open = Seconds([&] {
            reports.Open(ReportKind::parts, PartGroupDrive::kGroup);
            frame = reports.Current();
            if (frame)
                benchmark::DoNotOptimize(area.grab());   // the first paint of the window
        });
        if (listed != parts || !frame || std::size_t(frame->View().Model().rowCount()) != parts) {
            state.SkipWithError("the report is incomplete");
            break;
        }
        opening += open;
        state.SetIterationTime(open);
        reports.CloseAll();
        QApplication::processEvents();
    }
    const double n = double(state.iterations());
    state.counters["listing ms"] = 1e3 * listing / n;
    state.counters["opening / listing"] = opening / listing;
}
BENCHMARK(OpenPartReport)
    ->Arg(2000)
    ->Arg(10000)
    ->ArgName("parts")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3.0);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
