/*
 * Checks the per-market parameters that the grid and square tools keep in an IniFile. A key is a
 * market position followed by a field name, and a missing key reads as the field's default.
 * Whole-number fields are normalised, and a deleted market's keys are shifted down. The stored
 * date and time texts are checked with their error messages. withPositions fills positions -1 up
 * to count-1, and price reads a price field from the 99格 price markets.
 */
#include "common/numbers.h"
#include "grids/market_params.h"

#include <gtest/gtest.h>

using xhc::IniFile;

namespace {

const std::string kSection = "99格";

IniFile withPositions(int count)
{
    IniFile ini;
    for (int p = -1; p < count; ++p) {
        // Position p gets price 1000*(p+2) and step p+2: -1 gives 1000 and 1, and 2 gives 4000 and
        // 4.
        ini.setValue(kSection, xhc::marketKey(p, "点位"), std::to_string(1000 * (p + 2)));
        ini.setValue(kSection, xhc::marketKey(p, "步长"), std::to_string(p + 2));
    }
    return ini;
}

std::string price(const IniFile& ini, int p)
{
    return xhc::loadMarketParam(ini, xhc::kGrid9PriceMarkets, p, "点位");
}

} // namespace

TEST(MarketParams, keys_carry_the_position_and_missing_keys_read_as_their_defaults)
{
    IniFile ini;
    const std::string values[] = {"3000", "10"};
    // The values are taken in field order, price then step, and are stored under position -1.
    xhc::storeMarketParams(ini, xhc::kGrid9PriceMarkets, -1, values);
    EXPECT_EQ(ini.toBytes(), "[99格]\r\n-1点位=3000\r\n-1步长=10\r\n");
    // Position 0 has no keys, so each field returns its own default.
    EXPECT_EQ(price(ini, 0), "10");
    EXPECT_EQ(xhc::loadMarketParam(ini, xhc::kGrid9TimeMarkets, 0, "时间间隔"), "10");
    EXPECT_EQ(xhc::loadMarketParam(ini, xhc::kGrid9TimeMarkets, 0, "起始时间"), "2017/02/04");
    EXPECT_EQ(xhc::loadMarketParam(ini, xhc::kSquareMarkets, 0, "单位"), "分钟");
}

// Intervals go into boxes that take whole numbers: a stored "10.0" (the default files kept
// before) reads back as 10; what is no whole number stays for the computation to report.
TEST(MarketParams, whole_number_keys_read_back_as_whole_numbers)
{
    IniFile ini;
    const std::pair<const char*, const char*> cases[] = {
        {"10.0", "10"}, {" 7 ", "7"}, {"-3.0", "-3"}, {"1e1", "10"}, {"1.5", "1.5"},
        {"abc", "abc"}, {"1e20", "1e20"}, {"", ""}};
    for (const auto& [stored, loaded] : cases) {
        ini.setValue("99格", "0时间间隔", stored);
        EXPECT_EQ(xhc::loadMarketParam(ini, xhc::kGrid9TimeMarkets, 0, "时间间隔"), loaded) << stored;
        ini.setValue("江恩四方形", "0间隔", stored);
        EXPECT_EQ(xhc::loadMarketParam(ini, xhc::kSquareMarkets, 0, "间隔"), loaded) << stored;
    }
    ini.setValue("99格", "0点位", "10.0");
    // The price field is not a whole-number field, so "10.0" is kept as written.
    EXPECT_EQ(price(ini, 0), "10.0");
}

struct DeleteCase {
    const char* name;
    int deleted;
    int count;
    std::vector<std::string> expected; // prices at positions 0..count-1 afterwards
};

class DeleteShift : public testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteShift, every_market_keeps_its_own_inputs)
{
    const DeleteCase& c = GetParam();
    IniFile ini = withPositions(c.count);
    EXPECT_TRUE(
        xhc::shiftMarketParamsAfterDelete(ini, xhc::kGrid9PriceMarkets, c.deleted, c.count));
    // Keys above the deleted position move down one and the last position is left empty; "middle"
    // turns 2000,3000,4000 into 2000,4000,10.
    for (int p = 0; p < c.count; ++p)
        EXPECT_EQ(price(ini, p), c.expected[static_cast<std::size_t>(p)]) << "position " << p;
    EXPECT_FALSE(ini.contains(kSection, xhc::marketKey(c.count - 1, "步长")));
    EXPECT_EQ(price(ini, -1), "1000"); // inputs stored with nothing selected stay
}

INSTANTIATE_TEST_SUITE_P(Positions, DeleteShift,
                         testing::Values(DeleteCase{"middle", 1, 3, {"2000", "4000", "10"}},
                                         DeleteCase{"first", 0, 3, {"3000", "4000", "10"}},
                                         DeleteCase{"last", 2, 3, {"2000", "3000", "10"}},
                                         DeleteCase{"only", 0, 1, {"10"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MarketParams, a_gap_in_the_stored_inputs_moves_up_as_a_gap)
{
    IniFile ini = withPositions(3);
    // Position 2 now has a step but no price.
    ini.remove(kSection, "2点位");
    xhc::shiftMarketParamsAfterDelete(ini, xhc::kGrid9PriceMarkets, 0, 3);
    EXPECT_EQ(price(ini, 0), "3000");
    EXPECT_EQ(price(ini, 1), "10");
    // After deleting 0, position 1 has no price and reads the default, but it holds the step 4
    // moved down from position 2.
    EXPECT_EQ(xhc::loadMarketParam(ini, xhc::kGrid9PriceMarkets, 1, "步长"), "4");
    IniFile untouched = withPositions(2);
    // Deleting position -1 shifts nothing and returns false.
    EXPECT_FALSE(xhc::shiftMarketParamsAfterDelete(untouched, xhc::kGrid9PriceMarkets, -1, 2));
}

TEST(StoredDates, are_written_with_a_four_digit_year_whatever_the_locale)
{
    const auto t = xhc::DateTime::encode(2017, 2, 4, 9, 5, 7);
    // The year is padded to four digits and a space follows the date; month and day are not
    // padded, and the time is zero-padded.
    EXPECT_EQ(xhc::formatStoredDate(t), "2017/2/4 ");
    EXPECT_EQ(xhc::formatStoredTime(t), "09:05:07");
    EXPECT_EQ(xhc::formatStoredDate(xhc::DateTime::encode(5, 12, 31)), "0005/12/31 ");
}

struct DateText {
    const char* text;
    int year, month, day;
};

class StoredDateReading : public testing::TestWithParam<DateText> {};

TEST_P(StoredDateReading, accepts_slashes_and_iso_dates)
{
    const auto& c = GetParam();
    const xhc::CivilDate d = xhc::parseStoredDateTime(c.text).date();
    EXPECT_EQ(d.year, c.year);
    EXPECT_EQ(d.month, c.month);
    EXPECT_EQ(d.day, c.day);
}

// Slashes with or without padding, ISO dashes, a trailing time, and a 'T' separator are all
// accepted.
INSTANTIATE_TEST_SUITE_P(Texts, StoredDateReading,
                         testing::Values(DateText{"2017/2/4 ", 2017, 2, 4},
                                         DateText{"2017/02/04", 2017, 2, 4},
                                         DateText{"2017-02-04", 2017, 2, 4},
                                         DateText{"2024/2/29 9:30:00", 2024, 2, 29},
                                         DateText{"2017-02-04T09:30", 2017, 2, 4}));

TEST(StoredDates, unreadable_texts_name_themselves_in_the_error)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"17/2/4", "'17/2/4' is not a valid date and time"},
        {"2017/2/30", "'2017/2/30' is not a valid date and time"},
        {"2017/2-4", "'2017/2-4' is not a valid date and time"},
        {"2017/2/4 25:00", "'2017/2/4 25:00' is not a valid date and time"},
        {"", "'' is not a valid date and time"},
    };
    for (const auto& c : cases) {
        try {
            xhc::parseStoredDateTime(c.text);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const xhc::ConversionError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    // parseStoredDate refuses text that carries a time; parseStoredTime accepts a time without
    // seconds.
    EXPECT_THROW(xhc::parseStoredDate("2017/3/21 0:00:00"), xhc::ConversionError);
    EXPECT_EQ(xhc::parseStoredDate("2017/3/21").day, 21);
    EXPECT_EQ(xhc::parseStoredTime("0:00:00").hour, 0);
    EXPECT_EQ(xhc::parseStoredTime("18:46").minute, 46);
    try {
        xhc::parseStoredTime("9:6o:00");
        ADD_FAILURE();
    } catch (const xhc::ConversionError& e) {
        EXPECT_STREQ(e.what(), "'9:6o:00' is not a valid time");
    }
}

// A value of 100 KB in a parameter file is quoted by an excerpt, not whole, in its message.
TEST(StoredDates, a_huge_unreadable_text_is_quoted_by_an_excerpt)
{
    const std::string huge(100000, '9');
    // The unary + turns each lambda into a plain function pointer, so both have one type and fit
    // in a single list.
    for (const auto& parse : {+[](std::string_view t) { (void)xhc::parseStoredDate(t); },
                              +[](std::string_view t) { (void)xhc::parseFloat(t); }}) {
        try {
            parse(huge);
            FAIL();
        } catch (const xhc::ConversionError& e) {
            const std::string what = e.what();
            // The 100000-byte text is cut to an excerpt that ends in an ellipsis, keeping the
            // message under 200 bytes.
            EXPECT_LT(what.size(), 200u) << what.substr(0, 200);
            EXPECT_EQ(what.rfind("'99999", 0), 0u);
            EXPECT_NE(what.find("…' is not a valid"), std::string::npos) << what.substr(0, 200);
        }
    }
}
