// The chart view: what one zoom or pan step costs for each chart at its largest (the
// 300000-ring run chart, the 30-ring hexagon, the 30-circle wheel) at fit, at 100 % and at the
// largest zoom, and what a repaint of an unchanged chart costs. The floor is one copy of a
// picture of the surface's size, measured in the same run: an unchanged repaint cannot be
// cheaper than that. Run: ./build-bench/bench/view_bench.

#include "common/ChartSurface.h"
#include "hexagon/hexagon_geometry.h"
#include "matrix/run_chart.h"
#include "wheel/wheel_geometry.h"

#include "allocation_count.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kWidth = 504, kHeight = 445;  // a chart surface at the window's designed size

xhc::ChartScene runChartScene()
{
    xhc::PriceRunInputs in;
    in.rings = xhc::kMaxRunRings;
    const int font = 3;
    const auto placement = xhc::placeRunChart(
        kWidth, kHeight, xhc::priceRunCellSize(in.rings, in.start, font), font, false);
    auto chart = xhc::RunChart::price(in, placement);
    xhc::ChartScene scene;
    scene.underTextLines = chart->crossLines();
    scene.labels = chart;
    return scene;
}

xhc::ChartScene hexagonScene()
{
    const xhc::Point c = xhc::hexagonCentre(kWidth, kHeight);
    xhc::HexagonChart chart = xhc::DrawHexagonChart(xhc::HexagonVariant::Time, c.x, c.y, 30, 10);
    auto labels = std::make_shared<xhc::LabelList>();
    labels->labels = std::move(chart.labels);
    xhc::ChartScene scene;
    scene.lines = std::move(chart.lines);
    scene.labels = labels;
    return scene;
}

xhc::ChartScene wheelScene()
{
    xhc::WheelChartInput input;
    input.cx = kWidth / 2;
    input.cy = kHeight / 2;
    input.circles = xhc::kWheelMaxCircles;
    xhc::WheelChart chart = xhc::buildWheelChart(input);
    auto labels = std::make_shared<xhc::LabelList>();
    labels->labels = std::move(chart.labels);
    xhc::ChartScene scene;
    scene.lines = std::move(chart.spokes);
    scene.ellipses = std::move(chart.circles);
    scene.labels = labels;
    return scene;
}

xhc::ChartScene sceneFor(int chart)
{
    switch (chart) {
    case 0:
        return runChartScene();
    case 1:
        return hexagonScene();
    default:
        return wheelScene();
    }
}

enum View { Fit, Hundred, Largest };

void setView(ChartSurface& surface, int view)
{
    surface.resetView();
    if (view == Fit)
        surface.fitToView();
    else if (view == Largest)
        surface.zoomBy(ChartSurface::kMaxScale, QPointF(kWidth / 2.0, kHeight / 2.0));
}

// One zoom step in and one out, or one pan step there and back, each followed by a repaint of
// the whole surface through the widget's own painting (the cached picture is redrawn).
void viewStep(benchmark::State& state, bool zoom)
{
    ChartSurface surface;
    surface.resize(kWidth, kHeight);
    surface.setScene(sceneFor(static_cast<int>(state.range(0))));
    setView(surface, static_cast<int>(state.range(1)));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QWidget& widget = surface;
    const QPointF pointer(kWidth / 3.0, kHeight / 3.0);
    bool forth = true;
    long long bytes = 0;
    for (auto _ : state) {
        const long long before = allocatedBytes();
        if (zoom)
            surface.zoomBy(forth ? ChartSurface::kZoomStep : 1 / ChartSurface::kZoomStep, pointer);
        else
            surface.panBy(forth ? QPointF(7, 5) : QPointF(-7, -5));
        forth = !forth;
        widget.render(&image);
        benchmark::DoNotOptimize(image.constBits());
        bytes = std::max(bytes, allocatedBytes() - before);
    }
    state.counters["scale"] = surface.scale();
    state.counters["step_bytes"] = static_cast<double>(bytes);
}

void BM_ZoomStep(benchmark::State& state)
{
    viewStep(state, true);
}

void BM_PanStep(benchmark::State& state)
{
    viewStep(state, false);
}

void chartsAndViews(benchmark::internal::Benchmark* b)
{
    for (int chart : {0, 1, 2})
        for (int view : {Fit, Hundred, Largest})
            b->Args({chart, view});
    b->ArgNames({"chart(run,hex,wheel)", "view(fit,100,max)"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ZoomStep)->Apply(chartsAndViews);
BENCHMARK(BM_PanStep)->Apply(chartsAndViews);

// A repaint with nothing changed: the cached picture of the view is copied.
void BM_UnchangedRepaint(benchmark::State& state)
{
    ChartSurface surface;
    surface.resize(kWidth, kHeight);
    surface.setScene(sceneFor(static_cast<int>(state.range(0))));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QWidget& widget = surface;
    widget.render(&image);
    for (auto _ : state) {
        widget.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_UnchangedRepaint)
    ->Arg(0)->Arg(1)->Arg(2)->ArgName("chart(run,hex,wheel)")->Unit(benchmark::kMicrosecond);

// The floor: one copy of a picture of the surface's size.
void BM_FloorPictureCopy(benchmark::State& state)
{
    QImage source(kWidth, kHeight, QImage::Format_RGB32);
    source.fill(Qt::green);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.drawImage(0, 0, source);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FloorPictureCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
