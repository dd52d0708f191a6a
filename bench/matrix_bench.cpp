// Building and painting a run chart: the cost is that of the cells on screen, whatever the
// number of rings. Run: ./build/bench/matrix_bench (offscreen unless a display is chosen).
//
// Each iteration does what a click of "点位跑图" or "时间跑图" does: place the chart, make its
// model and scene, hand it to the surface, and paint the surface into an image of the page's
// chart size. The counters give the bytes allocated by the build (the model and the scene)
// and the cells painted.

#include "common/ChartSurface.h"
#include "common/QtHelpers.h"
#include "matrix/run_chart.h"

#include "allocation_count.h"
#include "side_by_side.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStaticText>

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

// One paint of the largest chart (300000 rings) at font 3, the most cells on screen, beside
// two floors painted in the same iterations into an image of the same size: an empty paint
// (the ground filled), and the same cells from texts laid out before the run (each cell
// filled, the cross drawn, each text that fits drawn where the chart draws it): what no
// paint of these cells can do without. Goal: under 1 ms a paint.
void BM_RunChartPaint(benchmark::State& state)
{
    const bool time = state.range(0) == 1;
    const QRect screen(0, 0, kSurfaceWidth, kSurfaceHeight);
    auto chart = buildChart(time, xhc::kMaxRunRings, 3);
    xhc::ChartScene scene;
    scene.underTextLines = chart->crossLines();
    scene.labels = chart;
    ChartSurface surface;
    surface.resize(kSurfaceWidth, kSurfaceHeight);
    surface.setScene(scene);

    struct Cell {
        QRect rect;
        QColor background, pen;
        QStaticText text;
        QPointF at;
        bool shown = false;
    };
    std::vector<Cell> cells;
    QFont font;
    chart->forEachIn(toRect(screen), [&](const xhc::ChartLabel& l) {
        font = chartFont(l.fontHeight);
        Cell cell{toQRect(l.rect), toQColor(l.background), toQColor(l.textColor),
                  QStaticText(qs(l.text)), {}, false};
        cell.text.setTextFormat(Qt::PlainText);
        cell.text.prepare(QTransform(), font);
        const QSizeF size = cell.text.size();
        cell.shown = size.width() <= cell.rect.width();
        cell.at = QPointF(cell.rect.left() + (cell.rect.width() - size.width()) / 2,
                          cell.rect.top() + (cell.rect.height() - size.height()) / 2);
        cells.push_back(std::move(cell));
    });

    QImage image(screen.size(), QImage::Format_RGB32);
    SideBySide times;
    for (auto _ : state) {
        times.time(0, [&] {
            QPainter painter(&image);
            surface.render(painter, screen);
        });
        times.time(1, [&] {
            QPainter painter(&image);
            painter.fillRect(screen, toQColor(scene.background));
        });
        times.time(2, [&] {
            QPainter painter(&image);
            painter.fillRect(screen, toQColor(scene.background));
            for (const Cell& cell : cells)
                painter.fillRect(cell.rect, cell.background);
            for (const xhc::ChartLine& line : scene.underTextLines) {
                painter.setPen(toQColor(line.color));
                painter.drawLine(line.from.x, line.from.y, line.to.x, line.to.y);
            }
            painter.setFont(font);
            for (const Cell& cell : cells)
                if (cell.shown) {
                    painter.setPen(cell.pen);
                    painter.drawStaticText(cell.at, cell.text);
                }
        });
        benchmark::DoNotOptimize(image.constBits());
    }
    times.report(state, {"paint", "empty", "floor"}, 2);
    state.counters["goal_ms"] = 1;
    state.counters["cells_painted"] = static_cast<double>(cells.size());
}
BENCHMARK(BM_RunChartPaint)
    ->Arg(0)->Arg(1)->ArgName("chart(price,time)")->Unit(benchmark::kMillisecond);

}  // namespace
