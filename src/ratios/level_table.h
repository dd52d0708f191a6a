#pragma once

#include "export/result_table.h"
#include "ratios/ratio_levels.h"

namespace xhc {

// The levels of one calculator as a result table: name ("1.25L") and price.
ResultTable levelsTable(std::string title, const std::vector<Level>& levels);

} // namespace xhc
