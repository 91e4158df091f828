#pragma once
// A draw context that draws nothing and gathers the convex hull of what is drawn on it, in
// logical units: the outline of a figure that must cover a set of drawings. Lines, polylines,
// polygons and rectangles count with their points; an ellipse with points on it, its four
// extremes among them, and an arc as its whole ellipse. Text counts as its reference point only
// (the context does not measure text).

#include "fw/core/Drawing.h"
#include "fw/core/FwCoreExport.h"

#include <vector>

namespace fw {

class FW_CORE_EXPORT HullDrawContext : public DrawContext {
public:
    // Points taken on an ellipse: a multiple of four, so that its extremes are among them.
    static constexpr int kEllipsePoints = 16;

    bool IsEmpty() const { return points_.empty(); }
    // The corners of the hull of everything drawn so far, counterclockwise with y growing
    // upward, without repeated or collinear points: one point, or two, when everything drawn lies
    // on one point or one line; none when nothing was drawn.
    std::vector<Point> Hull() const;

    void Polyline(std::span<const Point> points) override;
    void Polygon(std::span<const Point> points) override;
    void Rectangle(const Rect& r) override;
    void Ellipse(const Rect& r) override;
    void Arc(const Rect& bounds, Point start, Point end) override;
    void FillRect(const Rect& r, const Brush& brush) override;
    void TextOut(int x, int y, const std::string& text) override;
    Size GetTextExtent(const std::string& text) const override;
    TextMetrics GetTextMetrics() const override;

protected:
    void DrawLine(Point from, Point to) override;

private:
    std::vector<Point> points_;
};

} // namespace fw
