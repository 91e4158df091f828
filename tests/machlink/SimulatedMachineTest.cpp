// The simulated machine side in-process: what it keeps and what it refuses.

#include "machlink/SimulatedMachine.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(SimulatedMachineTest, AJobRefusesMorePiecesThanItsCountHolds)
{
    torv::SimulatedMachine machine;
    const auto control = machine.NewApplication()->QueryMachine()->GetControl();
    const auto job = control->NewJob();
    const auto part = job->NewPart();
    // The quantity is the largest 32-bit count, so adding the same part twice would total 2 ×
    // 2147483647 = 4294967294 pieces, which is past the top of the range named in the expected
    // message.
    part->SetQuantity(std::numeric_limits<std::int32_t>::max());
    job->AddPart(*part);
    try {
        job->AddPart(*part);
        ADD_FAILURE() << "the second part was taken";
    } catch (const torv::MachineError& e) {
        EXPECT_EQ(e.Status(), fw::E_INVALIDARG);
        EXPECT_STREQ(e.what(), "Job1.AddPart: the job's pieces would come to 4294967294, outside what the count holds "
                               "(-2147483648 to 2147483647)");
    }
    // The refused second AddPart leaves the job as it was after the first one, so the run records
    // one part and 2147483647 pieces.
    control->RunJob(*job);
    ASSERT_EQ(machine.RunJobs().size(), 1u);
    EXPECT_EQ(machine.RunJobs()[0].pieces, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(machine.RunJobs()[0].parts.size(), 1u);
}

TEST(SimulatedMachineTest, AMachineToldNotToKeepItsLogPassesTheLinesOnOnly)
{
    torv::SimulatedMachine machine;
    std::vector<std::string> seen;
    // The observer is given every log line whether or not the machine keeps it.
    machine.SetLogObserver([&](const std::string& line) { seen.push_back(line); });
    // When keeping is turned off, the line is still passed to the observer, but Log() stays empty.
    machine.KeepLog(false);
    machine.NewApplication()->QueryMachine()->ShowToolBar();
    EXPECT_EQ(seen, std::vector<std::string>{"Machine.ShowToolBar()"});
    EXPECT_TRUE(machine.Log().empty());
}

// A text is logged in quotes on one line of the log: its quotes, backslashes and line breaks as
// escapes, every other character (control characters too) as it is.
TEST(SimulatedMachineTest, ATextIsLoggedQuotedWithItsQuotesBackslashesAndLineBreaksEscaped)
{
    // The last case gives explicit lengths, 8 and 10, so the strings keep the NUL and the "end"
    // after it; the char* constructor would stop at the NUL.
    const struct {
        std::string text;
        std::string logged;
    } cases[] = {
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\J1\\", R"("C:\\J1\\")"},
        {"\\\"", R"("\\\"")"},
        {"one\r\ntwo\n", R"("one\r\ntwo\n")"},
        {std::string("\t\x01\x1f\x7f\0end", 8), std::string("\"\t\x01\x1f\x7f\0end\"", 10)},
    };
    torv::SimulatedMachine machine;
    // One part is reused across all cases, and each SetRemarks adds one log line, so the check
    // only needs the newest line.
    const auto part = machine.NewApplication()->QueryMachine()->GetControl()->NewJob()->NewPart();
    for (const auto& c : cases) {
        part->SetRemarks(c.text);
        ASSERT_FALSE(machine.Log().empty());
        EXPECT_EQ(machine.Log().back(), "Part1.SetRemarks(" + c.logged + ")") << c.logged;
    }
}

} // namespace
