#pragma once

#include "common/chart_model.h"

#include <string>
#include <vector>

namespace xhc {

// The level diagrams behind the ratio labels: horizontal level lines named at the right edge,
// hatched bands, and a zig-zag price path ending in an arrow. Coordinates are the group box's.
struct DiagramLevel {
    std::string name;
    int y = 0;
    Rgb color = colors::black;
    LineStyle style = LineStyle::Solid;
};

struct DiagramBand {
    int top = 0, bottom = 0;  // hatched between two level lines
};

struct RatioDiagram {
    std::vector<DiagramLevel> levels;
    std::vector<DiagramBand> bands;
    std::vector<Point> path;  // the price path; the arrow sits on its last segment
    int lineLeft = 36;
    int lineRight = 420;
};

RatioDiagram lowStartDiagram();
RatioDiagram highStartDiagram();
RatioDiagram retracementDiagram();

// The two barbs of an arrow head at `tip` for a segment coming from `from`.
std::pair<Point, Point> arrowBarbs(Point from, Point tip, double length = 10.0,
                                   double halfAngleDegrees = 25.0);

}  // namespace xhc
