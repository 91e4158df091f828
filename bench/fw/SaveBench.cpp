// The saves users wait on, under TMPDIR (TMPDIR=/dev/shm for a RAM disk): a re-save of a part and
// a new part at a few folder depths (the cost per folder level should stay the same), and a commit
// group's saves into one folder at two sizes (the cost per file should stay the same).

#include "fw/core/AtomicFile.h"
#include "fw/core/CommitGroup.h"
#include "fw/core/FileSystem.h"
#include "tests/fw/TempDrives.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

namespace {

constexpr std::string_view kPart(
    "a part's bytes, about as many as a small part file holds: header, shape, holes, stencil marks..........");

// "C:\\F1\\F2\\...\\" of depth folders, made (C: of a TempDrives, under TMPDIR).
std::string Folders(int depth)
{
    std::string folder = "C:\\";
    for (int level = 1; level <= depth; ++level)
        folder += "F" + std::to_string(level) + "\\";
    fw::FileSystem::CreateFolders(folder);
    return folder;
}

void Save(const std::string& path, bool replace)
{
    fw::AtomicFile out(path);
    out.Write(kPart.data(), kPart.size());
    if (replace)
        out.Commit();
    else
        out.CommitNew();
}

void Resave(benchmark::State& state)
{
    const TempDrives drives;
    const std::string part = Folders(int(state.range(0))) + "B1.prt";
    Save(part, true);
    for (auto _ : state)
        Save(part, true);
}
BENCHMARK(Resave)->Arg(1)->Arg(4)->Arg(6)->Arg(12)->ArgName("depth")->Unit(benchmark::kMicrosecond);

void NewPart(benchmark::State& state)
{
    const TempDrives drives;
    const std::string folder = Folders(int(state.range(0)));
    int next = 0;
    for (auto _ : state)
        Save(folder + "P" + std::to_string(next++) + ".prt", false);
}
BENCHMARK(NewPart)->Arg(1)->Arg(6)->Arg(12)->ArgName("depth")->Unit(benchmark::kMicrosecond);

void GroupSave(benchmark::State& state)
{
    const TempDrives drives;
    const std::string folder = Folders(4);
    const int files = int(state.range(0));
    for (auto _ : state) {
        fw::CommitGroup group;
        for (int i = 0; i < files; ++i)
            Save(folder + "M" + std::to_string(i) + ".prt", true);
        if (!group.Commit().empty())
            state.SkipWithError("the group did not commit");
    }
    state.SetItemsProcessed(state.iterations() * files);
}
BENCHMARK(GroupSave)->Arg(100)->Arg(1000)->ArgName("files")->Unit(benchmark::kMillisecond);

} // namespace
