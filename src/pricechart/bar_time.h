#pragma once

#include "pricechart/bars.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace xhc {

// The time axis of a chart: a position is a bar index; past the last bar positions go on over
// the weekdays that are not holidays, as many bars a day as the data's last full day holds.
class BarTimeline {
public:
    BarTimeline() = default;
    BarTimeline(const std::vector<Bar>* bars, std::vector<std::int64_t> holidays);

    // The first bar at or after the instant; past the last bar, the projected position of its
    // trading day; before the first bar, negative calendar days.
    double positionOf(DateTime time) const;
    // The time of a position: the bar's, or the projected trading day past the last bar.
    DateTime timeAt(long long position) const;
    bool isTradingDay(std::int64_t day) const;
    int barsPerDay() const { return barsPerDay_; }
    long long lastIndex() const;

private:
    const std::vector<Bar>* bars_ = nullptr;
    std::vector<std::int64_t> holidays_;  // day numbers, sorted
    int barsPerDay_ = 1;
};

// Holiday dates, one a line (the forms a bar file's dates take); blank lines and lines
// starting with '#' are skipped. Throws UserMessage naming the first bad line.
std::vector<std::int64_t> parseHolidays(std::string_view utf8);

}  // namespace xhc
