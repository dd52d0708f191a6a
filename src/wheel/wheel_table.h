#pragma once

#include "common/node_table.h"
#include "export/result_table.h"

namespace xhc {

// The wheel's node table as a result table: number and value.
ResultTable wheelTable(const std::vector<NodeEntry>& nodes);

} // namespace xhc
