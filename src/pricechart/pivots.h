#pragma once

#include "pricechart/bars.h"

#include <cstddef>
#include <vector>

namespace xhc {

// A swing high or low of a zigzag over the bars' highs and lows.
struct Pivot {
    std::size_t index = 0;   // bar index
    bool high = false;       // the bar's high for a swing high, its low for a swing low
    double price = 0;
    bool confirmed = true;   // false for the last extreme, not yet left by the threshold
};

inline constexpr double kDefaultPivotThresholdPercent = 5.0;

// The zigzag turns: a high is confirmed once a later low lies at least `thresholdPercent`
// below it, a low once a later high lies that far above it. Highs and lows alternate; the
// last extreme follows unconfirmed. Returns nothing for fewer than two bars.
std::vector<Pivot> findPivots(const std::vector<Bar>& bars, double thresholdPercent);

}  // namespace xhc
