// The price chart with a million minute bars: loading the file, and one repaint after a zoom or
// pan step, each beside a floor measured in the same run on the same machine.
// Run: ./build-bench/bench/pricechart_bench (offscreen unless a display is chosen).
//
//   load:    floor = reading the file's bytes and finding its line ends (no parsing can be
//            faster); goal: under one second, reported as `x_floor`.
//   repaint: floor = filling the chart's image and drawing one stroke per pixel column (what
//            any chart of that width must do); goal: under 16 ms.

#include "common/text_file.h"
#include "pricechart/PriceChartView.h"
#include "pricechart/bars.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kMinuteBars = 1000000;
constexpr int kWidth = 1200, kHeight = 700;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A random walk of minute bars in the form the sample script writes.
std::string minuteBarText(int count)
{
    std::string text = "date,open,high,low,close,volume\n";
    text.reserve(static_cast<std::size_t>(count) * 48);
    unsigned seed = 22;
    double price = 10;
    int day = 0, minute = 0;
    char line[96];
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        const double step = ((seed >> 16) % 201 - 100) / 10000.0;
        const double open = price, close = std::max(0.5, price + step);
        const double high = std::max(open, close) + 0.01, low = std::min(open, close) - 0.01;
        const int y = 2020 + day / 250, d = day % 250;
        std::snprintf(line, sizeof line, "%04d-%02d-%02d %02d:%02d,%.2f,%.2f,%.2f,%.2f,%u\n", y, 1 + d / 21,
                      1 + d % 21, 9 + (minute + 31) / 60, (minute + 31) % 60, open, high, low, close, seed % 90000);
        text += line;
        price = close;
        if (++minute == 240) {
            minute = 0;
            ++day;
        }
    }
    return text;
}

struct MinuteFile {
    QTemporaryDir dir;
    std::string path;
    MinuteFile()
    {
        path = dir.filePath(QStringLiteral("minutes.csv")).toStdString();
        xhc::writeFileAtomic(path, minuteBarText(kMinuteBars));
    }
};

MinuteFile& minuteFile()
{
    static MinuteFile file;
    return file;
}

double loadFloor(const std::string& path)
{
    double best = 1e300;
    for (int k = 0; k < 3; ++k) {
        const auto start = Clock::now();
        const std::string bytes = xhc::readFileBytes(path);
        std::size_t lines = 0;
        for (const char* p = bytes.data(); (p = static_cast<const char*>(std::memchr(p, '\n', bytes.data() + bytes.size() - p))); ++p)
            ++lines;
        benchmark::DoNotOptimize(lines);
        best = std::min(best, millisecondsSince(start));
    }
    return best;
}

void BM_LoadMillionMinuteBars(benchmark::State& state)
{
    const std::string& path = minuteFile().path;
    const double floor = loadFloor(path);
    double total = 0;
    std::size_t bars = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const xhc::BarSeries series = xhc::loadBars(path);
        total += millisecondsSince(start);
        bars = series.bars.size();
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["bars"] = static_cast<double>(bars);
    state.counters["floor_ms"] = floor;
    state.counters["x_floor"] = mean / floor;
    state.counters["goal_ms"] = 1000;
}

double paintFloor()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    std::vector<QLineF> lines;
    for (int x = 0; x < kWidth; ++x)
        lines.emplace_back(x + 0.5, 100 + x % 300, x + 0.5, 400 + x % 200);
    double best = 1e300;
    for (int k = 0; k < 20; ++k) {
        const auto start = Clock::now();
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
        p.setPen(Qt::red);
        p.drawLines(lines.data(), static_cast<int>(lines.size()));
        p.end();
        best = std::min(best, millisecondsSince(start));
    }
    return best;
}

// range(0): bars across the screen at the start (0 = all of them); each iteration zooms in or
// out one wheel step about the middle, or pans by a tenth of the width, and repaints.
void BM_RepaintAfterZoomOrPan(benchmark::State& state)
{
    static const xhc::BarSeries series = xhc::loadBars(minuteFile().path);
    PriceChartView view;
    view.resize(kWidth, kHeight);
    view.setBars(&series.bars, series.intraday);
    if (state.range(0) > 0)
        view.setVisibleRange(static_cast<double>(series.bars.size()) / 2, static_cast<double>(state.range(0)));
    const double floor = paintFloor();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    double total = 0, worst = 0;
    int step = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        switch (step++ % 4) {
        case 0: view.zoomAbout(1.25, kWidth / 2.0); break;
        case 1: view.panByPixels(kWidth / 10.0); break;
        case 2: view.zoomAbout(0.8, kWidth / 2.0); break;
        default: view.panByPixels(-kWidth / 10.0); break;
        }
        QPainter painter(&image);
        view.render(painter, QRect(0, 0, kWidth, kHeight));
        painter.end();
        const double ms = millisecondsSince(start);
        total += ms;
        worst = std::max(worst, ms);
    }
    state.counters["floor_ms"] = floor;
    state.counters["x_floor"] = total / static_cast<double>(state.iterations()) / floor;
    state.counters["worst_ms"] = worst;
    state.counters["goal_ms"] = 16;
}

BENCHMARK(BM_LoadMillionMinuteBars)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RepaintAfterZoomOrPan)->Arg(0)->Arg(200)->ArgName("bars")->Unit(benchmark::kMillisecond);

}  // namespace
