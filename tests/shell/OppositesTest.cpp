// CVarnexApp::CreateOpposites with a scripted mark dialog over part files on a temporary drive.

#include "shell/VarnexApp.h"

#include "tests/fw/BlockedTarget.h"
#include "tests/machmult/MultTestSupport.h"
#include "tests/shell/FakeServices.h"

#include <filesystem>

namespace {

// The list given to CreateOpposites names files in this folder, joined and ended by '|'. Has and
// FirstPlaneX then look for the results under job J1, group G1.
constexpr const char* kGroupFolder = "C:\\Kestrom\\Jobs\\J1\\G1\\";

class OppositesTest : public multtest::MultFixture {
protected:
    // A fresh CVarnexApp over the fake services is made for each run. The tests script the mark
    // dialog's answers in services.markAnswers, in the order the dialogs are expected, and read
    // back in services.calls each dialog that was opened.
    void Run(const std::string& list)
    {
        CVarnexApp app(services.App(), {});
        app.CreateOpposites(list);
    }
    bool Has(const std::string& mark) const { return std::filesystem::exists(JobFile("J1/G1/" + mark + ".prt")); }
    // Returns the start X of the reference plane of the part's first web entry. If the load fails,
    // it returns -1 and the expectation above names the mark.
    static double FirstPlaneX(const std::string& mark)
    {
        auto part = CPartDoc::LoadByName("J1", "G1", mark, false);
        EXPECT_TRUE(part) << mark;
        return part ? part->GetPartShape()->GetWebList().begin()->GetRefPlane().GetStartX().GetValue() : -1;
    }

    test::FakeServices services;
};

// The first answer swaps B12-R's hand to B12-L, and its true flag lets A1 be done the same way
// without a Change Mark dialog: "-L" is appended. LONGMARK9 still gets its own dialog, titled
// "Mark to long", and is saved as LONG-L.
TEST_F(OppositesTest, DoAllSimilarlySwapsOrAppendsTheHandAndAsksForALongMark)
{
    PutPart("B12-R", 240.0);
    PutPart("A1", 240.0);
    PutPart("LONGMARK9", 240.0);
    services.markAnswers = {MarkAnswer{"B12-L", 'L', true}, MarkAnswer{"LONG-L", 'L', false}};
    Run(std::string(kGroupFolder) + "B12-R.prt|" + kGroupFolder + "A1.prt|" + kGroupFolder + "LONGMARK9.prt|");

    EXPECT_EQ(services.calls, (std::vector<std::string>{"AskMark(Change Mark,B12-R)", "AskMark(Mark to long,LONGMARK9)"}));
    for (const char* mark : {"B12-L", "A1-L", "LONG-L"})
        EXPECT_TRUE(Has(mark)) << mark;
    // Mirrored end for end: the holes' reference plane moves from the start to the end.
    EXPECT_EQ(FirstPlaneX("A1"), 0.0);
    EXPECT_EQ(FirstPlaneX("A1-L"), 240.0);
    // No message box is shown on the way.
    EXPECT_TRUE(messages->Shown().empty());
}

// Answering A1-R, a name already on disk, opens a second dialog titled "Part Already exists",
// whose answer A1-R2 is saved. C1's dialog has no scripted answer left, and the test counts it as
// cancelled.
TEST_F(OppositesTest, AnExistingMarkIsAskedAgainAndCancelSkipsThePart)
{
    PutPart("A1", 240.0);
    PutPart("A1-R", 240.0);
    PutPart("C1", 240.0);
    // The bytes of the existing A1-R are kept here, to prove below that it was not written over.
    const std::string before = TempDrives::Get(JobFile("J1/G1/A1-R.prt"));
    services.markAnswers = {MarkAnswer{"A1-R", 'R', false}, MarkAnswer{"A1-R2", ' ', false}};
    Run(std::string(kGroupFolder) + "A1.prt|" + kGroupFolder + "C1.prt");   // the last name without its '|'

    EXPECT_EQ(services.calls, (std::vector<std::string>{"AskMark(Change Mark,A1)", "AskMark(Part Already exists,A1-R)",
                                                        "AskMark(Change Mark,C1)"}));
    EXPECT_TRUE(Has("A1-R2"));
    EXPECT_EQ(TempDrives::Get(JobFile("J1/G1/A1-R.prt")), before);
    // Four files remain: A1, A1-R, C1 and the new A1-R2.
    EXPECT_EQ(TempDrives::Names(JobFile("J1/G1")).size(), 4u);   // C1 cancelled: nothing more
}

// GONE.prt is not on disk. Its load fails, one message naming it is shown, no mark dialog opens,
// and A1 after it is never reached.
TEST_F(OppositesTest, AFailedLoadStopsAndIsNamed)
{
    PutPart("A1", 240.0);
    messages->Answer(fw::IDOK);
    Run(std::string(kGroupFolder) + "GONE.prt|" + kGroupFolder + "A1.prt|");
    EXPECT_TRUE(services.calls.empty());
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_NE(messages->Shown()[0].text.find("GONE.prt"), std::string::npos);
    // The count of one shows that A1, listed after the failure, got no opposite.
    EXPECT_EQ(TempDrives::Names(JobFile("J1/G1")).size(), 1u);
}

// A save the file layer refuses is told in one message that names the file and the cause, and
// the folder is left as it was.
TEST_F(OppositesTest, AFailedSaveIsToldOnceWithItsCause)
{
    PutPart("A1", 240.0);
    const std::string path = std::string(kGroupFolder) + "A1-L.prt";
    for (const BlockedTarget::Kind kind : BlockedTarget::kKinds) {
        const BlockedTarget blocked(kind, JobFile("J1/G1/A1-L.prt"));
        SCOPED_TRACE(blocked.Name());
        if (!blocked.Blocks())
            continue;   // root writes into a read-only folder all the same
        // The file names and the message count are taken afresh for each kind, because the
        // messages pile up across the loop's runs.
        const std::vector<std::string> before = TempDrives::Names(JobFile("J1/G1"));
        const std::size_t shown = messages->Shown().size();
        services.markAnswers = {MarkAnswer{"A1-L", 'L', false}};
        messages->Answer(fw::IDOK);
        Run(std::string(kGroupFolder) + "A1.prt|");
        ASSERT_EQ(messages->Shown().size(), shown + 1);
        const std::string& told = messages->Shown().back().text;
        // rfind at position 0 returns 0 only when the shown text begins with this prefix.
        EXPECT_EQ(told.rfind("The opposite-hand part " + path + " could not be saved: " + blocked.Error(path), 0), 0u)
            << told;
        EXPECT_EQ(TempDrives::Names(JobFile("J1/G1")), before);
        EXPECT_TRUE(blocked.Untouched());
    }
}

} // namespace
