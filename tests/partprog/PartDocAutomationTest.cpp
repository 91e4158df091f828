/*
 * Tests the part document's automation interface, created through the class registry by program
 * id, against shape files the fixture writes to a temporary C drive. Most tests make a fresh
 * object and give it a catalog shape through SetPartData. They then drive pattern,
 * reference-plane, stencil and save calls, checking the status code, the error-info text, the
 * document's state read through CPartDoc, and the files left on disk. Refused arguments are
 * expected to return E_INVALIDARG and change nothing. Most tests end by checking that no message
 * was shown, so every outcome must come back through return codes and error info alone.
 */
#include "partprog/PartDoc.h"

#include "model/ModelClasses.h"

#include "fw/core/AppProfile.h"
#include "fw/core/Component.h"
#include "fw/core/MessageService.h"
#include "fw/core/SaneLength.h"

#include "tests/fw/ChildProcess.h"
#include "tests/fw/TempDrives.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/support/ColleaguesFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include <sys/stat.h>

namespace modeltest {

namespace {

// The exact error-info text expected after a pattern or stencil call on a part that has no shape
// yet.
constexpr const char* kNoShapeYet = "The part has no shape yet: give SetPartData a shape of the catalog first.";

// W 12X26: D 12, BF 4 (decimal inch); L 4X4X0.5: D 4, BF 4; TS 4X4: D 4, BF 3.
Bytes ShapeFile(const std::string& type, const std::string& size, std::uint64_t depth, std::uint64_t width, int kind)
{
    // Builds a catalog shape record from the type, size, depth, width and kind; every other
    // dimension is the same constant for all three shapes.
    return Cat({Str(type), Str(size), Dim(depth, 'D'), Dim(k0_5, 'D'), Dim(width, 'D'), Dim(k1, 'D'), Dim(k2, 'D'),
                Le64(k26), Str(""), Le32(std::uint32_t(kind)), Le32(1)});
}

// Each test gets a fresh application profile, temporary drives holding three shape files, a
// scripted message service and the part document class registered. The destructor undoes the
// registration and restores the profile.
class PartDocAutomationTest : public testing::Test {
protected:
    // SetAppProfile(nullptr) hands back the profile in force; it is kept in profile so the
    // destructor can put it back after the test.
    PartDocAutomationTest() : profile(fw::SetAppProfile(nullptr))
    {
        RegisterModelClasses();
        Put("W 12X26", ShapeFile("W ", "12X26", k12, k4, shapeBeam));
        Put("L 4X4X0.5", ShapeFile("L ", "4X4X0.5", k4, k4, shapeAngle));
        Put("TS4X4", ShapeFile("TS", "4X4", k4, k3, shapeTube));
        // Create asks the registry for "varnex.partdoc", which the tests expect to reach this
        // factory; the destructor unregisters it so the next test starts from the same registry.
        fw::ClassRegistry::Instance().Register(IPartDoc::kClassId, IPartDoc::kProgId, CPartDoc::CreateAutomationObject);
    }
    ~PartDocAutomationTest() override
    {
        fw::ClassRegistry::Instance().Unregister(IPartDoc::kClassId);
        fw::SetAppProfile(std::move(profile));
    }
    void Put(const std::string& name, const Bytes& bytes) const
    {
        // A shape file is named by its catalog designation, type then size: type "W " and size
        // "12X26" give "W 12X26.shp", and type "TS" with "4X4" gives "TS4X4.shp". Each goes in
        // C:\Kestrom\Shapes on the temporary drive.
        TempDrives::Put(drives.C() / "Kestrom/Shapes" / (name + ".shp"), std::string(bytes.begin(), bytes.end()));
    }
    // Returns null if the registry cannot make the object, so callers assert on the pointer before
    // using it.
    static std::unique_ptr<IPartDoc> Create() { return fw::ClassRegistry::Instance().CreateAs<IPartDoc>("varnex.partdoc"); }
    // Gives the part job J1, group G1, mark B1, quantity 2, length 240 and grade A36. Saving it
    // therefore lands at C:\Kestrom\Jobs\J1\G1\B1.prt, the path several tests rebuild by hand.
    static fw::HRESULT SetW(IPartDoc& part, const std::string& type = "W ", const std::string& size = "12X26",
                            int system = 0)
    {
        return part.SetPartData("J1", "G1", "B1", 2, 240, type, size, "A36", "", 0, "", "", std::int16_t(system), 0);
    }
    // A reference dynamic_cast throws std::bad_cast when the object is not a CPartDoc, failing the
    // test rather than reading through a wrong type.
    static CPartDoc& Doc(IPartDoc& part) { return dynamic_cast<CPartDoc&>(part); }

    // The profile that was in force before the test, restored by the destructor.
    std::unique_ptr<fw::Profile> profile;
    // Temporary drives; C() is the directory standing for C:\.
    TempDrives drives;
    // Scripted message service; tests check through Shown() that nothing was put in front of a
    // user.
    fw::ScriptedMessages messages;
};

using Call = std::function<fw::HRESULT(IPartDoc&)>;

// Holes of a 13/16 round tool at X 2; layouts at X 2.
Call Hole(fw::HRESULT (IPartDoc::*method)(double, double, double, double, std::int16_t, std::int16_t, double, double,
                                          const std::string&, std::int16_t))
{
    // Arguments in order are start X 2, start U 1, X increment 4, U increment 1, X count 3, U
    // count 1, tool size 0.8125, then the tool's type and flag. The type is given as lower-case
    // "rd", yet the tests expect "RD" back from the stored tool.
    return [method](IPartDoc& p) { return (p.*method)(2, 1, 4, 1, 3, 1, 0.8125, 0, "rd", 0); };
}
Call HoleEx(fw::HRESULT (IPartDoc::*method)(double, double, double, double, std::int16_t, std::int16_t, double, double,
                                            const std::string&, std::int16_t, std::int16_t))
{
    // Takes the same arguments as Hole plus a last one, 2, which the tests expect back as the
    // tool's measuring system; 3 is refused.
    return [method](IPartDoc& p) { return (p.*method)(2, 1, 4, 1, 3, 1, 0.8125, 0, "rd", 0, 2); };
}
Call Layout(fw::HRESULT (IPartDoc::*method)(double, double, double, double, std::int16_t, std::int16_t))
{
    // Takes the same six placement arguments as Hole, with no tool.
    return [method](IPartDoc& p) { return (p.*method)(2, 1, 4, 1, 3, 1); };
}

} // namespace

// Each pattern method must refuse a part with no shape, then add exactly one pattern to its own
// face. It must also refuse the same pattern a second time.
TEST_F(PartDocAutomationTest, EveryPatternMethodAddsToItsFace)
{
    // Expected result per method. Near, far and near-far flange variants all land on the same
    // flange face, and layouts carry an empty tool type with system 0.
    const struct {
        const char* name;
        Call call;
        int face;
        int operation;
        const char* toolType;
        int toolSystem;
    } cases[] = {
        {"SetWebHole", Hole(&IPartDoc::SetWebHole), faceWeb, CPattern::hole, "RD", 0},
        {"SetWebLayout", Layout(&IPartDoc::SetWebLayout), faceWeb, CPattern::frontLayout, "", 0},
        {"SetTFNearHole", Hole(&IPartDoc::SetTFNearHole), faceTopFlange, CPattern::hole, "RD", 0},
        {"SetTFNearLayout", Layout(&IPartDoc::SetTFNearLayout), faceTopFlange, CPattern::frontLayout, "", 0},
        {"SetTFFarHole", Hole(&IPartDoc::SetTFFarHole), faceTopFlange, CPattern::hole, "RD", 0},
        {"SetTFFarLayout", Layout(&IPartDoc::SetTFFarLayout), faceTopFlange, CPattern::frontLayout, "", 0},
        {"SetTFNearFarHole", Hole(&IPartDoc::SetTFNearFarHole), faceTopFlange, CPattern::hole, "RD", 0},
        {"SetTFNearFarLayout", Layout(&IPartDoc::SetTFNearFarLayout), faceTopFlange, CPattern::frontLayout, "", 0},
        {"SetBFNearHole", Hole(&IPartDoc::SetBFNearHole), faceBottomFlange, CPattern::hole, "RD", 0},
        {"SetBFNearLayout", Layout(&IPartDoc::SetBFNearLayout), faceBottomFlange, CPattern::frontLayout, "", 0},
        {"SetBFFarHole", Hole(&IPartDoc::SetBFFarHole), faceBottomFlange, CPattern::hole, "RD", 0},
        {"SetBFFarLayout", Layout(&IPartDoc::SetBFFarLayout), faceBottomFlange, CPattern::frontLayout, "", 0},
        {"SetBFNearFarHole", Hole(&IPartDoc::SetBFNearFarHole), faceBottomFlange, CPattern::hole, "RD", 0},
        {"SetBFNearFarLayout", Layout(&IPartDoc::SetBFNearFarLayout), faceBottomFlange, CPattern::frontLayout, "", 0},
        {"SetWebHiddenLayout", Layout(&IPartDoc::SetWebHiddenLayout), faceWeb, CPattern::backLayout, "", 0},
        {"SetTFNearHiddenLayout", Layout(&IPartDoc::SetTFNearHiddenLayout), faceTopFlange, CPattern::backLayout, "", 0},
        {"SetTFFarHiddenLayout", Layout(&IPartDoc::SetTFFarHiddenLayout), faceTopFlange, CPattern::backLayout, "", 0},
        {"SetTFNearFarHiddenLayout", Layout(&IPartDoc::SetTFNearFarHiddenLayout), faceTopFlange, CPattern::backLayout, "", 0},
        {"SetBFNearHiddenLayout", Layout(&IPartDoc::SetBFNearHiddenLayout), faceBottomFlange, CPattern::backLayout, "", 0},
        {"SetBFFarHiddenLayout", Layout(&IPartDoc::SetBFFarHiddenLayout), faceBottomFlange, CPattern::backLayout, "", 0},
        {"SetBFNearFarHiddenLayout", Layout(&IPartDoc::SetBFNearFarHiddenLayout), faceBottomFlange, CPattern::backLayout, "", 0},
        {"SetWeb2Hole", Hole(&IPartDoc::SetWeb2Hole), faceWeb2, CPattern::hole, "RD", 0},
        {"SetWebHoleEx", HoleEx(&IPartDoc::SetWebHoleEx), faceWeb, CPattern::hole, "RD", 2},
        {"SetTFNearHoleEx", HoleEx(&IPartDoc::SetTFNearHoleEx), faceTopFlange, CPattern::hole, "RD", 2},
        {"SetTFFarHoleEx", HoleEx(&IPartDoc::SetTFFarHoleEx), faceTopFlange, CPattern::hole, "RD", 2},
        {"SetTFNearFarHoleEx", HoleEx(&IPartDoc::SetTFNearFarHoleEx), faceTopFlange, CPattern::hole, "RD", 2},
        {"SetBFNearHoleEx", HoleEx(&IPartDoc::SetBFNearHoleEx), faceBottomFlange, CPattern::hole, "RD", 2},
        {"SetBFFarHoleEx", HoleEx(&IPartDoc::SetBFFarHoleEx), faceBottomFlange, CPattern::hole, "RD", 2},
        {"SetBFNearFarHoleEx", HoleEx(&IPartDoc::SetBFNearFarHoleEx), faceBottomFlange, CPattern::hole, "RD", 2},
        {"SetWeb2HoleEx", HoleEx(&IPartDoc::SetWeb2HoleEx), faceWeb2, CPattern::hole, "RD", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object per case, so the face counts below start from zero.
        auto part = Create();
        ASSERT_NE(part, nullptr);
        // No SetPartData yet, so the part has no shape and the call must fail with the kNoShapeYet
        // text.
        EXPECT_EQ(c.call(*part), fw::E_UNEXPECTED);
        EXPECT_EQ(fw::GetErrorInfo(), kNoShapeYet);
        // Measuring system 1 is set here so the pattern's start X can later be checked to carry
        // units 1.
        ASSERT_EQ(SetW(*part, "W ", "12X26", 1), fw::S_OK);
        // Plane type "B" differs from the default 'A', so the pattern's plane type shows it took
        // the document's current plane.
        ASSERT_EQ(part->RefPlane(10, 0, 0, 0, "+", "+", "B"), fw::S_OK);
        EXPECT_EQ(c.call(*part), fw::S_OK);
        EXPECT_EQ(c.call(*part), fw::E_FAIL);   // the same pattern again: refused
        CPartShape& shape = *Doc(*part).GetPartShape();
        // Only the expected face may hold a pattern; a method writing to the wrong face fails this
        // for both faces.
        for (int face : {faceWeb, faceTopFlange, faceBottomFlange, faceWeb2})
            EXPECT_EQ(shape.GetFaceList(face)->GetCount(), face == c.face ? 1u : 0u) << face;
        const CPattern& pattern = *shape.GetFaceList(c.face)->GetHead();
        EXPECT_EQ(pattern.GetOperation(), c.operation);
        EXPECT_EQ(pattern.GetStartX().GetUnits(), 1);   // the document's measuring system
        EXPECT_EQ(pattern.GetRefPlane().GetPatternType(), 'B');
        // Asserted, not expected, because the next lines dereference the tool.
        ASSERT_NE(pattern.GetTool(), nullptr);
        EXPECT_EQ(pattern.GetTool()->GetType(), c.toolType);
        EXPECT_EQ(pattern.GetTool()->GetMeasuringSystem(), c.toolSystem);
        EXPECT_TRUE(Doc(*part).IsModified());
    }
    // None of the refusals above may have shown a message.
    EXPECT_TRUE(messages->Shown().empty());
}

// Each refused call must return E_INVALIDARG and leave mark, job, plane and lists as SetW left
// them.
TEST_F(PartDocAutomationTest, InvalidArgumentsChangeNothing)
{
    auto part = Create();
    // The shape is set first, so every refusal below comes from its arguments and not from a
    // missing shape.
    ASSERT_EQ(SetW(*part), fw::S_OK);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // "long job" is 11 characters and refused, while a 10-character job is accepted elsewhere.
    // Mark, job and group texts that are path pieces ("\\", "..", "C:") are refused. A count of
    // 10001 is refused while 9999 is accepted elsewhere.
    const std::pair<const char*, Call> cases[] = {
        {"count X 0", [](IPartDoc& p) { return p.SetWebHole(2, 1, 4, 1, 0, 1, 0.8125, 0, "RD", 0); }},
        {"count U -1", [](IPartDoc& p) { return p.SetWebLayout(2, 1, 4, 1, 1, -1); }},
        {"too many", [](IPartDoc& p) { return p.SetWebLayout(2, 1, 4, 1, 10001, 1); }},
        {"NaN X", [nan](IPartDoc& p) { return p.SetWebLayout(nan, 1, 4, 1, 1, 1); }},
        {"NaN tool", [nan](IPartDoc& p) { return p.SetWebHole(2, 1, 4, 1, 1, 1, nan, 0, "RD", 0); }},
        {"tool system 3", [](IPartDoc& p) { return p.SetWebHoleEx(2, 1, 4, 1, 1, 1, 1, 0, "RD", 0, 3); }},
        {"plane type", [](IPartDoc& p) { return p.RefPlane(0, 0, 0, 0, "+", "+", "X"); }},
        {"plane direction", [](IPartDoc& p) { return p.RefPlane(0, 0, 0, 0, "*", "+", "A"); }},
        {"plane NaN", [nan](IPartDoc& p) { return p.RefPlane(nan, 0, 0, 0, "+", "+", "A"); }},
        {"stencil NaN", [nan](IPartDoc& p) { return p.SetWebStencil(nan, 0, "A"); }},
        {"mark with '\\'", [](IPartDoc& p) { return p.SetPartData("J1", "G1", "A\\B", 1, 1, "W ", "12X26", "", "", 0, "", "", 0, 0); }},
        {"job ..", [](IPartDoc& p) { return p.SetPartData("..", "G1", "B1", 1, 1, "W ", "12X26", "", "", 0, "", "", 0, 0); }},
        {"group C:", [](IPartDoc& p) { return p.SetPartData("J1", "C:", "B1", 1, 1, "W ", "12X26", "", "", 0, "", "", 0, 0); }},
        {"long job", [](IPartDoc& p) { return p.SetPartData("JOBNAME1234", "G1", "B1", 1, 1, "W ", "12X26", "", "", 0, "", "", 0, 0); }},
        {"quantity -1", [](IPartDoc& p) { return p.SetPartData("J1", "G1", "B1", -1, 1, "W ", "12X26", "", "", 0, "", "", 0, 0); }},
        {"length NaN", [nan](IPartDoc& p) { return p.SetPartData("J1", "G1", "B1", 1, nan, "W ", "12X26", "", "", 0, "", "", 0, 0); }},
    };
    // All cases run on the same part, so a case that wrongly succeeded would show in the checks
    // below.
    for (const auto& [name, call] : cases)
        EXPECT_EQ(call(*part), fw::E_INVALIDARG) << name;
    const CPartDoc& doc = Doc(*part);
    EXPECT_EQ(doc.GetMark(), "B1");
    EXPECT_EQ(doc.GetJob(), "J1");
    // 'A' is the default plane type; the "plane type" and "plane direction" cases must not have
    // changed it.
    EXPECT_EQ(doc.GetRefPlane().patternType, 'A');
    EXPECT_EQ(doc.GetPartShape()->GetWebList().GetCount(), 0u);
    EXPECT_EQ(doc.GetPartShape()->GetStencilList().GetCount(), 0u);
}

// Any quantity from 0 and any measuring system: one outside 0 to 2 is imperial. The part saves
// and loads with every field as given.
TEST_F(PartDocAutomationTest, SetPartDataTakesQuantityZeroAndMapsAnUnknownSystemToImperial)
{
    // stored is the measuring system read back; unit is the length's unit letter. For example,
    // system 1 gives 'D', 2 gives 'M', and 0, 3, -1 and 32767 all give 0 with 'E'.
    const struct {
        std::int16_t quantity, system;
        int stored;
        char unit;
    } cases[] = {{0, 0, 0, 'E'},  {0, 1, 1, 'D'},       {32767, 2, 2, 'M'},
                 {0, 3, 0, 'E'},  {5, -1, 0, 'E'},      {0, 32767, 0, 'E'}};
    // SetPartData's job, group and mark J1, G1 and B1 decide this path.
    const std::string path = "C:\\Kestrom\\Jobs\\J1\\G1\\B1.prt";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quantity << " " << c.system);
        // A new object refuses to replace a part file it neither read nor saved, so the previous
        // case's file is removed first.
        std::filesystem::remove(drives.C() / "Kestrom/Jobs/J1/G1/B1.prt");
        auto part = Create();
        ASSERT_EQ(part->SetPartData("J1", "G1", "B1", c.quantity, 120, "W ", "12X26", "A36", "F1", 1, "RA", "RB",
                                    c.system, 1),
                  fw::S_OK);
        ASSERT_EQ(part->SetWebHole(2, 1, 4, 1, 3, 1, 0.8125, 0, "RD", 0), fw::S_OK);
        ASSERT_EQ(part->SavePart(), fw::S_OK);
        // Loaded into a plain CPartDoc, not through the registry, to read the header as stored.
        CPartDoc reread;
        ASSERT_TRUE(reread.LoadPart(path));
        const PartRecord& h = reread.Header();
        EXPECT_EQ(h.jobId, "J1");
        EXPECT_EQ(h.group, "G1");
        EXPECT_EQ(h.mark, "B1");
        // Quantity 32767, the largest int16, must survive into the unsigned field unchanged.
        EXPECT_EQ(h.quantity, std::uint32_t(c.quantity));
        EXPECT_EQ(h.length.GetValue(), 120.0);
        EXPECT_EQ(h.length.GetUnitLetter(), c.unit);
        EXPECT_EQ(h.shapeDesctp, "W ");
        EXPECT_EQ(h.shapeDesc, "12X26");
        EXPECT_EQ(h.grade, "A36");
        EXPECT_EQ(h.fabCode, "F1");
        EXPECT_EQ(h.measureWebDepth, 1);
        EXPECT_EQ(h.remarkA, "RA");
        EXPECT_EQ(h.remarkB, "RB");
        EXPECT_EQ(h.measuringSystem, c.stored);
        EXPECT_EQ(h.channelLeg, 1);
        EXPECT_EQ(reread.GetPartShape()->GetWebList().GetCount(), 1u);
    }
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(PartDocAutomationTest, RefPlaneTakesTheFirstCharacterOfEachText)
{
    // stored joins X direction, U direction and type, one character each. For example, "-x", "+u"
    // and "Centre" give "-+C": only each first character counts.
    const struct {
        const char* dirX;
        const char* dirU;
        const char* type;
        fw::HRESULT status;
        const char* stored;   // X direction, U direction, type; unchanged ("+-C") when refused
    } cases[] = {
        {"+", "-", "B", fw::S_OK, "+-B"},
        {"-x", "+u", "Centre", fw::S_OK, "-+C"},
        {"--", "++", "AB", fw::S_OK, "-+A"},
        {"", "+", "A", fw::E_INVALIDARG, "+-C"},
        {"+", "", "A", fw::E_INVALIDARG, "+-C"},
        {"+", "+", "", fw::E_INVALIDARG, "+-C"},
        {"x+", "+", "A", fw::E_INVALIDARG, "+-C"},
        {"+", "+", "above", fw::E_INVALIDARG, "+-C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dirX) + "|" + c.dirU + "|" + c.type);
        auto part = Create();
        // Sets the plane every case starts from: start X 1, run 0, directions "+" and "-", type C.
        ASSERT_EQ(part->RefPlane(1, 2, 0, 0, "+", "-", "C"), fw::S_OK);
        // Refused cases have an empty text, a first character other than + or -, or a type whose
        // first letter is not accepted. "above" is refused while "AB" is taken, so the letter's
        // case matters.
        EXPECT_EQ(part->RefPlane(3, 4, 1, 2, c.dirX, c.dirU, c.type), c.status);
        const CPartDoc::RefPlaneData& plane = Doc(*part).GetRefPlane();
        EXPECT_EQ(std::string({plane.directionX, plane.directionU, plane.patternType}), c.stored);
        // The fourth argument is the run. On refusal, start X and run must keep 1 and 0 from the
        // first call.
        EXPECT_EQ(plane.startX, c.status == fw::S_OK ? 3 : 1);
        EXPECT_EQ(plane.run, c.status == fw::S_OK ? 2 : 0);
    }
}

// A part whose folder name is longer than the header's job field must save back to the file it was
// opened from, not to a folder rebuilt from the header.
TEST_F(PartDocAutomationTest, APartInAFolderLongerThanANameSavesBackToItsFile)
{
    auto part = Create();
    // "LONGJOBNAM" has 10 characters, the most the job field accepts.
    ASSERT_EQ(part->SetPartData("LONGJOBNAM", "G1", "B1", 2, 240, "W ", "12X26", "A36", "", 0, "", "", 0, 0), fw::S_OK);
    ASSERT_EQ(part->SavePart(), fw::S_OK);
    const std::filesystem::path cut = drives.C() / "Kestrom/Jobs/LONGJOBNAM";
    // The file moves to a folder named with 12 characters; the header inside still says
    // LONGJOBNAM.
    const std::filesystem::path file = drives.C() / "Kestrom/Jobs/LONGJOBNAME12/G1/B1.prt";
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::rename(cut / "G1/B1.prt", file);
    std::filesystem::remove_all(cut);
    // Kept so the test can show that the save below really rewrote this file.
    const std::string stored = TempDrives::Get(file);

    CPartDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument("C:\\Kestrom\\Jobs\\LONGJOBNAME12\\G1\\B1.prt"));
    EXPECT_EQ(doc.GetJob(), "LONGJOBNAM");   // the header holds the first 10 characters
    PartRecord record = doc.GetPartRecord();
    EXPECT_EQ(record.jobId, "LONGJOBNAM");
    record.quantity = 5;
    ASSERT_TRUE(doc.SetPartRecord(record));
    ASSERT_TRUE(doc.OnFileSave());
    EXPECT_NE(TempDrives::Get(file), stored);
    // Saving must not recreate the folder named after the 10-character job.
    EXPECT_FALSE(std::filesystem::exists(cut));
    EXPECT_TRUE(messages->Shown().empty());
}

// The stencil U position is clamped per shape. On W 12X26, U 20 becomes 4 while U 3 is kept; on L
// 4X4X0.5, 20 becomes 4; on PL D0.5X12, 20 becomes 12; on TS 4X4, 20 is kept.
TEST_F(PartDocAutomationTest, StencilUClamp)
{
    const struct {
        const char* type;
        const char* size;
        double u;
        double expected;
    } cases[] = {
        {"W ", "12X26", 20, 4},   {"W ", "12X26", 3, 3},   // flange width 4
        {"L ", "4X4X0.5", 20, 4}, {"PL", "D0.5X12", 20, 12},   // depth
        {"TS", "4X4", 20, 20},                                 // any other shape: unchanged
    };
    for (const auto& c : cases) {
        auto part = Create();
        ASSERT_EQ(SetW(*part, c.type, c.size), fw::S_OK) << c.type;
        // X is 10, 20 and 30 as the list grows, so the three stencils with text B1 differ in
        // position. The last lines show that the same X, U and text on another face is refused.
        for (auto method : {&IPartDoc::SetWebStencil, &IPartDoc::SetTFStencil, &IPartDoc::SetBFStencil})
            EXPECT_EQ(((*part).*method)(10 * double(Doc(*part).GetPartShape()->GetStencilList().GetCount() + 1), c.u, "B1"),
                      fw::S_OK);
        const CStencilPatternList& marks = Doc(*part).GetPartShape()->GetStencilList();
        ASSERT_EQ(marks.GetCount(), 3u) << c.type;
        // All three share U, so the head's U shows the clamp for the shape.
        EXPECT_EQ(marks.GetHead()->GetU().GetValue(), c.expected) << c.type;
    }
    auto part = Create();
    EXPECT_EQ(part->SetWebStencil(1, 1, "A"), fw::E_UNEXPECTED);
    EXPECT_EQ(fw::GetErrorInfo(), kNoShapeYet);
    ASSERT_EQ(SetW(*part), fw::S_OK);
    // An empty stencil text returns E_FAIL, not E_INVALIDARG.
    EXPECT_EQ(part->SetWebStencil(1, 1, ""), fw::E_FAIL);
    EXPECT_EQ(part->SetWebStencil(1, 1, "A"), fw::S_OK);
    EXPECT_EQ(part->SetTFStencil(1, 1, "A"), fw::E_FAIL);   // the same mark
}

// A shape missing from the catalog makes SetPartData return E_FAIL. The other fields, such as
// mark, length and measuring system, are still applied, and the old shape and its patterns stay.
TEST_F(PartDocAutomationTest, SetPartDataWithAMissingShapeKeepsTheOldDesignation)
{
    auto part = Create();
    ASSERT_EQ(SetW(*part), fw::S_OK);
    ASSERT_EQ(part->SetWebLayout(2, 1, 4, 1, 1, 1), fw::S_OK);
    // System 2 here is what makes the length's unit letter 'M' below.
    EXPECT_EQ(part->SetPartData("J2", "G2", "B2", 3, 120, "W ", "99X99", "", "", 0, "", "", 2, 0), fw::E_FAIL);
    const CPartDoc& doc = Doc(*part);
    EXPECT_EQ(doc.Header().shapeDesc, "12X26");
    EXPECT_EQ(doc.GetPartShape()->GetDesc(), "12X26");
    EXPECT_EQ(doc.GetMark(), "B2");
    EXPECT_EQ(doc.Header().length.GetValue(), 120.0);
    EXPECT_EQ(doc.Header().length.GetUnitLetter(), 'M');
    EXPECT_EQ(doc.GetPartShape()->GetWebList().GetCount(), 1u);

    // With no earlier shape, a missing one leaves no shape at all, and saving is refused with
    // kNoShape.
    auto fresh = Create();
    EXPECT_EQ(fresh->SetPartData("J2", "G2", "B2", 3, 120, "W ", "99X99", "", "", 0, "", "", 0, 0), fw::E_FAIL);
    EXPECT_EQ(Doc(*fresh).GetPartShape(), nullptr);
    EXPECT_EQ(fresh->SavePart(), fw::E_UNEXPECTED);
    EXPECT_EQ(fw::GetErrorInfo(), CPartDoc::kNoShape);
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(PartDocAutomationTest, SavePartAndGetSpecification)
{
    auto part = Create();
    ASSERT_EQ(SetW(*part), fw::S_OK);
    ASSERT_EQ(part->SetWebHole(2, 1, 4, 1, 3, 1, 0.8125, 0, "RD", 0), fw::S_OK);
    ASSERT_EQ(part->SavePart(), fw::S_OK);
    const std::string path = "C:\\Kestrom\\Jobs\\J1\\G1\\B1.prt";
    // SavePart gives the document its path, built from job, group and mark.
    EXPECT_EQ(Doc(*part).GetPathName(), path);

    // Another object with the same mark must not replace the file.
    auto other = Create();
    ASSERT_EQ(SetW(*other), fw::S_OK);
    // other has the same job, group and mark but never read or saved that file, so its save is
    // refused.
    EXPECT_EQ(other->SavePart(), fw::E_FAIL);

    // The outputs are preset so the test shows GetSpecification overwrites them, and clears
    // description on failure.
    std::string description = "x", section = "y";
    auto reader = Create();
    EXPECT_EQ(reader->GetSpecification(path, description, section), fw::S_OK);
    EXPECT_EQ(description, "W ");
    EXPECT_EQ(section, "12X26");
    EXPECT_EQ(reader->GetSpecification("C:\\Kestrom\\Jobs\\J1\\G1\\NO.prt", description, section), fw::E_FAIL);
    EXPECT_EQ(description, "");
    // A 256-character path is refused as an argument before any file is read.
    EXPECT_EQ(reader->GetSpecification(std::string(256, 'A'), description, section), fw::E_INVALIDARG);

    // A part whose shape file has gone still names its shape.
    std::filesystem::remove(drives.C() / "Kestrom/Shapes/W 12X26.shp");
    // The shape file is gone, but type and size still come from the part file itself.
    EXPECT_EQ(reader->GetSpecification(path, description, section), fw::S_OK);
    EXPECT_EQ(section, "12X26");
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(PartDocAutomationTest, SavePartNeverReplacesAPartFileItWasNotReadFromOrSavedTo)
{
    auto first = Create();
    ASSERT_EQ(SetW(*first), fw::S_OK);
    ASSERT_EQ(first->SetWebHole(2, 1, 4, 1, 3, 1, 0.8125, 0, "RD", 0), fw::S_OK);
    ASSERT_EQ(first->SavePart(), fw::S_OK);
    const std::string path = "C:\\Kestrom\\Jobs\\J1\\G1\\B1.prt";
    const std::filesystem::path file = drives.C() / "Kestrom/Jobs/J1/G1/B1.prt";
    const std::string stored = TempDrives::Get(file);
    // The exact error text expected when a save would replace a file the document does not own.
    const std::string refusal =
        path + " exists already and is not this document's own file (the one it was read from or saved to); it is "
               "not replaced.";

    // A new object with the key of the part, and one saved as B2 whose key then changes to B1.
    auto fresh = Create();
    ASSERT_EQ(SetW(*fresh), fw::S_OK);
    auto renamed = Create();
    // renamed first saves as B2, which makes B2.prt its own file. SetW then changes its mark to
    // B1, whose file it never touched.
    ASSERT_EQ(renamed->SetPartData("J1", "G1", "B2", 2, 240, "W ", "12X26", "A36", "", 0, "", "", 0, 0), fw::S_OK);
    ASSERT_EQ(renamed->SavePart(), fw::S_OK);
    ASSERT_EQ(SetW(*renamed), fw::S_OK);
    // Both refusals must leave the stored bytes untouched.
    for (IPartDoc* part : {fresh.get(), renamed.get()}) {
        EXPECT_EQ(part->SavePart(), fw::E_FAIL);
        EXPECT_EQ(fw::GetErrorInfo(), refusal);
        EXPECT_EQ(TempDrives::Get(file), stored);
    }

    // Read from the file, the same key saves back to it.
    std::string description, section;
    auto reader = Create();
    // Reading the file through GetSpecification makes it the reader's own, so saving to the same
    // key is then allowed.
    ASSERT_EQ(reader->GetSpecification(path, description, section), fw::S_OK);
    ASSERT_EQ(reader->SetPartData("J1", "G1", "B1", 3, 240, "W ", "12X26", "A36", "", 0, "", "", 0, 0), fw::S_OK);
    EXPECT_EQ(reader->SavePart(), fw::S_OK);
    EXPECT_NE(TempDrives::Get(file), stored);
    EXPECT_TRUE(messages->Shown().empty());
}

// A colleague (uid 1000, in the job's group) saves a part file of another user's twice: the file
// stays its owner's, with its group, mode and inode, and holds the colleague's part; the second
// save finds the file as the first left it.
TEST_F(PartDocAutomationTest, SavePartByAColleagueLeavesThePartFileItsOwners)
{
    // Giving the file to another owner and switching user both need root, so the test is skipped
    // otherwise.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the part file to another user and to become a colleague";
    auto first = Create();
    ASSERT_EQ(SetW(*first), fw::S_OK);
    ASSERT_EQ(first->SavePart(), fw::S_OK);
    const std::filesystem::path file = drives.C() / "Kestrom/Jobs/J1/G1/B1.prt";
    // Gives the part file to colleague::kOwner so the child, running as a colleague in the group,
    // is not its owner.
    ASSERT_NO_FATAL_FAILURE(colleague::ShareFile(drives.Root(), file));
    // The inode before the saves is compared after them: an unchanged inode means the file was
    // rewritten in place, not replaced by a new file.
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const std::string stored = TempDrives::Get(file);

    // The lambda runs in a child process and returns an empty string on success, or text naming
    // the step that failed so the expectation prints it.
    EXPECT_EQ(child_process::Run([] {
                  if (!child_process::BecomeOtherUser({child_process::kGid}))
                      return std::string("could not become uid 1000");
                  std::string description, section;
                  auto colleague = Create();
                  if (colleague->GetSpecification("C:\\Kestrom\\Jobs\\J1\\G1\\B1.prt", description, section) != fw::S_OK)
                      return std::string("could not read the part");
                  // Two saves: the second must accept the file as the first save left it, not take
                  // it for another program's.
                  for (const std::int16_t quantity : {std::int16_t(3), std::int16_t(4)})
                      if (colleague->SetPartData("J1", "G1", "B1", quantity, 240, "W ", "12X26", "A36", "", 0, "", "", 0,
                                                 0) != fw::S_OK ||
                          colleague->SavePart() != fw::S_OK)
                          return "save of quantity " + std::to_string(quantity) + ": " + fw::GetErrorInfo();
                  return std::string();
              }),
              "");
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, colleague::kOwner);
    EXPECT_EQ(after.st_gid, child_process::kGid);
    // 07777 keeps the permission, set-id and sticky bits; the expected 0660 gives owner and group
    // read and write only.
    EXPECT_EQ(after.st_mode & 07777, 0660u);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_NE(TempDrives::Get(file), stored);
}

// Once another program has put its own file in the place of the part's, SavePart refuses to
// replace it, naming it, and leaves it as it is; until then the part saves back to its own file.
TEST_F(PartDocAutomationTest, SavePartNeverReplacesItsOwnFileAnotherProgramReplacedSince)
{
    auto part = Create();
    ASSERT_EQ(SetW(*part), fw::S_OK);
    // Two saves, the second after changing the quantity, show the part keeps saving back to its
    // own file before the swap.
    ASSERT_EQ(part->SavePart(), fw::S_OK);
    ASSERT_EQ(part->SetPartData("J1", "G1", "B1", 3, 240, "W ", "12X26", "A36", "", 0, "", "", 0, 0), fw::S_OK);
    ASSERT_EQ(part->SavePart(), fw::S_OK);
    const std::filesystem::path file = drives.C() / "Kestrom/Jobs/J1/G1/B1.prt";
    const std::string others = "another program's part file";
    TempDrives::Put(file.parent_path() / "other", others);
    // Writing a sibling and renaming it over the part puts a different file at the same path, as
    // another program replacing it would.
    std::filesystem::rename(file.parent_path() / "other", file);

    EXPECT_EQ(part->SavePart(), fw::E_FAIL);
    EXPECT_EQ(fw::GetErrorInfo(), "C:\\Kestrom\\Jobs\\J1\\G1\\B1.prt was changed by another program since this "
                                  "document read or saved it; it is not replaced.");
    // The refused save must leave the other program's content in place.
    EXPECT_EQ(TempDrives::Get(file), others);
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(PartDocAutomationTest, ExtremeValuesAreRefusedAndWhatSucceedsSavesAFileThatLoads)
{
    // kMaxInches is the largest length accepted; cases probe just at it and just past it.
    const double big = fw::kMaxInches;
    // The 9999-element cases differ only in increment, 100 against 101. The last element's
    // position, not just each argument alone, is checked against the range. In the plane case,
    // start X big succeeds, but a pattern at X 1 from it then goes past the range.
    const std::pair<const char*, std::function<fw::HRESULT(IPartDoc&)>> cases[] = {
        {"increment 1e308", [](IPartDoc& p) { return p.SetWebLayout(0, 0, 1e308, 0, 3, 1); }},
        {"increment 1e300", [](IPartDoc& p) { return p.SetWebLayout(0, 0, 1e300, 0, 2, 1); }},
        {"elements beyond the range", [](IPartDoc& p) { return p.SetWebLayout(0, 0, 101, 0, 9999, 1); }},
        {"elements up to the range", [](IPartDoc& p) { return p.SetWebLayout(0, 0, 100, 0, 9999, 1); }},
        {"U increments beyond the range", [](IPartDoc& p) { return p.SetWebHole(0, 0, 0, -1000, 1, 9999, 1, 0, "RD", 0); }},
        {"start beyond the range", [big](IPartDoc& p) { return p.SetWebLayout(2 * big, 0, 0, 0, 1, 1); }},
        {"start at the range", [big](IPartDoc& p) { return p.SetWebLayout(big, 0, 0, 0, 1, 1); }},
        {"plane at the range, pattern past it",
         [big](IPartDoc& p) {
             const fw::HRESULT plane = p.RefPlane(big, 0, 0, 0, "+", "+", "A");
             return plane != fw::S_OK ? plane : p.SetWebLayout(1, 0, 0, 0, 1, 1);
         }},
        {"plane beyond the range", [](IPartDoc& p) { return p.RefPlane(1e300, 0, 0, 0, "+", "+", "A"); }},
        {"rise beyond the range", [](IPartDoc& p) { return p.RefPlane(0, 0, 1e300, 1, "+", "+", "A"); }},
        {"stencil beyond the range", [big](IPartDoc& p) { return p.SetWebStencil(-2 * big, 0, "A"); }},
        {"stencil text past the range", [big](IPartDoc& p) { return p.SetWebStencil(big - 1, 0, "AB"); }},
        {"length beyond the range",
         [](IPartDoc& p) { return p.SetPartData("J1", "G1", "B1", 1, 1e300, "W ", "12X26", "", "", 0, "", "", 0, 0); }},
        {"length at the range, most pieces",
         [big](IPartDoc& p) { return p.SetPartData("J1", "G1", "B1", 32767, big, "W ", "12X26", "", "", 0, "", "", 0, 0); }},
    };
    // One expected status per case in the same order; the static_assert stops the two arrays
    // drifting apart in length.
    const fw::HRESULT expected[] = {fw::E_INVALIDARG, fw::E_INVALIDARG, fw::E_INVALIDARG, fw::S_OK, fw::E_INVALIDARG,
                                    fw::E_INVALIDARG, fw::S_OK,         fw::E_INVALIDARG, fw::E_INVALIDARG,
                                    fw::E_INVALIDARG, fw::E_INVALIDARG, fw::E_INVALIDARG, fw::E_INVALIDARG, fw::S_OK};
    static_assert(std::size(cases) == std::size(expected));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].first);
        auto part = Create();
        ASSERT_EQ(SetW(*part), fw::S_OK);
        EXPECT_EQ(cases[i].second(*part), expected[i]);
        // Refused calls must leave no pattern or stencil and keep SetW's length of 240.
        if (expected[i] != fw::S_OK) {
            EXPECT_EQ(Doc(*part).GetPartShape()->GetWebList().GetCount(), 0u);
            EXPECT_EQ(Doc(*part).GetPartShape()->GetStencilList().GetCount(), 0u);
            EXPECT_EQ(Doc(*part).Header().length.GetValue(), 240.0);
        }
        // Every sequence leaves a part that saves, and the file loads.
        std::filesystem::remove(drives.C() / "Kestrom/Jobs/J1/G1/B1.prt");
        // Even after an accepted extreme value, the part must save and the file must load.
        ASSERT_EQ(part->SavePart(), fw::S_OK);
        CPartDoc reread;
        EXPECT_TRUE(reread.LoadPart("C:\\Kestrom\\Jobs\\J1\\G1\\B1.prt"));
    }
    EXPECT_TRUE(messages->Shown().empty());
}

} // namespace modeltest
