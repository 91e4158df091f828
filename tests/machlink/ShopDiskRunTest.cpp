// A group run on the machine before and after its trip over a shop disk and back: the machine
// side is called alike, tools of every kind, both shapes of profile and second webs included.

#include "tests/machlink/MachLinkTestSupport.h"
#include "tests/shopdisk/RoundTripGroup.h"

#include <algorithm>
#include <regex>

namespace {

using Lines = std::vector<std::string>;

class ShopDiskRunTest : public linktest::LinkFixture {
protected:
    // Every part, then every mult of the group run on a machine side of its own, so that the
    // object numbers of both runs start alike; what the machine side was called with.
    Lines RunGroup()
    {
        torv::SimulatedMachine side;
        MachineLinkState linkState;
        linktest::RecordingHost linkHost;
        TorvMachineLink link(linkState, linkHost, [&side](std::function<void()>) { return side.NewApplication(); });
        EXPECT_TRUE(link.Load());
        side.ClearLog();
        for (const std::string& path : roundtrip::PartPaths())
            link.RunPart(path);
        for (const std::string& path : roundtrip::kMultPaths)
            link.RunMult(path);
        return side.Log();
    }
};

// How many log lines hold the text and end with the ending.
std::size_t Count(const Lines& log, const std::string& text, const std::string& ending = "")
{
    return std::size_t(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos && line.ends_with(ending);
    }));
}

// A log line cut into its text and its numbers.
struct Call {
    std::string text;   // the line with every number replaced by '#'
    std::vector<double> numbers;
};

Call Split(const std::string& line)
{
    static const std::regex number(R"(-?\d+(\.\d+)?(e[-+]?\d+)?)");
    Call call;
    std::size_t at = 0;
    for (auto m = std::sregex_iterator(line.begin(), line.end(), number); m != std::sregex_iterator(); ++m) {
        call.text += line.substr(at, std::size_t(m->position()) - at) + "#";
        call.numbers.push_back(std::stod(m->str()));
        at = std::size_t(m->position() + m->length());
    }
    call.text += line.substr(at);
    return call;
}

// Whether a number sent after the trip is the one sent before, as far as the records keep it: a
// length may differ by the few units in the last place that storing it in feet costs (inches / 12
// x 12, and sums of such lengths); a weight per foot, stored as a float, comes back widened.
bool AsTheRecordsKeepIt(double before, double after)
{
    return roundtrip::WithinUlps(before, after, 4) || double(float(before)) == after;
}

// The calls are alike: the same calls with the same texts and their numbers as the records keep
// them. A difference names its line.
void ExpectSameCalls(const Lines& after, const Lines& before)
{
    for (std::size_t i = 0; i < std::min(after.size(), before.size()); ++i) {
        const Call a = Split(after[i]), b = Split(before[i]);
        bool alike = a.text == b.text && a.numbers.size() == b.numbers.size();
        for (std::size_t n = 0; alike && n < b.numbers.size(); ++n)
            alike = AsTheRecordsKeepIt(b.numbers[n], a.numbers[n]);
        EXPECT_TRUE(alike) << "line " << i << "\nbefore: " << before[i] << "\nafter:  " << after[i];
    }
    EXPECT_EQ(after.size(), before.size());
}

TEST_F(ShopDiskRunTest, TheGroupRunsAlikeBeforeAndAfterItsTripOverAShopDisk)
{
    roundtrip::SaveGroup();
    const Lines before = RunGroup();
    EXPECT_EQ(Shown(), Lines{});
    ASSERT_EQ(Count(before, "Control.RunJob"), std::size(roundtrip::kParts) + roundtrip::kMultPaths.size());
    // What the trip used to change is sent: slots as elongated tools (kind 4), metric tools in
    // metric units (2), second webs.
    EXPECT_GT(Count(before, "SL\", 0, 4, 1)"), 0u);
    EXPECT_GT(Count(before, "SL\", 0, 4, 2)"), 0u);
    EXPECT_GT(Count(before, ".SetPattern(", ", 4)"), 0u);

    roundtrip::WriteDisks();
    roundtrip::ReadDisksBack();
    ClearShown();
    ExpectSameCalls(RunGroup(), before);
    EXPECT_EQ(Shown(), Lines{});
}

} // namespace
