/*
 * Checks the hexagon charts: how numbers spiral outwards in rings of 6i, their angles and node
 * test, and the ring step and half sizes derived from a label size. It also covers the lines and
 * labels DrawHexagonChart places for the learning, time and time-price variants, and the node
 * tables that turn node numbers into dates or year values. Chart tests draw around the centre of a
 * 522 by 439 paint box. Position cases also pass the group-box origin, so every expected point
 * there is shifted by (1, 14).
 */
#include "common/numbers.h"
#include "hexagon/hexagon_geometry.h"
#include "hexagon/hexagon_nodes.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace xhc;

namespace {

// The paint box is 522 × 439 and lies at (1, 14) in the chart's group box.
constexpr int kCx = 261, kCy = 220;
// Added to label positions in the tests that pass it. kCx and kCy equal hexagonCentre(522, 439),
// as the centre test below checks.
constexpr Point kOrigin{1, 14};

// Scans every number in the closed range and keeps those isHexagonNode accepts, in ascending
// order.
std::vector<long long> nodesBetween(long long first, long long last)
{
    std::vector<long long> out;
    for (long long n = first; n <= last; ++n)
        if (isHexagonNode(n))
            out.push_back(n);
    return out;
}

// Label number − 1 belongs to number, so the top left of its rect is where the number is drawn.
// labels.at throws out_of_range for a number past the labels.
Point at(const HexagonChart& chart, long long number)
{
    const Rect& r = chart.labels.at(static_cast<std::size_t>(number - 1)).rect;
    return {r.left, r.top};
}

}  // namespace

TEST(HexagonNumbering, rings_hold_six_i_numbers_spiralling_from_one)
{
    EXPECT_EQ(hexagonRingOf(1), 1);
    EXPECT_EQ(hexagonRingOf(6), 1);
    EXPECT_EQ(hexagonRingOf(7), 2);
    EXPECT_EQ(hexagonRingOf(18), 2);
    EXPECT_EQ(hexagonRingOf(19), 3);
    EXPECT_EQ(hexagonRingOf(169), 8);
    EXPECT_EQ(hexagonRingOf(216), 8);
    EXPECT_EQ(hexagonRingOf(2790), 30);
    // Ring i holds 6i numbers, so rings 1 to i hold 3i(i + 1): 3 × 8 × 9 = 216 and 3 × 30 × 31 =
    // 2790.
    EXPECT_EQ(hexagonNumberCount(8), 216);
    EXPECT_EQ(hexagonNumberCount(30), 2790);
    // Each number must lie after the last number of the previous ring and no later than the last
    // number of its own.
    for (long long n = 1; n <= 2790; ++n) {
        const int i = hexagonRingOf(n);
        ASSERT_GT(n, hexagonRingStart(i));
        ASSERT_LE(n, hexagonNumberCount(i));
    }
}

TEST(HexagonNumbering, angle_is_rounded_and_the_last_number_lies_at_360)
{
    EXPECT_EQ(hexagonAngle(127), 9);    // ring 7, k = 1: rnd(60 / 7)
    EXPECT_EQ(hexagonAngle(169), 8);    // ring 8, k = 1: 7.5 goes to the even 8
    EXPECT_EQ(hexagonAngle(1657), 2);   // ring 24, k = 1: 2.5 goes to the even 2
    // Position k in ring i sits at rnd(60k / i) degrees. The last of ring 8, k = 48, gives 360
    // rather than 0, and 9, third in ring 2, gives 90.
    EXPECT_EQ(hexagonAngle(216), 360);
    EXPECT_EQ(hexagonAngle(9), 90);
    EXPECT_EQ(hexagonAngle(1), 60);
}

TEST(HexagonNumbering, nodes_are_vertices_and_the_midpoints_of_even_rings)
{
    // Rings 1 and 2 are nodes throughout, while ring 3 keeps only its six vertices. Ring 4 adds
    // its midpoints, so every second number from 38 to 60 is a node.
    EXPECT_EQ(nodesBetween(1, 6), (std::vector<long long>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(nodesBetween(7, 18).size(), 12u);
    EXPECT_EQ(nodesBetween(19, 36), (std::vector<long long>{21, 24, 27, 30, 33, 36}));
    std::vector<long long> ring4;
    for (long long n = 38; n <= 60; n += 2)
        ring4.push_back(n);
    EXPECT_EQ(nodesBetween(37, 60), ring4);
    EXPECT_EQ(nodesBetween(91, 126).size(), 12u);  // ring 6: every third number
    EXPECT_EQ(nodesBetween(127, 168).size(), 6u);   // ring 7: vertices only
}

// Expected ring step e, half size h, half step q and ring-one half step E1 for one variant, label
// size and ring count.
struct MetricsCase {
    HexagonVariant variant;
    int labelSize, rings;
    int e, h, q, E1;
};

class HexagonMetricsTable : public testing::TestWithParam<MetricsCase> {};

TEST_P(HexagonMetricsTable, ring_step_and_half_sizes_follow_the_label_size)
{
    const MetricsCase c = GetParam();
    const HexagonMetrics m = hexagonMetrics(c.variant, c.labelSize, c.rings);
    EXPECT_EQ(m.e, c.e);
    EXPECT_EQ(m.h, c.h);
    EXPECT_EQ(m.q, c.q);
    EXPECT_EQ(m.E1, c.E1);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, HexagonMetricsTable,
    testing::Values(MetricsCase{HexagonVariant::Learning, 10, 8, 28, 5, 14, 14},
                    MetricsCase{HexagonVariant::Learning, 10, 1, 28, 5, 14, 14},
                    MetricsCase{HexagonVariant::Time, 10, 1, 168, 5, 14, 84},
                    MetricsCase{HexagonVariant::Time, 10, 2, 84, 5, 14, 42},
                    MetricsCase{HexagonVariant::TimePrice, 10, 3, 56, 5, 14, 28},
                    MetricsCase{HexagonVariant::TimePrice, 10, 4, 28, 5, 14, 14},
                    // 30.8 → 31, half step 15 rounded down; 5.5 → 6 and 15.4 → 15
                    MetricsCase{HexagonVariant::Learning, 11, 8, 31, 6, 15, 15},
                    MetricsCase{HexagonVariant::Time, 11, 30, 31, 6, 15, 15},
                    MetricsCase{HexagonVariant::Learning, 30, 8, 84, 15, 42, 42}));

TEST(HexagonChart, label_size_eleven_rounds_the_half_step_of_ring_one_to_even)
{
    // H = rnd(31 / 2) = 16, while E1 = 15: ring 1's 120° vertex is 16 left of the centre.
    const HexagonChart c = DrawHexagonChart(HexagonVariant::Learning, kCx, kCy, 8, 11);
    EXPECT_EQ(at(c, 2).x, kCx - 16);
    // The first line drawn is ring 1's top edge, so both its ends share y = cy − V.
    const ChartLine& first = c.lines.front();
    EXPECT_EQ(first.from, (Point{kCx - 16, kCy - 27}));  // V = rnd(0.866 × 31) = 27
    EXPECT_EQ(first.to, (Point{kCx + 16, kCy - 27}));
}

TEST(HexagonChart, holds_a_label_per_number_then_the_outer_labels)
{
    const HexagonChart learning = DrawHexagonChart(HexagonVariant::Learning, kCx, kCy, 8, 10);
    // The 216 number labels come first in number order, then the twelve outer labels from 0° to
    // 330° in 30° steps.
    ASSERT_EQ(learning.labels.size(), 216u + 12u);
    EXPECT_EQ(learning.labels[6].text, "7");
    EXPECT_EQ(learning.labels[215].text, "216");
    EXPECT_EQ(learning.labels[216].text, "0°");
    EXPECT_EQ(learning.labels[227].text, "330°");
    EXPECT_EQ(DrawHexagonChart(HexagonVariant::Learning, kCx, kCy, 30, 10).labels.size(),
              2790u + 12u);
    // The time drawing has no outer labels: four rings give 60 labels, all of them numbers.
    EXPECT_EQ(DrawHexagonChart(HexagonVariant::Time, kCx, kCy, 4, 10).labels.size(), 60u);
    const HexagonChart price = DrawHexagonChart(HexagonVariant::TimePrice, kCx, kCy, 1, 10);
    ASSERT_EQ(price.labels.size(), 6u + 12u);
    // Outer label i of the time-price drawing shows 21/ followed by month 3 + i taken round
    // twelve, so index 11 shows 21/2.
    EXPECT_EQ(price.labels[6].text, "21/3");
    EXPECT_EQ(price.labels[17].text, "21/2");
}

TEST(HexagonChart, time_drawings_colour_nodes_red_and_show_hints_of_ring_one)
{
    const HexagonChart time = DrawHexagonChart(HexagonVariant::Time, kCx, kCy, 4, 10);
    for (const ChartLabel& l : time.labels) {
        // Every label here is a number because the time drawing has no outer labels, so stoll can
        // read each one.
        const long long n = std::stoll(l.text);
        EXPECT_EQ(l.textColor, isHexagonNode(n) ? colors::red : colors::black) << n;
        EXPECT_EQ(l.showHint, n <= 6) << n;
        EXPECT_EQ(l.fontHeight, 10);
        EXPECT_TRUE(l.hint.empty());
    }
    const HexagonChart learning = DrawHexagonChart(HexagonVariant::Learning, kCx, kCy, 8, 10);
    EXPECT_TRUE(std::all_of(learning.labels.begin(), learning.labels.end(), [](const ChartLabel& l) {
        return l.textColor == colors::black && !l.showHint;
    }));
    // The outer labels are drawn larger than the number labels.
    EXPECT_EQ(learning.labels.back().fontHeight, 12);  // rnd(1.2 × 10)
}

TEST(HexagonChart, eight_learning_rings_reach_224_across_and_194_up)
{
    const HexagonChart c = DrawHexagonChart(HexagonVariant::Learning, kCx, kCy, 8, 10);
    // Each ring draws its six edges, ring by ring, and six spokes follow.
    ASSERT_EQ(c.lines.size(), 8u * 6u + 6u);
    // Ring 8 starts at its 120° vertex: (cx − H, cy − V) with H = 112, V = rnd(193.984).
    const ChartLine* ring8 = &c.lines[7 * 6];
    EXPECT_EQ(ring8[0].from, (Point{kCx - 112, kCy - 194}));
    // Going round from the 120° vertex, edge 1 ends at the 0° vertex 8 × 28 = 224 right of the
    // centre and edge 4 at the 180° vertex. Edge 5 closes the hexagon at the starting point.
    EXPECT_EQ(ring8[1].to, (Point{kCx + 224, kCy}));
    EXPECT_EQ(ring8[4].to, (Point{kCx - 224, kCy}));
    EXPECT_EQ(ring8[5].to, ring8[0].from);
    for (int j = 0; j < 48; ++j)
        EXPECT_EQ(c.lines[j].color, colors::grey);
    const ChartLine* spokes = &c.lines[48];
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(spokes[j].color, colors::yellow);
    EXPECT_EQ(spokes[0].from, (Point{kCx - 224 - 5, kCy}));  // e·b + h
    EXPECT_EQ(spokes[1].from, (Point{kCx, kCy - 194 - 5}));
    // The diagonals reach the ninth ring: G = 9, e·G/2 = 126, 0.866·e·G = 218.232.
    EXPECT_EQ(spokes[2].from, (Point{kCx + 126, 2}));
    // cy ∓ 218.232 round to 2 and 438, so this diagonal spans almost the whole 439-pixel height.
    EXPECT_EQ(spokes[2].to, (Point{kCx - 126, 438}));
    EXPECT_EQ(spokes[3].from, (Point{kCx - 126, 2}));
    // 0.866² · 28 · 9 = 188.989, 0.433 · 252 = 109.116
    EXPECT_EQ(spokes[4].from, (Point{450, 111}));
    EXPECT_EQ(spokes[5].to, (Point{450, 329}));
}

TEST(HexagonChart, time_spokes_overshoot_the_outer_ring_by_fixed_pixels)
{
    const HexagonChart c = DrawHexagonChart(HexagonVariant::Time, kCx, kCy, 4, 10);
    // Four rings of step 28 put the outer ring 112 from the centre, and the horizontal spoke
    // reaches 5 past it on each side: 112 + 5 = 117.
    ASSERT_EQ(c.lines.size(), 4u * 6u + 6u);
    const ChartLine* s = &c.lines[24];
    EXPECT_EQ(s[0].from, (Point{kCx - 117, kCy}));
    EXPECT_EQ(s[0].to, (Point{kCx + 117, kCy}));
    EXPECT_EQ(s[1].from, (Point{kCx, 118}));  // rnd(220 − 96.992) − 5
    EXPECT_EQ(s[1].to, (Point{kCx, 322}));
    EXPECT_EQ(s[2].from, (Point{kCx + 61, 119}));  // rnd(220 − 96.992 − 4.33)
    EXPECT_EQ(s[3].to, (Point{kCx + 61, 321}));
    EXPECT_EQ(s[4].from, (Point{349, 169}));  // P = 83.995, Q = 48.496
    EXPECT_EQ(s[5].from, (Point{173, 169}));
}

struct PositionCase {
    const char* name;
    HexagonVariant variant;
    int rings, labelSize;
    long long number;
    Point expected;  // group box position: canvas + (1, 14)
};

class HexagonLabelPositions : public testing::TestWithParam<PositionCase> {};

TEST_P(HexagonLabelPositions, follow_the_ring_rules)
{
    const PositionCase c = GetParam();
    // kOrigin moves every label rect into group-box coordinates.
    const HexagonChart chart = DrawHexagonChart(c.variant, kCx, kCy, c.rings, c.labelSize, kOrigin);
    EXPECT_EQ(at(chart, c.number), c.expected);
}

constexpr auto L = HexagonVariant::Learning;
constexpr auto T = HexagonVariant::Time;
constexpr auto TP = HexagonVariant::TimePrice;

// Ring 1 with e = 28: R = 28, H = 14, V = 24; h = 5. Later rings: every expected value is the
// formula of its rule worked by hand, with cx = 261, cy = 220, then + (1, 14).
INSTANTIATE_TEST_SUITE_P(
    Rules, HexagonLabelPositions,
    testing::Values(
        PositionCase{"time_1_at_60", T, 4, 10, 1, {261 + 14 - 4 + 1, 220 - 24 + 1 + 14}},
        PositionCase{"learning_1_at_60", L, 8, 10, 1, {261 + 14 - 5 + 1, 220 - 24 + 1 + 14}},
        PositionCase{"time_3_at_180", T, 4, 10, 3, {261 - 28 + 5 + 1, 220 - 5 + 14}},
        PositionCase{"learning_3_at_180", L, 8, 11, 3, {261 - 31 + 6 + 1, 220 - 6 + 14}},
        PositionCase{"time_4_at_240", T, 4, 10, 4, {261 - 14 + 1, 220 + 24 - 12 + 14}},
        PositionCase{"learning_4_at_240", L, 8, 11, 4, {261 - 16 + 1, 220 + 27 - 11 + 14}},
        PositionCase{"time_6_at_0", T, 4, 11, 6, {261 + 31 - 11 + 1, 220 - 6 + 14}},
        PositionCase{"price_6_at_0", TP, 4, 11, 6, {261 + 31 - 11 + 1, 220 - 5 + 14}},
        // One ring enlarged six times: e = 168, R = 168, H = 84, V = rnd(145.488) = 145.
        PositionCase{"time_one_ring_5", T, 1, 10, 5, {261 + 84 - 4 + 1, 220 + 145 - 12 + 14}},
        // Rule 8: label 1 + e·(i − 1) − 4d.
        PositionCase{"time_7_first_of_ring_2", T, 4, 10, 7, {272 + 28 - 4, 211}},
        PositionCase{"learning_127_first_of_ring_7", L, 8, 10, 127, {271 + 168 - 12, 211}},
        // Rule 3: cx + H − 4d, cy − V + 2 (ring 2: H = 28, V = 48).
        PositionCase{"time_8_at_60", T, 4, 10, 8, {261 + 28 - 4 + 1, 220 - 48 + 2 + 14}},
        // Rule 9: cx + rnd(i·e/2) − (k − i)·e − 2d, cy − rnd(S·e·i) + 2.
        PositionCase{"time_9_at_90", T, 4, 10, 9, {261 + 28 - 28 - 2 + 1, 220 - 48 + 2 + 14}},
        // Rule 9 learning: cx + i·q − (k − i)·e − 2d with i = 6, k = 10: rnd(S·168) = 145.
        PositionCase{"learning_100_at_100", L, 8, 10, 100, {261 + 84 - 112 - 6 + 1, 220 - 145 + 2 + 14}},
        // Rule 11: cx + rnd(e/2·(k − 3i)) − i·e, rnd(cy + S·e·(k − 3i)) − z with z = s.
        PositionCase{"time_13_at_210", T, 4, 10, 13, {261 + 14 - 56 + 1, 244 - 10 + 14}},
        // Rule 2: cx + R − 7d, cy − 5.
        PositionCase{"time_18_at_0", T, 4, 10, 18, {261 + 56 - 14 + 1, 220 - 5 + 14}},
        // Rule 1: cx + R − q − (k − 1)·E1 − 6d, cy − rnd(S·e·k) + 1 (ring 3, k = 2).
        PositionCase{"time_20_at_40", T, 4, 10, 20, {261 + 84 - 14 - 14 - 12 + 1, 220 - 48 + 1 + 14}},
        // Rule 1 learning: cx + R − s − (k − 1)·E1 − (h + 2)·d.
        PositionCase{"learning_20_at_40", L, 8, 10, 20, {261 + 84 - 10 - 14 - 14 + 1, 220 - 48 + 1 + 14}},
        // Rule 13: cx + rnd(e/2·i + e/2·(k − 5i) − 6d), cy + rnd(S·e·i − S·e·(k − 5i) − z).
        PositionCase{"time_58_at_330", T, 4, 10, 58, {261 + 72 + 1, 220 + 38 + 14}},
        // Rule 13 learning: cx − q·(4i − k) − (h + 2)·d, cy + rnd(S·e·i − S·e·(k − 5i)) − 10.
        PositionCase{"learning_58_at_330", L, 8, 10, 58, {261 + 14 * 6 - 14 + 1, 220 + 48 - 10 + 14}},
        // Rule 10: cx − rnd(i·e/2 + e/2·(k − 2i)), rnd(cy − S·e·i + S·e·(k − 2i)).
        PositionCase{"price_45_at_135", TP, 4, 10, 45, {261 - 70 + 1, 147 + 14}},
        // Rule 11 with z = 10 in the time-price drawing.
        PositionCase{"price_50_at_210", TP, 4, 10, 50, {261 + 28 - 112 + 1, 268 - 10 + 14}},
        // Rule 12: rnd(cx − i·e/2 + (k − 4i)·e) − 2d, cy + rnd(S·e·i) − z.
        PositionCase{"price_54_at_270", TP, 4, 10, 54, {261 - 4 + 1, 220 + 97 - 10 + 14}},
        // Rule 12 learning: cx + (k − 4i)·e − i·q − 2d, z = s.
        PositionCase{"learning_54_at_270", L, 8, 10, 54, {261 + 56 - 56 - 4 + 1, 220 + 97 - 10 + 14}},
        // Rule 6 learning: cx − H − h, cy + V − s (ring 4: H = 56, V = 97).
        PositionCase{"learning_52_at_240", L, 8, 10, 52, {261 - 56 - 5 + 1, 220 + 97 - 10 + 14}}),
    [](const testing::TestParamInfo<PositionCase>& info) { return std::string(info.param.name); });

struct OuterCase {
    const char* name;
    HexagonVariant variant;
    int rings;
    int index;  // 0 … 11 after the number labels
    const char* text;
    Point expected;
};

class HexagonOuterLabels : public testing::TestWithParam<OuterCase> {};

TEST_P(HexagonOuterLabels, sit_outside_the_last_ring)
{
    const OuterCase c = GetParam();
    const HexagonChart chart = DrawHexagonChart(c.variant, kCx, kCy, c.rings, 10, kOrigin);
    // numberCount is the index of the first outer label, since the number labels fill the front of
    // the list.
    const ChartLabel& label =
        chart.labels.at(static_cast<std::size_t>(chart.numberCount + c.index));
    EXPECT_EQ(label.text, c.text);
    EXPECT_EQ((Point{label.rect.left, label.rect.top}), c.expected);
    EXPECT_EQ(label.textColor, colors::black);
    EXPECT_FALSE(label.showHint);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HexagonOuterLabels,
    testing::Values(OuterCase{"learning_0", L, 8, 0, "0°", {261 + 224 + 1, 220 - 12 + 14}},
                    OuterCase{"learning_30", L, 8, 1, "30°", {450 + 1, 111 + 14}},
                    OuterCase{"learning_150", L, 8, 5, "150°", {72 - 28 + 1, 111 + 14}},
                    OuterCase{"learning_180", L, 8, 6, "180°", {261 - 252 + 1, 208 + 14}},
                    OuterCase{"learning_270", L, 8, 9, "270°", {261 + 1, 414 + 2 + 14}},
                    OuterCase{"price_21_3", TP, 4, 0, "21/3", {261 + 112 + 1, 208 + 14}},
                    OuterCase{"price_21_6", TP, 4, 3, "21/6", {261 + 1, 123 - 12 + 14}},
                    OuterCase{"price_21_8", TP, 4, 5, "21/8", {156 - 26 + 1, 159 + 14}},
                    OuterCase{"price_21_9", TP, 4, 6, "21/9", {261 - 112 - 26 + 1, 208 + 14}},
                    OuterCase{"price_21_2", TP, 4, 11, "21/2", {345 + 1, 268 + 14}}),
    [](const testing::TestParamInfo<OuterCase>& info) { return std::string(info.param.name); });

TEST(HexagonChart, centre_of_the_paint_box_rounds_halves_to_even)
{
    // 522 / 2 = 261 exactly, and 219.5 rounds up to the even 220. 260.5 and 218.5 round down to
    // the even 260 and 218.
    EXPECT_EQ(hexagonCentre(522, 439), (Point{261, 220}));
    EXPECT_EQ(hexagonCentre(521, 437), (Point{260, 218}));
}

namespace {

// Builds a unit-based table. Unit is an item index: 0 to 5 give rows and −1 or 6 give none, as the
// cases below show.
std::vector<NodeEntry> timeNodes(int rings, DateTime start, int unit)
{
    TimeHexagonInput in;
    in.rings = rings;
    in.start = start;
    in.unitIndex = unit;
    return timeHexagonNodes(in);
}

// Period mode spreads the given number of years over all numbers of the chart instead of stepping
// by a fixed unit.
std::vector<NodeEntry> periodNodes(int rings, DateTime start, const char* years)
{
    TimeHexagonInput in;
    in.rings = rings;
    in.start = start;
    in.periodMode = true;
    in.periodText = years;
    return timeHexagonNodes(in);
}

// Linear search by number. Throwing for a missing node fails the calling expectation instead of
// reading a wrong row.
const NodeEntry& node(const std::vector<NodeEntry>& lines, long long n)
{
    for (const NodeEntry& l : lines)
        if (l.number == n)
            return l;
    throw std::out_of_range("no node " + std::to_string(n));
}

}  // namespace

TEST(TimeHexagonNodes, one_ring_of_days_gives_six_dates_with_the_trailing_blank)
{
    const auto lines = timeNodes(1, DateTime::encode(2017, 3, 21), 2);
    // Node n is the start plus n days, so node 1 is 22 March rather than the start itself. Each
    // text ends in a blank and each row in CRLF.
    EXPECT_EQ(nodeTableText(lines),
              "1=17-3-22 \r\n2=17-3-23 \r\n3=17-3-24 \r\n4=17-3-25 \r\n5=17-3-26 \r\n6=17-3-27 \r\n");
}

TEST(TimeHexagonNodes, every_number_of_ring_two_and_the_vertices_of_ring_three)
{
    const auto lines = timeNodes(3, DateTime::encode(2017, 3, 21), 2);
    // The table holds 6 + 12 + 6 rows: rings 1 and 2 are nodes throughout and ring 3 only at its
    // vertices, listed ring by ring in number order.
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[6].number, 7);
    EXPECT_EQ(node(lines, 8).text, "17-3-29 ");
    EXPECT_EQ(lines[17].number, 18);
    std::vector<long long> ring3;
    for (std::size_t j = 18; j < 24; ++j)
        ring3.push_back(lines[j].number);
    EXPECT_EQ(ring3, (std::vector<long long>{21, 24, 27, 30, 33, 36}));
}

struct UnitCase {
    const char* name;
    int unit;
    DateTime start;
    long long number;
    const char* text;
};

class TimeHexagonUnits : public testing::TestWithParam<UnitCase> {};

TEST_P(TimeHexagonUnits, node_text_follows_the_unit)
{
    const UnitCase c = GetParam();
    EXPECT_EQ(node(timeNodes(3, c.start, c.unit), c.number).text, c.text);
}

// Unit 0 advances four minutes a number and unit 1 an hour, both keeping the start's time of day
// after two blanks. Day, week and month show only the date with a trailing blank, so week node 2
// is 14 days on. The year unit shows the bare year, 2017 + 12 for node 12.
INSTANTIATE_TEST_SUITE_P(
    Units, TimeHexagonUnits,
    testing::Values(
        UnitCase{"four_minutes_6", 0, DateTime::encode(2017, 3, 21), 6, "17-3-21  00:24:00"},
        UnitCase{"four_minutes_from_the_time_of_day", 0, DateTime::encode(2017, 3, 21, 18, 20, 15), 1,
                 "17-3-21  18:24:15"},
        UnitCase{"four_minutes_6_late", 0, DateTime::encode(2017, 3, 21, 18, 20, 15), 6,
                 "17-3-21  18:44:15"},
        UnitCase{"hour_crosses_midnight", 1, DateTime::encode(2017, 3, 21, 22, 0, 0), 3,
                 "17-3-22  01:00:00"},
        UnitCase{"day_counts_from_midnight", 2, DateTime::encode(2017, 3, 21, 18, 20, 15), 1,
                 "17-3-22 "},
        UnitCase{"week", 3, DateTime::encode(2017, 3, 21), 2, "17-4-4 "},
        UnitCase{"month_clips_to_february", 4, DateTime::encode(2017, 1, 31), 1, "17-2-28 "},
        UnitCase{"month_leap_year", 4, DateTime::encode(2016, 1, 31), 1, "16-2-29 "},
        UnitCase{"year", 5, DateTime::encode(2017, 3, 21), 12, "2029"}),
    [](const testing::TestParamInfo<UnitCase>& info) { return std::string(info.param.name); });

TEST(TimeHexagonNodes, a_unit_that_names_no_item_gives_an_empty_table)
{
    // Index −1 and index 6 both give an empty table rather than an error.
    EXPECT_TRUE(timeNodes(3, DateTime::encode(2017, 3, 21), -1).empty());
    EXPECT_TRUE(timeNodes(3, DateTime::encode(2017, 3, 21), 6).empty());
}

TEST(TimeHexagonNodes, one_year_period_over_eight_rings)
{
    // 8760 / 216 = 40.56 hours per number: node 1 is 41 hours on, node 216 a year on.
    const auto lines = periodNodes(8, DateTime::encode(2017, 3, 21, 15, 30), "1");
    EXPECT_EQ(node(lines, 1).text, "17-3-22 ");
    EXPECT_EQ(node(lines, 216).text, "18-3-21 ");
    // Odd rings contribute six vertices and even rings twelve nodes, vertices plus midpoints, so
    // eight rings give 72 rows.
    EXPECT_EQ(lines.size(), 6u + 12u + 6u + 12u + 6u + 12u + 6u + 12u);
    // 7.5 years over one ring: 65700 / 6 = 10950 hours, 456 days and 6 hours, per number.
    EXPECT_EQ(node(periodNodes(1, DateTime::encode(2017, 3, 21), "7.5"), 1).text, "18-6-20 ");
}

TEST(TimeHexagonNodes, refuses_a_period_that_is_not_a_number)
{
    try {
        periodNodes(2, DateTime::encode(2017, 3, 21), "1年");
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'1年' is not a valid floating point value");
    }
    // Unlike the square inputs, an empty period is a ConversionError, not a UserMessage.
    EXPECT_THROW(periodNodes(2, DateTime::encode(2017, 3, 21), ""), ConversionError);
}

TEST(TimeHexagonNodes, refuses_dates_past_the_calendar)
{
    // Thirty rings of years from 9000 reach 2790 years on, and a 1e30-year period lies far past
    // the calendar; both raise DateRangeError.
    EXPECT_THROW(timeNodes(30, DateTime::encode(9000, 1, 1), 5), DateRangeError);
    EXPECT_THROW(periodNodes(2, DateTime::encode(2017, 1, 1), "1e30"), DateRangeError);
}

TEST(TimePriceHexagonNodes, ascending_two_rings_from_2023)
{
    // Ascending tables show start + n with no trailing blank, so the last node of ring 2 is 2023 +
    // 18 = 2041.
    const auto lines = timePriceHexagonNodes(2, 2023, false);
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(nodeTableText({lines.front()}), "1=2024\r\n");
    EXPECT_EQ(lines.back().number, 18);
    EXPECT_EQ(lines.back().text, "2041");
    EXPECT_EQ(nodeTableText(timePriceHexagonNodes(1, 0, false)),
              "1=1\r\n2=2\r\n3=3\r\n4=4\r\n5=5\r\n6=6\r\n");
}

TEST(TimePriceHexagonNodes, descending_three_rings_from_100_and_negative_values)
{
    // Descending tables show start − n: node 21, the first node of ring 3, is 100 − 21 = 79, and
    // node 36 is 64. Values may go below zero, as in 10 − 12 = −2.
    const auto lines = timePriceHexagonNodes(3, 100, true);
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(node(lines, 1).text, "99");
    EXPECT_EQ(node(lines, 18).text, "82");
    EXPECT_EQ(lines[18].number, 21);
    EXPECT_EQ(lines[18].text, "79");
    EXPECT_EQ(lines.back().text, "64");
    EXPECT_EQ(node(timePriceHexagonNodes(2, 10, true), 12).text, "-2");
}
