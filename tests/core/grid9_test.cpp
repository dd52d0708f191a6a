/*
 * Checks the nine by nine grid: its numbering, which climbs each column from the bottom left, and
 * the price and date texts that fill cells 1 to 81 from a start and a step. It also fixes the
 * exception type and text that each bad input must raise.
 */
#include "common/errors.h"
#include "common/numbers.h"
#include "grids/grid9.h"

#include <gtest/gtest.h>

using xhc::DateTime;

struct GridCell {
    int n;
    const char* text;
};

TEST(Grid9Numbering, runs_up_each_column_from_the_bottom_left)
{
    EXPECT_EQ(xhc::grid9PositionOf(1).row, 8);
    EXPECT_EQ(xhc::grid9PositionOf(1).column, 0);
    EXPECT_EQ(xhc::grid9PositionOf(9).row, 0);
    EXPECT_EQ(xhc::grid9PositionOf(10).column, 1);
    // Every number must map to a cell and back to itself, and exactly 32 of the 81 come out
    // yellow.
    int yellow = 0;
    for (int n = 1; n <= 81; ++n) {
        const auto p = xhc::grid9PositionOf(n);
        EXPECT_EQ(xhc::grid9NumberAt(p.row, p.column), n);
        yellow += xhc::grid9ColourOf(n) == xhc::Grid9Colour::Yellow;
    }
    EXPECT_EQ(yellow, 32);
}

TEST(Grid9Prices, start_3000_step_10_climbs_column_by_column)
{
    const auto texts = xhc::grid9Prices("3000", "10");
    // Cell n shows start + (n − 1) × step, so cell 41 is 3000 + 400 and cell 81 is 3000 + 800. A
    // −10 step ends at 2200, and 30.15 with 0.01 ends at 30.95.
    for (const GridCell c :
         {GridCell{1, "3000"}, {2, "3010"}, {9, "3080"}, {10, "3090"}, {41, "3400"}, {81, "3800"}})
        EXPECT_EQ(texts[c.n - 1], c.text) << "cell " << c.n;
    EXPECT_EQ((xhc::grid9Prices("3000", "-10"))[80], "2200");
    EXPECT_EQ((xhc::grid9Prices("30.15", "0.01"))[80], "30.95");
}

TEST(Grid9Prices, refuses_empty_non_numeric_and_out_of_range_starts)
{
    EXPECT_THROW(xhc::grid9Prices("", "10"), xhc::UserMessage);
    EXPECT_THROW(xhc::grid9Prices("3000", ""), xhc::UserMessage);
    EXPECT_THROW(xhc::grid9Prices("abc", "10"), xhc::ConversionError);
    // 999999.99 is 1 000 000 as a 32-bit float.
    for (const char* start : {"0", "1000000", "999999.99"}) {
        try {
            xhc::grid9Prices(start, "10");
            ADD_FAILURE() << start;
        } catch (const xhc::UserMessage& e) {
            EXPECT_STREQ(e.what(), "起始点位须大于0且小于1000000，请重新输入");
        }
    }
}

TEST(Grid9Dates, every_ten_days_from_the_fourth_of_february_2017)
{
    const auto texts = xhc::grid9Dates(DateTime::encode(2017, 2, 4, 18, 46, 27), "10");
    // Cells step ten days from 2017-02-04 and show yy/m/d without the time of day. Cell 81 is 800
    // days on, two 365-day years plus 70 days, giving 2019-04-15.
    for (const GridCell c : {GridCell{1, "17/2/4"},
                             {2, "17/2/14"},
                             {9, "17/4/25"},
                             {10, "17/5/5"},
                             {41, "18/3/11"},
                             {81, "19/4/15"}})
        EXPECT_EQ(texts[c.n - 1], c.text) << "cell " << c.n;
}

TEST(Grid9Dates, refuses_what_is_not_a_whole_number_of_days)
{
    const DateTime start = DateTime::encode(2017, 2, 4);
    EXPECT_THROW(xhc::grid9Dates(start, ""), xhc::UserMessage);
    try {
        // A whole number written with a decimal point is still refused as not an integer.
        xhc::grid9Dates(start, "10.0");
        FAIL();
    } catch (const xhc::ConversionError& e) {
        EXPECT_STREQ(e.what(), "'10.0' is not a valid integer value");
    }
    for (const char* interval : {"0", "-3", "1000000"}) {
        try {
            xhc::grid9Dates(start, interval);
            ADD_FAILURE() << interval;
        } catch (const xhc::UserMessage& e) {
            EXPECT_STREQ(e.what(), "时间间隔须为1到999999之间的整数，请重新输入");
        }
    }
    // 80 x 999 999 days passes the year 9999: refused as a whole.
    EXPECT_THROW(xhc::grid9Dates(start, "999999"), xhc::DateRangeError);
}

TEST(Grid9Dates, the_start_cell_mirror_keeps_its_trailing_blank)
{
    // The two-digit year keeps its leading zero while month and day do not.
    EXPECT_EQ(xhc::grid9StartDateText(DateTime::encode(2017, 3, 21, 18, 46, 27)), "17/3/21 ");
    EXPECT_EQ(xhc::grid9StartDateText(DateTime::encode(2005, 1, 9)), "05/1/9 ");
}
