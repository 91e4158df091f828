// Hand multing's potential list filled from a whole group, as the user waits for it on opening
// the hand-mult window: 2,000 and 8,000 part files of W 12X26 in the group J1\G1, read, checked
// against the mult's shape and listed. The time grows with the parts (four times the parts
// within about four times the time). Files live in a temporary folder under TMPDIR mapped as
// drive C: (set TMPDIR to a RAM disk or a real disk).
#include "fw/core/AppProfile.h"
#include "fw/core/Archive.h"
#include "fw/core/DriveMap.h"
#include "machmult/HandMultSession.h"
#include "machmult/MultClasses.h"
#include "machmult/MultDoc.h"
#include "model/ModelClasses.h"
#include "model/ShapeDoc.h"
#include "partprog/PartDoc.h"
#include "tests/machmult/SampleMult.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

// Named around the unnamed namespace: under a unity build this file shares a unit with the
// program's other benchmarks and their helpers.
namespace handfill {
namespace {

// Drive C: with the W 12X26 shape and a group of part files B0.prt, B1.prt, ...
class Drive {
public:
    explicit Drive(int parts)
        : root_(std::filesystem::temp_directory_path() /
                ("varnex-hmultbench-" + std::to_string(::getpid()) + "-" + std::to_string(parts)))
    {
        std::filesystem::remove_all(root_);
        auto map = std::make_unique<fw::DriveMap>();
        map->Map('C', root_);
        previous_ = fw::DriveMap::SetInstance(std::move(map));
        fw::SetAppProfile(nullptr);
        RegisterModelClasses();
        RegisterMultClasses();
        std::filesystem::create_directories(root_ / "Kestrom/Shapes");
        CShapeDoc shape;
        shape.SetShapeData("W ", "12X26", 12, 0.5, 4, 1, 2, 26, "", shapeBeam, 1);
        fw::Archive ar;
        shape.Serialize(ar);
        std::ofstream(root_ / "Kestrom/Shapes/W 12X26.shp", std::ios::binary)
            .write(reinterpret_cast<const char*>(ar.Bytes().data()), std::streamsize(ar.Bytes().size()));
        for (int i = 0; i < parts; ++i) {
            CPartDoc part;
            PartRecord& h = part.Header();
            h.jobId = "J1";
            h.group = "G1";
            h.mark = "B" + std::to_string(i);
            h.quantity = 2;
            h.length = 120.0 + 0.5 * ((i * 37) % 660);
            h.grade = "A36";
            part.BuildShape("W ", "12X26");
            h.shapeDesctp = "W ";
            h.shapeDesc = "12X26";
            part.OnSaveDocument("C:\\x.prt");
        }
    }
    ~Drive()
    {
        fw::DriveMap::SetInstance(std::move(previous_));
        std::filesystem::remove_all(root_);
    }

private:
    std::filesystem::path root_;
    std::unique_ptr<fw::DriveMap> previous_;
};

void BM_HandMultFillPotential(benchmark::State& state)
{
    const int parts = int(state.range(0));
    const Drive drive(parts);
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
