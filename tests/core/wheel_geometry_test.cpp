/*
 * Tests the wheel-chart layout. It covers the ring step taken from the hexagon label height and
 * circle count, the circle radii, where number and date labels go, the twelve spokes, and the
 * rejected sizes. It also covers the node tables whose texts become hover hints on the number
 * labels. The helper wheel builds every chart around the centre (264, 222), so the expected pixels
 * are that centre plus rounded cos/sin offsets, worked out in the comments.
 */
#include "wheel/wheel_geometry.h"

#include "common/node_table.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using xhc::ChartLabel;
using xhc::WheelChart;
using xhc::WheelChartInput;

// The paint box of the design size 528 × 445 has its centre at (264, 222).
WheelChart wheel(int circles, int labelHeight = 10, int hexagonLabelHeight = 10)
{
    // Only these input fields are set; every other field keeps its default.
    WheelChartInput in;
    in.cx = 264;
    in.cy = 222;
    in.circles = circles;
    in.labelHeight = labelHeight;
    in.hexagonLabelHeight = hexagonLabelHeight;
    return xhc::buildWheelChart(in);
}

struct StepCase {
    int hexagonLabelHeight, circles, step;
};

class RingStep : public testing::TestWithParam<StepCase> {};

TEST_P(RingStep, comes_from_the_hexagon_label_size_enlarged_for_up_to_three_circles)
{
    EXPECT_EQ(xhc::wheelRingStep(GetParam().hexagonLabelHeight, GetParam().circles),
              GetParam().step);
}

// At hexagon label height 10, the step is 162 divided by the circle count for 1 to 3 circles, and
// a fixed 27 from 4 circles up, as the 4- and 30-circle rows show.
INSTANTIATE_TEST_SUITE_P(Table, RingStep,
                         testing::Values(StepCase{10, 1, 162}, StepCase{10, 2, 81},
                                         StepCase{10, 3, 54}, StepCase{10, 4, 27},
                                         StepCase{10, 30, 27}, StepCase{11, 1, 180},
                                         StepCase{15, 5, 40}, StepCase{30, 3, 162}));

TEST(WheelChart, one_circle_with_label_size_10_has_radius_162_and_48_labels)
{
    const WheelChart chart = wheel(1);
    ASSERT_EQ(chart.circles.size(), 1u);
    // Bounds are left, top, width, height, so the 162 radius gives a 324-wide square around the
    // centre.
    EXPECT_EQ(chart.circles[0].bounds, (xhc::Rect{264 - 162, 222 - 162, 324, 324}));
    EXPECT_EQ(chart.circles[0].color, xhc::colors::grey);
    // 24 number labels per circle come first, then 24 date labels, which run from "21/3" to "5/3".
    ASSERT_EQ(chart.labels.size(), 48u);
    for (int n = 1; n <= 24; ++n)
        EXPECT_EQ(chart.labels[n - 1].text, std::to_string(n));
    EXPECT_EQ(chart.labels[24].text, "21/3");
    EXPECT_EQ(chart.labels[47].text, "5/3");
}

TEST(WheelChart, four_circles_leave_the_innermost_radius_empty)
{
    const WheelChart chart = wheel(4);
    ASSERT_EQ(chart.circles.size(), 4u);
    // The radii climb by the step 27 from 2·27, so nothing sits at radius 27, and the outer radius
    // is 5·27 = 135.
    const int radii[] = {54, 81, 108, 135};
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(chart.circles[j].bounds.width, 2 * radii[j]) << "circle " << j + 1;
    EXPECT_EQ(xhc::wheelOuterRadius(27, 4), 135);
    // Four circles give 96 number labels, so the dates start at index 96.
    ASSERT_EQ(chart.labels.size(), 96u + 24u);
    EXPECT_EQ(chart.labels[95].text, "96");
    EXPECT_EQ(chart.labels[96].text, "21/3");
}

TEST(WheelChart, numbers_sit_in_their_sectors_shifted_by_their_digit_count)
{
    const WheelChart one = wheel(1);
    // 1 at 7.5° on radius 162: (cos, sin)·162 = (160.6, 21.1); sector 0 moves it 6d left, 5 up.
    EXPECT_EQ(one.labels[0].rect.left, 264 + 161 - 6);
    EXPECT_EQ(one.labels[0].rect.top, 222 - 21 - 5);
    EXPECT_EQ(one.labels[0].textColor, xhc::colors::red);
    // 12 at 172.5°: (−160.6, 21.1), one right and two up, red.
    EXPECT_EQ(one.labels[11].rect.left, 264 - 161 + 1);
    EXPECT_EQ(one.labels[11].rect.top, 222 - 21 - 2);
    EXPECT_EQ(one.labels[11].textColor, xhc::colors::red);
    // 14 at 202.5°: (−149.7, −62.0), d = 2 to the right, six up.
    EXPECT_EQ(one.labels[13].rect.left, 264 - 150 + 2);
    EXPECT_EQ(one.labels[13].rect.top, 222 + 62 - 6);
    EXPECT_EQ(one.labels[13].textColor, xhc::colors::black);

    const WheelChart four = wheel(4);
    // 25 starts the second circle (radius 81) at 7.5°: (80.3, 10.6), two digits: 12 left.
    EXPECT_EQ(four.labels[24].rect.left, 264 + 80 - 12);
    EXPECT_EQ(four.labels[24].rect.top, 222 - 11 - 5);
    // In this chart the number label is as wide and as high as the label height 10 passed to
    // wheel.
    EXPECT_EQ(four.labels[24].rect.width, 10);
    EXPECT_EQ(four.labels[24].fontHeight, 10);
}

TEST(WheelChart, dates_lie_on_the_outer_circle_with_their_offsets)
{
    const WheelChart chart = wheel(4, 11);  // Rw = 135, h2 = rnd(5.5) = 6
    // The date labels follow the 96 number labels of four circles.
    const ChartLabel* dates = &chart.labels[96];
    EXPECT_EQ(dates[0].rect.left, 264 + 135 + 6);  // "21/3" at 0°, +h2, −6
    EXPECT_EQ(dates[0].rect.top, 222 - 6);
    EXPECT_EQ(dates[0].textColor, xhc::colors::red);
    EXPECT_EQ(dates[0].fontHeight, 12);  // rnd(1.1 × 11)
    EXPECT_EQ(dates[6].text, "21/6");  // 90°, −2·h2, −18
    EXPECT_EQ(dates[6].rect.left, 264 - 12);
    EXPECT_EQ(dates[6].rect.top, 222 - 135 - 18);
    EXPECT_EQ(dates[14].text, "23/10");  // 210°: x −116.9, −rnd(6.8·6) = −41
    EXPECT_EQ(dates[14].rect.left, 264 - 117 - 41);
    EXPECT_EQ(dates[15].text, "8/11");  // 225°: (−95.5, −95.5) → −95, −6·h2, −5
    EXPECT_EQ(dates[15].rect.left, 264 - 95 - 36);
    EXPECT_EQ(dates[15].rect.top, 222 + 95 - 5);
    // Among the dates, indices 0, 5 and 12 are red, while 18 is black.
    EXPECT_EQ(dates[5].textColor, xhc::colors::red);
    EXPECT_EQ(dates[12].textColor, xhc::colors::red);
    EXPECT_EQ(dates[18].textColor, xhc::colors::black);
}

TEST(WheelChart, twelve_yellow_spokes_in_the_table_order)
{
    const WheelChart one = wheel(1);  // Rw = 162
    ASSERT_EQ(one.spokes.size(), 12u);
    // Spoke k lies at 15·k degrees, so 0 is horizontal and 6 vertical. Each runs from a point to
    // its mirror through the centre, and the horizontal one reaches Rw + 5 = 167.
    EXPECT_EQ(one.spokes[0].from, (xhc::Point{264 - 167, 222}));
    EXPECT_EQ(one.spokes[0].to, (xhc::Point{264 + 167, 222}));
    EXPECT_EQ(one.spokes[6].from, (xhc::Point{264, 222 - 167}));
    EXPECT_EQ(one.spokes[6].to, (xhc::Point{264, 222 + 167}));
    // 30°: 0.866²·162 + 22.49868 = 143.99, 0.433·162 + 12.99 = 83.14.
    EXPECT_EQ(one.spokes[2].from, (xhc::Point{264 + 144, 222 - 83}));
    EXPECT_EQ(one.spokes[2].to, (xhc::Point{264 - 144, 222 + 83}));
    // 165°: 0.966·162 + 4.83 = 161.32, 0.259·162 + 1.295 = 43.25.
    EXPECT_EQ(one.spokes[11].from, (xhc::Point{264 - 161, 222 - 43}));
    EXPECT_EQ(one.spokes[11].to, (xhc::Point{264 + 161, 222 + 43}));
    for (const auto& spoke : one.spokes)
        EXPECT_EQ(spoke.color, xhc::colors::yellow);

    // 60° with Rw = 135: cx + 67.5 + 5 = 336.5 rounds to the even 336; the mirror 191.5 to 192.
    const WheelChart four = wheel(4);
    EXPECT_EQ(four.spokes[4].from.x, 336);
    EXPECT_EQ(four.spokes[4].to.x, 192);
}

TEST(WheelChart, refuses_sizes_outside_the_spin_edit_ranges)
{
    // Each of these is one step outside an accepted range: 0 and 31 circles, label height 9, and
    // hexagon label height 31.
    EXPECT_THROW(wheel(0), std::invalid_argument);
    EXPECT_THROW(wheel(31), std::invalid_argument);
    EXPECT_THROW(wheel(1, 9), std::invalid_argument);
    EXPECT_THROW(wheel(1, 10, 31), std::invalid_argument);
}

TEST(WheelNodes, descending_from_10_gives_minus_15_for_25)
{
    // Arguments are circles, start and descending. Each circle adds 24 nodes, and a descending
    // text is start − number, so node 25 reads 10 − 25 = −15, node 10 reads 0 and node 48 reads
    // −38.
    const auto nodes = xhc::wheelNodeTable(2, 10, true);
    ASSERT_EQ(nodes.size(), 48u);
    EXPECT_EQ(nodes[24].number, 25);
    EXPECT_EQ(nodes[24].text, "-15");
    EXPECT_EQ(nodes[9].text, "0");
    // The text holds "number=text" lines, each ended by CRLF.
    const std::string text = xhc::nodeTableText(nodes);
    EXPECT_NE(text.find("\r\n25=-15\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 9), "\n48=-38\r\n");
}

TEST(WheelNodes, start_0_ascending_repeats_each_number)
{
    // Ascending texts are start + number, so start 0 makes every text equal its number.
    const auto nodes = xhc::wheelNodeTable(3, 0, false);
    ASSERT_EQ(nodes.size(), 72u);
    for (const auto& node : nodes)
        EXPECT_EQ(node.text, std::to_string(node.number));
}

TEST(WheelNodes, thirty_circles_give_720_lines_and_the_start_2023_example)
{
    const auto nodes = xhc::wheelNodeTable(30, 2023, false);
    ASSERT_EQ(nodes.size(), 720u);
    // Node 7 reads 2023 + 7 = 2030, and the last of 30·24 = 720 nodes reads 2023 + 720 = 2743.
    EXPECT_EQ(nodes[6].text, "2030");
    EXPECT_EQ(nodes.back().number, 720);
    EXPECT_EQ(nodes.back().text, "2743");
    EXPECT_EQ(wheel(30).labels.size(), 720u + 24u);
}

TEST(WheelNodes, hints_go_to_the_number_labels_only)
{
    WheelChart chart = wheel(2);
    const auto nodes = xhc::wheelNodeTable(2, 100, true);
    // Number labels take hints from the descending table at start 100: label 0 gets 100 − 1 = 99
    // and label 47 gets 100 − 48 = 52. The first date label, index 48, gets none.
    xhc::applyNodeHints(chart.labels, nodes, nodes.size());
    EXPECT_EQ(chart.labels[0].hint, "99");
    EXPECT_TRUE(chart.labels[0].showHint);
    EXPECT_EQ(chart.labels[47].hint, "52");
    EXPECT_TRUE(chart.labels[48].hint.empty());
    EXPECT_FALSE(chart.labels[48].showHint);
}

}  // namespace
