/*
 * Tests the part document end to end. One group checks that part B12 serializes to a hand-built
 * byte archive, and that reading those bytes alone and resolving shape and tool files are separate
 * steps. Others check which load problems are collected, and that they are shown only when a view
 * is attached. The rest cover file paths built from job, group, mark and profile settings; save
 * rules such as name checks, overwrite prompts, save-new and a failed commit at exit; and how form
 * views and key-field state gate commands and saves. The fixture supplies a fresh profile, a part
 * template, the W 12X26 shape file on a temporary drive, and a message recorder that supplies
 * queued answers.
 */
#include "model/JobPaths.h"
#include "partprog/PartDoc.h"
#include "partprog/PartObserver.h"

#include "model/ModelClasses.h"

#include "fw/core/AppProfile.h"
#include "fw/core/CommitGroup.h"
#include "fw/core/Component.h"
#include "fw/core/DocManager.h"
#include "fw/core/DocTemplate.h"
#include "fw/core/MessageService.h"

#include "tests/fw/FileAttributes.h"
#include "tests/fw/TempDrives.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/fw/TestFileEnv.h"
#include "tests/model/NewsRecorder.h"

#include <gtest/gtest.h>

namespace modeltest {

namespace {

// Raw 64-bit value written with Le64 as the stencil's third bound in kB12.
constexpr std::uint64_t k11_25 = 0x4026800000000000;

// W 12X26 in decimal inches: D 12, TW 0.5, BF 4, TF 1, SFG 2, 26 lb/ft, a beam.
const Bytes kW12X26 = Cat({Str("W "), Str("12X26"), Dim(k12, 'D'), Dim(k0_5, 'D'), Dim(k4, 'D'), Dim(k1, 'D'),
                           Dim(k2, 'D'), Le64(k26), Str("W12 X 26"), Le32(0), Le32(1)});

// Same plane that Holes builds with Set(10, 0, '+', '+', 0, 0, 'A'), in archive form; every
// pattern record embeds it.
const Bytes kPlaneA = Cat({Dim(k10), Dim(k0), {'+', '+'}, Dim(k0), Dim(k0), {'A'}});

// A 3 x 2 pattern from (start X, 3) at increments 4 and 1 on a plane at X 10.
Bytes PatternFieldBytes(std::uint64_t startX, std::int32_t kind, const Bytes& tool, std::uint64_t minX,
                        std::uint64_t maxX)
{
    // Archive order is start X and Y, both counts, both increments, the hole kind, the plane, the
    // side kind, the tool bytes, then four raw Le64 bounds. The caller gives the minimum and
    // maximum X bounds; the Y bounds are fixed at 3 and 4.
    return Cat({Dim(startX), Dim(k3), Le32(3), Le32(2), Dim(k4), Dim(k1), Le32(CPattern::hole), kPlaneA,
                Le32(std::uint32_t(kind)), tool, Le64(minX), Le64(k3), Le64(maxX), Le64(k4)});
}

// Archived tool record: size A, size B, type, an integer, then the tool file's short name. With no
// tool file on disk, these archived values are what a load keeps.
const Bytes kRoundTool = Cat({Dim(k0_8125), Dim(k0), Str("RD"), Le32(0), Str("13_16RD")});
// Its short name "1-SQ" is what the windowless load test reads back from the web pattern.
const Bytes kSquareTool = Cat({Dim(k1), Dim(k0), Str("SQ"), Le32(0), Str("1-SQ")});

// Part B12 of job J1, group G1: 2 off, 20 feet of W 12X26; round holes on the top flange at X 12,
// square holes on the web at X 40, the mark "AB" at X 10.
const Bytes kB12 = Cat({
    Str("J1"), Str("G1"), Str("B12"), Le32(2), Dim(k240, 'E'),
    Str("W "), Str("12X26"), Str("A36"), Str("F1"), Le32(0), Str("R1"), Str(""), Le32(0), Le32(0),
    {0x01, 0x00}, NewClass("CPattern"), PatternFieldBytes(k2, 0, kRoundTool, k12, k20),   // top flange
    {0x01, 0x00}, {0x01, 0x80}, PatternFieldBytes(k30, 1, kSquareTool, k40, k48),         // web
    {0x00, 0x00},                                                                         // bottom flange
    {0x00, 0x00},                                                                         // second web
    {0x01, 0x00}, NewClass("CStencilPattern"), Dim(k10), Dim(k2), Str("AB"), Le64(k10), Le64(k2), Le64(k11_25),
    Le64(k2),
});

// Builds the in-memory twin of PatternFieldBytes. The constructor takes each count right after its
// increment partner (3 at 4, 2 at 1), while the archive writes both counts before both increments.
std::unique_ptr<CPattern> Holes(double startX, const CPartTool& tool)
{
    CRefPlane plane;
    plane.Set(10, 0, '+', '+', 0, 0, 'A');
    return std::make_unique<CPattern>(startX, 3, 3, 4, 2, 1, CPattern::hole, &plane, &tool, 0);
}

// Attaching any view is what makes a document show message boxes, so tests add this view to switch
// from windowless to windowed behaviour and remove it before it goes out of scope.
struct HintRecordingView : fw::View {
    void OnUpdate(fw::View*, long hint, fw::Object*) override { hints.push_back(hint); }
    std::vector<long> hints;
};

// A part form that gives the quantity it holds, or refuses.
struct FakeForm : NewsRecorder<PartObserver> {
    // Ignores updates, so only the counters below record what the document asked of the form.
    void OnUpdate(fw::View*, long, fw::Object*) override {}
    // Because this returns true, the document calls CommitPendingEdits before each save path; the
    // refusal test counts four such calls.
    bool HoldsEdits() const override { return true; }
    void OnKeyFieldsChanged() override
    {
        // Calls the base first so the recorded news still includes the key-fields change, then
        // samples the document's flag at the moment of notification.
        NewsRecorder::OnKeyFieldsChanged();
        shapeFields = static_cast<CSmartDoc*>(GetDocument())->GetKeyFieldsFlag();
    }
    void OnShapeKept() override { ++shapesKept; }
    // Pushes the held quantity through SetPartRecord, the same route a real form would use, and
    // reports whether the document accepted it. A refusal returns false before the document is
    // touched.
    bool CommitPendingEdits() override
    {
        ++applied;
        if (refuse)
            return false;
        auto& doc = static_cast<CPartDoc&>(*GetDocument());
        PartRecord record = doc.GetPartRecord();
        record.quantity = quantity;
        return doc.SetPartRecord(record);
    }
    bool refuse = false;
    // 9 differs from B12's quantity of 2, so a save shows whether the form's value reached the
    // file.
    std::uint32_t quantity = 9;
    int applied = 0;
    // Starts true, so reading false later proves the DisableKeyFields notification was delivered.
    bool shapeFields = true;
    int shapesKept = 0;
};

class PartDocTest : public testing::Test {
protected:
    // SetAppProfile(nullptr) installs an empty profile and hands back the one in use, which the
    // destructor puts back; PartFilePath uses the same call to reset settings between cases.
    PartDocTest() : profile(fw::SetAppProfile(nullptr))
    {
        RegisterModelClasses();
        // The template's factory makes a CPartDoc; parts is a non-owning pointer into the manager,
        // used to open and close part documents.
        parts = manager.AddDocTemplate(std::make_unique<fw::DocTemplate>(
            "\nPart\nPart\nPart (*.prt)\n.prt\nVarnex.Part\nVarnex Part", [] { return std::make_unique<CPartDoc>(); }));
        // Most tests need the shape file; those about a missing shape delete it after
        // construction.
        PutShape();
    }
    ~PartDocTest() override { fw::SetAppProfile(std::move(profile)); }

    void PutShape() const
    {
        // The shape file is named after the designation type and size, so "W " plus "12X26" gives
        // "W 12X26.shp".
        TempDrives::Put(drives.C() / "Kestrom/Shapes/W 12X26.shp", std::string(kW12X26.begin(), kW12X26.end()));
    }
    // Maps a slash-separated relative path onto the jobs folder of the temporary C drive, which is
    // where the backslash paths passed to LoadPart land.
    std::filesystem::path JobFile(const std::string& relative) const { return drives.C() / "Kestrom/Jobs" / relative; }
    Bytes FileBytes(const std::string& relative) const
    {
        const std::string text = TempDrives::Get(JobFile(relative));
        return Bytes(text.begin(), text.end());
    }
    // An empty path makes the template create a new document, as File New does; the NewPart test
    // checks the default path it gets.
    CPartDoc* NewPart() { return static_cast<CPartDoc*>(parts->OpenDocumentFile("", false)); }

    // Fills a document with part B12.
    static void MakeB12(CPartDoc& doc)
    {
        // ASSERT_TRUE inside this void helper only returns from the helper, so callers continue
        // after a failure here; the designation is written into the header by hand after
        // BuildShape succeeds.
        PartRecord& h = doc.Header();
        h.jobId = "J1";
        h.group = "G1";
        h.mark = "B12";
        h.quantity = 2;
        h.length = 240.0;
        h.grade = "A36";
        h.fabCode = "F1";
        h.remarkA = "R1";
        ASSERT_TRUE(doc.BuildShape("W ", "12X26"));
        h.shapeDesctp = "W ";
        h.shapeDesc = "12X26";
        CPartShape& shape = *doc.GetPartShape();
        // 13/16 inch is 0.8125, the round tool's size A in kRoundTool.
        auto round = Holes(2, CPartTool(13.0 / 16, 0, "RD", 0));
        auto square = Holes(30, CPartTool(1.0, 0, "SQ", 0));
        auto mark = std::make_unique<CStencilPattern>(10, 2, "AB", 0);
        // One pattern each on the top flange and web, plus one stencil, gives ListSizes {1, 1, 0,
        // 0, 1}, the count the load tests expect.
        ASSERT_TRUE(doc.AddPattern(round, shape.GetTopFlangeList()));
        ASSERT_TRUE(doc.AddPattern(square, shape.GetWebList()));
        ASSERT_TRUE(doc.AddStencil(mark));
    }
    // Serializes into an in-memory archive and returns its bytes, so tests compare byte for byte
    // with kB12.
    static Bytes Store(CPartDoc& doc)
    {
        fw::Archive ar;
        doc.Serialize(ar);
        return ar.TakeBytes();
    }
    // Order is top flange, web, bottom flange, second web, stencil, matching the record order in
    // kB12.
    static std::vector<std::size_t> ListSizes(CPartDoc& doc)
    {
        CPartShape& s = *doc.GetPartShape();
        return {s.GetTopFlangeList().GetCount(), s.GetWebList().GetCount(), s.GetBottomFlangeList().GetCount(),
                s.GetWeb2List().GetCount(), s.GetStencilList().GetCount()};
    }

    // Members are destroyed in reverse order, so the manager and its documents go before the
    // message recorder and the temporary drives, and the profile is restored last.
    std::unique_ptr<fw::Profile> profile;
    TempDrives drives;
    fw::ScriptedMessages messages;
    fw::DocManager manager;
    fw::DocTemplate* parts;
};

} // namespace

// The golden bytes must match in memory, on disk and after a reload, and a reloaded part must not
// be marked modified.
TEST_F(PartDocTest, GoldenPartFileAndRoundTrip)
{
    CPartDoc doc;
    MakeB12(doc);
    EXPECT_EQ(Store(doc), kB12);

    // The file goes where the key fields say: job J1, group G1 and mark B12 give J1\G1\B12.prt.
    ASSERT_TRUE(doc.OnSaveDocument("C:\\Elsewhere\\X.prt"));   // the folder given is not used
    EXPECT_EQ(doc.GetPathName(), "C:\\Kestrom\\Jobs\\J1\\G1\\B12.prt");
    EXPECT_EQ(FileBytes("J1/G1/B12.prt"), kB12);

    CPartDoc loaded;
    ASSERT_TRUE(loaded.LoadPart("C:\\Kestrom\\Jobs\\J1\\G1\\B12.prt"));
    EXPECT_FALSE(loaded.IsModified());
    EXPECT_EQ(loaded.GetShapeKind(), shapeBeam);
    EXPECT_EQ(loaded.GetPartShape()->GetDepth(), 12.0);
    // Compares length text instead of the raw value, so the reloaded length formats the same way.
    EXPECT_EQ(loaded.GetLengthText(), doc.GetLengthText());
    EXPECT_EQ(Store(loaded), kB12);
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(PartDocTest, TruncatedFilesAreRefusedAndLeaveTheDocumentEmpty)
{
    // Prefixes of 0, 5 and 40 bytes, and one byte short of the whole file; each must fail without
    // leaving a partly filled document.
    for (std::size_t n : {std::size_t(0), std::size_t(5), std::size_t(40), kB12.size() - 1}) {
        TempDrives::Put(JobFile("J1/G1/T.prt"), std::string(kB12.begin(), kB12.begin() + std::ptrdiff_t(n)));
        CPartDoc doc;
        EXPECT_FALSE(doc.LoadPart("C:\\Kestrom\\Jobs\\J1\\G1\\T.prt")) << n;
        // A refused load leaves no shape and an empty mark, not whatever was read before the
        // archive ran out.
        EXPECT_EQ(doc.GetPartShape(), nullptr);
        EXPECT_EQ(doc.GetMark(), "");
    }
    EXPECT_TRUE(messages->Shown().empty());   // windowless: no boxes
}

TEST_F(PartDocTest, MissingShapeFileKeepsThePatternsAndTheFlagIsResetOnTheNextLoad)
{
    TempDrives::Put(JobFile("J1/G1/B12.prt"), std::string(kB12.begin(), kB12.end()));
    std::filesystem::remove(drives.C() / "Kestrom/Shapes/W 12X26.shp");
    CPartDoc doc;
    EXPECT_FALSE(doc.LoadPart("C:\\Kestrom\\Jobs\\J1\\G1\\B12.prt"));
    EXPECT_TRUE(messages->Shown().empty());
    // Shape error 1 marks the missing shape file, yet every pattern is kept and storing still
    // yields kB12, since the designation names come from the archive.
    EXPECT_EQ(doc.GetShapeError(), 1);
    EXPECT_EQ(ListSizes(doc), (std::vector<std::size_t>{1, 1, 0, 0, 1}));
    EXPECT_EQ(Store(doc), kB12);

    // With a window the user is told, of the shape and of the tool files that are missing too.
    HintRecordingView view;
    doc.AddView(&view);
    // Two answers are queued because a windowed load shows two boxes: the shape, then the tool
    // files, which this test never writes.
    messages->Answer(fw::IDOK).Answer(fw::IDOK);
    EXPECT_FALSE(doc.LoadPart("C:\\Kestrom\\Jobs\\J1\\G1\\B12.prt"));
    ASSERT_EQ(messages->Shown().size(), 2u);
    EXPECT_EQ(messages->Shown()[0], (fw::ShownMessage{"Shape  W 12X26  does not Exist", "SHAPE ERROR", fw::MB_OK, fw::IDOK}));
    // The second box names the round tool's file, 13_16RD, among the tool files it could not read.
    EXPECT_NE(messages->Shown()[1].text.find("13_16RD"), std::string::npos);
    PutShape();
    messages->Answer(fw::IDOK);
    // With the shape file back, only the tool box remains, so one OK is enough; the load succeeds
    // and the shape error returns to 0.
    EXPECT_TRUE(doc.LoadPart("C:\\Kestrom\\Jobs\\J1\\G1\\B12.prt"));
    EXPECT_EQ(doc.GetShapeError(), 0);
    doc.RemoveView(&view);
}

TEST_F(PartDocTest, MissingToolFilesKeepTheArchivedToolsSilentlyWhenWindowless)
{
    TempDrives::Put(JobFile("J1/G1/B12.prt"), std::string(kB12.begin(), kB12.end()));
    CPartDoc doc;
    ASSERT_TRUE(doc.LoadPart("C:\\Kestrom\\Jobs\\J1\\G1\\B12.prt"));
    // With no tool file present, the web tool keeps the short name from the archived record.
    EXPECT_EQ(doc.GetPartShape()->GetWebList().GetHead()->GetTool()->GetToolRecord().GetShortName(), "1-SQ");
    EXPECT_TRUE(messages->Shown().empty());
    EXPECT_TRUE(messages->Beeps().empty());
}

namespace {

// The tool files of part B12's tools: 7/8 inch round and 1 1/8 inch square, decimal inch.
void PutToolFiles(const TempDrives& drives)
{
    // Sizes here differ from the archived 13/16 and 1, so a test can tell whether the file's
    // values replaced the archived ones.
    const Bytes round = Cat({Dim(0x3FEC000000000000, 'D'), Dim(k0, 'D'), Str("RD"), Le32(0), Le32(1)});
    const Bytes square = Cat({Dim(0x3FF2000000000000, 'D'), Dim(k0, 'D'), Str("SQ"), Le32(0), Le32(1)});
    TempDrives::Put(drives.C() / "Kestrom/Tools/13_16RD.tl", std::string(round.begin(), round.end()));
    TempDrives::Put(drives.C() / "Kestrom/Tools/1-SQ.tl", std::string(square.begin(), square.end()));
}

// Keeps only the kinds, in order, so a whole problem list can be compared against a short table.
std::vector<LoadProblem::Kind> Kinds(const LoadProblems& problems)
{
    std::vector<LoadProblem::Kind> kinds;
    for (const LoadProblem& problem : problems)
        kinds.push_back(problem.kind);
    return kinds;
}

} // namespace

// Serialize only decodes bytes; shape and tool files are read later by ResolveReferences.
TEST_F(PartDocTest, SerializeReadsTheBytesAloneAndTheLoaderResolvesTheFiles)
{
    // Nothing but the bytes: no shape or tool file is needed, the names are kept.
    std::filesystem::remove(drives.C() / "Kestrom/Shapes/W 12X26.shp");
    CPartDoc doc;
    fw::Archive in(kB12);
    doc.Serialize(in);
    // AtEnd shows every byte of kB12 was consumed, with nothing left over.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(doc.Header().shapeDesctp, "W ");
    EXPECT_EQ(doc.Header().shapeDesc, "12X26");
    // Until references are resolved, the part shape is the base CPartShape class, not a beam.
    EXPECT_EQ(doc.GetPartShape()->GetRuntimeClass(), &CPartShape::classObject);
    EXPECT_EQ(ListSizes(doc), (std::vector<std::size_t>{1, 1, 0, 0, 1}));
    EXPECT_EQ(Store(doc), kB12);

    // With the files there, reading still takes none of them; the loader step does.
    PutShape();
    PutToolFiles(drives);
    CPartDoc read;
    fw::Archive again(kB12);
    read.Serialize(again);
    const CPartTool& round = *read.GetPartShape()->GetTopFlangeList().GetHead()->GetTool();
    EXPECT_EQ(round.GetSizeA().GetValue(), 13.0 / 16);
    // Depth is still 0 after reading and becomes 12 only after resolving. Resolution also replaces
    // the tool sizes: 0.8125 becomes 0.875 and 1 becomes 1.125.
    EXPECT_EQ(read.GetPartShape()->GetDepth(), 0.0);
    EXPECT_TRUE(read.ResolveReferences().empty());
    EXPECT_EQ(read.GetShapeKind(), shapeBeam);
    EXPECT_EQ(read.GetPartShape()->GetDepth(), 12.0);
    EXPECT_EQ(ListSizes(read), (std::vector<std::size_t>{1, 1, 0, 0, 1}));
    EXPECT_EQ(read.GetPartShape()->GetTopFlangeList().GetHead()->GetTool()->GetSizeA().GetValue(), 0.875);
    EXPECT_EQ(read.GetPartShape()->GetWebList().GetHead()->GetTool()->GetSizeA().GetValue(), 1.125);
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(PartDocTest, WhatALoadCannotResolveIsReturnedAndShownOnlyWithAWindow)
{
    using Kind = LoadProblem::Kind;
    const std::string path = "C:\\Kestrom\\Jobs\\J1\\G1\\B12.prt";
    TempDrives::Put(JobFile("J1/G1/B12.prt"), std::string(kB12.begin(), kB12.end()));
    // Per case: whether the shape and tool files exist, whether LoadPart succeeds, and the problem
    // kinds in order. A missing tool file alone still loads; a missing shape does not.
    const struct {
        bool shape, tools, loaded;
        std::vector<Kind> kinds;
    } cases[] = {
        {true, true, true, {}},
        {true, false, true, {Kind::toolUnreadable}},
        {false, true, false, {Kind::shapeMissing}},
        {false, false, false, {Kind::shapeMissing, Kind::toolUnreadable}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape << ", tools " << c.tools);
        // Both folders are cleared on every pass, so files put for one case do not carry into the
        // next.
        std::filesystem::remove_all(drives.C() / "Kestrom/Shapes");
        std::filesystem::remove_all(drives.C() / "Kestrom/Tools");
        if (c.shape)
            PutShape();
        if (c.tools)
            PutToolFiles(drives);

        CPartDoc windowless;
        EXPECT_EQ(windowless.LoadPart(path), c.loaded);
        EXPECT_EQ(Kinds(windowless.GetLoadProblems()), c.kinds);
        // Patterns survive in every case, whether or not the shape or tools resolved.
        EXPECT_EQ(ListSizes(windowless), (std::vector<std::size_t>{1, 1, 0, 0, 1}));
        EXPECT_TRUE(messages->Shown().empty());
        EXPECT_TRUE(messages->Beeps().empty());

        // With a window the same problems are shown, in the same order.
        CPartDoc shown;
        HintRecordingView view;
        shown.AddView(&view);
        // The windowed check uses its own recorder, with one OK queued for each expected problem.
        fw::ScriptedMessages scoped;
        for (std::size_t i = 0; i < c.kinds.size(); ++i)
            scoped->Answer(fw::IDOK);
        EXPECT_EQ(shown.LoadPart(path), c.loaded);
        shown.RemoveView(&view);
        std::vector<std::string> texts;
        for (const fw::ShownMessage& message : scoped->Shown())
            texts.push_back(message.text);
        std::vector<std::string> expected;
        for (const LoadProblem& problem : windowless.GetLoadProblems())
            expected.push_back(problem.text);
        // The boxes shown must carry exactly the texts the windowless load returned, in the same
        // order.
        EXPECT_EQ(texts, expected);
        // Only the tool-file box beeps, so there is one beep exactly when the tool files are
        // absent.
        EXPECT_EQ(scoped->Beeps().size(), c.tools ? 0u : 1u);   // the tool files' message beeps
    }
}

TEST_F(PartDocTest, AFrameworkOpenKeepsWhatItCouldNotResolveForTheCallerThatShowsIt)
{
    TempDrives::Put(JobFile("J1/G1/B12.prt"), std::string(kB12.begin(), kB12.end()));
    std::filesystem::remove(drives.C() / "Kestrom/Shapes/W 12X26.shp");
    // An open through the framework shows nothing, even when the shape cannot be found.
    auto* doc = static_cast<CPartDoc*>(parts->OpenDocumentFile("C:\\Kestrom\\Jobs\\J1\\G1\\B12.prt", false));
    ASSERT_NE(doc, nullptr);   // the open keeps the document
    EXPECT_TRUE(messages->Shown().empty());
    // Two problems are expected: the missing shape, and the tool files this test never writes.
    ASSERT_EQ(doc->GetLoadProblems().size(), 2u);
    EXPECT_EQ(doc->GetLoadProblems()[0], (LoadProblem{LoadProblem::Kind::shapeMissing, "Shape  W 12X26  does not Exist",
                                                      "SHAPE ERROR", fw::MB_OK, false}));
    EXPECT_EQ(doc->GetShapeError(), 1);
    EXPECT_FALSE(doc->IsModified());
    // TakeLoadProblems hands the list to the caller and leaves the document's list empty, so the
    // problems are shown once.
    EXPECT_EQ(doc->TakeLoadProblems().size(), 2u);
    EXPECT_TRUE(doc->GetLoadProblems().empty());
}

TEST_F(PartDocTest, UnopenableFiles)
{
    CPartDoc doc;
    // TryLoadPart stays silent with or without a view; LoadPart with a view shows one box and
    // beeps once.
    EXPECT_FALSE(doc.TryLoadPart("C:\\Kestrom\\Jobs\\J1\\G1\\NO.prt"));
    EXPECT_FALSE(doc.LoadPart("C:\\Kestrom\\Jobs\\J1\\G1\\NO.prt"));
    EXPECT_TRUE(messages->Shown().empty());
    HintRecordingView view;
    doc.AddView(&view);
    EXPECT_FALSE(doc.TryLoadPart("C:\\Kestrom\\Jobs\\J1\\G1\\NO.prt"));
    EXPECT_TRUE(messages->Beeps().empty());
    messages->Answer(fw::IDOK);
    EXPECT_FALSE(doc.LoadPart("C:\\Kestrom\\Jobs\\J1\\G1\\NO.prt"));
    EXPECT_EQ(messages->Beeps().size(), 1u);
    EXPECT_EQ(messages->Shown().size(), 1u);
    doc.RemoveView(&view);
}

TEST(PartDocPaths, JobAndGroupFromThePath)
{
    // Job and group start as "X" and "Y" so each case shows which of them FromPath overwrote.
    const struct {
        const char* path;
        const char* job;
        const char* group;
    } cases[] = {
        {"C:\\Kestrom\\Jobs\\J1\\G1\\A1.prt", "J1", "G1"},
        {"C:\\Kestrom\\Jobs\\J1\\G1\\A1", "J1", "G1"},
        {"G1\\A1.prt", "X", "Y"},               // no '\' before the group: both kept
        {"J1\\G1\\A1.prt", "X", "G1"},          // no '\' before the job
        {"A1.prt", "X", "Y"},
        {"", "X", "Y"},
        {"C:\\Jobs\\JOBNAME1234\\G1\\A1.prt", "JOBNAME123", "G1"},   // 11 characters: the first 10
        {"C:\\Jobs\\J1\\GROUPNAME12\\A1.prt", "J1", "GROUPNAME1"},
        {"C:\\Jobs\\J:1\\G1\\A1.prt", "X", "G1"},   // not a file name: kept
        {"C:\\Jobs\\J1\\G 1\\A1.prt", "J1", "G 1"},
    };
    // Each case needs a backslash before the folder: a group needs one before it, and a job needs
    // one before the job folder. Names longer than 10 characters keep their first 10, and a folder
    // that is not a valid file name, such as "J:1", leaves the job unchanged.
    for (const auto& c : cases) {
        std::string job = "X", group = "Y";
        jobs::FromPath(c.path, job, group);
        EXPECT_EQ(job, c.job) << c.path;
        EXPECT_EQ(group, c.group) << c.path;
    }
}

TEST_F(PartDocTest, OpenedPartTakesJobAndGroupFromItsFolders)
{
    // The archive says J1 and G1, but the opened part takes J2 and G2 from its folders; the mark
    // B12 still comes from the archive.
    TempDrives::Put(JobFile("J2/G2/A1.prt"), std::string(kB12.begin(), kB12.end()));
    auto* doc = static_cast<CPartDoc*>(parts->OpenDocumentFile("C:\\Kestrom\\Jobs\\J2\\G2\\A1.prt", false));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetJob(), "J2");
    EXPECT_EQ(doc->GetGroup(), "G2");
    EXPECT_EQ(doc->GetMark(), "B12");
}

// At the exit the modified documents save into one commit. A part opened under another spelling
// of its path (other case, a "." folder) saves to the file its key fields name and takes that path,
// as File Save does; when the commit cannot place that file the part stays modified all the same,
// and the file, which it read and nobody changed since, stays its own: a later save replaces it.
TEST_F(PartDocTest, APartTheExitCannotSaveStaysModifiedWhateverSpellingItWasOpenedUnder)
{
    // Each case opens the part under a different spelling and gives the path the save should take.
    // The lower-case case keeps its folders but gets the key-field mark "B12"; the second case
    // drops the "." folder.
    const struct {
        const char* opened;
        const char* saved;
    } cases[] = {
        {"c:\\kestrom\\jobs\\j1\\g1\\b12.prt", "c:\\kestrom\\jobs\\j1\\g1\\B12.prt"},
        {"C:\\Kestrom\\.\\Jobs\\J1\\G1\\B12.prt", "C:\\Kestrom\\Jobs\\J1\\G1\\B12.prt"},
    };
    for (const auto& c : cases) {
        TempDrives::Put(JobFile("J1/G1/B12.prt"), std::string(kB12.begin(), kB12.end()));
        // Opened through the manager so SaveAllModified at exit sees this document.
        auto* doc = static_cast<CPartDoc*>(manager.OpenDocumentFile(c.opened, false));
        ASSERT_NE(doc, nullptr) << c.opened;
        doc->Header().quantity = 7;
        doc->SetModifiedFlag();
        TestFileEnv failing;
        // The commit fails at its rename step, after the new bytes are written but before they
        // replace the file.
        failing.failing = fw::FileEnv::CommitStep::rename;
        // IDYES answers the save-changes prompt; IDOK dismisses the list of files that could not
        // be saved.
        messages->Answer(fw::IDYES).Answer(fw::IDOK);
        EXPECT_FALSE(manager.SaveAllModified()) << c.opened;
        EXPECT_EQ(messages->Shown().back().text,
                  std::string("These files could not be saved:\nERROR: Hardware IO Problem -- On File ") + c.saved);
        EXPECT_EQ(doc->GetPathName(), c.saved);
        EXPECT_TRUE(doc->IsModified()) << c.opened;
        // The failed commit leaves the original bytes in place.
        EXPECT_EQ(FileBytes("J1/G1/B12.prt"), kB12) << c.opened;
        // A later save through the same document replaces the file, showing it still counts the
        // file as its own.
        EXPECT_TRUE(doc->DoFileSave()) << fw::GetErrorInfo();
        EXPECT_NE(FileBytes("J1/G1/B12.prt"), kB12) << c.opened;
        // Closing every document lets the next case open the file afresh.
        manager.CloseAllDocuments();
    }
}

// A part saved through its document keeps its file's ACL and attributes byte for byte, and then
// tells nothing of them.
TEST_F(PartDocTest, ASavedPartKeepsItsFilesAclAndAttributes)
{
    namespace fa = file_attributes;
    const std::filesystem::path file = JobFile("J1/G1/B12.prt");
    TempDrives::Put(file, std::string(kB12.begin(), kB12.end()));
    const std::string acl =
        fa::Acl({{fa::userObj, 6}, {fa::user, 6, 1000}, {fa::groupObj, 4}, {fa::mask, 6}, {fa::other, 4}});
    // Some file systems keep neither ACLs nor user attributes, so the test skips instead of
    // failing there.
    if (fa::Set(file, fa::kAccessAcl, acl) == ENOTSUP || fa::Set(file, "user.note", "checked") == ENOTSUP)
        GTEST_SKIP() << "the file system of " << file.parent_path() << " keeps no ACLs or user attributes";
    const std::optional<std::string> before = fa::Get(file, fa::kAccessAcl);
    ASSERT_TRUE(before.has_value());
    auto* doc = static_cast<CPartDoc*>(parts->OpenDocumentFile("C:\\Kestrom\\Jobs\\J1\\G1\\B12.prt", false));
    ASSERT_NE(doc, nullptr);
    HintRecordingView view;
    doc->AddView(&view);
    doc->Header().quantity = 7;
    doc->SetModifiedFlag();
    // The save rewrites the bytes, yet the ACL and the user attribute read back unchanged and no
    // box is shown.
    ASSERT_TRUE(doc->DoFileSave());
    EXPECT_NE(FileBytes("J1/G1/B12.prt"), kB12);
    EXPECT_EQ(fa::Get(file, fa::kAccessAcl), before);
    EXPECT_EQ(fa::Get(file, "user.note"), std::string("checked"));
    EXPECT_TRUE(messages->Shown().empty());
    doc->RemoveView(&view);
}

TEST_F(PartDocTest, PartFilePath)
{
    const struct {
        // Every field is applied to a fresh profile and document, and the expected path is
        // compared exactly, including drive letter and case.
        const char* path;        // the document's path
        int jobDrive;            // "Default Job Drive", 0 for none
        const char* directory;   // "Job/Group Directory", null for none
        const char* job;
        const char* group;
        const char* expected;
    } cases[] = {
        {"", 0, nullptr, "J1", "G1", "C:\\Kestrom\\Jobs\\J1\\G1\\M1.prt"},
        {"", 4, nullptr, "J1", "G1", "D:\\Kestrom\\Jobs\\J1\\G1\\M1.prt"},
        {"", 0, "\\Shop", "", "", "C:\\Shop\\NONE\\NONE\\M1.prt"},
        {"D:\\Other\\X.prt", 3, nullptr, "J1", "", "D:\\Kestrom\\Jobs\\J1\\NONE\\M1.prt"},
        {"c:\\A\\B\\X.prt", 4, "\\Jobs", "J1", "G1", "C:\\Jobs\\J1\\G1\\M1.prt"},
        // A folder longer than a name, read as job or group, is where the part goes back to.
        {"C:\\Kestrom\\Jobs\\LONGJOBNAME12\\G1\\X.prt", 0, nullptr, "LONGJOBNAM", "G1",
         "C:\\Kestrom\\Jobs\\LONGJOBNAME12\\G1\\M1.prt"},
        {"C:\\Kestrom\\Jobs\\J1\\LONGGROUP123\\X.prt", 0, nullptr, "J1", "LONGGROUP1",
         "C:\\Kestrom\\Jobs\\J1\\LONGGROUP123\\M1.prt"},
        {"C:\\Kestrom\\Jobs\\LONGJOBNAME12\\G1\\X.prt", 0, nullptr, "J2", "G1", "C:\\Kestrom\\Jobs\\J2\\G1\\M1.prt"},
        {"C:\\Other\\LONGJOBNAME12\\G1\\X.prt", 0, nullptr, "LONGJOBNAM", "G1", "C:\\Kestrom\\Jobs\\LONGJOBNAM\\G1\\M1.prt"},
    };
    for (const auto& c : cases) {
        // A fresh profile each pass, so settings from one case do not carry into the next.
        fw::SetAppProfile(nullptr);
        if (c.jobDrive)
            fw::AppProfile().WriteProfileInt("Directories", "Default Job Drive", c.jobDrive);
        if (c.directory)
            fw::AppProfile().WriteProfileString("Directories", "Job/Group Directory", c.directory);
        CPartDoc doc;
        // An empty path leaves the document without a path name, so only the profile and header
        // decide the result.
        if (*c.path)
            doc.SetPathName(c.path, false);
        doc.Header().jobId = c.job;
        doc.Header().group = c.group;
        doc.Header().mark = "M1";
        // An empty job or group appears as NONE in the path. A folder whose first 10 characters
        // equal the job or group is kept whole, but only under the default jobs root.
        EXPECT_EQ(doc.GetPartFilePath(), c.expected) << c.path;
        // Asking for the path leaves the header as it is; only a save fills in "NONE".
        EXPECT_EQ(doc.GetJob(), c.job);
        EXPECT_EQ(doc.GetGroup(), c.group);
    }
}

TEST_F(PartDocTest, NewPart)
{
    // The default measuring system is read from the profile when a new part is created.
    fw::AppProfile().WriteProfileInt("Current Settings", "Default MS", 2);
    CPartDoc* doc = NewPart();
    ASSERT_NE(doc, nullptr);
    // A new part with no job or group gets the NONE folders and the default name Part1.
    EXPECT_EQ(doc->GetPathName(), "C:\\Kestrom\\Jobs\\NONE\\NONE\\Part1.prt");
    EXPECT_EQ(doc->Header().quantity, 1u);
    EXPECT_EQ(doc->GetMeasuringSystem(), 2);
    EXPECT_EQ(doc->GetPartShape(), nullptr);
    EXPECT_EQ(doc->GetDocumentState(), CSmartDoc::stateNew);
}

TEST_F(PartDocTest, SaveWithoutShapeOrWithBadNamesWritesNothing)
{
    // The view makes the no-shape refusal show a box whose text is checked.
    CPartDoc doc;
    HintRecordingView view;
    doc.AddView(&view);
    doc.Header().mark = "B1";
    messages->Answer(fw::IDOK);
    EXPECT_FALSE(doc.OnFileSave());
    EXPECT_EQ(messages->Shown().back().text, CPartDoc::kNoShape);
    ASSERT_TRUE(doc.BuildShape("W ", "12X26"));
    const struct {
        const char* job;
        const char* group;
        const char* mark;
    } cases[] = {
        {"J/1", "G1", "B1"}, {"J1", "..", "B1"}, {"J1", "G1", "C:B1"}, {"J1", "G1", ""},
        {"J1", "G1", "..\\B1"}, {"JOBNAME1234", "G1", "B1"}, {"J1", "G1", "MARK567890X"}, {"J1", "G\\1", "B1"},
    };
    for (const auto& c : cases) {
        doc.Header().jobId = c.job;
        doc.Header().group = c.group;
        doc.Header().mark = c.mark;
        messages->Answer(fw::IDOK);
        EXPECT_FALSE(doc.OnFileSave()) << c.job << " " << c.group << " " << c.mark;
        EXPECT_EQ(messages->Shown().back().type, fw::MB_OK | fw::MB_ICONERROR);
    }
    // No case creates even the jobs folder, so validation runs before anything touches the disk.
    EXPECT_FALSE(std::filesystem::exists(drives.C() / "Kestrom/Jobs"));
    doc.RemoveView(&view);
}

TEST_F(PartDocTest, EmptyJobAndGroupSaveUnderNone)
{
    CPartDoc doc;
    MakeB12(doc);
    doc.Header().jobId.clear();
    doc.Header().group.clear();
    // Empty job and group are saved as NONE, and the header is filled in too, unlike
    // GetPartFilePath.
    ASSERT_TRUE(doc.OnFileSave());
    EXPECT_EQ(doc.GetJob(), "NONE");
    EXPECT_EQ(doc.GetGroup(), "NONE");
    EXPECT_TRUE(std::filesystem::exists(JobFile("NONE/NONE/B12.prt")));
    EXPECT_EQ(doc.GetDocumentState(), CSmartDoc::stateStored);
}

TEST_F(PartDocTest, SavingOverAnotherPartsFileAsksFirst)
{
    // The target file already holds another part's bytes.
    TempDrives::Put(JobFile("J1/G1/B12.prt"), "other");
    CPartDoc doc;
    MakeB12(doc);
    // With no view there is no one to ask, so the save is refused.
    EXPECT_FALSE(doc.OnFileSave());   // windowless: never replaced
    EXPECT_EQ(TempDrives::Get(JobFile("J1/G1/B12.prt")), "other");

    HintRecordingView view;
    doc.AddView(&view);
    // The prompt's default button is No, and answering No leaves the other file untouched.
    messages->Answer(fw::IDNO);
    EXPECT_FALSE(doc.OnFileSave());
    EXPECT_EQ(messages->Shown().back().type, fw::MB_YESNO | fw::MB_ICONEXCLAMATION | fw::MB_DEFBUTTON2);
    EXPECT_EQ(TempDrives::Get(JobFile("J1/G1/B12.prt")), "other");
    messages->Answer(fw::IDYES);
    EXPECT_TRUE(doc.OnFileSave());
    EXPECT_EQ(FileBytes("J1/G1/B12.prt"), kB12);
    // Its own file is saved again without asking.
    EXPECT_TRUE(doc.OnFileSave());
    // Two boxes in all: the refused prompt and the accepted one; saving over its own file asks
    // nothing.
    EXPECT_EQ(messages->Shown().size(), 2u);
    doc.RemoveView(&view);
}

TEST_F(PartDocTest, SaveNew)
{
    CPartDoc doc;
    MakeB12(doc);
    TempDrives::Put(JobFile("J1/G1/B12.prt"), "other");
    // Save-new refuses when the target file exists, and keeps every pattern.
    EXPECT_FALSE(doc.OnFileSaveNew());   // refused: every pattern stays
    EXPECT_EQ(ListSizes(doc), (std::vector<std::size_t>{1, 1, 0, 0, 1}));
    EXPECT_TRUE(doc.IsSaveAllowed());

    std::filesystem::remove(JobFile("J1/G1/B12.prt"));
    ASSERT_TRUE(doc.OnFileSaveNew());
    EXPECT_EQ(FileBytes("J1/G1/B12.prt"), kB12);
    // After a successful save-new the lists are emptied but the mark stays. The document returns
    // to the new state, unmodified and not allowed to save, with key fields enabled again.
    EXPECT_EQ(ListSizes(doc), (std::vector<std::size_t>{0, 0, 0, 0, 0}));
    EXPECT_EQ(doc.GetMark(), "B12");
    EXPECT_FALSE(doc.IsSaveAllowed());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetDocumentState(), CSmartDoc::stateNew);
    EXPECT_EQ(doc.GetKeyFieldsFlag(), 1);
}

TEST_F(PartDocTest, ShapeChangeKeepsEveryList)
{
    CPartDoc doc;
    MakeB12(doc);
    // Edits go through a copy of the record, the same route a form uses.
    PartRecord record = doc.GetPartRecord();
    record.shapeDesctp = "PL";
    record.shapeDesc = "D0.5X12";
    // Moving to a plate keeps every list and the file path.
    ASSERT_TRUE(doc.SetPartRecord(record));
    EXPECT_EQ(doc.GetShapeKind(), shapePlate);
    EXPECT_EQ(doc.Header().shapeDesctp, "PL");
    EXPECT_EQ(ListSizes(doc), (std::vector<std::size_t>{1, 1, 0, 0, 1}));
    EXPECT_EQ(doc.GetPathName(), "C:\\Kestrom\\Jobs\\J1\\G1\\B12.prt");

    // A shape without a file: the old shape and designation stay, and the views are told.
    FakeForm form;
    doc.AddView(&form);
    record.shapeDesctp = "W ";
    record.shapeDesc = "99X99";
    record.quantity = 5;
    // An unknown shape keeps the old shape and designation, yet the record's other fields, such as
    // quantity 5, are still applied, and the form hears once that the shape was kept.
    ASSERT_TRUE(doc.SetPartRecord(record));
    EXPECT_EQ(form.shapesKept, 1);
    EXPECT_EQ(doc.Header().shapeDesc, "D0.5X12");
    EXPECT_EQ(doc.Header().quantity, 5u);
    EXPECT_EQ(doc.GetShapeKind(), shapePlate);

    record.mark = "A/B";
    // A mark with a slash rejects the whole record, so the mark stays B12.
    EXPECT_FALSE(doc.SetPartRecord(record));
    EXPECT_EQ(doc.GetMark(), "B12");
}

TEST_F(PartDocTest, MirrorShapeTurnsPatternsEndForEnd)
{
    CPartDoc doc;
    MakeB12(doc);
    // Mirroring flips X about the part's length: the web box's old maximum of 48 becomes the new
    // minimum, 240 - 48 = 192.
    doc.MirrorShape();
    // The web pattern spans X 40 to 48 of 240.
    EXPECT_EQ(doc.GetPartShape()->GetWebList().GetHead()->GetBox().minX, 192.0);
}

TEST_F(PartDocTest, FormsGiveTheirFieldsBeforeEverySaveAndARefusalStopsIt)
{
    CPartDoc doc;
    MakeB12(doc);
    FakeForm form;
    doc.AddView(&form);
    // A refusing form stops each of the four save paths after one CommitPendingEdits call each, so
    // nothing is written.
    form.refuse = true;
    EXPECT_FALSE(doc.OnFileSave());
    EXPECT_FALSE(doc.OnFileSaveNew());
    EXPECT_FALSE(doc.OnEditSpecifics());
    EXPECT_FALSE(doc.OnSaveDocument("C:\\X.prt"));
    EXPECT_EQ(form.applied, 4);
    EXPECT_FALSE(std::filesystem::exists(JobFile("J1/G1/B12.prt")));
    EXPECT_EQ(doc.GetDocumentState(), CSmartDoc::stateStored);

    form.refuse = false;
    // With the refusal lifted, the form's quantity of 9 is written both into the header and into
    // the file.
    EXPECT_TRUE(doc.OnEditSpecifics());
    ASSERT_TRUE(doc.OnFileSave());
    EXPECT_EQ(doc.Header().quantity, 9u);
    // Each string takes one length byte before its text: "J1" and "G1" take 3 bytes and "B12"
    // takes 4. So the little-endian quantity starts at byte 10, and its low byte is 9.
    EXPECT_EQ(FileBytes("J1/G1/B12.prt")[std::size_t(3 + 3 + 4)], 9);   // the quantity after "J1", "G1", "B12"
    doc.RemoveView(&form);
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(PartDocTest, KeyFieldsDecideTheShapeFieldsAndCommands)
{
    CPartDoc doc;
    FakeForm form;
    doc.AddView(&form);
    EXPECT_EQ(doc.IsCommandEnabled(ID_EDIT_CHOOSE_SHAPE), true);
    // Specifics needs a part shape, so it stays disabled until MakeB12 builds one.
    EXPECT_EQ(doc.IsCommandEnabled(ID_EDIT_SPECIFICS), false);   // no part shape
    MakeB12(doc);
    EXPECT_EQ(doc.IsCommandEnabled(ID_EDIT_SPECIFICS), true);
    // Disabling key fields notifies the form, clears the flag, and disables shape choice and
    // specifics together.
    doc.DisableKeyFields();
    EXPECT_FALSE(form.shapeFields);
    EXPECT_EQ(doc.GetKeyFieldsFlag(), 0);
    EXPECT_EQ(doc.IsCommandEnabled(ID_EDIT_CHOOSE_SHAPE), false);
    EXPECT_EQ(doc.IsCommandEnabled(ID_EDIT_SPECIFICS), false);
    doc.EnableKeyFields();
    EXPECT_TRUE(form.shapeFields);
    EXPECT_EQ(doc.IsCommandEnabled(ID_EDIT_CHOOSE_SHAPE), true);
    doc.SetSaveAllowed(false);
    EXPECT_EQ(doc.IsCommandEnabled(ID_FILE_SAVE), false);
    // An unknown command id gives no answer at all, not a disabled one.
    EXPECT_EQ(doc.IsCommandEnabled(0), std::nullopt);
    doc.RemoveView(&form);
}

TEST_F(PartDocTest, ShapeLookupAndKeyFieldsDecideWhetherANewPartMaySave)
{
    // A new part may save only when the shape is found and a key field has been edited.
    const struct {
        const char* type;
        const char* size;
        bool keyEdited;
        bool found;
        bool allowed;
    } cases[] = {
        {"W ", "12X26", true, true, true},
        {"W ", "12X26", false, true, false},   // still named as the part it came from
        {"W ", "99X99", true, false, false},
        {"", "12X26", true, false, false},
        {"W ", "", true, false, false},
    };
    for (const auto& c : cases) {
        CPartDoc* doc = NewPart();
        FakeForm form;
        doc->AddView(&form);
        if (c.keyEdited)
            doc->KeyFieldEdited();
        // The lookup only reports what it found and tells the views; it builds no shape and shows
        // no box.
        EXPECT_EQ(doc->LookUpShape(c.type, c.size).has_value(), c.found) << c.type << c.size;
        EXPECT_EQ(doc->GetShapeLookup(), c.found ? ShapeLookup::Outcome::found : ShapeLookup::Outcome::notFound);
        EXPECT_EQ(doc->IsSaveAllowed(), c.allowed) << c.type << c.size << c.keyEdited;
        EXPECT_EQ(doc->IsCommandEnabled(ID_FILE_SAVE_NEW), c.allowed);
        EXPECT_EQ(form.heard.back(), News::shapeLookedUp);
        EXPECT_EQ(doc->GetPartShape(), nullptr);   // a lookup builds nothing
        doc->RemoveView(&form);
        // Each new document is closed so the next case starts from a fresh one.
        parts->CloseDocument(doc);
    }
    EXPECT_TRUE(messages->Shown().empty());   // the lookup itself tells nobody
}

TEST_F(PartDocTest, ARefusedSaveOfANewPartWritesNothingAndKeyFieldsFollowTheDocument)
{
    auto doc = std::make_unique<CPartDoc>();
    FakeForm form;
    doc->AddView(&form);
    MakeB12(*doc);
    doc->SetDocumentState(CSmartDoc::stateNew);
    // The shape is found, but no key field has been edited, so the first save is refused with an
    // OK box.
    ASSERT_TRUE(doc->LookUpShape("W ", "12X26"));   // found, but no key field edited yet
    messages->Answer(fw::IDOK);
    EXPECT_FALSE(doc->OnFileSave());
    EXPECT_FALSE(std::filesystem::exists(JobFile("J1/G1/B12.prt")));
    doc->KeyFieldEdited();
    ASSERT_TRUE(doc->OnFileSave());
    EXPECT_TRUE(std::filesystem::exists(JobFile("J1/G1/B12.prt")));
    // After a successful save the part stands for its own file, so the key-fields state reads as
    // changed.
    EXPECT_TRUE(doc->KeyFieldsChanged());   // a stored part stands for its own file

    doc->DisableKeyFields();   // the part programming window opened
    EXPECT_FALSE(form.shapeFields);
    // Save-new re-enables the shape fields, sends startedNew, and clears both save permission and
    // the key-field change.
    ASSERT_TRUE(doc->OnFileSaveNew());
    EXPECT_TRUE(form.shapeFields);
    EXPECT_EQ(form.heard.back(), News::startedNew);
    EXPECT_FALSE(doc->IsSaveAllowed());
    EXPECT_FALSE(doc->KeyFieldsChanged());
    doc->RemoveView(&form);
}

TEST_F(PartDocTest, TheLengthGoesToTheDocumentAndTheOtherViews)
{
    CPartDoc doc;
    MakeB12(doc);
    HintRecordingView editing, other;
    doc.AddView(&editing);
    doc.AddView(&other);
    // The view passed as the sender is the one doing the edit, so only the other view receives a
    // hint, 0.
    doc.SetLength(120.5, &editing);
    EXPECT_EQ(doc.Header().length.GetValue(), 120.5);
    EXPECT_TRUE(editing.hints.empty());
    EXPECT_EQ(other.hints, std::vector<long>{0});
    doc.RemoveView(&editing);
    doc.RemoveView(&other);
}

} // namespace modeltest
