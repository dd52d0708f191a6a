/*
 * Builds the three fixed ratio pictures in group-box pixels, plus the arrow head geometry their
 * painter uses. Each picture lists its level lines from bottom to top, so the low-start path can
 * refer to a level by its index. Then come its hatched bands, and a price path whose last segment
 * carries the arrow.
 */
#include "ratios/ratio_diagrams.h"

#include <cmath>

namespace xhc {

namespace {

constexpr Rgb kMagenta = colors::fuchsia;

// A level line lies a little below the top of the label that shows its value.
constexpr int kLineBelowLabel = 8;

}  // namespace

// Each line's y is the label top plus 8, so the L line sits at 396 and the 6L line at 28.
RatioDiagram lowStartDiagram()
{
    RatioDiagram d;
    // Whole multiples green, the quarters between black; y from the value labels' rows.
    const struct {
        const char* name;
        int labelTop;
        bool whole;
    } rows[] = {
        {"L", 388, true},     {"1.25L", 364, false}, {"1.5L", 348, false}, {"1.75L", 324, false},
        {"2L", 308, true},    {"2.25L", 292, false}, {"2.5L", 268, false}, {"2.75L", 252, false},
        {"3L", 228, true},    {"4L", 156, true},     {"5L", 76, true},     {"6L", 20, true},
    };
    for (const auto& r : rows)
        d.levels.push_back({r.name, r.labelTop + kLineBelowLabel,
                            r.whole ? colors::green : colors::black, LineStyle::Solid});
    // Up two quarters, back one, and so on: the path rises through the levels.
    auto y = [&](int i) { return d.levels[static_cast<std::size_t>(i)].y; };
    // y(i) is the y of row i above. The path rises two or three rows and falls back one, as in L,
    // 1.5L, 1.25L, 2L. Its last point, at y(11) + 6 = 34, stops just below the 6L line.
    d.path = {{50, y(0)},  {96, y(2)},  {118, y(1)}, {160, y(4)}, {182, y(3)},
              {222, y(6)}, {244, y(5)}, {286, y(8)}, {306, y(7)}, {340, y(9)},
              {356, y(8)}, {382, y(10)}, {394, y(9)}, {408, y(11) + 6}};
    return d;
}

// Unlike the other two diagrams, its rows give each line's y directly rather than a label top.
RatioDiagram highStartDiagram()
{
    RatioDiagram d;
    const struct {
        const char* name;
        int y;
        Rgb color;
        LineStyle style;
    } rows[] = {
        {"0", 396, colors::blue, LineStyle::Solid},
        {"0.25H", 380, colors::black, LineStyle::Solid},
        {"0.33H", 356, colors::black, LineStyle::Solid},
        {"0.5H", 346, colors::black, LineStyle::Solid},
        {"0.67H", 316, kMagenta, LineStyle::Dot},
        {"0.75H", 300, kMagenta, LineStyle::Dot},
        {"H", 268, colors::green, LineStyle::Solid},
        {"1.25H", 252, colors::black, LineStyle::Solid},
        {"1.33H", 228, colors::black, LineStyle::Solid},
        {"1.5H", 204, kMagenta, LineStyle::Dot},
        {"1.67H", 194, kMagenta, LineStyle::Dot},
        {"1.75H", 172, kMagenta, LineStyle::Dot},
        {"2H", 140, colors::green, LineStyle::Solid},
        {"2.5H", 92, colors::black, LineStyle::Solid},
        {"3H", 28, colors::green, LineStyle::Solid},
    };
    for (const auto& r : rows)
        d.levels.push_back({r.name, r.y, r.color, r.style});
    // The bands hatch from the 0.33H line (356) to the 0.25H line (380), and from 1.33H (228) to
    // 1.25H (252).
    d.bands = {{356, 380}, {228, 252}};
    // From the high down to the lower band, then up through the upper levels.
    d.path = {{50, 268}, {96, 346}, {150, 300}, {190, 368}, {240, 204},
              {272, 240}, {314, 140}, {336, 172}, {372, 92}, {388, 116}, {408, 34}};
    return d;
}

// Uses the same row rule as the low-start diagram, so the R line lands at 12 + 8 = 20.
RatioDiagram retracementDiagram()
{
    RatioDiagram d;
    const struct {
        const char* name;
        int labelTop;
        Rgb color;
        LineStyle style;
    } rows[] = {
        {"0", 380, colors::green, LineStyle::Solid},
        {"1/8R", 324, colors::black, LineStyle::Solid},
        {"1/4R", 284, colors::green, LineStyle::Solid},
        {"1/3R", 260, kMagenta, LineStyle::Dot},
        {"3/8R", 236, colors::black, LineStyle::Solid},
        {"1/2R", 188, colors::green, LineStyle::Solid},
        {"5/8R", 148, colors::black, LineStyle::Solid},
        {"2/3R", 124, kMagenta, LineStyle::Dot},
        {"3/4R", 100, colors::green, LineStyle::Solid},
        {"7/8R", 60, colors::black, LineStyle::Solid},
        {"R", 12, colors::green, LineStyle::Solid},
    };
    for (const auto& r : rows)
        d.levels.push_back({r.name, r.labelTop + kLineBelowLabel, r.color, r.style});
    // The level lines start at x 120 rather than the default 36.
    d.lineLeft = 120;
    // The rise from the low to the high, then the fall back through the retracement levels.
    d.path = {{60, 388}, {110, 250}, {130, 290}, {180, 20}, {250, 112}, {290, 80},
              {340, 196}, {380, 160}, {408, 250}};
    return d;
}

// The angle is the direction from the tip back toward from. Each barb lies length pixels from the
// tip, at that angle turned by plus and minus the half angle. For a segment from (0,0) to a tip at
// (10,0) with the defaults, the angle is π and the barbs land at (1,4) and (1,-4) after rounding.
std::pair<Point, Point> arrowBarbs(Point from, Point tip, double length, double halfAngleDegrees)
{
    const double angle = std::atan2(double(from.y - tip.y), double(from.x - tip.x));
    const double half = halfAngleDegrees * M_PI / 180.0;
    const auto at = [&](double a) {
        return Point{tip.x + static_cast<int>(std::lround(length * std::cos(a))),
                     tip.y + static_cast<int>(std::lround(length * std::sin(a)))};
    };
    return {at(angle - half), at(angle + half)};
}

}  // namespace xhc
