// Building and painting a run chart: the cost is that of the cells on screen, whatever the
// number of rings. Run: ./build/bench/matrix_bench (offscreen unless a display is chosen).
//
// Each iteration does what a click of "点位跑图" or "时间跑图" does: place the chart, make its
// model and scene, hand it to the surface, and paint the surface into an image of the page's
// chart size. The counters give the bytes allocated by the build (the model and the scene)
// and the cells painted.

#include "common/ChartSurface.h"
#include "matrix/run_chart.h"

#include "allocation_count.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>


namespace {

constexpr int kSurfaceWidth = 504;  // pb3 at the window's designed size
constexpr int kSurfaceHeight = 445;

std::shared_ptr<xhc::RunChart> buildChart(bool time, int rings, int font)
{
    if (time) {
        xhc::TimeRunInputs in;
        in.rings = rings;
        in.start = xhc::DateTime::encode(2017, 3, 21, 9, 30);
        in.unit = xhc::RunTimeUnit::Day;
        const auto placement = xhc::placeRunChart(kSurfaceWidth, kSurfaceHeight,
                                                  xhc::timeRunCellSize(font), font, false);
        return xhc::RunChart::time(in, placement);
    }
    xhc::PriceRunInputs in;
    in.rings = rings;
    const auto placement = xhc::placeRunChart(
        kSurfaceWidth, kSurfaceHeight, xhc::priceRunCellSize(rings, in.start, font), font, false);
    return xhc::RunChart::price(in, placement);
}

void buildAndPaint(benchmark::State& state, bool time)
{
    const int rings = static_cast<int>(state.range(0));
    const int font = static_cast<int>(state.range(1));
    ChartSurface surface;
    surface.resize(kSurfaceWidth, kSurfaceHeight);
    QImage image(kSurfaceWidth, kSurfaceHeight, QImage::Format_RGB32);
    long long buildBytes = 0;
    long long painted = 0;
    for (auto _ : state) {
        const long long before = allocatedBytes();
        auto chart = buildChart(time, rings, font);
        xhc::ChartScene scene;
        scene.underTextLines = chart->crossLines();
        scene.labels = chart;
        surface.setScene(std::move(scene));
        buildBytes = allocatedBytes() - before;

        QPainter painter(&image);
        surface.render(painter, QRect(0, 0, kSurfaceWidth, kSurfaceHeight));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    painted = 0;
    surface.labels()->forEachIn({0, 0, kSurfaceWidth, kSurfaceHeight},
                                [&](const xhc::ChartLabel&) { ++painted; });
    state.counters["build_bytes"] = static_cast<double>(buildBytes);
    state.counters["cells_painted"] = static_cast<double>(painted);
    state.counters["cells"] = static_cast<double>(surface.labels()->count());
}

void BM_PriceRunChart(benchmark::State& state)
{
    buildAndPaint(state, false);
}

void BM_TimeRunChart(benchmark::State& state)
{
    buildAndPaint(state, true);
}

// Rings from the smallest chart to the largest the page accepts; fonts 3 (the smallest cells,
// the most of them on screen) and 14.
void ringsAndFonts(benchmark::internal::Benchmark* b)
{
    for (int font : {3, 14})
        for (int rings : {5, 25, 1000, 300000})
            b->Args({rings, font});
    b->ArgNames({"rings", "font"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_PriceRunChart)->Apply(ringsAndFonts);
BENCHMARK(BM_TimeRunChart)->Apply(ringsAndFonts);

}  // namespace
