/*
 * Tests the hand-mult session against part files on temporary drives: filling the potential list
 * from a part source, copying parts from another drive as the user answers, counting the mult's
 * own parts as used, moving parts between the two lists and within the mult through drops with
 * quantity questions, and starting the next mult of a series with SaveNew. Each test builds a mult
 * on machine PLAIN, which the fixture writes without stations, opens a session on it, and fills
 * the potential list before any drop, since drops and counts work on that list. The last two tests
 * check FaceStations on its own: one row per face of the stock shape, and a used count that is
 * over only when it exceeds the stations of its side.
 */
#include "machmult/HandMultSession.h"

#include "machmult/FaceStations.h"
#include "machmult/MultShape.h"
#include "model/Machine.h"

#include "MultTestSupport.h"

#include <deque>
#include <filesystem>

namespace multtest {

namespace {

using Answer = HandMultSession::CopyAnswer;

class HandMultTest : public MultFixture {
protected:
    // Written before every test so that MakePlainMult can name this machine.
    HandMultTest() { PutMachine("PLAIN", MachineFile("PLAIN", 0)); }

    // A mult M 1 of J1\G1 on W 12X26, 480 inches, kerf 0, on a plain machine (no stations).
    void MakePlainMult(CMultDoc& doc) const
    {
        MakeMult(doc);
        MultRecord data = doc.GetMultData();
        data.machine = "PLAIN";
        // An ASSERT in a helper returns only from the helper, so a failure here is recorded but
        // the calling test goes on.
        ASSERT_TRUE(doc.SetMultData(data));
    }
    std::filesystem::path PartFile(const std::string& drive, const std::string& mark) const
    {
        // Every test uses group J1\G1 under the drive named by its first letter.
        return drives.Root() / drive / "Kestrom/Jobs/J1/G1" / (mark + ".prt");
    }
    // Moves part files written on C: to drive D:.
    void MoveToD(const std::vector<std::string>& marks) const
    {
        for (const std::string& mark : marks) {
            // The content is copied to D: and the file is then removed from C:, so only the D:
            // copy remains.
            TempDrives::Put(PartFile("D", mark), TempDrives::Get(PartFile("C", mark)));
            std::filesystem::remove(PartFile("C", mark));
        }
    }
    static std::vector<std::string> Keys(CPartList& list)
    {
        std::vector<std::string> keys;
        for (CMultPart& part : list)
            keys.push_back(part.GetHeader().mark + "x" + std::to_string(part.GetQuantity()));
        return keys;
    }
    static std::vector<std::string> Used(CPartList& list)
    {
        std::vector<std::string> used;
        for (CMultPart& part : list)
            used.push_back(part.GetHeader().mark + ":" + std::to_string(part.GetQuantityUsed()));
        return used;
    }
    // The parts of a list as a drag carries them: copies with their list indexes.
    static std::vector<std::unique_ptr<CMultPart>> Dragged(CPartList& list, std::initializer_list<int> indexes)
    {
        std::vector<std::unique_ptr<CMultPart>> parts;
        for (int index : indexes) {
            // Copies stand in for the dragged parts, and each carries its list index, so the
            // session can find the entry it came from rather than the first one selected.
            auto part = std::make_unique<CMultPart>();
            part->CopyFrom(*list.GetAt(list.FindIndex(std::size_t(index))));
            part->SetListIndex(index);
            parts.push_back(std::move(part));
        }
        return parts;
    }
    // ask defaults to empty for drops that must ask nothing, such as reorders.
    static void Drop(HandMultSession& session, CPartList& from, std::initializer_list<int> indexes, PartDropMode mode,
                     int position, PartListKind target, const HandMultSession::QuantityQuestion& ask = {})
    {
        auto parts = Dragged(from, indexes);
        session.DropParts(parts, mode, position, target, ask);
    }
};

TEST_F(HandMultTest, TheGroupsPartsOfTheMultsShapeBecomeThePotentialList)
{
    PutPart("B2", 100);
    PutPart("A1", 50);
    // The angle's shape differs from the mult's W 12X26, so it is not offered.
    PutPart("L1", 60, "L ", "4X4X0.5");
    CMultDoc doc;
    MakePlainMult(doc);
    HandMultSession session(doc);
    ASSERT_TRUE(session.FillPotentialList(CMultDoc::sourceGroup, {}));
    CPotentialPartList& potential = session.GetPotentialList();
    // A1 is listed first although B2 was written first.
    EXPECT_EQ(Keys(potential), (std::vector<std::string>{"A1x5", "B2x5"}));   // the angle is left out
    const CMultPart& a1 = *potential.GetAt(potential.GetHeadPosition());
    EXPECT_EQ(a1.GetListIndex(), 0);
    EXPECT_EQ(a1.GetPartPath(), "C:\\Kestrom\\Jobs\\J1\\G1\\A1.prt");
    EXPECT_EQ(a1.GetHeader().jobId, "J1");
    EXPECT_FALSE(a1.GetTools().IsEmpty());
    // The part has tools, but none fits, because the plain machine has no station.
    EXPECT_EQ(a1.GetToolsFit(), 0);   // no station on the plain machine
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(HandMultTest, APartReachedTwiceIsOfferedOnceInTheOrderFirstReached)
{
    // Keys compare exactly: marks A1 and a1 are two parts. Y1.prt holds part a1, Z9.prt part B2 again.
    PutPart("a1", 40);
    // The file Y1.prt now holds part a1, so the key and the file name differ.
    std::filesystem::rename(PartFile("C", "a1"), PartFile("C", "Y1"));
    for (const char* mark : {"B2", "A1"})
        PutPart(mark, 40);
    TempDrives::Put(PartFile("C", "Z9"), TempDrives::Get(PartFile("C", "B2")));
    FakeProgram program;
    // Z9.prt comes first and holds B2; the wildcard then reaches A1, B2, Y1 and Z9, and B2.prt is
    // listed again at the end. Only the first file reaching each key is kept: B2 through Z9, then
    // A1, then a1 through Y1.
    program.selected[CMultDoc::kSelectedParts] = "C:\\Kestrom\\Jobs\\J1\\G1\\Z9.prt|C:\\Kestrom\\Jobs\\J1\\G1\\*.prt|"
                                                 "C:\\Kestrom\\Jobs\\J1\\G1\\B2.prt|";
    CMultDoc doc(&program);
    MakePlainMult(doc);
    HandMultSession session(doc);
    const auto listed = [&session] {
        std::vector<std::string> entries;
        for (CMultPart& part : session.GetPotentialList())
            entries.push_back(std::to_string(part.GetListIndex()) + " " + part.GetKeyText() + " " + part.GetPartPath());
        return entries;
    };
    const std::vector<std::string> expected = {
        "0 J1\\G1\\B2 C:\\Kestrom\\Jobs\\J1\\G1\\Z9.prt",
        "1 J1\\G1\\A1 C:\\Kestrom\\Jobs\\J1\\G1\\A1.prt",
        "2 J1\\G1\\a1 C:\\Kestrom\\Jobs\\J1\\G1\\Y1.prt",
    };
    ASSERT_TRUE(session.FillPotentialList(CMultDoc::sourceSelectedParts, {}));
    EXPECT_EQ(listed(), expected);
    // Filling again offers nothing twice.
    ASSERT_TRUE(session.FillPotentialList(CMultDoc::sourceSelectedParts, {}));
    EXPECT_EQ(listed(), expected);
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(HandMultTest, ASourceWithoutPartsSaysSo)
{
    CMultDoc doc;
    MakePlainMult(doc);
    HandMultSession session(doc);
    messages->Answer(fw::IDOK);
    // The fake program has no selection, so there are no parts and the box answered above is
    // shown.
    EXPECT_FALSE(session.FillPotentialList(CMultDoc::sourceSelectedParts, {}));   // nothing selected
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Shown()[0].text, HandMultSession::kNoParts);
    EXPECT_EQ(fw::MessageIcon(messages->Shown()[0].type), fw::MB_ICONHAND);
}

TEST_F(HandMultTest, PartsOnAnotherDriveAreCopiedAsTheUserAnswers)
{
    struct Case {
        std::vector<Answer> answers;
        std::size_t questions;                // how many were asked
        std::vector<std::string> potential;   // what came in
        bool completed;
    };
    // Answers are consumed one per part, in order. In the first row yes, no, yes brings in P1 and
    // P3. In the last row the cancel comes at P2, so P3 is never asked about and the fill reports
    // that it did not complete.
    const Case cases[] = {
        {{Answer::yes, Answer::no, Answer::yes}, 3, {"P1x5", "P3x5"}, true},
        {{Answer::yesToAll}, 1, {"P1x5", "P2x5", "P3x5"}, true},
        {{Answer::no, Answer::yesToAll}, 2, {"P2x5", "P3x5"}, true},
        {{Answer::noToAll}, 1, {}, true},
        {{Answer::yes, Answer::cancel}, 2, {"P1x5"}, false},
    };
    for (const char* mark : {"P1", "P2", "P3"})
        PutPart(mark, 40);
    MoveToD({"P1", "P2", "P3"});
    for (const Case& c : cases) {
        // A copy left on C: by the previous case would raise the replace question instead of the
        // copy question, so each case starts without one.
        for (const char* mark : {"P1", "P2", "P3"})
            std::filesystem::remove(PartFile("C", mark));
        FakeProgram program;
        program.selected[CMultDoc::kSelectedParts] = "D:\\Kestrom\\Jobs\\J1\\G1\\P1.prt|D:\\Kestrom\\Jobs\\J1\\G1\\P2.prt|"
                                                     "D:\\Kestrom\\Jobs\\J1\\G1\\P3.prt|";
        CMultDoc doc(&program);
        MakePlainMult(doc);
        HandMultSession session(doc);
        std::deque<Answer> answers(c.answers.begin(), c.answers.end());
        std::vector<std::string> asked;
        // The callback records each question and returns the next scripted answer; too few answers
        // would pop an empty deque.
        const bool completed = session.FillPotentialList(CMultDoc::sourceSelectedParts, [&](const std::string& m) {
            asked.push_back(m);
            EXPECT_EQ(messages->WaitCursorDepth(), 0);   // no wait cursor over the question
            const Answer a = answers.front();
            answers.pop_front();
            return a;
        });
        EXPECT_EQ(messages->WaitCursorDepth(), 0);
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(asked.size(), c.questions);
        EXPECT_EQ(Keys(session.GetPotentialList()), c.potential);
        EXPECT_EQ(asked.front(), "WARNING: Part D:\\Kestrom\\Jobs\\J1\\G1\\P1.prt is not on the same drive as the "
                                 "mult!  Do you wish to copy it to the correct drive?");
        for (const std::string& key : c.potential) {
            // The marks here are all two characters long, so the first two characters of the key
            // are the mark.
            const std::string mark = key.substr(0, 2);
            EXPECT_TRUE(std::filesystem::exists(PartFile("C", mark))) << mark;
        }
        // Copied parts are listed under their new path on the mult's drive.
        for (CMultPart& part : session.GetPotentialList())
            EXPECT_EQ(part.GetPartPath().substr(0, 2), "C:");
    }
}

TEST_F(HandMultTest, ACopyNeverReplacesAFileOnTheMultsDriveUnasked)
{
    PutPart("P1", 40, "W ", "12X26", "A36");
    MoveToD({"P1"});
    // The file already on C: differs in grade, so keeping it can be told apart from overwriting
    // it.
    PutPart("P1", 40, "W ", "12X26", "A572");   // the file on C: differs
    const std::string before = TempDrives::Get(PartFile("C", "P1"));
    FakeProgram program;
    program.selected[CMultDoc::kSelectedParts] = "D:\\Kestrom\\Jobs\\J1\\G1\\P1.prt|";
    CMultDoc doc(&program);
    MakePlainMult(doc);
    HandMultSession session(doc);
    // Answers the replace question with no, while the copy question is answered yes.
    messages->Answer(fw::IDNO);
    EXPECT_TRUE(session.FillPotentialList(CMultDoc::sourceSelectedParts, [](const std::string&) { return Answer::yes; }));
    EXPECT_EQ(TempDrives::Get(PartFile("C", "P1")), before);   // kept; the one there is used
    ASSERT_EQ(Keys(session.GetPotentialList()), std::vector<std::string>{"P1x5"});
    EXPECT_EQ(session.GetPotentialList().GetHead()->GetHeader().grade, "A572");
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Shown()[0].text, "WARNING: Part C:\\Kestrom\\Jobs\\J1\\G1\\P1.prt is on the mult's drive "
                                         "already.  Do you wish to replace it with the copy?");
}

TEST_F(HandMultTest, PartsOnTheMultCountAsUsedAndMissingOnesAreLoaded)
{
    PutPart("A1", 50);
    PutPart("B2", 60);
    CMultDoc doc;
    MakePlainMult(doc);
    HandMultSession session(doc);
    ASSERT_TRUE(session.FillPotentialList(CMultDoc::sourceGroup, {}));
    // On the mult: 2 of A1, and 1 of C3, which the group did not offer (its file is elsewhere),
    // and 1 of Z9, whose file is gone.
    PutPart("C3", 70);
    // C3 is moved out of the group, so the group fill did not offer it and TakeMultParts has to
    // load it from its own path.
    std::filesystem::create_directories(drives.C() / "Kestrom/Elsewhere");
    std::filesystem::rename(PartFile("C", "C3"), drives.C() / "Kestrom/Elsewhere/C3.prt");
    std::unique_ptr<CMultPart> c3 = session.MakeMultPart("C:\\Kestrom\\Elsewhere\\C3.prt");
    ASSERT_TRUE(c3);
    c3->SetQuantity(1);
    auto a1 = std::make_unique<CMultPart>();
    a1->CopyFrom(*session.GetPotentialList().GetHead());
    a1->SetQuantity(2);
    auto z9 = std::make_unique<CMultPart>();
    // Z9 takes C3's header under a new mark and gets no file, so the session cannot load it and
    // names its path under J1\G1.
    z9->GetHeader() = c3->GetHeader();
    z9->GetHeader().mark = "Z9";
    doc.GetParts().AddTail(std::move(a1));
    doc.GetParts().AddTail(std::move(c3));
    doc.GetParts().AddTail(std::move(z9));

    messages->Answer(fw::IDOK);
    session.TakeMultParts();
    // Each mult entry adds its quantity to its potential entry, and C3 is appended with 1 used; Z9
    // is only warned about.
    EXPECT_EQ(Used(session.GetPotentialList()), (std::vector<std::string>{"A1:2", "B2:0", "C3:1"}));
    ASSERT_EQ(messages->Shown().size(), 1u);
    EXPECT_EQ(messages->Shown()[0].text, "WARNING: Part C:\\Kestrom\\Jobs\\J1\\G1\\Z9.prt was not found!");
    EXPECT_EQ(messages->Beeps(), std::vector<unsigned>{fw::MB_ICONEXCLAMATION});
    int index = 0;
    // The mult's entries are renumbered 0, 1, 2, and Z9 stays on the mult.
    for (CMultPart& part : doc.GetParts())
        EXPECT_EQ(part.GetListIndex(), index++);
    // 480 - 2 x 50 - 70 - Z9's 70 left; fit is limited by what is still to place.
    EXPECT_DOUBLE_EQ(doc.Header().drop.GetValue(), 480.0 - 100 - 70 - 70);
    // A1 has 5 pieces, 2 used and 3 left; the drop of 240 would hold 240 / 50 = 4, so the fit is
    // 3.
    EXPECT_EQ(session.GetPotentialList().GetHead()->GetQuantityFit(), 3u);
}

TEST_F(HandMultTest, MovingPartsAsksHowManyAndNeverMovesMoreThanThereAre)
{
    struct Case {
        const char* what;
        std::vector<std::optional<std::uint32_t>> answers;
        std::vector<std::uint32_t> proposals;
        std::vector<std::string> onMult;
        std::vector<std::string> used;
        std::size_t refusals;   // "Only n of part ..." messages
    };
    // A1 (quantity 5) has 2 used already; 3 are left.
    const Case cases[] = {
        {"the fit proposed, accepted", {2}, {2}, {"A1x2"}, {"A1:4"}, 0},
        {"cancel moves nothing", {std::nullopt}, {2}, {}, {"A1:2"}, 0},
        {"0 moves nothing", {0}, {2}, {}, {"A1:2"}, 0},
        {"too many is refused, then corrected", {4, 3}, {2, 4}, {"A1x3"}, {"A1:5"}, 1},
    };
    PutPart("A1", 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages->Answer(fw::IDOK);
        CMultDoc doc;
        MakePlainMult(doc);
        // Emptied, so the mult holds only what this drop moves.
        doc.GetParts().RemoveAll();
        HandMultSession session(doc);
        ASSERT_TRUE(session.FillPotentialList(CMultDoc::sourceGroup, {}));
        CMultPart& a1 = *session.GetPotentialList().GetHead();
        a1.SetQuantityUsed(2);
        // Set by hand, so the first proposal is the fit of 2.
        a1.SetQuantityFit(2);
        std::deque<std::optional<std::uint32_t>> answers(c.answers.begin(), c.answers.end());
        std::vector<std::uint32_t> proposals;
        std::vector<std::string> labels;
        Drop(session, session.GetPotentialList(), {0}, dropFromOtherList, -1, PartListKind::mult,
             [&](const std::string& label, std::uint32_t proposal) {
                 labels.push_back(label);
                 proposals.push_back(proposal);
                 const auto a = answers.front();
                 answers.pop_front();
                 return a;
             });
        EXPECT_EQ(proposals, c.proposals);
        EXPECT_EQ(labels.front(), "J1\\G1\\A1");
        EXPECT_EQ(Keys(doc.GetParts()), c.onMult);
        EXPECT_EQ(Used(session.GetPotentialList()), c.used);
        std::size_t refusals = 0;
        for (const fw::ShownMessage& m : messages->Shown())
            refusals += m.text == "Only 3 of part J1\\G1\\A1 can be moved.";
        EXPECT_EQ(refusals, c.refusals);
        // Marked modified even when cancel or 0 moves nothing.
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST_F(HandMultTest, PartsGoBackFromTheMultToThePotentialList)
{
    for (const char* mark : {"A1", "B2"})
        PutPart(mark, 30);
    CMultDoc doc;
    MakePlainMult(doc);
    HandMultSession session(doc);
    ASSERT_TRUE(session.FillPotentialList(CMultDoc::sourceGroup, {}));
    // Accepts each proposal, here all 5 pieces of each part.
    const auto all = [](const std::string&, std::uint32_t proposal) { return std::optional<std::uint32_t>(proposal); };
    // All of A1 and B2 onto the mult.
    Drop(session, session.GetPotentialList(), {0, 1}, dropFromOtherList, -1, PartListKind::mult, all);
    EXPECT_EQ(Keys(doc.GetParts()), (std::vector<std::string>{"A1x5", "B2x5"}));
    EXPECT_EQ(Used(session.GetPotentialList()), (std::vector<std::string>{"A1:5", "B2:5"}));

    // 2 of B2 back: the dropped part's own entry (index 1) gives them, not the first selected one.
    Drop(session, doc.GetParts(), {1}, dropFromOtherList, -1, PartListKind::potential,
         [](const std::string&, std::uint32_t) { return std::optional<std::uint32_t>(2); });
    EXPECT_EQ(Keys(doc.GetParts()), (std::vector<std::string>{"A1x5", "B2x3"}));
    EXPECT_EQ(Used(session.GetPotentialList()), (std::vector<std::string>{"A1:5", "B2:3"}));
    // All of A1 back: its entry leaves the mult.
    Drop(session, doc.GetParts(), {0}, dropFromOtherList, 0, PartListKind::potential, all);
    EXPECT_EQ(Keys(doc.GetParts()), std::vector<std::string>{"B2x3"});
    EXPECT_EQ(Used(session.GetPotentialList()), (std::vector<std::string>{"A1:0", "B2:3"}));
    // The remaining entry is renumbered to index 0.
    EXPECT_EQ(doc.GetParts().GetHead()->GetListIndex(), 0);
}

TEST_F(HandMultTest, ReorderingTheMult)
{
    struct Case {
        std::initializer_list<int> moved;
        int position;
        const char* order;
    };
    // A position names the entry the moved ones go before; -1 or a position past the end appends.
    // {1},3 puts B before D, giving ACBD. {3,0},1 lifts D and A and puts them, in that order,
    // before B, giving DABC. Dropping B at its own place, 1 or 2, changes nothing.
    const Case cases[] = {
        {{1}, 3, "ACBD"}, {{2}, 0, "CABD"}, {{0}, -1, "BCDA"}, {{0, 1}, 3, "CABD"},
        {{1}, 1, "ABCD"}, {{1}, 2, "ABCD"}, {{3, 0}, 1, "DABC"}, {{2}, 9, "ABDC"},
    };
    for (const char* mark : {"A", "B", "C", "D"})
        PutPart(mark, 20);
    for (const Case& c : cases) {
        CMultDoc doc;
        MakePlainMult(doc);
        HandMultSession session(doc);
        ASSERT_TRUE(session.FillPotentialList(CMultDoc::sourceGroup, {}));
        // One piece of each part is moved, so every used count stays 1 through the reorders.
        const auto one = [](const std::string&, std::uint32_t) { return std::optional<std::uint32_t>(1); };
        Drop(session, session.GetPotentialList(), {0, 1, 2, 3}, dropFromOtherList, -1, PartListKind::mult, one);
        Drop(session, doc.GetParts(), c.moved, dropWithinList, c.position, PartListKind::mult);
        // A reorder dropped on the potential list moves nothing.
        Drop(session, doc.GetParts(), c.moved, dropWithinList, 0, PartListKind::potential);
        std::string order;
        for (CMultPart& part : doc.GetParts())
            order += part.GetHeader().mark;
        EXPECT_EQ(order, c.order) << c.position;
        EXPECT_EQ(Used(session.GetPotentialList()), (std::vector<std::string>{"A:1", "B:1", "C:1", "D:1"}));
    }
}

TEST_F(HandMultTest, SaveNewStartsTheNextMultOfTheSeries)
{
    PutPart("A1", 30);
    CMultDoc doc;
    MakePlainMult(doc);
    MultRecord data = doc.GetMultData();
    // The mark names the files of the series: "Mult 1.mlt", then "Mult 2.mlt".
    data.mark = "Mult";
    ASSERT_TRUE(doc.SetMultData(data));
    HandMultSession session(doc);
    ASSERT_TRUE(session.FillPotentialList(CMultDoc::sourceGroup, {}));
    Drop(session, session.GetPotentialList(), {0}, dropFromOtherList, -1, PartListKind::mult,
         [](const std::string&, std::uint32_t) { return std::optional<std::uint32_t>(2); });

    // SaveNew writes Mult 1, then turns the document into Mult 2 at sequence 2, empty and
    // unmodified, while the potential list keeps its used counts.
    ASSERT_TRUE(session.SaveNew());
    EXPECT_TRUE(std::filesystem::exists(JobFile("J1/G1/Mult 1.mlt")));
    EXPECT_EQ(doc.GetPathName(), "C:\\Kestrom\\Jobs\\J1\\G1\\Mult 2.mlt");
    EXPECT_EQ(doc.Header().sequence, 2u);
    EXPECT_TRUE(doc.GetParts().IsEmpty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(Used(session.GetPotentialList()), std::vector<std::string>{"A1:2"});
    // Three of A1's 5 pieces are still to place.
    EXPECT_EQ(session.GetPotentialList().GetHead()->GetQuantityFit(), 3u);

    // A save that fails keeps every part on the mult, and the name.
    Drop(session, session.GetPotentialList(), {0}, dropFromOtherList, -1, PartListKind::mult,
         [](const std::string&, std::uint32_t) { return std::optional<std::uint32_t>(3); });
    // Without a machine SaveNew fails, and the parts, the name and the absence of a Mult 2 file
    // are all left as they were.
    doc.SetMachine(nullptr);
    EXPECT_FALSE(session.SaveNew());
    EXPECT_EQ(Keys(doc.GetParts()), std::vector<std::string>{"A1x3"});
    EXPECT_EQ(doc.GetPathName(), "C:\\Kestrom\\Jobs\\J1\\G1\\Mult 2.mlt");
    EXPECT_FALSE(std::filesystem::exists(JobFile("J1/G1/Mult 2.mlt")));
}

// A new user's run: five parts of one group, three of them moved onto new mults, two mults saved.
TEST_F(HandMultTest, ASeriesOfTwoMultsFromOneGroup)
{
    const std::pair<const char*, double> parts[] = {{"B1", 100}, {"B2", 96}, {"B3", 60}, {"B4", 48}, {"B5", 30}};
    for (const auto& [mark, length] : parts)
        PutPart(mark, length);
    CMultDoc doc;
    // Called before MakePlainMult, as a new document would be.
    ASSERT_TRUE(doc.OnNewDocument());
    MakePlainMult(doc);
    HandMultSession session(doc);
    ASSERT_TRUE(session.FillPotentialList(CMultDoc::sourceGroup, {}));
    // The mult is empty, so no part is counted as used.
    session.TakeMultParts();
    ASSERT_EQ(session.GetPotentialList().GetCount(), 5u);

    // Scripted answers: 2 of B1, 1 of B2 and 3 of B3 on the first mult, then 2 of B1 on the
    // second.
    std::deque<std::uint32_t> answers = {2, 1, 3, 2};
    const auto ask = [&](const std::string&, std::uint32_t) {
        const std::uint32_t a = answers.front();
        answers.pop_front();
        return std::optional<std::uint32_t>(a);
    };
    Drop(session, session.GetPotentialList(), {0, 1, 2}, dropFromOtherList, -1, PartListKind::mult, ask);
    ASSERT_TRUE(session.SaveNew());
    Drop(session, session.GetPotentialList(), {0}, dropFromOtherList, -1, PartListKind::mult, ask);
    ASSERT_TRUE(session.SaveNew());

    CMultDoc first;
    // MakeMult's mark is M, so the series is M 1, M 2, and the document ends at M 3.
    ASSERT_TRUE(first.LoadMult("C:\\Kestrom\\Jobs\\J1\\G1\\M 1.mlt"));
    EXPECT_EQ(Keys(first.GetParts()), (std::vector<std::string>{"B1x2", "B2x1", "B3x3"}));
    CMultDoc second;
    ASSERT_TRUE(second.LoadMult("C:\\Kestrom\\Jobs\\J1\\G1\\M 2.mlt"));
    EXPECT_EQ(Keys(second.GetParts()), std::vector<std::string>{"B1x2"});
    EXPECT_EQ(second.Header().sequence, 2u);
    // B1 is used 2 + 2 = 4 across both mults.
    EXPECT_EQ(Used(session.GetPotentialList()), (std::vector<std::string>{"B1:4", "B2:1", "B3:3", "B4:0", "B5:0"}));
    EXPECT_EQ(doc.GetPathName(), "C:\\Kestrom\\Jobs\\J1\\G1\\M 3.mlt");
}

// --- Stations per face ---------------------------------------------------------------------------

std::unique_ptr<CZoneTool> ZoneTool(const char* name, int code)
{
    // A station or loaded tool carrying the given short name and zone code; the tool data is the
    // same for all of them.
    auto tool = std::make_unique<CZoneTool>();
    tool->CopyFrom(CPartTool(0.8125, 0, "RD", 0));
    tool->SetShortName(name);
    tool->SetZoneCode(code);
    return tool;
}

TEST(FaceStations, OneRowPerFaceOfTheStockShape)
{
    // Expected face rows by the kind given to CMultShape::Create; kind -1 gives no rows.
    const std::pair<int, std::vector<std::string>> kinds[] = {
        {0, {"Web", "Top Flange", "Bottom Flange"}},
        {6, {"Web", "Top Flange", "Bottom Flange", "Web 2"}},
        {3, {"Web"}},
        {4, {"Web"}},
        {-1, {}},
    };
    CMachine machine;
    for (const auto& [kind, names] : kinds) {
        const std::unique_ptr<CMultShape> shape = CMultShape::Create(kind);
        std::vector<std::string> shown;
        for (const FaceStations& row : FaceStations::RowsOf(shape.get(), &machine))
            shown.push_back(row.name);
        EXPECT_EQ(shown, names) << kind;
    }
    // A null shape gives no rows.
    EXPECT_TRUE(FaceStations::RowsOf(nullptr, &machine).empty());
}

TEST(FaceStations, AUsedCountIsOverExactlyWhenItExceedsTheStationsOfItsSide)
{
    CMachine machine;
    // The existing comments call code 18 near and code 17 far: here there are 3 near stations and
    // 1 far station on the web.
    for (int i = 0; i < 3; ++i)
        machine.GetStations().AddTail(ZoneTool("S", 18));   // 3 near stations on the web
    machine.GetStations().AddTail(ZoneTool("S", 17));       // 1 far
    for (const char* name : {"A", "B", "C", "D"})
        machine.GetLoadedTools().AddTail(ZoneTool(name, 18));   // 4 loaded near
    machine.GetLoadedTools().AddTail(ZoneTool("E", 17));
    const std::unique_ptr<CMultShape> beam = CMultShape::Create(0);
    std::vector<FaceStations> rows = FaceStations::RowsOf(beam.get(), &machine);
    FaceStations::CountUsed(rows, &machine);
    ASSERT_EQ(rows.size(), 3u);
    const FaceStations& web = rows[0];
    EXPECT_EQ(web.available, (std::array<std::int16_t, 3>{3, 1, 0}));
    // 4 loaded near tools are used against 3 near stations, so the near side is over. The far side
    // has 1 used against 1 station, which is not over, since only a count that exceeds the
    // stations of its side is.
    EXPECT_EQ(web.used, (std::array<std::int16_t, 3>{4, 1, 0}));
    EXPECT_TRUE(web.IsOver(FaceStations::nearSide));
    EXPECT_FALSE(web.IsOver(FaceStations::farSide));
    EXPECT_FALSE(web.IsOver(FaceStations::allSides));
    // The flange rows have neither stations nor tools, so no side of them is over.
    for (std::size_t r = 1; r < rows.size(); ++r)
        for (auto side : {FaceStations::nearSide, FaceStations::farSide, FaceStations::allSides})
            EXPECT_FALSE(rows[r].IsOver(side));
}

} // namespace

} // namespace multtest
