/*
 * Tests the spiral run chart. Cell 1 sits at the centre and numbers spiral outward ring by ring,
 * each cell mapping to an offset (dx, dy) and back. On top of that come cross cells, cell sizes,
 * price and time cell texts, ring colours and placement in the box. The painting queries
 * forEachIn, labelAt, crossLines and forEachSampled are covered too. The helpers build price
 * charts and time inputs on one fixed 11-px placement centred at (252, 222).
 */
#include "matrix/run_chart.h"

#include <gtest/gtest.h>

#include <set>

using namespace xhc;

namespace {

// The fields equal what placeRunChart(504, 445, 11, 3, false) returns, but centreCell is not
// recomputed for other cell sizes.
RunChartPlacement placementAt(int cellSize, bool noCross = false)
{
    RunChartPlacement p;
    p.centre = {252, 222};
    p.centreCell = {252 - 6 - 1, 222 - 6 + 2};
    p.cellSize = cellSize;
    p.fontPoints = 3;
    p.noCross = noCross;
    return p;
}

std::shared_ptr<RunChart> priceChart(int rings, int start = 1, int step = 1, bool down = false,
                                     bool noCross = false)
{
    // Price inputs are {rings, start, step, descending}; the placement always uses 11-px cells.
    return RunChart::price({rings, start, step, down}, placementAt(11, noCross));
}

TimeRunInputs timeInputs(RunTimeUnit unit, int interval = 1, bool down = false)
{
    // Five rings starting 2017-03-21 09:30, stepping interval units per cell.
    return {5, DateTime::encode(2017, 3, 21, 9, 30), interval, unit, down};
}

}  // namespace

TEST(RunChartSpiral, three_rings_are_numbered_counter_clockwise_from_the_right_of_the_centre)
{
    // Row 0 is the top, with dx = col - 2 and dy = row - 2, so dy grows downward. Cell 2 is right
    // of the centre and cell 3 above it, turning counter-clockwise on screen.
    const long long expected[5][5] = {{17, 16, 15, 14, 13},
                                      {18, 5, 4, 3, 12},
                                      {19, 6, 1, 2, 11},
                                      {20, 7, 8, 9, 10},
                                      {21, 22, 23, 24, 25}};
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col) {
            const SpiralOffset o{col - 2, row - 2};
            const long long cell = expected[row][col];
            EXPECT_EQ(spiralCellAt(o), cell) << "row " << row << " col " << col;
            EXPECT_EQ(spiralOffsetOf(cell), o) << "cell " << cell;
        }
    std::vector<std::vector<long long>> rows;
    // Rows come top to bottom, each listing cell numbers from left to right.
    forEachRunChartRow(3, [&](const std::vector<long long>& r) { rows.push_back(r); });
    ASSERT_EQ(rows.size(), 5u);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(rows[row], std::vector<long long>(expected[row], expected[row] + 5));
}

TEST(RunChartSpiral, every_cell_steps_one_cell_from_the_one_before_up_to_the_outermost_rings)
{
    // Positions and numbers are inverse formulas; check them cell by cell near the centre,
    // then around the rings of the largest chart.
    auto check = [](long long cell) {
        const SpiralOffset o = spiralOffsetOf(cell);
        ASSERT_EQ(spiralCellAt(o), cell);
        const SpiralOffset before = spiralOffsetOf(cell - 1);
        // Consecutive cells must be neighbours, one step apart horizontally or vertically.
        ASSERT_EQ(std::llabs(o.dx - before.dx) + std::llabs(o.dy - before.dy), 1) << cell;
    };
    for (long long cell = 2; cell <= 20000; ++cell)
        check(cell);
    // spiralCellCount(r) is (2r - 1)², and the last cell sits at the bottom-right corner (r - 1, r
    // - 1).
    const long long last = spiralCellCount(kMaxRunRings);
    for (long long cell = last - 20000; cell <= last; ++cell)
        check(cell);
    EXPECT_EQ(spiralOffsetOf(last), (SpiralOffset{kMaxRunRings - 1, kMaxRunRings - 1}));
    EXPECT_EQ(spiralRingOf(last), kMaxRunRings);
    EXPECT_EQ(spiralRingOf(last + 1), kMaxRunRings + 1);
}

TEST(RunChartSpiral, the_cross_cells_of_three_rings_are_ring_two_and_every_second_of_ring_three)
{
    std::set<long long> cross;
    // Cell 1 is not a cross cell; all of ring 2 (2 … 9) is, and so are the odd cells of ring 3.
    for (long long cell = 1; cell <= 25; ++cell)
        if (isCrossCell(cell))
            cross.insert(cell);
    EXPECT_EQ(cross, (std::set<long long>{2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 15, 17, 19, 21, 23, 25}));
    // Offsets (i-2) + m(i-1) of ring 40.
    const int ring = 40;
    // Ring r starts at (2r - 3)² + 1 and has 8(r - 1) cells. For r = 3 that is cells 10 … 25, and
    // t - 1 divisible by 2 picks the odd cells 11 … 25.
    const long long first = (2LL * ring - 3) * (2LL * ring - 3) + 1;
    for (long long t = 0; t < 8LL * (ring - 1); ++t)
        EXPECT_EQ(isCrossCell(first + t), (t - (ring - 2)) % (ring - 1) == 0) << t;
}

TEST(RunChartLabels, counts_follow_the_ring_count)
{
    const auto chart = priceChart(3);
    EXPECT_EQ(chart->count(), 25);
    EXPECT_EQ(chart->entryCount(), 50);
    EXPECT_FALSE(chart->entry(0));
    EXPECT_TRUE(chart->entry(25));
    EXPECT_FALSE(chart->entry(26));
    EXPECT_EQ(priceChart(kMaxRunRings)->entryCount(), 600001LL * 600001 + 1);
}

struct CellSizeCase {
    int rings, start, font, size;
};
class PriceCellSize : public testing::TestWithParam<CellSizeCase> {};

TEST_P(PriceCellSize, grows_with_the_largest_value_the_chart_may_show)
{
    // The cases show a width of 3F + 2 up to a largest value of 1000, 5F up to 10000 and 6F
    // beyond, e.g. 6 × 14 = 84 for the largest chart.
    const CellSizeCase c = GetParam();
    EXPECT_EQ(priceRunCellSize(c.rings, c.start, c.font), c.size);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PriceCellSize,
    testing::Values(CellSizeCase{5, 1, 3, 11},        // 1 + 81 <= 1000: 3F + 2
                    CellSizeCase{5, 919, 4, 14},      // exactly 1000
                    CellSizeCase{5, 950, 3, 15},      // 1031: 5F
                    CellSizeCase{5, 9919, 6, 30},     // exactly 10000
                    CellSizeCase{5, 9950, 3, 18},     // 10031: 6F
                    CellSizeCase{300000, 1, 14, 84}));

TEST(RunChartCells, five_rings_from_one_count_to_81)
{
    const auto chart = priceChart(5);
    for (long long cell = 1; cell <= 81; ++cell)
        EXPECT_EQ(chart->cellText(cell), std::to_string(cell));
    // Cell n shows start + (n - 1) × step: 100 + 2 × 7 = 114.
    EXPECT_EQ(priceRunCellText({5, 100, 7, false}, 3), "114");
}

TEST(RunChartCells, descending_chart_from_five_shows_minus_75_in_the_last_cell)
{
    // Descending, cell n shows start - (n - 1): cell 81 is 5 - 80 = -75.
    const auto chart = priceChart(5, 5, 1, true);
    EXPECT_EQ(chart->cellText(1), "5");
    EXPECT_EQ(chart->cellText(6), "0");
    EXPECT_EQ(chart->cellText(81), "-75");
    // The last cell is 599999² = 359998800001, so the text is 99999 + 359998800000 × 1000, which
    // needs 64-bit arithmetic.
    EXPECT_EQ(priceChart(kMaxRunRings, 99999, 1000)->cellText(spiralCellCount(kMaxRunRings)),
              "359998800099999");
}

TEST(RunChartColours, rings_alternate_sky_blue_and_green_with_a_pink_cross)
{
    const auto chart = priceChart(30);
    // The centre is grey, ring 2 is pink as a cross ring, and from ring 3 off-cross cells take
    // their ring colour.
    EXPECT_EQ(chart->cellColour(1), colors::panelGrey);
    for (long long cell = 2; cell <= 9; ++cell)
        EXPECT_EQ(chart->cellColour(cell), colors::pink) << cell;
    EXPECT_EQ(chart->cellColour(10), colors::skyBlue);   // ring 3, off the cross
    EXPECT_EQ(chart->cellColour(11), colors::pink);      // ring 3, on the row
    EXPECT_EQ(chart->cellColour(26), colors::moneyGreen);  // ring 4
    const long long ring25 = 47 * 47 + 1, ring27 = 51 * 51 + 1;
    EXPECT_EQ(chart->cellColour(ring25), colors::skyBlue);
    EXPECT_EQ(chart->cellColour(ring27), colors::moneyGreen);
    // In ring 27, t = 25 equals r - 2, so the cell is on the cross and stays pink.
    EXPECT_EQ(chart->cellColour(ring27 + 25), colors::pink);  // ring 27 keeps its cross (offset i - 2)
}

TEST(RunChartColours, ring_25_is_sky_blue_on_the_price_chart_and_green_on_the_time_chart)
{
    // Both values are the first cell of their ring: 2 × 23 - 3 = 43 and 2 × 25 - 3 = 47.
    const long long ring23 = 43 * 43 + 1, ring25 = 47 * 47 + 1;
    const auto price = priceChart(25);
    auto in = timeInputs(RunTimeUnit::Day);
    in.rings = 25;
    const auto time = RunChart::time(in, placementAt(19));
    EXPECT_EQ(price->cellColour(ring23), colors::skyBlue);
    EXPECT_EQ(time->cellColour(ring23), colors::skyBlue);
    EXPECT_EQ(price->cellColour(ring25), colors::skyBlue);
    EXPECT_EQ(time->cellColour(ring25), colors::moneyGreen);
}

TEST(RunChartColours, without_the_cross_ring_two_is_green_and_nothing_is_pink)
{
    // With noCross the cross colouring is gone everywhere, yet crossLines still returns its four
    // lines.
    const auto chart = priceChart(30, 1, 1, false, true);
    for (long long cell = 2; cell <= spiralCellCount(30); ++cell)
        ASSERT_NE(chart->cellColour(cell), colors::pink) << cell;
    EXPECT_EQ(chart->cellColour(2), colors::moneyGreen);
    EXPECT_EQ(chart->cellColour(11), colors::skyBlue);
    EXPECT_EQ(chart->crossLines().size(), 4u);
}

TEST(RunChartColours, golden_marks_turn_yellow_and_give_back_ring_colours_not_pink)
{
    const auto chart = priceChart(5);
    // true marks the Fibonacci cells 3 … 55 yellow. Cell 4 keeps its cross pink, and 89 is past
    // the 81 cells of five rings.
    chart->applyGoldenSectionMarks(true);
    for (long long cell : {3, 5, 8, 13, 21, 34, 55})
        EXPECT_EQ(chart->cellColour(cell), colors::yellow) << cell;
    EXPECT_EQ(chart->cellColour(4), colors::pink);
    EXPECT_FALSE(chart->entry(89));
    // false gives marked cells their ring colour, even those on the cross, so 3 and 5 in ring 2
    // come back green.
    chart->applyGoldenSectionMarks(false);
    for (long long cell : {3, 5, 8, 34})
        EXPECT_EQ(chart->cellColour(cell), colors::moneyGreen) << cell;
    for (long long cell : {13, 21, 55})
        EXPECT_EQ(chart->cellColour(cell), colors::skyBlue) << cell;
    // The full list on a chart holding cell 987, for either kind.
    TimeRunInputs days = timeInputs(RunTimeUnit::Day);
    days.rings = 20;
    // Twenty rings hold 39² = 1521 cells, enough for 987, and price and time charts must colour
    // the marks the same way.
    for (const auto& big : {priceChart(20), RunChart::time(days, placementAt(19))}) {
        ASSERT_TRUE(big->hasCell(987));
        big->applyGoldenSectionMarks(false);
        for (long long cell : {3, 5, 8, 34, 89})
            EXPECT_EQ(big->cellColour(cell), colors::moneyGreen) << cell;
        for (long long cell : {13, 21, 55, 144, 233, 377, 610, 987})
            EXPECT_EQ(big->cellColour(cell), colors::skyBlue) << cell;
    }
}

// Test tables live in an unnamed namespace: another test file has a TimeCase of its own, and
// two classes of one name in one program break the one-definition rule (the sanitizer build
// ran one file's vector code on the other's table).
namespace {

struct TimeCase {
    RunTimeUnit unit;
    const char* centre;
    const char* next;
    // Expected texts for cell 1, cell 2 counting up, and cell 2 counting down.
    const char* previous;
};
class TimeCellText : public testing::TestWithParam<TimeCase> {};

TEST_P(TimeCellText, the_example_start_writes_its_centre_and_neighbours_in_the_units_pattern)
{
    const TimeCase c = GetParam();
    EXPECT_EQ(timeRunCellText(timeInputs(c.unit), 1), c.centre);
    EXPECT_EQ(timeRunCellText(timeInputs(c.unit), 2), c.next);
    EXPECT_EQ(timeRunCellText(timeInputs(c.unit, 1, true), 1), c.centre);
    EXPECT_EQ(timeRunCellText(timeInputs(c.unit, 1, true), 2), c.previous);
}

INSTANTIATE_TEST_SUITE_P(
    Units, TimeCellText,
    testing::Values(TimeCase{RunTimeUnit::Minute, "21-09:30", "21-09:31", "21-09:29"},
                    TimeCase{RunTimeUnit::Hour, "3-21-09", "3-21-10", "3-21-08"},
                    TimeCase{RunTimeUnit::Day, "17-3-21", "17-3-22", "17-3-20"},
                    TimeCase{RunTimeUnit::Week, "17-3-21", "17-3-28", "17-3-14"},
                    TimeCase{RunTimeUnit::Month, "2017-3", "2017-4", "2017-2"},
                    TimeCase{RunTimeUnit::Year, "2017", "2018", "2016"}));

}  // namespace

// Each month is added to the start rather than to the month before. Jan 31 gives Feb 28, then Mar
// 31 again, not Mar 28.
TEST(RunChartTime, calendar_months_clip_the_last_day_of_january)
{
    TimeRunInputs in = timeInputs(RunTimeUnit::Month);
    in.start = DateTime::encode(2017, 1, 31, 9, 30);
    EXPECT_EQ(timeRunCellText(in, 2), "2017-2");
    EXPECT_EQ(timeRunCellText(in, 3), "2017-3");
    in.unit = RunTimeUnit::Day;  // the same cells counted in days show the clipped dates
    EXPECT_EQ(in.start.addMonths(1).format("yyyy-mm-dd"), "2017-02-28");
    EXPECT_EQ(in.start.addMonths(2).format("yyyy-mm-dd"), "2017-03-31");
}

TEST(RunChartTime, ninety_minutes_per_cell_reach_eleven_oclock_in_cell_two)
{
    // 09:30 plus 90 minutes is 11:00, and the day stays in the text.
    EXPECT_EQ(timeRunCellText(timeInputs(RunTimeUnit::Minute, 90), 2), "21-11:00");
}

TEST(RunChartTime, unknown_unit_texts_count_in_minutes)
{
    // Any text not matched, empty included, counts as minutes.
    EXPECT_EQ(runTimeUnitFromText("天"), RunTimeUnit::Day);
    EXPECT_EQ(runTimeUnitFromText("年"), RunTimeUnit::Year);
    EXPECT_EQ(runTimeUnitFromText("秒"), RunTimeUnit::Minute);
    EXPECT_EQ(runTimeUnitFromText(""), RunTimeUnit::Minute);
}

TEST(RunChartTime, cells_outside_the_calendar_stay_empty)
{
    // 500 years per cell from 2017: cell 16 is 2017 + 15 × 500 = 9517. Cell 17 would be 10017,
    // past four-digit years, so it stays empty.
    TimeRunInputs in = timeInputs(RunTimeUnit::Year, 500);
    EXPECT_EQ(timeRunCellText(in, 16), "9517");
    EXPECT_EQ(timeRunCellText(in, 17), "");
    in.descending = true;
    // Down four cells is 2017 - 2000 = 17, padded to "0017". Cell 6 would be year -483 and stays
    // empty.
    EXPECT_EQ(timeRunCellText(in, 5), "0017");
    EXPECT_EQ(timeRunCellText(in, 6), "");
    // The last cell of the largest chart, in every unit, neither overflows nor throws.
    const long long last = spiralCellCount(kMaxRunRings);
    for (auto unit : {RunTimeUnit::Minute, RunTimeUnit::Hour, RunTimeUnit::Day, RunTimeUnit::Week,
                      RunTimeUnit::Month, RunTimeUnit::Year})
        for (bool down : {false, true})
            EXPECT_EQ(timeRunCellText(timeInputs(unit, 500, down), last), "");
}

TEST(RunChartPlacementTest, the_centre_cell_sits_16_px_below_the_centre_in_box_coordinates)
{
    // 445 / 2 = 222.5 rounds to the even 222, and an 11-px cell's half, 5.5, rounds to 6.
    const RunChartPlacement p = placeRunChart(504, 445, 11, 3, false);
    EXPECT_EQ(p.centre, (Point{252, 222}));  // 222.5 rounds to even
    // (cx - round(5.5), cy - round(5.5) + 16) in the box, the surface at (1, 14).
    EXPECT_EQ(p.centreCell, (Point{252 - 6 - 1, 222 - 6 + 16 - 14}));
    // For 17-px cells the half, 8.5, rounds to the even 8.
    EXPECT_EQ(placeRunChart(504, 445, 17, 5, false).centreCell.x, 252 - 8 - 1);
}

TEST(RunChartPainting, only_the_cells_meeting_the_area_are_visited_with_their_texts)
{
    const auto chart = priceChart(kMaxRunRings, 1, 1);
    std::vector<ChartLabel> seen;
    const Rect area{0, 0, 504, 445};
    // Only cells meeting the area are visited, even though the chart has 300000 rings.
    chart->forEachIn(area, [&](const ChartLabel& l) { seen.push_back(l); });
    // 11-px cells from x = 245: columns -23 ... 23, rows from y = 218: -20 ... 20.
    EXPECT_EQ(seen.size(), 47u * 41u);
    for (const ChartLabel& l : seen)
        ASSERT_TRUE(l.rect.intersects(area));
    // labelAt hit-tests a point: (250, 220) falls in the centre cell, whose rectangle starts at
    // (245, 218).
    const auto centre = chart->labelAt({250, 220});
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->text, "1");
    EXPECT_EQ(centre->textColor, colors::red);
    EXPECT_EQ(centre->background, colors::panelGrey);
    const auto right = chart->labelAt({245 + 11, 218});
    ASSERT_TRUE(right);
    EXPECT_EQ(right->text, "2");
    EXPECT_EQ(right->rect, (Rect{256, 218, 11, 11}));
    // One cell up and left of the centre holds 5, as in the spiral table.
    EXPECT_EQ(chart->labelAt({245 - 11, 218 - 11})->text, "5");

    const auto small = priceChart(5);
    int visited = 0;
    small->forEachIn(area, [&](const ChartLabel&) { ++visited; });
    EXPECT_EQ(visited, 81);
    // Five rings reach four cells right of the centre, so the fifth column has no label.
    EXPECT_FALSE(small->labelAt({245 + 5 * 11, 218}));
    EXPECT_TRUE(small->labelAt({245 + 4 * 11, 218}));
}

TEST(RunChartPainting, the_cross_lines_reach_half_a_cell_beyond_the_outer_ring)
{
    const auto lines = priceChart(5)->crossLines();
    ASSERT_EQ(lines.size(), 4u);
    // A horizontal line left to right, a vertical one bottom to top, then the two diagonals. Each
    // reaches 5 × 11 = 55 px: four cells to the outer ring's centre, half a cell to its edge, and
    // half a cell more.
    EXPECT_EQ(lines[0].from, (Point{252 - 55, 222}));
    EXPECT_EQ(lines[0].to, (Point{252 + 55, 222}));
    EXPECT_EQ(lines[1].from, (Point{252, 222 + 55}));
    EXPECT_EQ(lines[1].to, (Point{252, 222 - 55}));
    EXPECT_EQ(lines[2].from, (Point{252 + 55, 222 - 55}));
    EXPECT_EQ(lines[3].to, (Point{252 + 55, 222 + 55}));
    for (const ChartLine& l : lines)
        EXPECT_EQ(l.color, colors::yellow);
}

TEST(RunChartPainting, a_fitted_chart_of_300000_rings_is_sampled_one_block_per_two_pixels)
{
    const auto chart = priceChart(kMaxRunRings, 1, 1);
    const Rect bounds = *chart->bounds();
    // 599999 cells of 11 px give 6599989 units per side.
    EXPECT_EQ(bounds.width, (2 * kMaxRunRings - 1) * 11);
    EXPECT_EQ(bounds.height, bounds.width);
    EXPECT_TRUE(bounds.contains({245, 218}));
    // The whole chart in about 500 pixels: each pixel covers 13200 units, each block ~2 pixels.
    const double unitsPerPixel = bounds.width / 500.0;
    long long visited = 0;
    bool anyText = false, allInside = true;
    chart->forEachSampled(bounds, unitsPerPixel, 4 * unitsPerPixel, [&](const ChartLabel& l) {
        ++visited;
        anyText |= !l.text.empty();
        allInside &= l.rect.left >= bounds.left && l.rect.right() <= bounds.right() &&
                     l.rect.top >= bounds.top && l.rect.bottom() <= bounds.bottom();
    });
    // About 250 blocks across about 500 pixels, i.e. one block per two pixels, so the count lies
    // between 200² and 260².
    EXPECT_GT(visited, 200 * 200);
    EXPECT_LT(visited, 260 * 260);
    EXPECT_FALSE(anyText);  // 4-pixel texts in 0.001-pixel cells are not drawn
    EXPECT_TRUE(allInside);

    // At 100 % every cell is visited with its text, as by forEachIn.
    std::vector<std::string> sampled, all;
    const Rect area{0, 0, 504, 445};
    // At scale 1 with a text size of 0, sampling must visit the same cells, in the same order and
    // with the same texts, as forEachIn.
    chart->forEachSampled(area, 1.0, 0.0, [&](const ChartLabel& l) { sampled.push_back(l.text); });
    chart->forEachIn(area, [&](const ChartLabel& l) { all.push_back(l.text); });
    EXPECT_EQ(sampled, all);
}
