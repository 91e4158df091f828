/*
 * Tests the drawing calls of dimensions, labels and the standalone marks against the text lines
 * RecordingDrawContext writes, one per call. Each test clears the context after building, so only
 * calls from Draw or DrawText are compared. Some tests check whole sequences; others pick out the
 * extension lines, count lines with a given prefix, or search for a run of lines. Of gives a
 * builder per kind for the table-driven cases, and CQuickDrawZelbo's static drawing calls are
 * tested directly with points chosen to show their rounding.
 */
#include "DetailingTestSupport.h"

#include "partprog/DetailingDimRect.h"
#include "partprog/DetailingTextRect.h"
#include "partprog/DimLineSegment.h"
#include "partprog/QuickDrawZelbo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

namespace detailtest {

namespace {

using Lines = std::vector<std::string>;

// Two recorded pen lines used as markers: the extension-line pen and the blue pen that ticks and
// dimension lines return to.
const std::string kExtensionPen = "Pen solid 0 #B4B4BE";
const std::string kBluePen = "Pen solid 0 #0000FF";

// The lines drawn in the extension pen, each "x,y-x,y".
std::string ExtensionLines(const Lines& lines)
{
    // Reads from the line after the first extension pen up to the next line that starts with "Pen
    // ": MoveTo sets the start point and any other call closes a segment from it.
    auto it = std::find(lines.begin(), lines.end(), kExtensionPen);
    std::string text;
    std::string from;
    for (++it; it != lines.end() && it->rfind("Pen ", 0) != 0; ++it) {
        std::istringstream in(*it);
        std::string call;
        int x = 0, y = 0;
        in >> call >> x >> y;
        const std::string point = std::to_string(x) + "," + std::to_string(y);
        if (call == "MoveTo")
            from = point;
        else
            text += (text.empty() ? "" : " ") + from + "-" + point;
    }
    return text;
}

int Count(const Lines& lines, const std::string& prefix)
{
    // rfind with position 0 is a starts-with test, so "Pen solid 0 #7D32C8" counts tick pens only.
    return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

using Builder = std::function<std::unique_ptr<CDetailingObject>(const CPattern&, fw::DrawContext&)>;

template <class Kind> Builder Of()
{
    return [](const CPattern& p, fw::DrawContext& dc) -> std::unique_ptr<CDetailingObject> { return Built<Kind>(p, dc); };
}

// The extension lines come first, then each tick in its own pen with blue restored after it, then
// the dimension line, and finally the black pen.
TEST(DetailingDraw, DimensionCallsInOrder)
{
    fw::RecordingDrawContext dc;
    const auto pattern = MakePattern(kGrid, {10, 2});
    const auto object = Built<CDetailingDimRectOrgToRef>(*pattern, dc);
    dc.Clear();
    object->Draw();
    const Lines expected{
        kExtensionPen,
        "MoveTo 160 32", "LineTo 160 32",    // across the members' plane corners (one member)
        "MoveTo 0 -16", "LineTo 0 0",        // to the origin
        "MoveTo 160 -16", "LineTo 160 32",   // to the plane's corner point
        kBluePen,
        "Pen solid 0 #7D32C8", "MoveTo 0 -16", "LineTo -3 -19", "MoveTo 0 -16", "LineTo 3 -13", kBluePen,
        "Pen solid 0 #7D32C8", "MoveTo 160 -16", "LineTo 157 -19", "MoveTo 160 -16", "LineTo 163 -13", kBluePen,
        "MoveTo 0 -16", "LineTo 160 -16",
        "Pen solid 0 #000000",
    };
    EXPECT_EQ(dc.Lines(), expected);
}

// Each case lists the extension segments per kind for a plane above, centred or vertical; every
// drawing also has exactly two tick pens and ends with the black pen.
TEST(DetailingDraw, ExtensionLinesPerKind)
{
    // Plane (160, 32); E1 (176,64) E2 (176,48) E3 (240,48) E4 (240,64).
    const PlaneValues above{10, 2};
    // E1 (176,56) E2 (176,40) E3 (240,40) E4 (240,56); F2 (176,24).
    const PlaneValues centred{10, 2, 'C'};
    // E1 (184,48) E2 (168,48) E3 (168,112) E4 (184,112); F2 (152,48) F3 (152,112).
    const PlaneValues vertical{10, 2, 'C', '+', '+', 1, 0};
    struct Case {
        const char* name;
        PlaneValues plane;
        Builder build;
        const char* lines;
    };
    const Case cases[] = {
        {"1X", above, Of<CDetailingDimRectOrgToRef>(), "160,32-160,32 0,-16-0,0 160,-16-160,32"},
        {"1U", above, Of<CDetailingDimRectOrgToRefU>(), "160,32-160,32 -16,0-0,0 -16,32-160,32"},
        {"2X", above, Of<CDetailingDimRectRefTo1st>(), "160,-16-160,32 176,-16-176,64 176,48-176,64"},
        {"2X vertical", vertical, Of<CDetailingDimRectRefTo1st>(), "152,-16-152,112 168,-16-168,112"},
        {"2U", above, Of<CDetailingDimRectRefTo1stU>(), "160,32-160,32 160,48-176,48"},
        {"2U vertical", vertical, Of<CDetailingDimRectRefTo1stU>(), "-16,48-184,48 -16,32-160,32"},
        {"2U centred", centred, Of<CDetailingDimRectRefTo1stU>(), "160,24-176,24 160,40-176,40"},
        {"3X", above, Of<CDetailingDimRect1stToLast>(), "176,-16-176,64 240,-16-240,64 176,48-176,64 240,48-240,64"},
        {"3X vertical", vertical, Of<CDetailingDimRect1stToLast>(),
         "168,-16-168,112 168,48-168,112 184,-16-184,112 184,48-184,112 "
         "168,-16-168,48 168,48-168,112 184,-16-184,48 184,48-184,112"},
        {"3U", above, Of<CDetailingDimRect1stToLastU>(), "160,48-176,48 160,64-176,64 176,64-240,64 176,48-240,48"},
        {"3U vertical", vertical, Of<CDetailingDimRect1stToLastU>(), "-16,48-168,48 -16,112-168,112"},
        {"3U centred", centred, Of<CDetailingDimRect1stToLastU>(), "160,40-240,40 160,56-240,56"},
    };
    for (const Case& c : cases) {
        fw::RecordingDrawContext dc;
        const auto pattern = MakePattern(kGrid, c.plane);
        const auto object = c.build(*pattern, dc);
        ASSERT_TRUE(object) << c.name;
        dc.Clear();
        object->Draw();
        EXPECT_EQ(ExtensionLines(dc.Lines()), c.lines) << c.name;
        EXPECT_EQ(Count(dc.Lines(), "Pen solid 0 #7D32C8"), 2) << c.name;   // a tick at each end
        EXPECT_EQ(dc.Lines().back(), "Pen solid 0 #000000") << c.name;
    }
}

// The value sits at the line's midpoint, x 80, one unit above the line at -16, and the escapement
// is zero along X.
TEST(DetailingDraw, ValueTextOnTheLine)
{
    fw::RecordingDrawContext dc;
    const auto pattern = MakePattern(kGrid, {10, 2});
    const auto object = Built<CDetailingDimRectOrgToRef>(*pattern, dc);
    dc.Clear();
    object->DrawText();
    const Lines expected{
        kBluePen,
        "TextColor #000000",
        "TextAlign center baseline",
        "BkMode opaque",
        "Font \"Courier New\" height 0 width 0 escapement 0 weight 400",
        "TextOut 80 -17 \"10\"\"",
        "Font \"\" height 0 width 0 escapement 0 weight 400",
        "Pen solid 0 #000000",
    };
    EXPECT_EQ(dc.Lines(), expected);
    EXPECT_EQ(object->GetTextWidthOnLine(), 30);
}

// Escapement is in tenths of a degree: on a 30 degree plane lines along X read ±300 and U chains
// ±600, while the origin-to-plane line in U always reads 900 and along X 0.
TEST(DetailingDraw, TextEscapement)
{
    const double run30 = std::sqrt(3.0);   // rise 1: 30 degrees
    struct Case {
        const char* name;
        PlaneValues plane;
        Builder build;
        int escapement;
    };
    const Case cases[] = {
        {"30 degrees along X, ++", {10, 2, 'A', '+', '+', 1, run30}, Of<CDetailingDimRectRefTo1st>(), -300},
        {"30 degrees along X, -+", {30, 2, 'A', '-', '+', 1, run30}, Of<CDetailingDimRectRefTo1st>(), 300},
        {"30 degrees in U, ++", {10, 2, 'A', '+', '+', 1, run30}, Of<CDetailingDimRect1stToLastU>(), 600},
        {"30 degrees in U, +-", {10, 8, 'A', '+', '-', 1, run30}, Of<CDetailingDimRect1stToLastU>(), -600},
        {"origin to plane in U", {10, 2, 'A', '+', '+', 1, run30}, Of<CDetailingDimRectOrgToRefU>(), 900},
        {"origin to plane along X", {10, 2, 'A', '+', '+', 1, run30}, Of<CDetailingDimRectOrgToRef>(), 0},
        {"angle 0 in U", {10, 2}, Of<CDetailingDimRect1stToLastU>(), 900},
        {"angle 0 along X", {10, 2}, Of<CDetailingDimRect1stToLast>(), 0},
    };
    for (const Case& c : cases) {
        fw::RecordingDrawContext dc;
        const auto pattern = MakePattern(kGrid, c.plane);
        const auto object = c.build(*pattern, dc);
        ASSERT_TRUE(object) << c.name;
        dc.Clear();
        object->DrawText();
        EXPECT_EQ(dc.Lines()[4], "Font \"Courier New\" height 0 width 0 escapement " + std::to_string(c.escapement) + " weight 400")
            << c.name;
    }
}

// Only a line longer than 220 that carries its text is drawn as two stubs ending in dots, with a
// bracketed text at each end; at exactly 220, or without text, it stays one straight line.
TEST(DetailingDraw, LongDimensionStubsAboveLength220)
{
    // First to last from x 176 to 816 (40 inches): "1@3'4\"", bracketed 80 wide.
    const auto pattern = MakePattern({1, 0, 2, 40}, {10, 0});
    const auto draw = [&](int length, bool withText) {
        fw::RecordingDrawContext dc;
        const auto object = Built<CDetailingDimRect1stToLast>(*pattern, dc, {192, length});
        dc.Clear();
        if (withText)
            object->DrawText();
        object->Draw();
        return dc.Lines();
    };
    const Lines longLine = draw(221, true);
    EXPECT_EQ(Count(longLine, "TextAlign left baseline"), 1);
    // 181 is 176 + 5 and 731 is 816 - 5 - 80, the bracketed text's width; each stub runs 84 from
    // its end.
    EXPECT_EQ(Count(longLine, "TextOut 181 -17 \"<1@3'4\">\""), 1);
    EXPECT_EQ(Count(longLine, "TextOut 731 -17 \"<1@3'4\">\""), 1);
    const Lines stubs{"MoveTo 816 -16", "LineTo 732 -16", "Ellipse 729 -19 735 -13",
                      "MoveTo 176 -16", "LineTo 260 -16", "Ellipse 257 -19 263 -13"};
    EXPECT_NE(std::search(longLine.begin(), longLine.end(), stubs.begin(), stubs.end()), longLine.end());

    // At 220 the text is centred on the line, at (176 + 816) / 2 = 496, without brackets.
    const Lines shortPart = draw(220, true);
    EXPECT_EQ(Count(shortPart, "Ellipse"), 0);
    EXPECT_EQ(Count(shortPart, "TextOut 496 -17 \"1@3'4\"\""), 1);
    const Lines straight{"MoveTo 176 -16", "LineTo 816 -16"};
    EXPECT_NE(std::search(shortPart.begin(), shortPart.end(), straight.begin(), straight.end()), shortPart.end());

    // Without its text on the line, a long line is drawn straight.
    EXPECT_EQ(Count(draw(221, false), "Ellipse"), 0);
}

TEST(DetailingDraw, LongDimensionStubsReachAlongX)
{
    // "<abcd>" is 60 wide: each stub reaches 64 along x from its end, on the line; 64 along y
    // on a vertical line, or one whose ends are closer along x than points can be told apart.
    struct Case {
        const char* name;
        CDimTPoint start, end;
        Lines stubs;
    };
    const Case cases[] = {
        {"sloped", {0, 0}, {300, 400},
         {"MoveTo 0 0", "LineTo 64 85", "Ellipse 61 82 67 88", "MoveTo 300 400", "LineTo 236 315", "Ellipse 233 312 239 318"}},
        {"sloped the other way", {300, 0}, {0, 400},
         {"MoveTo 300 0", "LineTo 236 85", "Ellipse 233 82 239 88", "MoveTo 0 400", "LineTo 64 315", "Ellipse 61 312 67 318"}},
        {"horizontal", {300, -16}, {0, -16},
         {"MoveTo 300 -16", "LineTo 236 -16", "Ellipse 233 -19 239 -13", "MoveTo 0 -16", "LineTo 64 -16", "Ellipse 61 -19 67 -13"}},
        {"vertical", {10, 0}, {10, 400},
         {"MoveTo 10 0", "LineTo 10 64", "Ellipse 7 61 13 67", "MoveTo 10 400", "LineTo 10 336", "Ellipse 7 333 13 339"}},
        {"vertical but for rounding", {10, 0}, {10.001, 400},
         {"MoveTo 10 0", "LineTo 10 64", "Ellipse 7 61 13 67", "MoveTo 10 400", "LineTo 10 336", "Ellipse 7 333 13 339"}},
    };
    // On the sloped line a stub of 64 along x rises 64 × 4/3 = 85.33, recorded as 85, and its dot
    // is a 3-unit circle at the stub's end.
    for (const Case& c : cases) {
        fw::RecordingDrawContext dc;
        CQuickDrawZelbo::DrawLongDimension(dc, CDimLineSegment(c.start, c.end), "abcd");
        Lines expected{kBluePen};
        expected.insert(expected.end(), c.stubs.begin(), c.stubs.end());
        expected.push_back("Pen solid 0 #000000");
        EXPECT_EQ(dc.Lines(), expected) << c.name;
    }
}

// The texts sit 5 along x inside each end and one unit above the line, with y following the slope.
TEST(DetailingDraw, LongDimensionTextOnASlopedLineSitsInsideItsStubs)
{
    // First to last 40 inches along a plane of slope 1 in 4: the texts start 5 along x inside
    // the end of smaller x and end 5 along x inside the other, 1 unit above the line.
    const auto pattern = MakePattern({1, 0, 2, 40}, {10, 0, 'A', '+', '+', 1, 4});
    fw::RecordingDrawContext dc;
    const auto object = Built<CDetailingDimRect1stToLast>(*pattern, dc, {192, 1920});
    ASSERT_TRUE(object);
    const CDimLineSegment& line = object->GetLine();
    const bool startFirst = line.GetStart().GetX() < line.GetEnd().GetX();
    const CDimTPoint& first = startFirst ? line.GetStart() : line.GetEnd();
    const CDimTPoint& last = startFirst ? line.GetEnd() : line.GetStart();
    ASSERT_NE(line.GetSlope(), 0.0);
    dc.Clear();
    object->DrawText();
    const int width = 80;   // "<1@3'4\">"
    // Builds the expected TextOut for an end point moved dx along x, using the same rounding as
    // the drawing code.
    const auto text = [&](const CDimTPoint& end, double dx) {
        return "TextOut " + std::to_string(CDimTPoint::RoundHalfAway(end.GetX() + dx)) + " " +
               std::to_string(CDimTPoint::RoundHalfAway(end.GetY() + dx * line.GetSlope() - 1)) + " \"<1@3'4\">\"";
    };
    EXPECT_EQ(Count(dc.Lines(), text(first, 5)), 1) << dc.Text();
    EXPECT_EQ(Count(dc.Lines(), text(last, -5 - width)), 1) << dc.Text();
}

// The label draws its leader in its own pen, then its underline and text in blue; the leader
// starts one unit above the label's anchor.
TEST(DetailingDraw, LabelCalls)
{
    fw::RecordingDrawContext dc;
    const auto pattern = MakePattern(kGrid, {10, 2});
    const auto owner = Built<CDetailingDimRectRefTo1st>(*pattern, dc);   // anchor (168,-16)
    CDetailingTextRect label;                                          // (168,-32) ... (190,-32)
    ASSERT_TRUE(label.InitLabel(*owner));
    dc.Clear();
    label.Draw();
    const Lines expected{
        kBluePen,
        "TextColor #323232",
        "TextAlign left bottom",
        "BkMode opaque",
        "Font \"Courier New\" height 0 width 0 escapement 0 weight 400",
        "Pen solid 0 #BAB9C4",
        "MoveTo 179 -33", "LineTo 168 -16",   // leader from above the label's anchor to the owner's
        kBluePen,
        "MoveTo 190 -32", "LineTo 168 -32",   // underline, corner 4 to corner 1
        "TextOut 169 -32 \"1\"\"",
        "Font \"\" height 0 width 0 escapement 0 weight 400",
        "Pen solid 0 #000000",
    };
    EXPECT_EQ(dc.Lines(), expected);
}

// Coordinates round half away from zero: 2.5 becomes 3 and 2.49 becomes 2, and -2.5 becomes -3. A
// tick's arms reach 3 diagonally each way, and both dots are circles of radius 2.
TEST(DetailingDraw, MarksRoundHalfAwayFromZero)
{
    fw::RecordingDrawContext dc;
    CQuickDrawZelbo::DrawTick(dc, {2.5, 2.49});
    CQuickDrawZelbo::DrawPointDot(dc, {-2.5, -2.49});
    CQuickDrawZelbo::DrawOriginDot(dc, 0, 0);
    const Lines expected{
        "Pen solid 0 #7D32C8", "MoveTo 3 2", "LineTo 0 -1", "MoveTo 3 2", "LineTo 6 5", "Pen solid 0 #000000",
        "Pen solid 0 #7D32C8", "Brush solid #000000", "Ellipse -5 -4 -1 0", "Brush solid #FFFFFF", "Pen solid 0 #000000",
        "Pen solid 0 #7D32C8", "Brush solid #000000", "Ellipse -2 -2 2 2", "Brush solid #FFFFFF", "Pen solid 0 #000000",
    };
    EXPECT_EQ(dc.Lines(), expected);
}

} // namespace

} // namespace detailtest
