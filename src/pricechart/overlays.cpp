/*
 * Builds the price levels and date marks that the chart overlays, each tagged with its Method.
 * computeOverlays first takes the anchor prices from anchorPrices. It then feeds them to the ratio
 * calculator and to the square and nine-by-nine ladders. Next it counts cycle, time-square,
 * time-grid9 and hexagon dates from the latest anchor, and adds solar terms from the first bar to
 * 400 bars past the last. A calculator that refuses its input leaves that method without levels or
 * dates instead of failing the whole overlay. anchorsFromDates turns chosen dates into the bar
 * anchors that computeOverlays takes.
 */
#include "pricechart/overlays.h"

#include "astro/solar_terms.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "cycle/cycle_nodes.h"
#include "grids/gann_square.h"
#include "grids/grid9.h"
#include "hexagon/hexagon_nodes.h"
#include "ratios/ratio_levels.h"

#include <algorithm>
#include <cmath>

namespace xhc {

namespace {

struct MethodNames {
    const char* name;
    const char* id;
};
// methodName and methodId index this array by the Method value, so its rows must keep the
// enumeration's order.
constexpr MethodNames kMethodNames[kMethodCount] = {
    {"比例", "ratio"},     {"四方", "square"},         {"九九", "grid9"},     {"周期圆", "cycle"},
    {"时间四方", "timesquare"}, {"时间九九", "timegrid9"}, {"六角形", "hexagon"}, {"节气", "solarterms"},
};

// The cells on the square's diagonals and its middle row and column: the cross a trader reads.
bool onSquareCross(int n)
{
    // mid is kSquareSize / 2, the middle row and column when the size is odd.
    const GridCell c = squareCellOf(n);
    constexpr int mid = kSquareSize / 2;
    return c.row == c.col || c.row + c.col == kSquareSize - 1 || c.row == mid || c.col == mid;
}

bool onGrid9Lines(int n)
{
    return grid9ColourOf(n) != Grid9Colour::Plain;
}

std::string stepText(double step)
{
    return formatGeneral(static_cast<long double>(step));
}

// A calculator refuses a price outside its range with a message; the overlay then has no
// levels of that method, as the calculator's page would show none.
template <typename Compute>
auto unlessRefused(Compute compute) -> std::optional<decltype(compute())>
{
    // Only UserMessage is caught here; other exceptions propagate to the caller.
    try {
        return compute();
    } catch (const UserMessage&) {
        return std::nullopt;
    }
}

void addRatioLevels(double high, double low, std::vector<PriceLevel>& out)
{
    std::optional<std::vector<Level>> levels;
    // With both prices the retracement between them is used; with only one, the levels from that
    // low or high; with neither, none.
    if (high > 0 && low > 0)
        levels = unlessRefused([&] { return ComputeRetracement(FormatLevel(high), FormatLevel(low)); });
    else if (low > 0)
        levels = unlessRefused([&] { return ComputeLowLevels(FormatLevel(low)); });
    else if (high > 0)
        levels = unlessRefused([&] { return ComputeHighLevels(FormatLevel(high)); });
    if (levels)
        for (const Level& l : *levels)
            out.push_back({Method::Ratio, static_cast<double>(l.value), l.name});
}

// The prices of a calculator's marked cells (texts[n - 1] holds cell n).
template <typename Texts, typename Marked>
void addCellLevels(const std::optional<Texts>& texts, Method method, Marked marked, std::vector<PriceLevel>& out)
{
    if (!texts)
        return;
    for (int n = 1; n <= static_cast<int>(texts->size()); ++n) {
        if (!marked(n))
            continue;
        const long double v = parseFloat((*texts)[static_cast<std::size_t>(n - 1)]);
        if (v > 0)
            out.push_back({method, static_cast<double>(v), "n=" + std::to_string(n)});
    }
}

// The square and the nine-by-nine count up from a low and down from a high.
void addLadderLevels(double start, double step, std::vector<PriceLevel>& out)
{
    const std::string from = FormatLevel(start);
    const std::string by = stepText(step);
    addCellLevels(unlessRefused([&] { return ComputePriceSquare(from, by); }), Method::Square,
                  onSquareCross, out);
    addCellLevels(unlessRefused([&] { return grid9Prices(from, by); }), Method::Grid9, onGrid9Lines,
                  out);
}

}  // namespace

const char* methodName(Method method)
{
    return kMethodNames[static_cast<int>(method)].name;
}

const char* methodId(Method method)
{
    return kMethodNames[static_cast<int>(method)].id;
}

bool isPriceMethod(Method method)
{
    return method == Method::Ratio || method == Method::Square || method == Method::Grid9;
}

AnchorPrices anchorPrices(const std::vector<Bar>& bars, const std::vector<Anchor>& anchors)
{
    std::vector<double> prices;
    AnchorPrices result;
    for (const Anchor& a : anchors) {
        if (a.index >= bars.size())
            continue;
        // A later anchor of the same side overwrites an earlier one.
        prices.push_back(a.high ? bars[a.index].high : bars[a.index].low);
        (a.high ? result.high : result.low) = prices.back();
    }
    // With two or more valid anchors the sides come from the extremes, whatever each anchor
    // claimed: 12.0 marked high and 15.0 marked low give high 15.0 and low 12.0.
    if (prices.size() >= 2) {
        result.high = *std::max_element(prices.begin(), prices.end());
        result.low = *std::min_element(prices.begin(), prices.end());
    }
    return result;
}

std::vector<Anchor> anchorsFromDates(const std::vector<Bar>& bars, const std::vector<AnchorDate>& dates,
                                     std::size_t& missing)
{
    struct Span {
        std::size_t hi, lo;
        double middle;
    };
    std::vector<Span> spans;
    for (std::size_t k = 0; k < dates.size(); ++k) {
        // A whole-day date covers its calendar day; otherwise the span is one millisecond wide, so
        // only a bar at exactly that instant matches.
        const DateTime from = dates[k].wholeDay ? dates[k].time.startOfDay() : dates[k].time;
        const DateTime to = dates[k].wholeDay ? from.addDays(1) : from.addMilliseconds(1);
        std::size_t i = barIndexAtOrAfter(bars, from);
        const std::size_t end = barIndexAtOrAfter(bars, to);
        // One date without a bar empties the whole result, and missing receives that date's index;
        // on success missing is left untouched.
        if (i >= end) {
            missing = k;
            return {};
        }
        // The span keeps the indices of its highest high and lowest low; ties keep the earlier
        // bar.
        Span span{i, i, 0};
        for (; i < end; ++i) {
            if (bars[i].high > bars[span.hi].high)
                span.hi = i;
            if (bars[i].low < bars[span.lo].low)
                span.lo = i;
        }
        span.middle = (bars[span.hi].high + bars[span.lo].low) / 2;
        spans.push_back(span);
    }
    std::vector<Anchor> anchors;
    // A single date anchors its low when the last close is above the span's middle, otherwise its
    // high.
    if (spans.size() == 1) {
        const bool low = bars.back().close > spans[0].middle;
        anchors.push_back(low ? Anchor{spans[0].lo, false} : Anchor{spans[0].hi, true});
    } else if (spans.size() >= 2) {
        // Only the first two dates are used: the first anchors its high when its middle is at or
        // above the second's, and the second anchors the opposite side.
        const bool firstHigh = spans[0].middle >= spans[1].middle;
        anchors.push_back(firstHigh ? Anchor{spans[0].hi, true} : Anchor{spans[0].lo, false});
        anchors.push_back(firstHigh ? Anchor{spans[1].lo, false} : Anchor{spans[1].hi, true});
    }
    return anchors;
}

double automaticStep(double price)
{
    // The step aims at about a hundredth of the price, rounded to 1, 2 or 5 times a power of ten:
    // 3012.5 gives target 30.125, power 10, ratio 3.0125, step 20.
    const double target = price / 100;
    if (!(target > 0) || !std::isfinite(target))
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(target)));
    const double ratio = target / power;
    return (ratio < 1.5 ? 1 : ratio < 3.5 ? 2 : ratio < 7.5 ? 5 : 10) * power;
}

Overlays computeOverlays(const std::vector<Bar>& bars, const BarTimeline& timeline,
                         const std::vector<Anchor>& anchors, const OverlayOptions& options)
{
    Overlays out;
    const auto on = [&](Method m) { return options.enabled[static_cast<std::size_t>(m)]; };
    const AnchorPrices prices = anchorPrices(bars, anchors);
    try {
        if (on(Method::Ratio))
            addRatioLevels(prices.high, prices.low, out.levels);
    } catch (const Error&) {
        // A high equal to the low, or a price the calculator refuses: no ratio levels.
    }
    if (on(Method::Square) || on(Method::Grid9)) {
        std::vector<PriceLevel> ladder;
        // The low is tried first, and when both prices are positive the loop stops after it, so
        // the high is used only when there is no positive low.
        for (const double start : {prices.low, prices.high}) {
            if (!(start > 0))
                continue;
            const double step = options.squareStep > 0 ? options.squareStep : automaticStep(start);
            try {
                // The start equal to the low counts up with a positive step; the high counts down
                // with the negated step.
                addLadderLevels(start, start == prices.low ? step : -step, ladder);
            } catch (const Error&) {
                // A step the square refuses: no ladder.
            }
            if (prices.low > 0 && prices.high > 0)
                break;  // a high and a low: count up from the low only
        }
        // addLadderLevels fills both calculators at once, so levels of a disabled one are dropped
        // here.
        for (PriceLevel& l : ladder)
            if (on(l.method))
                out.levels.push_back(std::move(l));
    }

    // Dates count from the later anchor: the last turn is where the calculators start.
    std::vector<Anchor> timeAnchors;
    // At most one anchor survives: the valid one with the greatest bar index, the first found on
    // ties.
    for (const Anchor& a : anchors)
        if (a.index < bars.size() && (timeAnchors.empty() || a.index > timeAnchors[0].index))
            timeAnchors = {a};
    for (const Anchor& a : timeAnchors) {
        const DateTime origin = bars[a.index].time;
        const auto mark = [&](Method method, DateTime instant, std::string label) {
            double position;
            DateTime time = instant;
            // In bar mode the whole days since the origin's midnight are added to the anchor's
            // index, so an instant 10.5 days later lands 10 bars after the anchor regardless of
            // calendar gaps.
            if (options.timeInBars) {
                const double days = static_cast<double>(instant.milliseconds() - origin.startOfDay().milliseconds()) /
                                    DateTime::msPerDay;
                position = static_cast<double>(a.index) + std::floor(days);
                time = timeline.timeAt(static_cast<long long>(position));
            } else {
                position = timeline.positionOf(instant);
            }
            out.dates.push_back({method, position, time, std::move(label)});
        };
        try {
            if (on(Method::Cycle)) {
                CycleRequest request;
                request.unitIndex = 3;  // "天"
                request.start = origin;
                const CycleNodes nodes = ComputeCycleNodes(request);
                for (int k = 0; k < kCycleAngleCount; ++k)
                    if (const auto& node = nodes.labels[static_cast<std::size_t>(k)].node)
                        mark(Method::Cycle, *node, kCycleAngles[static_cast<std::size_t>(k)].caption);
            }
            if (on(Method::TimeSquare))
                for (int n = 2; n <= kSquareCellCount; ++n)
                    if (onSquareCross(n))
                        mark(Method::TimeSquare,
                             squareMoment(origin.startOfDay(), n - 1, options.dayInterval, SquareUnit::Day),
                             "n=" + std::to_string(n));
            if (on(Method::TimeGrid9))
                for (int n = 2; n <= kGrid9Cells; ++n)
                    if (onGrid9Lines(n))
                        mark(Method::TimeGrid9, grid9Date(origin.startOfDay(), options.dayInterval, n),
                             "n=" + std::to_string(n));
            if (on(Method::Hexagon)) {
                TimeHexagonInput input;
                input.rings = options.hexagonRings;
                input.start = origin;
                input.unitIndex = static_cast<int>(HexagonTimeUnit::Day);
                for (const NodeEntry& node : timeHexagonNodes(input))
                    mark(Method::Hexagon, timeHexagonNodeInstant(HexagonTimeUnit::Day, origin, node.number),
                         std::to_string(node.number));
            }
        } catch (const DateRangeError&) {
            // Dates past the year 9999 are simply not drawn.
        }
    }
    if (on(Method::SolarTerms) && !bars.empty()) {
        // Bar days are read as Beijing calendar days: eight hours are subtracted to turn the
        // bounds into instants, then added back to each term's instant to find its day.
        constexpr std::int64_t kBeijing = 8 * DateTime::msPerHour;
        try {
            const DateTime from = bars.front().time.startOfDay().addMilliseconds(-kBeijing);
            const DateTime to = timeline.timeAt(timeline.lastIndex() + 400).addDays(1).addMilliseconds(-kBeijing);
            for (const SolarTerm& term : solarTermsBetween(from, to)) {
                const DateTime day = term.instant.addMilliseconds(kBeijing).startOfDay();
                // Solar terms are always placed by timeline position, even when timeInBars is set.
                out.dates.push_back({Method::SolarTerms, timeline.positionOf(day), day, std::string(term.name)});
            }
        } catch (const Error&) {
            // Outside the years the terms are computed for: none drawn.
        }
    }
    return out;
}

}  // namespace xhc
