/*
 * Maps a face onto a drawing context and paints it. The facescroll functions turn scroll-bar state
 * and the face's pixel extent into pixels per scroll unit, positions and pages. Map sets an
 * isotropic mapping sized from the face depth and uses those functions to place the origin,
 * inverting y for flipped kinds. Draw expects Map to have run for the same client. It paints the
 * outline, the plane, the patterns (thinned by DensePixels to a figure budget), the detailing, the
 * stencils and a green marker cross, each later item over the earlier ones.
 */
#include "partprog/FaceScene.h"

#include "model/PatternList.h"
#include "model/StencilPatternList.h"
#include "partprog/DetailSettings.h"
#include "partprog/DetailingLayout.h"
#include "partprog/QuickDrawZelbo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace facescroll {

double UnitPixels(int clientWidth, int lengthPixels, const ScrollBarState& bar)
{
    const int range = bar.max - bar.min;
    // The scroll range covers the client width plus the face length in pixels. A 400-pixel client,
    // a 600-pixel face and a 0..100 bar give (400 + 600) / 100 = 10 pixels per unit.
    return range > 0 ? double(clientWidth + lengthPixels) / range : 0.0;
}

int PositionForX(int x, int clientWidth, int lengthPixels, const ScrollBarState& bar)
{
    const double unit = UnitPixels(clientWidth, lengthPixels, bar);
    // Without a positive unit, every x maps to the bar's minimum.
    if (unit <= 0.0)
        return bar.min;
    // With 10 pixels per unit, x = 250 gives 25; x = 5000 gives 500, which is clamped to a max of
    // 100.
    const double pos = x / unit;
    return int(std::clamp(pos, double(bar.min), double(bar.max)));
}

int ResetPage(const ScrollBarState& bar, int clientWidth, int clientWidthLogical, int lengthPixels)
{
    const int range = bar.max - bar.min;
    const double a = double(clientWidth) + lengthPixels, w = clientWidthLogical;
    // With no logical width, or when client plus face is narrower than that width, the page is the
    // bar's max, but at least 1.
    if (w <= 0.0 || a < w)
        return std::max(bar.max, 1);
    // For a range of 100, a = 1000 and w = 250: a / w = 4, so the page is 100 / 5 = 20.
    return std::max(int(range / (a / w + 1.0)), 1);
}

double VerticalUnitPixels(int depthPixels, int page)
{
    // A 50-pixel depth over a page of 100 gives 0.5, which is raised to 1 pixel per step.
    return page > 0 ? std::max(double(depthPixels) / page, 1.0) : 0.0;
}

} // namespace facescroll

namespace {

// This is the smallest window extent, so a face of depth 0 still maps and Scale never divides by
// zero.
constexpr int kMinimumExtent = 32;   // two inches
constexpr fw::Pen kMarkerPen{fw::PenStyle::Solid, 0, fw::Rgb(0, 255, 0)};
// Returned when no spacing threshold fits the budget; it is above every spacing.
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

void DrawPlaneWithCorner(fw::DrawContext& dc, const CRefPlane& plane)
{
    plane.Draw(dc);
    CQuickDrawZelbo::DrawPointDot(dc, plane.GetCornerPoint());
}

// The threshold below which the patterns' elements draw as lines or outlines in a client of
// that size: their own, raised until the patterns in the client draw at most one figure per
// FaceScene::kPixelsPerFigure pixels of it, so that the densest patterns give way first.
double DensePixels(const CPatternList& patterns, const fw::DrawContext& dc, fw::Size client)
{
    // The client corners, turned into logical units, bound the area whose figures are counted.
    // Normalize orders the corners, since a flipped mapping swaps top and bottom.
    const fw::Point a = dc.DPtoLP({0, 0}), b = dc.DPtoLP({client.cx, client.cy});
    fw::Rect view{a.x, a.y, b.x, b.y};
    view.Normalize();
    // An 800 x 600 client allows 480000 / 16 = 30000 figures.
    const double budget = double(client.cx) * client.cy / FaceScene::kPixelsPerFigure;
    const auto fits = [&](double minPixels) {
        long long figures = 0;
        for (const CPattern& pattern : patterns)
            figures += pattern.Figures(dc, view, minPixels);
        return figures <= budget;
    };
    if (fits(CPattern::kMinElementPixels))
        return CPattern::kMinElementPixels;
    // The figures fall as the threshold passes each spacing: the first that fits, else the
    // threshold that draws every pattern as its outline.
    std::vector<double> thresholds;
    // nextafter puts each candidate just above its spacing, so the threshold is strictly greater
    // than it. Spacings below the minimum threshold are never candidates.
    for (const CPattern& pattern : patterns)
        for (const double spacing : pattern.Spacings(dc))
            if (spacing >= CPattern::kMinElementPixels)
                thresholds.push_back(std::nextafter(spacing, kUnbounded));
    std::sort(thresholds.begin(), thresholds.end());
    // partition_point is a binary search. It assumes that once a threshold fits, every higher
    // threshold fits too.
    const auto first = std::partition_point(thresholds.begin(), thresholds.end(), [&](double t) { return !fits(t); });
    return first == thresholds.end() ? kUnbounded : *first;
}

} // namespace

double FaceScene::Scale(fw::Size client) const
{
    if (client.cx <= 0 || client.cy <= 0)
        return 0.0;
    // For a 800 x 600 client and depth 10, the divisor is max(20, 32) = 32, giving 600 / 32 =
    // 18.75. For depth 100 it gives 600 / 200 = 3.
    return double(std::min(client.cx, client.cy)) / std::max(2 * dims.depth, kMinimumExtent);
}

fw::Size FaceScene::ExtentPixels(const fw::DrawContext& dc) const
{
    const fw::Point origin = dc.LPtoDP({0, 0});
    const fw::Point far = dc.LPtoDP({dims.length, dims.depth});
    return {std::abs(far.x - origin.x), std::abs(far.y - origin.y)};
}

bool FaceScene::Map(fw::DrawContext& dc, const FaceViewport& viewport) const
{
    if (viewport.client.cx <= 0 || viewport.client.cy <= 0)
        return false;
    // The same extent as Scale's divisor, so both agree. Isotropic mode keeps logical units square
    // across the client.
    const int extent = std::max(2 * dims.depth, kMinimumExtent);
    dc.SetMapMode(fw::MapMode::Isotropic);
    dc.SetWindowOrg({0, 0});
    dc.SetViewportOrg({0, 0});
    dc.SetWindowExt({extent, extent});
    dc.SetViewportExt(viewport.client);
    const fw::Size pixels = ExtentPixels(dc);

    const double unit = facescroll::UnitPixels(viewport.client.cx, pixels.cx, viewport.horizontal);
    // x is the client centre minus the scrolled pixels. y centres the face's pixel depth, then
    // moves it by whole vertical steps.
    const int x = int(viewport.client.cx / 2 - unit * viewport.horizontal.pos);
    const double step = facescroll::VerticalUnitPixels(pixels.cy, viewport.verticalPage);
    const int y = int((viewport.client.cy - pixels.cy) / 2 - step * viewport.verticalOffset);
    dc.SetViewportOrg({x, y});
    // Flipped kinds move the origin to logical y = Height() and negate the y extent, so y grows
    // upward from there.
    if (IsFlipped(*kind, channelLeg)) {
        dc.SetViewportOrg(dc.LPtoDP({0, Height()}));
        dc.SetViewportExt({viewport.client.cx, -viewport.client.cy});
    }
    return true;
}

void FaceScene::Draw(fw::DrawContext& dc, const fw::Rect& clip, fw::Size client) const
{
    dc.SetBkMode(fw::BkMode::Transparent);
    DrawFaceOutline(dc, *kind, dims, clip);
    if (plane)
        plane->Draw(dc);
    if (patterns) {
        // The threshold depends on the whole client, not on the clip, so every partial repaint
        // thins the patterns alike.
        const double minPixels = DensePixels(*patterns, dc, client);
        for (const CPattern& pattern : *patterns)
            pattern.Draw(dc, clip, minPixels);
    }

    // Detailing, planes before lines; a group set to the current pattern draws nothing while
    // the face has none.
    if (details && patterns) {
        // The origin dot is drawn only when some plane is drawn.
        if (details->AllPlanes() || (details->CurrentPlanes() && current)) {
            CQuickDrawZelbo::DrawOriginDot(dc, 0, 0);
            if (details->AllPlanes())
                for (const CPattern& pattern : *patterns)
                    DrawPlaneWithCorner(dc, pattern.GetRefPlane());
            else
                DrawPlaneWithCorner(dc, current->GetRefPlane());
        }
        if (details->AllLines() || (details->CurrentLines() && current)) {
            DetailingLayout once;
            // Without a kept layout, a temporary one is built and discarded on every Draw.
            DetailingLayout& kept = layout ? *layout : once;
            kept.For(*patterns, details->AllLines() ? nullptr : current, dc, {dims.depth, dims.length}).DrawAllOn(dc);
        }
    }
    if (stencils)
        stencils->Draw(dc);

    // The previous pen is restored afterwards. The cross reaches 16 logical units each way from
    // the marker.
    const fw::Pen previous = dc.SelectPen(kMarkerPen);
    dc.MoveTo(marker.x - 16, marker.y);
    dc.LineTo(marker.x + 16, marker.y);
    dc.MoveTo(marker.x, marker.y - 16);
    dc.LineTo(marker.x, marker.y + 16);
    dc.SelectPen(previous);
}
