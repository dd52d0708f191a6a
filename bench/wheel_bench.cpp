// The wheel within a wheel: what a click of "计算点位" costs, and what painting the finished
// chart costs, from one circle to the largest wheel the page accepts (30 circles, 720
// numbers). Run: ./build-bench/bench/wheel_bench (offscreen unless a display is chosen).
//
// The build drives the real page: the click draws the chart, fills the hints and writes the
// node table (into a temporary folder), exactly as in the window.

#include "common/AppContext.h"
#include "common/ChartSurface.h"
#include "wheel/WheelPage.h"
#include "wheel/wheel_geometry.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

// The page at the window's designed size: the 137-pixel panel, the 530 × 460 chart box and
// the toolbar strip.
constexpr int kPageWidth = 137 + 530 + WheelPage::kToolbarWidth;
constexpr int kPageHeight = 460;

struct WheelFixture {
    QTemporaryDir folder;
    AppContext context;
    WheelPage page{context};

    WheelFixture(int circles, int labelHeight)
    {
        context.setProgramFolder(folder.path());
        page.resize(kPageWidth, kPageHeight);
        page.findChild<QSpinBox*>(QStringLiteral("se6"))->setValue(circles);
        page.findChild<QSpinBox*>(QStringLiteral("se7"))->setValue(2023);
        page.findChild<QSpinBox*>(QStringLiteral("se12"))->setValue(labelHeight);
    }
    void draw() { page.findChild<QPushButton*>(QStringLiteral("btn26"))->click(); }
};

void BM_WheelBuild(benchmark::State& state)
{
    WheelFixture fx(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        fx.draw();
    state.counters["labels"] = static_cast<double>(fx.page.chartSurface()->labels()->count());
}

void BM_WheelPaint(benchmark::State& state)
{
    WheelFixture fx(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    fx.draw();
    ChartSurface* surface = fx.page.chartSurface();
    QImage image(surface->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        surface->render(painter, surface->rect());
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Circles 1, 4 and 30 (the largest) with the smallest labels, and 30 with the largest.
void circlesAndLabels(benchmark::internal::Benchmark* b)
{
    for (int circles : {xhc::kWheelMinCircles, 4, xhc::kWheelMaxCircles})
        b->Args({circles, xhc::kWheelMinLabelHeight});
    b->Args({xhc::kWheelMaxCircles, xhc::kWheelMaxLabelHeight});
    b->ArgNames({"circles", "label"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_WheelBuild)->Apply(circlesAndLabels);
BENCHMARK(BM_WheelPaint)->Apply(circlesAndLabels);

}  // namespace
