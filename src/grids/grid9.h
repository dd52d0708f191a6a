#pragma once

#include "common/datetime.h"

#include <array>
#include <string>
#include <string_view>

namespace xhc {

// The 9x9 grid is numbered column by column from the bottom left: 1..9 up the first column,
// 10..18 up the next, 81 at the top right.
inline constexpr int kGrid9Side = 9;
inline constexpr int kGrid9Cells = 81;

struct Grid9Position {
    int row = 0;    // 0 at the top
    int column = 0; // 0 at the left
};

constexpr Grid9Position grid9PositionOf(int n)
{
    return {kGrid9Side - 1 - (n - 1) % kGrid9Side, (n - 1) / kGrid9Side};
}
constexpr int grid9NumberAt(int row, int column)
{
    return kGrid9Side * column + (kGrid9Side - 1 - row) + 1;
}

// Yellow marks the pressure and support lines (both diagonals, middle row and column);
// red the start cell.
enum class Grid9Colour { Plain, Yellow, Red };
constexpr Grid9Colour grid9ColourOf(int n)
{
    const Grid9Position p = grid9PositionOf(n);
    if (n == 1)
        return Grid9Colour::Red;
    if (p.row == p.column || p.row + p.column == kGrid9Side - 1 || p.row == 4 || p.column == 4)
        return Grid9Colour::Yellow;
    return Grid9Colour::Plain;
}

// Cell texts indexed by n - 1.
using Grid9Texts = std::array<std::string, kGrid9Cells>;

// Start + (n - 1) x step for every cell, both held as 32-bit floats and computed in extended
// precision. Throws UserMessage "请输入正确的价格" when either text is empty, for a start
// outside (0, 1 000 000) (kStartPriceRangeMessage) and for a step beyond the 32-bit range,
// ConversionError for text that is not a number.
Grid9Texts grid9Prices(std::string_view start, std::string_view step);

// The date of start + (n - 1) x interval days as "yy/m/d". Throws UserMessage
// "请输入正确的时间间隔" for an empty interval, ConversionError for one that is not a whole
// number, UserMessage kIntervalRangeMessage unless 1 <= interval <= 999 999, DateRangeError
// when a cell would pass the year 9999.
Grid9Texts grid9Dates(const DateTime& start, std::string_view interval);

// The instant of cell n: start + (n - 1) x interval days. Throws DateRangeError past 9999.
DateTime grid9Date(const DateTime& start, std::int32_t interval, int n);

// The start cell's mirror of the date picker: "yy/m/d " with its trailing blank.
std::string grid9StartDateText(const DateTime& date);

} // namespace xhc
