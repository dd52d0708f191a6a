#pragma once

#include "pricechart/overlays.h"

#include <vector>

namespace xhc {

inline constexpr double kDefaultPriceTolerancePercent = 0.5;
inline constexpr double kDefaultDateToleranceBars = 1.0;

// Levels of two or more methods within the tolerance of each other.
struct PriceZone {
    double low = 0, high = 0;  // the band
    double price = 0;          // the mean of its levels
    std::vector<Method> methods;  // distinct, in method order
};

// Dates of two or more methods within the tolerance (in bars) of each other.
struct DateZone {
    double first = 0, last = 0;  // positions on the bar axis
    double position = 0;         // the mean position, rounded to a bar
    DateTime time;
    std::vector<Method> methods;
};

// Groups levels from the lowest up: a band holds every level within `tolerancePercent` of its
// lowest one; bands where one method agrees with itself only are dropped.
std::vector<PriceZone> priceConfluence(const std::vector<PriceLevel>& levels, double tolerancePercent);
std::vector<DateZone> dateConfluence(const std::vector<DateMark>& dates, double toleranceBars,
                                     const BarTimeline& timeline);

// The table under the chart: the next turning dates after the last bar and the nearest levels
// above and below the last close.
struct ConfluenceTable {
    std::vector<DateZone> nextDates;
    std::vector<PriceZone> above;  // nearest first
    std::vector<PriceZone> below;  // nearest first
};
ConfluenceTable confluenceTable(const std::vector<Bar>& bars, const BarTimeline& timeline,
                                const Overlays& overlays, double tolerancePercent,
                                double toleranceBars, std::size_t rows = 5);

// "比例+四方"
std::string methodList(const std::vector<Method>& methods);

}  // namespace xhc
