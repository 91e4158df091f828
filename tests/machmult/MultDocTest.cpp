/*
 * Exercises the mult document end to end: its archive format, checked byte for byte against
 * encodings built here; loading and resolving shape and machine files; paths built from job,
 * group, mark and sequence; the choice of a free sequence on save, including concurrent savers and
 * a commit group; refused saves; command enabling; closing windows; part source lists; and length
 * sorting. The byte helpers (ZoneToolBytes, PartFields, Header, Body) assemble kGolden, which the
 * document built by MakeGolden must serialize to exactly. Each test builds its own documents on
 * the fixture's temporary drives and reads what the message recorder was shown, answered or
 * beeped.
 */
#include "MultTestSupport.h"

#include "fw/core/CommitGroup.h"
#include "fw/core/FileSystem.h"
#include "fw/core/WinPath.h"

#include <atomic>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <thread>

namespace multtest {
using modeltest::Dim;
using modeltest::k0;
using modeltest::k0_8125;
using modeltest::k1;
using modeltest::k10;
using modeltest::k12;
using modeltest::k2;
using modeltest::k4;

namespace {

// The first part's stored path. It is written by Body and set by MakeGolden through SetPartPath,
// and both must agree for the bytes to match.
const std::string kB1Path = "C:\\Kestrom\\Jobs\\J1\\G1\\B1.prt";

// Encodes one zone tool as the archive holds it: size, a zero dimension, type, a zero word, name,
// code, another zero dimension, then the upper zone. It pairs with AddZoneTool(CPartTool(size, 0,
// type, 0), code, 0, zoneHigh). For example, the shape's 1.0 "SQ" tool with code 18 and zone 2 is
// archived as ZoneToolBytes(k1, "SQ", "1-SQ", 18, k2). The name argument is the text the archive
// is expected to carry for that tool.
Bytes ZoneToolBytes(std::uint64_t size, const std::string& type, const std::string& name, std::uint32_t code,
               std::uint64_t zoneHigh)
{
    return Cat({Dim(size), Dim(k0), Str(type), Le32(0), Str(name), Le32(code), Dim(k0), Dim(zoneHigh)});
}

// Encodes the header fields of a part made by MarkedPart. The fixed values here (J1, G1, "W ",
// 12X26, A36, F1, R1) must match MarkedPart. The two code letters are stored as 32-bit values,
// followed by the used quantity and the offset dimension.
Bytes PartFields(const std::string& mark, std::uint32_t quantity, std::uint64_t length, std::uint32_t used,
                 char letter1, char letter2, std::uint64_t offset)
{
    return Cat({Str("J1"), Str("G1"), Str(mark), Le32(quantity), Dim(length), Str("W "), Str("12X26"), Str("A36"),
                Str("F1"), Le32(0), Str("R1"), Str(""), Le32(std::uint32_t(letter1)), Le32(std::uint32_t(letter2)),
                Le32(used), Dim(offset)});
}

// The archived header of MakeGolden's mult after SetMultData has trimmed it: " J1" becomes "J1",
// "G1 " becomes "G1", " RA " becomes "RA" and "W " becomes "W". The 480 length, 1/8 kerf and 10
// drop are the values MakeGolden sets.
Bytes Header()
{
    return Cat({Str("J1"), Str("G1"), Str("M"),            // job, group, mark
                Le32(3), Le32(2),                          // sequence, quantity
                Dim(k480, 'D'), Dim(k0_125, 'D'),          // stock length, kerf
                Str("W"), Str("12X26"), Str("A36"),        // shape (trimmed), size, grade
                Str("PUNCH1"), Str("RA"), Str(""),         // machine, remarks
                Dim(k10, 'D')});                           // drop; the machine adds nothing
}

// The shape's tools (class 1, object 2), then two parts: class 3 with object 4 and its tools 5
// and 6; object 7 and its tool 8.
Bytes Body(std::uint16_t partSchema)
{
    // Schema 2 parts carry a 32-bit fit quantity after the part path, and schema 1 parts do not.
    // This is why kSchema1 loads with a fit quantity of 0 in every part.
    const bool fit = partSchema >= 2;
    // MakeGolden adds B1's tools RD first and then SQ, yet they are archived SQ (code 33, zone 2)
    // first, so these bytes pin the order the tool collection keeps. Each Word before a run of
    // objects is that run's count: one shape tool, two parts, two tools on B1 and one on B2. The
    // ClassRef numbers follow the registration order described in the comment above.
    return Cat({
        Word(1), NewClass("CZoneTool", 1), ZoneToolBytes(k1, "SQ", "1-SQ", 18, k2),
        Word(2),
        NewClass("CMultPart", partSchema), PartFields("B1", 2, k240, 2, 'I', 'F', k0),
        Word(2), ClassRef(1), ZoneToolBytes(k1, "SQ", "1-SQ", 33, k2),
                 ClassRef(1), ZoneToolBytes(k0_8125, "RD", "13_16RD", 18, k4),
        Str(kB1Path), fit ? Le32(2) : Bytes{},
        ClassRef(3), PartFields("B2", 1, k120, 0, 'X', 'Y', k240),
        Word(1), ClassRef(1), ZoneToolBytes(k0_8125, "RD", "13_16RD", 18, k12),
        Str(""), fit ? Le32(0) : Bytes{},
        Le32(1),                                            // measuring system
    });
}

// kGolden is what Store must return for the MakeGolden document. kSchema1 is the same mult with
// schema 1 parts, readable but never written back in that form.
const Bytes kGolden = Cat({Header(), Body(2)});
const Bytes kSchema1 = Cat({Header(), Body(1)});

// Builds an unsaved part whose header matches PartFields except for mark, quantity and length. The
// part's shape keeps its trailing blank ("W "), and PartFields writes it untrimmed too, unlike the
// mult header.
std::unique_ptr<CMultPart> MarkedPart(const std::string& mark, std::uint32_t quantity, double length)
{
    auto part = std::make_unique<CMultPart>();
    PartRecord h;
    h.jobId = "J1";
    h.group = "G1";
    h.mark = mark;
    h.quantity = quantity;
    h.length = length;
    h.shapeDesctp = "W ";
    h.shapeDesc = "12X26";
    h.grade = "A36";
    h.fabCode = "F1";
    h.remarkA = "R1";
    part->SetHeader(h);
    return part;
}

// Adds to the fixture the golden mult builder and two helpers that read a document back out.
class MultDocTest : public MultFixture {
protected:
    // The mult of the golden file: M 3 of J1\G1, 2 off, 40 feet, kerf 1/8, decimal inch.
    static void MakeGolden(CMultDoc& doc)
    {
        // The job, group, remark and shape values carry stray blanks on purpose. The golden Header
        // holds them trimmed, so an equal Store proves that SetMultData trims them.
        MultRecord data;
        data.job = " J1";
        data.group = "G1 ";
        data.mark = "M";
        data.sequence = 3;
        data.quantity = 2;
        data.length = 480.0;
        data.kerf = 0.125;
        data.shapeDesctp = "W ";
        data.shapeDesc = "12X26";
        data.grade = "A36";
        data.machine = "PUNCH1";
        data.remarkA = " RA ";
        data.measuringSystem = 1;
        // SetMultData must succeed and leave a shape in place, because the next lines set the drop
        // and reach through GetShape for its tools.
        ASSERT_TRUE(doc.SetMultData(data));
        doc.Header().drop.SetValue(10.0);
        doc.GetShape()->GetTools().AddZoneTool(CPartTool(1.0, 0, "SQ", 0), 18, 0, 2);

        auto first = MarkedPart("B1", 2, 240);
        // A used quantity of 2 and a fit quantity of 2 become PartFields' used field and the
        // schema 2 Le32(2) written after B1's path.
        first->SetQuantityUsed(2);
        first->SetQuantityFit(2);
        first->SetPartPath(kB1Path);
        first->GetTools().AddZoneTool(CPartTool(13.0 / 16, 0, "RD", 0), 18, 0, 4);
        first->GetTools().AddZoneTool(CPartTool(1.0, 0, "SQ", 0), 33, 0, 2);
        doc.GetParts().AddTail(std::move(first));
        // B2 keeps an empty part path, archived as Str("") followed by a fit quantity of 0. Its
        // code letters are set here, while B1 keeps the defaults that Body encodes as 'I' and 'F'.
        auto second = MarkedPart("B2", 1, 120);
        second->SetCodeLetters('X', 'Y');
        // The offset reference is written in place. The value 240 becomes the Dim(k240) at the end
        // of B2's fields.
        second->GetPartOffset() = 240.0;
        second->GetTools().AddZoneTool(CPartTool(13.0 / 16, 0, "RD", 0), 18, 0, 12);
        doc.GetParts().AddTail(std::move(second));
    }
    // Serializes into a fresh archive and returns exactly the bytes written, which lets tests
    // compare a document with kGolden.
    static Bytes Store(CMultDoc& doc)
    {
        fw::Archive ar;
        doc.Serialize(ar);
        return ar.TakeBytes();
    }
    static std::vector<double> Lengths(CMultDoc& doc)
    {
        std::vector<double> lengths;
        for (const CMultPart& part : doc.GetParts())
            lengths.push_back(part.GetLength().GetValue());
        return lengths;
    }
};

} // namespace

// Round trips the golden mult: in memory, through SaveDocument to "M 3.mlt" (mark M, sequence 3),
// and back through LoadMult. Loading also resolves the shape and machine files on the temporary
// drive, which gives a beam shape of kind 0 with depth 12 and a machine of kind 3. Storing the
// loaded document still yields kGolden, so nothing picked up from those files leaks into the
// mult's own bytes.
TEST_F(MultDocTest, GoldenFileWithNestedToolsRoundTrips)
{
    CMultDoc doc;
    MakeGolden(doc);
    EXPECT_EQ(Store(doc), kGolden);

    ASSERT_TRUE(doc.SaveDocument());
    const std::string path = "C:\\Kestrom\\Jobs\\J1\\G1\\M 3.mlt";
    EXPECT_EQ(doc.GetPathName(), path);
    EXPECT_EQ(FileBytes(JobFile("J1/G1/M 3.mlt")), kGolden);

    CMultDoc loaded;
    ASSERT_TRUE(loaded.LoadMult(path));
    EXPECT_FALSE(loaded.IsModified());
    EXPECT_EQ(loaded.GetShapeKind(), 0);
    EXPECT_EQ(loaded.GetShape()->GetRuntimeClass(), &CBeamMultShape::classObject);
    EXPECT_EQ(loaded.GetShape()->GetShapeRecord().depth.GetValue(), 12.0);
    EXPECT_EQ(loaded.GetMachine()->GetKind(), 3);
    ASSERT_EQ(loaded.GetParts().GetCount(), 2u);
    EXPECT_EQ(loaded.GetParts().GetHead()->GetQuantityFit(), 2u);
    EXPECT_EQ(loaded.GetParts().GetTail()->GetCodeLetter1(), 'X');
    EXPECT_EQ(Store(loaded), kGolden);
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(MultDocTest, SchemaOnePartsLoadWithQuantityFitZeroAndSaveAsSchemaTwo)
{
    // Writes the schema 1 bytes where the mult lives, so LoadMult reads the older part layout.
    PutFile(JobFile("J1/G1/M 3.mlt"), kSchema1);
    CMultDoc doc;
    ASSERT_TRUE(doc.LoadMult("C:\\Kestrom\\Jobs\\J1\\G1\\M 3.mlt"));
    ASSERT_EQ(doc.GetParts().GetCount(), 2u);
    for (const CMultPart& part : doc.GetParts())
        EXPECT_EQ(part.GetQuantityFit(), 0u);
    EXPECT_EQ(doc.GetParts().GetHead()->GetPartPath(), kB1Path);
    EXPECT_EQ(doc.GetParts().GetHead()->GetTools().GetCount(), 2u);

    // After one fit quantity is set to 2 to match the golden data, storing writes schema 2 bytes
    // identical to kGolden.
    doc.GetParts().GetHead()->SetQuantityFit(2);
    EXPECT_EQ(Store(doc), kGolden);
}

TEST_F(MultDocTest, MissingMachineAndShapeFilesOpenWithPlainOnes)
{
    PutFile(JobFile("J1/G1/M 3.mlt"), kGolden);
    // Without the machine file the load still succeeds with a plain CMachine of kind 0, and the
    // header keeps the machine name from the file.
    std::filesystem::remove(drives.C() / "Kestrom/Machines/PUNCH1.mch");
    CMultDoc doc;
    ASSERT_TRUE(doc.LoadMult("C:\\Kestrom\\Jobs\\J1\\G1\\M 3.mlt"));
    EXPECT_EQ(doc.GetMachine()->GetRuntimeClass(), &CMachine::classObject);
    EXPECT_EQ(doc.GetMachine()->GetKind(), 0);
    EXPECT_EQ(doc.Header().machine, "PUNCH1");

    // The machine file is still missing here. Once the shape file is removed as well, the shape
    // becomes a plain CMultShape of kind -1 that still holds the one archived shape tool.
    std::filesystem::remove(drives.C() / "Kestrom/Shapes/W 12X26.shp");
    ASSERT_TRUE(doc.LoadMult("C:\\Kestrom\\Jobs\\J1\\G1\\M 3.mlt"));
    EXPECT_EQ(doc.GetShape()->GetRuntimeClass(), &CMultShape::classObject);
    EXPECT_EQ(doc.GetShapeKind(), -1);
    EXPECT_EQ(doc.GetShape()->GetTools().GetCount(), 1u);
    EXPECT_EQ(Store(doc), kGolden);   // the file's own data survives
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(MultDocTest, SerializeReadsTheBytesAloneAndTheLoaderResolvesTheFiles)
{
    // The shape and machine files are there, yet reading takes neither: plain stand-ins hold the
    // archived tools and the names stay.
    CMultDoc doc;
    fw::Archive in(kGolden);
    // Serialize on its own must use every byte and leave the shape and machine unresolved.
    // Resolution happens only in ResolveReferences, which returns an empty problem list when both
    // files are found.
    doc.Serialize(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(doc.GetMachine()->GetRuntimeClass(), &CMachine::classObject);
    EXPECT_EQ(doc.GetShape()->GetRuntimeClass(), &CMultShape::classObject);
    EXPECT_EQ(doc.GetShapeKind(), -1);
    EXPECT_EQ(doc.Header().machine, "PUNCH1");
    EXPECT_EQ(Store(doc), kGolden);

    EXPECT_TRUE(doc.ResolveReferences().empty());
    EXPECT_EQ(doc.GetMachine()->GetKind(), 3);
    EXPECT_EQ(doc.GetShape()->GetRuntimeClass(), &CBeamMultShape::classObject);
    EXPECT_EQ(doc.GetShape()->GetTools().GetCount(), 1u);
    EXPECT_EQ(Store(doc), kGolden);
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(MultDocTest, AMissingMachineIsReturnedByTheLoadAndShownOnlyWithAWindow)
{
    const std::string path = "C:\\Kestrom\\Jobs\\J1\\G1\\M 3.mlt";
    // The text the test expects for the missing machine file.
    const std::string missing = "ERROR: File Not Found -- On File C:\\Kestrom\\Machines\\PUNCH1.mch";
    PutFile(JobFile("J1/G1/M 3.mlt"), kGolden);
    std::filesystem::remove(drives.C() / "Kestrom/Machines/PUNCH1.mch");

    CMultDoc windowless;
    // A document without a view still loads. The problem is recorded in GetLoadProblems and is not
    // shown, and nothing beeps.
    ASSERT_TRUE(windowless.LoadMult(path));
    EXPECT_EQ(windowless.GetLoadProblems(), (LoadProblems{{LoadProblem::Kind::machineUnreadable, missing, {},
                                                            fw::MB_OK | fw::MB_ICONEXCLAMATION, true}}));
    EXPECT_TRUE(messages->Shown().empty());
    EXPECT_TRUE(messages->Beeps().empty());

    CMultDoc shown;
    // With a form attached, the same problem appears as a box with the exclamation beep, and the
    // answer scripted with IDOK dismisses it.
    FakeMultForm form(shown);
    messages->Answer(fw::IDOK);
    ASSERT_TRUE(shown.LoadMult(path));
    EXPECT_EQ(Texts(), std::vector<std::string>{missing});
    EXPECT_EQ(messages->Beeps(), std::vector<unsigned>{fw::MB_ICONEXCLAMATION});
    EXPECT_EQ(shown.GetMachine()->GetKind(), 0);
}

TEST_F(MultDocTest, BadFilesAreRefusedAndLeaveTheDocumentEmpty)
{
    const std::string path = "C:\\Kestrom\\Jobs\\J1\\G1\\M 3.mlt";
    // Three malformed inputs: a header followed by oversized counts, bytes that break off after a
    // few raw fields, and a part class that is never registered.
    Bytes hugeCount = Cat({Header(), Word(0xFFFF), Le32(0x7FFFFFFF)});
    Bytes longName = Cat({Bytes{0xFF, 0xFF, 0xFF}, Le32(0x7FFFFFFF)});
    Bytes unknownClass = Cat({Header(), Word(0), Word(1), NewClass("CNoSuchPart", 2)});
    std::vector<Bytes> bad{hugeCount, longName, unknownClass};
    // Adds every prefix of kGolden whose length is a multiple of 7, starting at 0. Each is
    // strictly shorter than the golden file, so each is a truncation.
    for (std::size_t n = 0; n < kGolden.size(); n += 7)
        bad.emplace_back(kGolden.begin(), kGolden.begin() + std::ptrdiff_t(n));
    for (const Bytes& bytes : bad) {
        PutFile(JobFile("J1/G1/M 3.mlt"), bytes);
        CMultDoc doc;
        // The document is filled before each failing load, so the checks below show that a refused
        // load clears earlier content: no parts, no shape and an empty mark.
        MakeGolden(doc);
        EXPECT_FALSE(doc.LoadMult(path)) << bytes.size();
        EXPECT_TRUE(doc.GetParts().IsEmpty());
        EXPECT_FALSE(doc.GetShape());
        EXPECT_EQ(doc.Header().mark, "");
    }
    EXPECT_TRUE(messages->Shown().empty());   // windowless: no box

    CMultDoc shown;
    FakeMultForm form(shown);
    const std::size_t beeps = messages->Beeps().size();
    messages->Answer(fw::IDOK);
    // A missing mult file with a window shows a File Not Found box and adds exactly one beep to
    // those already recorded.
    EXPECT_FALSE(shown.LoadMult("C:\\Kestrom\\Jobs\\J1\\G1\\Missing 1.mlt"));
    EXPECT_EQ(Texts(),
              std::vector<std::string>{"ERROR: File Not Found -- On File C:\\Kestrom\\Jobs\\J1\\G1\\Missing 1.mlt"});
    EXPECT_EQ(messages->Beeps().size(), beeps + 1);
}

TEST_F(MultDocTest, NewMultAndPaths)
{
    CMultDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // A new document is named "Mult 1.mlt" under NONE\NONE, because it has no job, group or mark
    // yet.
    EXPECT_EQ(doc.GetPathName(), "C:\\Kestrom\\Jobs\\NONE\\NONE\\Mult 1.mlt");
    EXPECT_EQ(doc.Header().sequence, 1u);
    EXPECT_EQ(doc.Header().quantity, 1u);
    EXPECT_EQ(doc.GetDocumentState(), CSmartDoc::stateNew);

    // Each case sets the profile, a prior path and the key fields, then expects the path
    // BuildMultPath returns. In these cases drive 4 yields D:, the directory setting replaces the
    // default job folder, an empty job or group becomes NONE, and with no drive set the prior
    // path's drive is kept. A drive set in the profile does not move a mult that already lives in
    // a job folder on C:.
    struct Case {
        int drive;                 // "Default Job Drive"; 0: not set
        const char* directory;     // "Job/Group Directory"; null: not set
        const char* path;          // the document's path before
        const char* job, *group, *mark;
        std::uint32_t sequence;
        const char* expected;
    };
    const Case cases[] = {
        {0, nullptr, "", "J100", "G2", "A1", 3, "C:\\Kestrom\\Jobs\\J100\\G2\\A1 3.mlt"},
        {4, nullptr, "", "J100", "G2", "A1", 3, "D:\\Kestrom\\Jobs\\J100\\G2\\A1 3.mlt"},
        {0, "\\Shop\\Work", "", "", "", "M", 1, "C:\\Shop\\Work\\NONE\\NONE\\M 1.mlt"},
        {0, nullptr, "D:\\Other\\X\\Y\\M 1.mlt", "J", "", "M", 12, "D:\\Kestrom\\Jobs\\J\\NONE\\M 12.mlt"},
        {4, nullptr, "C:\\Kestrom\\Jobs\\J\\G\\M 1.mlt", "J", "G", "M", 2, "C:\\Kestrom\\Jobs\\J\\G\\M 2.mlt"},
        // Opened from a folder longer than a name: saved back beside its file.
        {0, nullptr, "C:\\Kestrom\\Jobs\\LONGJOBNAME12\\G1\\M 1.mlt", "LONGJOBNAM", "G1", "M", 2,
         "C:\\Kestrom\\Jobs\\LONGJOBNAME12\\G1\\M 2.mlt"},
    };
    for (const Case& c : cases) {
        // Clears the profile, so a setting written in one case cannot carry into the next.
        fw::SetAppProfile(nullptr);
        if (c.drive)
            fw::AppProfile().WriteProfileInt("Directories", "Default Job Drive", c.drive);
        if (c.directory)
            fw::AppProfile().WriteProfileString("Directories", "Job/Group Directory", c.directory);
        CMultDoc mult;
        mult.SetPathName(c.path, false);
        mult.Header().job = c.job;
        mult.Header().group = c.group;
        mult.Header().mark = c.mark;
        mult.Header().sequence = c.sequence;
        EXPECT_EQ(mult.BuildMultPath(), c.expected);
    }
}

TEST_F(MultDocTest, JobAndGroupComeFromTheFoldersAboveAMultFile)
{
    struct Case {
        const char* path;
        const char* job, *group;
    };
    // Cases where the file name has no blank, or where there are no folders at all, keep the
    // stored SJ/SG. Folder names may contain blanks ("A Job"), and a name longer than 10
    // characters is cut to its first 10, as "LongJobName1" becomes "LongJobNam".
    const Case cases[] = {
        {"C:\\Kestrom\\Jobs\\J1\\G1\\M 1.mlt", "J1", "G1"},
        {"C:\\J\\G\\M.mlt", "SJ", "SG"},                            // no blank: the stored ones stay
        {"C:\\Kestrom\\Jobs\\J 1\\G1\\M.mlt", "SJ", "SG"},          // a blank in a folder is not a name's
        {"C:\\Kestrom\\A Job\\My Group\\M 2.mlt", "A Job", "My Group"},
        {"C:\\Kestrom\\LongJobName1\\G1\\M 2.mlt", "LongJobNam", "G1"},   // longer than a name: the first 10
        {"M 2.mlt", "SJ", "SG"},
    };
    for (const Case& c : cases) {
        CMultDoc doc;
        doc.SetPathName(c.path, false);
        doc.Header().job = "SJ";
        doc.Header().group = "SG";
        const MultRecord data = doc.GetMultData();
        EXPECT_EQ(data.job, c.job) << c.path;
        EXPECT_EQ(data.group, c.group) << c.path;
    }
}

TEST_F(MultDocTest, SetMultDataTrimsLoadsAndKeepsWhatCannotBeLoaded)
{
    CMultDoc doc;
    MakeMult(doc);
    // MakeMult's "W " shape designation is stored trimmed, and the shape and machine it names load
    // with kinds 0 and 3.
    EXPECT_EQ(doc.Header().shapeDesctp, "W");
    EXPECT_EQ(doc.GetShapeKind(), 0);
    EXPECT_EQ(doc.GetMachine()->GetKind(), 3);
    EXPECT_EQ(doc.GetPathName(), "C:\\Kestrom\\Jobs\\J1\\G1\\M 1.mlt");
    doc.GetShape()->GetTools().AddZoneTool(CPartTool(1.0, 0, "SQ", 0), 18, 0, 2);
    CMultShape* shape = doc.GetShape();
    CMachine* machine = doc.GetMachine();

    MultRecord data = doc.GetMultData();
    data.shapeDesctp = "W ";
    data.shapeDesc = "99X99";
    data.machine = "NOSUCH";
    data.measuringSystem = 2;
    data.kerf = 0.125;
    // A designation with no shape file and a machine with no file are both accepted. The loaded
    // objects stay, and the header takes the new names.
    ASSERT_TRUE(doc.SetMultData(data));
    EXPECT_EQ(doc.GetShape(), shape);   // the shape stays; the designation is the one given
    EXPECT_EQ(doc.GetShapeKind(), 0);
    EXPECT_EQ(doc.GetMachine(), machine);
    EXPECT_EQ(doc.Header().shapeDesctp, "W");
    EXPECT_EQ(doc.Header().shapeDesc, "99X99");
    EXPECT_EQ(doc.Header().machine, "NOSUCH");   // the machine stays; the name is the one given
    // Measuring system 2 switches the kerf and drop unit letters together.
    EXPECT_EQ(doc.Header().kerf.GetUnitLetter(), 'M');
    EXPECT_EQ(doc.Header().drop.GetUnitLetter(), 'M');

    data.shapeDesctp = "L";
    data.shapeDesc = "4X4X0.5";
    // A designation that does resolve ("L 4X4X0.5") replaces the shape with an angle of kind 2,
    // and the tool added above is carried into it.
    ASSERT_TRUE(doc.SetMultData(data));
    EXPECT_EQ(doc.GetShapeKind(), 2);
    EXPECT_EQ(doc.GetShape()->GetRuntimeClass(), &CAngleMultShape::classObject);
    EXPECT_EQ(doc.GetShape()->GetTools().GetCount(), 1u);   // the loaded tools move along

    // Bad names: empty, a path separator, a parent folder and 11 characters. Each is tried as the
    // mark and then as the group; for the empty case the group tried is "G:". The sequence staying
    // at 1 shows that a refused call changes nothing, including the 9 it carried.
    for (const char* bad : {"", "A\\B", "..", "ELEVENCHARS"}) {
        MultRecord refused = doc.GetMultData();
        refused.mark = bad;
        refused.sequence = 9;
        EXPECT_FALSE(doc.SetMultData(refused)) << bad;
        refused.mark = "M";
        refused.group = bad[0] ? bad : "G:";
        EXPECT_FALSE(doc.SetMultData(refused)) << bad;
        EXPECT_EQ(doc.Header().sequence, 1u);
    }
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(MultDocTest, SaveLandsInTheJobAndGroupFolderOfTheDriveAsked)
{
    CMultDoc doc;
    MakeMult(doc);
    // The folder and file name passed in are ignored apart from the drive. The file lands at D:'s
    // job\group path under the header's mark and sequence.
    ASSERT_TRUE(doc.OnSaveDocument("D:\\Anywhere\\X.mlt"));
    EXPECT_EQ(doc.GetPathName(), "D:\\Kestrom\\Jobs\\J1\\G1\\M 1.mlt");
    EXPECT_TRUE(std::filesystem::exists(drives.Root() / "D/Kestrom/Jobs/J1/G1/M 1.mlt"));

    CMultDoc shown;
    FakeMultForm form(shown);
    ASSERT_TRUE(shown.OnNewDocument());   // Mult 1.mlt in NONE\NONE until job, group and mark are entered
    MakeMult(shown);
    shown.Header().measuringSystem = 2;
    // When a form is attached, File Save also records the measuring system as the profile's
    // "Default MS" and updates the form once.
    ASSERT_TRUE(shown.OnFileSave());
    EXPECT_EQ(shown.GetPathName(), "C:\\Kestrom\\Jobs\\J1\\G1\\M 1.mlt");
    EXPECT_EQ(shown.GetDocumentState(), CSmartDoc::stateStored);
    EXPECT_EQ(fw::AppProfile().GetProfileInt("Current Settings", "Default MS", 0), 2);
    EXPECT_EQ(form.updates, 1);
}

TEST_F(MultDocTest, SavingTakesTheNextFreeSequence)
{
    CMultDoc doc;
    MakeMult(doc);
    // "M 1" is taken, and so is "m 2.MLT", because names match in any case. The first save
    // therefore takes 3, and both existing files keep their contents.
    PutFile(JobFile("J1/G1/M 1.mlt"), {'o', 'n', 'e'});
    PutFile(JobFile("J1/G1/m 2.MLT"), {'t', 'w', 'o'});
    ASSERT_TRUE(doc.SaveDocument());
    EXPECT_EQ(doc.Header().sequence, 3u);
    EXPECT_EQ(doc.GetPathName(), "C:\\Kestrom\\Jobs\\J1\\G1\\M 3.mlt");
    ASSERT_TRUE(doc.SaveDocument());   // a saved "M 3" saves back to its file
    EXPECT_EQ(doc.Header().sequence, 3u);
    EXPECT_EQ(TempDrives::Names(JobFile("J1/G1")), (std::vector<std::string>{"M 1.mlt", "M 3.mlt", "m 2.MLT"}));
    EXPECT_EQ(TempDrives::Get(JobFile("J1/G1/M 1.mlt")), "one");

    doc.SetModifiedFlag();   // closing: "Save changes?" Yes saves as File Save does
    messages->Answer(fw::IDYES);
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_EQ(doc.GetPathName(), "C:\\Kestrom\\Jobs\\J1\\G1\\M 3.mlt");
    // Changing the key makes this a different mult. Its own "M 3" now counts as taken along with 1
    // and 2, so the save moves on to 4.
    doc.Header().sequence = 1;   // a changed key names another mult: the first free name again
    ASSERT_TRUE(doc.SaveDocument());
    EXPECT_EQ(doc.GetPathName(), "C:\\Kestrom\\Jobs\\J1\\G1\\M 4.mlt");

    // The save folder is free but the file's own path is taken, as when another saver got there
    // first: the next sequence is taken, nothing is replaced.
    PutFile(JobFile("J1/G1/N 1.mlt"), {'n'});
    CMultDoc other;
    MakeMult(other);
    other.Header().mark = "N";
    // The save folder is set to one that does not exist. The save still lands in the job\group
    // folder, and that folder is never created.
    other.SetSaveFolder("C:\\Elsewhere");
    ASSERT_TRUE(other.SaveDocument());
    EXPECT_EQ(other.GetPathName(), "C:\\Kestrom\\Jobs\\J1\\G1\\N 2.mlt");
    EXPECT_EQ(other.Header().sequence, 2u);
    EXPECT_EQ(TempDrives::Get(JobFile("J1/G1/N 1.mlt")), "n");
    EXPECT_FALSE(std::filesystem::exists(drives.C() / "Elsewhere"));
}

// A new mult saves under the first free name at or above its sequence: a file or a folder of that
// name in any case takes it, and so does a mult saved before it into the open commit group;
// names that only look alike take nothing. Past the largest sequence nothing is written.
TEST_F(MultDocTest, ANewMultTakesTheFirstFreeSequenceAtOrAboveItsOwn)
{
    struct Case {
        std::vector<std::string> files, folders;
        std::vector<std::uint32_t> pending;   // saved by other mults into the commit group first
        std::uint32_t sequence;
        std::optional<std::uint32_t> saved;
    };
    // The last case starts at one below the largest value with both it and the largest taken. No
    // name is left, the save fails, and the sequence stays as it was.
    constexpr std::uint32_t kLast = std::numeric_limits<std::uint32_t>::max();
    const std::vector<Case> cases = {
        {{}, {}, {}, 1, 1},
        {{"M 1.mlt", "m 2.MLT", "M 4.mlt"}, {}, {}, 1, 3},
        {{"M 1.mlt", "M 2.mlt", "M 3.mlt"}, {}, {}, 2, 4},
        {{"M 3.mlt"}, {"M 4.mlt"}, {}, 3, 5},
        {{"M 01.mlt", "M 1.txt", "MM 1.mlt", "M 1.mlt.bak", "M1.mlt"}, {"M 1"}, {}, 1, 1},
        {{"M 1.mlt"}, {}, {2, 3}, 1, 4},
        {{"M 1.mlt", "M 3.mlt"}, {}, {2, 5}, 1, 4},
        {{"M 4294967294.mlt", "M 4294967295.mlt"}, {}, {}, kLast - 1, std::nullopt},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Removes the whole job folder, so no case sees the files of an earlier one.
        std::filesystem::remove_all(JobFile("J1"));
        for (const std::string& name : c.files)
            PutFile(JobFile("J1/G1/" + name), {'x'});
        for (const std::string& name : c.folders)
            std::filesystem::create_directories(JobFile("J1/G1/" + name));
        // The commit group is opened before the pending saves, so their files count as taken for
        // the mult saved after them. Commit must report no errors.
        fw::CommitGroup group;
        for (const std::uint32_t sequence : c.pending) {
            CMultDoc other;
            MakeMult(other);
            other.Header().sequence = sequence;
            ASSERT_TRUE(other.SaveDocument()) << i;
            ASSERT_EQ(other.Header().sequence, sequence) << i;
        }
        CMultDoc doc;
        MakeMult(doc);
        doc.Header().sequence = c.sequence;
        EXPECT_EQ(doc.SaveDocument(), c.saved.has_value()) << i;
        EXPECT_TRUE(group.Commit().empty()) << i;
        // A failed save leaves the sequence as given, and a successful one holds the sequence it
        // was saved under.
        EXPECT_EQ(doc.Header().sequence, c.saved.value_or(c.sequence)) << i;
        if (c.saved) {
            EXPECT_EQ(doc.GetPathName(), "C:\\Kestrom\\Jobs\\J1\\G1\\M " + std::to_string(*c.saved) + ".mlt") << i;
        }
        for (const std::string& name : c.files)
            EXPECT_EQ(TempDrives::Get(JobFile("J1/G1/" + name)), "x") << i << " " << name;
    }
}

// Save/New after Save/New: each new mult of the series takes the first free name above the last.
TEST_F(MultDocTest, ASeriesOfSaveNewFillsTheGapsOfTheFolder)
{
    // Fills 2 and 3, and 5 in lower case, so the three saves take 1, then 4 (2 and 3 are taken),
    // then 6 (5 is taken whatever its case).
    for (const std::string name : {"M 2.mlt", "M 3.mlt", "m 5.mlt"})
        PutFile(JobFile("J1/G1/" + name), {'x'});
    CMultDoc doc;
    FakeMultForm form(doc);
    MakeMult(doc);
    std::vector<std::string> saved;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(doc.OnFileSaveNew()) << i;
        saved.emplace_back(fw::WinPath::FileName(doc.GetPathName()));
        // Re-enables saving for the next round. This test's later cases show that a new mult may
        // be saved only after a key field is edited.
        doc.KeyFieldEdited();
        doc.SetSaveAllowed(true);
    }
    EXPECT_EQ(saved, (std::vector<std::string>{"M 1.mlt", "M 4.mlt", "M 6.mlt"}));
    EXPECT_EQ(TempDrives::Names(JobFile("J1/G1")),
              (std::vector<std::string>{"M 1.mlt", "M 2.mlt", "M 3.mlt", "M 4.mlt", "M 6.mlt", "m 5.mlt"}));
}

// Open "M 1" beside M 2 to M 9, then every way of saving it: each writes M 1 again, and only a
// mult started anew (Save/New, the hand-mult series) takes the next free sequence.
TEST_F(MultDocTest, AnOpenedMultSavesBackToItsFile)
{
    {
        CMultDoc first;
        MakeMult(first);
        ASSERT_TRUE(first.SaveDocument());
    }
    for (int sequence = 2; sequence <= 9; ++sequence)
        PutFile(JobFile("J1/G1/M " + std::to_string(sequence) + ".mlt"), {'x'});
    const std::vector<std::string> nine = TempDrives::Names(JobFile("J1/G1"));
    const std::string path = "C:\\Kestrom\\Jobs\\J1\\G1\\M 1.mlt";

    CMultDoc doc;
    FakeMultForm form(doc);
    ASSERT_TRUE(doc.OnOpenDocument(path));
    // Four ways of saving the opened mult. SaveMult reports success by returning 0, and the last
    // way answers Yes to the close prompt.
    const std::vector<std::function<bool()>> saves = {
        [&] { return doc.OnFileSave(); },   // File Save in either window, Ctrl+S
        [&] { return doc.SaveDocument(); },
        [&] { return doc.SaveMult() == 0; },
        [&] {
            doc.SetModifiedFlag();
            messages->Answer(fw::IDYES);
            return doc.SaveModified();
        },
    };
    int remark = 0;
    for (const auto& save : saves) {
        // Each round changes the remark and adds one part, so the reread file must hold this
        // round's remark and exactly `remark` parts. An unchanged folder listing shows that no new
        // file was made.
        doc.Header().remarkA = "save " + std::to_string(++remark);
        doc.GetParts().AddTail(MarkedPart("B" + std::to_string(remark), 1, 120));
        ASSERT_TRUE(save()) << remark;
        EXPECT_EQ(doc.GetPathName(), path) << remark;
        EXPECT_EQ(TempDrives::Names(JobFile("J1/G1")), nine) << remark;
        CMultDoc reread;
        ASSERT_TRUE(reread.LoadMult(path));
        EXPECT_EQ(reread.Header().remarkA, "save " + std::to_string(remark));
        EXPECT_EQ(reread.GetParts().GetCount(), std::size_t(remark));
    }

    // Save/New writes M 1 once more, then starts a new mult: its save takes the first free name.
    ASSERT_TRUE(doc.OnFileSaveNew());
    EXPECT_EQ(TempDrives::Names(JobFile("J1/G1")), nine);
    doc.KeyFieldEdited();
    doc.SetSaveAllowed(true);
    ASSERT_TRUE(doc.OnFileSave());
    EXPECT_EQ(doc.GetPathName(), "C:\\Kestrom\\Jobs\\J1\\G1\\M 10.mlt");
    ASSERT_TRUE(doc.OnFileSave());   // and from then on it is M 10's own
    EXPECT_EQ(TempDrives::Names(JobFile("J1/G1")).size(), nine.size() + 1);
}

TEST_F(MultDocTest, TwoSaversOfOneMarkWriteTwoFiles)
{
    constexpr int kSavers = 4;
    std::vector<std::unique_ptr<CMultDoc>> docs;
    for (int i = 0; i < kSavers; ++i) {
        docs.push_back(std::make_unique<CMultDoc>());
        MakeMult(*docs.back());
        docs.back()->Header().remarkA = "saver " + std::to_string(i);
    }
    std::filesystem::create_directories(JobFile("J1/G1"));
    // Every thread spins until go is set, so all four saves start together and race for the same
    // free sequence.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    std::vector<int> saved(kSavers, 0);
    for (int i = 0; i < kSavers; ++i)
        threads.emplace_back([&, i] {
            while (!go)
                std::this_thread::yield();
            // Each thread writes only its own slot, so the results need no lock.
            saved[std::size_t(i)] = docs[std::size_t(i)]->SaveDocument();
        });
    go = true;
    for (std::thread& t : threads)
        t.join();

    // Four distinct paths, M 1 to M 4, each reread with its own saver's remark and a sequence
    // equal to the header's, show that no saver overwrote another.
    std::set<std::string> paths;
    for (int i = 0; i < kSavers; ++i) {
        EXPECT_TRUE(saved[std::size_t(i)]);
        paths.insert(docs[std::size_t(i)]->GetPathName());
        CMultDoc reread;
        ASSERT_TRUE(reread.LoadMult(docs[std::size_t(i)]->GetPathName()));
        EXPECT_EQ(reread.Header().remarkA, "saver " + std::to_string(i));
        EXPECT_EQ(reread.Header().sequence, docs[std::size_t(i)]->Header().sequence);
    }
    EXPECT_EQ(paths.size(), std::size_t(kSavers));
    EXPECT_EQ(TempDrives::Names(JobFile("J1/G1")),
              (std::vector<std::string>{"M 1.mlt", "M 2.mlt", "M 3.mlt", "M 4.mlt"}));
}

TEST_F(MultDocTest, ASaveWithoutShapeOrMachineWritesNothing)
{
    struct Case {
        bool shape, machine;
        std::function<bool(CMultDoc&)> command;
        const char* message;
    };
    // The first three cases differ only in the letter of the message, which tells apart the
    // command that refused the save. The last three show the no-machine message.
    const Case cases[] = {
        {false, true, [](CMultDoc& d) { return d.OnFileSave(); }, "Must Have Valid Shape A W 12X26"},
        {false, true, [](CMultDoc& d) { return d.OnSaveDocument("C:\\x.mlt"); }, "Must Have Valid Shape B W 12X26"},
        {false, true, [](CMultDoc& d) { return d.OnFileSaveNew(); }, "Must Have Valid Shape C W 12X26"},
        {true, false, [](CMultDoc& d) { return d.OnFileSave(); }, CMultDoc::kNoMachine},
        {true, false, [](CMultDoc& d) { return d.OnFileSaveNew(); }, CMultDoc::kNoMachine},
        {true, false, [](CMultDoc& d) { return d.SaveDocument(); }, CMultDoc::kNoMachine},
    };
    for (const Case& c : cases) {
        fw::ScriptedMessages answers;
        CMultDoc doc;
        FakeMultForm form(doc);
        MakeMult(doc);
        doc.Header().sequence = 5;
        if (!c.shape)
            doc.SetShape(nullptr, -1);
        if (!c.machine)
            doc.SetMachine(nullptr);
        // A refused save must leave the new state, the sequence 5 and the disk untouched. No
        // folder is made and no free sequence is chosen.
        doc.SetDocumentState(CSmartDoc::stateNew);
        answers->Answer(fw::IDOK);
        EXPECT_FALSE(c.command(doc)) << c.message;
        ASSERT_EQ(answers->Shown().size(), 1u);
        EXPECT_EQ(answers->Shown()[0].text, c.message);
        EXPECT_EQ(fw::MessageIcon(answers->Shown()[0].type), fw::MB_ICONERROR);
        EXPECT_EQ(doc.GetDocumentState(), CSmartDoc::stateNew);
        EXPECT_EQ(doc.Header().sequence, 5u);
        EXPECT_FALSE(std::filesystem::exists(JobFile("J1")));
    }
}

TEST_F(MultDocTest, ASaveRefusedForAShapeNotInTheCatalogNamesTheShapeLookedFor)
{
    fw::ScriptedMessages answers;
    CMultDoc doc;
    FakeMultForm form(doc);
    MakeMult(doc);
    // A failed lookup keeps the header's shape, but the designation looked for is the one the
    // refused save names in its message.
    ASSERT_TRUE(doc.LookUpShape("W ", "12X26"));
    EXPECT_FALSE(doc.LookUpShape("W ", "14X99"));
    EXPECT_EQ(doc.Header().shapeDesc, "12X26");   // the mult keeps the shape it has
    answers->Answer(fw::IDOK);
    EXPECT_FALSE(doc.OnSaveDocument(doc.BuildMultPath()));
    ASSERT_EQ(answers->Shown().size(), 1u);
    EXPECT_EQ(answers->Shown()[0].text, "Invalid Shape: there is no shape W 14X99 (C:\\Kestrom\\Shapes\\W 14X99.shp).");
    EXPECT_FALSE(std::filesystem::exists(JobFile("J1")));
}

TEST_F(MultDocTest, SaveNewKeepsTheHeaderForTheNextMult)
{
    CMultDoc doc;
    FakeMultForm form(doc);
    FakeMultForm other(doc);
    MakeMult(doc);
    doc.GetParts().AddTail(MarkedPart("B1", 1, 120));
    doc.DisableKeyFields();
    // Save/New writes M 1, then starts the next mult with the same header and no parts. It closes
    // the second window, unlocks the key fields, disables saving and clears the modified flag.
    ASSERT_TRUE(doc.OnFileSaveNew());
    EXPECT_TRUE(std::filesystem::exists(JobFile("J1/G1/M 1.mlt")));
    EXPECT_TRUE(doc.GetParts().IsEmpty());
    EXPECT_EQ(doc.Header().mark, "M");
    EXPECT_EQ(doc.GetViews(), std::vector<fw::View*>{&form});   // the other window closed
    EXPECT_EQ(doc.GetKeyFieldsFlag(), 1);
    // The form was told to disable the key fields by the call above and to enable them again by
    // Save/New.
    EXPECT_EQ(form.keyFields, (std::vector<bool>{false, true}));
    EXPECT_FALSE(doc.IsSaveAllowed());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetDocumentState(), CSmartDoc::stateNew);
    EXPECT_EQ(form.heard.back(), News::startedNew);

    // With an invalid form, File Save/New, File Save and Specifics all fail, and only the earlier
    // M 1 exists.
    form.valid = false;   // a form that does not validate stops every command
    doc.SetSaveAllowed(true);
    EXPECT_FALSE(doc.OnFileSaveNew());
    EXPECT_FALSE(doc.OnFileSave());
    EXPECT_FALSE(doc.OnEditSpecifics());
    EXPECT_EQ(TempDrives::Names(JobFile("J1/G1")), std::vector<std::string>{"M 1.mlt"});
}

TEST_F(MultDocTest, CommandsFollowTheKeyFieldsPartsShapeAndMachine)
{
    struct Case {
        bool keyFields, parts, shape, machine;
        bool autoMult, chooseShape, specifics;
    };
    // In these cases Auto Mult needs the key fields, no parts and a machine; Choose Shape needs
    // only the key fields; and Specifics needs the key fields, a shape and a machine.
    const Case cases[] = {
        {true, false, true, true, true, true, true},
        {false, false, true, true, false, false, false},
        {true, true, true, true, false, true, true},
        {true, false, false, true, true, true, false},
        {true, false, true, false, false, true, false},
    };
    for (const Case& c : cases) {
        CMultDoc doc;
        MakeMult(doc);
        if (!c.keyFields)
            doc.DisableKeyFields();
        if (c.parts)
            doc.GetParts().AddTail(MarkedPart("B1", 1, 120));
        if (!c.shape)
            doc.SetShape(nullptr, -1);
        if (!c.machine)
            doc.SetMachine(nullptr);
        EXPECT_EQ(doc.IsCommandEnabled(ID_EDIT_AUTOMULT), c.autoMult);
        EXPECT_EQ(doc.IsCommandEnabled(ID_EDIT_CHOOSE_SHAPE), c.chooseShape);
        EXPECT_EQ(doc.IsCommandEnabled(ID_EDIT_SPECIFICS), c.specifics);
    }
    CMultDoc doc;
    doc.SetSaveAllowed(false);
    EXPECT_EQ(doc.IsCommandEnabled(ID_FILE_SAVE), false);
}

TEST_F(MultDocTest, SpecificsOpensTheHandMultWindowAndLocksTheKeyFields)
{
    FakeProgram program;
    CMultDoc doc(&program);
    FakeMultForm form(doc);
    // A document with no shape or machine refuses Specifics. No hand-mult window is opened and the
    // key fields stay enabled.
    EXPECT_FALSE(doc.OnEditSpecifics());   // no shape, no machine
    EXPECT_TRUE(program.handMults.empty());
    EXPECT_EQ(doc.GetKeyFieldsFlag(), 1);

    MakeMult(doc);
    EXPECT_TRUE(doc.OnEditSpecifics());
    EXPECT_EQ(program.handMults, std::vector<CMultDoc*>{&doc});
    EXPECT_EQ(doc.GetKeyFieldsFlag(), 0);
    EXPECT_EQ(form.keyFields, std::vector<bool>{false});
}

TEST_F(MultDocTest, ClosingOneOfSeveralWindowsAsksToKeepItsValues)
{
    struct Case {
        bool modified;
        int windowNumber;
        std::vector<int> answers;
        bool closes;
        int updates;
    };
    // Window number 0 stands for the last window, which gets the save-changes question. Any other
    // number gets the keep-values question. Yes there updates the form once, No closes without
    // updating, Cancel keeps the window open, and an unmodified document closes without asking.
    const Case cases[] = {
        {true, 1, {fw::IDYES}, true, 1},
        {true, 2, {fw::IDNO}, true, 0},
        {true, 1, {fw::IDCANCEL}, false, 0},
        {false, 1, {}, true, 0},
        {true, 0, {fw::IDNO}, true, 0},           // the last window: save changes? No
        {true, 0, {fw::IDCANCEL}, false, 0},
    };
    for (const Case& c : cases) {
        fw::ScriptedMessages answers;
        for (int a : c.answers)
            answers->Answer(a);
        CMultDoc doc;
        FakeMultForm form(doc);
        doc.SetModifiedFlag(c.modified);
        fw::View* const frame[] = {&form};
        EXPECT_EQ(doc.CanCloseFrame(frame, c.windowNumber), c.closes);
        EXPECT_EQ(form.updates, c.updates);
        // Every scripted answer must be used, which also shows that the unmodified case asked
        // nothing.
        EXPECT_EQ(answers->UnusedAnswers(), 0u);
        if (c.windowNumber > 0 && c.modified) {
            EXPECT_EQ(answers->Shown()[0].text, CMultDoc::kUpdateQuestion);
        }
    }
}

TEST_F(MultDocTest, PartSources)
{
    std::filesystem::create_directories(JobFile("J1/G1"));
    std::filesystem::create_directories(JobFile("J1/G2"));
    PutFile(JobFile("J1/notes.txt"), {});
    FakeProgram program;
    // The program's selections are '|'-separated lists. The group list mixes a folder with a
    // trailing backslash and one without.
    program.selected = {{CMultDoc::kSelectedParts, "C:\\A\\P1.prt|C:\\B\\P2.prt|"},
                        {CMultDoc::kSelectedGroups, "D:\\X|D:\\Y\\|"}};
    CMultDoc doc(&program);
    doc.SetPathName("C:\\Kestrom\\Jobs\\J1\\G1\\M 1.mlt", false);
    // Source 0 lists a \*.prt pattern for every folder under the mult's job, skipping the file
    // notes.txt. Source 1 lists only its own group. Source 2 returns the selected parts as given,
    // and source 3 turns each selected group into a \*.prt pattern with a single separator.
    // Sources 4 and -1 are empty.
    EXPECT_EQ(doc.GetPartSourceList(0), "C:\\Kestrom\\Jobs\\J1\\G1\\*.prt|C:\\Kestrom\\Jobs\\J1\\G2\\*.prt||");
    EXPECT_EQ(doc.GetPartSourceList(1), "C:\\Kestrom\\Jobs\\J1\\G1\\*.prt||");
    EXPECT_EQ(doc.GetPartSourceList(2), "C:\\A\\P1.prt|C:\\B\\P2.prt|");
    EXPECT_EQ(doc.GetPartSourceList(3), "D:\\X\\*.prt|D:\\Y\\*.prt||");
    EXPECT_EQ(doc.GetPartSourceList(4), "");
    EXPECT_EQ(doc.GetPartSourceList(-1), "");

    // A mult without the program's services finds nothing selected.
    CMultDoc alone;
    EXPECT_EQ(alone.GetPartSourceList(2), "");
    EXPECT_EQ(alone.GetPartSourceList(3), "|");
    // With no job folder on disk, source 0 gives only a separator.
    doc.SetPathName("C:\\Kestrom\\Jobs\\NOJOB\\G1\\M 1.mlt", false);
    EXPECT_EQ(doc.GetPartSourceList(0), "|");
}

TEST_F(MultDocTest, SortingOrdersByLengthAndKeepsEqualLengthsInOrder)
{
    struct Case {
        std::vector<std::pair<const char*, double>> parts;
        std::vector<const char*> sorted;
    };
    // Shorter parts move ahead of longer ones, and equal lengths keep their order. A shorter copy
    // of a part with the same mark does not pass it, even when the marks differ only in case.
    const Case cases[] = {
        {{{"A", 30}, {"B", 10}, {"C", 20}}, {"B", "C", "A"}},
        {{{"A", 10}, {"B", 10}, {"C", 5}}, {"C", "A", "B"}},
        {{{"A", 10}, {"B", 20}, {"A", 10}, {"C", 5}}, {"C", "A", "A", "B"}},
        {{}, {}},
        // A shorter copy of the same part does not move before it, nor does a case-changed mark;
        // another part in between can still carry it forward.
        {{{"A", 10}, {"A", 5}}, {"A", "A"}},
        {{{"a", 10}, {"A", 5}}, {"a", "A"}},
        {{{"A", 10}, {"B", 7}, {"A", 5}}, {"A", "B", "A"}},
    };
    for (const Case& c : cases) {
        CMultDoc doc;
        int number = 0;
        for (const auto& [mark, length] : c.parts) {
            auto part = MarkedPart(mark, 1, length);
            part->SetListIndex(number++);
            doc.GetParts().AddTail(std::move(part));
        }
        doc.SortPartsByLength();
        std::vector<int> indexes;
        for (const CMultPart& part : doc.GetParts())
            indexes.push_back(part.GetListIndex());
        ASSERT_EQ(indexes.size(), c.sorted.size());
        for (std::size_t i = 0; i < indexes.size(); ++i)
            EXPECT_EQ(c.parts[std::size_t(indexes[i])].first, std::string(c.sorted[i]));
        // In the fourth case the two "A 10" copies, at indexes 0 and 2, must keep that order after
        // C moves ahead.
        if (c.parts.size() == 4) {   // the same part twice keeps its own order
            EXPECT_LT(indexes[1], indexes[2]);
        }
        // Traced: A10, B7, A5. B7 is shorter than A10, so it moves first, giving B7, A10, A5. Then
        // A5 is shorter than B7 and not the same part, so it moves before B, giving A5, B7, A10,
        // which is indexes 2, 1, 0.
        if (c.parts.size() == 3 && c.parts[1].second == 7) {   // A 5, B 7, A 10
            EXPECT_EQ(indexes, (std::vector<int>{2, 1, 0}));
        }
        if (c.parts.size() == 2) {
            EXPECT_EQ(indexes, (std::vector<int>{0, 1}));
        }
    }
}

// The walk the order is defined by: at the first later part, not the same part, that is shorter,
// move it before the earlier one and start again.
std::vector<int> ReferenceOrder(const std::vector<std::pair<int, double>>& parts)
{
    std::vector<int> order(parts.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    for (bool moved = true; moved;) {
        moved = false;
        for (std::size_t i = 0; i < order.size() && !moved; ++i)
            for (std::size_t j = i + 1; j < order.size() && !moved; ++j) {
                const auto& early = parts[std::size_t(order[i])];
                const auto& later = parts[std::size_t(order[j])];
                // Parts count as the same when their integer marks are equal, and such pairs never
                // swap, however their lengths compare.
                if (early.first != later.first && later.second < early.second) {
                    const int item = order[j];
                    order.erase(order.begin() + std::ptrdiff_t(j));
                    order.insert(order.begin() + std::ptrdiff_t(i), item);
                    moved = true;
                }
            }
    }
    return order;
}

TEST_F(MultDocTest, SortingGivesTheOrderOfTheMovingWalk)
{
    // The fixed seed makes every round repeatable. Each round has 1 to 6 marks with lengths of 12,
    // 24, 36 or 48, and up to 8 parts.
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        const int marks = 1 + int(random() % 6);
        std::vector<double> lengthOf(static_cast<std::size_t>(marks));
        for (double& length : lengthOf)
            length = double(1 + random() % 4) * 12;
        std::vector<std::pair<int, double>> parts(random() % 9);
        CMultDoc doc;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const int mark = int(random() % std::uint32_t(marks));
            // In odd rounds copies of one part differ in length.
            const double length = round % 2 ? double(1 + random() % 4) * 12 : lengthOf[std::size_t(mark)];
            parts[i] = {mark, length};
            // The mark is named after its integer, so equal integers give equal marks in the
            // document.
            auto part = MarkedPart("P" + std::to_string(mark), 1, parts[i].second);
            part->SetListIndex(int(i));
            doc.GetParts().AddTail(std::move(part));
        }
        doc.SortPartsByLength();
        std::vector<int> order;
        for (const CMultPart& part : doc.GetParts())
            order.push_back(part.GetListIndex());
        EXPECT_EQ(order, ReferenceOrder(parts)) << "round " << round;
    }
}

TEST_F(MultDocTest, ShapeFoundMachineChosenAndAKeyFieldEditedAllowSavingANewMult)
{
    // A new mult may be saved only when its shape is found, a machine has been chosen and a key
    // field has been edited. Each case that lacks one of these disallows both saving and the File
    // Save command.
    const struct {
        const char* size;
        bool chooseMachine;
        bool keyEdited;
        bool allowed;
    } cases[] = {
        {"12X26", true, true, true},
        {"99X99", true, true, false},
        {"12X26", false, true, false},
        {"12X26", true, false, false},
    };
    for (const auto& c : cases) {
        CMultDoc doc;
        FakeMultForm form(doc);
        doc.SetDocumentState(CSmartDoc::stateNew);
        EXPECT_EQ(doc.LookUpShape("W ", c.size).has_value(), std::string(c.size) == "12X26");
        if (c.chooseMachine) {
            // Choosing a machine marks the document modified and asks the form once.
            doc.ChooseMachine();
            EXPECT_EQ(form.machinesChosen, 1);
            EXPECT_TRUE(doc.IsModified());
        }
        if (c.keyEdited)
            doc.KeyFieldEdited();
        EXPECT_EQ(doc.IsSaveAllowed(), c.allowed) << c.size << c.chooseMachine << c.keyEdited;
        EXPECT_EQ(doc.IsCommandEnabled(ID_FILE_SAVE), c.allowed);
    }

    // A machine named in the header counts as chosen.
    CMultDoc named;
    MakeMult(named);
    named.SetDocumentState(CSmartDoc::stateNew);
    // No ChooseMachine here: the machine MakeMult named in the header, together with a found shape
    // and a key edit, is enough.
    named.LookUpShape("W ", "12X26");
    named.KeyFieldEdited();
    EXPECT_TRUE(named.IsSaveAllowed());
}

} // namespace multtest
