/*
 * Pins down the number helpers in common/numbers.h. FormatLevel writes a long double to at most
 * two decimals, rounding halves to the even cent. parseFloat and parseInt accept only complete
 * decimal text and throw ConversionError naming the quoted input otherwise. rnd rounds halves to
 * even. Reading and writing must not change under a decimal-comma C locale.
 */
#include "common/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

struct LevelCase {
    long double value;
    const char* text;
};

class FormatLevelTable : public testing::TestWithParam<LevelCase> {};

// Each value is rounded to cents and trailing zeros are dropped, so 12.50 is written "12.5".
// -0.001 comes out as "0", not "-0". Exact binary halves such as 20.125 go to the even cent,
// 20.12. The float 10.1 is a little above 10.1, so 10.1f × 1.25 lies above 12.625 and gives 12.63.
TEST_P(FormatLevelTable, rounds_to_cents_half_to_even)
{
    EXPECT_EQ(xhc::FormatLevel(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatLevelTable,
    testing::Values(LevelCase{10.0L, "10"}, LevelCase{12.5L, "12.5"}, LevelCase{16.6666L, "16.67"},
                    LevelCase{-68.0L, "-68"}, LevelCase{20.125L, "20.12"},
                    LevelCase{20.375L, "20.38"}, LevelCase{-0.001L, "0"},
                    LevelCase{static_cast<long double>(10.1f) * 1.25L, "12.63"},
                    LevelCase{static_cast<long double>(10.1f) * 1.75L, "17.68"},
                    LevelCase{15.0L * 0.667L, "10"}, LevelCase{1e15L, "1E15"},
                    LevelCase{999999.99L, "999999.99"}));

TEST(ParseFloat, accepts_decimal_text_only)
{
    EXPECT_EQ(xhc::parseFloat("10.5"), 10.5L);
    EXPECT_EQ(xhc::parseFloat(" -3 "), -3.0L);
    EXPECT_EQ(xhc::parseFloat(".5"), 0.5L);
    EXPECT_EQ(xhc::parseFloat("1e3"), 1000.0L);
    // Surrounding blanks are accepted (see " -3 "), but an empty string, a blank inside the
    // number, a comma decimal, hex, inf, nan and a dangling exponent are all refused.
    for (const char* bad : {"", "abc", "1.2.3", "inf", "nan", "0x10", "1,5", "1e", "-", "1 2"}) {
        try {
            xhc::parseFloat(bad);
            ADD_FAILURE() << bad;
        } catch (const xhc::ConversionError& e) {
            // The message quotes the input exactly, empty input included, so the expected text is
            // built from the same string.
            EXPECT_EQ(e.what(), "'" + std::string(bad) + "' is not a valid floating point value");
        }
    }
}

TEST(ParseInt, accepts_32_bit_decimal_integers)
{
    EXPECT_EQ(xhc::parseInt("-10"), -10);
    EXPECT_EQ(xhc::parseInt("2147483647"), 2147483647);
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    EXPECT_EQ(xhc::parseInt("-2147483648"), -2147483647 - 1);
    // 2147483648 is one past the 32-bit maximum and must be refused rather than wrapped; a lone
    // sign is refused too.
    for (const char* bad : {"", "10.0", "2147483648", "1e3", "abc", "+"})
        EXPECT_THROW(xhc::parseInt(bad), xhc::ConversionError) << bad;
    try {
        // Only the message text is checked here; the refusal itself is asserted by the loop above.
        xhc::parseInt("10.0");
    } catch (const xhc::ConversionError& e) {
        EXPECT_STREQ(e.what(), "'10.0' is not a valid integer value");
    }
}

TEST(Rnd, rounds_halves_to_even)
{
    // Halves go to the even neighbour in both signs: 2.5 → 2, 3.5 → 4, -2.5 → -2.
    EXPECT_EQ(xhc::rnd(2.5L), 2);
    EXPECT_EQ(xhc::rnd(3.5L), 4);
    EXPECT_EQ(xhc::rnd(-2.5L), -2);
    EXPECT_EQ(xhc::rnd(126.6L), 127);
}

// The window runs with the desktop's locale as the C library's global one; a decimal comma
// there must change neither what a typed number means nor how a result is written.
TEST(Numbers, read_and_write_the_same_under_a_comma_locale)
{
    // The name is copied into a std::string because the pointer setlocale returns may be
    // overwritten by the next call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed (scripts/locales.sh generates it)";
    EXPECT_EQ(xhc::parseFloat("12.5"), 12.5L);
    EXPECT_THROW(xhc::parseFloat("12,5"), xhc::ConversionError);
    EXPECT_EQ(xhc::FormatLevel(17.5L), "17.5");
    EXPECT_EQ(xhc::formatGeneral(1e-5L), "1E-5");
    // Restores the locale the other tests expect; the skip above leaves before this line, but only
    // when the locale was never changed.
    std::setlocale(LC_ALL, previous.c_str());
}
