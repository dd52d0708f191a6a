#pragma once

#include "pricechart/bar_time.h"
#include "pricechart/bars.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace xhc {

// The methods a chart overlays, in legend order: three price methods, then the date methods.
enum class Method { Ratio, Square, Grid9, Cycle, TimeSquare, TimeGrid9, Hexagon, SolarTerms };
inline constexpr int kMethodCount = 8;
// "比例", "四方", "九九", "周期圆", "时间四方", "时间九九", "六角形", "节气".
const char* methodName(Method method);
// "ratio", "square", "grid9", "cycle", "timesquare", "timegrid9", "hexagon", "solarterms".
const char* methodId(Method method);
bool isPriceMethod(Method method);

// A bar picked as a swing high or low: the price is the bar's high or low.
struct Anchor {
    std::size_t index = 0;
    bool high = false;
    friend bool operator==(const Anchor&, const Anchor&) = default;
};

struct OverlayOptions {
    std::array<bool, kMethodCount> enabled{true, true, true, true, true, true, true, true};
    double squareStep = 0;  // price step of the square and the nine-by-nine; 0: 1 % of the anchor
    int dayInterval = 1;    // days (or bars) per cell of the time square and time nine-by-nine
    int hexagonRings = 6;
    bool timeInBars = false;  // count the date methods' days as bars of the data
};

struct PriceLevel {
    Method method;
    double price = 0;
    std::string label;  // "1.5L", "n=25"
};

struct DateMark {
    Method method;
    double position = 0;  // on the bar axis
    DateTime time;
    std::string label;
};

struct Overlays {
    std::vector<PriceLevel> levels;
    std::vector<DateMark> dates;
};

// The high and low the anchors give: one anchor gives one of them (the other is 0), two give
// the higher price as the high and the lower as the low.
struct AnchorPrices {
    double high = 0;
    double low = 0;
};
AnchorPrices anchorPrices(const std::vector<Bar>& bars, const std::vector<Anchor>& anchors);

// Anchors named by dates (`xhc confluence --anchor`): the bar at the instant, or with
// `wholeDay` the day's bar with the highest high or the lowest low. One date gives a low when
// the last close lies above the middle of that bar's range, else a high; of two, the one with
// the higher middle is the high. Returns nothing for a date without a bar (index of the date).
struct AnchorDate {
    DateTime time;
    bool wholeDay = true;
};
std::vector<Anchor> anchorsFromDates(const std::vector<Bar>& bars, const std::vector<AnchorDate>& dates,
                                     std::size_t& missing);

// A step of 1, 2 or 5 times a power of ten near 1 % of the price.
double automaticStep(double price);

// Every enabled method's levels and dates from the anchors, computed by each page's own core
// functions. Dates count from the later anchor's bar; anchors outside the bars are ignored.
// The solar terms need no anchor: every term from the first bar to about 400 bars past the
// last, on its Beijing-time date (the calendar of Chinese exchanges).
Overlays computeOverlays(const std::vector<Bar>& bars, const BarTimeline& timeline,
                         const std::vector<Anchor>& anchors, const OverlayOptions& options);

}  // namespace xhc
