/*
 * Answers the low, high and volume extremes over a run of bars by joining precomputed power-of-two
 * blocks with single bars. build() must run on the same vector before over() and again whenever
 * that vector changes, since only its address is kept. levels_[0] holds pairs of bars and each
 * higher level merges pairs from the level below. A trailing odd bar or block belongs to no block
 * above it and is visited singly.
 */
#include "pricechart/bar_extremes.h"

#include <algorithm>

namespace xhc {

namespace {

BarExtremes::Range merged(const BarExtremes::Range& a, const BarExtremes::Range& b)
{
    // Volume merges by maximum, not by sum, so a block's volume is its largest single bar.
    return {std::min(a.low, b.low), std::max(a.high, b.high), std::max(a.volume, b.volume)};
}

}  // namespace

void BarExtremes::build(const std::vector<Bar>& bars)
{
    bars_ = &bars;
    levels_.clear();
    // Fewer than two bars leaves no levels, so over() then visits every bar singly.
    std::size_t n = bars.size() / 2;
    if (n == 0)
        return;
    std::vector<Range> level(n);
    for (std::size_t j = 0; j < n; ++j) {
        const Bar& a = bars[2 * j];
        const Bar& b = bars[2 * j + 1];
        level[j] = {std::min(a.low, b.low), std::max(a.high, b.high), std::max(a.volume, b.volume)};
    }
    levels_.push_back(std::move(level));
    // Stops when a level holds one block; e.g. 10 bars give levels of 5, 2 and 1 blocks covering
    // 2, 4 and 8 bars each.
    while ((n = levels_.back().size() / 2) > 0) {
        const std::vector<Range>& below = levels_.back();
        std::vector<Range> next(n);
        for (std::size_t j = 0; j < n; ++j)
            next[j] = merged(below[2 * j], below[2 * j + 1]);
        levels_.push_back(std::move(next));
    }
}

BarExtremes::Range BarExtremes::over(std::size_t first, std::size_t last) const
{
    if (!bars_)
        return {};
    last = std::min(last, bars_->size());
    if (first >= last)
        return {};
    const Bar& b0 = (*bars_)[first];
    // Seeding from the first bar, not from zeros, keeps a zero from winning the low; merging bar
    // first again in the loop changes nothing.
    Range r{b0.low, b0.high, b0.volume};
    std::size_t i = first;
    while (i < last) {
        // The largest block that starts at i and ends by `last`.
        std::size_t k = 0;
        // k grows while i is aligned to the next block size and that block still ends by last;
        // e.g. first 3, last 12 takes bar 3 alone, then blocks 4…7 and 8…11 from levels_[1].
        while (k < levels_.size() && (i & ((std::size_t{2} << k) - 1)) == 0 && i + (std::size_t{2} << k) <= last)
            ++k;
        if (k == 0) {
            const Bar& b = (*bars_)[i];
            r = merged(r, {b.low, b.high, b.volume});
            ++i;
        } else {
            // levels_[k - 1] holds blocks of 2^k bars, so i >> k is the index of the aligned block
            // starting at i.
            r = merged(r, levels_[k - 1][i >> k]);
            i += std::size_t{1} << k;
        }
    }
    return r;
}

}  // namespace xhc
