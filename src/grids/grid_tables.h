#pragma once

#include "export/result_table.h"
#include "grids/gann_square.h"
#include "grids/grid9.h"

#include <functional>

namespace xhc {

// The 13x13 square and the 9x9 grid as result tables, two forms each:
//   - cells: one row per cell in number order: row and column (1 at the top left), the
//     cell's number, its value and its mark. Time cells are events named after the chart and
//     the cell's ring ("时间四方形 第3圈 第25格"; the centre is ring 1).
//   - layout: the grid as shown, one row per grid row, columns "1" … "13".
// Cells that hold no text (a square cut short at the year 9999) are left out of the cell list.

// `fibonacci`: whether the square's Fibonacci check box marks its cells.
ResultTable priceSquareTable(const SquareTexts& texts, bool fibonacci);
ResultTable timeSquareTable(const TimeSquare& square, bool fibonacci);
ResultTable squareLayoutTable(std::string title, const std::vector<std::string>& textsByNumber);

ResultTable priceGrid9Table(const Grid9Texts& texts);
ResultTable timeGrid9Table(const Grid9DateCells& cells);
ResultTable grid9LayoutTable(std::string title, const Grid9Texts& texts);

// The cell list with the texts the cells show now, `shown(number)`: a text other than the
// computed one (typed over, or a new start date) is taken as a number when it reads as one,
// else as a text.
void showCellTexts(ResultTable& cells, const std::function<std::string(int number)>& shown);

inline constexpr char kPriceSquareTitle[] = "价格四方形";
inline constexpr char kTimeSquareTitle[] = "时间四方形";
inline constexpr char kPriceGrid9Title[] = "价格九九格";
inline constexpr char kTimeGrid9Title[] = "时间九九格";

} // namespace xhc
