#include "fw/core/HullDrawContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace fw {

namespace {

// Twice the signed area of the triangle o, a, b: positive when o -> a -> b turns left.
long long Turn(Point o, Point a, Point b)
{
    return (static_cast<long long>(a.x) - o.x) * (static_cast<long long>(b.y) - o.y) -
           (static_cast<long long>(a.y) - o.y) * (static_cast<long long>(b.x) - o.x);
}

struct Direction {
    double x, y;
};

// The directions of the points taken on an ellipse, worked out once.
const std::array<Direction, HullDrawContext::kEllipsePoints>& EllipseDirections()
{
    static const auto directions = [] {
        std::array<Direction, HullDrawContext::kEllipsePoints> unit{};
        for (std::size_t k = 0; k < unit.size(); ++k) {
            const double angle = 2 * std::numbers::pi * double(k) / double(unit.size());
            unit[k] = {std::cos(angle), std::sin(angle)};
        }
        return unit;
    }();
    return directions;
}

} // namespace

// Andrew's monotone chain: the lower chain left to right, then the upper one back, each point
// kept only where the chain turns left.
std::vector<Point> HullDrawContext::Hull() const
{
    std::vector<Point> points = points_;
    const auto byXThenY = [](Point a, Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
    std::sort(points.begin(), points.end(), byXThenY);
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3)
        return points;
    std::vector<Point> hull(2 * points.size());
    std::size_t k = 0;
    for (const Point p : points) {
        while (k >= 2 && Turn(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    const std::size_t lower = k + 1;
    for (auto p = points.rbegin() + 1; p != points.rend(); ++p) {
        while (k >= lower && Turn(hull[k - 2], hull[k - 1], *p) <= 0)
            --k;
        hull[k++] = *p;
    }
    hull.resize(k - 1);   // the last point is the first again
    return hull;
}

void HullDrawContext::DrawLine(Point from, Point to)
{
    points_.push_back(from);
    points_.push_back(to);
}

void HullDrawContext::Polyline(std::span<const Point> points) { points_.insert(points_.end(), points.begin(), points.end()); }

void HullDrawContext::Polygon(std::span<const Point> points) { Polyline(points); }

void HullDrawContext::Rectangle(const Rect& r)
{
    points_.insert(points_.end(), {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}});
}

void HullDrawContext::FillRect(const Rect& r, const Brush&) { Rectangle(r); }

void HullDrawContext::Ellipse(const Rect& r)
{
    const double cx = (double(r.left) + r.right) / 2, cy = (double(r.top) + r.bottom) / 2;
    const double rx = (double(r.right) - r.left) / 2, ry = (double(r.bottom) - r.top) / 2;
    for (const Direction d : EllipseDirections())
        points_.push_back({int(std::lround(cx + rx * d.x)), int(std::lround(cy + ry * d.y))});
}

void HullDrawContext::Arc(const Rect& bounds, Point, Point) { Ellipse(bounds); }

void HullDrawContext::TextOut(int x, int y, const std::string&) { points_.push_back({x, y}); }

Size HullDrawContext::GetTextExtent(const std::string&) const { return {}; }

TextMetrics HullDrawContext::GetTextMetrics() const { return {}; }

} // namespace fw
