// A hand mult's Start on a mult made before, as the user waits for it on opening the hand-mult
// window: every part of the group is on the mult (one piece each, in the order of the group), and
// Start counts them as used on the potential list, loads the saw's tools for them and works out
// the fit of the rest. 500 and 8,000 part files of W 12X26 in J1\G1; the potential list is filled
// from the group before the clock starts (BM_HandMultFillPotential times that). The time grows
// with the parts (sixteen times the parts within about sixteen times the time). Files live in a
// temporary folder under TMPDIR mapped as drive C:.
#include "bench/machmult/PartJobDrive.h"
#include "machmult/HandMultSession.h"
#include "machmult/MultDoc.h"
#include "tests/machmult/SampleMult.h"

#include <benchmark/benchmark.h>

#include <memory>

// Named around the unnamed namespace: under a unity build this file shares a unit with the
// program's other benchmarks and their helpers.
namespace handstart {
namespace {

// A mult of the group's parts with its session, the potential list filled from the group.
struct StartedMult {
    CMultDoc doc;
    HandMultSession session{doc};

    bool Fill()
    {
        doc.SetMultData(multtest::SampleMultRecord("SAW1"));
        if (!session.FillPotentialList(CMultDoc::sourceGroup, {}))
            return false;
        for (CMultPart& offered : session.GetPotentialList()) {
            auto onMult = std::make_unique<CMultPart>();
            onMult->CopyFrom(offered);
            onMult->SetQuantity(1);
            doc.GetParts().AddTail(std::move(onMult));
        }
        return true;
    }
    std::size_t Used()
    {
        std::size_t used = 0;
        for (CMultPart& offered : session.GetPotentialList())
            used += offered.GetQuantityUsed();
        return used;
    }
};

void BM_HandMultStart(benchmark::State& state)
{
    const int parts = int(state.range(0));
    const PartJobDrive drive({parts});
    std::unique_ptr<StartedMult> mult;
    for (auto _ : state) {
        state.PauseTiming();
        mult = std::make_unique<StartedMult>();   // the last one goes outside the clock
        if (!mult->Fill()) {
            state.SkipWithError("the group gave no parts");
            break;
        }
        state.ResumeTiming();
        mult->session.TakeMultParts();
    }
    if (mult && mult->Used() != std::size_t(parts))
        state.SkipWithError("not every part on the mult was counted as used");
    state.counters["parts"] = double(parts);
}
BENCHMARK(BM_HandMultStart)->Arg(500)->Arg(8000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
} // namespace handstart
