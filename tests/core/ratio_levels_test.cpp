/*
 * Checks the ratio calculator. ComputeLowLevels, ComputeHighLevels and ComputeRetracement take
 * price text and return levels in ascending order, each with its text formatted to cents;
 * findLevel picks one level by its label. Prices must be above 0 and below 1000000. Empty fields
 * and a low not below the high throw UserMessage with fixed messages, while malformed numbers let
 * ConversionError through.
 */
#include "common/errors.h"
#include "common/numbers.h"
#include "ratios/ratio_levels.h"

#include <gtest/gtest.h>

namespace {

// Collects each level's text in order, so whole lists can be compared at once.
std::vector<std::string> texts(const std::vector<xhc::Level>& levels)
{
    std::vector<std::string> out;
    for (const auto& l : levels)
        out.push_back(l.text);
    return out;
}

using Texts = std::vector<std::string>;

}  // namespace

TEST(RatioLevels, low_of_10_gives_the_multiples_in_ascending_order)
{
    // Multiples of the low from 1 to 3 in steps of 0.25, then 4, 5 and 6.
    EXPECT_EQ(texts(xhc::ComputeLowLevels("10")),
              (Texts{"10", "12.5", "15", "17.5", "20", "22.5", "25", "27.5", "30", "40", "50", "60"}));
}

TEST(RatioLevels, a_low_held_as_float_rounds_above_the_decimal_value)
{
    // The low is held as a float, so 10.1 × 1.25 rounds to 12.63 and 10.1 × 1.75 to 17.68, above
    // the exact decimal 12.625 and 17.675.
    const auto levels = xhc::ComputeLowLevels("10.1");
    EXPECT_EQ(xhc::findLevel(levels, "1.25L")->text, "12.63");
    EXPECT_EQ(xhc::findLevel(levels, "1.75L")->text, "17.68");
}

TEST(RatioLevels, high_multipliers_are_decimal_constants)
{
    // 3.3, 13.3 and 16.7 come from constants such as 1.33 and 1.67; exact thirds would be written
    // 3.33 and 13.33.
    EXPECT_EQ(texts(xhc::ComputeHighLevels("10")),
              (Texts{"2.5", "3.3", "5", "7.5", "10", "12.5", "13.3", "15", "16.7", "17.5", "20", "25",
                     "30"}));
}

TEST(RatioLevels, retracement_of_20_over_10)
{
    // Between 10 and 20 the levels are eighths and thirds of the range: 11.25 is one eighth up,
    // 13.33 one third and 16.67 two thirds.
    EXPECT_EQ(texts(xhc::ComputeRetracement("20", "10")),
              (Texts{"10", "11.25", "12.5", "13.33", "13.75", "15", "16.25", "16.67", "17.5", "18.75",
                     "20"}));
}

TEST(RatioLevels, exact_halves_of_a_cent_go_to_the_even_cent)
{
    // A range of 0.5 puts 1/4 at 20.125 and 3/4 at 20.375, both exact binary halves, so they go to
    // the even cent.
    const auto levels = xhc::ComputeRetracement("20.5", "20");
    EXPECT_EQ(xhc::findLevel(levels, "1/4R")->text, "20.12");
    EXPECT_EQ(xhc::findLevel(levels, "3/4R")->text, "20.38");
}

TEST(RatioLevels, index_levels_up_to_a_million_are_accepted)
{
    // 12345 × 1.25 = 15431.25, five integer digits with two decimals.
    EXPECT_EQ(xhc::findLevel(xhc::ComputeLowLevels("12345"), "1.25L")->text, "15431.25");
    EXPECT_EQ(xhc::findLevel(xhc::ComputeHighLevels("999999"), "H")->text, "999999");
    EXPECT_EQ(xhc::findLevel(xhc::ComputeRetracement("20000", "10000"), "1/2R")->text, "15000");
}

TEST(RatioLevels, prices_outside_0_to_a_million_are_refused_naming_the_range)
{
    // Returns the thrown message, or "accepted" when the call does not throw.
    const auto messageOf = [](auto compute) {
        try {
            compute();
        } catch (const xhc::UserMessage& e) {
            return std::string(e.what());
        }
        return std::string("accepted");
    };
    const std::string refused = "价格须大于0且小于1000000，请重新输入";
    // Both bounds are exclusive, 1e308 is refused by the range check, and either retracement
    // argument may be the one out of range.
    EXPECT_EQ(messageOf([] { return xhc::ComputeLowLevels("1000000"); }), refused);
    EXPECT_EQ(messageOf([] { return xhc::ComputeLowLevels("0"); }), refused);
    EXPECT_EQ(messageOf([] { return xhc::ComputeHighLevels("1e308"); }), refused);
    EXPECT_EQ(messageOf([] { return xhc::ComputeRetracement("20", "0"); }), refused);
    EXPECT_EQ(messageOf([] { return xhc::ComputeRetracement("2000000", "10"); }), refused);
}

TEST(RatioLevels, refusals_carry_the_user_message)
{
    struct Case {
        const char* high;
        const char* low;
        const char* message;
    } cases[] = {
        {"10", "10", "低点价格不能高于高点价格，请重新输入"},
        {"10", "20", "低点价格不能高于高点价格，请重新输入"},
        {"20", "", "请输入正确的价格"},
        {"", "10", "请输入正确的价格"},
    };
    for (const Case& c : cases) {
        try {
            xhc::ComputeRetracement(c.high, c.low);
            ADD_FAILURE() << c.high << " " << c.low;
        } catch (const xhc::UserMessage& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_THROW(xhc::ComputeLowLevels(""), xhc::UserMessage);
    // "1..2" is text that fails to parse, not an empty field, so ConversionError comes through
    // instead of UserMessage.
    EXPECT_THROW(xhc::ComputeLowLevels("1..2"), xhc::ConversionError);
}
