/*
 * Checks that a dense hole pattern in a small face view is drawn as outline polygons whose box
 * matches what its holes draw in a large view and which contain every hole. For each profile, face
 * view, plane orientation and tool, one pattern is inserted and the scene is painted into a
 * recording draw context at 400 and 2000 pixels. The recorded lines are then parsed:
 * PatternFigures takes the calls between the pattern's brush selections, Drawn gathers the
 * polygons and the bounds of other figures, and BoxOf and Covers compare the two. Patterns are
 * deleted after each case, so the next one starts from an empty face.
 */
#include "partprog/FaceKind.h"
#include "partprog/FaceScene.h"

#include "fw/core/RecordingDrawContext.h"
#include "model/DeviceUnits.h"
#include "model/PartShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace denseoutline {

// What one pattern drew in a face view: the outlines (polygons) and, of every other figure, its
// box and the points of it farthest along each axis (ellipses and arcs: their bounds' edges).
struct Drawn {
    std::vector<std::vector<fw::Point>> outlines;
    fw::Rect box;   // of the other figures
    std::vector<std::pair<double, double>> extremes;
    bool any = false;

    // The first point sets the box and later ones widen it. Each point is first widened to whole
    // pixels with floor and ceil, so (3.2, 7) adds the rectangle 3 7 4 7 and the box always
    // encloses the exact point, which is also kept in extremes.
    void Add(double x, double y)
    {
        const fw::Rect point{int(std::floor(x)), int(std::floor(y)), int(std::ceil(x)), int(std::ceil(y))};
        box = any ? fw::Rect{std::min(box.left, point.left), std::min(box.top, point.top),
                             std::max(box.right, point.right), std::max(box.bottom, point.bottom)}
                  : point;
        any = true;
        extremes.emplace_back(x, y);
    }
};

// The figures drawn in the pattern's brush: from the first brush selected after the face's
// outline to the brush selected back.
Drawn PatternFigures(const std::vector<std::string>& lines)
{
    Drawn drawn;
    bool inside = false;
    for (const std::string& line : lines) {
        // rfind at position 0 tests for the "Brush " prefix. The first such line opens the
        // pattern's figures, and the second ends the scan.
        if (line.rfind("Brush ", 0) == 0) {
            if (inside)
                break;
            inside = true;
            continue;
        }
        if (!inside)
            continue;
        const char* text = line.c_str();
        double l = 0, t = 0, r = 0, b = 0;
        int used = 0;
        // The format holds no conversion, so sscanf returns 0 whether or not it matches. Only a
        // full match of "Polygon " reaches %n and sets used above zero.
        if (std::sscanf(text, "Polygon %n", &used) == 0 && used > 0) {
            std::vector<fw::Point>& outline = drawn.outlines.emplace_back();
            fw::Point p;
            // Reads "x y" pairs until one fails, stepping past a comma that follows a pair, so
            // "Polygon 1 2,3 4" gives the points (1,2) and (3,4).
            for (text += used; std::sscanf(text, "%d %d%n", &p.x, &p.y, &used) == 2; text += used) {
                outline.push_back(p);
                if (*(text + used) == ',')
                    ++used;
            }
        } else if (std::sscanf(text, "Ellipse %lf %lf %lf %lf", &l, &t, &r, &b) == 4 ||
                   std::sscanf(text, "Arc %lf %lf %lf %lf", &l, &t, &r, &b) == 4) {
            // An ellipse or arc is counted by the midpoints of its bounding rectangle's four
            // sides.
            drawn.Add(l, (t + b) / 2);
            drawn.Add(r, (t + b) / 2);
            drawn.Add((l + r) / 2, t);
            drawn.Add((l + r) / 2, b);
        } else if (std::sscanf(text, "MoveTo %lf %lf", &l, &t) == 2 || std::sscanf(text, "LineTo %lf %lf", &l, &t) == 2) {
            drawn.Add(l, t);
        } else {
            // Any other call fails the case, but the scan goes on.
            ADD_FAILURE() << "unexpected call in a pattern's drawing: " << line;
        }
    }
    return drawn;
}

fw::Rect BoxOf(const std::vector<std::vector<fw::Point>>& outlines)
{
    // Starts inverted at plus and minus 2^30, so the first point sets every edge; with no outlines
    // the inverted box is returned.
    fw::Rect box{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
    for (const auto& outline : outlines)
        for (const fw::Point p : outline)
            box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
    return box;
}

// Whether the point lies inside the convex outline, or within a logical unit of it.
bool Covers(const std::vector<fw::Point>& outline, std::pair<double, double> p)
{
    // Fewer than three points enclose nothing.
    if (outline.size() < 3)
        return false;
    // For each edge, the cross product divided by the edge's length is the point's signed distance
    // from that edge's line, and the point fails only if it lies more than one unit on the
    // negative side. For the edge (0,0) to (10,0), the point (5,-0.5) gives -5, which is above
    // -10, and passes, while (5,-2) gives -20 and fails. The outline must be wound with its inside
    // on the non-negative side.
    for (std::size_t k = 0; k < outline.size(); ++k) {
        const fw::Point a = outline[k], b = outline[(k + 1) % outline.size()];
        const double ex = b.x - a.x, ey = b.y - a.y;
        const double cross = ex * (p.second - a.y) - ey * (p.first - a.x);
        if (cross < -std::hypot(ex, ey))
            return false;
    }
    return true;
}

std::string Text(const fw::Rect& r)
{
    // Compared as text, so a failure prints all four edges.
    return std::to_string(r.left) + ' ' + std::to_string(r.top) + ' ' + std::to_string(r.right) + ' ' +
           std::to_string(r.bottom);
}

// A shape kind, the type text passed to SetShapeData, and whether the channel leg flag is set.
struct Profile {
    int kind;
    const char* desctp;
    bool channelLegs;
};

// A named way of setting up the reference plane the pattern is placed on.
struct Orientation {
    const char* name;
    std::function<void(CRefPlane&)> place;
};

// The sizes, type and orientation given to CPartTool, plus the pattern's operation and whether it
// gets no tool at all.
struct Tool {
    const char* name;
    double sizeA, sizeB;
    const char* type;
    int orientation;
    int operation;   // CPattern::hole or a layout
    bool none;       // a pattern without a tool
};

// A 4 x 4 pattern 1/8 inch apart, on every face view of every profile, in every orientation
// and with every tool kind (and the layout marker): in a face view of 400 x 400 pixels it draws
// as its outline, whose box is the box of its holes drawn one by one where they are 10 pixels
// apart (2000 x 2000), and which holds every hole.
TEST(DenseOutline, CoversTheHolesOfEveryFaceOrientationAndTool)
{
    const Profile profiles[] = {
        {shapeBeam, "W ", false},  {shapeChannel, "C ", false}, {shapeChannel, "C ", true},
        {shapeAngle, "L ", false}, {shapeFlat, "FB", false},    {shapePlate, "PL", false},
        {shapeT, "WT", false},     {shapeTube, "HS", false},
    };
    const Orientation orientations[] = {
        {"level", [](CRefPlane& p) { p.Set(10, 0.5, '+', '+', 0, 0, 'A'); }},
        {"level, below, mirrored", [](CRefPlane& p) { p.Set(60, 3.5, '-', '-', 0, 0, 'B'); }},
        {"centred", [](CRefPlane& p) { p.Set(20, 2, '+', '+', 0, 0, 'C'); }},
        {"vertical, centred", [](CRefPlane& p) { p.Set(30, 2, '+', '+', 1, 0, 'C'); }},
        {"vertical, falling", [](CRefPlane& p) { p.SetStored(40, 1, '-', '+', -1, 0, 'A'); }},
        {"sloped", [](CRefPlane& p) { p.Set(10, 0.5, '+', '+', 3, 12, 'A'); }},
        {"sloped down, below, mirrored", [](CRefPlane& p) { p.Set(70, 3, '-', '+', -5, 12, 'B'); }},
    };
    const Tool tools[] = {
        {"RD", 0.8125, 0, "RD", 0, CPattern::hole, false},   {"SQ", 0.5, 0, "SQ", 0, CPattern::hole, false},
        {"ER 30", 0.5, 1.5, "ER", 30, CPattern::hole, false}, {"CR 45", 0.375, 1.25, "CR", 45, CPattern::hole, false},
        {"HC 60", 0.375, 1, "HC", 60, CPattern::hole, false}, {"VC 20", 0.375, 1, "VC", 20, CPattern::hole, false},
        {"HX", 0.5, 0, "HX", 0, CPattern::hole, false},       {"RD layout", 0.8125, 0, "RD", 0, CPattern::frontLayout, false},
        {"no tool", 0, 0, "", 0, CPattern::hole, true},
    };
    int faces = 0;
    for (const Profile& profile : profiles) {
        // Each profile builds one shape with the same data, reused across all its faces,
        // orientations and tools.
        const std::unique_ptr<CPartShape> shape = CPartShape::CreateOfKind(profile.kind);
        shape->SetShapeData(profile.desctp, "12X26", 12, 0.5, 4, 1, 2, 26, "");
        if (profile.channelLegs)
            shape->SetChannelLegFlag();
        for (const FaceTab& tab : shape->DescribeFaceViews()) {
            ++faces;
            FaceScene scene;
            scene.kind = &FaceKindOf(tab.kind);
            scene.dims = FaceDims::Of(*shape, 100);
            scene.channelLeg = shape->GetChannelLegFlag();
            scene.patterns = tab.patterns;
            // Paints the whole scene into a square view of the given size and parses what the
            // pattern drew. The drawing rectangle is far larger than either view, and the scene
            // must map for the view.
            const auto paint = [&](int pixels) {
                FaceViewport viewport;
                viewport.client = {pixels, pixels};
                fw::RecordingDrawContext dc;
                EXPECT_TRUE(scene.Map(dc, viewport));
                scene.Draw(dc, {-100000, -100000, 100000, 100000}, viewport.client);
                return PatternFigures(dc.Lines());
            };
            for (const Orientation& orientation : orientations)
                for (const Tool& t : tools) {
                    const std::string name =
                        std::string(scene.kind->className) + ", " + orientation.name + ", " + t.name;
                    CRefPlane plane;
                    orientation.place(plane);
                    const CPartTool tool(t.sizeA, t.sizeB, t.type, t.orientation);
                    // The tool pointer is null for the no-tool case; otherwise it points at the
                    // local tool built just above.
                    auto pattern = std::make_unique<CPattern>(1, 0.5, 4, 0.125, 4, 0.125, t.operation, &plane,
                                                              t.none ? nullptr : &tool, 0);
                    // The hole-centre box is read before the pattern is handed to the shape.
                    const FaceBox centres = pattern->GetBox();
                    ASSERT_TRUE(shape->InsertPattern(pattern, *tab.patterns)) << name;

                    // The same inserted pattern is painted at both sizes.
                    const Drawn dense = paint(400), holes = paint(2000);
                    // The test expects a plane of pattern type 'C' to place the pattern twice,
                    // each placement with its own outline, and every other type once.
                    const std::size_t placements = plane.GetPatternType() == 'C' ? 2 : 1;
                    ASSERT_EQ(dense.outlines.size(), placements) << name;
                    // The small view must draw only outlines, and the large view none.
                    EXPECT_FALSE(dense.any) << name;
                    EXPECT_TRUE(holes.outlines.empty()) << name;
                    // A hexagon draws nothing: its outline stands on the hole centres.
                    const fw::Rect expected =
                        holes.any ? holes.box
                                  : fw::Rect{InchesToDevice(centres.minX), InchesToDevice(centres.minU),
                                             InchesToDevice(centres.maxX), InchesToDevice(centres.maxU)};
                    EXPECT_EQ(Text(BoxOf(dense.outlines)), Text(expected)) << name;
                    // Every extreme point of every hole figure must lie within some outline, with
                    // the one-unit margin of Covers.
                    for (const auto& point : holes.extremes) {
                        bool covered = false;
                        for (const auto& outline : dense.outlines)
                            covered = covered || Covers(outline, point);
                        ASSERT_TRUE(covered) << name << ": " << point.first << ' ' << point.second;
                    }
                    // Clears the face, so the next tool's case starts without patterns.
                    shape->DeleteAllPatterns();
                }
        }
    }
    // The eight profiles give nineteen face views in all.
    EXPECT_EQ(faces, 19);
}

} // namespace denseoutline
