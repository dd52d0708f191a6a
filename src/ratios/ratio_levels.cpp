/*
 * Turns typed prices into named levels. multiplesOf scales one price by a table of factors,
 * ComputeRetracement spreads fixed fractions of a high-low range above the low, and findLevel
 * looks a level up by name. Input errors are thrown as UserMessage.
 */
#include "ratios/ratio_levels.h"

#include "common/errors.h"
#include "common/numbers.h"

namespace xhc {

namespace {

constexpr char kEnterPrice[] = "请输入正确的价格";
constexpr char kLowAboveHigh[] = "低点价格不能高于高点价格，请重新输入";

struct Multiple {
    const char* name;
    long double factor;  // decimal constants such as 0.33L, never 1/3
};

// Multiples of the low, ascending.
constexpr Multiple kLowMultiples[] = {
    {"L", 1.0L},     {"1.25L", 1.25L}, {"1.5L", 1.5L}, {"1.75L", 1.75L},
    {"2L", 2.0L},    {"2.25L", 2.25L}, {"2.5L", 2.5L}, {"2.75L", 2.75L},
    {"3L", 3.0L},    {"4L", 4.0L},     {"5L", 5.0L},   {"6L", 6.0L},
};

// Fractions and multiples of the high, ascending.
constexpr Multiple kHighMultiples[] = {
    {"0.25H", 0.25L}, {"0.33H", 0.33L}, {"0.5H", 0.5L},   {"0.75H", 0.75L}, {"H", 1.0L},
    {"1.25H", 1.25L}, {"1.33H", 1.33L}, {"1.5H", 1.5L},   {"1.67H", 1.67L}, {"1.75H", 1.75L},
    {"2H", 2.0L},     {"2.5H", 2.5L},   {"3H", 3.0L},
};

// Fractions of the range above the low, ascending (the low and high themselves are added).
constexpr Multiple kRangeFractions[] = {
    {"1/8R", 0.125L}, {"1/4R", 0.25L},  {"3/8R", 0.375L}, {"1/2R", 0.5L},
    {"5/8R", 0.625L}, {"2/3R", 0.667L}, {"3/4R", 0.75L},  {"7/8R", 0.875L},
};

// Written as a negated test so that a NaN price fails too.
void checkRange(float price)
{
    if (!(price > kMinPriceExclusive && price < kMaxPriceExclusive))
        throw UserMessage(kPriceRangeMessage);
}

Level makeLevel(const char* name, long double value)
{
    return {name, value, FormatLevel(value)};
}

std::vector<Level> multiplesOf(std::string_view text, const Multiple* table, std::size_t size)
{
    if (text.empty())
        throw UserMessage(kEnterPrice);
    // The price is parsed as a float and only then widened, so every level carries the float's
    // rounding.
    const float price = parsePrice(text);
    checkRange(price);
    std::vector<Level> levels;
    for (std::size_t i = 0; i < size; ++i)
        levels.push_back(makeLevel(table[i].name, static_cast<long double>(price) * table[i].factor));
    return levels;
}

}  // namespace

std::vector<Level> ComputeLowLevels(std::string_view lowText)
{
    return multiplesOf(lowText, kLowMultiples, std::size(kLowMultiples));
}

std::vector<Level> ComputeHighLevels(std::string_view highText)
{
    return multiplesOf(highText, kHighMultiples, std::size(kHighMultiples));
}

std::vector<Level> ComputeRetracement(std::string_view highText, std::string_view lowText)
{
    if (highText.empty() || lowText.empty())
        throw UserMessage(kEnterPrice);
    const float high = parsePrice(highText);
    const float low = parsePrice(lowText);
    checkRange(high);
    checkRange(low);
    // Equal prices are refused as well, since the range would then be zero.
    if (!(low < high))
        throw UserMessage(kLowAboveHigh);
    const long double H = high;
    const long double L = low;
    // With a high of 20 and a low of 10, the range is 10. Then 1/8R is 11.25 and 1/3R is 13.333…,
    // while 2/3R, built from the decimal 0.667, is 16.67 rather than 16.666….
    const long double range = H - L;
    std::vector<Level> levels;
    // The levels go out in ascending order: L, then the fractions with 1/3R inserted, then H.
    levels.push_back(makeLevel("L", L));
    for (const Multiple& f : kRangeFractions) {
        levels.push_back(makeLevel(f.name, range * f.factor + L));
        // The exact comparison works because the factor comes from the same 0.25L constant.
        if (f.factor == 0.25L)  // the third of the range sits between 1/4R and 3/8R
            levels.push_back(makeLevel("1/3R", range / 3.0L + L));
    }
    levels.push_back(makeLevel("H", H));
    return levels;
}

// Returns the first level with that name, or null when none matches.
const Level* findLevel(const std::vector<Level>& levels, std::string_view name)
{
    for (const Level& level : levels)
        if (level.name == name)
            return &level;
    return nullptr;
}

}  // namespace xhc
