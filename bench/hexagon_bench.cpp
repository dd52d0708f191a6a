// The hexagon page builds its largest charts at once: 30 rings, 2790 labels. These measure
// the chart with its node table, and one paint of the chart box at its design size.
#include "common/AppContext.h"
#include "common/ChartSurface.h"
#include "common/NodeTableWriter.h"
#include "common/QtHelpers.h"
#include "common/node_table.h"
#include "hexagon/HexagonPage.h"
#include "hexagon/hexagon_geometry.h"
#include "hexagon/hexagon_nodes.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStaticText>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "side_by_side.h"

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

// The whole click of "计算节点" on the page at its designed size with 30 rings of days: the
// chart is built, its labels fitted to their texts, the hints and the result table filled, the
// node table handed to the writer (which drops it here: the disk is another benchmark), and
// the surface painted as the window paints it. The floor, timed in the same iterations: the
// core's chart and node times, and a paint of the same lines and of the labels on screen from
// texts laid out before the run (what no click can do without). Goal: under 6 ms.
class DroppedTables : public NodeFileWriter {
public:
    void writeNodeTable(const std::string&, const std::vector<xhc::NodeEntry>&) override {}
};

void BM_TimeHexagonClick(benchmark::State& state)
{
    DroppedTables dropped;
    setNodeFileWriter(&dropped);
    QTemporaryDir folder;
    AppContext context;
    context.setProgramFolder(folder.path());
    HexagonPage page(context);
    page.resize(145 + 530 + 30, 460);
    page.findChild<QSpinBox*>(QStringLiteral("se2"))->setValue(30);
    auto* button = page.findChild<QPushButton*>(QStringLiteral("btn12"));
    ChartSurface* surface = page.chartSurface();
    QWidget& surfaceWidget = *surface;
    QImage image(surface->size(), QImage::Format_RGB32);
    button->click();
    surfaceWidget.render(&image);

    // The floor's labels, laid out once before the run.
    const xhc::Point c = xhc::hexagonCentre(surface->width(), surface->height());
    const xhc::HexagonChart laid = xhc::DrawHexagonChart(xhc::HexagonVariant::Time, c.x, c.y, 30,
                                                         page.labelHeight());
    const QRect screen(QPoint(0, 0), surface->size());
    std::vector<std::pair<QRect, QStaticText>> onScreen;
    const QFont font = chartFont(laid.labels.front().fontHeight);
    for (const xhc::ChartLabel& l : laid.labels) {
        const QRect r = toQRect(l.rect);
        if (!r.intersects(screen))
            continue;
        QStaticText text(qs(l.text));
        text.prepare(QTransform(), font);
        onScreen.emplace_back(r, std::move(text));
    }
    xhc::TimeHexagonInput input;
    input.rings = 30;
    input.start = xhc::DateTime::encode(2017, 3, 21, 18, 20, 15);
    input.unitIndex = 2;
    QImage floorImage(surface->size(), QImage::Format_RGB32);

    SideBySide times;
    for (auto _ : state) {
        times.time(0, [&] {
            button->click();
            surfaceWidget.render(&image);
        });
        times.time(1, [&] {
            xhc::HexagonChart chart = xhc::DrawHexagonChart(xhc::HexagonVariant::Time, c.x, c.y,
                                                            30, page.labelHeight());
            const auto nodes = xhc::nodeEntries(xhc::timeHexagonNodeTimes(input));
            QPainter painter(&floorImage);
            painter.fillRect(screen, toQColor(xhc::colors::panelGrey));
            for (const xhc::ChartLine& line : chart.lines)
                painter.drawLine(line.from.x, line.from.y, line.to.x, line.to.y);
            painter.setFont(font);
            for (const auto& [r, text] : onScreen) {
                painter.fillRect(r, toQColor(xhc::colors::panelGrey));
                painter.drawStaticText(r.topLeft(), text);
            }
            painter.end();
            benchmark::DoNotOptimize(nodes.data());
            benchmark::DoNotOptimize(floorImage.constBits());
        });
    }
    setNodeFileWriter(nullptr);
    times.report(state, {"click", "floor"}, 1);
    state.counters["goal_ms"] = 6;
    state.counters["labels"] = static_cast<double>(surface->labels()->count());
}
BENCHMARK(BM_TimeHexagonClick)->Unit(benchmark::kMillisecond);

}  // namespace
