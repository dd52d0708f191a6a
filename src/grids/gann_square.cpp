/*
 * Turns the inputs of the Gann square into cell texts in spiral order. ComputePriceSquare checks
 * the start and step, then writes start + (n - 1) * step for each of the 169 cells.
 * ComputeTimeSquare checks the interval and unit, then moves the start moment k = n - 1 intervals
 * for each cell through squareMoment and formats it with squareMomentText. Minute, hour, day and
 * week squares are checked as a whole before any cell is made. Month and year cells are computed
 * until one passes the year 9999, which leaves a shorter list flagged pastYear9999.
 */
#include "grids/gann_square.h"

#include "common/errors.h"
#include "common/numbers.h"

#include <cmath>
#include <limits>

namespace xhc {

namespace {

constexpr const char* kPriceMessage = "请输入正确的价格";
constexpr const char* kIntervalMessage = "请输入正确的时间间隔";
constexpr const char* kStepTooLargeMessage = "步长超出允许范围，请输入较小的步长";
constexpr const char* kIntervalTooLargeMessage =
    "时间间隔太大，四方形的时间将超过9999年，请输入较小的时间间隔";

// Cell texts for each unit: day-hour:minute, month-day-hour, year-month-day, year-month, year.
constexpr const char* kUnitPatterns[] = {"d-hh:mm", "m-d-hh", "yy-m-d", "yy-m-d", "yyyy-m", "yyyy"};

// Length of one interval of the fixed units in milliseconds.
std::int64_t unitMilliseconds(SquareUnit unit)
{
    // Month and Year fall to the default 0 because their length varies; squareMoment sends them to
    // addMonths, and ComputeTimeSquare skips its size check for them, so this 0 is never used as a
    // length.
    switch (unit) {
    case SquareUnit::Minute: return DateTime::msPerMinute;
    case SquareUnit::Hour: return DateTime::msPerHour;
    case SquareUnit::Day: return DateTime::msPerDay;
    case SquareUnit::Week: return 7 * DateTime::msPerDay;
    default: return 0;
    }
}

bool isCalendarUnit(SquareUnit unit)
{
    return unit == SquareUnit::Month || unit == SquareUnit::Year;
}

}  // namespace

SquareTexts ComputePriceSquare(std::string_view startText, std::string_view stepText)
{
    // Emptiness is tested before parsing, so an empty field is reported with kPriceMessage before
    // parsePrice sees it.
    if (startText.empty() || stepText.empty())
        throw UserMessage(kPriceMessage);
    const float start = parsePrice(startText);
    const float step = parsePrice(stepText);
    // The negated test also refuses a NaN start, because every comparison with NaN is false.
    if (!(start > kSquareMinStartExclusive && start < kSquareMaxStartExclusive))
        throw UserMessage(kStartPriceRangeMessage);
    // A step past the 32-bit range cannot be held; 0 times it would not even give the centre.
    if (!std::isfinite(step))
        throw UserMessage(kStepTooLargeMessage);
    SquareTexts texts;
    for (int n = 1; n <= kSquareCellCount; ++n) {
        // The value is formed in long double from the float inputs. For example, start 10 and step
        // 1 give 10 at the centre (n = 1) and 178 at n = 169.
        const long double value =
            static_cast<long double>(start) + static_cast<long double>(n - 1) * static_cast<long double>(step);
        texts[static_cast<std::size_t>(n - 1)] = FormatLevel(value);
    }
    return texts;
}

std::optional<SquareUnit> squareUnitFrom(std::string_view boxText, int selectedIndex)
{
    // An exact text match wins over the selected index. Only when the text names no unit does an
    // index from 0 to 5 decide; -1 or any larger index gives nullopt.
    for (int i = 0; i < 6; ++i)
        if (boxText == kSquareUnitNames[i])
            return static_cast<SquareUnit>(i);
    if (selectedIndex >= 0 && selectedIndex < 6)
        return static_cast<SquareUnit>(selectedIndex);
    return std::nullopt;
}

DateTime squareMoment(DateTime start, std::int64_t k, int interval, SquareUnit unit)
{
    // count is formed in 64 bits. k is at most 168 and the interval at most 999999, so count stays
    // below 1.7e8; the Year branch multiplies it by twelve.
    const std::int64_t count = k * interval;
    switch (unit) {
    case SquareUnit::Month: return start.addMonths(count);
    case SquareUnit::Year: return start.addMonths(12 * count);
    default: return start.addMilliseconds(count * unitMilliseconds(unit));
    }
}

std::string squareMomentText(DateTime moment, SquareUnit unit)
{
    return moment.format(kUnitPatterns[static_cast<int>(unit)]);
}

TimeSquare ComputeTimeSquare(DateTime start, std::string_view intervalText,
                             std::optional<SquareUnit> unitChoice)
{
    if (intervalText.empty())
        throw UserMessage(kIntervalMessage);
    if (!unitChoice)
        throw UserMessage(kSquareUnitMessage);
    const SquareUnit unit = *unitChoice;
    const std::int32_t interval = parseInt(intervalText);
    if (interval < kSquareMinInterval || interval > kSquareMaxInterval)
        throw UserMessage(kIntervalRangeMessage);
    constexpr std::int64_t kLastK = kSquareCellCount - 1;
    // Fixed units grow steadily, so the last cell is the latest: refuse the whole square
    // rather than show part of it.
    if (!isCalendarUnit(unit)) {
        // Worst case is weeks with interval 999999: 168 x 999999 x 604800000 ms, about 1.0e17,
        // which still fits in int64. Comparing against maximum - start avoids forming start +
        // offset, which could overflow.
        const std::int64_t lastOffset = kLastK * interval * unitMilliseconds(unit);
        if (lastOffset > DateTime::maximum.milliseconds() - start.milliseconds())
            throw UserMessage(kIntervalTooLargeMessage);
    }
    TimeSquare square;
    square.texts.reserve(kSquareCellCount);
    for (std::int64_t k = 0; k <= kLastK; ++k) {
        try {
            square.texts.push_back(squareMomentText(squareMoment(start, k, interval, unit), unit));
        } catch (const DateRangeError&) {
            square.pastYear9999 = true;
            break;
        }
    }
    return square;
}

}  // namespace xhc
