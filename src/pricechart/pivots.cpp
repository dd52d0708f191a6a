/*
 * Scans the bars once with a three-state machine: undecided, following a rise, or following a
 * fall. While undecided, it tracks both the highest high and the lowest low until price moves the
 * threshold away from one of them, and that extreme becomes the first pivot. After that, only the
 * current candidate is extended. When a bar moves back past the threshold, that candidate is
 * confirmed and the opposite candidate starts at that bar.
 */
#include "pricechart/pivots.h"

namespace xhc {

std::vector<Pivot> findPivots(const std::vector<Bar>& bars, double thresholdPercent)
{
    std::vector<Pivot> pivots;
    if (bars.size() < 2)
        return pivots;
    // With 5 %, down is 0.95 and up is 1.05: a high of 100 is confirmed by a later low of 95 or
    // less, and a low of 100 by a later high of 105 or more.
    const double down = 1.0 - thresholdPercent / 100.0;
    const double up = 1.0 + thresholdPercent / 100.0;
    int direction = 0;  // +1 tracking a rise (a high candidate), -1 a fall (a low candidate)
    std::size_t hi = 0, lo = 0;
    for (std::size_t i = 1; i < bars.size(); ++i) {
        const Bar& b = bars[i];
        if (direction == 0) {
            if (b.high > bars[hi].high)
                hi = i;
            if (b.low < bars[lo].low)
                lo = i;
            // The first move of the threshold away from an extreme decides the first turn.
            if (hi < i && b.low <= bars[hi].high * down) {
                pivots.push_back({hi, true, bars[hi].high});
                direction = -1;
                lo = i;
            } else if (lo < i && b.high >= bars[lo].low * up) {
                pivots.push_back({lo, false, bars[lo].low});
                direction = 1;
                hi = i;
            }
        } else if (direction > 0) {
            if (b.high > bars[hi].high) {
                hi = i;
            } else if (b.low <= bars[hi].high * down) {
                pivots.push_back({hi, true, bars[hi].high});
                direction = -1;
                lo = i;
            }
        } else {
            if (b.low < bars[lo].low) {
                lo = i;
            } else if (b.high >= bars[lo].low * up) {
                pivots.push_back({lo, false, bars[lo].low});
                direction = 1;
                hi = i;
            }
        }
    }
    // If the scan never leaves the undecided state, no pivot is returned at all.
    if (direction > 0)
        pivots.push_back({hi, true, bars[hi].high, false});
    else if (direction < 0)
        pivots.push_back({lo, false, bars[lo].low, false});
    return pivots;
}

}  // namespace xhc
