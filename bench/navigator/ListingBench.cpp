// Expanding a parts label of 2,000 parts with their descriptions: with a cold header cache (every
// file read) and a warm one (a refresh, where nothing changed), against a plain read of the same
// files.

#include "bench/PartGroupDrive.h"
#include "bench/PlainRead.h"
#include "navigator/TreeListing.h"
#include "shell/ui/NavHeaderReader.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr int kParts = 2000;

nav::ItemSpec PartsLabel(const nav::TreeListing& listing)
{
    return listing.PartsLabel({nav::ItemKind::group, "G1", "C:\\Kestrom\\Jobs\\J1\\G1", {}, {}, {}});
}

void ExpandParts(benchmark::State& state, bool warm)
{
    const PartGroupDrive drive(kParts);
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
        benchmark::DoNotOptimize(listing.Children(label));
    }
}

void BM_ExpandPartsCold(benchmark::State& state) { ExpandParts(state, false); }
void BM_ExpandPartsWarm(benchmark::State& state) { ExpandParts(state, true); }
BENCHMARK(BM_ExpandPartsCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandPartsWarm)->Unit(benchmark::kMillisecond);

void BM_ReadPartFiles(benchmark::State& state)
{
    const PartGroupDrive drive(kParts);
    ReadEveryFile(state, drive.root / "Kestrom/Jobs/J1/G1", 4 * 1024);
}
BENCHMARK(BM_ReadPartFiles)->Unit(benchmark::kMillisecond);

} // namespace
