/*
 * Maps times to bar positions and back for a chart's time axis, extending past the last bar over
 * weekdays missing from the holiday list. The constructor sorts the holidays and measures bars per
 * day from the last two days; positionOf and timeAt then project forward one trading day per
 * barsPerDay_ positions, and backward over plain calendar days before the first bar. parseHolidays
 * turns a text into the day numbers the constructor takes.
 */
#include "pricechart/bar_time.h"

#include "common/errors.h"
#include "common/text_file.h"

#include <algorithm>
#include <cmath>

namespace xhc {

namespace {

std::int64_t dayOf(DateTime t)
{
    const std::int64_t ms = t.milliseconds();
    // Floor division, so instants before day 0 land on the earlier day: -1 ms gives day -1, not 0.
    return ms >= 0 ? ms / DateTime::msPerDay : -((-ms + DateTime::msPerDay - 1) / DateTime::msPerDay);
}

// 1899-12-30 was a Saturday: day 0.
bool isWeekday(std::int64_t day)
{
    // The double modulo keeps negative day numbers in 0…6.
    const std::int64_t w = ((day % 7) + 7) % 7;  // 0 Saturday, 1 Sunday
    return w >= 2;
}

// Caps the days walked when projecting, so a far-off time cannot make the loops run without bound.
constexpr long long kMaxProjectedDays = 40000;

}  // namespace

BarTimeline::BarTimeline(const std::vector<Bar>* bars, std::vector<std::int64_t> holidays)
    : bars_(bars), holidays_(std::move(holidays))
{
    // Sorted for the binary_search in isTradingDay.
    std::sort(holidays_.begin(), holidays_.end());
    if (!bars_ || bars_->empty())
        return;
    // Bars of the last day before the last bar's day, or of the last day when it is the only one.
    const std::int64_t lastDay = dayOf(bars_->back().time);
    std::size_t i = bars_->size();
    while (i > 0 && dayOf((*bars_)[i - 1].time) == lastDay)
        --i;
    // Takes the larger of the last day's and the day before's counts, so a partial last day does
    // not shrink the estimate; e.g. 3 bars on the last day after 240 the day before gives 240.
    int count = static_cast<int>(bars_->size() - i);
    if (i > 0) {
        const std::int64_t previous = dayOf((*bars_)[i - 1].time);
        int n = 0;
        while (i > 0 && dayOf((*bars_)[i - 1].time) == previous) {
            --i;
            ++n;
        }
        count = std::max(count, n);
    }
    barsPerDay_ = std::max(1, count);
}

long long BarTimeline::lastIndex() const
{
    return bars_ ? static_cast<long long>(bars_->size()) - 1 : -1;
}

bool BarTimeline::isTradingDay(std::int64_t day) const
{
    return isWeekday(day) && !std::binary_search(holidays_.begin(), holidays_.end(), day);
}

double BarTimeline::positionOf(DateTime time) const
{
    if (!bars_ || bars_->empty())
        return 0;
    const std::vector<Bar>& bars = *bars_;
    if (time < bars.front().time)
        return -static_cast<double>(dayOf(bars.front().time) - dayOf(time)) * barsPerDay_;
    if (time <= bars.back().time)
        return static_cast<double>(barIndexAtOrAfter(bars, time));
    const std::int64_t lastDay = dayOf(bars.back().time);
    const std::int64_t target = dayOf(time);
    if (target == lastDay)
        return static_cast<double>(lastIndex()) + 1;
    long long tradingDays = 0;
    for (std::int64_t d = lastDay + 1; d <= target && d - lastDay <= kMaxProjectedDays; ++d)
        if (isTradingDay(d))
            ++tradingDays;
    // A weekend or holiday counts as the trading day after it.
    if (!isTradingDay(target))
        ++tradingDays;
    // The first slot of the target's trading day; e.g. last index 99, 4 bars a day, last bar on a
    // Friday, target the next Tuesday: Monday and Tuesday count 2, giving 99 + 1 × 4 + 1 = 104.
    return static_cast<double>(lastIndex() + (tradingDays - 1) * barsPerDay_ + 1);
}

DateTime BarTimeline::timeAt(long long position) const
{
    if (!bars_ || bars_->empty())
        return {};
    const std::vector<Bar>& bars = *bars_;
    if (position < 0)
        return bars.front().time.startOfDay().addDays(position / barsPerDay_);
    if (position <= lastIndex())
        return bars[static_cast<std::size_t>(position)].time;
    // The inverse of positionOf's projection: position 104 with last index 99 and 4 bars a day
    // gives 4 / 4 + 1 = 2 trading days on.
    const long long days = std::min((position - lastIndex() - 1) / barsPerDay_ + 1, kMaxProjectedDays);
    std::int64_t d = dayOf(bars.back().time);
    for (long long k = 0; k < days;) {
        ++d;
        if (isTradingDay(d))
            ++k;
    }
    // A projected time is the start of its day, not a bar's time of day.
    return DateTime::fromMilliseconds(d * DateTime::msPerDay);
}

std::vector<std::int64_t> parseHolidays(std::string_view text)
{
    std::vector<std::int64_t> days;
    const std::vector<std::string> lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        // Skipped lines still count, so the message names the line as it stands in the text.
        if (line.empty() || line.front() == '#')
            continue;
        DateTime date;
        bool hasTime = false;
        // A time after the date is accepted and then dropped by dayOf.
        if (!readBarDateTime(line, date, hasTime))
            throw UserMessage("假日文件第 " + std::to_string(i + 1) + " 行不是日期：" + std::string(line));
        days.push_back(dayOf(date));
    }
    return days;
}

}  // namespace xhc
