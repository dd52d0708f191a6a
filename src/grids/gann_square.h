#pragma once

#include "common/datetime.h"
#include "grids/square_spiral.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xhc {

// Texts of the 13x13 square by spiral number: texts[n - 1] belongs to spiral number n.
using SquareTexts = std::array<std::string, kSquareCellCount>;

// Start prices are accepted strictly between these bounds (tested on the 32-bit value).
inline constexpr float kSquareMinStartExclusive = 0.0f;
inline constexpr float kSquareMaxStartExclusive = 1000000.0f;

// The price square: cell n holds start + (n - 1) * step, both held as 32-bit floats and the
// sum formed in extended precision, written with FormatLevel.
// Throws UserMessage for an empty input, a start outside (0, 1000000) (kStartPriceRangeMessage)
// or a step beyond the 32-bit range, ConversionError for text that is not a number.
SquareTexts ComputePriceSquare(std::string_view startText, std::string_view stepText);

// The units of the time square, in the order of the unit box.
enum class SquareUnit { Minute, Hour, Day, Week, Month, Year };
inline constexpr const char* kSquareUnitNames[] = {"分钟", "小时", "天", "周", "月", "年"};

// The unit of the unit box: the index of the name its text spells exactly, otherwise the
// selected item (-1 when none). Returns nothing when that names no unit.
std::optional<SquareUnit> squareUnitFrom(std::string_view boxText, int selectedIndex);

// Intervals are accepted from 1 to 999999 units.
inline constexpr int kSquareMinInterval = 1;
inline constexpr int kSquareMaxInterval = 999999;

// The moment of the cell with k = n - 1 intervals after the start; months and years are
// calendar months with the day clipped. Throws DateRangeError past the year 9999.
DateTime squareMoment(DateTime start, std::int64_t k, int interval, SquareUnit unit);
// A cell's text for its unit: 21-00:10, 3-21-01, 17-3-22, 2017-4, 2018.
std::string squareMomentText(DateTime moment, SquareUnit unit);

struct TimeSquare {
    // texts[n - 1] for the cells written, in spiral order; fewer than 169 when a month or year
    // cell passed the year 9999 and the computation stopped there.
    std::vector<std::string> texts;
    bool pastYear9999 = false;
};

// The time square from the start moment. Throws UserMessage for an empty interval (whatever
// the unit), for no unit (kSquareUnitMessage), for an interval outside 1 ... 999999
// (kIntervalRangeMessage) or one so large that a minute, hour, day or week cell would pass the
// year 9999, and ConversionError for an interval that is not a whole number.
TimeSquare ComputeTimeSquare(DateTime start, std::string_view intervalText,
                             std::optional<SquareUnit> unit);

// The refusal of a unit box text that names no unit.
inline constexpr const char kSquareUnitMessage[] = "请选择时间单位：分钟、小时、天、周、月或年";

}  // namespace xhc
