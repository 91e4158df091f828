// One repaint of a face view as the user sees it: a 40-foot W 12X26 web with 200 hole patterns,
// without detailing and with Detail Lines and Detail Planes "All", drawn through the painter context on an image the
// size of a face view. The frame budget is 16 ms; a repaint with detailing should stay under 8 ms.
// Then the same view of parts with 40 and 400 patterns of a million holes each.
#include "bench/QtBenchMain.h"
#include "fw/qt/PainterDrawContext.h"
#include "model/PartShape.h"
#include "partprog/DetailSettings.h"
#include "partprog/DetailingLayout.h"
#include "partprog/FaceScene.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <random>

namespace {

// Hole groups along the web from planes at its edges or centre line, some sloped.
void Program(CPartShape& shape, int count)
{
    std::mt19937 rng(2024);
    const auto between = [&rng](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const auto sixteenths = [](double inches) { return std::round(inches * 16) / 16; };
    const CPartTool tool(0.8125, 0, "RD", 0);
    CRefPlane plane;
    for (int k = 0; k < count;) {
        if (k % 4 == 0) {
            const char type = "AABC"[pick(4)];
            const double u = type == 'C' ? 6 : type == 'B' ? 12 : 0;
            const bool sloped = pick(10) == 0;
            plane.Set(sixteenths(between(0, 470)), u, pick(2) ? '+' : '-', type == 'B' ? '-' : '+', sloped ? 1 : 0,
                      sloped ? 12 : 0, type);
        }
        auto pattern = std::make_unique<CPattern>(sixteenths(between(0, 3)), sixteenths(between(1, 3)), 1 + pick(4), 3.0,
                                                  1 + pick(3), plane.GetPatternType() == 'C' ? 5.5 : 2.5,
                                                  CPattern::hole, &plane, &tool, 0);
        if (shape.InsertPattern(pattern, shape.GetWebList()))
            ++k;
    }
}

// Parts the automation accepts however dense: `count` patterns of 1000 x 1000 holes `increment`
// inches apart, their planes along the web's first 60 inches.
void DenseProgram(CPartShape& shape, int count, double increment)
{
    const CPartTool tool(0.8125, 0, "RD", 0);
    CRefPlane plane;
    for (int k = 0; k < count; ++k) {
        plane.Set(60.0 * k / count, 0, '+', '+', 0, 0, 'A');
        auto pattern = std::make_unique<CPattern>(0.5, 0.5 + k % 8 * 0.25, 1000, increment, 1000, increment,
                                                  CPattern::hole, &plane, &tool, 0);
        shape.InsertPattern(pattern, shape.GetWebList());
    }
}

// The web's face view of a 40-foot W 12X26 as the program shows it, 1100 x 420 pixels.
struct WebView {
    CBeamPartShape shape;
    DetailSettings details;
    CRefPlane plane;
    FaceScene scene;
    FaceViewport viewport;

    WebView()
    {
        shape.SetShapeData("W ", "12X26", 12, 0.23, 6.49, 0.38, 3.5, 26, "W12 X 26");
        plane.Set(0, 0, '+', '+', 0, 0, 'A');
        viewport.client = {1100, 420};
        viewport.horizontal = {0, 100, 20, 10};
        viewport.verticalPage = 10;
    }
    // The scene once the web is programmed.
    void Show(DetailingLayout* layout)
    {
        scene.kind = &FaceKindOf(FaceViewKind::beamWeb);
        scene.dims = FaceDims::Of(shape, 480);
        scene.patterns = &shape.GetWebList();
        scene.stencils = &shape.GetStencilList();
        scene.plane = &plane;
        scene.current = shape.GetWebList().GetHead();
        scene.details = &details;
        scene.layout = layout;
    }
    // Repaints of the whole client, each inside the given clip, or the client's as the view's
    // paint event gives it.
    void Repaint(benchmark::State& state, const fw::Rect* clip = nullptr) const
    {
        QImage image(viewport.client.cx, viewport.client.cy, QImage::Format_RGB32);
        for (auto _ : state) {
            image.fill(Qt::white);
            QPainter painter(&image);
            fw::PainterDrawContext dc(painter);
            scene.Map(dc, viewport);
            const fw::Point a = dc.DPtoLP({0, 0}), b = dc.DPtoLP({viewport.client.cx, viewport.client.cy});
            fw::Rect client{a.x, a.y, b.x, b.y};
            client.Normalize();
            scene.Draw(dc, clip ? *clip : client, viewport.client);
        }
    }
};

void BM_RepaintFace(benchmark::State& state)
{
    WebView view;
    Program(view.shape, int(state.range(0)));
    view.details.SetLines(int(state.range(1)));
    view.details.SetPlanes(int(state.range(2)));
    DetailingLayout layout;   // the view keeps it between repaints until the part or the size changes
    view.Show(state.range(3) ? &layout : nullptr);
    const fw::Rect everything{-100000, -100000, 100000, 100000};
    view.Repaint(state, &everything);
}
// Arguments: patterns, detail lines, detail planes (0 none, 2 all), whether the detailing is kept
// from the last repaint (0: laid out afresh, as after a change).
BENCHMARK(BM_RepaintFace)
    ->Args({200, 0, 0, 1})
    ->Args({200, 0, 2, 1})
    ->Args({200, 2, 0, 1})
    ->Args({200, 2, 2, 1})
    ->Args({200, 2, 2, 0})
    ->Unit(benchmark::kMillisecond);

void BM_RepaintDenseFace(benchmark::State& state)
{
    WebView view;
    DenseProgram(view.shape, int(state.range(0)), state.range(1) / 100.0);
    view.Show(nullptr);
    state.counters["patterns"] = double(view.shape.GetWebList().GetCount());
    view.Repaint(state);
}
// Arguments: patterns of 1000 x 1000 holes, their increment in hundredths of an inch. The bare
// web is the baseline; a repaint should stay under 50 ms whatever the part holds. One pattern a
// quarter of an inch apart fills the client with as many holes as it draws one by one.
BENCHMARK(BM_RepaintDenseFace)
    ->Args({0, 7})
    ->Args({40, 7})
    ->Args({400, 25})
    ->Args({1, 25})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QGuiApplication>(argc, argv); }
