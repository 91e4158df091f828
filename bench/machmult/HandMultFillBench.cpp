// Hand multing's potential list filled from a whole group, as the user waits for it on opening
// the hand-mult window: 2,000 and 8,000 part files of W 12X26 in the group J1\G1, read, checked
// against the mult's shape and listed. The time grows with the parts (four times the parts
// within about four times the time). Files live in a temporary folder under TMPDIR mapped as
// drive C: (set TMPDIR to a RAM disk or a real disk).
#include "bench/machmult/PartJobDrive.h"
#include "machmult/HandMultSession.h"
#include "machmult/MultDoc.h"
#include "tests/machmult/SampleMult.h"

#include <benchmark/benchmark.h>

// Named around the unnamed namespace: under a unity build this file shares a unit with the
// program's other benchmarks and their helpers.
namespace handfill {
namespace {

void BM_HandMultFillPotential(benchmark::State& state)
{
    const int parts = int(state.range(0));
    const PartJobDrive drive({parts});
    std::size_t listed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CMultDoc doc;
        doc.SetMultData(multtest::SampleMultRecord(""));
        HandMultSession session(doc);
        state.ResumeTiming();
        if (!session.FillPotentialList(CMultDoc::sourceGroup, {}))
            state.SkipWithError("the group gave no parts");
        listed = session.GetPotentialList().GetCount();
    }
    if (listed != std::size_t(parts))
        state.SkipWithError("not every part was listed");
    state.counters["listed"] = double(listed);
}
BENCHMARK(BM_HandMultFillPotential)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
} // namespace handfill
