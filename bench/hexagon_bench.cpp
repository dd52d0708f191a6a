// The hexagon page builds its largest charts at once: 30 rings, 2790 labels. These measure
// the chart with its node table, and one paint of the chart box at its design size.
#include "common/ChartSurface.h"
#include "common/node_table.h"
#include "hexagon/hexagon_geometry.h"
#include "hexagon/hexagon_nodes.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 522, kHeight = 439;  // the paint box pb1

xhc::TimeHexagonInput thirtyRingsOfDays()
{
    xhc::TimeHexagonInput input;
    input.rings = 30;
    input.start = xhc::DateTime::encode(2017, 3, 21, 18, 20, 15);
    input.unitIndex = 2;  // "1天"
    return input;
}

void BM_TimeHexagon30RingsWithNodeTable(benchmark::State& state)
{
    const xhc::Point c = xhc::hexagonCentre(kWidth, kHeight);
    const xhc::TimeHexagonInput input = thirtyRingsOfDays();
    for (auto _ : state) {
        xhc::HexagonChart chart = xhc::DrawHexagonChart(xhc::HexagonVariant::Time, c.x, c.y, 30, 10);
        const std::vector<xhc::NodeEntry> lines = xhc::timeHexagonNodes(input);
        for (const xhc::NodeEntry& line : lines)
            chart.labels[static_cast<std::size_t>(line.number - 1)].hint = line.text;
        std::string table = xhc::nodeTableText(lines);
        benchmark::DoNotOptimize(chart);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_TimeHexagon30RingsWithNodeTable)->Unit(benchmark::kMillisecond);

void paintOnce(benchmark::State& state, xhc::HexagonVariant variant, int rings)
{
    const xhc::Point c = xhc::hexagonCentre(kWidth, kHeight);
    xhc::HexagonChart chart = xhc::DrawHexagonChart(variant, c.x, c.y, rings, 10);
    auto labels = std::make_shared<xhc::LabelList>();
    labels->labels = std::move(chart.labels);
    xhc::ChartScene scene;
    scene.lines = std::move(chart.lines);
    scene.labels = labels;
    ChartSurface surface;
    surface.resize(kWidth, kHeight);
    surface.setScene(std::move(scene));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        surface.render(painter, QRect(0, 0, kWidth, kHeight));
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
}

void BM_PaintTimeHexagon30Rings(benchmark::State& state)
{
    paintOnce(state, xhc::HexagonVariant::Time, 30);
}
BENCHMARK(BM_PaintTimeHexagon30Rings)->Unit(benchmark::kMillisecond);

void BM_PaintLearningHexagon8Rings(benchmark::State& state)
{
    paintOnce(state, xhc::HexagonVariant::Learning, 8);
}
BENCHMARK(BM_PaintLearningHexagon8Rings)->Unit(benchmark::kMillisecond);

}  // namespace
