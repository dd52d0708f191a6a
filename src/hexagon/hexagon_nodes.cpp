/*
 * Builds the node lines of the time and time-price hexagons. forEachNode walks the numbers 1 … N
 * of a chart in ascending order and passes on only those isHexagonNode accepts. Each public
 * function then turns a node number into text. In unit mode a time node's text comes from
 * timeHexagonNodeInstant, formatted by the pattern its unit picks. In period mode the period is
 * spread evenly over the N numbers in whole hours from midnight. The three date patterns are built
 * once, at namespace scope, and every call shares them.
 */
#include "hexagon/hexagon_nodes.h"

#include "common/numbers.h"
#include "hexagon/hexagon_geometry.h"

namespace xhc {

namespace {

// The node numbers of a chart of `rings` rings, ascending.
template <typename Visit>
void forEachNode(int rings, Visit visit)
{
    // A ring count of zero or less gives N = 0, so nothing is visited; 3 rings give N = 36.
    const long long count = rings > 0 ? hexagonNumberCount(rings) : 0;
    for (long long n = 1; n <= count; ++n)
        if (isHexagonNode(n))
            visit(n);
}

// Read once: a chart writes thousands of nodes with them.
const DatePattern kDate("yy-m-d ");            // the trailing blank is part of the text
const DatePattern kDateTime("yy-m-d  hh:mm:ss");  // date, one more blank, time
const DatePattern kYear("yyyy");

}  // namespace

DateTime timeHexagonNodeInstant(HexagonTimeUnit unit, const DateTime& start, long long number)
{
    // Only days, weeks, months and years use midnight; 4 minutes and 1 hour keep the start's time
    // of day.
    const DateTime midnight = start.startOfDay();
    switch (unit) {
    case HexagonTimeUnit::FourMinutes:
        // Node 21 falls 21 × 240 = 5040 seconds, that is 84 minutes, after the start instant.
        return start.addSeconds(240 * number);
    case HexagonTimeUnit::Hour:
        return start.addMinutes(60 * number);
    case HexagonTimeUnit::Day:
        return midnight.addHours(24 * number);
    case HexagonTimeUnit::Week:
        return midnight.addDays(7 * number);
    case HexagonTimeUnit::Month:
        return midnight.addMonths(number);
    case HexagonTimeUnit::Year:
        // A year is counted as 12 calendar months, not as a number of days.
        return midnight.addMonths(12 * number);
    }
    // Reached only for a value outside the enumerators; the start comes back unchanged.
    return start;
}

std::string timeHexagonNodeText(HexagonTimeUnit unit, const DateTime& start, long long number)
{
    const DateTime node = timeHexagonNodeInstant(unit, start, number);
    switch (unit) {
    case HexagonTimeUnit::FourMinutes:
    case HexagonTimeUnit::Hour:
        return kDateTime.format(node);
    case HexagonTimeUnit::Year:
        return kYear.format(node);
    // Day, week and month all use the date-only pattern with its trailing blank.
    default:
        return kDate.format(node);
    }
}

std::vector<NodeEntry> timeHexagonNodes(const TimeHexagonInput& input)
{
    std::vector<NodeEntry> lines;
    if (input.periodMode) {
        const long double years = parseFloat(input.periodText);
        const long double count = static_cast<long double>(hexagonNumberCount(input.rings));
        const DateTime midnight = input.start.startOfDay();
        forEachNode(input.rings, [&](long long n) {
            // In the order written: P × 365, × 24, / N, × n, then whole hours.
            const long double hours = years * 365 * 24 / count * n;
            // The check is a negated range, so a NaN or infinite hour count also throws rather
            // than reaching rnd.
            if (!(hours > -1e15L && hours < 1e15L))
                throw DateRangeError();
            lines.push_back({n, kDate.format(midnight.addHours(rnd(hours)))});
        });
        return lines;
    }
    // The unit box gives -1 when its text names no item; that and any other out-of-range index
    // return the empty list.
    if (input.unitIndex < 0 || input.unitIndex >= kHexagonTimeUnitCount)
        return lines;
    const auto unit = static_cast<HexagonTimeUnit>(input.unitIndex);
    forEachNode(input.rings, [&](long long n) {
        lines.push_back({n, timeHexagonNodeText(unit, input.start, n)});
    });
    return lines;
}

std::vector<NodeEntry> timePriceHexagonNodes(int rings, long long start, bool descending)
{
    std::vector<NodeEntry> lines;
    forEachNode(rings, [&](long long n) {
        // With start 100, node 21 reads "121", or "79" when descending; no lower bound is applied,
        // so the value can go negative.
        lines.push_back({n, std::to_string(descending ? start - n : start + n)});
    });
    return lines;
}

}  // namespace xhc
