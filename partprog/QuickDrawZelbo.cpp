/*
 * Draws the shared small marks through fw::DrawContext in device coordinates taken from the
 * dimension points. Each function selects its own pen, and for dots a black solid brush, and
 * selects the previous ones again before returning, so callers keep their drawing state.
 */
#include "partprog/QuickDrawZelbo.h"

#include "partprog/DimLineSegment.h"

namespace {

constexpr fw::Pen SolidPen(fw::Color color) { return {fw::PenStyle::Solid, 0, color}; }

fw::Point Device(const CDimTPoint& p) { return {p.GetDeviceX(), p.GetDeviceY()}; }

} // namespace

void CQuickDrawZelbo::DrawTick(fw::DrawContext& dc, const CDimTPoint& point)
{
    const fw::Pen previous = dc.SelectPen(SolidPen(kMarkColor));
    const fw::Point p = Device(point);
    dc.MoveTo(p);
    dc.LineTo(p.x - 3, p.y - 3);
    dc.MoveTo(p);
    dc.LineTo(p.x + 3, p.y + 3);
    dc.SelectPen(previous);
}

void CQuickDrawZelbo::DrawLongDimension(fw::DrawContext& dc, const CDimLineSegment& line, const std::string& text)
{
    const double length = line.GetLength();
    if (!IsSet(length) || length == 0.0)
        return;
    const fw::Pen previous = dc.SelectPen(SolidPen(kLineColor));
    // The stub length is the text width with both angle brackets plus 4, measured in the context's
    // current font.
    const double stub = dc.GetTextExtent("<" + text + ">").cx + 4;
    for (const bool fromStart : {true, false}) {
        const fw::Point end = Device(line.Inside(fromStart, stub));
        // The same loop draws the start stub and then the end stub, each ending in its circle.
        dc.MoveTo(Device(fromStart ? line.GetStart() : line.GetEnd()));
        dc.LineTo(end);
        dc.Ellipse({end.x - 3, end.y - 3, end.x + 3, end.y + 3});
    }
    dc.SelectPen(previous);
}

void CQuickDrawZelbo::DrawOriginDot(fw::DrawContext& dc, int x, int y)
{
    const fw::Pen previousPen = dc.SelectPen(SolidPen(kMarkColor));
    // The black brush fills the dot; the pen draws its outline in the mark colour.
    const fw::Brush previousBrush = dc.SelectBrush({fw::BrushStyle::Solid, fw::Rgb(0, 0, 0)});
    dc.Ellipse({x - 2, y - 2, x + 2, y + 2});
    dc.SelectBrush(previousBrush);
    dc.SelectPen(previousPen);
}

void CQuickDrawZelbo::DrawPointDot(fw::DrawContext& dc, const CDimTPoint& point)
{
    DrawOriginDot(dc, point.GetDeviceX(), point.GetDeviceY());
}
