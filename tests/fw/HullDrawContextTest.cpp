#include "fw/core/HullDrawContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using HullPoints = std::vector<fw::Point>;

// The hull of a drawing: repeated, collinear and inner points go; an ellipse reaches its bounds
// on every side (where points on it share a row, the two ends stay), and an arc counts as its
// whole ellipse; what draws nothing gives none.
TEST(HullDrawContext, GathersTheHullOfWhatIsDrawn)
{
    const HullPoints ellipse{{-8, 0}, {-7, -2}, {-6, -3}, {-3, -4}, {3, -4}, {6, -3}, {7, -2}, {8, 0},
                         {7, 2},  {6, 3},   {3, 4},   {-3, 4},  {-6, 3}, {-7, 2}};
    struct Case {
        const char* name;
        std::function<void(fw::DrawContext&)> draw;
        HullPoints hull;
    };
    const Case cases[] = {
        {"nothing", [](fw::DrawContext& dc) { dc.MoveTo(5, 5); }, {}},
        {"a point", [](fw::DrawContext& dc) { dc.Polygon(HullPoints{{3, 4}, {3, 4}}); }, {{3, 4}}},
        {"collinear lines",
         [](fw::DrawContext& dc) {
             dc.MoveTo(0, 0);
             dc.LineTo(4, 2);
             dc.LineTo(8, 4);
             dc.MoveTo(2, 1);
             dc.LineTo(6, 3);
         },
         {{0, 0}, {8, 4}}},
        {"a rectangle and points inside",
         [](fw::DrawContext& dc) {
             dc.Rectangle({0, 0, 10, 6});
             dc.Polyline(HullPoints{{5, 0}, {3, 3}, {10, 2}});
         },
         {{0, 0}, {10, 0}, {10, 6}, {0, 6}}},
        {"an ellipse", [](fw::DrawContext& dc) { dc.Ellipse({-8, -4, 8, 4}); }, ellipse},
        {"an arc", [](fw::DrawContext& dc) { dc.Arc({-8, -4, 8, 4}, {8, 0}, {-8, 0}); }, ellipse},
    };
    for (const Case& c : cases) {
        fw::HullDrawContext dc;
        c.draw(dc);
        EXPECT_EQ(dc.IsEmpty(), c.hull.empty()) << c.name;
        EXPECT_EQ(dc.Hull(), c.hull) << c.name;
    }
}

} // namespace
