#pragma once

#include "common/datetime.h"
#include "common/node_table.h"

#include <string>
#include <vector>

namespace xhc {

// File names of the two node tables, in the program's folder.
inline constexpr char kTimeHexagonNodeFile[] = "时间六角形重要节点.txt";
inline constexpr char kTimePriceHexagonNodeFile[] = "时间价位六角形重要节点.txt";

// The units of "循环单位" in the order of the unit box: "4分钟", "1小时", "1天", "1周", "1月",
// "1年".
enum class HexagonTimeUnit { FourMinutes = 0, Hour, Day, Week, Month, Year };
inline constexpr int kHexagonTimeUnitCount = 6;

// What "计算节点" reads: the rings, the start instant (date and time of day) and either a unit
// index of the unit box (-1 when the text names no item) or the period text in years.
struct TimeHexagonInput {
    int rings = 1;
    DateTime start;
    bool periodMode = false;
    int unitIndex = 0;
    std::string periodText;  // "1", "7.5", …
};

// The node lines of the time hexagon in increasing number order: node "=" its date text.
// Unit mode: 4 minutes and 1 hour count from the start instant and read "yy-m-d  hh:mm:ss";
// days, weeks and months count from midnight of the start date and read "yy-m-d "; years read
// "yyyy". A unit index outside 0…5 gives no lines. Period mode: node n falls
// rnd(P × 365 × 24 / N × n) hours after midnight of the start date, N the numbers of the chart.
// Throws ConversionError for a period text that is not a number and DateRangeError for a
// date past the calendar; nothing is returned then.
std::vector<NodeEntry> timeHexagonNodes(const TimeHexagonInput& input);

// The instant of one node in unit mode (what its date text shows).
DateTime timeHexagonNodeInstant(HexagonTimeUnit unit, const DateTime& start, long long number);

// The date text of one node in unit mode.
std::string timeHexagonNodeText(HexagonTimeUnit unit, const DateTime& start, long long number);

// The node lines of the time-price hexagon: node "=" start + n, or start − n when descending.
std::vector<NodeEntry> timePriceHexagonNodes(int rings, long long start, bool descending);

}  // namespace xhc
