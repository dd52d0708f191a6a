// needs: pricechart/bars.h
// The bytes of a price file, as text (CSV, TXT, trading-software exports, GBK) and as .day
// records: bars come out sorted, one per instant, with prices that make a bar; pivots and the
// confluence of the last swings run on whatever was read.
#include "fuzz_support.h"

#include "common/text_file.h"
#include "pricechart/bar_extremes.h"
#include "pricechart/confluence.h"
#include "pricechart/pivots.h"

#include <cmath>
#include <cstdint>

namespace {

void check(const xhc::BarSeries& series, std::string_view input)
{
    const auto& bars = series.bars;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const xhc::Bar& b = bars[i];
        fuzz::expect(b.low > 0 && b.low <= std::min(b.open, b.close) && b.high >= std::max(b.open, b.close),
                     "a bar's prices make a bar", input);
        fuzz::expect(i == 0 || bars[i - 1].time < b.time, "bars sorted, one per instant", input);
    }
    fuzz::expect(series.badLines == 0 || !series.firstBad.empty(), "a skipped line is named", input);
    if (bars.size() > 2000)
        return;
    const std::vector<xhc::Pivot> pivots = xhc::findPivots(bars, 3);
    for (std::size_t k = 1; k < pivots.size(); ++k)
        fuzz::expect(pivots[k].high != pivots[k - 1].high && pivots[k].index > pivots[k - 1].index,
                     "pivots alternate in time order", input);
    std::vector<xhc::Anchor> anchors;
    for (std::size_t k = pivots.size() >= 2 ? pivots.size() - 2 : 0; k < pivots.size(); ++k)
        anchors.push_back({pivots[k].index, pivots[k].high});
    const xhc::BarTimeline timeline(&bars, {});
    const xhc::Overlays overlays = xhc::computeOverlays(bars, timeline, anchors, {});
    xhc::confluenceTable(bars, timeline, overlays, 0.5, 1);
    xhc::BarExtremes extremes;
    extremes.build(bars);
    if (!bars.empty())
        fuzz::expect(extremes.over(0, bars.size()).low > 0, "extremes of real bars", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::asText(data, size);
    check(xhc::parseBarText(xhc::decodeText(bytes).utf8), bytes);
    check(xhc::parseDayFile(bytes), bytes);
    return 0;
}
