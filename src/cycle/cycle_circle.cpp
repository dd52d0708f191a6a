/*
 * Draws the fixed picture behind the cycle circle's labels and maps angles to pixels on it.
 * cycleCirclePoint turns degrees into a rounded point on the circle of radius kCycleCircleRadius
 * around the centre. cycleCircleScene uses it for the 24 radii and, through addPolygon, for the
 * corners of the square, triangle and heptagon, then adds the circle's outline.
 */
#include "cycle/cycle_circle.h"

#include "common/numbers.h"

#include <cmath>

namespace xhc {

namespace {

constexpr Rgb kCyan{0, 255, 255};

// A regular polygon with `corners` corners on the circle, one corner at 0°.
void addPolygon(ChartScene& scene, int corners, Rgb color, LineStyle style)
{
    const long double step = 360.0L / corners;
    for (int i = 0; i < corners; ++i) {
        ChartLine line;
        line.from = cycleCirclePoint(step * i);
        // For the last edge, corner i + 1 is at 360°, the same point as corner 0, so the polygon
        // closes.
        line.to = cycleCirclePoint(step * (i + 1));
        line.color = color;
        line.style = style;
        scene.lines.push_back(line);
    }
}

}  // namespace

Point cycleCirclePoint(long double degrees)
{
    const long double radians = degrees * 3.14159265358979323846264338327950288L / 180.0L;
    // Screen y grows downward, so the sine is subtracted: 90° gives (232, 24), the top of the
    // circle.
    return {static_cast<int>(rnd(kCycleCircleCentreX + kCycleCircleRadius * std::cos(radians))),
            static_cast<int>(rnd(kCycleCircleCentreY - kCycleCircleRadius * std::sin(radians)))};
}

ChartScene cycleCircleScene()
{
    ChartScene scene;
    scene.background = colors::panelGrey;
    const Point centre{kCycleCircleCentreX, kCycleCircleCentreY};
    for (int degrees = 0; degrees < 360; degrees += 15)
        scene.lines.push_back({centre, cycleCirclePoint(degrees), colors::black, 1,
                               LineStyle::Solid});
    addPolygon(scene, 4, kCyan, LineStyle::Solid);
    addPolygon(scene, 3, colors::red, LineStyle::DashDot);
    addPolygon(scene, 7, colors::fuchsia, LineStyle::Dot);
    // The outline's bounding box: left 45, top 24, a 374-pixel square around the centre.
    scene.ellipses.push_back({{kCycleCircleCentreX - kCycleCircleRadius,
                               kCycleCircleCentreY - kCycleCircleRadius, 2 * kCycleCircleRadius,
                               2 * kCycleCircleRadius},
                              colors::black,
                              1});
    return scene;
}

}  // namespace xhc
