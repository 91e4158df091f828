// Parts through a legacy shop disk on a temporary drive: written, converted back, compared.

#include "shopdisk/PartDosDisk.h"

#include "model/ToolDoc.h"
#include "shopdb/DetailConversion.h"
#include "shopdb/PartAccess.h"

#include "tests/machmult/MultTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {

using multtest::Bytes;

class PartDosDiskTest : public multtest::MultFixture {
protected:
    // Wildcard for every part file of job J1 group G1. Each CreateDosDisk call that uses it takes
    // whatever part files exist at that moment, so any bad files a test adds are picked up as
    // well.
    static constexpr const char* kJobParts = "C:\\Kestrom\\Jobs\\J1\\G1\\*.prt";

    // A part with web holes (MultFixture::PutPart) and one stencil mark.
    void PutMarkedPart(const std::string& mark, double length, const std::string& desctp = "W ",
                       const std::string& desc = "12X26")
    {
        // PutPart must save the file first, because LoadByName reads it back from the job folder.
        // The stencil is added to the loaded part, and saving writes it over the same file.
        PutPart(mark, length, desctp, desc);
        auto part = CPartDoc::LoadByName("J1", "G1", mark, false);
        ASSERT_TRUE(part);
        // The stencil text is "J1-" followed by the mark, so "B1" gets "J1-B1". This gives the
        // part something for the stencil chain.
        auto stencil = std::make_unique<CStencilPattern>(6.0, 2.0, "J1-" + mark, 0);
        ASSERT_TRUE(part->AddStencil(stencil));
        ASSERT_TRUE(part->SaveDocument());
    }
    // Raw bytes of a job part file. Round trips are compared on these bytes, not on parsed fields.
    Bytes Part(const std::string& mark) const { return FileBytes(JobFile("J1/G1/" + mark + ".prt")); }
    // Removes every job folder on C. Reading the disk back must then recreate each file, and no
    // copy left from before can make a comparison pass.
    void ClearJobs() const { std::filesystem::remove_all(drives.C() / "Kestrom/Jobs"); }
};

TEST_F(PartDosDiskTest, PartsComeBackAsTheyWereWritten)
{
    PutMarkedPart("B1", 240.0);
    PutMarkedPart("A1", 120.0, "L ", "4X4X0.5");
    // Bytes are captured before the disk is written. Later they are the reference for what
    // ReadDosDisk recreates.
    const Bytes beam = Part("B1"), angle = Part("A1");

    CPartDosDisk::CreateDosDisk('D', "DEFAULT", {kJobParts});
    // The main record file, its index, and the hole, layout and stencil chain files must all exist
    // after one write.
    for (const char* file : {"PART/DEFAULT.REC", "PART/DEFAULT.NDX", "PART/HOLE/DEFAULT.REC",
                             "PART/LAYOUT/DEFAULT.REC", "PART/STENCIL/DEFAULT.REC"})
        EXPECT_TRUE(std::filesystem::exists(drives.Root() / "D" / file)) << file;
    ClearJobs();

    // One OK is scripted, for the end list that ReadDosDisk shows when it finishes.
    messages->Answer(fw::IDOK);
    CPartDosDisk::ReadDosDisk("D:\\PART\\DEFAULT.REC");
    EXPECT_EQ(Part("B1"), beam);
    EXPECT_EQ(Part("A1"), angle);
    ASSERT_EQ(messages->Shown().size(), 1u);
    const std::string& end = messages->Shown()[0].text;
    // The fixture has no tool files: the tools the catalogue lacks come first, then the files written.
    EXPECT_TRUE(end.starts_with("The conversion has ended.\n\nTools not in the tool catalogue")) << end;
    // The written list names A1 before B1 even though B1 was put first.
    EXPECT_TRUE(end.ends_with("\n\nWritten (2):\nC:\\Kestrom\\Jobs\\J1\\G1\\A1.prt\nC:\\Kestrom\\Jobs\\J1\\G1\\B1.prt"))
        << end;
}

TEST_F(PartDosDiskTest, RefusesAnUnmappedDriveAndABadTarget)
{
    PutPart("B1", 240.0);
    // One OK per refusal, since each of the three calls shows its own message.
    messages->Answer(fw::IDOK).Answer(fw::IDOK).Answer(fw::IDOK);
    // Q is not one of the fixture's drives. The empty name and the sixteen-letter name are refused
    // as targets, while the nine-character "DEFAULT  " in the mult test is accepted.
    CPartDosDisk::CreateDosDisk('Q', "DEFAULT", {kJobParts});
    CPartDosDisk::CreateDosDisk('D', "", {kJobParts});
    CPartDosDisk::CreateDosDisk('D', "SIXTEENCHARSLONG", {kJobParts});
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "ERROR:  Invalid drive.");
    EXPECT_EQ(texts[1], "Invalid File: no target name was given.");
    EXPECT_NE(texts[2].find("SIXTEENCHARSLONG"), std::string::npos);
    // None of the three refused calls created the PART folder, so each refusal comes before any
    // disk file is made.
    EXPECT_FALSE(std::filesystem::exists(drives.Root() / "D" / "PART"));
}

TEST_F(PartDosDiskTest, AnUnreadablePartIsNamedAndNotWrittenAsABlankRecord)
{
    PutPart("B1", 240.0);
    // Three bytes cannot load as a part. The wildcard picks the file up together with B1.
    PutFile(JobFile("J1/G1/BAD.prt"), Bytes{1, 2, 3});
    messages->Answer(fw::IDOK);
    CPartDosDisk::CreateDosDisk('D', "DEFAULT", {kJobParts});
    const std::vector<std::string> texts = Texts();
    ASSERT_FALSE(texts.empty());
    // The bad file's name is in the last message shown.
    EXPECT_NE(texts.back().find("BAD.prt"), std::string::npos);
    // One record: 7-byte chunk head and 227 bytes.
    EXPECT_EQ(std::filesystem::file_size(drives.Root() / "D/PART/DEFAULT.REC"), 234u);
}

// Twenty-five unreadable files BAD10 to BAD34 with one good part.
TEST_F(PartDosDiskTest, ManyUnreadablePartsAreToldInOneMessage)
{
    PutPart("B1", 240.0);
    for (int i = 0; i < 25; ++i)
        PutFile(JobFile("J1/G1/BAD" + std::to_string(10 + i) + ".prt"), Bytes{1, 2, 3});
    messages->Answer(fw::IDOK);
    CPartDosDisk::CreateDosDisk('D', "DEFAULT", {kJobParts});
    ASSERT_EQ(messages->Shown().size(), 1u);
    const std::string& text = messages->Shown()[0].text;
    // The message has twenty lines naming files and a last line counting the rest. That makes 20
    // newlines, and 25 - 20 = 5 more.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 20);   // 20 files, then how many more
    EXPECT_TRUE(text.starts_with("The part file C:\\Kestrom\\Jobs\\J1\\G1\\BAD")) << text;
    EXPECT_TRUE(text.ends_with("could not be read; it is not written to the shop disk.\n... and 5 more")) << text;
    // 7-byte head plus 227 bytes is 234: a single record. None of the bad files left a blank
    // record.
    EXPECT_EQ(std::filesystem::file_size(drives.Root() / "D/PART/DEFAULT.REC"), 234u);   // B1 alone
}

// A part the records cannot hold is named and left out; the parts after it are written all the
// same, whichever of its chains was refused.
TEST_F(PartDosDiskTest, APartTheRecordsCannotHoldIsNamedAndThePartsAfterItAreWritten)
{
    // One way a part can overflow its records.
    struct Case {
        const char* name;
        // The face list that gets the oversized pattern. 0 means no pattern is added and only the
        // quantity overflows.
        int face;
        int operation;
        std::uint32_t quantity;
        // Expected start of the cause, after the fixed sentence naming the file.
        const char* cause;
    };
    // The pattern added below has 300 by 300 holes. 300 × 300 = 90000 holes, the count the cause
    // names, whether the chain is web holes or bottom-flange layouts.
    const Case cases[] = {
        {"web holes", faceWeb, CPattern::hole, 1, "The number of holes 90000 of a pattern"},
        {"bottom-flange layouts", faceBottomFlange, CPattern::frontLayout, 1, "The number of holes 90000 of a pattern"},
        {"quantity", 0, 0, 70000, "The quantity 70000 of part J1 G1 A1"},
    };
    // Each case starts with no jobs and no D folder, so the record counts and files of the
    // previous case do not carry over.
    for (const Case& c : cases) {
        ClearJobs();
        std::filesystem::remove_all(drives.Root() / "D");
        // A1 is put first, so the refused part comes before B1 and C1. The test then shows that
        // parts after a refusal are still written.
        PutPart("A1", 240.0);
        PutMarkedPart("B1", 120.0);
        PutMarkedPart("C1", 96.0);
        const Bytes b1 = Part("B1"), c1 = Part("C1");
        auto part = CPartDoc::LoadByName("J1", "G1", "A1", false);
        ASSERT_TRUE(part) << c.name;
        // Every case sets the quantity, but only the third uses 70000. The other two keep 1 so
        // that only their pattern overflows.
        part->Header().quantity = c.quantity;
        if (c.face != 0) {
            CRefPlane plane;
            plane.Set(0, 0, '+', '+', 0, 0, 'A');
            // Arguments 300 and 300 set the two counts whose product is the 90000 in the cause.
            // There is no tool, because the count alone overflows.
            auto pattern = std::make_unique<CPattern>(1.0, 1.0, 300, 3.0, 300, 0.01, c.operation, &plane, nullptr, 0);
            ASSERT_TRUE(part->AddPattern(pattern, *part->GetPartShape()->GetFaceList(c.face))) << c.name;
        }
        ASSERT_TRUE(part->SaveDocument()) << c.name;

        // A message service local to the case. It answers any unscripted question with its
        // default, so each case sees only its own messages.
        fw::ScriptedMessages told(fw::ScriptedMessageService::WhenUnscripted::AnswerDefault);
        CPartDosDisk::CreateDosDisk('D', "DEFAULT", {kJobParts});
        // Exactly one message, the refusal. On failure the last text shown is printed.
        ASSERT_EQ(told->Shown().size(), 1u) << c.name << ": " << told->Shown().back().text;
        EXPECT_TRUE(told->Shown()[0].text.starts_with("The part file C:\\Kestrom\\Jobs\\J1\\G1\\A1.prt is not "
                                                      "written to the shop disk: " + std::string(c.cause)))
            << c.name << ": " << told->Shown()[0].text;
        ClearJobs();
        // ReadDosDisk runs with no scripted answer. Its end list takes the default from told.
        CPartDosDisk::ReadDosDisk("D:\\PART\\DEFAULT.REC");
        // Only B1 and C1 come back, byte for byte. A1 left no record that could be read back as a
        // part.
        EXPECT_EQ(TempDrives::Names(JobFile("J1/G1")), (std::vector<std::string>{"B1.prt", "C1.prt"})) << c.name;
        EXPECT_EQ(Part("B1"), b1) << c.name;
        EXPECT_EQ(Part("C1"), c1) << c.name;
    }
}

TEST_F(PartDosDiskTest, CancelOnAMissingShapeEndsTheConversion)
{
    PutPart("A1", 120.0);
    // B1 is the only angle. Its shape file is removed after the disk is written, so only B1 meets
    // a missing shape on reading.
    PutPart("B1", 120.0, "L ", "4X4X0.5");
    PutPart("C1", 120.0);
    CPartDosDisk::CreateDosDisk('D', "DEFAULT", {kJobParts});
    ClearJobs();
    std::filesystem::remove(drives.C() / "Kestrom/Shapes/L 4X4X0.5.shp");

    // Cancel answers the missing-shape question for B1. OK answers the end list that follows.
    messages->Answer(fw::IDCANCEL).Answer(fw::IDOK);
    CPartDosDisk::ReadDosDisk("D:\\PART\\DEFAULT.REC");
    ASSERT_EQ(messages->Shown().size(), 2u);   // the question, then the end list
    EXPECT_NE(messages->Shown()[1].text.find("The conversion was cancelled."), std::string::npos);
    // The caption joins the type, a colon and the size. The text names job, group and mark.
    EXPECT_EQ(messages->Shown()[0].caption, "Missing Shape L :4X4X0.5 In Varnex");
    EXPECT_EQ(messages->Shown()[0].text, "J1 G1 B1\nMARK will not be converted");
    // A1 came before B1 and was already written. C1 comes after the cancel and is never reached.
    EXPECT_TRUE(std::filesystem::exists(JobFile("J1/G1/A1.prt")));
    EXPECT_FALSE(std::filesystem::exists(JobFile("J1/G1/C1.prt")));
}

TEST_F(PartDosDiskTest, OkOnAMissingShapeGoesOn)
{
    // Here the angle is A1, first in the disk, so the test shows that reading goes on past it
    // after OK.
    PutPart("A1", 120.0, "L ", "4X4X0.5");
    PutPart("B1", 120.0);
    CPartDosDisk::CreateDosDisk('D', "DEFAULT", {kJobParts});
    ClearJobs();
    std::filesystem::remove(drives.C() / "Kestrom/Shapes/L 4X4X0.5.shp");

    // One OK for the missing-shape question and one for the end list.
    messages->Answer(fw::IDOK).Answer(fw::IDOK);
    CPartDosDisk::ReadDosDisk("D:\\PART\\DEFAULT.REC");
    // The end list gives the reason, naming the part, the disk file and the missing shape.
    EXPECT_NE(messages->Shown().back().text.find("The part J1 G1 A1 of D:\\PART\\DEFAULT.REC is not converted: the "
                                                 "shape L 4X4X0.5 is not in the shape catalogue."),
              std::string::npos)
        << messages->Shown().back().text;
    EXPECT_FALSE(std::filesystem::exists(JobFile("J1/G1/A1.prt")));
    EXPECT_TRUE(std::filesystem::exists(JobFile("J1/G1/B1.prt")));
}

// A record whose plate size makes no plate (thickness 0): the end list says so, naming the size.
TEST_F(PartDosDiskTest, APlateOfSizeZeroIsLeftOutNamingItsSize)
{
    PutPart("A1", 120.0, "PL", "D1X12");
    CPartDosDisk::CreateDosDisk('D', "DEFAULT", {kJobParts});
    ClearJobs();
    const std::filesystem::path records = drives.Root() / "D/PART/DEFAULT.REC";
    std::string bytes = TempDrives::Get(records);
    // The type and size are stored next to each other in the record, so "PLD1X12" can be found as
    // one run of bytes.
    const std::size_t at = bytes.find("PLD1X12");
    ASSERT_NE(at, std::string::npos);
    // The replacement has the same seven bytes. Record sizes and chain offsets stay as written,
    // and only the thickness reads as 0.
    bytes.replace(at, 7, "PLD0X12");
    TempDrives::Put(records, bytes);

    messages->Answer(fw::IDOK).Answer(fw::IDOK);
    CPartDosDisk::ReadDosDisk("D:\\PART\\DEFAULT.REC");
    EXPECT_NE(messages->Shown().back().text.find("The part J1 G1 A1 of D:\\PART\\DEFAULT.REC is not converted: "
                                                 "Invalid plate size PLD0X12: its thickness reads as 0 inches."),
              std::string::npos)
        << messages->Shown().back().text;
    // The refused plate leaves no part file behind.
    EXPECT_FALSE(std::filesystem::exists(JobFile("J1/G1/A1.prt")));
}

TEST_F(PartDosDiskTest, WritesThePartRecordByteForByte)
{
    // A single file instead of the wildcard, so the record file holds B1 alone.
    PutPart("B1", 240.0);
    CPartDosDisk::CreateDosDisk('D', "DEFAULT", {"C:\\Kestrom\\Jobs\\J1\\G1\\B1.prt"});
    // Eighty spaces, used as the blank remarks in the expected record.
    const std::string blanks(80, ' ');
    const std::string expected =
        std::string("\x00\xE3\x00\xFF\xFF\xFF\xFF", 7) +      // chunk head: flag, 227, no next chunk
        "J1        G1        B1        " +                         // job, group, mark
        std::string("\x05\x00\x00\x00", 4) +                     // quantity 5, zero
        std::string("\x00\x00\x00\x00\x00\x00\x34\x40", 8) +     // 20.0 feet
        "W 12X26               A36       " + std::string(10, ' ') + "N" + blanks +
        std::string(12, '\0') +
        std::string("\x00\x00\x00\x00", 4) +                     // web holes: the hole file's first chain
        std::string(44, '\xFF') +                                 // eleven slots without a chain
        "EF";                                                       // imperial, flange leg
    // The whole file must equal this one record: 7 + 227 = 234 bytes. The length of 240 inches
    // appears as the double 20.0 feet.
    EXPECT_EQ(TempDrives::Get(drives.Root() / "D/PART/DEFAULT.REC"), expected);
}

// The patterns of a chain of the disk's first part record, as the records hold them.
void ReadDiskChain(CPartAccess::PatternChain chain, CPatternList& patterns)
{
    // Reads the main record file only to find where the wanted chain starts in its own file.
    CPartAccess parts;
    ASSERT_TRUE(parts.Open("D:\\PART\\DEFAULT.REC", CPowerFile::readFlags));
    PartChains chains;
    // Decoding the first part record fills chains with the start of each pattern chain.
    PartRecordImage::Decode(parts.Read(parts.First()).buffer, &chains);
    // webHoles reads the hole file from the web holes start. Any other chain reads the layout file
    // from the web layouts start.
    const bool holes = chain == CPartAccess::webHoles;
    CPatternAccess& access = parts.Patterns(chain);
    // ASSERT_TRUE returns from this void helper on failure, leaving patterns as it was.
    ASSERT_TRUE(access.Open(holes ? "D:\\PART\\HOLE\\DEFAULT.REC" : "D:\\PART\\LAYOUT\\DEFAULT.REC",
                            holes ? chains.webHoles : chains.webLayouts, CPowerFile::readFlags));
    access.ReadPatterns(patterns);
    // The pattern access is closed and reset before its owning part access is closed.
    access.Close();
    access.Reset();
    parts.Close();
}

// Holes, front and back layouts of a tool of every kind in every measuring system, as the part
// programming window adds them with the face's tool from its file: the part opened again saves the
// same bytes, and the shop disk, written from the file, holds every pattern's tool as programmed (a
// metric tool's sizes as millimetres, not as 64ths of an inch).
TEST_F(PartDosDiskTest, LayoutToolsKeepTheirMeasuringSystemThroughThePartFileOntoTheShopDisk)
{
    // The part is built in memory the way the part programming window builds it, not through the
    // fixture's PutPart.
    CPartDoc typed;
    PartRecord& h = typed.Header();
    h.jobId = "J1";
    h.group = "G1";
    h.mark = "L1";
    h.quantity = 1;
    h.length = 240.0;
    // BuildShape comes before the web list is used below, since GetPartShape must return the built
    // shape.
    ASSERT_TRUE(typed.BuildShape("W ", "12X26"));
    h.shapeDesctp = "W ";
    h.shapeDesc = "12X26";
    CRefPlane plane;
    plane.Set(0, 0, '+', '+', 0, 0, 'A');
    double x = 2.0;
    // Three measuring systems times seven tool types gives 21 tool files. Each tool gets three
    // patterns, 63 in all on the web.
    for (const int system : {0, 1, 2})
        for (const std::string type : {"RD", "SQ", "SL", "CR", "HX", "HC", "VC"}) {
            CToolDoc file;
            // 20 mm and 35 mm are passed as inches: 20 / 25.4 ≈ 0.787. A round tool gets 0 for its
            // second size.
            file.SetToolData(20 / 25.4, type == "RD" ? 0 : 35 / 25.4, type, 0, system);   // 20 x 35 mm
            ASSERT_TRUE(file.OnSaveDocument("")) << type << system;
            CToolDoc chosen;
            // The tool is loaded again by its short name, as a chosen tool would be, before being
            // turned into a part tool.
            ASSERT_TRUE(chosen.TryLoadTool(file.GetShortName())) << type << system;
            const std::unique_ptr<CPartTool> tool = CPartTool::OfToolDoc(chosen);
            for (const int operation : {CPattern::hole, CPattern::frontLayout, CPattern::backLayout}) {
                auto pattern =
                    std::make_unique<CPattern>(x, 1.0 + operation, 1, 0.0, 1, 0.0, operation, &plane, tool.get(), 0);
                ASSERT_TRUE(typed.AddPattern(pattern, typed.GetPartShape()->GetWebList())) << type << system;
            }
            // Six inches per tool: the 21st tool sits at x = 2 + 20 × 6 = 122.
            x += 6.0;
        }
    const std::string path = typed.GetPartFilePath();
    ASSERT_TRUE(typed.OnSaveDocument(path));
    const Bytes saved = Part("L1");

    CPartDoc opened;
    ASSERT_TRUE(opened.LoadPart(path));
    // Without the path name set, saving would not go over the file just loaded.
    opened.SetPathName(path, false);   // saved again over its own file
    ASSERT_TRUE(opened.OnSaveDocument(path));
    // Loading and saving again must not change a single byte, whatever the measuring system.
    EXPECT_EQ(Part("L1"), saved);

    CPartDosDisk::CreateDosDisk('D', "DEFAULT", {kJobParts});
    // Writing all 63 patterns raises no message.
    EXPECT_EQ(Texts(), std::vector<std::string>{});
    std::vector<const CPattern*> holes, layouts;
    // Programmed patterns are split by operation in list order. Front and back layouts share the
    // layout chain, and each chain is expected in that order.
    for (const CPattern& pattern : typed.GetPartShape()->GetWebList())
        (pattern.GetOperation() == CPattern::hole ? holes : layouts).push_back(&pattern);
    for (const auto& [chain, programmed] :
         {std::pair{CPartAccess::webHoles, &holes}, std::pair{CPartAccess::webLayouts, &layouts}}) {
        CPatternList written;
        ReadDiskChain(chain, written);
        // Counts must match before the patterns are paired one by one.
        ASSERT_EQ(written.GetCount(), programmed->size());
        auto pattern = programmed->begin();
        for (const CPattern& read : written) {
            const PatternRecord expected = PatternRecordOf(**pattern);
            // The tool's short name and the operation label each failure.
            const std::string which = (*pattern++)->GetTool()->GetShortName() + " operation " +
                                      std::to_string(expected.operation);
            const CPartTool& tool = *read.GetTool();
            EXPECT_EQ(read.GetOperation(), expected.operation) << which;
            EXPECT_EQ(tool.GetType(), expected.toolType) << which;
            // Sizes are compared with the record the programmed pattern makes. A metric tool's
            // sizes must equal that record's values, not a conversion of them.
            EXPECT_NEAR(tool.GetSizeA().GetValue(), expected.toolSizeA, 1e-9) << which;
            EXPECT_NEAR(tool.GetSizeB().GetValue(), expected.toolSizeB, 1e-9) << which;
            EXPECT_EQ(tool.GetOrientation(), expected.orientation) << which;
        }
    }
}

} // namespace

namespace {

// Channels with and without channel legs and a tube, with holes on every face the shape has.
class PartFacesDosDiskTest : public PartDosDiskTest {
protected:
    // Shape files for a channel and a tube are added so both can be built and read back.
    PartFacesDosDiskTest()
    {
        PutShape("C 10X20", multtest::ShapeFile("C ", "10X20", modeltest::k10, modeltest::k3, shapeChannel));
        PutShape("TS6X4", multtest::ShapeFile("TS", "6X4", modeltest::k10, modeltest::k4, shapeTube));
    }
    // A part whose face lists (the second web's only when asked) hold one pattern of two holes.
    void PutFacesPart(const std::string& mark, const std::string& desctp, const std::string& desc, int channelLeg,
                      bool web2 = false)
    {
        // Built directly, so the channel leg can be set in the header.
        CPartDoc part;
        PartRecord& h = part.Header();
        h.jobId = "J1";
        h.group = "G1";
        h.mark = mark;
        h.quantity = 1;
        h.length = 240.0;
        // 0 and 1 are the two channel-leg sides the round-trip test uses.
        h.channelLeg = channelLeg;
        ASSERT_TRUE(part.BuildShape(desctp, desc));
        h.shapeDesctp = desctp;
        h.shapeDesc = desc;
        CPartShape& shape = *part.GetPartShape();
        CRefPlane plane;
        plane.Set(0, 0, '+', '+', 0, 0, 'A');
        const CPartTool tool(13.0 / 16, 0, "RD", 0);
        // Web, top flange and bottom flange always get a pattern. The second web gets one only
        // when asked.
        std::vector<CPatternList*> faces{&shape.GetWebList(), &shape.GetTopFlangeList(), &shape.GetBottomFlangeList()};
        if (web2)
            faces.push_back(&shape.GetWeb2List());
        for (CPatternList* face : faces) {
            // Two holes six inches apart on each face, with a 13/16 round tool.
            auto holes = std::make_unique<CPattern>(12.0, 1.0, 2, 6.0, 1, 0.0, CPattern::hole, &plane, &tool, 0);
            ASSERT_TRUE(part.AddPattern(holes, *face)) << mark;
        }
        // Part(mark) later reads the file from J1/G1.
        ASSERT_TRUE(part.OnSaveDocument("C:\\x.prt"));
    }
};

TEST_F(PartFacesDosDiskTest, ChannelLegsAndTheTubesFacesComeBack)
{
    PutFacesPart("C0", "C ", "10X20", 0);
    PutFacesPart("C1", "C ", "10X20", 1);
    PutFacesPart("T1", "TS", "6X4", 0);
    // T1's reference bytes are taken before it has second-web patterns.
    const Bytes c0 = Part("C0"), c1 = Part("C1"), t1 = Part("T1");
    std::filesystem::remove(JobFile("J1/G1/T1.prt"));
    // T1 is saved again with a second web, which the disk drops. After reading back it must equal
    // the version without one.
    PutFacesPart("T1", "TS", "6X4", 0, true);

    // The second web has no place on the disk: the user is told, the rest is written.
    messages->Answer(fw::IDOK);
    // A different target name, so the records go to FACES.REC.
    CPartDosDisk::CreateDosDisk('D', "FACES", {kJobParts});
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Shown()[0].text, "1 part file is written to the shop disk without the patterns of its second "
                                         "web, which the shop disk has no place for:\nC:\\Kestrom\\Jobs\\J1\\G1\\T1.prt");
    ClearJobs();
    messages->Answer(fw::IDOK);
    CPartDosDisk::ReadDosDisk("D:\\PART\\FACES.REC");

    // Flopped onto the disk by the channel-leg side and back again.
    EXPECT_EQ(Part("C0"), c0);
    EXPECT_EQ(Part("C1"), c1);
    EXPECT_EQ(Part("T1"), t1);
    // The second-web message from writing plus the end list from reading.
    EXPECT_EQ(messages->Shown().size(), 2u);   // and the end list
}

TEST_F(PartFacesDosDiskTest, TheTubesWrittenWithoutTheirSecondWebsAreNamedTwentyAtMost)
{
    // Twenty-three tubes, each with a second web.
    for (int i = 0; i < 23; ++i)
        PutFacesPart("T" + std::to_string(i), "TS", "6X4", 0, true);
    messages->Answer(fw::IDOK);
    CPartDosDisk::CreateDosDisk('D', "FACES", {kJobParts});
    ASSERT_EQ(messages->Shown().size(), 1u);
    std::vector<std::string> lines;
    std::istringstream text(messages->Shown()[0].text);
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    // One count line, twenty paths, and a line for the rest: 23 - 20 = 3 more.
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines.front(), "23 part files are written to the shop disk without the patterns of their second webs, "
                             "which the shop disk has no place for:");
    for (std::size_t i = 1; i <= 20; ++i)
        EXPECT_TRUE(lines[i].starts_with("C:\\Kestrom\\Jobs\\J1\\G1\\T") && lines[i].ends_with(".prt")) << lines[i];
    EXPECT_EQ(lines.back(), "... and 3 more");
}

} // namespace
