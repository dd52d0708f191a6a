#pragma once

#include "common/chart_model.h"

#include <vector>

namespace xhc {

// The three drawings of the hexagon page: "画图学习" (learning), "计算节点" (time) and
// "计算点位" (time-price).
enum class HexagonVariant { Learning, Time, TimePrice };

// Numbering of the hexagon: ring i holds the 6i numbers 3i(i-1)+1 … 3i(i+1), spiralling
// counter-clockwise from the 0° direction. Ring 1 holds 1…6, ring 2 7…18, ring 3 19…36.
constexpr long long hexagonNumberCount(int rings)
{
    return 3LL * rings * (rings + 1);
}
constexpr long long hexagonRingStart(int ring)  // the number before the ring's first one
{
    return 3LL * ring * (ring - 1);
}
int hexagonRingOf(long long number);
// Position k (1 … 6i) of a number in its ring.
long long hexagonPosition(long long number);
// Angle θ = rnd(360 / i / 6 × k) in degrees; the last number of a ring lies at 360°.
int hexagonAngle(long long number);
// Nodes: every number of ring 1; the six vertex numbers of every ring; the six edge midpoints
// of the even rings. Ring 3's nodes are 21, 24, …, 36; every number of ring 2 is a node.
bool isHexagonNode(long long number);

// The sizes a drawing derives from the label size s (se11) and the ring count.
struct HexagonMetrics {
    int s = 10;   // label size and font height
    int e = 28;   // ring step: rnd(2.8 s), ×6, ×3, ×2 for 1, 2, 3 rings except when learning
    int h = 5;    // rnd(s / 2)
    int q = 14;   // rnd(1.4 s)
    int E1 = 14;  // half step rounded down
};
HexagonMetrics hexagonMetrics(HexagonVariant variant, int labelSize, int rings);

// One drawing: the ring polylines and spokes as line segments in drawing order, and the labels
// of the numbers 1 … N in number order followed by the twelve outer labels (none in the time
// variant). Label positions are their top-left corners in the coordinates of the chart's
// group box, that is canvas position + origin.
struct HexagonChart {
    HexagonVariant variant = HexagonVariant::Learning;
    int rings = 0;
    HexagonMetrics metrics;
    long long numberCount = 0;
    std::vector<ChartLine> lines;
    std::vector<ChartLabel> labels;
};

HexagonChart DrawHexagonChart(HexagonVariant variant, int cx, int cy, int rings, int labelSize,
                              Point origin = {});

// Canvas centre of a paint box: rnd(width / 2), rnd(height / 2), halves to even.
Point hexagonCentre(int width, int height);

// A label's width for its text before the window measures it with the real font.
int estimatedTextWidth(std::size_t characters, int fontHeight);

}  // namespace xhc
