/*
 * Drives CMultDoc through its automation interface, created from the class registry by class id or
 * prog id. Calls return 0 on success and 1 on failure. The tests check those codes, the header
 * fields, the drop and the .mlt files written under the job folders. Before each test the fixture
 * registers the automation factory and writes four part files into job J1, group G1, and it
 * unregisters the factory afterwards. Doc casts the interface back to the concrete document so
 * tests can read its state. Most tests start a mult with MultConvert, add parts with AddPart and
 * save with SaveMult, and many end by checking that no message box was shown.
 */
#include "MultTestSupport.h"

#include <limits>

namespace multtest {

namespace {

class MultDocAutomationTest : public MultFixture {
protected:
    MultDocAutomationTest()
    {
        // Registered under both ids, so Create can go by prog id and the first test by class id.
        // The destructor unregisters it so the factory does not outlive the fixture.
        fw::ClassRegistry::Instance().Register(IMultDoc::kClassId, IMultDoc::kProgId, CMultDoc::CreateAutomationObject);
        // These are the part files the tests use. B1 and B2 take the default designation, A1 is L
        // 4X4X0.5, and G1 carries grade a36 in lower case, which AddPart tells apart from A36.
        PutPart("B1", 120);
        PutPart("B2", 60);
        PutPart("A1", 96, "L ", "4X4X0.5");
        PutPart("G1", 48, "W ", "12X26", "a36");
    }
    ~MultDocAutomationTest() override { fw::ClassRegistry::Instance().Unregister(IMultDoc::kClassId); }

    static std::unique_ptr<IMultDoc> Create()
    {
        return fw::ClassRegistry::Instance().CreateAs<IMultDoc>("varnex.multdoc");
    }
    // Throws std::bad_cast if the object behind the interface is not a CMultDoc, so the test fails
    // at once.
    static CMultDoc& Doc(IMultDoc& mult) { return dynamic_cast<CMultDoc&>(mult); }
    // M 1 of J1\G1: 40 feet of W 12X26, A36, on PUNCH1.
    static std::int32_t Convert(IMultDoc& mult, const std::string& shape = "W ", const std::string& size = "12X26",
                                const std::string& grade = "A36")
    {
        return mult.MultConvert("J1", "G1", "M", 1, 1, 480, 0.125, shape, size, grade, "PUNCH1", "", "", 0);
    }
};

} // namespace

// MultConvert trims the texts shown here (" J1 ", "M ", " A36", "R A "). It builds the path from
// job, group, mark and sequence, which gives M 2.mlt. With no parts the drop equals the 480 stock
// length, system 1 gives the kerf unit letter D, and PUNCH1 loads as a machine of kind 3.
TEST_F(MultDocAutomationTest, MultConvertSetsTheHeaderAndTheDrop)
{
    auto mult = fw::ClassRegistry::Instance().CreateAs<IMultDoc>(IMultDoc::kClassId);
    ASSERT_TRUE(mult);
    EXPECT_EQ(mult->MultConvert(" J1 ", "G1", "M ", 2, 3, 480, 0.125, "W ", "12X26", " A36", "PUNCH1", "R A ", "", 1),
              0);
    const CMultDoc& doc = Doc(*mult);
    EXPECT_EQ(doc.GetPathName(), "C:\\Kestrom\\Jobs\\J1\\G1\\M 2.mlt");
    EXPECT_EQ(doc.Header().quantity, 3u);
    EXPECT_EQ(doc.Header().grade, "A36");
    EXPECT_EQ(doc.Header().remarkA, "R A");
    EXPECT_EQ(doc.Header().drop.GetValue(), 480.0);
    EXPECT_EQ(doc.Header().kerf.GetUnitLetter(), 'D');
    EXPECT_EQ(doc.GetShapeKind(), 0);
    EXPECT_EQ(doc.GetMachine()->GetKind(), 3);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* job, *mark;
        std::int16_t sequence, quantity;
        double length, kerf;
        std::int16_t system;
    };
    // Each case breaks one rule: an empty mark, .. as the job, a backslash in the mark, a negative
    // sequence, quantity or length, a NaN length or kerf, or system 3. Each must return 1 and
    // leave the earlier mult's path and shape kind as they were.
    const Case refused[] = {
        {"J1", "", 1, 1, 480, 0, 0},       {"..", "M", 1, 1, 480, 0, 0},  {"J1", "A\\B", 1, 1, 480, 0, 0},
        {"J1", "M", -1, 1, 480, 0, 0},     {"J1", "M", 1, -1, 480, 0, 0}, {"J1", "M", 1, 1, -1, 0, 0},
        {"J1", "M", 1, 1, nan, 0, 0},      {"J1", "M", 1, 1, 480, nan, 0}, {"J1", "M", 1, 1, 480, 0, 3},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(mult->MultConvert(c.job, "G1", c.mark, c.sequence, c.quantity, c.length, c.kerf, "L", "4X4X0.5", "",
                                    "PUNCH1", "", "", c.system),
                  1)
            << c.job << " " << c.mark;
        EXPECT_EQ(doc.GetPathName(), "C:\\Kestrom\\Jobs\\J1\\G1\\M 2.mlt");
        EXPECT_EQ(doc.GetShapeKind(), 0);
    }
    EXPECT_TRUE(messages->Shown().empty());
}

// Sequence 0 is a mult's own number like any other: saved as "M 0.mlt" and read back with it.
TEST_F(MultDocAutomationTest, ASequenceZeroMultIsBuiltAndSaved)
{
    auto mult = Create();
    ASSERT_EQ(mult->MultConvert("J1", "G1", "M", 0, 1, 480, 0.125, "W ", "12X26", "A36", "PUNCH1", "", "", 0), 0);
    ASSERT_EQ(mult->AddPart("J1", "G1", "B1", 1), 0);
    EXPECT_EQ(mult->SaveMult(), 0);
    CMultDoc reread;
    // Loading the file by the name M 0.mlt shows that the zero sequence went into the name.
    ASSERT_TRUE(reread.LoadMult("C:\\Kestrom\\Jobs\\J1\\G1\\M 0.mlt"));
    EXPECT_EQ(reread.Header().sequence, 0u);
    EXPECT_EQ(reread.GetParts().GetCount(), 1u);
    EXPECT_TRUE(messages->Shown().empty());
}

// An empty filter field matches anything, and the other fields match after trimming, so a padded
// 12X26 still takes B1. Grade a36 differs from A36, so G1 is refused unless the grade filter is
// empty. A missing part or a mark of .. is refused. A refused part adds nothing and leaves the
// drop at 480.
TEST_F(MultDocAutomationTest, AddPartAcceptsMatchingPartsOnly)
{
    struct Case {
        const char* shape, *size, *grade;   // the mult's filter fields
        const char* mark;                   // the part: B1 W 12X26 A36, A1 L 4X4X0.5 A36, G1 W 12X26 a36
        bool added;
    };
    const Case cases[] = {
        {"W ", "12X26", "A36", "B1", true},    {"W", " 12X26 ", "A36", "B1", true},
        {"L ", "12X26", "A36", "B1", false},   {"W ", "12X27", "A36", "B1", false},
        {"W ", "12X26", "A36", "G1", false},   {"W ", "12X26", "", "G1", true},
        {"", "", "", "A1", true},              {"", "", "A36", "A1", true},
        {"", "4X4X0.5", "", "B1", false},      {"", "", "", "NOPART", false},
        {"", "", "", "..", false},
    };
    for (const Case& c : cases) {
        auto mult = Create();
        CMultDoc& doc = Doc(*mult);
        // The header is set directly rather than through MultConvert, so only the filter fields
        // and the drop are in play.
        doc.Header().shapeDesctp = c.shape;
        doc.Header().shapeDesc = c.size;
        doc.Header().grade = c.grade;
        doc.Header().drop.SetValue(480);
        EXPECT_EQ(mult->AddPart("J1", "G1", c.mark, 2), c.added ? 0 : 1) << c.mark << " " << c.shape << c.size;
        EXPECT_EQ(doc.GetParts().GetCount(), c.added ? 1u : 0u) << c.mark;
        if (!c.added) {
            EXPECT_EQ(doc.Header().drop.GetValue(), 480.0) << c.mark;
        }
    }
    EXPECT_TRUE(messages->Shown().empty());
}

// A designation the catalog lacks (a type without a size, a size it has no file of) is the
// mult's all the same: it keeps the stock shape it had and takes only parts of that designation.
TEST_F(MultDocAutomationTest, MultConvertKeepsADesignationTheCatalogLacksAndAddPartFollowsIt)
{
    // Adds a shape file and a part K1 of designation C 10X15.3, which every mult in the loop
    // refuses because its type is W.
    PutShape("C 10X15.3", ShapeFile("C ", "10X15.3", modeltest::k12, modeltest::k4, 1));
    PutPart("K1", 72, "C ", "10X15.3");
    const struct {
        const char* size;
        bool takesB1;   // W 12X26 A36
    } cases[] = {{"", true}, {"99X999", false}, {"12X26", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        auto mult = Create();
        CMultDoc& doc = Doc(*mult);
        ASSERT_EQ(Convert(*mult, "W ", c.size, ""), 0);
        // The type comes back trimmed to W, while the size is kept as given, even when empty. Only
        // 12X26 finds a stock shape.
        EXPECT_EQ(doc.Header().shapeDesctp, "W");
        EXPECT_EQ(doc.Header().shapeDesc, c.size);
        EXPECT_EQ(doc.GetShape() != nullptr, std::string(c.size) == "12X26");
        EXPECT_EQ(mult->AddPart("J1", "G1", "K1", 1), 1);   // C 10X15.3
        EXPECT_EQ(doc.GetParts().GetCount(), 0u);
        // An empty size filter takes B1 just as 12X26 does, while 99X999 matches no part.
        EXPECT_EQ(mult->AddPart("J1", "G1", "B1", 1), c.takesB1 ? 0 : 1);
        EXPECT_EQ(doc.GetParts().GetCount(), c.takesB1 ? 1u : 0u);
    }

    // A mult on W 12X26 given a size the catalog lacks keeps its stock shape, not its old size.
    auto mult = Create();
    const CMultDoc& doc = Doc(*mult);
    ASSERT_EQ(Convert(*mult), 0);
    const CMultShape* shape = doc.GetShape();
    ASSERT_EQ(Convert(*mult, "W ", "99X999"), 0);
    EXPECT_EQ(doc.Header().shapeDesc, "99X999");
    // The same shape object stays, still of kind 0, though the header now names 99X999.
    EXPECT_EQ(doc.GetShape(), shape);
    EXPECT_EQ(doc.GetShapeKind(), 0);
    EXPECT_EQ(mult->AddPart("J1", "G1", "B1", 1), 1);
    // Nor is the stock shape of W 12X26 saved under the name W 99X999.
    EXPECT_EQ(mult->SaveMult(), 1);
    EXPECT_EQ(fw::GetErrorInfo(), "Must Have Valid Shape B W 99X999");
    EXPECT_FALSE(std::filesystem::exists(JobFile("J1/G1/M 1.mlt")));
    EXPECT_TRUE(messages->Shown().empty());
}

// A machine named that can't be loaded is the mult's machine name all the same: the machine held
// before stays, and the mult is not saved (on it) until a machine of that name loads.
TEST_F(MultDocAutomationTest, AMachineThatCannotBeLoadedIsNamedAndStopsTheSave)
{
    auto mult = Create();
    const CMultDoc& doc = Doc(*mult);
    const auto convert = [&](const char* machine) {
        return mult->MultConvert("J1", "G1", "M", 1, 1, 480, 0.125, "W ", "12X26", "A36", machine, "", "", 0);
    };
    ASSERT_EQ(convert("PUNCH1"), 0);
    // Kept so the test can show that the later failed load leaves this machine in place.
    const CMachine* punch = doc.GetMachine();
    ASSERT_EQ(convert("BEAM9"), 0);
    EXPECT_EQ(doc.Header().machine, "BEAM9");
    EXPECT_EQ(doc.GetMachine(), punch);
    EXPECT_EQ(mult->SaveMult(), 1);
    EXPECT_EQ(fw::GetErrorInfo(), CMultDoc::kNoMachine);
    EXPECT_FALSE(std::filesystem::exists(JobFile("J1/G1/M 1.mlt")));
    // A machine of another name that loads is not BEAM9: the mult is still not saved.
    EXPECT_EQ(mult->CheckMachine("PUNCH1"), 0);
    EXPECT_EQ(mult->SaveMult(), 1);
    EXPECT_EQ(fw::GetErrorInfo(), CMultDoc::kNoMachine);
    EXPECT_FALSE(std::filesystem::exists(JobFile("J1/G1/M 1.mlt")));

    // Once a BEAM9 file of kind 5 exists, CheckMachine succeeds and the save goes through. The
    // reread file names BEAM9, and its machine has kind 5.
    PutMachine("BEAM9", multtest::MachineFile("BEAM9", 5));
    EXPECT_EQ(mult->CheckMachine("BEAM9"), 0);
    ASSERT_EQ(mult->SaveMult(), 0);
    CMultDoc reread;
    ASSERT_TRUE(reread.LoadMult("C:\\Kestrom\\Jobs\\J1\\G1\\M 1.mlt"));
    EXPECT_EQ(reread.Header().machine, "BEAM9");
    EXPECT_EQ(reread.GetMachine()->GetKind(), 5);
    EXPECT_TRUE(messages->Shown().empty());
}

// With 480 of stock, two B1 at 120 and one B2 at 60 leave 480 - 240 - 60 = 180, since no kerf is
// taken per cut. Three more B1 make a third list entry and a drop of 480 - 600 - 60 = -180, so the
// drop may go negative. A quantity of 0 is refused and adds no entry.
TEST_F(MultDocAutomationTest, AddPartTakesTheQuantityAddedOffTheDrop)
{
    auto mult = Create();
    ASSERT_EQ(Convert(*mult), 0);
    const CMultDoc& doc = Doc(*mult);
    ASSERT_EQ(mult->AddPart("J1", "G1", "B1", 2), 0);   // the file says 5 off; 2 are added
    ASSERT_EQ(mult->AddPart("J1", "G1", "B2", 1), 0);
    EXPECT_EQ(doc.Header().drop.GetValue(), 480.0 - 2 * 120 - 60);   // no kerf taken off
    // The first entry records the quantity added, list and image index 0, its tools, and the path
    // of the part file it came from.
    const CMultPart& first = *Doc(*mult).GetParts().GetHead();
    EXPECT_EQ(first.GetHeader().mark, "B1");
    EXPECT_EQ(first.GetQuantity(), 2u);
    EXPECT_EQ(first.GetQuantityUsed(), 2u);
    EXPECT_EQ(first.GetListIndex(), 0);
    EXPECT_EQ(first.GetImageIndex(), 0);
    EXPECT_EQ(first.GetToolsFit(), 1);
    EXPECT_EQ(first.GetTools().GetCount(), 1u);
    EXPECT_EQ(first.GetPartPath(), "C:\\Kestrom\\Jobs\\J1\\G1\\B1.prt");
    EXPECT_EQ(Doc(*mult).GetParts().GetTail()->GetHeader().mark, "B2");

    ASSERT_EQ(mult->AddPart("J1", "G1", "B1", 3), 0);   // more than fits: the drop shows it
    EXPECT_EQ(doc.Header().drop.GetValue(), 480.0 - 5 * 120 - 60);
    EXPECT_EQ(mult->AddPart("J1", "G1", "B1", 0), 1);
    EXPECT_EQ(Doc(*mult).GetParts().GetCount(), 3u);
}

// GetShapeDescriptionFromMultPart returns a part's type untrimmed ("L ") along with its size. Job,
// group and mark are matched regardless of case. A missing part, a file that fails to load, .. as
// the group and an empty mark are all refused. CheckPart and the description call agree in every
// case.
TEST_F(MultDocAutomationTest, ShapeOfAPartAndTheChecks)
{
    auto mult = Create();
    std::string shape = "old", size = "old";
    EXPECT_EQ(mult->GetShapeDescriptionFromMultPart("J1", "G1", "A1", shape, size), 0);
    EXPECT_EQ(shape, "L ");
    EXPECT_EQ(size, "4X4X0.5");
    shape = size = "old";

    PutFile(JobFile("J1/G1/BAD.prt"), {1, 'J'});
    struct Case {
        const char* job, *group, *mark;
        std::int32_t status;
    };
    const Case parts[] = {
        {"J1", "G1", "B1", 0}, {"j1", "g1", "b1", 0}, {"J1", "G1", "NOPART", 1},
        {"J1", "G1", "BAD", 1}, {"J1", "..", "B1", 1}, {"J1", "G1", "", 1},
    };
    for (const Case& c : parts) {
        SCOPED_TRACE(std::string(c.job) + "\\" + c.group + "\\" + c.mark);
        EXPECT_EQ(mult->CheckPart(c.job, c.group, c.mark), c.status);
        // A part that cannot be loaded gives two empty texts and still its failure status.
        shape = size = "old";
        EXPECT_EQ(mult->GetShapeDescriptionFromMultPart(c.job, c.group, c.mark, shape, size), c.status);
        EXPECT_EQ(shape.empty(), c.status != 0);
        EXPECT_EQ(size.empty(), c.status != 0);
        EXPECT_NE(shape, "old");
    }

    const CMultDoc& doc = Doc(*mult);
    EXPECT_EQ(mult->CheckMachine("NOSUCH"), 1);
    EXPECT_FALSE(doc.GetMachine());
    EXPECT_EQ(mult->CheckMachine("punch1"), 0);
    ASSERT_TRUE(doc.GetMachine());
    EXPECT_EQ(doc.GetMachine()->GetKind(), 3);
    const CMachine* held = doc.GetMachine();
    EXPECT_EQ(mult->CheckMachine("..\\Jobs\\X"), 1);
    EXPECT_EQ(doc.GetMachine(), held);
    EXPECT_TRUE(messages->Shown().empty());
}

// GetDescription reads the type and size from a saved mult, trimmed as MultConvert stored them.
// For a missing file it still returns 0 and leaves the path, type and size untouched.
TEST_F(MultDocAutomationTest, GetDescriptionReadsAMultFile)
{
    auto writer = Create();
    ASSERT_EQ(Convert(*writer, "L ", "4X4X0.5", ""), 0);
    ASSERT_EQ(writer->SaveMult(), 0);

    auto reader = Create();
    std::string path = "C:\\Kestrom\\Jobs\\J1\\G1\\M 1.mlt", shape = "old", size = "old";
    EXPECT_EQ(reader->GetDescription(path, shape, size), 0);
    EXPECT_EQ(path, "C:\\Kestrom\\Jobs\\J1\\G1\\M 1.mlt");
    EXPECT_EQ(shape, "L");
    EXPECT_EQ(size, "4X4X0.5");

    std::string missing = "C:\\Kestrom\\Jobs\\J1\\G1\\M 9.mlt";
    shape = size = "old";
    EXPECT_EQ(reader->GetDescription(missing, shape, size), 0);
    EXPECT_EQ(missing, "C:\\Kestrom\\Jobs\\J1\\G1\\M 9.mlt");
    EXPECT_EQ(shape, "old");
    EXPECT_EQ(size, "old");
    EXPECT_TRUE(messages->Shown().empty());
}

// SaveMult fails when nothing is set. A saved mult saves back to its own file. A new mult
// converted with the same header takes the next free name, M 2, though MultConvert was given
// sequence 1. The reread M 2 holds its one B1 and a drop of 480 - 120 = 360. A convert naming a
// machine that cannot load succeeds, but the save then fails and writes no file.
TEST_F(MultDocAutomationTest, SaveMultTakesTheNextFreeNameForEachNewMult)
{
    auto mult = Create();
    EXPECT_EQ(mult->SaveMult(), 1);   // nothing set: no shape
    ASSERT_EQ(Convert(*mult), 0);
    EXPECT_EQ(mult->SaveMult(), 0);
    EXPECT_EQ(mult->SaveMult(), 0);   // saved back to M 1
    EXPECT_EQ(TempDrives::Names(JobFile("J1/G1")),
              (std::vector<std::string>{"A1.prt", "B1.prt", "B2.prt", "G1.prt", "M 1.mlt"}));
    ASSERT_EQ(Convert(*mult), 0);   // a new mult of the same header
    ASSERT_EQ(mult->AddPart("J1", "G1", "B1", 1), 0);
    EXPECT_EQ(mult->SaveMult(), 0);
    EXPECT_EQ(TempDrives::Names(JobFile("J1/G1")),
              (std::vector<std::string>{"A1.prt", "B1.prt", "B2.prt", "G1.prt", "M 1.mlt", "M 2.mlt"}));

    CMultDoc reread;
    ASSERT_TRUE(reread.LoadMult("C:\\Kestrom\\Jobs\\J1\\G1\\M 2.mlt"));
    EXPECT_EQ(reread.Header().sequence, 2u);
    EXPECT_EQ(reread.GetParts().GetCount(), 1u);
    EXPECT_EQ(reread.Header().drop.GetValue(), 360.0);

    auto noMachine = Create();
    ASSERT_EQ(noMachine->MultConvert("J1", "G1", "X", 1, 1, 480, 0, "W", "12X26", "", "NOSUCH", "", "", 0), 0);
    EXPECT_EQ(noMachine->SaveMult(), 1);
    EXPECT_FALSE(std::filesystem::exists(JobFile("J1/G1/X 1.mlt")));
    EXPECT_TRUE(messages->Shown().empty());
}

// Converts with stock of 2e6 or 1e308, or a kerf of 1e300, are refused, while 1e6 for both is
// accepted. AddPart accepts a drop of 1e6 - 2e6 = -1e6 but refuses -2e6. It also refuses about
// -5e11 from 4294967295 parts of 120, and -inf from two parts 1e308 long. A refused add leaves the
// drop and the list untouched, and every accepted mult must save a file that loads again.
TEST_F(MultDocAutomationTest, ExtremeLengthsAndQuantitiesAreRefusedAndWhatSucceedsSavesAFileThatLoads)
{
    PutPart("L1", 1e6);
    PutPart("H1", 1e308);   // a file may hold any finite length
    struct Case {
        const char* name;
        double length, kerf;
        const char* mark;
        std::uint32_t quantity;
        std::int32_t converted, added;
    };
    const Case cases[] = {
        {"stock 2e6", 2e6, 0, nullptr, 0, 1, 0},
        {"stock 1e308", 1e308, 0, nullptr, 0, 1, 0},
        {"kerf 1e300", 480, 1e300, nullptr, 0, 1, 0},
        {"the largest stock", 1e6, 1e6, "L1", 2, 0, 0},                 // drop -1e6
        {"a drop beyond the range", 1e6, 0, "L1", 3, 0, 1},            // drop -2e6
        {"the largest quantity", 480, 0, "B1", 4294967295u, 0, 1},     // drop about -5e11
        {"a part 1e308 long twice", 480, 0, "H1", 2, 0, 1},            // drop -inf
    };
    // Gives every case a new sequence starting at 1, counting cases whose convert is refused.
    int sequence = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mult = Create();
        ++sequence;
        ASSERT_EQ(mult->MultConvert("J1", "G1", "M", std::int16_t(sequence), 1, c.length, c.kerf, "W ", "12X26", "A36",
                                    "PUNCH1", "", "", 0),
                  c.converted);
        // A refused convert leaves nothing to add to or save.
        if (c.converted != 0)
            continue;
        const double drop = Doc(*mult).Header().drop.GetValue();
        if (c.mark) {
            EXPECT_EQ(mult->AddPart("J1", "G1", c.mark, c.quantity), c.added);
        }
        if (c.added != 0) {
            EXPECT_EQ(Doc(*mult).Header().drop.GetValue(), drop);   // nothing changed
            EXPECT_EQ(Doc(*mult).GetParts().GetCount(), 0u);
        }
        // The save runs even after a refused add, so the mult as it stood must still write and
        // read back.
        ASSERT_EQ(mult->SaveMult(), 0);
        CMultDoc reread;
        EXPECT_TRUE(reread.LoadMult(Doc(*mult).GetPathName()));
    }
    EXPECT_TRUE(messages->Shown().empty());
}

} // namespace multtest
