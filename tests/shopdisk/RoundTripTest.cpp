// A group over a shop disk and back, answered Yes: every field of every part, mult and shape
// comes back as written, but for what the record format itself cannot hold exactly; a second trip
// gives the same part files.

#include "tests/shopdisk/RoundTripGroup.h"

#include "tests/machmult/MultTestSupport.h"

#include <filesystem>

namespace roundtrip {

namespace {

using multtest::Bytes;

bool OneUlp(const Field& w, const Field& r) { return WithinUlps(w.number, r.number, 1); }
bool FewUlps(const Field& w, const Field& r) { return WithinUlps(w.number, r.number, 4); }
bool AsFloat(const Field& w, const Field& r) { return double(float(w.number)) == r.number; }
bool None(const Field&, const Field& r) { return r.number == 0; }

// The differences the record format forces, and only those.
const std::vector<Allowance> kForced = {
    {R"((length|startX|startU|increment[XU]|rise|run|offset|kerf|drop|depth|Thickness|Width|Gage|\.x|\.u)$)",
     "lengths are stored as doubles in feet: inches / 12 x 12 may come back one unit in the last place", OneUlp},
    {R"(\.box\.(min|max)[XU]$)",
     "a box is computed from the start, the increments and the plane, each of which may be one unit off", FewUlps},
    {R"(shape\.weight$)", "the weight per foot is stored as a single-precision float", AsFloat},
    {R"(^parts\[\d+\]\.quantityUsed$)", "a part-list record has no place for the quantity a mult part has used", None},
};

class RoundTripTest : public multtest::MultFixture {};

TEST_F(RoundTripTest, AGroupReadBackOverItselfIsTheGroupItWasWrittenFrom)
{
    SaveGroup();
    std::vector<Fields> parts, mults, shapes;
    for (const std::string& path : PartPaths())
        parts.push_back(PartFields(path));
    for (const std::string& path : kMultPaths)
        mults.push_back(MultFields(path));
    for (const ShapeSpec& spec : kShapes)
        shapes.push_back(ShapeFields(spec));

    // The writer names the parts it writes without their second web in one entry, one a line.
    const std::vector<std::string> told = WriteDisks();
    ASSERT_EQ(told.size(), 2u);   // Create Parts, and the parts of the mults
    EXPECT_EQ(told[0], "3 part files are written to the shop disk without the patterns of their second webs, which "
                       "the shop disk has no place for:\n" + kGroup + "H1.prt\n" + kGroup + "H2.prt\n" + kGroup + "H3.prt");

    const std::vector<std::string> ends = ReadDisksBack();
    ASSERT_EQ(ends.size(), 3u);
    // What the records cannot hold is taken from the files they replace, and said.
    EXPECT_NE(ends[0].find("Taken from the files replaced, which the records cannot hold (2):\n"
                           "C:\\Kestrom\\Shapes\\HS6X4X1_4.shp: its kind, tube\n"
                           "C:\\Kestrom\\Shapes\\WT6X13.shp: its kind, tee"),
              std::string::npos)
        << ends[0];
    // A part takes each tool that the catalogue would not give it from its file: the look-alikes
    // of other systems and the decimal tools finer than a 64th.
    const std::string beams = kGroup + "B0.prt: the tools of 25 of its patterns\n" + kGroup +
                              "B1.prt: the tools of 25 of its patterns\n" + kGroup +
                              "B2.prt: the tools of 25 of its patterns\n";
    const std::string tubes = kGroup + "H1.prt: the 4 patterns of its second web and the tools of 10 of its patterns\n" +
                              kGroup + "H2.prt: the 4 patterns of its second web and the tools of 5 of its patterns";
    EXPECT_NE(ends[1].find("Taken from the files replaced, which the records cannot hold (12):\n" + beams + kGroup +
                           "C0.prt: the tools of 9 of its patterns\n" + kGroup +
                           "C1.prt: the tools of 5 of its patterns\n" + kGroup +
                           "F2.prt: the tools of 4 of its patterns\n" + tubes + "\n" + kGroup +
                           "H3.prt: the 4 patterns of its second web and the tools of 5 of its patterns\n" + kGroup +
                           "L0.prt: the tools of 8 of its patterns\n" + kGroup +
                           "PL0.prt: the tools of 7 of its patterns\n" + kGroup +
                           "T0.prt: the tools of 9 of its patterns"),
              std::string::npos)
        << ends[1];
    EXPECT_NE(ends[2].find("Taken from the files replaced, which the records cannot hold (6):\n" + beams + tubes +
                           "\n" + kGroup + "H 1.mlt: its measuring system, metric"),
              std::string::npos)
        << ends[2];
    for (const std::string& end : ends)
        EXPECT_EQ(end.find("Not converted"), std::string::npos) << end;

    for (std::size_t i = 0; i < std::size(kParts); ++i)
        ExpectSameFields(PartPaths()[i], parts[i], PartFields(PartPaths()[i]), kForced);
    // A converted part is already what its first load and save make of it (tools with their units).
    for (const PartSpec& spec : kParts) {
        const std::string path = kGroup + spec.mark + ".prt";
        const Bytes converted = FileBytes(JobFile(std::string("J1/G1/") + spec.mark + ".prt"));
        CPartDoc part;
        ASSERT_TRUE(part.LoadPart(path)) << path;
        part.SetPathName(path, false);   // saved again over its own file
        ASSERT_TRUE(part.OnSaveDocument(path)) << path;
        EXPECT_TRUE(FileBytes(JobFile(std::string("J1/G1/") + spec.mark + ".prt")) == converted) << path;
    }
    for (std::size_t i = 0; i < kMultPaths.size(); ++i)
        ExpectSameFields(kMultPaths[i], mults[i], MultFields(kMultPaths[i]), kForced);
    for (std::size_t i = 0; i < std::size(kShapes); ++i)
        ExpectSameFields(std::string(kShapes[i].type) + kShapes[i].desc, shapes[i], ShapeFields(kShapes[i]), kForced);

    // A second trip gives back the part files of the first, byte for byte.
    std::vector<Bytes> firstTrip;
    for (const PartSpec& spec : kParts)
        firstTrip.push_back(FileBytes(JobFile(std::string("J1/G1/") + spec.mark + ".prt")));
    std::filesystem::remove_all(drives.Root() / "D");
    WriteDisks();
    ReadDisksBack();
    for (std::size_t i = 0; i < std::size(kParts); ++i)
        EXPECT_TRUE(FileBytes(JobFile(std::string("J1/G1/") + kParts[i].mark + ".prt")) == firstTrip[i]) << kParts[i].mark;
}

} // namespace

} // namespace roundtrip
