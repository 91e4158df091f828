// Listing a group of 2,000 part files as a part report, every header read (warm file cache),
// against a plain read of the same files.

#include "bench/PlainRead.h"
#include "bench/PartGroupDrive.h"
#include "shell/ReportLister.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kParts = 2000;

void ListPartReport(benchmark::State& state)
{
    const PartGroupDrive drive(kParts);
    for (auto _ : state) {
        const std::vector<ReportRow> rows = ListReport(ReportKind::parts, PartGroupDrive::kGroup);
        if (rows.size() != kParts || rows.front().texts[6] != "A36")
            state.SkipWithError("the listing is incomplete");
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kParts);
}
BENCHMARK(ListPartReport)->Unit(benchmark::kMillisecond);

void ReadPartFiles(benchmark::State& state)
{
    const PartGroupDrive drive(kParts);
    ReadEveryFile(state, drive.root / "Kestrom/Jobs/J1/G1", 4 * 1024);   // the head the lister reads first
}
BENCHMARK(ReadPartFiles)->Unit(benchmark::kMillisecond);

} // namespace
