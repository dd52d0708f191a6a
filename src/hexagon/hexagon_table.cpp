/*
 * Turns hexagon node lists into result tables. nodeStart gives every row its ring and node-number
 * columns, and each table function appends its own value column. Time rows also carry an event
 * name built from the shown ring and number.
 */
#include "hexagon/hexagon_table.h"

#include "hexagon/hexagon_geometry.h"

namespace xhc {

namespace {

// Number 21 lies in ring 3 (19 … 36), so the row starts "3", "21".
std::vector<Value> nodeStart(long long number)
{
    const int ring = hexagonRingOf(number);
    return {Value::number(ring, std::to_string(ring)),
            Value::number(double(number), std::to_string(number))};
}

} // namespace

ResultTable timeHexagonTable(const TimeHexagonInput& input,
                             const std::vector<TimeHexagonNode>& nodes)
{
    ResultTable table{kTimeHexagonTitle, {{"ring", "圈"}, {"node", "节点"}, {"time", "时间"}}, {}};
    const bool timeOfDay = timeHexagonShowsTime(input);
    for (const TimeHexagonNode& node : nodes) {
        std::vector<Value> values = nodeStart(node.number);
        std::string event =
            std::string(kTimeHexagonTitle) + " 第" + values[0].shown() + "圈 " + values[1].shown();
        // timeHexagonShowsTime decides whether the instant shows its time of day.
        values.push_back(Value::instant(node.moment, node.text, timeOfDay));
        table.add(std::move(values), std::move(event));
    }
    return table;
}

ResultTable priceHexagonTable(const std::vector<NodeEntry>& nodes)
{
    ResultTable table{
        kPriceHexagonTitle, {{"ring", "圈"}, {"node", "节点"}, {"price", "价位"}}, {}};
    for (const NodeEntry& node : nodes) {
        std::vector<Value> values = nodeStart(node.number);
        values.push_back(Value::number(node.text));
        table.add(std::move(values));
    }
    return table;
}

} // namespace xhc
