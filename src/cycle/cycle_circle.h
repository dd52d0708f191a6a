#pragma once

#include "common/chart_model.h"

namespace xhc {

// The picture behind the cycle circle's labels: a black circle with its 24 radii every 15°, a
// red dash-dot triangle, a cyan square and a magenta dotted heptagon, each with a corner at 0°.
// 0° is at the right end of the horizontal diameter; angles grow counter-clockwise.
inline constexpr int kCycleCircleWidth = 465;
inline constexpr int kCycleCircleHeight = 423;
inline constexpr int kCycleCircleCentreX = 232;
inline constexpr int kCycleCircleCentreY = 211;
inline constexpr int kCycleCircleRadius = 187;

// The point of the circle at an angle in degrees, rounded to whole pixels.
Point cycleCirclePoint(long double degrees);
ChartScene cycleCircleScene();

}  // namespace xhc
