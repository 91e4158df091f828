// Expanding a parts label of 2,000 and of 10,000 parts with their descriptions: with a cold header
// cache (every file read) and a warm one (a refresh, where nothing changed), against a plain read
// of the same files.

#include "bench/PartGroupDrive.h"
#include "bench/PlainRead.h"
#include "navigator/TreeListing.h"
#include "shell/ui/NavHeaderReader.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

nav::ItemSpec PartsLabel(const nav::TreeListing& listing)
{
    return listing.PartsLabel({nav::ItemKind::group, "G1", "C:\\Kestrom\\Jobs\\J1\\G1", {}, {}, {}});
}

void ExpandParts(benchmark::State& state, bool warm)
{
    const int parts = int(state.range(0));
    const PartGroupDrive drive(parts);
    nav::NavProperties properties;
    properties.PartExtension = ".prt";
    NavHeaderReader reader;
    nav::DescriptionCache cache(reader);
    nav::TreeListing listing(properties, {}, &cache);
    const nav::ItemSpec label = PartsLabel(listing);
    if (warm)
        listing.Children(label);
    for (auto _ : state) {
        if (!warm)
            cache.Clear();
        const std::vector<nav::ItemSpec> children = listing.Children(label);
        if (children.size() != std::size_t(parts) || children.front().text.find("12X26") == std::string::npos)
            state.SkipWithError("the listing is incomplete");
        benchmark::DoNotOptimize(children.data());
    }
}

void BM_ExpandPartsCold(benchmark::State& state) { ExpandParts(state, false); }
void BM_ExpandPartsWarm(benchmark::State& state) { ExpandParts(state, true); }
BENCHMARK(BM_ExpandPartsCold)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandPartsWarm)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReadPartFiles(benchmark::State& state)
{
    const PartGroupDrive drive(int(state.range(0)));
    ReadEveryFile(state, drive.root / "Kestrom/Jobs/J1/G1", 4 * 1024);
}
BENCHMARK(BM_ReadPartFiles)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
