/*
 * Tests the tool document and the code that reads tool files for parts: a new tool's defaults, its
 * short name, saving under that name in the tool folder, load errors, pattern lists finding tool
 * files through CToolFileLibrary, a run's shared CatalogCache, and part tools of each kind. The
 * fixture registers the model classes and a tool template on a DocManager, over temporary drives
 * and scripted message boxes. Each test queues one answer for every message box it expects, and
 * the tests compare the boxes shown against those answers.
 */
#include "model/CatalogCache.h"
#include "model/ModelClasses.h"
#include "model/PatternList.h"
#include "model/ToolDoc.h"
#include "model/ToolFileLibrary.h"

#include "fw/core/AppProfile.h"
#include "fw/core/DocManager.h"
#include "fw/core/MessageService.h"

#include "ModelTestSupport.h"
#include "tests/fw/TempDrives.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace modeltest {

namespace {

class ToolDocTest : public testing::Test {
protected:
    ToolDocTest()
    {
        // Registration lets classes be found and created by name, which the last test checks for
        // CToolDoc.
        RegisterModelClasses();
        tools = manager.AddDocTemplate(std::make_unique<fw::DocTemplate>(
            "\nTool\nTool\nTool (*.tl)\n.tl", [] { return std::make_unique<CToolDoc>(); }));
    }
    // An empty path opens a new, unnamed document, so it starts in stateNew.
    CToolDoc* NewTool() { return static_cast<CToolDoc*>(tools->OpenDocumentFile("", false)); }
    // The folder used when the profile names none; paths in the messages below show it as
    // C:\Kestrom\Tools.
    std::filesystem::path ToolFolder() const { return drives.C() / "Kestrom/Tools"; }
    // Writes raw bytes as name plus ".tl", so a test can put corrupt or hand-built files where the
    // tool code reads.
    void PutTool(const std::string& name, const Bytes& bytes) const
    {
        TempDrives::Put(ToolFolder() / (name + ".tl"), std::string(bytes.begin(), bytes.end()));
    }

    TempDrives drives;
    fw::ScriptedMessages messages;
    fw::DocManager manager;
    fw::DocTemplate* tools;
};

// A form that copies fixed values into its document, or refuses as invalid.
struct ToolForm : fw::View {
    bool HoldsEdits() const override { return true; }
    void OnUpdate(fw::View*, long, fw::Object*) override {}
    // Counts every call, because a save may commit more than once. A valid form writes 0.5, 0,
    // "rd" in system 0, which saves as "1_2RD.tl".
    bool CommitPendingEdits() override
    {
        ++copies;
        if (valid)
            static_cast<CToolDoc*>(GetDocument())->SetToolData(0.5, 0, "rd", 0, 0);
        return valid;
    }
    bool valid = true;
    int copies = 0;
};

// The bytes a 13/16 RD tool at 45 in system 1 saves: the save test compares its file with them,
// and the load tests cut or alter them.
const Bytes kTool = Cat({Dim(k0_8125, 'D'), Dim(k0, 'D'), Str("RD"), Le32(45), Le32(1)});

} // namespace

TEST_F(ToolDocTest, NewToolIsImperialWithUpperCaseCode)
{
    CToolDoc* doc = NewTool();
    EXPECT_EQ(doc->GetDocumentState(), CSmartDoc::stateNew);
    EXPECT_EQ(doc->GetRecord().measuringSystem, 0);
    // "rd" is stored upper-cased, and system 2 shows sizes in millimetres: 13/16 in = 0.8125 ×
    // 25.4 = 20.6375, edited as "20.64 mm".
    doc->SetToolData(13.0 / 16, 0, "rd", 45, 2);
    double a, b;
    std::string type;
    int orientation, system;
    doc->GetToolData(a, b, type, orientation, system);
    EXPECT_EQ(a, 13.0 / 16);
    EXPECT_EQ(b, 0.0);
    EXPECT_EQ(type, "RD");
    EXPECT_EQ(orientation, 45);
    EXPECT_EQ(system, 2);
    ToolRecord record;
    doc->GetToolRecord(record);
    EXPECT_EQ(record.sizeA.GetUnitLetter(), 'M');
    EXPECT_EQ(record.sizeA.GetEditText(), "20.64 mm");
}

TEST_F(ToolDocTest, ShortNameIsThePartToolsForEverySystem)
{
    const struct {
        double a, b;
        const char* type;
        int orientation;
    } tools[] = {{13.0 / 16, 0, "RD", 0}, {13.0 / 16, 0, "rd", 45}, {0.5, 1.25, "SL", 90}, {0, 2, "SQ", 0}, {14, 0, "HX", -30}};
    CToolDoc doc;
    for (const auto& t : tools)
        for (int system : {0, 1, 2}) {
            // The document's short name must match CPartTool's for the same data in systems 0, 1
            // and 2, so files and part tools name each other alike.
            doc.SetToolData(t.a, t.b, t.type, t.orientation, system);
            const CPartTool partTool(t.a, t.b, t.type, t.orientation, system);
            EXPECT_EQ(doc.GetShortName(), partTool.GetShortName()) << t.type << " in system " << system;
        }
    doc.SetToolData(13.0 / 16, 0, "RD", 45, 0);
    EXPECT_EQ(doc.GetShortName(), "13_16RD45");
}

TEST_F(ToolDocTest, SavesUnderItsShortNameInTheToolDirectory)
{
    CToolDoc* doc = NewTool();
    doc->SetToolData(13.0 / 16, 0, "rd", 45, 1);
    // The given path is ignored: the file goes to the tool folder under the short name, here
    // "0.8125in.RD45" for system 1, and no "elsewhere" folder is made.
    ASSERT_TRUE(doc->OnSaveDocument("C:\\elsewhere\\ignored.tl"));
    EXPECT_EQ(doc->GetPathName(), "C:\\Kestrom\\Tools\\0.8125in.RD45.tl");
    EXPECT_EQ(TempDrives::Get(ToolFolder() / "0.8125in.RD45.tl"), std::string(kTool.begin(), kTool.end()));
    EXPECT_FALSE(std::filesystem::exists(drives.C() / "elsewhere"));

    CToolDoc loaded;
    // LoadTool takes a short name without folder or extension and returns 1 on success. It leaves
    // the loaded document unmodified.
    EXPECT_EQ(loaded.LoadTool("0.8125in.RD45"), 1);
    EXPECT_EQ(loaded.GetRecord().sizeA.GetValue(), 0.8125);
    EXPECT_EQ(loaded.GetRecord().type, "RD");
    EXPECT_EQ(loaded.GetRecord().orientation, 45);
    EXPECT_EQ(loaded.GetRecord().measuringSystem, 1);
    EXPECT_FALSE(loaded.IsModified());
}

TEST_F(ToolDocTest, FileSaveCopiesTheFormsFirst)
{
    CToolDoc* doc = NewTool();
    ToolForm form;
    doc->AddView(&form);
    doc->SetModifiedFlag();
    // The forms are committed before writing, so the form's 0.5 RD data, not the new document's
    // own, names the file.
    doc->OnFileSave();
    EXPECT_GE(form.copies, 1);
    EXPECT_TRUE(std::filesystem::exists(ToolFolder() / "1_2RD.tl"));
    EXPECT_FALSE(doc->IsModified());

    // An invalid form stops the save.
    form.valid = false;
    // With the form refusing, neither the file command nor a direct save writes the 1 SQ tool
    // ("1-SQ" in system 0).
    doc->SetToolData(1, 0, "SQ", 0, 0);
    doc->OnFileSave();
    EXPECT_FALSE(doc->OnSaveDocument(""));
    EXPECT_FALSE(std::filesystem::exists(ToolFolder() / "1-SQ.tl"));
    doc->RemoveView(&form);
}

// Save and Save/New are offered while there is something to save that the document would save.
TEST_F(ToolDocTest, CommandsFollowTheModifiedAndSaveAllowedFlags)
{
    CToolDoc* doc = NewTool();
    const struct {
        bool modified, saveAllowed;
    } rows[] = {{false, true}, {true, true}, {true, false}, {false, false}};
    for (const auto& row : rows) {
        doc->SetModifiedFlag(row.modified);
        doc->SetSaveAllowed(row.saveAllowed);
        EXPECT_EQ(doc->IsCommandEnabled(ID_FILE_SAVE), row.modified && row.saveAllowed);
        EXPECT_EQ(doc->IsCommandEnabled(ID_FILE_SAVE_NEW), row.modified && row.saveAllowed);
        // Save As is never offered for a tool, whatever the flags.
        EXPECT_EQ(doc->IsCommandEnabled(ID_FILE_SAVE_AS), false);
    }
}

TEST_F(ToolDocTest, UsesTheProfilesToolDirectory)
{
    auto profile = std::make_unique<fw::MemoryProfile>();
    profile->WriteProfileString("Directories", "Tool Directory", "D:\\MyTools");
    // SetAppProfile returns the profile it replaces, which is put back at the end so later tests
    // see the default folder again.
    auto previous = fw::SetAppProfile(std::move(profile));
    EXPECT_EQ(CToolDoc::GetToolFilePath("13_16RD"), "D:\\MyTools\\13_16RD.tl");
    fw::AppProfile().WriteProfileString("Directories", "Tool Directory", "");
    // An empty directory entry leaves the bare file name, with no folder.
    EXPECT_EQ(CToolDoc::GetToolFilePath("13_16RD"), "13_16RD.tl");
    fw::SetAppProfile(std::move(previous));
    EXPECT_EQ(CToolDoc::GetToolFilePath("13_16RD"), "C:\\Kestrom\\Tools\\13_16RD.tl");
}

TEST_F(ToolDocTest, LoadToolReportsWhatItCannotRead)
{
    PutTool("empty", {});
    PutTool("short", Bytes(kTool.begin(), kTool.end() - 1));
    Bytes badSystem = kTool;
    badSystem.back() = 0;
    // Turns the last little-endian 32-bit field, the measuring system, from 1 into 3, outside the
    // systems 0 to 2 used elsewhere.
    badSystem[badSystem.size() - 4] = 3;
    PutTool("badsystem", badSystem);
    PutTool("good", kTool);
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"missing", "ERROR: File Not Found -- On File C:\\Kestrom\\Tools\\missing.tl"},
        {"empty", "ERROR: Invalid File -- On File C:\\Kestrom\\Tools\\empty.tl"},
        {"short", "ERROR: Invalid File -- On File C:\\Kestrom\\Tools\\short.tl"},
        {"badsystem", "ERROR: Invalid File -- On File C:\\Kestrom\\Tools\\badsystem.tl"},
        {"..\\Jobs\\x", "ERROR: Unknown Error -- On File C:\\Kestrom\\Tools\\..\\Jobs\\x.tl"},
    };
    CToolDoc doc;
    doc.SetToolData(1, 0, "SQ", 0, 0);
    for (const auto& c : cases) {
        // Each failed LoadTool shows exactly one box with an exclamation beep and leaves the
        // record as it was.
        messages->Answer(fw::IDOK);
        EXPECT_EQ(doc.LoadTool(c.name), 0) << c.name;
        ASSERT_FALSE(messages->Shown().empty());
        EXPECT_EQ(messages->Shown().back().text, c.message);
        EXPECT_EQ(doc.GetRecord().type, "SQ");   // left as it was
        // TryLoadTool fails the same way but shows nothing: the count checked after the loop
        // equals the number of cases.
        EXPECT_FALSE(doc.TryLoadTool(c.name));
    }
    EXPECT_EQ(messages->Shown().size(), std::size(cases));
    EXPECT_EQ(messages->Beeps(), std::vector<unsigned>(std::size(cases), fw::MB_ICONEXCLAMATION));
    EXPECT_TRUE(doc.TryLoadTool("good"));
    ExpectTruncationsRejected(kTool, [](fw::Archive& ar) { CToolDoc().Serialize(ar); });
}

TEST_F(ToolDocTest, AFileInAFolderThatIsNotThereIsNotFound)
{
    // No tool folder: each way of reading a tool file says that the file is not found.
    const std::string path = "C:\\Kestrom\\Tools\\13_16R.tl";
    // A missing folder is reported as "File Not Found" by each of the three ways a tool file is
    // read, one box per read.
    const std::function<bool()> readers[] = {
        [] { return CToolDoc().LoadTool("13_16R") != 0; },
        [&] { return CToolDoc().ReadDocumentFile(path, true, true); },
        [&] { return tools->OpenDocumentFile(path, false) != nullptr; },
    };
    ASSERT_FALSE(std::filesystem::exists(ToolFolder()));
    for (std::size_t i = 0; i < std::size(readers); ++i) {
        messages->Answer(fw::IDOK);
        EXPECT_FALSE(readers[i]()) << i;
        ASSERT_EQ(messages->Shown().size(), i + 1) << i;
        EXPECT_EQ(messages->Shown().back().text, "ERROR: File Not Found -- On File " + path) << i;
    }
}

namespace {

// A part's face with three hole patterns of a tool: two of one file, one of another.
Bytes ThreePatterns()
{
    const CRefPlane plane = [] {
        CRefPlane p;
        // One reference plane shared by all three patterns.
        p.Set(10, 0, '+', '+', 0, 0, 'A');
        return p;
    }();
    // The round tool is in system 1; the square one takes the constructor's default system.
    const CPartTool round(13.0 / 16, 0, "RD", 0, 1), square(1.0, 0, "SQ", 0);
    CPatternList list;
    for (auto [x, tool] : {std::pair{1.0, &round}, {2.0, &round}, {3.0, &square}}) {
        auto pattern = std::make_unique<CPattern>(x, 0, 1, 0, 1, 0, CPattern::hole, &plane, tool, 0);
        // Kept sorted, so the head is a round-tool pattern and the tail is the square one.
        list.AddSorted(pattern);
    }
    return StoreDirect(list);
}

// Reads the list as archived, then lets each pattern replace its tool with what the library finds
// in the tool files.
void Load(CPatternList& list, const Bytes& bytes, ToolLibrary& library)
{
    fw::Archive ar(bytes);
    list.Serialize(ar);
    for (CPattern& pattern : list)
        pattern.RefreshTool(library);
}

} // namespace

TEST_F(ToolDocTest, PatternsFindTheFilesTheToolDocumentSaves)
{
    CToolDoc* doc = NewTool();
    doc->SetToolData(13.0 / 16, 0, "RD", 0, 1);
    // The first save writes "0.8125in.RD.tl". The second, with size B 0.25, writes
    // "0.8125in.X0.25in.RD.tl", and the rename puts it under the first name, so the round patterns
    // find size B 0.25.
    ASSERT_TRUE(doc->OnSaveDocument(""));
    doc->SetToolData(13.0 / 16, 0.25, "RD", 0, 1);   // the file now says otherwise
    ASSERT_TRUE(doc->OnSaveDocument(""));
    std::filesystem::rename(ToolFolder() / "0.8125in.X0.25in.RD.tl", ToolFolder() / "0.8125in.RD.tl");
    // A square tool file whose size A is 2, which the tail pattern must take in place of its
    // archived 1.0.
    PutTool("1-SQ", Cat({Dim(k2), Dim(k0), Str("SQ"), Le32(0), Le32(0)}));

    CToolFileLibrary library;
    CPatternList list;
    Load(list, ThreePatterns(), library);
    for (const CPattern& pattern : list)
        EXPECT_EQ(pattern.GetTool()->GetSizeB().GetValue(), pattern.GetTool()->GetType() == "RD" ? 0.25 : 0.0);
    EXPECT_EQ(list.GetTail()->GetTool()->GetSizeA().GetValue(), 2.0);
    EXPECT_TRUE(library.GetFailedFiles().empty());
    LoadProblems problems;
    library.TakeFailures(problems);
    EXPECT_TRUE(problems.empty());
}

TEST_F(ToolDocTest, MissingOrCorruptToolFilesKeepTheArchivedToolsAndReportOnce)
{
    // The round tool's file is missing and the square one's is too short to read.
    PutTool("1-SQ", Bytes{0x01, 0x02});   // corrupt
    const Bytes bytes = ThreePatterns();
    {
        CToolFileLibrary library;
        CPatternList list;
        Load(list, bytes, library);
        // Neither file could be read, so both ends keep the sizes they were archived with.
        EXPECT_EQ(list.GetHead()->GetTool()->GetSizeA().GetValue(), 13.0 / 16);
        EXPECT_EQ(list.GetTail()->GetTool()->GetSizeA().GetValue(), 1.0);
        EXPECT_EQ(library.GetFailedFiles(), (std::vector<std::string>{"C:\\Kestrom\\Tools\\0.8125in.RD.tl",
                                                                      "C:\\Kestrom\\Tools\\1-SQ.tl"}));
        LoadProblems problems;
        library.TakeFailures(problems);
        EXPECT_TRUE(messages->Shown().empty());   // collecting shows nothing
        // Both failures come as one problem; reporting it shows one box, with one line per file,
        // and one beep.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].kind, LoadProblem::Kind::toolUnreadable);
        messages->Answer(fw::IDOK);
        ReportLoadProblems(problems);
        ASSERT_EQ(messages->Shown().size(), 1u);
        EXPECT_EQ(messages->Shown()[0].text, "ERROR: File Not Found -- On File C:\\Kestrom\\Tools\\0.8125in.RD.tl\n"
                                             "ERROR: Invalid File -- On File C:\\Kestrom\\Tools\\1-SQ.tl");
        EXPECT_EQ(messages->Beeps().size(), 1u);
        // A second take adds nothing, because the first emptied the library's failures.
        library.TakeFailures(problems);   // the failures were taken once
        EXPECT_EQ(problems.size(), 1u);
        EXPECT_TRUE(library.GetFailedFiles().empty());
    }
}

// The tool libraries of one run (one per part) read a tool file once; one that can't be read is
// tried, and reported, by each library that asks for it.
TEST_F(ToolDocTest, LibrariesOfOneRunShareTheToolFilesTheyRead)
{
    PutTool("1-SQ", Cat({Dim(k2), Dim(k0), Str("SQ"), Le32(0), Le32(0)}));
    CatalogCache catalog;
    {
        CToolFileLibrary first(&catalog);
        // The first library reads 1-SQ into the shared catalog; 2-SQ does not exist.
        EXPECT_TRUE(first.LoadTool("1-SQ"));
        EXPECT_FALSE(first.LoadTool("2-SQ"));
    }
    std::filesystem::remove(ToolFolder() / "1-SQ.tl");
    CToolFileLibrary second(&catalog);
    // With the file deleted, the second library still gets 1-SQ from the catalog, while the failed
    // 2-SQ is tried again and listed as its own failure.
    const std::optional<ToolRecord> kept = second.LoadTool("1-SQ");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->sizeA.GetValue(), 2.0);
    EXPECT_EQ(kept->type, "SQ");
    EXPECT_FALSE(second.LoadTool("2-SQ"));
    EXPECT_EQ(second.GetFailedFiles(), std::vector<std::string>{"C:\\Kestrom\\Tools\\2-SQ.tl"});
    EXPECT_FALSE(CToolFileLibrary().LoadTool("1-SQ"));   // without the run's catalog, the file is gone
}

// A part tool made from a tool document is of the kind its type names and, copied, keeps the unit
// letters of its sizes.
TEST_F(ToolDocTest, PartToolOfAToolDocumentIsOfItsKindAndCopiesKeepTheUnits)
{
    const struct {
        const char* type;
        int system;
        const char* className;
        char unit;
    } cases[] = {
        {"RD", 0, "CPartToolRD", 'E'}, {"SQ", 2, "CPartToolSQ", 'M'}, {"SL", 2, "CPartToolER", 'M'},
        {"CR", 1, "CPartToolCR", 'D'}, {"HX", 2, "CPartToolHX", 'M'}, {"HC", 1, "CPartToolHC", 'D'},
        {"VC", 2, "CPartToolVC", 'M'},
    };
    for (const auto& c : cases) {
        CToolDoc doc;
        // Sizes of 22 mm and 30 mm given in inches; system 0 shows them as 'E', 1 as 'D' and 2 as
        // 'M'.
        doc.SetToolData(22.0 / 25.4, 30.0 / 25.4, c.type, 0, c.system);
        const auto tool = CPartTool::OfToolDoc(doc);
        EXPECT_STREQ(tool->GetRuntimeClass()->className, c.className) << c.type;
        EXPECT_EQ(tool->GetKind(), CPartTool::KindFromType(c.type)) << c.type;
        // CopyOfKind must keep the class and the unit letters, not only the values.
        const auto copy = CPartTool::CopyOfKind(*tool);
        EXPECT_STREQ(copy->GetRuntimeClass()->className, c.className) << c.type;
        EXPECT_EQ(copy->GetSizeA().GetUnitLetter(), c.unit) << c.type;
        EXPECT_EQ(copy->GetSizeB().GetUnitLetter(), c.unit) << c.type;
        EXPECT_EQ(copy->GetSizeA().GetValue(), 22.0 / 25.4) << c.type;
    }
}

TEST_F(ToolDocTest, PartToolTakesTheToolDocumentAndItsFileName)
{
    // The file's data would save as "0.8125in.RD45", so a short name of "13_16RD" can only come
    // from the file name.
    PutTool("13_16RD", kTool);   // a file whose name is not the short name of its data
    auto* doc = static_cast<CToolDoc*>(manager.OpenDocumentFile("C:\\Kestrom\\Tools\\13_16RD.tl", false));
    ASSERT_NE(doc, nullptr);
    CPartToolRD tool;
    tool.SetFromToolDoc(*doc);
    EXPECT_EQ(tool.GetShortName(), "13_16RD");
    EXPECT_EQ(tool.GetSizeA().GetValue(), 0.8125);
    EXPECT_EQ(tool.GetSizeA().GetUnitLetter(), 'D');
    EXPECT_EQ(tool.GetOrientation(), 45);
    EXPECT_EQ(tool.GetMeasuringSystem(), 1);
    EXPECT_EQ(tool.GetKind(), CPartTool::kindRD);

    CToolDoc unsaved;
    unsaved.SetToolData(1, 0, "SQ", 0, 0);
    // A document with no path gives the short name of its data.
    tool.SetFromToolDoc(unsaved);
    EXPECT_EQ(tool.GetShortName(), "1-SQ");
    // Creating by name needs the registration the fixture made.
    EXPECT_STREQ(fw::RuntimeClass::FromName("CToolDoc")->CreateObject()->GetRuntimeClass()->className, "CToolDoc");
}

} // namespace modeltest
