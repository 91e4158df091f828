/*
 * Tests CMachineDoc's machine-file format and its save, save-new, load and Specifics commands. The
 * helpers build each document twice: a MachineRecord and spec data through the document's setters,
 * and the exact bytes a save must write. Class and object numbers in the expected bytes follow one
 * count over the whole file. The fixture swaps in an in-memory profile for the test's life, keeps
 * machine folders on temporary drives, and answers unscripted message boxes with their default, so
 * shown messages and beeps can be counted afterwards. FakeForm plays a window whose pending edits
 * the document commits before a command; most tests save with OnFileSave, compare the bytes, and
 * reload with LoadMachine.
 */
#include "machmult/MachineDoc.h"

#include "fw/core/AppProfile.h"
#include "fw/core/MessageService.h"
#include "tests/fw/TempDrives.h"
#include "tests/model/MachineTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace machinetest {
using modeltest::NewClass;

namespace {

// Writes a back-reference to a class already written: the class's number in the file's count, with
// the high bit of the word set. For example, Ref(3) is the word 0x8003, which points back to the
// class that was given number 3.
Bytes Ref(std::uint16_t classIndex) { return Word(std::uint16_t(0x8000 | classIndex)); }
// Converts byte for byte between the std::string TempDrives reads and writes and the Bytes the
// tests compare; no encoding is applied either way.
Bytes AsBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }
std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }

// The record of the golden files: every field its own value (flags as raw DWORDs). The
// document takes lengths by value, so they keep its unit letters ('E' on a new machine).
MachineRecord Record(const std::string& name, int kind)
{
    // Every field gets its own value, so a field written in the wrong slot shows up as a mismatch
    // against RecordBytes. The one zero in flowsRight and in materialTypes still sits at a known
    // place.
    MachineRecord r;
    r.name = name;
    r.kind = kind;
    r.defaultKerf = Length(2, 1);
    r.minimumStock = Length(3, 0);
    r.maximumStock = Length(4, 2);
    r.minimumDrop = Length(5, 0);
    r.multiAxis = 6;
    r.flowsRight = 0;
    r.trimCut = 7;
    r.trimLength = Length(8, 1);
    // Seven entries, matching the seven U32s that end RecordBytes, in the same order.
    r.materialTypes = {9, 10, 0, 11, 12, 13, 14};
    return r;
}

// letters holds one unit letter per length in file order: kerf, minimum stock, maximum stock,
// minimum drop and trim length. The default of five 'E's is what a document made by NewDoc writes.
Bytes RecordBytes(const std::string& name, std::uint32_t kind, const char* letters = "EEEEE")
{
    // The field order must match the file exactly: name, kind, four lengths, the three U32 run
    // flags, trim length, then the seven material types.
    return Cat({Str(name), U32(kind), WholeDim(2, letters[0]), WholeDim(3, letters[1]), WholeDim(4, letters[2]),
                WholeDim(5, letters[3]), U32(6), U32(0), U32(7), WholeDim(8, letters[4]), U32(9), U32(10), U32(0),
                U32(11), U32(12), U32(13), U32(14)});
}

// Units of a file: class and object numbers count from 1 over the whole file.
void FillAngleLine(CMachineDoc& doc)
{
    // Setting an angle-line kind is what creates the spec data. The dynamic_cast to a reference
    // throws std::bad_cast if the document made a different spec class.
    doc.SetMachineData(Record("ANGLE1", machineAngleLine));
    auto& spec = dynamic_cast<CAngleLineSpecData&>(*doc.GetSpecData());
    spec.contourTorch = 1;
    spec.cutOffTorch = 1;
    spec.shears = 1;
    spec.topFlangeFrames = 1;
    spec.webFrames = 2;
    spec.lengthType = lengthPinchWheel;
    spec.stenciler = 1;
    // Units are written in list order, so the order of these AddTail calls fixes the order of the
    // unit bytes in AngleLineBytes.
    CUnitList& units = spec.GetUnits();
    units.AddTail(AngleLength("Length", 0x50, 100));
    units.AddTail(Gag("Web - 1", 0x10, 200, 3, 0));
    units.AddTail(Gag("Web - 2", 0x10, 300, 2, 1));
    units.AddTail(Gag("Top Flange", 0x20, 400, 4, 0));
    units.AddTail(Shear("Cut", 0, 500));
    units.AddTail(Torch("Torch", 0, 600));
    units.AddTail(Stencil("Stencil", 0, 700, 1, 0));
}

Bytes AngleLineBytes()
{
    // Word(7) is the unit count. A unit class's first appearance writes NewClass and takes the
    // next number, and its object takes the one after; later units of that class write Ref. The
    // seven closing U32s are the spec fields set in FillAngleLine; the 2 is its two web frames.
    return Cat({RecordBytes("ANGLE1", 1), Word(7),
                NewClass("CAngleLengthUnit"), AngleLengthBytes("Length", 0x50, 100),   // class 1, object 2
                NewClass("CGagUnit"), GagBytes("Web - 1", 0x10, 200, 3, 0),           // class 3, object 4
                Ref(3), GagBytes("Web - 2", 0x10, 300, 2, 1),                         // object 5
                Ref(3), GagBytes("Top Flange", 0x20, 400, 4, 0),                      // object 6
                NewClass("CShearUnit"), ShearBytes("Cut", 0, 500),                    // class 7, object 8
                NewClass("CTorchUnit"), TorchBytes("Torch", 0, 600),                  // class 9, object 10
                NewClass("CStencilUnit"), StencilBytes("Stencil", 0, 700, 1, 0),      // class 11, object 12
                U32(1), U32(1), U32(1), U32(1), U32(2), U32(1), U32(1)});
}

void FillBeamLine(CMachineDoc& doc)
{
    // Same pattern as FillAngleLine, with three flange-frame units sharing one class.
    doc.SetMachineData(Record("BEAM1", machineBeamLine));
    auto& spec = dynamic_cast<CBeamLineSpecData&>(*doc.GetSpecData());
    spec.bottomFlangeFrames = 1;
    spec.topFlangeFrames = 2;
    spec.webFrames = 1;
    spec.stenciler = 1;
    spec.saw = 1;
    spec.contourTorch = 0;
    spec.lengthType = lengthProbe;
    CUnitList& units = spec.GetUnits();
    units.AddTail(BeamLength("Length", 0x50, 100));
    units.AddTail(Gag("Web", 0x10, 200, 5, 1));
    units.AddTail(FlangeFrame("Top Flange - 1", 0x20, 300, 2, 0));
    units.AddTail(FlangeFrame("Top Flange - 2", 0x20, 400, 4, 3));
    units.AddTail(FlangeFrame("Bottom Flange", 0x30, 500, 3, 1));
    units.AddTail(Saw("Saw", 0, 600));
    units.AddTail(Stencil("Stencil", 0, 700, 0, 1));
}

Bytes BeamLineBytes()
{
    // The three flange frames share class 5: the first brings NewClass as class 5, object 6, and
    // the other two Ref(5) as objects 7 and 8. In the closing U32s, the 2 lines up with the two
    // top-flange frames, and the two zeros end the list.
    return Cat({RecordBytes("BEAM1", 2), Word(7),
                NewClass("CBeamLengthUnit"), BeamLengthBytes("Length", 0x50, 100),          // class 1, object 2
                NewClass("CGagUnit"), GagBytes("Web", 0x10, 200, 5, 1),                     // class 3, object 4
                NewClass("CFlangeFrameUnit"), FlangeFrameBytes("Top Flange - 1", 0x20, 300, 2, 0),   // 5, 6
                Ref(5), FlangeFrameBytes("Top Flange - 2", 0x20, 400, 4, 3),               // object 7
                Ref(5), FlangeFrameBytes("Bottom Flange", 0x30, 500, 3, 1),                // object 8
                NewClass("CSawUnit"), SawBytes("Saw", 0, 600),                              // class 9, object 10
                NewClass("CStencilUnit"), StencilBytes("Stencil", 0, 700, 0, 1),            // class 11, object 12
                U32(1), U32(2), U32(1), U32(1), U32(1), U32(0), U32(0)});
}

void FillDrillLine(CMachineDoc& doc)
{
    // The drill kind has one more spec field than the other two kinds, web2Units, so its file ends
    // with eight U32s.
    doc.SetMachineData(Record("DRILL1", machineDrillLine));
    auto& spec = dynamic_cast<CDrillSpecData&>(*doc.GetSpecData());
    spec.bottomFlangeUnits = 1;
    spec.topFlangeUnits = 1;
    spec.webUnits = 1;
    spec.web2Units = 2;
    spec.stenciler = 1;
    spec.saw = 1;
    spec.contourTorch = 1;
    spec.lengthType = lengthPinchWheel;
    CUnitList& units = spec.GetUnits();
    units.AddTail(BeamLength("Length", 0x50, 100));
    units.AddTail(Drill("Web", 0x10, 200, 3));
    units.AddTail(Drill("Top Flange", 0x20, 300, 4));
    units.AddTail(Drill("Bottom Flange", 0x30, 400, 5));
    units.AddTail(Drill("Web 2 - 1", 0x40, 500, 6));
    units.AddTail(Drill("Web 2 - 2", 0x40, 600, 7));
    units.AddTail(Saw("Saw", 0, 700));
    units.AddTail(Stencil("Stencil", 0, 800, 1, 1));
}

Bytes DrillLineBytes()
{
    // Word(8) counts the eight units. All five drills share class 3: one NewClass and four Ref(3),
    // which makes objects 4 to 8. The 2 among the closing U32s is web2Units.
    return Cat({RecordBytes("DRILL1", 4), Word(8),
                NewClass("CBeamLengthUnit"), BeamLengthBytes("Length", 0x50, 100),   // class 1, object 2
                NewClass("CDrillUnit"), DrillBytes("Web", 0x10, 200, 3),             // class 3, object 4
                Ref(3), DrillBytes("Top Flange", 0x20, 300, 4),
                Ref(3), DrillBytes("Bottom Flange", 0x30, 400, 5),
                Ref(3), DrillBytes("Web 2 - 1", 0x40, 500, 6),
                Ref(3), DrillBytes("Web 2 - 2", 0x40, 600, 7),                        // object 8
                NewClass("CSawUnit"), SawBytes("Saw", 0, 700),                        // class 9, object 10
                NewClass("CStencilUnit"), StencilBytes("Stencil", 0, 800, 1, 1),      // class 11, object 12
                U32(1), U32(1), U32(1), U32(2), U32(1), U32(1), U32(1), U32(1)});
}

// A machine folder on a temporary drive, a fresh profile and scripted messages.
class MachineDocTest : public testing::Test {
protected:
    // Keeps the previous profile and restores it in the destructor, so profile writes such as the
    // machine directory do not carry over from one test to the next.
    MachineDocTest() : previousProfile_(fw::SetAppProfile(std::make_unique<fw::MemoryProfile>())) {}
    ~MachineDocTest() override { fw::SetAppProfile(std::move(previousProfile_)); }

    // The default machine folder on the temporary C drive, the same path the error texts spell as
    // C:\Kestrom\Machines. FileOf uses the name as given, so callers pass the upper-case name a
    // save writes.
    std::filesystem::path Folder() const { return drives_.C() / "Kestrom" / "Machines"; }
    std::filesystem::path FileOf(const std::string& name) const { return Folder() / (name + ".mch"); }
    // Written reads back the whole file for an exact comparison; Put writes raw bytes so load
    // tests can feed in hand-built or cut-off files.
    Bytes Written(const std::string& name) const { return AsBytes(TempDrives::Get(FileOf(name))); }
    void Put(const std::string& name, const Bytes& bytes) const { TempDrives::Put(FileOf(name), AsString(bytes)); }

    // A new machine document as File New makes it, with saving allowed.
    static std::unique_ptr<CMachineDoc> NewDoc()
    {
        // Documents that are only load targets skip OnNewDocument; every test that saves a fresh
        // machine starts here.
        auto doc = std::make_unique<CMachineDoc>();
        doc->OnNewDocument();
        return doc;
    }

    // Collects only the text of each shown message, in the order shown.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const fw::ShownMessage& m : messages_->Shown())
            texts.push_back(m.text);
        return texts;
    }

    TempDrives drives_;
    // AnswerDefault lets unscripted message boxes return their default answer, so refusals are
    // checked through Shown() and Beeps().
    fw::ScriptedMessages messages_{fw::ScriptedMessageService::WhenUnscripted::AnswerDefault};

private:
    std::unique_ptr<fw::Profile> previousProfile_;
};

// A form that hands the document a record, or fails to validate.
class FakeForm : public fw::View {
public:
    // Registers itself as a view of doc, which is why the document commits this form's record when
    // a command runs.
    explicit FakeForm(CMachineDoc& doc, MachineRecord record) : record_(std::move(record)) { doc.AddView(this); }

    bool HoldsEdits() const override { return true; }
    // updates counts every commit. When valid is false, the form returns false without handing
    // over its record; that is how a form that fails to validate stops save, save-new and
    // Specifics.
    bool CommitPendingEdits() override
    {
        ++updates;
        if (!valid)
            return false;
        static_cast<CMachineDoc*>(GetDocument())->SetMachineData(record_);
        return true;
    }
    // What the window does with the spec data Specifics gives.
    void OnEditSpecifics()
    {
        // A null result means no spec data was offered, for a kind without a dialog or after a
        // failed commit; edited records the kind of each spec data offered.
        if (CMachineSpecData* spec = static_cast<CMachineDoc*>(GetDocument())->OnEditSpecifics())
            edited.push_back(spec->GetKind());
    }
    // shown counts update notifications; the save test asks only for at least one.
    void OnUpdate(fw::View*, long, fw::Object*) override { ++shown; }
    // Detaching here is how OnFileSaveNew closes the extra views.
    void CloseFrame() override { GetDocument()->RemoveView(this); }

    MachineRecord record_;
    bool valid = true;
    int updates = 0;
    int shown = 0;
    std::vector<int> edited;
};

// LoadMachine; a load that fails always says why, one that succeeds has nothing to say.
bool Load(CMachineDoc& doc, const std::string& name)
{
    // Every Load call checks that a failed load gives exactly one problem and a successful one
    // gives none.
    LoadProblems problems;
    const bool loaded = doc.LoadMachine(name, problems);
    EXPECT_EQ(problems.size(), loaded ? 0u : 1u);
    return loaded;
}

} // namespace

TEST_F(MachineDocTest, GoldenFilesOfTheKindsWithSpecData)
{
    struct Case {
        const char* name;
        void (*fill)(CMachineDoc&);
        Bytes (*bytes)();
    } cases[] = {
        {"ANGLE1", FillAngleLine, AngleLineBytes},
        {"BEAM1", FillBeamLine, BeamLineBytes},
        {"DRILL1", FillDrillLine, DrillLineBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CMachineDoc> doc = NewDoc();
        c.fill(*doc);
        // The names are already upper case, so Written(c.name) finds the file the save made.
        ASSERT_TRUE(doc->OnFileSave());
        EXPECT_EQ(Written(c.name), c.bytes());

        // Round trip: loaded and saved again, byte for byte.
        CMachineDoc loaded;
        ASSERT_TRUE(Load(loaded, c.name));
        EXPECT_EQ(loaded.GetMachineRecord().name, c.name);
        // Removed so the second save, like the first, starts with no file of that name; the bytes
        // compared then come only from the reloaded document.
        std::filesystem::remove(FileOf(c.name));
        ASSERT_TRUE(loaded.OnFileSave());
        EXPECT_EQ(Written(c.name), c.bytes());
    }
    // Saving and loading good files shows no message at all.
    EXPECT_TRUE(messages_->Shown().empty());
}

TEST_F(MachineDocTest, KindsWithoutSpecDataEndAfterTheTubingFlag)
{
    // Kind 3, name "PP", everything else zero, by hand.
    const Bytes punch = {
        0x02, 'P', 'P', 0x03, 0x00, 0x00, 0x00,                                  // name, kind 3
        0, 0, 0, 0, 0, 0, 0, 0, 'E', 0, 0, 0, 0, 0, 0, 0, 0, 'E',                // kerf, minimum stock
        0, 0, 0, 0, 0, 0, 0, 0, 'E', 0, 0, 0, 0, 0, 0, 0, 0, 'E',                // maximum stock, minimum drop
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                                      // three run flags
        0, 0, 0, 0, 0, 0, 0, 0, 'E',                                             // trim length
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   // materials
    };
    std::unique_ptr<CMachineDoc> doc = NewDoc();
    MachineRecord record;
    // The lower-case name is written upper case, both in the file name and in the name field,
    // which the punch bytes spell as 0x02 'P' 'P'.
    record.name = "pp";
    record.kind = machinePlatePunch;
    doc->SetMachineData(record);
    // A plate punch has no spec data, so its file ends after the material types, with no unit
    // count.
    EXPECT_EQ(doc->GetSpecData(), nullptr);
    ASSERT_TRUE(doc->OnFileSave());
    EXPECT_EQ(Written("PP"), punch);

    // For kinds without spec data, the file is exactly RecordBytes and loads back with no spec
    // data.
    for (int kind : {machineNone, machineUnlisted, machineSawShear, machineBurningTable}) {
        std::unique_ptr<CMachineDoc> other = NewDoc();
        other->SetMachineData(Record("K", kind));
        ASSERT_TRUE(other->OnFileSave());
        EXPECT_EQ(Written("K"), RecordBytes("K", std::uint32_t(kind))) << "kind " << kind;
        CMachineDoc loaded;
        ASSERT_TRUE(Load(loaded, "K"));
        EXPECT_EQ(loaded.GetMachineRecord().kind, kind);
        EXPECT_EQ(loaded.GetSpecData(), nullptr);
        std::filesystem::remove(FileOf("K"));   // each kind is a new machine K
    }
}

TEST_F(MachineDocTest, LengthsKeepTheirUnitLettersThroughLoadAndSave)
{
    // Every length gets a unit letter other than the default 'E'; after the load, minimumStock
    // reports units 2 for its 'M'.
    const Bytes file = RecordBytes("UNITS", 0, "DMEDM");
    Put("UNITS", file);
    CMachineDoc doc;
    ASSERT_TRUE(Load(doc, "UNITS"));
    EXPECT_EQ(doc.GetMachineRecord().minimumStock.GetUnits(), 2);
    MachineRecord edited = doc.GetMachineRecord();
    edited.minimumStock = Length(3, 0);   // the same value typed in another form
    doc.SetMachineData(edited);
    std::filesystem::remove(FileOf("UNITS"));
    ASSERT_TRUE(doc.OnFileSave());
    // The save reproduces the file byte for byte, so minimum stock keeps its 'M' even though the
    // new Length was built with unit 0.
    EXPECT_EQ(Written("UNITS"), file);
}

TEST_F(MachineDocTest, TruncatedAndCorruptFilesAreRefusedWithAClearError)
{
    const Bytes good = BeamLineBytes();
    const std::string error = "ERROR: Invalid File -- On File C:\\Kestrom\\Machines\\BAD.mch";
    // Every prefix of a good beam file, from 1 byte up in steps of 7, must be refused and leave no
    // spec data. An empty file is left out because it loads as an empty machine.
    for (std::size_t n = 1; n < good.size(); n += 7) {
        Put("BAD", Bytes(good.begin(), good.begin() + std::ptrdiff_t(n)));
        CMachineDoc doc;
        EXPECT_FALSE(Load(doc, "BAD")) << n << " bytes";
        EXPECT_EQ(doc.GetSpecData(), nullptr);
    }
    Bytes wrongKind = good;
    // "BEAM1" takes 6 bytes, a length byte and five characters, so byte 6 is the low byte of the
    // kind; 9 is not a kind the loader accepts.
    wrongKind[6] = 9;   // kind 9, after the name's 6 bytes
    // unknownClass names a class the loader does not know, and typeMismatch puts gag bytes under a
    // saw class. trailing adds one byte after a complete file. kindWithoutItsSpecData adds two
    // U32s after the record of kind 3, which ends at its record.
    Bytes unknownClass = Cat({RecordBytes("X", 2), Word(1), NewClass("CLaserUnit"), Head(9, "L", 0)});
    Bytes typeMismatch = Cat({RecordBytes("X", 2), Word(1), NewClass("CSawUnit"), GagBytes("W", 0x10, 1, 1, 0)});
    Bytes trailing = Cat({good, {0x00}});
    Bytes kindWithoutItsSpecData = Cat({RecordBytes("X", 3), U32(0), U32(0)});
    for (const Bytes& bytes : {wrongKind, unknownClass, typeMismatch, trailing, kindWithoutItsSpecData}) {
        Put("BAD", bytes);
        CMachineDoc doc;
        LoadProblems problems;
        EXPECT_FALSE(doc.LoadMachine("BAD", problems));
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].text, error);
        // All five corrupt files give the same text and no beep.
        EXPECT_FALSE(problems[0].beep);   // only a file that can't be opened beeps
    }
    EXPECT_TRUE(messages_->Shown().empty());
}

TEST_F(MachineDocTest, LoadsByNameInAnyCase)
{
    std::unique_ptr<CMachineDoc> doc = NewDoc();
    FillBeamLine(*doc);
    ASSERT_TRUE(doc->OnFileSave());

    CMachineDoc loaded;
    // A lower-case name finds BEAM1.mch, and the freshly loaded document counts as unmodified.
    ASSERT_TRUE(Load(loaded, "beam1"));
    EXPECT_EQ(loaded.GetMachineRecord().kind, machineBeamLine);
    EXPECT_EQ(loaded.GetSpecData()->GetUnits().GetCount(), 7u);
    EXPECT_FALSE(loaded.IsModified());

    // The machine of the document: its kind's class, its record, its stations.
    std::unique_ptr<CMachine> machine = loaded.CreateMachine();
    // CreateMachine picks the machine class from the kind and hands it the loaded record.
    EXPECT_STREQ(machine->GetRuntimeClass()->className, "CBeamLineMachine");
    EXPECT_EQ(machine->GetMachineRecord().name, "BEAM1");
    // Web gag 5; top flange frames 2 and 4 tools: 1 + 2 pairs; bottom flange 3 tools: 2 pairs.
    EXPECT_EQ(machine->GetStations().GetCount(), 5u + 2 + 4 + 4);
}

TEST_F(MachineDocTest, AMissingMachineBeepsAndNamesTheFile)
{
    // The folder exists, so the only thing missing is the file itself.
    std::filesystem::create_directories(Folder());
    CMachineDoc doc;
    LoadProblems problems;
    EXPECT_FALSE(doc.LoadMachine("NOPE", problems));
    EXPECT_TRUE(messages_->Beeps().empty());   // loading shows nothing; the caller reports
    EXPECT_TRUE(Texts().empty());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, LoadProblem::Kind::machineUnreadable);
    // ReportLoadProblems turns the problem into one exclamation beep and the not-found text naming
    // the full path.
    ReportLoadProblems(problems);
    EXPECT_EQ(messages_->Beeps(), (std::vector<unsigned>{fw::MB_ICONEXCLAMATION}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"ERROR: File Not Found -- On File C:\\Kestrom\\Machines\\NOPE.mch"}));
}

TEST_F(MachineDocTest, AZeroLengthFileIsAMachineWithNothingSet)
{
    Put("EMPTY", {});
    CMachineDoc doc;
    // The angle line filled in first must be fully replaced: after loading the empty file the name
    // is empty, the kind is none and there is no spec data.
    FillAngleLine(doc);
    ASSERT_TRUE(Load(doc, "EMPTY"));
    EXPECT_EQ(doc.GetMachineRecord().kind, machineNone);
    EXPECT_EQ(doc.GetMachineRecord().name, "");
    EXPECT_EQ(doc.GetSpecData(), nullptr);
}

TEST_F(MachineDocTest, TheMachineDirectoryComesFromTheProfile)
{
    // The profile entry moves the folder for both save and load. TempDrives maps D:\Shop\Mach to
    // Root()/D/Shop/Mach, and "m1" is saved as M1.mch.
    fw::AppProfile().WriteProfileString("Directories", "Machine Directory", "D:\\Shop\\Mach");
    std::unique_ptr<CMachineDoc> doc = NewDoc();
    doc->SetMachineData(Record("m1", machineUnlisted));
    ASSERT_TRUE(doc->OnFileSave());
    EXPECT_TRUE(std::filesystem::exists(drives_.Root() / "D" / "Shop" / "Mach" / "M1.mch"));
    EXPECT_EQ(doc->GetPathName(), "D:\\Shop\\Mach\\M1.mch");
    CMachineDoc loaded;
    EXPECT_TRUE(Load(loaded, "M1"));
}

TEST_F(MachineDocTest, NamesThatCannotBeFileNamesAreRefused)
{
    // Each name breaks one rule; "ABCDEFGHIJK" has 11 characters, one over the limit.
    const std::string names[] = {"", ".", "..", "..\\X", "A/B", "A\\B", "C:X", "A*", "A?", "A|B", "A\"B", "<A>",
                                 "TAB\t", "ABCDEFGHIJK"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::unique_ptr<CMachineDoc> doc = NewDoc();
        // The refusal message appears only after the document has committed this form's record.
        FakeForm form(*doc, Record(name, machineUnlisted));   // a machine window shows the refusal
        const std::size_t before = messages_->Shown().size();
        EXPECT_FALSE(doc->OnFileSave());
        ASSERT_EQ(messages_->Shown().size(), before + 1);
        EXPECT_EQ(messages_->Shown().back().text,
                  "The machine name \"" + name +
                      "\" can't name a machine file: a machine name has 1 to 10 characters, none of them \\ / : * ? \" < > | "
                      "or a control character, is not made of dots and holds no ..");
        EXPECT_EQ(doc->GetDocumentState(), CSmartDoc::stateNew);
        CMachineDoc loaded;
        EXPECT_FALSE(Load(loaded, name));
    }
    EXPECT_FALSE(std::filesystem::exists(Folder()));
    // CheckMachineName returns true for a refused name: the ten characters of "ABCDEFGHIJ" and the
    // single dot of "A.B" pass, while "A..B" holds a .. and is refused.
    EXPECT_FALSE(CMachineDoc::CheckMachineName("ABCDEFGHIJ"));
    EXPECT_TRUE(CMachineDoc::CheckMachineName("A..B"));
    EXPECT_FALSE(CMachineDoc::CheckMachineName("A.B"));
}

TEST_F(MachineDocTest, ARefusedSaveWritesNothingAndKeepsTheKeyFieldsOpen)
{
    std::unique_ptr<CMachineDoc> doc = NewDoc();
    FakeForm form(*doc, Record("abc", machineAngleLine));   // a machine window shows the refusal
    // With saving turned off, OnFileSave shows kSaveOnTopOfOld in an OK box with an exclamation
    // icon. The name stays "abc" because upper-casing happens only on a save that goes through.
    doc->SetSaveAllowed(false);
    EXPECT_FALSE(doc->OnFileSave());
    EXPECT_EQ(Texts(), (std::vector<std::string>{kSaveOnTopOfOld}));
    EXPECT_EQ(messages_->Shown()[0].type, fw::MB_OK | fw::MB_ICONEXCLAMATION);
    EXPECT_EQ(doc->GetDocumentState(), CSmartDoc::stateNew);
    EXPECT_EQ(doc->GetMachineRecord().name, "abc");
    EXPECT_FALSE(std::filesystem::exists(Folder()));
    // Closing the window and agreeing to save is refused the same way.
    EXPECT_FALSE(doc->DoFileSave());
    EXPECT_FALSE(std::filesystem::exists(Folder()));
}

TEST_F(MachineDocTest, SaveUpperCasesTheNameAndLocksTheKeyFields)
{
    std::unique_ptr<CMachineDoc> doc = NewDoc();
    FakeForm form(*doc, Record("abc", machineDrillLine));
    EXPECT_TRUE(doc->OnFileSave());
    // The form is committed exactly once, before the file is written.
    EXPECT_EQ(form.updates, 1);   // once, before the save
    EXPECT_GE(form.shown, 1);
    EXPECT_EQ(TempDrives::Names(Folder()), (std::vector<std::string>{"ABC.mch"}));
    EXPECT_EQ(doc->GetMachineRecord().name, "ABC");
    EXPECT_EQ(doc->GetDocumentState(), CSmartDoc::stateStored);
    EXPECT_EQ(doc->GetPathName(), "C:\\Kestrom\\Machines\\ABC.mch");
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(MachineDocTest, AFormThatDoesNotValidateStopsEveryCommand)
{
    std::unique_ptr<CMachineDoc> doc = NewDoc();
    FakeForm form(*doc, Record("abc", machineAngleLine));
    form.valid = false;
    // One invalid form stops save, save-new and Specifics alike, and the document stays new.
    EXPECT_FALSE(doc->OnFileSave());
    EXPECT_FALSE(doc->OnFileSaveNew());
    form.OnEditSpecifics();
    EXPECT_TRUE(form.edited.empty());
    EXPECT_FALSE(std::filesystem::exists(Folder()));
    EXPECT_EQ(doc->GetDocumentState(), CSmartDoc::stateNew);
}

TEST_F(MachineDocTest, SaveNewKeepsTheOldFileAndWaitsForANewName)
{
    std::unique_ptr<CMachineDoc> doc = NewDoc();
    FakeForm form(*doc, Record("FIRST", machineBeamLine));
    // A second view, so the test can check that save-new closes it.
    FakeForm other(*doc, Record("FIRST", machineBeamLine));
    ASSERT_TRUE(doc->OnFileSave());
    const Bytes first = Written("FIRST");

    ASSERT_TRUE(doc->OnFileSaveNew());
    EXPECT_EQ(doc->GetViews(), (std::vector<fw::View*>{&form}));   // every other view closed
    EXPECT_EQ(doc->GetDocumentState(), CSmartDoc::stateNew);
    // After save-new, saving is off and the key-fields flag is 1, so Save is disabled and refused
    // with kSaveOnTopOfOld.
    EXPECT_FALSE(doc->IsSaveAllowed());
    EXPECT_EQ(doc->GetKeyFieldsFlag(), 1);
    EXPECT_FALSE(doc->IsCommandEnabled(ID_FILE_SAVE).value());
    EXPECT_FALSE(doc->OnFileSave());   // refused until a key field changes
    EXPECT_EQ(Texts(), (std::vector<std::string>{kSaveOnTopOfOld}));

    form.record_.name = "SECOND";
    form.record_.minimumStock = Length(99, 0);
    // The new name makes a second file once saving is turned back on; FIRST keeps its earlier
    // bytes.
    doc->SetSaveAllowed(true);
    ASSERT_TRUE(doc->OnFileSave());
    EXPECT_EQ(TempDrives::Names(Folder()), (std::vector<std::string>{"FIRST.mch", "SECOND.mch"}));
    EXPECT_EQ(Written("FIRST"), first);
}

TEST_F(MachineDocTest, SaveNewStopsWhenTheSaveIsRefused)
{
    std::unique_ptr<CMachineDoc> doc = NewDoc();
    FakeForm form(*doc, Record("", machineUnlisted));
    // The empty name fails the save, so save-new stops before it would turn saving off or change
    // the modified state.
    EXPECT_FALSE(doc->OnFileSaveNew());
    EXPECT_EQ(doc->IsSaveAllowed(), true);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(MachineDocTest, SpecificsOpensTheDialogOfKindsWithSpecData)
{
    // Every commit happens once per command, but only kinds 1, 2 and 4 (the angle, beam and drill
    // kinds of the golden files) offer spec data; the document stays unmodified.
    for (int kind = machineNone; kind <= machineBurningTable; ++kind) {
        std::unique_ptr<CMachineDoc> doc = NewDoc();
        FakeForm form(*doc, Record("M", kind));
        form.OnEditSpecifics();
        EXPECT_EQ(form.updates, 1);
        const bool hasDialog = kind == 1 || kind == 2 || kind == 4;
        EXPECT_EQ(form.edited, hasDialog ? std::vector<int>{kind} : std::vector<int>{}) << "kind " << kind;
        EXPECT_FALSE(doc->IsModified());
    }
}

TEST_F(MachineDocTest, SpecDataFollowsTheKind)
{
    std::unique_ptr<CMachineDoc> doc = NewDoc();
    EXPECT_EQ(doc->GetMachineRecord().kind, machineNone);
    EXPECT_EQ(doc->GetSpecData(), nullptr);
    doc->SetMachineData(Record("M", machineAngleLine));
    CMachineSpecData* angle = doc->GetSpecData();
    ASSERT_NE(angle, nullptr);
    angle->GetUnits().AddTail(Saw("Saw", 0, 1));
    doc->SetMachineData(Record("M", machineAngleLine));
    // Setting the same kind keeps the same spec object, including the saw added above.
    EXPECT_EQ(doc->GetSpecData(), angle);   // kept while the kind stays
    // A new kind gets fresh, empty spec data of its own class; a kind without spec data drops it,
    // and kind 7 is rejected with std::invalid_argument.
    doc->SetMachineData(Record("M", machineDrillLine));
    ASSERT_NE(doc->GetSpecData(), nullptr);
    EXPECT_EQ(doc->GetSpecData()->GetKind(), machineDrillLine);
    EXPECT_TRUE(doc->GetSpecData()->GetUnits().IsEmpty());
    doc->SetMachineData(Record("M", machineSawShear));
    EXPECT_EQ(doc->GetSpecData(), nullptr);
    EXPECT_THROW(doc->SetMachineData(Record("M", 7)), std::invalid_argument);
}

TEST_F(MachineDocTest, SpecificsIsAvailableWhileTheKeyFieldsFlagIsSet)
{
    std::unique_ptr<CMachineDoc> doc = NewDoc();
    EXPECT_TRUE(doc->IsCommandEnabled(ID_EDIT_SPECIFICS).value());
    // Disabling the key fields turns off Specifics while Save New stays available.
    doc->DisableKeyFields();
    EXPECT_FALSE(doc->IsCommandEnabled(ID_EDIT_SPECIFICS).value());
    EXPECT_TRUE(doc->IsCommandEnabled(ID_FILE_SAVE_NEW).value());
}

} // namespace machinetest
