#include "wheel/wheel_geometry.h"

#include "astro/solar_terms.h"
#include "common/numbers.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace xhc {

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// Rounded sine and cosine terms; the angle goes through (degrees × π) / 180 in extended
// precision so that exact halves round the same way every time.
long double cosDeg(long double degrees)
{
    return std::cos(degrees * kPi / 180.0L);
}
long double sinDeg(long double degrees)
{
    return std::sin(degrees * kPi / 180.0L);
}

constexpr long double kAlpha = 0.259L;  // sin 15°
constexpr long double kBeta = 0.966L;   // cos 15°
constexpr long double kGamma = 0.866L;  // cos 30°
constexpr long double kDelta = 0.707L;  // cos 45°

// One spoke: its first point is (cx + kx·Rw + bx, cy + ky·Rw + by), each coordinate rounded;
// the second point is its mirror through the centre. The 30° and 150° spokes use 0.866² for x
// and so reach only about 0.866·Rw + 26 pixels from the centre.
struct SpokeEnd {
    long double kx, bx, ky, by;
};
constexpr SpokeEnd kSpokes[12] = {
    {-1.0L, -5.0L, 0.0L, 0.0L},                                     // 180° to 0°
    {kBeta, 4.83L, -kAlpha, -1.295L},                               // 15° to 195°
    {kGamma * kGamma, 22.49868L, -0.5L * kGamma, -12.99L},          // 30° to 210°
    {kDelta, 3.535L, -kDelta, -3.535L},                             // 45° to 225°
    {0.5L, 5.0L, -kGamma, -4.33L},                                  // 60° to 240°
    {kAlpha, 1.295L, -kBeta, -4.83L},                               // 75° to 255°
    {0.0L, 0.0L, -1.0L, -5.0L},                                     // 90° to 270°
    {-kAlpha, -1.295L, -kBeta, -4.83L},                             // 105° to 285°
    {-0.5L, -5.0L, -kGamma, -4.33L},                                // 120° to 300°
    {-kDelta, -3.535L, -kDelta, -3.535L},                           // 135° to 315°
    {-kGamma * kGamma, -22.49868L, -0.5L * kGamma, -12.99L},        // 150° to 330°
    {-kBeta, -4.83L, -kAlpha, -1.295L},                             // 165° to 345°
};

// Shift of a number label from its point on the circle, per sector k = 0..23: dx is
// perDigit·d + dx with d the number of digits, so that longer numbers move further left.
struct SectorShift {
    int perDigit, dx, dy;
    bool red;
};
constexpr SectorShift kSectorShifts[kWheelSectors] = {
    {-6, 0, -5, true},  {-6, 0, -3, false}, {-6, 0, 0, false},  {-3, 0, 0, false},
    {-3, 0, 2, false},  {-3, 0, 2, true},   {-3, 0, 2, false},  {-3, 0, 2, false},
    {0, 0, 0, false},   {0, 0, 0, false},   {0, 0, 0, false},   {0, 1, -2, true},
    {0, 1, -4, false},  {1, 0, -6, false},  {0, 0, -9, false},  {0, 0, -9, false},
    {-1, 0, -10, false}, {-2, 0, -11, false}, {-2, 0, -11, false}, {-3, 0, -10, false},
    {-4, 0, -10, false}, {-4, 0, -10, false}, {-6, 0, -8, false}, {-6, 0, -8, false},
};

// The solar-term dates (day/month) every 15° from 21 March at 0°, counter-clockwise, with the
// label's shift: dx = ±rnd(factor·h2) with h2 half the label size.
struct DateMark {
    const char* text;
    long double factor;
    int dy;
    bool red;
};
constexpr DateMark kDateMarks[kWheelSectors] = {
    {"21/3", 1.0L, -6, true},    {"5/4", 1.0L, -8, false},    {"20/4", 1.6L, -9, false},
    {"5/5", 1.8L, -10, false},   {"21/5", 0.0L, -16, false},  {"5/6", 0.0L, -16, true},
    {"21/6", -2.0L, -18, false}, {"7/7", -1.6L, -16, false},  {"23/7", -3.2L, -16, false},
    {"7/8", -3.2L, -16, false},  {"23/8", -4.8L, -16, false}, {"7/9", -4.8L, -10, false},
    {"22/9", -5.6L, -5, true},   {"8/10", -5.6L, -5, false},  {"23/10", -6.8L, -5, false},
    {"8/11", -6.0L, -5, false},  {"22/11", -6.0L, -5, false}, {"7/12", -3.0L, 0, false},
    {"21/12", -3.0L, 0, false},  {"5/1", 0.0L, 0, false},     {"20/1", 0.0L, 0, false},
    {"4/2", 0.0L, 0, false},     {"19/2", 0.0L, -3, false},   {"5/3", 0.0L, -3, false},
};

void checkRange(int value, int minimum, int maximum, const char* what)
{
    if (value < minimum || value > maximum)
        throw std::invalid_argument(std::string(what) + " must be from " + std::to_string(minimum) +
                                    " to " + std::to_string(maximum));
}

ChartLabel makeLabel(std::string text, int left, int top, int size, int fontHeight, bool red)
{
    ChartLabel label;
    label.text = std::move(text);
    label.rect = {left, top, size, size};
    label.fontHeight = fontHeight;
    label.textColor = red ? colors::red : colors::black;
    label.background = colors::panelGrey;
    label.opaque = true;
    return label;
}

}  // namespace

int wheelRingStep(int hexagonLabelHeight, int circles)
{
    checkRange(hexagonLabelHeight, kWheelMinLabelHeight, kWheelMaxLabelHeight, "label size");
    checkRange(circles, kWheelMinCircles, kWheelMaxCircles, "circles");
    const int step = static_cast<int>(rnd(2.7L * hexagonLabelHeight));
    switch (circles) {
    case 1:
        return step * 6;
    case 2:
        return step * 3;
    case 3:
        return step * 2;
    default:
        return step;
    }
}

int wheelCircleRadius(int step, int circles, int j)
{
    return circles <= 3 ? step * j : step * (j + 1);
}

int wheelOuterRadius(int step, int circles)
{
    return wheelCircleRadius(step, circles, circles);
}

WheelChart buildWheelChart(const WheelChartInput& in)
{
    checkRange(in.labelHeight, kWheelMinLabelHeight, kWheelMaxLabelHeight, "label size");
    const int c = wheelRingStep(in.hexagonLabelHeight, in.circles);
    const int s2 = in.labelHeight;
    const int h2 = static_cast<int>(rnd(s2 / 2.0L));
    const int rw = wheelOuterRadius(c, in.circles);
    const long double cw = rw;

    WheelChart chart;
    chart.spokes.reserve(12);
    for (const SpokeEnd& e : kSpokes) {
        // Left to right as written: rnd(cx + β·c·w + 4.83), rnd(cx − β·c·w − 4.83).
        const long double cx = in.cx, cy = in.cy;
        ChartLine line;
        line.from = {int(rnd(cx + e.kx * cw + e.bx)), int(rnd(cy + e.ky * cw + e.by))};
        line.to = {int(rnd(cx - e.kx * cw - e.bx)), int(rnd(cy - e.ky * cw - e.by))};
        line.color = colors::yellow;
        line.width = 1;
        chart.spokes.push_back(line);
    }

    chart.circles.reserve(in.circles);
    chart.labels.reserve(std::size_t(kWheelSectors) * (in.circles + 1));
    for (int j = 1; j <= in.circles; ++j) {
        const int r = wheelCircleRadius(c, in.circles, j);
        chart.circles.push_back({{in.cx - r, in.cy - r, 2 * r, 2 * r}, colors::grey, 1});
        for (int k = 0; k < kWheelSectors; ++k) {
            const long long n = 24LL * (j - 1) + k + 1;
            const long double angle = 15.0L * k + 7.5L;
            const SectorShift& shift = kSectorShifts[k];
            const int d = digitCount(n);
            const int left = in.cx + int(rnd(cosDeg(angle) * r)) + shift.perDigit * d + shift.dx;
            const int top = in.cy - int(rnd(sinDeg(angle) * r)) + shift.dy;
            chart.labels.push_back(makeLabel(std::to_string(n), left, top, s2, s2, shift.red));
        }
    }

    const int dateFont = static_cast<int>(rnd(1.1L * s2));
    for (int m = 0; m < kWheelSectors; ++m) {
        const DateMark& mark = kDateMarks[m];
        const long double angle = 15.0L * m;
        const int x = int(rnd(cosDeg(angle) * rw)) + in.cx;
        const int y = in.cy - int(rnd(rw * sinDeg(angle)));
        const int magnitude = int(rnd((mark.factor < 0 ? -mark.factor : mark.factor) * h2));
        const int dx = mark.factor < 0 ? -magnitude : magnitude;
        chart.labels.push_back(makeLabel(mark.text, x + dx, y + mark.dy, s2, dateFont, mark.red));
    }
    return chart;
}

long long wheelValue(int start, long long n, bool descending)
{
    return descending ? start - n : start + n;
}

std::vector<NodeEntry> wheelNodeTable(int circles, int start, bool descending)
{
    checkRange(circles, kWheelMinCircles, kWheelMaxCircles, "circles");
    checkRange(start, 0, kWheelMaxStart, "start");
    std::vector<NodeEntry> nodes;
    nodes.reserve(std::size_t(kWheelSectors) * circles);
    for (long long n = 1; n <= 24LL * circles; ++n)
        nodes.push_back({n, std::to_string(wheelValue(start, n, descending))});
    return nodes;
}

void applySolarTermHints(std::vector<ChartLabel>& labels, int year)
{
    const std::vector<SolarTerm> terms = solarTermsOfYear(year);
    if (labels.size() < static_cast<std::size_t>(kWheelSectors))
        return;
    const std::size_t first = labels.size() - kWheelSectors;
    for (int i = 0; i < kWheelSectors; ++i) {
        // Date label i sits at 15·i degrees from 春分, the sixth term of the year.
        ChartLabel& label = labels[first + static_cast<std::size_t>(i)];
        label.hint = solarTermText(terms[static_cast<std::size_t>((i + 5) % kSolarTermCount)], 480, false);
        label.showHint = true;
    }
}

}  // namespace xhc
