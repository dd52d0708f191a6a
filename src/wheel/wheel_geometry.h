#pragma once

#include "common/chart_model.h"
#include "common/node_table.h"

#include <string>
#include <vector>

namespace xhc {

// The wheel within a wheel: concentric circles cut into 24 sectors of 15 degrees, numbered
// counter-clockwise from 1 (at 7.5 degrees), 24 numbers per circle, circle after circle outward.
inline constexpr int kWheelSectors = 24;
inline constexpr int kWheelMinCircles = 1;
inline constexpr int kWheelMaxCircles = 30;
inline constexpr int kWheelMaxStart = 100000;
inline constexpr int kWheelMinLabelHeight = 10;
inline constexpr int kWheelMaxLabelHeight = 30;

inline constexpr char kWheelNodeFile[] = "时间价位轮中轮重要节点.txt";

// Ring step: rnd(2.7 × the hexagon's label size), times 6, 3 or 2 for 1, 2 or 3 circles.
// With label size 10: 162 for one circle, 81 for two, 54 for three, 27 from four on.
int wheelRingStep(int hexagonLabelHeight, int circles);

// Radius of circle j (1-based). From four circles on the innermost radius stays empty, so the
// numbers start on the second one: with step 27 the four circles have radii 54, 81, 108, 135.
int wheelCircleRadius(int step, int circles, int j);
// Radius of the outermost circle.
int wheelOuterRadius(int step, int circles);

struct WheelChartInput {
    int cx = 0, cy = 0;             // centre on the chart surface
    int circles = 1;                // 1..30
    int labelHeight = 10;           // the wheel's own label size, 10..30
    int hexagonLabelHeight = 10;    // the hexagon's label size, which sets the ring step
};

// Everything the wheel draws, in surface coordinates. Labels are the 24·circles numbers in
// increasing order followed by the 24 solar-term dates; their rectangles are label-size squares
// that the window widens to the text it measures.
struct WheelChart {
    std::vector<ChartLine> spokes;      // twelve yellow spokes, drawn first
    std::vector<ChartEllipse> circles;  // grey, innermost first
    std::vector<ChartLabel> labels;
};

// Throws std::invalid_argument for a count or size outside the ranges above.
WheelChart buildWheelChart(const WheelChartInput& input);

// Price of number n: start + n, or start − n on a descending spiral (may be negative).
long long wheelValue(int start, long long n, bool descending);

// One line per number, "n=v(n)", n = 1 … 24·circles.
std::vector<NodeEntry> wheelNodeTable(int circles, int start, bool descending);

// Gives each solar-term date label (the last 24 entries of `labels`) the term's exact instant
// in `year`, Beijing time, as its hint: "春分 2024-03-20 11:06". The label texts stay.
// Throws UserMessage for a year outside 1900..2100.
void applySolarTermHints(std::vector<ChartLabel>& labels, int year);

}  // namespace xhc
