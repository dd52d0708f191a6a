#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace xhc {

// One level of a calculator: its name on the diagram ("1.25L") and its price text.
struct Level {
    std::string name;
    long double value = 0;
    std::string text;  // FormatLevel(value)
};

// Accepted prices lie strictly between these bounds (tested on the 32-bit value), as the
// square's start prices do: index levels above 10000 are common.
inline constexpr float kMinPriceExclusive = 0.0f;
inline constexpr float kMaxPriceExclusive = 1000000.0f;

// Each calculator parses its inputs (held as 32-bit floats), throws UserMessage for an empty
// input, a price outside (0, 1000000) (kPriceRangeMessage) or a low not below the high, and
// ConversionError for text that is not a number. Levels come in ascending order.
std::vector<Level> ComputeLowLevels(std::string_view lowText);
std::vector<Level> ComputeHighLevels(std::string_view highText);
std::vector<Level> ComputeRetracement(std::string_view highText, std::string_view lowText);

// The value of a named level in a result; nullptr when absent.
const Level* findLevel(const std::vector<Level>& levels, std::string_view name);

}  // namespace xhc
