#pragma once

#include "export/result_table.h"
#include "matrix/run_chart.h"

namespace xhc {

// The run chart as a result table, one row per cell in layout order (top row first, left to
// right): row and column (1 at the top left), ring, cell number and value. Time cells are
// events named "时间矩阵 第3圈 第12格". Rows are written one at a time, so a chart of any
// size streams.
inline constexpr char kPriceRunTitle[] = "价格矩阵";
inline constexpr char kTimeRunTitle[] = "时间矩阵";

std::vector<Column> runChartColumns(RunChartKind kind);
void writeRunChartRows(const PriceRunInputs& in, TableWriter& out);
void writeRunChartRows(const TimeRunInputs& in, TableWriter& out);

} // namespace xhc
