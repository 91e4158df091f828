/*
 * Exercises patterns, which are grids of elements laid out from a reference plane, along with the
 * lists that hold them and the stencil marks. A pattern takes a start, counts and increments along
 * X and U, an operation, a copied plane and an optional copied tool. From these it derives element
 * positions for each placement, a bounding box and drawing calls, recorded at 16 device units per
 * inch. Pattern lists keep items sorted by box, refuse a duplicate at the insert point and track a
 * current position. After loading, RefreshTool looks each tool's short name up in a ToolLibrary,
 * and golden byte forms pin the archive layout.
 */
#include "model/ModelClasses.h"
#include "model/PatternList.h"
#include "model/StencilPatternList.h"
#include "model/ToolFileLibrary.h"
#include "model/ToolLibrary.h"

#include "fw/core/MessageService.h"
#include "fw/core/RecordingDrawContext.h"
#include "fw/core/SaneLength.h"

#include "ModelTestSupport.h"
#include "tests/fw/TempDrives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <span>
#include <tuple>

namespace modeltest {

namespace {

// The worked example: start (2, 3), increments (4, 1), 3 x 2 elements.
std::unique_ptr<CPattern> Example(const CRefPlane& plane, const CPartTool* tool = nullptr, int operation = 0)
{
    // The arguments run start X, start U, count X, increment X, count U, increment U, operation,
    // plane, tool and units, so 2, 3, 3, 4, 2, 1 is the worked example.
    return std::make_unique<CPattern>(2, 3, 3, 4, 2, 1, operation, &plane, tool, 0);
}

// One element at the origin of a plane at (x, u).
std::unique_ptr<CPattern> Single(double x, double u, const CPartTool* tool)
{
    // The plane goes out of scope on return, so the pattern must hold its own copy of it.
    const CRefPlane plane = Plane(x, u, '+', '+', 0, 0, 'A');
    return std::make_unique<CPattern>(0, 0, 1, 0, 1, 0, CPattern::hole, &plane, tool, 0);
}

struct Position {
    double x, u;
};

// Gathers GetElementPosition's two out-parameters for element (i, j) under one placement.
Position At(const CPattern& pattern, int i, int j, int placement)
{
    Position p{};
    pattern.GetElementPosition(i, j, placement, p.x, p.u);
    return p;
}

void ExpectBox(const CPattern& pattern, FaceBox box)
{
    EXPECT_DOUBLE_EQ(pattern.GetBox().minX, box.minX);
    EXPECT_DOUBLE_EQ(pattern.GetBox().minU, box.minU);
    EXPECT_DOUBLE_EQ(pattern.GetBox().maxX, box.maxX);
    EXPECT_DOUBLE_EQ(pattern.GetBox().maxU, box.maxU);
}

// Answers LoadTool from the tools map and records every name asked for, in order, so tests can
// check which tools a load refreshed.
class FakeToolLibrary : public ToolLibrary {
public:
    std::optional<ToolRecord> LoadTool(const std::string& shortName) override
    {
        asked.push_back(shortName);
        auto it = tools.find(shortName);
        return it == tools.end() ? std::nullopt : std::optional<ToolRecord>(it->second);
    }
    std::map<std::string, ToolRecord> tools;
    std::vector<std::string> asked;
};

} // namespace

// On a level plane at X 10, element i lies at 10 + 2 + 4i, giving 12, 16 and 20. Above (0) puts
// row j at U 3 + j and below (1) mirrors it. The centred placements 3 and 4 use half the start U,
// 1.5 + j, on each side.
TEST(Pattern, WorkedExampleAboveBelowAndCentred)
{
    const auto above = Example(Plane(10, 0, '+', '+', 0, 0, 'A'));
    const double xs[] = {12, 16, 20};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) {
            EXPECT_DOUBLE_EQ(At(*above, i, j, 0).x, xs[i]);
            EXPECT_DOUBLE_EQ(At(*above, i, j, 0).u, 3 + j);
            EXPECT_DOUBLE_EQ(At(*above, i, j, 1).u, -(3 + j));
            EXPECT_DOUBLE_EQ(At(*above, i, j, 3).u, 1.5 + j);
            EXPECT_DOUBLE_EQ(At(*above, i, j, 4).u, -(1.5 + j));
            EXPECT_DOUBLE_EQ(At(*above, i, j, 4).x, xs[i]);
        }
    ExpectBox(*above, {12, 3, 20, 4});
    // Type B takes the below placement, giving U -4 to -3; type C takes the centred pair, so its
    // box spans -2.5 to 2.5.
    ExpectBox(*Example(Plane(10, 0, '+', '+', 0, 0, 'B')), {12, -4, 20, -3});
    ExpectBox(*Example(Plane(10, 0, '+', '+', 0, 0, 'C')), {12, -2.5, 20, 2.5});
    // With both directions mirrored from (10, 1), X runs 10 - 2, 10 - 6 and 10 - 10, that is 8
    // down to 0, and U runs 1 - 3 to 1 - 4.
    ExpectBox(*Example(Plane(10, 1, '-', '-', 0, 0, 'A')), {0, -3, 8, -2});
}

// Expected positions worked out geometrically: the grid lies along the slope line (the
// direction of (run, rise)) and across it (the normal whose U part is positive), in the plane's
// own frame, which the direction signs then mirror.
TEST(Pattern, SlopedPlanesTurnTheGridInEveryDirection)
{
    const double slopes[][2] = {{3, 4}, {-3, 4}, {3, -4}, {-3, -4}, {1, 1}, {0, 0}};
    const char types[] = {'A', 'B', 'C'};
    for (const char xDirection : {'+', '-'})
        for (const char uDirection : {'+', '-'})
            for (const auto& slope : slopes)
                for (const char type : types) {
                    const double rise = slope[0], run = slope[1];
                    SCOPED_TRACE(testing::Message() << xDirection << uDirection << " rise " << rise << " run " << run
                                                    << " type " << type);
                    const auto pattern = Example(Plane(10, 1, xDirection, uDirection, rise, run, type));
                    // (dx, du) is the unit slope direction and (ex, eu) the across direction. A
                    // zero rise and run leaves the grid level. For a negative run, side flips the
                    // across direction so its U part stays positive.
                    const double length = std::hypot(rise, run);
                    const double dx = length ? run / length : 1, du = length ? rise / length : 0;
                    const double side = run < 0 ? -1 : 1;
                    const double ex = length ? side * -rise / length : 0, eu = length ? side * run / length : 1;
                    const double sx = xDirection == '+' ? 1 : -1, su = uDirection == '+' ? 1 : -1;
                    // Type C is checked under both centred placements, type A only above and type
                    // B only below.
                    for (const int placement : type == 'C' ? std::vector<int>{3, 4} : std::vector<int>{type == 'A' ? 0 : 1})
                        for (int i = 0; i < 3; ++i)
                            for (int j = 0; j < 2; ++j) {
                                const double a = 2 + 4 * i;
                                // Centred placements halve the start U of 3 to 1.5, and placements
                                // 1 and 4 negate the across distance.
                                const double across = (placement >= 3 ? 1.5 : 3) + j;
                                const double b = (placement == 0 || placement == 3) ? across : -across;
                                const Position p = At(*pattern, i, j, placement);
                                EXPECT_NEAR(p.x, 10 + sx * (a * dx + b * ex), 1e-12);
                                EXPECT_NEAR(p.u, 1 + su * (a * du + b * eu), 1e-12);
                            }
                }
}

TEST(Pattern, SlopedExampleInNumbers)
{
    // Rise 3 over run 4: cos 0.8, sin 0.6.
    CPattern pattern(5, 0, 1, 0, 2, 1, CPattern::hole, nullptr, nullptr, 0);
    pattern.GetRefPlane().Set(10, 0, '+', '+', 3, 4, 'A');
    // Element (0, 0) lies 5 along the slope, at X 10 + 5 * 0.8 = 14 and U 5 * 0.6 = 3. Row 1 steps
    // 1 across by (-0.6, 0.8), reaching (13.4, 3.8).
    EXPECT_NEAR(At(pattern, 0, 0, 0).x, 14.0, 1e-12);
    EXPECT_NEAR(At(pattern, 0, 0, 0).u, 3.0, 1e-12);
    EXPECT_NEAR(At(pattern, 0, 1, 0).x, 13.4, 1e-12);
    EXPECT_NEAR(At(pattern, 0, 1, 0).u, 3.8, 1e-12);
}

TEST(Pattern, VerticalPlaneLaysTheXProgressionAlongU)
{
    // A vertical 'A' plane only comes from a file: setting one clears its slope.
    CPattern pattern(2, 3, 3, 4, 2, 1, CPattern::hole, nullptr, nullptr, 0);
    LoadDirect(pattern.GetRefPlane(), Cat({Dim(k0), Dim(k0), {'+', '+'}, Dim(k1), Dim(k0), {'A'}}));
    // The box is recomputed after the plane is loaded, before the positions and box are checked.
    pattern.ComputeBox();
    // On this plane the along distances 2 and 6 land on U and the across distance 3 + j lands on
    // X. So the box runs X 3 to 4 and U 2 to 2 + 4 * 2 = 10.
    EXPECT_DOUBLE_EQ(At(pattern, 0, 0, 0).x, 3);
    EXPECT_DOUBLE_EQ(At(pattern, 0, 0, 0).u, 2);
    EXPECT_DOUBLE_EQ(At(pattern, 1, 0, 0).x, 3);
    EXPECT_DOUBLE_EQ(At(pattern, 1, 0, 0).u, 6);
    EXPECT_DOUBLE_EQ(At(pattern, 0, 1, 0).x, 4);
    EXPECT_DOUBLE_EQ(At(pattern, 0, 1, 1).x, -4);
    ExpectBox(pattern, {3, 2, 4, 10});

    // Centred, with a falling slope and mirrored directions.
    const auto centred = Example(Plane(10, 1, '-', '-', -2, 0, 'C'));
    // Element (1, 1) lies 6 along and 2.5 across. The falling vertical slope with mirrored
    // directions puts the 6 on U above 1, and the two centred placements put the 2.5 on either
    // side of X 10.
    EXPECT_DOUBLE_EQ(At(*centred, 1, 1, 3).x, 10 - 2.5);
    EXPECT_DOUBLE_EQ(At(*centred, 1, 1, 3).u, 1 + 6);
    EXPECT_DOUBLE_EQ(At(*centred, 1, 1, 4).x, 10 + 2.5);
}

TEST(Pattern, FirstPlacementOfEachPlaneType)
{
    struct Case { char type; int placement; };
    // Types other than A, B and C, such as H or a lower-case b, fall back to the above placement.
    const Case cases[] = {{'A', CPattern::above}, {'B', CPattern::below}, {'C', CPattern::centredFirst},
                          {'H', CPattern::above}, {'b', CPattern::above}};
    for (const Case& c : cases)
        EXPECT_EQ(CPattern::PlacementOf(c.type), c.placement) << c.type;
}

TEST(Pattern, BoxKeptWithoutElementsOrPlacement)
{
    CPattern pattern(2, 3, 3, 4, 2, 1, CPattern::hole, nullptr, nullptr, 0);
    ExpectBox(pattern, {0, 0, 0, 0});   // no plane given
    const auto example = Example(Plane(10, 0, '+', '+', 0, 0, 'A'));
    CPattern empty(2, 3, 0, 4, 2, 1, CPattern::hole, nullptr, nullptr, 0);
    // After CopyFrom, the pattern that had no elements reports the example's box.
    empty.CopyFrom(*example);
    ExpectBox(empty, {12, 3, 20, 4});
    CPattern none(2, 3, 0, 4, 2, 1, CPattern::hole, &example->GetRefPlane(), nullptr, 0);
    // A pattern with no elements on a real plane keeps a zero box.
    ExpectBox(none, {0, 0, 0, 0});
    fw::RecordingDrawContext dc;
    none.Draw(dc);
    const CRefPlane unplaced;   // type 'H'
    CPattern(2, 3, 3, 4, 2, 1, CPattern::hole, &unplaced, nullptr, 0).Draw(dc);
    // Neither a pattern with no elements nor one on the unplaced plane draws anything.
    EXPECT_TRUE(dc.Lines().empty());
}

// A repaint draws the elements the clip can show, and elements closer than a pixel as the lines
// or the outline they fill (16 device pixels to the inch here).
TEST(Pattern, DrawsOnlyWhatTheClipCanShow)
{
    const CPartTool tool(0.8125, 0, "RD", 0);
    struct Case { const char* name; CRefPlane plane; fw::Rect clip; int countX; int countU; };
    const Case cases[] = {
        {"level", Plane(10, 0, '+', '+', 0, 0, 'A'), {320, -200, 480, 200}, 100, 3},
        {"sloped", Plane(10, 0, '+', '+', 3, 12, 'A'), {320, -200, 480, 200}, 100, 3},
        {"centred, mirrored", Plane(600, 12, '-', '+', 0, 0, 'C'), {100, -50, 200, 300}, 100, 3},
        {"clip outside", Plane(10, 0, '+', '+', 0, 0, 'A'), {-900, -900, -800, -800}, 100, 3},
        {"one row", Plane(10, 0, '+', '+', 0, 0, 'A'), {320, -200, 480, 200}, 100, 1},
        {"one row, sloped", Plane(10, 0, '+', '+', 3, 12, 'A'), {320, -200, 480, 200}, 100, 1},
        {"one column", Plane(10, 0, '+', '+', 0, 0, 'A'), {150, -400, 250, 400}, 1, 100},
        {"one column, sloped", Plane(10, 0, '+', '+', 3, 12, 'A'), {150, -400, 250, 400}, 1, 100},
    };
    for (const Case& c : cases) {
        // Increments of 1 and 2 inches are 16 and 32 device units apart, so the elements stay
        // separate ellipses rather than merging.
        const CPattern pattern(2, 3, c.countX, 1.0, c.countU, 2.0, CPattern::hole, &c.plane, &tool, 0);
        fw::RecordingDrawContext all, clipped;
        pattern.Draw(all);
        pattern.Draw(clipped, c.clip);
        const std::set<std::string> drawn(clipped.Lines().begin(), clipped.Lines().end());
        std::size_t inside = 0;
        for (const std::string& line : all.Lines()) {
            int l = 0, t = 0, r = 0, b = 0;
            // Every ellipse of the full drawing that touches the clip must appear unchanged in the
            // clipped drawing; lines that do not parse as an ellipse are skipped.
            if (std::sscanf(line.c_str(), "Ellipse %d %d %d %d", &l, &t, &r, &b) != 4 ||
                r < c.clip.left || l > c.clip.right || b < c.clip.top || t > c.clip.bottom)
                continue;
            ++inside;
            EXPECT_TRUE(drawn.contains(line)) << c.name << ": " << line;
        }
        // The clipped drawing may hold at most three lines per visible ellipse plus 60, and must
        // be strictly shorter than the full drawing.
        EXPECT_LE(clipped.Lines().size(), 3 * inside + 60) << c.name;
        EXPECT_LT(clipped.Lines().size(), all.Lines().size()) << c.name;
    }
}

// Without a tool the elements are layout markers (3 device units round): the outline holds the
// corner markers, and the lines run between the centres.
TEST(Pattern, ElementsCloserThanAPixelDrawAsLinesOrOutline)
{
    const CRefPlane plane = Plane(10, 0, '+', '+', 0, 0, 'A');
    struct Case { int countX; double incX; int countU; double incU; std::vector<std::string> lines; };
    const Case cases[] = {
        {1000, 0.01, 1000, 0.01, {"Polygon 157 -1, 159 -3, 320 -3, 322 -1, 322 160, 320 162, 159 162, 157 160"}},
        {1000, 0.01, 1, 0, {"Polygon 157 -1, 159 -3, 320 -3, 322 -1, 322 1, 320 3, 159 3, 157 1"}},
        {1000, 0.01, 2, 3.0, {"MoveTo 160 0", "LineTo 319 0", "MoveTo 160 48", "LineTo 319 48"}},
        {2, 3.0, 1000, 0.01, {"MoveTo 160 0", "LineTo 160 159", "MoveTo 208 0", "LineTo 208 159"}},
    };
    for (const Case& c : cases) {
        fw::RecordingDrawContext dc;
        CPattern(0, 0, c.countX, c.incX, c.countU, c.incU, CPattern::hole, &plane, nullptr, 0).Draw(dc);
        std::vector<std::string> shapes;
        for (const std::string& line : dc.Lines())
            if (line.rfind("Brush", 0) != 0)
                shapes.push_back(line);
        EXPECT_EQ(shapes, c.lines) << c.countX << " x " << c.countU;
    }
}

// Elements closer than a few pixels (4 unless told) draw as what they fill, and Figures counts
// what Draw draws, inside a clip too (16 device pixels to the inch here).
TEST(Pattern, ElementsCloserThanAFewPixelsDrawAsWhatTheyFill)
{
    const CRefPlane plane = Plane(10, 0, '+', '+', 0, 0, 'A');
    struct Case {
        int countX;
        double incX;
        int countU;
        double incU;
        double minPixels;
        int ellipses, polygons, lines;
    };
    // A step of 0.2 inch is 3.2 units, below 4, so the grid becomes one polygon, or 3 lines when
    // the other direction has only 3 well-spaced rows. A step of 0.25 inch is exactly 4 units, not
    // below the threshold, so all 100 ellipses are drawn.
    const Case cases[] = {
        {100, 0.2, 100, 0.2, CPattern::kMinElementPixels, 0, 1, 0},   // 3.2 pixels apart
        {100, 0.2, 3, 1.0, CPattern::kMinElementPixels, 0, 0, 3},
        {3, 1.0, 100, 0.2, CPattern::kMinElementPixels, 0, 0, 3},
        {10, 0.25, 10, 0.25, CPattern::kMinElementPixels, 100, 0, 0},   // 4 pixels apart
        {10, 0.5, 10, 0.5, 10, 0, 1, 0},
        {10, 0.5, 10, 0.5, 8, 100, 0, 0},
    };
    const auto count = [](const fw::RecordingDrawContext& dc, const std::string& prefix) {
        return int(std::count_if(dc.Lines().begin(), dc.Lines().end(),
                                 [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    };
    for (const Case& c : cases) {
        const CPattern pattern(0, 0, c.countX, c.incX, c.countU, c.incU, CPattern::hole, &plane, nullptr, 0);
        const std::string name = std::to_string(c.countX) + " x " + std::to_string(c.countU) + " at " +
                                 std::to_string(c.minPixels);
        fw::RecordingDrawContext dc;
        // At 0.5 inch the elements are 8 units apart, so a threshold of 10 merges them while a
        // threshold of 8 does not.
        pattern.Draw(dc, CPattern::kEverywhere, c.minPixels);
        EXPECT_EQ(count(dc, "Ellipse"), c.ellipses) << name;
        EXPECT_EQ(count(dc, "Polygon"), c.polygons) << name;
        EXPECT_EQ(count(dc, "LineTo"), c.lines) << name;
        const fw::Rect clips[] = {CPattern::kEverywhere, {150, -10, 200, 40}, {-900, -900, -800, -800}};
        for (const fw::Rect& clip : clips) {
            fw::RecordingDrawContext clipped;
            pattern.Draw(clipped, clip, c.minPixels);
            // Figures must match the number of ellipses, polygons and LineTo calls that Draw makes
            // for the same clip and threshold, including a clip far from the grid.
            EXPECT_EQ(pattern.Figures(clipped, clip, c.minPixels),
                      count(clipped, "Ellipse") + count(clipped, "Polygon") + count(clipped, "LineTo"))
                << name;
        }
    }
}

TEST(Pattern, ConstructionCopiesToolAndPlaneAndSetsUnits)
{
    const CPartTool tool(0.5, 1.0, "SL", 90, 1);
    const CRefPlane plane = Plane(10, 0, '+', '+', 0, 0, 'A');
    // Units 2 shows lengths in mm, so the 4 inch increment reads 101.6 mm and the start U of 3
    // reads 76.2 mm. Units 0 shows inches again.
    CPattern pattern(2, 3, 3, 4, 2, 1, CPattern::frontLayout, &plane, &tool, 2);
    ASSERT_NE(pattern.GetTool(), nullptr);
    // The pattern holds its own copy of the tool, built as the concrete class of its kind, so SL
    // becomes a CPartToolER.
    EXPECT_NE(pattern.GetTool(), &tool);
    EXPECT_STREQ(pattern.GetTool()->GetRuntimeClass()->className, "CPartToolER");
    EXPECT_EQ(pattern.GetToolKind(), CPartTool::kindER);
    EXPECT_TRUE(pattern.GetTool()->IsEqual(tool));
    EXPECT_TRUE(pattern.GetRefPlane().IsEqual(plane));
    EXPECT_EQ(pattern.GetIncrementX().GetString(), "101.6 mm");
    EXPECT_EQ(pattern.GetStartU().GetEditText(), "76.2 mm");
    pattern.SetUnits(0);
    EXPECT_EQ(pattern.GetIncrementX().GetString(), "4\"");

    // SetToolFlag2 sets orientation flag 1 on the held tool. Once SetTool swaps in a round tool,
    // SetToolFlag1 leaves no flag set.
    pattern.SetToolFlag2();
    EXPECT_TRUE(pattern.GetTool()->GetOrientationFlag(1));
    const CPartTool round(0.5, 0, "RD", 0);
    pattern.SetTool(round);
    EXPECT_EQ(pattern.GetToolKind(), CPartTool::kindRD);
    pattern.SetToolFlag1();
    EXPECT_FALSE(pattern.GetTool()->AnyOrientationFlag());
}

TEST(Pattern, CopyAndEquality)
{
    const CRefPlane plane = Plane(10, 0, '+', '+', 0, 0, 'A');
    const CPartTool tool(0.5, 0, "RD", 0);
    const auto a = Example(plane, &tool);
    CPattern b;
    b.CopyFrom(*a);
    EXPECT_TRUE(b.IsEqual(*a));
    // CopyFrom copies the tool object, so the two patterns never share one.
    EXPECT_NE(b.GetTool(), a->GetTool());
    ExpectBox(b, {12, 3, 20, 4});

    // Two patterns without tools compare equal, while a pattern with a tool and one without differ
    // in either order.
    EXPECT_TRUE(Example(plane)->IsEqual(*Example(plane)));   // two absent tools
    EXPECT_TRUE(Example(plane)->Differs(*a));
    EXPECT_TRUE(a->Differs(*Example(plane)));
    EXPECT_TRUE(a->Differs(*Example(plane, &tool, CPattern::backLayout)));
    EXPECT_TRUE(a->Differs(*Example(Plane(10, 0, '+', '+', 0, 0, 'B'), &tool)));
    const CPartTool other(0.5, 0, "RD", 45);
    EXPECT_TRUE(a->Differs(*Example(plane, &other)));
    b.CopyFrom(*Example(plane));
    // Copying from a pattern with no tool removes the tool b held.
    EXPECT_EQ(b.GetTool(), nullptr);
}

TEST(Pattern, DrawsEachElementWithTheToolInTheOperationBrush)
{
    const CRefPlane plane = Plane(0, 0, '+', '+', 0, 0, 'A');
    const CPartTool round(0.5, 0, "RD", 0);
    fw::RecordingDrawContext dc;
    CPattern(1, 1, 2, 1, 1, 0, CPattern::hole, &plane, &round, 0).Draw(dc);
    // A hole uses a black brush. Each 0.5 inch round becomes an ellipse of radius 4 around (16,
    // 16) and (32, 16), and then the brush returns to white.
    EXPECT_EQ(dc.Lines(), (std::vector<std::string>{"Brush solid #000000", "Ellipse 12 12 20 20", "Ellipse 28 12 36 20",
                                                    "Brush solid #FFFFFF"}));
    dc.Clear();
    CPattern(1, 1, 1, 1, 1, 0, CPattern::frontLayout, &plane, &round, 0).Draw(dc);
    CPattern(1, 1, 1, 1, 1, 0, CPattern::backLayout, &plane, nullptr, 0).Draw(dc);
    const CPartTool hexagon(0.5, 0, "HX", 0);
    CPattern(1, 1, 1, 1, 1, 0, CPattern::hole, &plane, &hexagon, 0).Draw(dc);
    CPattern(1, 1, 1, 1, 1, 0, CPattern::hole, &plane, nullptr, 0).Draw(dc);   // no tool: the marker
    // Front layout draws in #404040 and back layout in #808080. The hexagon draws no shape between
    // its brushes, and a pattern with no tool draws the marker, radius 3 around (16, 16).
    EXPECT_EQ(dc.Lines(), (std::vector<std::string>{"Brush solid #404040", "Ellipse 13 13 19 19", "Brush solid #FFFFFF",
                                                    "Brush solid #808080", "Ellipse 13 13 19 19", "Brush solid #FFFFFF",
                                                    "Brush solid #000000", "Brush solid #FFFFFF",
                                                    "Brush solid #000000", "Ellipse 13 13 19 19", "Brush solid #FFFFFF"}));
}

TEST(PartTool, DrawsItsShape)
{
    fw::RecordingDrawContext dc;
    // A square is drawn as its two diagonals, 8 units across and centred on (32, 16).
    CPartTool::CopyOfKind(CPartTool(0.5, 0, "SQ", 0))->Draw(2, 1, 0, dc);
    EXPECT_EQ(dc.Lines(), (std::vector<std::string>{"MoveTo 28 12", "LineTo 36 20", "MoveTo 28 20", "LineTo 36 12"}));

    // An oblong 0.5 x 1.5 along X: side lines, then the half circles around each outer end.
    dc.Clear();
    CPartTool::CopyOfKind(CPartTool(0.5, 1.5, "ER", 0))->Draw(10, 5, 0, dc);
    // Centred on (160, 80), the end centres lie 8 units to each side at X 152 and 168, and the
    // sides run 4 units off at U 76 and 84.
    const std::vector<std::string> oblong{"MoveTo 152 84",           "LineTo 168 84",
                                          "MoveTo 152 76",           "LineTo 168 76",
                                          "Arc 164 76 172 84 168 84 168 76", "Arc 148 76 156 84 152 76 152 84"};
    EXPECT_EQ(dc.Lines(), oblong);

    // On a mapping that turns the drawing over, the arcs run the other way round.
    dc.Clear();
    dc.SetMapMode(fw::MapMode::Anisotropic);
    // A negative viewport Y extent turns the drawing over, so each arc's start and end points
    // swap.
    dc.SetViewportExt({1, -1});
    dc.Clear();
    CPartTool::CopyOfKind(CPartTool(0.5, 1.5, "ER", 0))->Draw(10, 5, 0, dc);
    EXPECT_EQ(dc.Lines()[4], "Arc 164 76 172 84 168 76 168 84");
}

TEST(PartTool, OblongAnglesFollowKindAndFlags)
{
    const auto drawing = [](const char* code, int orientation, bool flagged) {
        auto tool = CPartTool::CopyOfKind(CPartTool(0.5, 1.5, code, orientation));
        if (flagged)
            tool->SetOrientationFlag(2);
        fw::RecordingDrawContext dc;
        tool->Draw(10, 5, 0, dc);
        return dc.Lines();
    };
    // With flag 2 set, ER and CR at 30 degrees draw as they do at 180 - 30 = 150. SL draws like
    // CR, and VC at 0 draws like HC at 90.
    EXPECT_EQ(drawing("ER", 30, true), drawing("ER", 150, false));
    EXPECT_EQ(drawing("CR", 30, true), drawing("CR", 150, false));
    EXPECT_EQ(drawing("SL", 30, false), drawing("CR", 30, false));
    EXPECT_EQ(drawing("HC", 30, true), drawing("HC", 30, false));   // HC ignores the flags
    EXPECT_EQ(drawing("VC", 0, false), drawing("HC", 90, false));
    EXPECT_NE(drawing("ER", 30, false), drawing("ER", 150, false));
    // A hexagon tool records nothing from Draw.
    EXPECT_TRUE(drawing("HX", 0, false).empty());
}

TEST(PatternList, SortsByBoxAndRefusesADuplicateAtItsPlace)
{
    const CPartTool tool(0.5, 0, "RD", 0);
    const auto pattern = [&](double x, double u) { return Single(x, u, &tool); };
    CPatternList list;
    // The patterns go in out of order, and each accepted AddSorted empties the caller's
    // unique_ptr. The list comes out ordered by min X, then min U.
    for (const auto& [x, u] : {std::pair{5.0, 1.0}, {2.0, 3.0}, {5.0, 0.5}, {9.0, 0.0}, {2.0, 1.0}, {5.0, 2.0}}) {
        auto item = pattern(x, u);
        ASSERT_TRUE(list.AddSorted(item));
        EXPECT_EQ(item, nullptr);
    }
    std::vector<std::pair<double, double>> order;
    for (const CPattern& p : list)
        order.emplace_back(p.GetMinX(), p.GetMinU());
    EXPECT_EQ(order, (std::vector<std::pair<double, double>>{{2, 1}, {2, 3}, {5, 0.5}, {5, 1}, {5, 2}, {9, 0}}));

    auto duplicate = pattern(5.0, 1.0);
    // An equal pattern at the same box is refused, and the caller keeps ownership.
    EXPECT_FALSE(list.AddSorted(duplicate));
    ASSERT_NE(duplicate, nullptr);   // stays with the caller, which deletes it
    EXPECT_EQ(list.GetCount(), 6u);

    // Only the item at the insert point is compared: an equal pattern behind an item with the
    // same box is not looked for.
    CPatternList same;
    const CPartTool other(1.0, 0, "RD", 0);
    auto first = Single(1, 1, &other);
    auto second = pattern(1, 1);
    auto equalToSecond = pattern(1, 1);
    same.AddSorted(first);
    // AddTail places second behind first without any duplicate check.
    same.AddTail(std::move(second));
    EXPECT_TRUE(same.AddSorted(equalToSecond));
    EXPECT_EQ(same.GetCount(), 3u);
}

TEST(PatternList, DeleteAtMovesTheCurrentPosition)
{
    CPatternList list;
    for (double x : {1.0, 2.0, 3.0}) {
        auto item = Single(x, 0, nullptr);
        list.AddSorted(item);
    }
    auto middle = list.FindIndex(1);
    // Deleting returns the following position and makes it current. Deleting the tail returns the
    // previous position, and deleting the only item returns an empty one.
    auto pos = list.DeleteAt(middle);
    EXPECT_EQ(list.GetAt(pos)->GetMinX(), 3.0);   // the next one
    EXPECT_EQ(list.GetCurrentPosition(), pos);
    pos = list.DeleteAt(pos);
    EXPECT_EQ(list.GetAt(pos)->GetMinX(), 1.0);   // the last one went: the previous
    pos = list.DeleteAt(pos);
    EXPECT_FALSE(pos);                            // the only one
    EXPECT_FALSE(list.GetCurrentPosition());
    EXPECT_TRUE(list.IsEmpty());

    auto item = std::make_unique<CPattern>();
    // AddSorted returns the new item's position, and RemoveAll also clears the current position.
    list.SetCurrentPosition(list.AddSorted(item));
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(list.GetCurrentPosition());
}

TEST(StencilPatternList, SortsRefusesDuplicatesAndEmptyTexts)
{
    CStencilPatternList list;
    const auto add = [&](double x, double u, const char* text) {
        auto mark = std::make_unique<CStencilPattern>(x, u, text, 0);
        return bool(list.AddSorted(mark));
    };
    EXPECT_TRUE(add(10, 2, "B12"));
    EXPECT_TRUE(add(4, 2, "JOB"));
    EXPECT_TRUE(add(10, 1, "A"));
    EXPECT_FALSE(add(10, 2, "B12"));
    EXPECT_TRUE(add(10, 2, "b12"));   // texts compare case-sensitively
    // An empty text is refused wherever it is placed.
    EXPECT_FALSE(add(1, 1, ""));
    std::vector<std::string> texts;
    for (const CStencilPattern& mark : list)
        texts.push_back(mark.GetText());
    // JOB has the smallest X. At X 10, A has the lower U, and b12, added after B12 with the same
    // box, comes before it.
    EXPECT_EQ(texts, (std::vector<std::string>{"JOB", "A", "b12", "B12"}));
}

TEST(StencilPattern, BoxCopyUnitsAndDrawing)
{
    CStencilPattern mark(10, 2.5, "B12", 1);
    // The box is 0.625 inch per character, so three characters from X 10 end at 11.875; the box
    // has no height in U.
    EXPECT_EQ(mark.GetBox(), (FaceBox{10, 2.5, 11.875, 2.5}));
    EXPECT_EQ(mark.GetX().GetString(), "10 in.");
    CStencilPattern copy;
    copy.CopyFrom(mark);
    EXPECT_TRUE(copy.IsEqual(mark));
    EXPECT_EQ(copy.GetU().GetEditText(), "2.5 in.");
    copy.Set(10, 2.5, "B13");
    EXPECT_TRUE(copy.Differs(mark));
    copy.SetUnits(2);
    EXPECT_EQ(copy.GetU().GetEditText(), "63.5 mm");

    fw::RecordingDrawContext dc;
    dc.SetTextAlign(fw::AlignCenter | fw::AlignBaseline);
    dc.Clear();
    mark.Draw(dc);
    // At 16 units per inch the text is 16 high at (160, 40), and the font goes back to height 0
    // afterwards.
    EXPECT_EQ(dc.Lines(), (std::vector<std::string>{"Font \"\" height 16 width 0 escapement 0 weight 400",
                                                    "TextOut 160 40 \"B12\"",
                                                    "Font \"\" height 0 width 0 escapement 0 weight 400"}));
}

namespace {

const Bytes kPlaneA = Cat({Dim(k10), Dim(k0), {'+', '+'}, Dim(k0), Dim(k0), {'A'}});

// Builds the field form of the 3 x 2 example from a given start X, operation, tool kind, tool
// bytes and box min and max X. The box's U bounds stay 3 to 4.
Bytes PatternFields(std::uint64_t startX, std::int32_t operation, std::int32_t kind, const Bytes& tool,
                    std::uint64_t minX, std::uint64_t maxX)
{
    return Cat({Dim(startX), Dim(k3), Le32(3), Le32(2), Dim(k4), Dim(k1), Le32(std::uint32_t(operation)), kPlaneA,
                Le32(std::uint32_t(kind)), tool, Le64(minX), Le64(k3), Le64(maxX), Le64(k4)});
}

const Bytes kRoundTool = Cat({Dim(k0_8125), Dim(k0), Str("RD"), Le32(0), Str("13_16RD")});
const Bytes kSquareTool = Cat({Dim(k1), Dim(k0), Str("SQ"), Le32(0), Str("1-SQ")});

// Two hole patterns: the first with its class tag, the second with a reference to the class.
const Bytes kTwoPatterns = Cat({{0x02, 0x00}, NewClass("CPattern"), PatternFields(k2, 0, 0, kRoundTool, k12, k20),
                                {0x01, 0x80}, PatternFields(k30, 0, 1, kSquareTool, k40, k48)});

// Loads the list, requires every byte to be consumed, then refreshes each pattern's tool from the
// library when one is given.
void LoadList(CPatternList& list, const Bytes& bytes, ToolLibrary* library)
{
    RegisterModelClasses();
    fw::Archive ar(bytes);
    list.Serialize(ar);
    EXPECT_TRUE(ar.AtEnd());
    if (library)
        for (CPattern& pattern : list)
            pattern.RefreshTool(*library);
}

} // namespace

TEST(PatternList, GoldenArchiveOfTwoPatterns)
{
    const CRefPlane plane = Plane(10, 0, '+', '+', 0, 0, 'A');
    const CPartTool round(13.0 / 16, 0, "RD", 0), square(1.0, 0, "SQ", 0);
    CPatternList list;
    auto first = Example(plane, &round);
    auto second = std::make_unique<CPattern>(30, 3, 3, 4, 2, 1, CPattern::hole, &plane, &square, 0);
    // Added in reverse; AddSorted still puts the X 2 example first, so the archive starts with it.
    list.AddSorted(second);
    list.AddSorted(first);
    EXPECT_EQ(StoreDirect(list), kTwoPatterns);

    CPatternList loaded;
    LoadList(loaded, kTwoPatterns, nullptr);
    ASSERT_EQ(loaded.GetCount(), 2u);
    // After a load the current position is the head.
    EXPECT_EQ(loaded.GetCurrentPosition(), loaded.GetHeadPosition());
    EXPECT_TRUE(loaded.GetHead()->IsEqual(*list.GetHead()));
    EXPECT_TRUE(loaded.GetTail()->IsEqual(*list.GetTail()));
    EXPECT_STREQ(loaded.GetTail()->GetTool()->GetRuntimeClass()->className, "CPartToolSQ");
    ExpectBox(*loaded.GetTail(), {40, 3, 48, 4});
    // Storing the loaded list reproduces the same bytes.
    EXPECT_EQ(StoreDirect(loaded), kTwoPatterns);
}

TEST(PatternList, LoadRefreshesHoleToolsFromTheToolLibrary)
{
    FakeToolLibrary library;
    ToolRecord current;
    current.sizeA.SetUnits(1);
    current.sizeA.SetValue(0.875);
    current.type = "RD";
    current.measuringSystem = 1;
    // The library holds only the round tool, at 0.875 in decimal inches, under the short name that
    // the archive carries.
    library.tools["13_16RD"] = current;

    CPatternList loaded;
    LoadList(loaded, kTwoPatterns, &library);
    // Each tool is looked up by its stored short name, in list order.
    EXPECT_EQ(library.asked, (std::vector<std::string>{"13_16RD", "1-SQ"}));
    const CPartTool& refreshed = *loaded.GetHead()->GetTool();
    EXPECT_EQ(refreshed.GetSizeA().GetValue(), 0.875);
    EXPECT_EQ(refreshed.GetMeasuringSystem(), 1);
    // The refreshed tool keeps its archived short name, while its size, system and description
    // follow the library record.
    EXPECT_EQ(refreshed.GetShortName(), "13_16RD");
    EXPECT_EQ(refreshed.GetDescription(), "0.875 in. RD");
    const CPartTool& kept = *loaded.GetTail()->GetTool();   // not in the library: as archived
    EXPECT_EQ(kept.GetSizeA().GetValue(), 1.0);
    EXPECT_EQ(kept.GetType(), "SQ");
}

TEST(PatternList, GoldenListReloadsFromTheToolFiles)
{
    TempDrives drives;
    // The tool file of the first pattern's tool: 7/8 inch, decimal inch.
    const Bytes file = Cat({Dim(0x3FEC000000000000, 'D'), Dim(k0, 'D'), Str("RD"), Le32(0), Le32(1)});
    // Only the round tool has a file in the tools folder on drive C; the square tool has none.
    TempDrives::Put(drives.C() / "Kestrom/Tools/13_16RD.tl", std::string(file.begin(), file.end()));
    fw::ScriptedMessages messages;

    CToolFileLibrary library;
    CPatternList present;
    LoadList(present, kTwoPatterns, &library);
    EXPECT_EQ(present.GetHead()->GetTool()->GetSizeA().GetValue(), 0.875);
    EXPECT_EQ(present.GetHead()->GetTool()->GetMeasuringSystem(), 1);
    EXPECT_EQ(present.GetTail()->GetTool()->GetSizeA().GetValue(), 1.0);   // 1-SQ.tl is missing
    // Each file that could not be read is recorded by its full path.
    EXPECT_EQ(library.GetFailedFiles(), std::vector<std::string>{"C:\\Kestrom\\Tools\\1-SQ.tl"});

    std::filesystem::remove(drives.C() / "Kestrom/Tools/13_16RD.tl");
    CToolFileLibrary without;
    CPatternList missing;
    LoadList(missing, kTwoPatterns, &without);
    EXPECT_EQ(StoreDirect(missing), kTwoPatterns);   // both tools as archived
    // With no files both lookups fail, yet TakeFailures reports them as a single load problem and
    // no message is shown.
    EXPECT_EQ(without.GetFailedFiles().size(), 2u);
    LoadProblems problems;
    without.TakeFailures(problems);
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_TRUE(messages->Shown().empty());
}

TEST(PatternList, LayoutToolsAreRefreshedAsHoleToolsAndStaleBoxesAreRecomputed)
{
    FakeToolLibrary library;
    ToolRecord metric;   // the file holds the measuring system the part file does not
    metric.sizeA.SetUnits(2);
    metric.sizeA.SetValue(13.0 / 16);
    metric.type = "RD";
    metric.measuringSystem = 2;
    library.tools["13_16RD"] = metric;
    for (const std::int32_t operation : {CPattern::frontLayout, CPattern::backLayout}) {
        library.asked.clear();
        const Bytes layout =
            Cat({{0x01, 0x00}, NewClass("CPattern"), PatternFields(k2, operation, 0, kRoundTool, k0, k0)});
        CPatternList loaded;
        LoadList(loaded, layout, &library);
        // Layout patterns are refreshed like holes. The library's metric system and 'M' unit
        // letter replace the archived ones, while the short name stays.
        EXPECT_EQ(library.asked, std::vector<std::string>{"13_16RD"});
        const CPartTool& tool = *loaded.GetHead()->GetTool();
        EXPECT_EQ(tool.GetMeasuringSystem(), 2) << operation;
        EXPECT_EQ(tool.GetSizeA().GetUnitLetter(), 'M') << operation;
        EXPECT_EQ(tool.GetShortName(), "13_16RD") << operation;
        // The zero box from the archive is replaced by the box computed from the elements.
        ExpectBox(*loaded.GetHead(), {12, 3, 20, 4});
    }
}

TEST(Pattern, PatternWithoutToolRoundTrips)
{
    const CRefPlane plane = Plane(10, 0, '+', '+', 0, 0, 'A');
    const auto pattern = Example(plane);
    const Bytes bytes = StoreDirect(*pattern);
    // An absent tool is written as an empty tool form with kind 0, and reading that form back
    // gives no tool.
    EXPECT_EQ(bytes, PatternFields(k2, 0, 0, Cat({Dim(k0), Dim(k0), Str(""), Le32(0), Str("")}), k12, k20));
    CPattern loaded;
    LoadDirect(loaded, bytes);
    EXPECT_EQ(loaded.GetTool(), nullptr);
    EXPECT_TRUE(loaded.IsEqual(*pattern));
}

TEST(PatternList, RejectsTruncatedAndCorruptedArchives)
{
    RegisterModelClasses();
    // Every prefix of the two-pattern list must be refused.
    ExpectTruncationsRejected(kTwoPatterns, [](fw::Archive& ar) { CPatternList().Serialize(ar); });
    const auto load = [](fw::Archive& ar) { CPattern().Serialize(ar); };
    const Bytes good = PatternFields(k2, 0, 0, kRoundTool, k12, k20);
    // Overwrites the two Le32 counts that PatternFields writes at offsets 18 and 22.
    const auto withCounts = [&](std::int32_t countX, std::int32_t countU) {
        Bytes b = good;
        const Bytes x = Le32(std::uint32_t(countX)), u = Le32(std::uint32_t(countU));
        std::copy(x.begin(), x.end(), b.begin() + 18);
        std::copy(u.begin(), u.end(), b.begin() + 22);
        return b;
    };
    EXPECT_EQ(LoadError(withCounts(3, 2), load), fw::ArchiveException::none);
    // Refused: a negative count, a count above 10000, 5000 by 5000 elements, operation 3 and a NaN
    // box bound. An unknown kind such as 77 loads as a round tool.
    EXPECT_EQ(LoadError(withCounts(-1, 2), load), fw::ArchiveException::badValue);
    EXPECT_EQ(LoadError(withCounts(3, 10001), load), fw::ArchiveException::badValue);
    EXPECT_EQ(LoadError(withCounts(5000, 5000), load), fw::ArchiveException::badValue);
    EXPECT_EQ(LoadError(PatternFields(k2, 3, 0, kRoundTool, k12, k20), load), fw::ArchiveException::badValue);
    EXPECT_EQ(LoadError(PatternFields(k2, 0, 0, kRoundTool, kNaN, k20), load), fw::ArchiveException::badValue);
    EXPECT_EQ(LoadError(PatternFields(k2, 0, 77, kRoundTool, k12, k20), load), fw::ArchiveException::none);   // RD
}

TEST(StencilPatternList, GoldenArchive)
{
    RegisterModelClasses();
    CStencilPatternList list;
    auto mark = std::make_unique<CStencilPattern>(10, 2, "AB", 0);
    list.AddSorted(mark);
    const Bytes bytes = Cat({{0x01, 0x00}, NewClass("CStencilPattern"), Dim(k10), Dim(k2), Str("AB"), Le64(k10),
                             Le64(k2), Le64(0x4026800000000000), Le64(k2)});   // max X 11.25
    EXPECT_EQ(StoreDirect(list), bytes);
    CStencilPatternList loaded;
    LoadDirect(loaded, bytes);
    EXPECT_TRUE(loaded.GetHead()->IsEqual(*list.GetHead()));
    EXPECT_EQ(loaded.GetHead()->GetBox(), list.GetHead()->GetBox());
    EXPECT_EQ(loaded.GetCurrentPosition(), loaded.GetHeadPosition());
    ExpectTruncationsRejected(bytes, [](fw::Archive& ar) { CStencilPatternList().Serialize(ar); });
    Bytes corrupted = bytes;
    corrupted[corrupted.size() - 1] = 0xFF;
    corrupted[corrupted.size() - 2] = 0xF8;   // max U not a number
    EXPECT_EQ(LoadError(corrupted, [](fw::Archive& ar) { CStencilPatternList().Serialize(ar); }),
              fw::ArchiveException::badValue);
}

TEST(Pattern, BoxOfTheCornerElementsHoldsEveryElement)
{
    const CRefPlane planes[] = {
        Plane(10, 1, '+', '+', 0, 0, 'A'),  Plane(10, 1, '-', '+', 0, 0, 'B'), Plane(10, 1, '+', '-', 0, 0, 'C'),
        Plane(10, 1, '+', '+', 3, 4, 'A'),  Plane(10, 1, '-', '+', -3, 4, 'B'), Plane(10, 1, '+', '-', 3, -4, 'C'),
        Plane(10, 1, '-', '-', -1, -7, 'C'), Plane(10, 1, '+', '+', 2, 0, 'C'), Plane(10, 1, '-', '-', -2, 0, 'C'),
    };
    static constexpr int above[] = {0}, below[] = {1}, centred[] = {3, 4};
    const std::span<const int> placements[] = {above, below, centred};
    for (const CRefPlane& plane : planes) {
        // Uses a negative start X and a negative increment U, 7 by 5 elements, on level, sloped,
        // mirrored and vertical planes of all three types.
        CPattern pattern(-2.5, 3, 7, 1.75, 5, -0.5, CPattern::hole, &plane, nullptr, 0);
        // The plane's pattern type index picks the placements it uses: above, below or the centred
        // pair.
        const std::span<const int> used = placements[plane.GetPatternTypeIndex().value()];
        FaceBox walked = FaceBox::At(At(pattern, 0, 0, used[0]).x, At(pattern, 0, 0, used[0]).u);
        for (int i = 0; i < pattern.GetCountX(); ++i)
            for (int j = 0; j < pattern.GetCountU(); ++j)
                for (const int placement : used)
                    walked.Add(At(pattern, i, j, placement).x, At(pattern, i, j, placement).u);
        SCOPED_TRACE(std::string(1, plane.GetPatternType()) + " rise " + std::to_string(plane.GetRise().GetValue()));
        // The stored box must equal the box walked over every element and placement.
        ExpectBox(pattern, walked);
    }
}

TEST(Pattern, LoadRefusesFiniteLengthsThatPlaceAnElementBeyondADouble)
{
    // The increment X of the 3 x 2 example made 1e308: the third element lies at 2e308.
    Bytes bytes = PatternFields(k2, 0, 0, kRoundTool, k12, k20);
    const double huge = 1e308;
    // Offset 26 is where PatternFields writes increment X.
    std::memcpy(bytes.data() + 26, &huge, sizeof huge);
    EXPECT_EQ(LoadError(bytes, [](fw::Archive& ar) { CPattern().Serialize(ar); }), fw::ArchiveException::badValue);
}

TEST(PatternList, ListsRefuseLengthsBeyondTheirRange)
{
    const CRefPlane level = Plane(10, 0, '+', '+', 0, 0, 'A');
    const auto grid = [&](double start, int count, double increment, const CRefPlane& plane) {
        return std::make_unique<CPattern>(start, 0, count, increment, 1, 0, CPattern::hole, &plane, nullptr, 0);
    };
    struct Case {
        std::unique_ptr<CPattern> pattern;
        bool kept;
    } cases[] = {
        {grid(fw::kMaxInches - 10, 1, 0, level), true},            // the plane's X brings it to the bound
        {grid(fw::kMaxInches - 10, 1, 0, Plane(11, 0, '+', '+', 0, 0, 'A')), false},
        {grid(0, 10000, 100, level), true},
        {grid(0, 10000, 1000, level), false},                      // the last element 1e7 inches along
        {grid(0, 2, 1e300, level), false},
        {grid(0, 1, 0, Plane(10, 0, '+', '+', 2e6, 1, 'A')), false},   // a rise beyond the range
    };
    CPatternList list;
    for (Case& c : cases) {
        const FaceBox box = c.pattern->GetBox();
        // A pattern is kept only if its box, plane X included, lies within fw::kMaxInches. A
        // refused pattern stays with the caller.
        EXPECT_EQ(bool(list.AddSorted(c.pattern)), c.kept) << box.maxX;
        EXPECT_EQ(c.pattern == nullptr, c.kept);
    }

    CStencilPatternList marks;
    // A mark with the text AB is 1.25 inches wide, so starting 1.25 short of the bound fits and 1
    // short does not. A far negative or NaN X is refused.
    for (const auto& [x, text, kept] : {std::tuple{fw::kMaxInches - 1.25, "AB", true}, {fw::kMaxInches - 1, "AB", false},
                                        {-2e6, "A", false}, {std::nan(""), "A", false}}) {
        auto mark = std::make_unique<CStencilPattern>(x, 1, text, 0);
        EXPECT_EQ(bool(marks.AddSorted(mark)), kept) << x;
    }
}

} // namespace modeltest
