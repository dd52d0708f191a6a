/*
 * Tests the cycle chart computation. A request of unit, period, shape and start gives one label
 * per chart angle, with its text, node instant and optional new position, plus shape-based
 * visibility and, past the calendar's end, a refusal. Three parameter tables check node text and
 * instants, the visible corners of each shape, and label placement, using the unit codes the case
 * names spell out. Plain tests cover the start label, a request with no mode, the year 9999 limit
 * and the circle's geometry.
 */
#include "cycle/cycle_circle.h"
#include "cycle/cycle_nodes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using xhc::CycleNodes;
using xhc::CycleRequest;
using xhc::DateTime;
using xhc::kCycleAngleCount;
using xhc::kCycleAngles;

namespace {

// A caption not among the angles is recorded as a failure, and index 0 is returned so that the
// test can go on.
int angleIndex(const std::string& caption)
{
    for (int i = 0; i < kCycleAngleCount; ++i)
        if (caption == kCycleAngles[i].caption)
            return i;
    ADD_FAILURE() << "no angle " << caption;
    return 0;
}

// The request is built in the order unit, period, shape, start. The default shape 1 shows every
// angle, as a test below confirms.
CycleNodes compute(int unit, int period, DateTime start, int shape = 1)
{
    return xhc::ComputeCycleNodes({unit, period, shape, start});
}

const DateTime kExampleStart = DateTime::encode(2017, 3, 21, 9, 30);

}  // namespace

// One node of a computation: the request, the angle, the label text and, where it matters,
// the exact node instant.
struct NodeCase {
    const char* name;
    int unit;
    int period;
    DateTime start;
    const char* angle;
    const char* text;
    // This instant is checked only when it is given. Comparing formatted strings down to the
    // millisecond makes a failure print readable instants.
    std::optional<DateTime> node;
};

class CycleNode : public testing::TestWithParam<NodeCase> {};

TEST_P(CycleNode, has_its_text_and_instant)
{
    const NodeCase& c = GetParam();
    const CycleNodes nodes = compute(c.unit, c.period, c.start);
    ASSERT_TRUE(nodes.written);
    const auto& label = nodes.labels[angleIndex(c.angle)];
    EXPECT_EQ(label.text, c.text);
    if (c.node) {
        ASSERT_TRUE(label.node.has_value());
        EXPECT_EQ(label.node->format("yyyy-mm-dd hh:mm:ss.zzz"),
                  c.node->format("yyyy-mm-dd hh:mm:ss.zzz"));
    }
}

// The worked example: start 2017-03-21 09:30:00.
INSTANTIATE_TEST_SUITE_P(
    worked_example, CycleNode,
    testing::Values(
        NodeCase{"four_minutes_15", 1, 0, kExampleStart, "15°", "10:30:00", {}},
        NodeCase{"four_minutes_51_4", 1, 0, kExampleStart, "51.4°", "12:55:36", {}},
        NodeCase{"four_minutes_345", 1, 0, kExampleStart, "345°", "2017-3-22 \r\n08:30:00", {}},
        NodeCase{"hours_15", 2, 0, kExampleStart, "15°", "3-22 00", {}},
        NodeCase{"hours_51_4", 2, 0, kExampleStart, "51.4°", "3-23 12", {}},
        NodeCase{"hours_345", 2, 0, kExampleStart, "345°", "2017-4-4 \r\n18:30:00", {}},
        NodeCase{"days_15", 3, 0, kExampleStart, "15°", "17-4-5 ", {}},
        NodeCase{"days_51_4", 3, 0, kExampleStart, "51.4°", "17-5-11 ",
                 DateTime::encode(2017, 5, 11, 19, 6)},
        NodeCase{"days_345", 3, 0, kExampleStart, "345°", "18-3-1 ", {}},
        NodeCase{"years_15", 6, 0, kExampleStart, "15°", "2032", {}},
        NodeCase{"years_51_4", 6, 0, kExampleStart, "51.4°", "2068",
                 kExampleStart.addDays(18761)},
        NodeCase{"years_345", 6, 0, kExampleStart, "345°", "2362", {}},
        NodeCase{"period_1_15", 0, 1, kExampleStart, "15°", "17-4-5 ",
                 DateTime::encode(2017, 4, 5, 14, 30)},
        NodeCase{"period_1_51_4", 0, 1, kExampleStart, "51.4°", "17-5-12 ", {}},
        NodeCase{"period_1_345", 0, 1, kExampleStart, "345°", "2018-3-6 ", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Calendar months clip the day, fixed units are exact, the half-hour periods use whole hours
// and the seventh angles are k × 51.4 units, not their captions.
INSTANTIATE_TEST_SUITE_P(
    edge_cases, CycleNode,
    testing::Values(
        NodeCase{"month_from_jan_31_clips_to_april_30", 5, 0, DateTime::encode(2017, 1, 31),
                 "15°", "18-4-30 ", DateTime::encode(2018, 4, 30)},
        NodeCase{"year_from_feb_29_clips_to_feb_28", 6, 0, DateTime::encode(2016, 2, 29, 8),
                 "15°", "2031", DateTime::encode(2031, 2, 28, 8)},
        NodeCase{"four_minutes_from_1_oclock_reach_the_next_day", 1, 0,
                 DateTime::encode(2017, 3, 21, 1), "345°", "2017-3-22 \r\n00:00:00", {}},
        NodeCase{"four_minutes_before_1_oclock_stay_on_the_day", 1, 0,
                 DateTime::encode(2017, 3, 21, 0, 59), "345°", "2017-3-21 \r\n23:59:00", {}},
        NodeCase{"period_7_5_at_15_is_164220_minutes", 0, 6, kExampleStart, "15°", "17-7-13 ",
                 kExampleStart.addMinutes(164220)},
        NodeCase{"period_7_5_at_45_is_a_whole_hour", 0, 6, kExampleStart, "45°", "18-2-26 ",
                 kExampleStart.addMinutes(492720)},
        NodeCase{"period_7_5_at_30_keeps_the_rule", 0, 6, kExampleStart, "30°", "17-11-4 ",
                 kExampleStart.addMinutes(30 * 10950)},
        NodeCase{"period_22_5_at_345_is_a_whole_hour", 0, 11, kExampleStart, "345°",
                 "2038-10-7 ", kExampleStart.addMinutes(11333280)},
        NodeCase{"period_22_5_seventh_angle", 0, 11, kExampleStart, "102.8°", "23-8-22 ",
                 kExampleStart.addSeconds(2LL * 514 * 225 * 876)},
        NodeCase{"label_154_3_is_154_2_days", 3, 0, kExampleStart, "154.3°", "17-8-22 ",
                 kExampleStart.addMinutes(1542LL * 144)},
        NodeCase{"label_308_6_is_308_4_hours", 2, 0, kExampleStart, "308.6°", "4-3 05",
                 kExampleStart.addMinutes(3084LL * 6)},
        NodeCase{"label_257_1_is_257_months_of_30_days", 5, 0, kExampleStart, "257.1°",
                 "38-4-30 ", kExampleStart.addHours(5LL * 37008)},
        NodeCase{"week_unit", 4, 0, kExampleStart, "90°", "18-12-11 ",
                 kExampleStart.addDays(630)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CycleNodes, start_label_holds_date_and_time_on_two_lines)
{
    // The date and the time are separated by " \r\n" in both unit mode and period mode.
    EXPECT_EQ(compute(1, 0, kExampleStart).startText, "2017-3-21 \r\n09:30:00");
    EXPECT_EQ(compute(0, 20, kExampleStart).startText, "2017-3-21 \r\n09:30:00");
}

TEST(CycleNodes, without_a_mode_nothing_is_written_but_the_shape_still_applies)
{
    // Unit 0 with period 0 selects no mode. Nothing is written and no label moves, but shape 3
    // still yields a visibility list.
    const CycleNodes nodes = compute(0, 0, kExampleStart, 3);
    EXPECT_FALSE(nodes.written);
    ASSERT_TRUE(nodes.visible.has_value());
    for (const auto& label : nodes.labels) {
        EXPECT_TRUE(label.text.empty());
        EXPECT_FALSE(label.left || label.top);
    }
}

TEST(CycleNodes, nodes_after_the_year_9999_leave_only_their_labels_empty_and_refuse)
{
    const DateTime start = DateTime::encode(9999, 6, 1, 12);
    // June 1 plus 210 days is 9999-12-28, still in the calendar. From 225 degrees on, the node
    // falls past 9999, so its text is empty, it has no instant, and the result carries the
    // refusal. The same angles from 9998 stay inside the calendar.
    const CycleNodes nodes = compute(3, 0, start);  // one day per degree
    ASSERT_TRUE(nodes.refusal.has_value());
    EXPECT_STREQ(nodes.refusal->what(), xhc::kCycleBeyondCalendarMessage);
    EXPECT_FALSE(compute(3, 0, DateTime::encode(9998, 6, 1, 12)).refusal.has_value());
    EXPECT_EQ(nodes.startText, "9999-6-1 \r\n12:00:00");
    EXPECT_EQ(nodes.labels[angleIndex("210°")].text, "99-12-28 ");
    for (const char* beyond : {"225°", "257.1°", "345°"}) {
        EXPECT_EQ(nodes.labels[angleIndex(beyond)].text, "") << beyond;
        EXPECT_FALSE(nodes.labels[angleIndex(beyond)].node.has_value()) << beyond;
    }
    // Calendar months past the end of the calendar, too.
    const CycleNodes years = compute(6, 0, DateTime::encode(9990, 1, 1));
    EXPECT_EQ(years.labels[angleIndex("15°")].text, "");
    EXPECT_EQ(years.labels[angleIndex("345°")].text, "");
}

// Shapes by index: the captions of the angle labels each one leaves visible.
struct ShapeCase {
    int shape;
    std::vector<std::string> visible;
};

class CycleShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(CycleShape, shows_only_its_corners_other_than_the_start)
{
    const ShapeCase& c = GetParam();
    // The returned flags are indexed like kCycleAngles. A caption is listed when its flag is set.
    const auto visible = xhc::cycleShapeVisibility(c.shape);
    ASSERT_TRUE(visible.has_value());
    std::vector<std::string> shown;
    for (int i = 0; i < kCycleAngleCount; ++i)
        if ((*visible)[i])
            shown.push_back(kCycleAngles[i].caption);
    EXPECT_EQ(shown, c.visible);
}

// Shape 2 shows three corners 120 degrees apart, shape 3 shows the square's, shape 4 steps by 60,
// shape 5 by 51.4, shape 6 by 45 and shape 7 by 30.
INSTANTIATE_TEST_SUITE_P(
    shapes, CycleShape,
    testing::Values(
        ShapeCase{2, {"120°", "240°"}}, ShapeCase{3, {"90°", "180°", "270°"}},
        ShapeCase{4, {"60°", "120°", "180°", "240°", "300°"}},
        ShapeCase{5, {"51.4°", "102.8°", "154.3°", "205.7°", "257.1°", "308.6°"}},
        ShapeCase{6, {"45°", "90°", "135°", "180°", "225°", "270°", "315°"}},
        ShapeCase{7,
                  {"30°", "60°", "90°", "120°", "150°", "180°", "210°", "240°", "270°", "300°",
                   "330°"}}));

TEST(CycleShapes, none_shows_all_and_no_selection_changes_nothing)
{
    const auto all = xhc::cycleShapeVisibility(1);
    ASSERT_TRUE(all.has_value());
    for (bool v : *all)
        EXPECT_TRUE(v);
    // Indexes 0 and 8 give no visibility. A computation with shape 0 leaves visible unset, so the
    // current visibility stays as it is.
    EXPECT_FALSE(xhc::cycleShapeVisibility(0).has_value());
    EXPECT_FALSE(xhc::cycleShapeVisibility(8).has_value());
    EXPECT_FALSE(compute(1, 0, kExampleStart, 0).visible.has_value());
}

// Where a block moves a label: -1 stands for a coordinate the block leaves alone.
struct PlaceCase {
    const char* name;
    int unit;
    int period;
    const char* angle;
    int left;
    int top;
};

class CyclePlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(CyclePlace, moves_the_label_to_its_table_place)
{
    const PlaceCase& c = GetParam();
    // Keep the result: a reference into the temporary would dangle after this line.
    const auto result = compute(c.unit, c.period, kExampleStart);
    const auto& label = result.labels[angleIndex(c.angle)];
    // An unset coordinate reads as -1, so a case with -1 expects that coordinate not to be set.
    EXPECT_EQ(label.left.value_or(-1), c.left);
    EXPECT_EQ(label.top.value_or(-1), c.top);
}

// Only some unit and angle pairs move a label, and a label may get only its left. The 300-degree
// label in the right half stays put.
INSTANTIATE_TEST_SUITE_P(
    placements, CyclePlace,
    testing::Values(PlaceCase{"four_minutes_165", 1, 0, "165°", 0, 164},
                    PlaceCase{"four_minutes_195_keeps_its_top", 1, 0, "195°", 3, -1},
                    PlaceCase{"hours_225", 2, 0, "225°", 59, 346},
                    PlaceCase{"weeks_150_stays", 4, 0, "150°", -1, -1},
                    PlaceCase{"months_180_stays", 5, 0, "180°", -1, -1},
                    PlaceCase{"years_102_8", 6, 0, "102.8°", 166, -1},
                    PlaceCase{"years_90_stays", 6, 0, "90°", -1, -1},
                    PlaceCase{"period_2_120", 0, 2, "120°", 94, 37},
                    PlaceCase{"period_5_345", 0, 4, "345°", 415, 257},
                    PlaceCase{"period_7_5_15", 0, 6, "15°", 413, -1},
                    PlaceCase{"period_90_345_stays", 0, 20, "345°", -1, -1},
                    PlaceCase{"right_half_never_moves", 3, 0, "300°", -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CycleCircle, corners_lie_on_the_circle_counter_clockwise_from_the_right)
{
    // The centre is (232, 211) and the radius is 187. Angle 0 is at the right, and 90 degrees lies
    // up the screen, where y decreases.
    EXPECT_EQ(xhc::cycleCirclePoint(0), (xhc::Point{232 + 187, 211}));
    EXPECT_EQ(xhc::cycleCirclePoint(90), (xhc::Point{232, 211 - 187}));
    EXPECT_EQ(xhc::cycleCirclePoint(180), (xhc::Point{232 - 187, 211}));
    const xhc::ChartScene scene = xhc::cycleCircleScene();
    // 24 radii, then the square, the triangle and the heptagon.
    EXPECT_EQ(scene.lines.size(), 24u + 4u + 3u + 7u);
    // The one ellipse is the circle itself.
    EXPECT_EQ(scene.ellipses.size(), 1u);
}
