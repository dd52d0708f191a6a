// A click on the wheel page while the disk is slow: the node table is written off the window's
// thread, so "计算点位" and the repaint that shows the chart cost what they cost with no disk
// at all. Two pages take turns in the same run: one whose tables go to a disk that takes
// 100 ms per table (then written for real), and the floor, whose tables are dropped. `x_floor`
// is the slow page's mean click over the floor page's mean (goal: about 1); a click that
// waited for the disk would take over 100 ms (`worst_ms`, beside the floor's
// `floor_worst_ms`: on a busy machine either page may lose the processor for a while).

#include "common/AppContext.h"
#include "common/ChartSurface.h"
#include "common/NodeTableWriter.h"
#include "wheel/WheelPage.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kSlowWrite = std::chrono::milliseconds(100);

// Tables under `slowFolder` take kSlowWrite and are then written; all others are dropped.
class TestDisk : public NodeFileWriter {
public:
    explicit TestDisk(std::string slowFolder) : slowFolder_(std::move(slowFolder)) {}
    void writeNodeTable(const std::string& path, const std::vector<xhc::NodeEntry>& nodes) override
    {
        if (path.compare(0, slowFolder_.size(), slowFolder_) != 0)
            return;
        std::this_thread::sleep_for(kSlowWrite);
        xhc::writeNodeTable(path, nodes);
    }

private:
    std::string slowFolder_;
};

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct ClickFixture {
    QTemporaryDir folder;
    AppContext context;
    WheelPage page{context};
    QImage image;

    ClickFixture()
    {
        context.setProgramFolder(folder.path());
        page.resize(137 + 530 + WheelPage::kToolbarWidth, 460);
        page.findChild<QSpinBox*>(QStringLiteral("se6"))->setValue(30);
        page.findChild<QSpinBox*>(QStringLiteral("se7"))->setValue(2023);
    }
    // The click and the repaint that shows its chart.
    double click()
    {
        const auto start = Clock::now();
        page.findChild<QPushButton*>(QStringLiteral("btn26"))->click();
        ChartSurface* surface = page.chartSurface();
        if (image.size() != surface->size())
            image = QImage(surface->size(), QImage::Format_RGB32);
        QPainter painter(&image);
        surface->render(painter, surface->rect());
        painter.end();
        return millisecondsSince(start);
    }
};

void BM_WheelClickOnSlowDisk(benchmark::State& state)
{
    ClickFixture slow, floor;
    TestDisk disk(slow.folder.path().toStdString() + '/');
    setNodeFileWriter(&disk);
    slow.click();  // both pages warm
    floor.click();
    double slowTotal = 0, floorTotal = 0, worst = 0, floorWorst = 0;
    for (auto _ : state) {
        const double ms = slow.click();
        slowTotal += ms;
        worst = std::max(worst, ms);
        const double floorMs = floor.click();
        floorTotal += floorMs;
        floorWorst = std::max(floorWorst, floorMs);
    }
    slow.context.nodeTables().waitForAll();
    floor.context.nodeTables().waitForAll();
    setNodeFileWriter(nullptr);
    const auto n = static_cast<double>(state.iterations());
    state.counters["slow_ms"] = slowTotal / n;
    state.counters["floor_ms"] = floorTotal / n;
    state.counters["x_floor"] = slowTotal / floorTotal;
    state.counters["worst_ms"] = worst;
    state.counters["floor_worst_ms"] = floorWorst;
    state.counters["write_ms"] = static_cast<double>(kSlowWrite.count());
}

BENCHMARK(BM_WheelClickOnSlowDisk)->Unit(benchmark::kMillisecond);

}  // namespace
