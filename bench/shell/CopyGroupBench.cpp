// Pasting a group of part files into another job (J1\G1 -> J2\G1), planned and copied, at two
// sizes: the time per part should stay about the same as the group grows.

#include "bench/PartGroupDrive.h"
#include "shell/FileManagement.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void CopyDiffGroup(benchmark::State& state)
{
    const int parts = int(state.range(0));
    const PartGroupDrive drive(parts);
    const FileManagement files;
    for (auto _ : state) {
        const CopyOutcome outcome = files.CopyDiffGroup(PartGroupDrive::kGroup, "C:\\Kestrom\\Jobs\\J2\\");
        if (outcome.copied != parts || !outcome.problems.empty())
            state.SkipWithError("the copy is incomplete");
        state.PauseTiming();
        std::filesystem::remove_all(drive.root / "Kestrom/Jobs/J2");   // no question about existing files
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * parts);
}
BENCHMARK(CopyDiffGroup)->Arg(2000)->Arg(8000)->ArgName("parts")->Unit(benchmark::kMillisecond);

} // namespace
