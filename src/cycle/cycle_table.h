#pragma once

#include "cycle/cycle_nodes.h"
#include "export/result_table.h"

namespace xhc {

// The circle's turning points as a result table: the start at 0°, then every visible angle in
// circle order, each with its caption ("51.4°") and the instant its label shows. Events are
// named "循环圆 90°". A node past the year 9999 has an empty time.
ResultTable cycleTable(const CycleRequest& request, const CycleNodes& nodes);

} // namespace xhc
