#pragma once

#include "common/node_table.h"
#include "export/result_table.h"
#include "hexagon/hexagon_nodes.h"

namespace xhc {

// The node tables of the hexagons as result tables: ring, node number and value. Time nodes
// are events named "时间六角形 第3圈 21".
ResultTable timeHexagonTable(const TimeHexagonInput& input,
                             const std::vector<TimeHexagonNode>& nodes);
ResultTable priceHexagonTable(const std::vector<NodeEntry>& nodes);

inline constexpr char kTimeHexagonTitle[] = "时间六角形";
inline constexpr char kPriceHexagonTitle[] = "时间价位六角形";

} // namespace xhc
