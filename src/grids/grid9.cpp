#include "grids/grid9.h"

#include "common/errors.h"
#include "common/numbers.h"

#include <cmath>

namespace xhc {

static_assert(grid9NumberAt(8, 0) == 1 && grid9NumberAt(0, 0) == 9 && grid9NumberAt(8, 1) == 10);
static_assert(grid9NumberAt(4, 4) == 41 && grid9NumberAt(0, 8) == 81);
static_assert(grid9ColourOf(5) == Grid9Colour::Yellow && grid9ColourOf(2) == Grid9Colour::Plain);

Grid9Texts grid9Prices(std::string_view start, std::string_view step)
{
    if (start.empty() || step.empty())
        throw UserMessage("请输入正确的价格");
    const float s = parsePrice(start);
    const float d = parsePrice(step);
    if (!(s > 0.0f && s < 1000000.0f))
        throw UserMessage(kStartPriceRangeMessage);
    // A step past the 32-bit range cannot be held: every cell would read "inf" and the start
    // cell "nan". Refused with the square's message.
    if (!std::isfinite(d))
        throw UserMessage("步长超出允许范围，请输入较小的步长");
    Grid9Texts texts;
    for (int n = 1; n <= kGrid9Cells; ++n) {
        const long double value = static_cast<long double>(s) +
                                  static_cast<long double>(n - 1) * static_cast<long double>(d);
        texts[static_cast<std::size_t>(n - 1)] = FormatLevel(value);
    }
    return texts;
}

Grid9Texts grid9Dates(const DateTime& start, std::string_view interval)
{
    if (interval.empty())
        throw UserMessage("请输入正确的时间间隔");
    const std::int32_t a = parseInt(interval);
    if (a < 1 || a > 999999)
        throw UserMessage(kIntervalRangeMessage);
    // Every cell is computed before any is shown, so a too-large interval changes nothing.
    Grid9Texts texts;
    for (int n = 1; n <= kGrid9Cells; ++n) {
        texts[static_cast<std::size_t>(n - 1)] = grid9Date(start, a, n).format("yy/m/d");
    }
    return texts;
}

DateTime grid9Date(const DateTime& start, std::int32_t interval, int n)
{
    return start.addHours(static_cast<std::int64_t>(n - 1) * interval * 24);
}

std::string grid9StartDateText(const DateTime& date)
{
    return date.format("yy/m/d ");
}

} // namespace xhc
