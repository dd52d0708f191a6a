/*
 * Checks the Gann square computations: the 13 by 13 spiral that maps each number 1 to 169 to a
 * cell and back, the fixed and Fibonacci shades of its cells, the price square that fills cell n
 * with start + (n − 1) × step, and the time square that fills each cell with a moment counted from
 * a start date. Parameterised tables feed GoogleTest structs. The refusal tests pin both the
 * exception type and its exact text, so input checks must keep their order and messages.
 */
#include "common/errors.h"
#include "common/numbers.h"
#include "grids/fibonacci_marks.h"
#include "grids/gann_square.h"
#include "grids/square_spiral.h"

#include <gtest/gtest.h>

#include <set>

using namespace xhc;

// --- spiral ---------------------------------------------------------------------------------

TEST(SquareSpiral, walks_counter_clockwise_from_the_centre_to_the_bottom_right_corner)
{
    // Row grows downwards, so after 1 at the centre (6, 6) the walk goes right to 2, up to 3, left
    // to 4 and 5, then down. The last ring passes 145 at the top left and 157 at the bottom left
    // before ending at 169 in the bottom right corner.
    const std::pair<int, GridCell> anchors[] = {
        {1, {6, 6}},  {2, {6, 7}},   {3, {5, 7}},    {4, {5, 6}},    {5, {5, 5}},
        {6, {6, 5}},  {7, {7, 5}},   {8, {7, 6}},    {10, {7, 8}},   {13, {4, 8}},
        {145, {0, 0}}, {157, {12, 0}}, {158, {12, 1}}, {169, {12, 12}},
    };
    for (const auto& [n, cell] : anchors)
        EXPECT_EQ(squareCellOf(n), cell) << "spiral number " << n;
}

TEST(SquareSpiral, numbers_every_cell_of_an_odd_square_once_and_inverts_exactly)
{
    // Generic over the container so both the makeSquareSpiral arrays and kSquareSpiral fit. Each
    // cell must lie inside the square and map back to its own 1-based number, and the set size
    // proves no cell repeats.
    const auto check = [](auto cells, int size) {
        std::set<std::pair<int, int>> seen;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const GridCell c = cells[i];
            ASSERT_TRUE(c.row >= 0 && c.row < size && c.col >= 0 && c.col < size);
            seen.insert({c.row, c.col});
            EXPECT_EQ(spiralNumberAt(size, c), static_cast<int>(i) + 1) << "size " << size;
        }
        EXPECT_EQ(seen.size(), cells.size());
    };
    // Sizes 1, 3 and 9 give 1, 9 and 81 cells, so the builder is checked on smaller odd squares as
    // well as the 13 by 13 table.
    check(makeSquareSpiral<1>(1), 1);
    check(makeSquareSpiral<9>(3), 3);
    check(makeSquareSpiral<81>(9), 9);
    check(kSquareSpiral, 13);
}

TEST(SquareSpiral, yellow_cells_are_the_diagonals_and_the_centre_cross)
{
    // Ring k ends at (2k + 1)² and its yellow cells come every k numbers. Ring 1 is 2 to 9, ring 2
    // runs 11, 13, …, 25, and ring 6 runs 127, 133, …, 169, giving eight per ring and 48 in all.
    const std::set<int> yellow{2,   3,   4,   5,   6,   7,   8,   9,   11,  13,  15,  17,
                               19,  21,  23,  25,  28,  31,  34,  37,  40,  43,  46,  49,
                               53,  57,  61,  65,  69,  73,  77,  81,  86,  91,  96,  101,
                               106, 111, 116, 121, 127, 133, 139, 145, 151, 157, 163, 169};
    for (int n = 1; n <= kSquareCellCount; ++n) {
        const CellShade expected =
            n == 1 ? CellShade::Red : yellow.count(n) ? CellShade::Yellow : CellShade::Window;
        EXPECT_EQ(squareFixedShade(kSquareSize, squareCellOf(n)), expected) << n;
    }
}

TEST(FibonacciMarks, sit_on_their_spiral_cells_and_restore_the_fixed_shades)
{
    // The Fibonacci numbers up to 34 fall on yellow cells and 55, 89 and 144 on window cells,
    // which is the shade fibonacciShade must give back when the mark is off.
    const std::tuple<int, GridCell, CellShade> marks[] = {
        {2, {6, 7}, CellShade::Yellow},   {3, {5, 7}, CellShade::Yellow},
        {5, {5, 5}, CellShade::Yellow},   {8, {7, 6}, CellShade::Yellow},
        {13, {4, 8}, CellShade::Yellow},  {21, {8, 4}, CellShade::Yellow},
        {34, {3, 6}, CellShade::Yellow},  {55, {4, 10}, CellShade::Window},
        {89, {3, 11}, CellShade::Window}, {144, {0, 1}, CellShade::Window},
    };
    // Guards the index pairing below: the table and kFibonacciSpiralNumbers must list the same ten
    // numbers in the same order.
    ASSERT_EQ(std::size(marks), kFibonacciSpiralNumbers.size());
    for (std::size_t i = 0; i < std::size(marks); ++i) {
        const auto& [n, cell, unmarked] = marks[i];
        EXPECT_EQ(kFibonacciSpiralNumbers[i], n);
        EXPECT_EQ(squareCellOf(n), cell);
        EXPECT_EQ(fibonacciShade(n, true), CellShade::Fuchsia);
        EXPECT_EQ(fibonacciShade(n, false), unmarked);
    }
}

// --- price square ---------------------------------------------------------------------------

struct PriceCase {
    // Inputs stay as text because ComputePriceSquare parses and checks them itself.
    const char* start;
    const char* step;
    int n;
    const char* text;
};

class PriceSquareTable : public testing::TestWithParam<PriceCase> {};

TEST_P(PriceSquareTable, cell_shows_start_plus_n_minus_one_steps)
{
    const PriceCase& c = GetParam();
    // For start 3000 and step 10, cell 145 is 3000 + 144 × 10 = 4440 and cell 169 is 3000 + 168 ×
    // 10 = 4680.
    const auto texts = ComputePriceSquare(c.start, c.step);
    EXPECT_EQ(texts[static_cast<std::size_t>(c.n - 1)], c.text);
}

// Texts drop trailing zeros ("10.50" shows 10.5), round to two decimals (30.456 shows 30.46), may
// go negative (100 − 168 = −68), and accept surrounding blanks and a plus sign. 524288.01 shows
// 524288 because no 32-bit float lies closer to it.
INSTANTIATE_TEST_SUITE_P(
    Examples, PriceSquareTable,
    testing::Values(PriceCase{"3000", "10", 1, "3000"}, PriceCase{"3000", "10", 2, "3010"},
                    PriceCase{"3000", "10", 145, "4440"}, PriceCase{"3000", "10", 169, "4680"},
                    PriceCase{"3000", "-10", 169, "1320"}, PriceCase{"100", "-1", 169, "-68"},
                    PriceCase{"30.456", "1", 1, "30.46"}, PriceCase{"30.15", "0.01", 169, "31.83"},
                    PriceCase{"524288.01", "1", 1, "524288"}, PriceCase{"10.50", "0", 1, "10.5"},
                    PriceCase{"0.01", "0", 1, "0.01"}, PriceCase{" 3000 ", "+10", 169, "4680"}));

TEST(PriceSquare, step_zero_puts_the_start_into_every_cell)
{
    // With a zero step all 169 texts equal the start, so no cell is skipped or left empty.
    const auto texts = ComputePriceSquare("3000", "0");
    for (const std::string& t : texts)
        EXPECT_EQ(t, "3000");
}

TEST(PriceSquare, start_outside_zero_to_a_million_is_refused_naming_the_range)
{
    // 999999.99 becomes 1000000 as a 32-bit float.
    for (const char* start : {"999999.99", "0", "-5", "1000000", "1e40"}) {
        try {
            // 0 and −5 fall below the range and 1e40 overflows a 32-bit float. Each must raise
            // UserMessage with the one range text; reaching ADD_FAILURE means the start was
            // accepted.
            ComputePriceSquare(start, "10");
            ADD_FAILURE() << start;
        } catch (const UserMessage& e) {
            EXPECT_STREQ(e.what(), "起始点位须大于0且小于1000000，请重新输入");
        }
    }
}

TEST(PriceSquare, empty_or_non_numeric_inputs_are_refused_with_their_texts)
{
    // Folds the outcome into one string so a single comparison tells a UserMessage from a
    // ConversionError and from acceptance.
    const auto messageOf = [](const char* start, const char* step) -> std::string {
        try {
            ComputePriceSquare(start, step);
        } catch (const UserMessage& e) {
            return std::string("message: ") + e.what();
        } catch (const ConversionError& e) {
            return std::string("error: ") + e.what();
        }
        return "accepted";
    };
    EXPECT_EQ(messageOf("", "10"), "message: 请输入正确的价格");
    EXPECT_EQ(messageOf("3000", ""), "message: 请输入正确的价格");
    // An empty step wins over a non-numeric start, so emptiness of both fields is checked before
    // either is parsed.
    EXPECT_EQ(messageOf("abc", ""), "message: 请输入正确的价格");
    EXPECT_EQ(messageOf("abc", "10"), "error: 'abc' is not a valid floating point value");
    // A decimal comma is not accepted; only a dot separates the fraction.
    EXPECT_EQ(messageOf("3000", "1,5"), "error: '1,5' is not a valid floating point value");
    // A step no 32-bit float holds would make even the centre undefined.
    EXPECT_EQ(messageOf("3000", "1e39"), "message: 步长超出允许范围，请输入较小的步长");
    EXPECT_EQ(messageOf("3000", "1e38"), "accepted");
}

// --- time square ----------------------------------------------------------------------------

struct TimeCase {
    // Used by the suite's name generator to label each generated case.
    const char* name;
    SquareUnit unit;
    const char* interval;
    int n;
    const char* text;
};

class TimeSquareTable : public testing::TestWithParam<TimeCase> {};

TEST_P(TimeSquareTable, cell_shows_the_start_plus_n_minus_one_intervals)
{
    const TimeCase& c = GetParam();
    // Every case starts on 2017-03-21 at midnight, and a full square holds 169 texts, none past
    // the year 9999.
    const auto square = ComputeTimeSquare(DateTime::encode(2017, 3, 21), c.interval, c.unit);
    ASSERT_EQ(square.texts.size(), 169u);
    EXPECT_FALSE(square.pastYear9999);
    EXPECT_EQ(square.texts[static_cast<std::size_t>(c.n - 1)], c.text);
}

// Expands to four cases for cells 1, 2, 3 and 169, named NAME_1 and so on, so the last case covers
// 168 whole intervals.
#define TIME_ROWS(NAME, UNIT, INTERVAL, T1, T2, T3, T169)                                  \
    TimeCase{NAME "_1", SquareUnit::UNIT, INTERVAL, 1, T1},                                 \
        TimeCase{NAME "_2", SquareUnit::UNIT, INTERVAL, 2, T2},                             \
        TimeCase{NAME "_3", SquareUnit::UNIT, INTERVAL, 3, T3},                             \
        TimeCase{NAME "_169", SquareUnit::UNIT, INTERVAL, 169, T169}

// 168 × 10 minutes is 28 hours, giving 22-04:00, and 168 hours is seven days, giving 3-28-00. 168
// days lands on 17-9-5, 504 days on 18-8-7 and 1176 days (168 weeks) on 20-6-9. 168 months is 14
// years, giving 2031-3.
INSTANTIATE_TEST_SUITE_P(
    FromTheSpringEquinox2017, TimeSquareTable,
    testing::Values(TIME_ROWS("minutes_10", Minute, "10", "21-00:00", "21-00:10", "21-00:20", "22-04:00"),
                    TIME_ROWS("hours_1", Hour, "1", "3-21-00", "3-21-01", "3-21-02", "3-28-00"),
                    TIME_ROWS("days_1", Day, "1", "17-3-21", "17-3-22", "17-3-23", "17-9-5"),
                    TIME_ROWS("days_3", Day, "3", "17-3-21", "17-3-24", "17-3-27", "18-8-7"),
                    TIME_ROWS("weeks_1", Week, "1", "17-3-21", "17-3-28", "17-4-4", "20-6-9"),
                    TIME_ROWS("months_1", Month, "1", "2017-3", "2017-4", "2017-5", "2031-3"),
                    TIME_ROWS("years_1", Year, "1", "2017", "2018", "2019", "2185")),
    [](const testing::TestParamInfo<TimeCase>& info) { return std::string(info.param.name); });

TEST(TimeSquare, minutes_carry_the_start_time_over_midnight)
{
    // Five minutes a cell adds 168 × 5 = 840 minutes, 14 hours, to 18:46 for the last cell. This
    // crosses midnight into day 22 and keeps the 46 minutes.
    const auto square =
        ComputeTimeSquare(DateTime::encode(2017, 3, 21, 18, 46), "5", SquareUnit::Minute);
    EXPECT_EQ(square.texts.front(), "21-18:46");
    EXPECT_EQ(square.texts.back(), "22-08:46");
}

TEST(TimeSquare, months_are_counted_from_the_start_and_clip_the_day)
{
    const DateTime start = DateTime::encode(2016, 1, 31, 9, 30);
    const char* expected[] = {"2016-01-31 09:30", "2016-02-29 09:30", "2016-03-31 09:30",
                              "2016-04-30 09:30", "2017-02-28 09:30"};
    // Each offset k is added to the start, not to the previous cell, so day 31 returns in March
    // after being clipped to 29 in February. Thirteen months from January 2016 lands on 28
    // February 2017.
    const int k[] = {0, 1, 2, 3, 13};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(squareMoment(start, k[i], 1, SquareUnit::Month).format("yyyy-mm-dd hh:nn"),
                  expected[i]);
    // A year added to 29 February clips to 28 February in a common year.
    EXPECT_EQ(squareMoment(DateTime::encode(2016, 2, 29), 1, 1, SquareUnit::Year).format("yyyy-m-d"),
              "2017-2-28");
}

TEST(TimeSquare, year_interval_50_stops_at_the_first_cell_past_9999)
{
    // 2017 + 50 × 159 = 9967 is the last cell inside the calendar, and the next would be 10017.
    // The square therefore stops at 160 texts and sets pastYear9999 instead of throwing.
    const auto square = ComputeTimeSquare(DateTime::encode(2017, 3, 21), "50", SquareUnit::Year);
    EXPECT_TRUE(square.pastYear9999);
    ASSERT_EQ(square.texts.size(), 160u);
    EXPECT_EQ(square.texts.back(), "9967");
}

TEST(TimeSquare, fixed_unit_intervals_past_9999_are_refused_before_any_cell)
{
    const DateTime start = DateTime::encode(2017, 3, 21);
    // Splitting the days left until 9999-12-31 over the 168 intervals between cells 1 and 169
    // gives the largest day interval that still fits. The last cell then shows year 99 in its
    // two-digit form, and one day more is refused.
    const std::int64_t daysLeft = daysFromCivil(9999, 12, 31) - daysFromCivil(2017, 3, 21);
    const std::string largest = std::to_string(daysLeft / 168);
    const auto fits = ComputeTimeSquare(start, largest, SquareUnit::Day);
    EXPECT_EQ(fits.texts.back().substr(0, 3), "99-");
    const std::string tooLarge = std::to_string(daysLeft / 168 + 1);
    // 999999 hours or weeks a cell overshoot 9999 by far. For these fixed units the refusal is a
    // UserMessage raised up front, unlike the year case above, which returns a shortened square.
    for (const auto& [interval, unit] : {std::pair{tooLarge, SquareUnit::Day},
                                         std::pair{std::string("999999"), SquareUnit::Hour},
                                         std::pair{std::string("999999"), SquareUnit::Week}}) {
        try {
            ComputeTimeSquare(start, interval, unit);
            ADD_FAILURE() << interval;
        } catch (const UserMessage& e) {
            EXPECT_STREQ(e.what(), "时间间隔太大，四方形的时间将超过9999年，请输入较小的时间间隔");
        }
    }
    // 999999 minutes a cell stay well inside the calendar.
    EXPECT_EQ(ComputeTimeSquare(start, "999999", SquareUnit::Minute).texts.size(), 169u);
}

TEST(TimeSquare, checks_the_interval_in_the_windows_order)
{
    const DateTime start = DateTime::encode(2017, 3, 21);
    // Empty comes first, whatever the unit box holds.
    EXPECT_THROW(ComputeTimeSquare(start, "", std::nullopt), UserMessage);
    EXPECT_THROW(ComputeTimeSquare(start, "", SquareUnit::Day), UserMessage);
    // No unit, then out of range: each refused with the accepted choices.
    const auto messageOf = [&](const char* interval, std::optional<SquareUnit> unit) {
        try {
            ComputeTimeSquare(start, interval, unit);
        } catch (const UserMessage& e) {
            return std::string(e.what());
        }
        return std::string("accepted");
    };
    EXPECT_EQ(messageOf("10", std::nullopt), "请选择时间单位：分钟、小时、天、周、月或年");
    // Even a non-numeric interval gets the unit message, so the unit is checked before the
    // interval is parsed.
    EXPECT_EQ(messageOf("abc", std::nullopt), "请选择时间单位：分钟、小时、天、周、月或年");
    // Zero, negatives and values above 999999 all get the one range message.
    for (const char* interval : {"0", "-10", "1000000"})
        EXPECT_EQ(messageOf(interval, SquareUnit::Day), "时间间隔须为1到999999之间的整数，请重新输入")
            << interval;
    try {
        // A fraction is not rounded: parsing as an integer fails with a ConversionError naming the
        // text.
        ComputeTimeSquare(start, "1.5", SquareUnit::Day);
        ADD_FAILURE();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'1.5' is not a valid integer value");
    }
}

TEST(TimeSquare, unit_comes_from_the_box_text_else_from_the_selected_item)
{
    // Box text that names a unit wins even over an index naming another (index 4 with the minute
    // text gives Minute). Text naming no unit falls back to the index, 2 giving Day, and with
    // index −1 there is no unit.
    EXPECT_EQ(squareUnitFrom("周", -1), SquareUnit::Week);
    EXPECT_EQ(squareUnitFrom("分钟", 4), SquareUnit::Minute);
    EXPECT_EQ(squareUnitFrom("每天", 2), SquareUnit::Day);
    EXPECT_EQ(squareUnitFrom("每天", -1), std::nullopt);
    EXPECT_EQ(squareUnitFrom("", -1), std::nullopt);
}
