/*
 * Turns wheel node entries into a two-column result table, one row per node: the number, then its
 * value text.
 */
#include "wheel/wheel_table.h"

namespace xhc {

ResultTable wheelTable(const std::vector<NodeEntry>& nodes)
{
    ResultTable table{"轮中轮", {{"number", "序号"}, {"value", "数值"}}, {}};
    for (const NodeEntry& node : nodes)
        table.add({Value::number(double(node.number), std::to_string(node.number)),
                   Value::number(node.text)});
    return table;
}

} // namespace xhc
