/*
 * Finds where price levels or dates from different methods cluster. priceConfluence and
 * dateConfluence both hand pointers to groupBands, which sorts them and grows each band from its
 * lowest ungrouped value. It passes bands of two or more distinct methods to an emit callback that
 * builds the zone. Prices reach a percentage of the band's first price, while dates reach a fixed
 * number of bars. confluenceTable keeps the dates after the last bar and splits the price zones at
 * the last close.
 */
#include "pricechart/confluence.h"

#include <algorithm>
#include <cmath>

namespace xhc {

namespace {

// Greedy bands over sorted values: from the lowest ungrouped value, every value within
// `reach(first)` joins; a band of one method only is dropped and the next value starts anew.
template <typename Item, typename Value, typename Reach, typename Emit>
void groupBands(std::vector<const Item*> items, Value value, Reach reach, Emit emit)
{
    std::sort(items.begin(), items.end(), [&](const Item* a, const Item* b) { return value(*a) < value(*b); });
    std::size_t i = 0;
    while (i < items.size()) {
        // The reach is measured from the band's first value only, so bands never chain: with a 1%
        // reach, 100, 100.8 and 101.5 give a band of 100 to 100.8, and 101.5 is left for a later
        // band.
        const double limit = value(*items[i]) + reach(value(*items[i]));
        std::size_t j = i;
        // Indexing by method collapses several values of one method inside a band into a single
        // entry.
        std::array<bool, kMethodCount> seen{};
        while (j < items.size() && value(*items[j]) <= limit) {
            seen[static_cast<std::size_t>(items[j]->method)] = true;
            ++j;
        }
        std::vector<Method> methods;
        for (int m = 0; m < kMethodCount; ++m)
            if (seen[static_cast<std::size_t>(m)])
                methods.push_back(static_cast<Method>(m));
        // A single-method band drops only its first value; restarting at i + 1 lets the next value
        // seed a band that reaches further up.
        if (methods.size() >= 2) {
            emit(items.begin() + static_cast<std::ptrdiff_t>(i), items.begin() + static_cast<std::ptrdiff_t>(j),
                 std::move(methods));
            i = j;
        } else {
            ++i;
        }
    }
}

}  // namespace

std::vector<PriceZone> priceConfluence(const std::vector<PriceLevel>& levels, double tolerancePercent)
{
    std::vector<const PriceLevel*> items;
    for (const PriceLevel& l : levels)
        items.push_back(&l);
    std::vector<PriceZone> zones;
    groupBands<PriceLevel>(
        items, [](const PriceLevel& l) { return l.price; },
        [&](double v) { return v * tolerancePercent / 100; },
        [&](auto begin, auto end, std::vector<Method> methods) {
            PriceZone z;
            // Items are sorted ascending, so begin holds the band's lowest price and end - 1 its
            // highest.
            z.low = (*begin)->price;
            z.high = (*(end - 1))->price;
            double sum = 0;
            for (auto it = begin; it != end; ++it)
                sum += (*it)->price;
            z.price = sum / static_cast<double>(end - begin);
            z.methods = std::move(methods);
            zones.push_back(std::move(z));
        });
    return zones;
}

std::vector<DateZone> dateConfluence(const std::vector<DateMark>& dates, double toleranceBars,
                                     const BarTimeline& timeline)
{
    std::vector<const DateMark*> items;
    for (const DateMark& d : dates)
        items.push_back(&d);
    std::vector<DateZone> zones;
    groupBands<DateMark>(
        items, [](const DateMark& d) { return d.position; }, [&](double) { return toleranceBars; },
        [&](auto begin, auto end, std::vector<Method> methods) {
            DateZone z;
            z.first = (*begin)->position;
            z.last = (*(end - 1))->position;
            double sum = 0;
            for (auto it = begin; it != end; ++it)
                sum += (*it)->position;
            // The mean is rounded to a whole bar so timeAt can map it: positions 10, 11 and 12.5
            // average 11.17, which becomes 11.
            z.position = std::round(sum / static_cast<double>(end - begin));
            z.time = timeline.timeAt(static_cast<long long>(z.position));
            z.methods = std::move(methods);
            zones.push_back(std::move(z));
        });
    return zones;
}

ConfluenceTable confluenceTable(const std::vector<Bar>& bars, const BarTimeline& timeline,
                                const Overlays& overlays, double tolerancePercent,
                                double toleranceBars, std::size_t rows)
{
    ConfluenceTable table;
    if (bars.empty())
        return table;
    const double close = bars.back().close;
    const double last = static_cast<double>(timeline.lastIndex());
    // Only zones strictly after the last bar index qualify, and they come out in ascending
    // position, so the first `rows` kept are the nearest.
    for (DateZone& z : dateConfluence(overlays.dates, toleranceBars, timeline))
        if (z.position > last && table.nextDates.size() < rows)
            table.nextDates.push_back(std::move(z));
    for (PriceZone& z : priceConfluence(overlays.levels, tolerancePercent))
        (z.price > close ? table.above : table.below).push_back(std::move(z));
    // Below zones arrive ascending, so reversing puts the one just under the close first; above
    // zones are already nearest first.
    std::reverse(table.below.begin(), table.below.end());
    if (table.above.size() > rows)
        table.above.resize(rows);
    if (table.below.size() > rows)
        table.below.resize(rows);
    return table;
}

std::string methodList(const std::vector<Method>& methods)
{
    std::string text;
    for (const Method m : methods) {
        if (!text.empty())
            text += '+';
        text += methodName(m);
    }
    return text;
}

}  // namespace xhc
