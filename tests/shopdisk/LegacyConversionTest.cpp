// A group written to a shop disk and converted back over itself: one replace question, one end
// list, parts in their own measuring system with the catalogue's tools; damaged disks are named
// in the end list and leave every other file converted and loadable.

#include "shopdisk/LegacyConversion.h"
#include "shopdisk/MultDosDisk.h"
#include "shopdisk/PartDosDisk.h"

#include "fw/core/CommitGroup.h"
#include "model/ToolDoc.h"

#include "tests/fw/OtherUserLinks.h"
#include "tests/shopdisk/ShopDiskGroup.h"
#include "tests/fw/TestFileEnv.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

namespace {

using multtest::Bytes;
namespace fs = std::filesystem;

class LegacyConversionTest : public multtest::MultFixture {
protected:
    void PutGroup(const std::string& remark) const { ASSERT_TRUE(shopdisktest::SaveGroup(catalogue, remark)); }
    std::map<std::string, Bytes> Group() const
    {
        std::map<std::string, Bytes> files;
        for (const std::string& name : TempDrives::Names(JobFile("J1/G1")))
            files[name] = FileBytes(JobFile("J1/G1/" + name));
        return files;
    }
    // The group written to shop disk D:GROUP.
    void WriteDisk() const { CMultDosDisk::CreateDosDisk('D', "GROUP", {"C:\\Kestrom\\Jobs\\J1\\G1\\*.mlt"}); }
    fs::path Disk(const std::string& file) const { return drives.Root() / "D" / file; }
    void ExpectBlockedTargetsListed(const std::function<void(const fs::path&)>& block,
                                    const std::function<std::string(const std::string&)>& error);

    const shopdisktest::Catalogue catalogue = shopdisktest::SaveCatalogue();
    const std::string& inchTool = catalogue.inchTool;
    const std::string& mmTool = catalogue.mmTool;
};

// Every part and mult file of the group loads again.
void ExpectGroupLoads(const fs::path& folder)
{
    for (const std::string& name : TempDrives::Names(folder)) {
        const std::string path = "C:\\Kestrom\\Jobs\\J1\\G1\\" + name;
        if (name.ends_with(".prt")) {
            CPartDoc part;
            EXPECT_EQ(part.ReadFile(path).status, CSmartDoc::ReadOutcome::read) << name;
        } else {
            CMultDoc mult;
            EXPECT_TRUE(mult.LoadMult(path)) << name;
        }
    }
}

TEST_F(LegacyConversionTest, AGroupReadBackOverItselfAsksOnceAndKeepsOrReplacesEveryFile)
{
    const std::vector<std::string> group = {"M 1.mlt", "P0.prt", "P1.prt", "P2.prt"};
    for (const int answer : {fw::IDNO, fw::IDYES, fw::IDCANCEL}) {
        fs::remove_all(drives.C() / "Kestrom/Jobs");
        fs::remove_all(drives.Root() / "D");
        PutGroup("as written");
        const std::map<std::string, Bytes> written = Group();
        WriteDisk();
        PutGroup("changed since");   // the user went on working on the group
        const std::map<std::string, Bytes> changed = Group();
        ASSERT_NE(written, changed);

        fw::ScriptedMessages answers;
        answers->Answer(answer).Answer(fw::IDOK);
        CMultDosDisk::ReadDosDisk("D:\\MULT\\GROUP.REC");

        ASSERT_EQ(answers->Shown().size(), 2u) << answer;
        const fw::ShownMessage& question = answers->Shown()[0];
        EXPECT_EQ(question.caption, LegacyConversion::kCaption);
        EXPECT_EQ(question.type & 0xFu, fw::MB_YESNOCANCEL);
        for (const std::string& name : group)
            EXPECT_NE(question.text.find("C:\\Kestrom\\Jobs\\J1\\G1\\" + name), std::string::npos) << name;
        const std::string& end = answers->Shown()[1].text;
        EXPECT_EQ(TempDrives::Names(JobFile("J1/G1")), group) << answer;
        if (answer == fw::IDYES) {
            // The parts come back byte for byte as written: own measuring system, catalogue tools.
            for (const char* part : {"P0.prt", "P1.prt", "P2.prt"})
                EXPECT_EQ(FileBytes(JobFile(std::string("J1/G1/") + part)), written.at(part)) << part;
            CMultDoc mult;
            ASSERT_TRUE(mult.LoadMult("C:\\Kestrom\\Jobs\\J1\\G1\\M 1.mlt"));
            EXPECT_EQ(mult.Header().remarkA, "as written");
            EXPECT_EQ(mult.GetParts().GetCount(), 3u);
            EXPECT_NE(end.find("Replaced (4):"), std::string::npos) << end;
        } else {
            EXPECT_EQ(Group(), changed) << answer;
            EXPECT_NE(end.find(answer == fw::IDNO ? "Kept as they were, not replaced (4):" : "cancelled"),
                      std::string::npos)
                << end;
        }
        EXPECT_EQ(end.find("Tools not in the tool catalogue"), std::string::npos) << end;
        ExpectGroupLoads(JobFile("J1/G1"));
    }
}

TEST_F(LegacyConversionTest, PartsTakeTheirMeasuringSystemAndTheCatalogueTool)
{
    PutGroup("as written");
    WriteDisk();
    fs::remove_all(drives.C() / "Kestrom/Jobs");
    messages->Answer(fw::IDOK);
    CPartDosDisk::ReadDosDisk("D:\\PART\\GROUP.REC");
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(fw::MessageIcon(messages->Shown()[0].type), fw::MB_ICONINFORMATION);
    EXPECT_NE(messages->Shown()[0].text.find("Written (3):"), std::string::npos);
    for (const int system : {0, 1, 2}) {
        auto part = CPartDoc::LoadByName("J1", "G1", "P" + std::to_string(system), false);
        ASSERT_TRUE(part);
        EXPECT_EQ(part->Header().measuringSystem, system);
        EXPECT_EQ(part->Header().length.GetUnits(), system);
        const CPattern& holes = *part->GetPartShape()->GetWebList().begin();
        EXPECT_EQ(holes.GetStartX().GetUnits(), system);
        EXPECT_EQ(holes.GetTool()->GetShortName(), system == 0 ? inchTool : mmTool);
        EXPECT_EQ(part->GetPartShape()->GetStencilList().begin()->GetX().GetUnits(), system);
    }
}

// A record holds no tool's measuring system: of two catalogue tools of one size, 13/16 and
// 0.8125 in., each part takes the one of its own system.
TEST_F(LegacyConversionTest, OfToolsAlikeButForTheirSystemEachPartTakesItsOwn)
{
    const std::string decimalTool = shopdisktest::SaveTool(13.0 / 16, 1);
    ASSERT_TRUE(shopdisktest::SavePart("P0", 0, inchTool, "imperial"));
    ASSERT_TRUE(shopdisktest::SavePart("P1", 1, decimalTool, "decimal inch"));
    CPartDosDisk::CreateDosDisk('D', "GROUP", {"C:\\Kestrom\\Jobs\\J1\\G1\\*.prt"});
    fs::remove_all(drives.C() / "Kestrom/Jobs");
    messages->Answer(fw::IDOK);
    CPartDosDisk::ReadDosDisk("D:\\PART\\GROUP.REC");
    for (const auto& [system, tool] : {std::pair{0, inchTool}, std::pair{1, decimalTool}}) {
        auto part = CPartDoc::LoadByName("J1", "G1", "P" + std::to_string(system), false);
        ASSERT_TRUE(part) << system;
        for (const CPattern& pattern : part->GetPartShape()->GetWebList()) {
            EXPECT_EQ(pattern.GetTool()->GetShortName(), tool) << system;
            EXPECT_EQ(pattern.GetTool()->GetSizeA().GetUnits(), system) << system;
        }
    }
}

// The file a part replaces gives a tool only where it holds, at the same place, the tool the record
// holds: kept as written, the look-alike in another measuring system comes back; changed since the
// disk was written, the record's tool is taken from the catalogue.
TEST_F(LegacyConversionTest, TheFileReplacedGivesTheToolItHoldsWhereTheRecordHoldsItAlike)
{
    const std::string decimalTool = shopdisktest::SaveTool(13.0 / 16, 1);   // recorded as 13/16, as inchTool
    const struct {
        const char* name;
        std::string toolSince;   // in the part file when the disk is read back
        std::string toolAfter;
        std::string taken;       // in the end list
        double startXSince = 2.5;   // where the file's patterns stand then
    } cases[] = {
        {"kept as written", decimalTool, decimalTool,
         "Taken from the files replaced, which the records cannot hold (1):\n"
         "C:\\Kestrom\\Jobs\\J1\\G1\\P0.prt: the tools of 2 of its patterns"},
        {"changed since", mmTool, inchTool, ""},
        {"moved since", decimalTool, inchTool, "", 3.5},   // no pattern of the file makes the record
    };
    for (const auto& c : cases) {
        fs::remove_all(drives.C() / "Kestrom/Jobs");
        fs::remove_all(drives.Root() / "D");
        ASSERT_TRUE(shopdisktest::SavePart("P0", 0, decimalTool, "on the disk")) << c.name;
        CPartDosDisk::CreateDosDisk('D', "GROUP", {"C:\\Kestrom\\Jobs\\J1\\G1\\P0.prt"});
        ASSERT_TRUE(shopdisktest::SavePart("P0", 0, c.toolSince, "on the disk", c.startXSince)) << c.name;

        fw::ScriptedMessages answers;
        answers->Answer(fw::IDYES).Answer(fw::IDOK);
        CPartDosDisk::ReadDosDisk("D:\\PART\\GROUP.REC");
        ASSERT_EQ(answers->Shown().size(), 2u) << c.name;
        const std::string& end = answers->Shown()[1].text;
        EXPECT_NE(end.find("Replaced (1):"), std::string::npos) << c.name << "\n" << end;
        if (c.taken.empty())
            EXPECT_EQ(end.find("Taken from"), std::string::npos) << c.name << "\n" << end;
        else
            EXPECT_NE(end.find(c.taken), std::string::npos) << c.name << "\n" << end;
        auto part = CPartDoc::LoadByName("J1", "G1", "P0", false);
        ASSERT_TRUE(part) << c.name;
        ASSERT_EQ(part->GetPartShape()->GetWebList().GetCount(), 2u) << c.name;
        for (const CPattern& pattern : part->GetPartShape()->GetWebList()) {
            CToolDoc tool;
            ASSERT_TRUE(tool.TryLoadTool(c.toolAfter)) << c.name;
            EXPECT_TRUE(pattern.GetTool()->IsEqual(*CPartTool::OfToolDoc(tool))) << c.name;
            EXPECT_EQ(pattern.GetTool()->GetShortName(), c.toolAfter) << c.name;
            EXPECT_EQ(pattern.GetTool()->GetMeasuringSystem(), tool.GetRecord().measuringSystem) << c.name;
        }
    }
}

// Part P0 as SavePart makes it of the part's own tool, with on its web two hole patterns of one
// place, one of each tool given, from a plane of the type (AddTiedPair), and two stencil marks of
// one place. False when it could not be made.
bool SaveTiedPart(int system, const std::string& ownTool, char planeType, const std::string& firstTool,
                  const std::string& secondTool)
{
    if (!shopdisktest::SavePart("P0", system, ownTool, "tied"))
        return false;
    const std::string path = "C:\\Kestrom\\Jobs\\J1\\G1\\P0.prt";
    CPartDoc part;
    part.DeleteContents();
    if (!part.LoadPart(path))
        return false;
    if (!shopdisktest::AddTiedPair(part, part.GetPartShape()->GetWebList(), planeType, planeType == 'H' ? 20.0 : 40.0,
                                   *shopdisktest::Tool(firstTool), *shopdisktest::Tool(secondTool), system))
        return false;
    for (const char* text : {"TIED-A", "TIED-B"}) {
        auto mark = std::make_unique<CStencilPattern>(20.0, 5.0, text, system);
        if (!part.AddStencil(mark))
            return false;
    }
    part.SetPathName(path, false);
    part.SetOwnFile(path);   // saved again over its own file
    return part.OnSaveDocument(path);
}

// The short names of the tools of P0's web patterns and the texts of its marks, in list order.
std::vector<std::string> WebToolsAndMarks()
{
    auto part = CPartDoc::LoadByName("J1", "G1", "P0", false);
    if (!part)
        return {"P0 does not load"};
    std::vector<std::string> names;
    for (const CPattern& pattern : part->GetPartShape()->GetWebList())
        names.push_back(pattern.GetTool() ? pattern.GetTool()->GetShortName() : "none");
    for (const CStencilPattern& mark : part->GetPartShape()->GetStencilList())
        names.push_back(mark.GetText());
    return names;
}

// Patterns of one place tie in a face's sorted list, and the disk holds them in the reverse of the
// part file's order. Read back over their file, each keeps its own tool (the look-alike of the
// part's system is the catalogue's, any other is taken from the file) and its place in the list,
// marks of one place keep theirs, and a second trip over the disk gives the bytes of the first.
TEST_F(LegacyConversionTest, TiedPatternsKeepTheirOwnToolsAndTheirOrderTripAfterTrip)
{
    const std::string feetInch = shopdisktest::SaveTool(1.0, 0);
    const std::string decimal = shopdisktest::SaveTool(1.0, 1);
    const std::string metric = shopdisktest::SaveTool(1.0, 2);
    const std::string own[] = {feetInch, decimal, metric};   // by measuring system
    const struct {
        char planeType;
        int system;
        std::string first, second;
        const char* taken;   // in the end list
    } cases[] = {
        {'H', 0, feetInch, decimal, "the tool of 1 of its patterns"},
        {'H', 1, metric, decimal, "the tool of 1 of its patterns"},
        {'H', 2, decimal, feetInch, "the tools of 2 of its patterns"},
        {'A', 0, metric, decimal, "the tools of 2 of its patterns"},
        {'A', 1, decimal, feetInch, "the tool of 1 of its patterns"},
        {'A', 2, feetInch, metric, "the tool of 1 of its patterns"},
    };
    const std::string path = "C:\\Kestrom\\Jobs\\J1\\G1\\P0.prt";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "plane " << c.planeType << ", system " << c.system << ", " << c.first
                                        << " and " << c.second);
        fs::remove_all(drives.C() / "Kestrom/Jobs");
        ASSERT_TRUE(SaveTiedPart(c.system, own[c.system], c.planeType, c.first, c.second));
        const std::vector<std::string> saved = WebToolsAndMarks();
        ASSERT_EQ(saved.size(), 4u + 3u);   // the sorted insert took every pattern and mark
        std::vector<Bytes> trips;
        for (int trip = 1; trip <= 2; ++trip) {
            fs::remove_all(drives.Root() / "D");
            CPartDosDisk::CreateDosDisk('D', "TIED", {path});
            fw::ScriptedMessages answers;
            answers->Answer(fw::IDYES).Answer(fw::IDOK);
            CPartDosDisk::ReadDosDisk("D:\\PART\\TIED.REC");
            ASSERT_EQ(answers->Shown().size(), 2u) << trip;
            const std::string& end = answers->Shown()[1].text;
            EXPECT_NE(end.find("Replaced (1):"), std::string::npos) << trip << "\n" << end;
            EXPECT_NE(end.find(path + ": " + c.taken), std::string::npos) << trip << "\n" << end;
            EXPECT_EQ(end.find("Tools not in the tool catalogue"), std::string::npos) << trip << "\n" << end;
            EXPECT_EQ(WebToolsAndMarks(), saved) << trip;
            trips.push_back(FileBytes(JobFile("J1/G1/P0.prt")));
        }
        EXPECT_TRUE(trips[1] == trips[0]);
    }
}

// The targets of the group that a conversion may not replace: what each converts, and its file.
const std::vector<std::pair<std::string, std::string>> kBlockedTargets = {
    {"The part J1 G1 P1 of D:\\PART\\GROUP.REC", "P1.prt"},
    {"The mult J1 G1 M 1 of D:\\MULT\\GROUP.REC", "M 1.mlt"},
};

// The group read back over itself, Yes to replacing, once its blocked targets are blocked: each
// is one line of the end list, with the cause the save gives (error, of its path), and no box of
// its own, and keeps its bytes; the other files are replaced.
void LegacyConversionTest::ExpectBlockedTargetsListed(const std::function<void(const fs::path&)>& block,
                                                      const std::function<std::string(const std::string&)>& error)
{
    PutGroup("as written");
    WriteDisk();
    PutGroup("changed since");
    const std::map<std::string, Bytes> changed = Group();
    for (const auto& [what, name] : kBlockedTargets)
        block(JobFile("J1/G1/" + name));

    messages->Answer(fw::IDYES).Answer(fw::IDOK);
    CMultDosDisk::ReadDosDisk("D:\\MULT\\GROUP.REC");
    ASSERT_EQ(messages->Shown().size(), 2u);   // the question and the end list
    const std::string& end = messages->Shown()[1].text;
    EXPECT_NE(end.find("Replaced (2):"), std::string::npos) << end;
    EXPECT_NE(end.find("Not converted (2):"), std::string::npos) << end;
    for (const auto& [what, name] : kBlockedTargets) {
        const std::string path = "C:\\Kestrom\\Jobs\\J1\\G1\\" + name;
        const std::string line = what + " could not be saved to " + path + ": " + error(path);
        const std::size_t at = end.find("\n" + line);
        ASSERT_NE(at, std::string::npos) << end;
        std::string rest = end;
        rest.erase(at, line.size() + 1);
        EXPECT_EQ(rest.find(path), std::string::npos) << name << " is named again\n" << end;
        EXPECT_EQ(FileBytes(JobFile("J1/G1/" + name)), changed.at(name)) << name;
    }
}

// A target that may not be replaced (read-only) is one line of the end list, with the cause the
// save gives; the other files are replaced.
TEST_F(LegacyConversionTest, AReadOnlyTargetIsOneLineOfTheEndListWithItsCause)
{
    ExpectBlockedTargetsListed(
        [](const fs::path& file) {
            fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        },
        [](const std::string& path) { return "ERROR: Access Denied -- On File " + path; });
}

// A target that another user (uid 1000) has replaced by a link of theirs to a file elsewhere is
// not converted through the link: one line of the end list naming the link's owner; the file the
// link leads to keeps its bytes and the link stays.
TEST_F(LegacyConversionTest, ATargetThatIsALinkOfAnotherUserIsOneLineOfTheEndList)
{
    if (const std::string why = other_user::Unavailable(); !why.empty())
        GTEST_SKIP() << why;
    const fs::path outside = drives.Root() / "outside";
    ExpectBlockedTargetsListed(
        [&](const fs::path& file) {
            fs::create_directories(outside);
            fs::rename(file, outside / file.filename());
            other_user::MakeLink(outside / file.filename(), file);
        },
        [](const std::string& path) {
            return "ERROR: " + path + " is a link of another user (" + other_user::Name() + ") -- On File " + path;
        });
    for (const auto& [what, name] : kBlockedTargets)
        EXPECT_EQ(fs::read_symlink(JobFile("J1/G1/" + name)), outside / name) << name;
}

// Files the end commit cannot place are listed as not converted, with their cause, not as written.
TEST_F(LegacyConversionTest, FilesTheCommitCannotPlaceAreNotConverted)
{
    PutGroup("as written");
    WriteDisk();
    fs::remove_all(drives.C() / "Kestrom/Jobs");
    TestFileEnv failing;
    failing.failing = fw::FileEnv::CommitStep::rename;
    messages->Answer(fw::IDOK);
    CPartDosDisk::ReadDosDisk("D:\\PART\\GROUP.REC");
    ASSERT_EQ(messages->Shown().size(), 1u);
    const std::string& end = messages->Shown()[0].text;
    EXPECT_EQ(fw::MessageIcon(messages->Shown()[0].type), fw::MB_ICONEXCLAMATION);
    EXPECT_NE(end.find("No file was written."), std::string::npos) << end;
    EXPECT_NE(end.find("Not converted (3):"), std::string::npos) << end;
    EXPECT_NE(end.find("could not be saved to C:\\Kestrom\\Jobs\\J1\\G1\\P0.prt: "), std::string::npos) << end;
    EXPECT_TRUE(TempDrives::Names(JobFile("J1/G1")).empty());
}

// A file replaced that would give what its record cannot hold, but whose new file the end commit
// cannot place, is neither replaced nor named as giving anything: it keeps its bytes and is one
// line of what was not converted.
TEST_F(LegacyConversionTest, AReplacementTheCommitCannotPlaceTakesNothingFromTheFileItWouldReplace)
{
    const std::string decimalTool = shopdisktest::SaveTool(13.0 / 16, 1);   // recorded as 13/16, as inchTool
    ASSERT_TRUE(shopdisktest::SavePart("P0", 0, decimalTool, "on the disk"));
    CPartDosDisk::CreateDosDisk('D', "GROUP", {"C:\\Kestrom\\Jobs\\J1\\G1\\P0.prt"});
    const Bytes before = FileBytes(JobFile("J1/G1/P0.prt"));
    TestFileEnv failing;
    failing.failing = fw::FileEnv::CommitStep::rename;
    messages->Answer(fw::IDYES).Answer(fw::IDOK);
    CPartDosDisk::ReadDosDisk("D:\\PART\\GROUP.REC");
    ASSERT_EQ(messages->Shown().size(), 2u);
    const std::string& end = messages->Shown()[1].text;
    const std::string path = "C:\\Kestrom\\Jobs\\J1\\G1\\P0.prt";
    EXPECT_NE(end.find("Not converted (1):\nThe part J1 G1 P0 of D:\\PART\\GROUP.REC could not be saved to " + path +
                       ": ERROR: Hardware IO Problem -- On File " + path),
              std::string::npos)
        << end;
    EXPECT_EQ(end.find("Taken from"), std::string::npos) << end;
    EXPECT_EQ(end.find("Replaced"), std::string::npos) << end;
    EXPECT_EQ(FileBytes(JobFile("J1/G1/P0.prt")), before);
}

TEST_F(LegacyConversionTest, ToolsTheCatalogueLacksAreListed)
{
    PutGroup("as written");
    WriteDisk();
    fs::remove_all(drives.C() / "Kestrom/Jobs");
    fs::remove(drives.C() / "Kestrom/Tools" / (mmTool + ".tl"));
    messages->Answer(fw::IDOK);
    CPartDosDisk::ReadDosDisk("D:\\PART\\GROUP.REC");
    ASSERT_EQ(messages->Shown().size(), 1u);
    const std::string& end = messages->Shown()[0].text;
    EXPECT_EQ(fw::MessageIcon(messages->Shown()[0].type), fw::MB_ICONEXCLAMATION);
    EXPECT_NE(end.find("Tools not in the tool catalogue, kept as the records describe them (1):\n"
                       "55_64RD, used by the part J1 G1 P1 of D:\\PART\\GROUP.REC, the part J1 G1 P2 of D:\\PART\\GROUP.REC"),
              std::string::npos)
        << end;
    EXPECT_NE(end.find("Written (3):"), std::string::npos) << end;
}

// A tool the catalogue lacks is listed as kept as its record describes it only for a part that
// keeps it so: a part whose replaced file gives the tool is named as taking it from that file.
TEST_F(LegacyConversionTest, AToolTheFileReplacedGivesIsNotListedAsKeptFromTheRecord)
{
    const std::string decimalTool = shopdisktest::SaveTool(13.0 / 16, 1);   // recorded as 13/16, as inchTool
    const std::string path = "C:\\Kestrom\\Jobs\\J1\\G1\\P0.prt";
    const struct {
        const char* name;
        double startXSince;   // where the file's patterns stand when the disk is read back
        std::string listed;   // in the end list
        std::string notListed;
    } cases[] = {
        {"kept as written", 2.5,
         "Taken from the files replaced, which the records cannot hold (1):\n" + path + ": the tools of 2 of its patterns",
         "Tools not in the tool catalogue"},
        {"moved since", 3.5,
         "Tools not in the tool catalogue, kept as the records describe them (1):\n13_16RD, used by the part J1 G1 P0 "
         "of D:\\PART\\GROUP.REC",
         "Taken from"},
    };
    for (const auto& c : cases) {
        fs::remove_all(drives.C() / "Kestrom/Jobs");
        fs::remove_all(drives.Root() / "D");
        shopdisktest::SaveTool(13.0 / 16, 0);
        shopdisktest::SaveTool(13.0 / 16, 1);
        ASSERT_TRUE(shopdisktest::SavePart("P0", 0, decimalTool, "on the disk")) << c.name;
        CPartDosDisk::CreateDosDisk('D', "GROUP", {path});
        ASSERT_TRUE(shopdisktest::SavePart("P0", 0, decimalTool, "on the disk", c.startXSince)) << c.name;
        for (const std::string& tool : {inchTool, decimalTool})   // the catalogue has no 13/16 tool now
            ASSERT_TRUE(fs::remove(drives.C() / "Kestrom/Tools" / (tool + ".tl"))) << c.name;

        fw::ScriptedMessages answers;
        answers->Answer(fw::IDYES).Answer(fw::IDOK);
        CPartDosDisk::ReadDosDisk("D:\\PART\\GROUP.REC");
        ASSERT_EQ(answers->Shown().size(), 2u) << c.name;
        const std::string& end = answers->Shown()[1].text;
        EXPECT_NE(end.find(c.listed), std::string::npos) << c.name << "\n" << end;
        EXPECT_EQ(end.find(c.notListed), std::string::npos) << c.name << "\n" << end;
    }
}

// A detail file that cannot be opened ends the reading of the part records, and the end list says
// which part it stopped at.
TEST_F(LegacyConversionTest, AMissingDetailFileEndsThePartRecordsAndSaysWhere)
{
    PutGroup("as written");
    WriteDisk();
    fs::remove(Disk("PART/HOLE/GROUP.REC"));
    fs::remove_all(drives.C() / "Kestrom/Jobs");
    messages->Answer(fw::IDOK);
    CPartDosDisk::ReadDosDisk("D:\\PART\\GROUP.REC");
    ASSERT_EQ(messages->Shown().size(), 1u);
    const std::string& end = messages->Shown()[0].text;
    EXPECT_NE(end.find("Not converted (2):\nERROR: File Not Found -- On File D:\\PART\\HOLE\\GROUP.REC\n"
                       "The part J1 G1 P0 of D:\\PART\\GROUP.REC is not converted, nor the part records after it."),
              std::string::npos)
        << end;
    EXPECT_FALSE(fs::exists(JobFile("J1/G1/P0.prt")));
}

// Damage done to one file of the written disk.
struct Damage {
    const char* name;
    const char* file;                              // below D:
    std::function<void(std::string&)> change;
    const char* told;                              // in the end list
    std::vector<std::string> converted;            // the job folder afterwards
};

// The offset of the first occurrence of the text; fails the test when there is none.
std::size_t At(const std::string& bytes, const std::string& text)
{
    const std::size_t at = bytes.find(text);
    EXPECT_NE(at, std::string::npos) << text;
    return at == std::string::npos ? 0 : at;
}

void PutDouble(std::string& bytes, std::size_t offset, double value) { std::memcpy(&bytes[offset], &value, 8); }
void PutU16(std::string& bytes, std::size_t offset, std::uint16_t value) { std::memcpy(&bytes[offset], &value, 2); }

TEST_F(LegacyConversionTest, ADamagedDiskIsNamedInTheEndListAndTheRestIsConverted)
{
    const std::string p1 = "J1        G1        P1";
    const Damage damages[] = {
        {"a plane direction no part may hold", "PART/HOLE/GROUP.REC",
         [](std::string& b) { b[At(b, "++")] = '*'; },
         "The part J1 G1 P0 of D:\\PART\\GROUP.REC is not converted: its holes, layouts or stencil marks cannot be "
         "read: A pattern record with the reference plane directions * + and type A is not valid.",
         {"M 1.mlt", "P1.prt", "P2.prt"}},
        {"a part length beyond the range of lengths", "PART/GROUP.REC",
         [&](std::string& b) { PutDouble(b, At(b, p1) + 34, 1e308); },
         "of D:\\PART\\GROUP.REC cannot be read: A length at offset 34 of the record is beyond 1000000 inches.",
         {"M 1.mlt", "P0.prt", "P2.prt"}},
        {"a pattern of too many elements", "PART/HOLE/GROUP.REC",
         [](std::string& b) {
             const std::size_t record = At(b, "++") - 16;
             PutU16(b, record + 51, 32771);
             PutU16(b, record + 61, 2);
         },
         "A pattern record of 32771 x 2 elements is not valid.", {"M 1.mlt", "P1.prt", "P2.prt"}},
        {"a part list cut short", "MULT/PARTLIST/GROUP.REC",
         [](std::string& b) { b.resize(b.size() / 2); },
         "The mult J1 G1 M 1 of D:\\MULT\\GROUP.REC is not converted", {"P0.prt", "P1.prt", "P2.prt"}},
        {"an index of nothing but 0xFF", "PART/GROUP.NDX",
         [](std::string& b) { std::fill(b.begin(), b.end(), '\xFF'); },
         "D:\\PART\\GROUP", {"M 1.mlt"}},
    };
    PutGroup("as written");
    WriteDisk();
    std::map<std::string, std::string> good;
    for (const auto& entry : fs::recursive_directory_iterator(drives.Root() / "D"))
        if (entry.is_regular_file())
            good[fs::relative(entry.path(), drives.Root() / "D").string()] = TempDrives::Get(entry.path());
    for (const Damage& d : damages) {
        for (const auto& [file, bytes] : good)
            TempDrives::Put(drives.Root() / "D" / file, bytes);
        std::string bytes = good.at(d.file);
        d.change(bytes);
        TempDrives::Put(drives.Root() / "D" / d.file, bytes);
        fs::remove_all(drives.C() / "Kestrom/Jobs");

        fw::ScriptedMessages answers(fw::ScriptedMessageService::WhenUnscripted::AnswerDefault);
        EXPECT_NO_THROW(CMultDosDisk::ReadDosDisk("D:\\MULT\\GROUP.REC")) << d.name;
        ASSERT_EQ(answers->Shown().size(), 1u) << d.name;
        const std::string& end = answers->Shown()[0].text;
        EXPECT_NE(end.find(d.told), std::string::npos) << d.name << "\n" << end;
        EXPECT_EQ(fw::MessageIcon(answers->Shown()[0].type), fw::MB_ICONEXCLAMATION) << d.name;
        const std::vector<std::string> converted =
            fs::exists(JobFile("J1/G1")) ? TempDrives::Names(JobFile("J1/G1")) : std::vector<std::string>{};
        EXPECT_EQ(converted, d.converted) << d.name << "\n" << end;
        if (fs::exists(JobFile("J1/G1")))
            ExpectGroupLoads(JobFile("J1/G1"));
    }
}

// A run left before Finish (by an exception) asks nothing and saves nothing.
TEST_F(LegacyConversionTest, ARunLeftBeforeItsEndAsksAndSavesNothing)
{
    PutGroup("as written");
    WriteDisk();
    fs::remove_all(drives.C() / "Kestrom/Jobs");
    {
        LegacyConversion run;
        CPartDosDisk::ConvertRecords("D:\\PART\\GROUP.REC", run);
    }
    EXPECT_TRUE(messages->Shown().empty());
    EXPECT_FALSE(fs::exists(JobFile("J1/G1")));
}

} // namespace
