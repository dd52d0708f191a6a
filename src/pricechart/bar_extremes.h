#pragma once

#include "pricechart/bars.h"

#include <cstddef>
#include <vector>

namespace xhc {

// The lowest low, highest high and largest volume of any run of bars in O(log n): a pyramid of
// blocks of 2, 4, 8, … bars built once. A chart zoomed out to a million bars asks it once per
// pixel column instead of visiting every bar.
class BarExtremes {
public:
    struct Range {
        double low = 0;
        double high = 0;
        double volume = 0;
    };

    void build(const std::vector<Bar>& bars);
    // Bars first … last - 1 (clamped to the bars); an empty run gives zeros.
    Range over(std::size_t first, std::size_t last) const;

private:
    const std::vector<Bar>* bars_ = nullptr;
    std::vector<std::vector<Range>> levels_;  // levels_[k - 1][j]: bars j·2^k … (j+1)·2^k - 1
};

}  // namespace xhc
