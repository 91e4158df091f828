// Listing a group of 2,000 and of 10,000 part files as a part report, every header read (warm file
// cache), against a plain read of the same files.

#include "bench/PlainRead.h"
#include "bench/PartGroupDrive.h"
#include "shell/ReportLister.h"

#include <benchmark/benchmark.h>

namespace {

void ListPartReport(benchmark::State& state)
{
    const int parts = int(state.range(0));
    const PartGroupDrive drive(parts);
    for (auto _ : state) {
        const std::vector<ReportRow> rows = ListReport(ReportKind::parts, PartGroupDrive::kGroup);
        if (rows.size() != std::size_t(parts) || rows.front().texts[6] != "A36")
            state.SkipWithError("the listing is incomplete");
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * parts);
}
BENCHMARK(ListPartReport)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

void ReadPartFiles(benchmark::State& state)
{
    const PartGroupDrive drive(int(state.range(0)));
    ReadEveryFile(state, drive.root / "Kestrom/Jobs/J1/G1", 4 * 1024);   // the head the lister reads first
}
BENCHMARK(ReadPartFiles)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
