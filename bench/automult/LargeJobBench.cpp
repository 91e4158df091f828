// The engine on a job of very many part groups: 50,000 and 100,000 parts of one piece each, every
// one of its own length (a thousandth of an inch and more, a hundred-millionth apart, longest
// first, no kerf), all of which go on one 480-inch bar. BM_AddLargeJob times the client adding
// the parts, BM_SearchLargeJob the search that makes the one mult (the parts added outside the
// clock). Both grow with the groups (twice the groups within about twice the time).
#include "automult/AutoMultOpnB.h"
#include "fw/core/Profile.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

// Named around the unnamed namespace: under a unity build this file shares a unit with the
// program's other benchmarks and their helpers.
namespace largejob {
namespace {

class SilentUi : public IAutoMultUi {
public:
    std::optional<std::string> AskAllowableDrop(const std::string&, const std::string&) override { return "0"; }
    AMProblemChoice ResolveProblems(const std::vector<AMPartRow>&, const std::vector<AMPartRow>&) override
    {
        return AMProblemChoice::Mult;
    }
    void ProgressBegin(std::stop_source) override {}
    void ProgressPercent(int) override {}
    void ProgressMults(int) override {}
    void ProgressEnd() override {}
};

struct LargeJob {
    SilentUi ui;
    fw::MemoryProfile profile;
    CAutoMultOpnB engine{ui, profile};

    void Add(int groups)
    {
        engine.SetMultStockLength(480.0);
        engine.SetAllowableDrop(0.0);
        for (int i = 0; i < groups; ++i)
            engine.AddPartToList("J1", "G1", "P" + std::to_string(i), "", 1, 0.001 + (groups - i) * 1e-8, 1, 0,
                                 nullptr, nullptr);
    }
    // The pieces on the one mult the search should make; 0 when it made another number of mults.
    int Search()
    {
        int made = 0;
        int pieces = 0;
        if (engine.MultCurrentShape(&made) != fw::S_OK || made != 1 ||
            engine.GetNumberOfPartsForMult(0, &pieces) != fw::S_OK)
            return 0;
        return pieces;
    }
};

void BM_AddLargeJob(benchmark::State& state)
{
    const int groups = int(state.range(0));
    std::unique_ptr<LargeJob> job;
    for (auto _ : state) {
        state.PauseTiming();
        job = std::make_unique<LargeJob>();   // the last one goes outside the clock
        state.ResumeTiming();
        job->Add(groups);
    }
    if (job && job->Search() != groups)
        state.SkipWithError("the parts did not make one mult of every piece");
}
BENCHMARK(BM_AddLargeJob)->Arg(50000)->Arg(100000)->ArgName("groups")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_SearchLargeJob(benchmark::State& state)
{
    const int groups = int(state.range(0));
    std::unique_ptr<LargeJob> job;
    int pieces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        job = std::make_unique<LargeJob>();
        job->Add(groups);
        state.ResumeTiming();
        pieces = job->Search();
    }
    if (pieces != groups)
        state.SkipWithError("the search did not make one mult of every piece");
}
BENCHMARK(BM_SearchLargeJob)->Arg(50000)->Arg(100000)->ArgName("groups")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
} // namespace largejob
