/*
 * Converts between civil dates, times and a millisecond count from 1899-12-30 00:00, and formats
 * instants as text. The date arithmetic counts days from 1970-01-01 and then shifts them to that
 * epoch. DateTime keeps one signed millisecond count and splits it with floor division, so
 * instants before the epoch still get a time of day in 0..23:59:59.999. DatePattern reads a
 * pattern once into text runs and numeric fields. write then fills a buffer sized by maxSize()
 * with two-digit lookups, and DateTime::format builds a DatePattern on each call.
 */
#include "common/datetime.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <array>
#include <cstring>

namespace xhc {

namespace {

// Days from 0000-03-01 style era arithmetic (H. Hinnant's civil algorithms), shifted so that
// 1899-12-30 is day 0.
constexpr std::int64_t kUnixToEpochDays = 25569;  // 1970-01-01 is day 25569

// Moving January and February to the end of the previous year puts the leap day last. Trace for
// 1970-01-01: y=1969, era=4, yoe=369, doy=306, doe=135080, and 4*146097+135080-719468 = 0.
std::int64_t unixDaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Reverses unixDaysFromCivil with the same March-based year and 400-year eras of 146097 days. The
// final m <= 2 check moves January and February back into the following civil year.
CivilDate civilFromUnixDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Rounds toward negative infinity, where built-in division rounds toward zero. floorDiv(-1,
// msPerDay) is -1, so one millisecond before the epoch lands on 1899-12-29 at 23:59:59.999 rather
// than on day 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// These must stay above DateTime::minimum and DateTime::maximum in this file. fromMilliseconds
// reads them during static initialization, and only definition order within one file guarantees
// they are set first.
const std::int64_t kMinMs = daysFromCivil(1, 1, 1) * DateTime::msPerDay;
// The last millisecond of 9999-12-31: the start of the following day minus 1.
const std::int64_t kMaxMs = (daysFromCivil(9999, 12, 31) + 1) * DateTime::msPerDay - 1;

// "00" ... "99".
constexpr auto kTwoDigits = [] {
    std::array<char, 200> digits{};
    for (int i = 0; i < 100; ++i) {
        digits[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        digits[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return digits;
}();

// value must be 0..99, or the lookup reads past the 200-byte table.
char* put2(char* out, unsigned value)  // 0 ... 99, two digits
{
    std::memcpy(out, &kTwoDigits[2 * value], 2);
    return out + 2;
}

// 7 gives "7" and 42 gives "42".
char* put1(char* out, unsigned value)  // 0 ... 99, no leading zero
{
    if (value < 10) {
        *out = static_cast<char>('0' + value);
        return out + 1;
    }
    return put2(out, value);
}

}  // namespace

const DateTime DateTime::minimum = DateTime::fromMilliseconds(kMinMs);
const DateTime DateTime::maximum = DateTime::fromMilliseconds(kMaxMs);

std::int64_t daysFromCivil(int year, int month, int day)
{
    return unixDaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
           kUnixToEpochDays;
}

CivilDate civilFromDays(std::int64_t days)
{
    return civilFromUnixDays(days - kUnixToEpochDays);
}

int daysInMonth(int year, int month)
{
    // Indexed by month - 1, so month must be 1..12; isValidDate checks this before any call that
    // comes from user fields.
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    return kDays[month - 1];
}

bool DateTime::isValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

DateTime DateTime::encode(int year, int month, int day, int hour, int minute, int second,
                          int millisecond)
{
    if (!isValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        throw DateRangeError();
    // Validation above keeps each term small, so the sum cannot overflow.
    const std::int64_t ms = daysFromCivil(year, month, day) * msPerDay + hour * msPerHour +
                            minute * msPerMinute + second * msPerSecond + millisecond;
    return DateTime(ms);
}

DateTime DateTime::encode(const CivilDate& date, const TimeOfDay& time)
{
    return encode(date.year, date.month, date.day, time.hour, time.minute, time.second,
                  time.millisecond);
}

DateTime DateTime::fromMilliseconds(std::int64_t ms)
{
    if (ms < kMinMs || ms > kMaxMs)
        throw DateRangeError();
    return DateTime(ms);
}

DateTime DateTime::fromDays(double days)
{
    // This coarse bound keeps the double-to-integer conversion below defined; fromMilliseconds
    // then applies the exact calendar limits.
    if (!std::isfinite(days) || days < -700000.0 || days > 3000000.0)
        throw DateRangeError();
    // The whole part names the day, the fraction's magnitude the time of day.
    const double whole = std::trunc(days);
    // Trace for -1.25: whole = -1 and fraction = 0.25, which is 21600000 ms. That gives -86400000
    // + 21600000 = -64800000, and floorDiv places it on 1899-12-29 at 06:00. Both -0.25 and 0.25
    // give 1899-12-30 06:00.
    const double fraction = std::fabs(days - whole);
    const auto timeMs = static_cast<std::int64_t>(std::llround(fraction * msPerDay));
    return fromMilliseconds(static_cast<std::int64_t>(whole) * msPerDay + timeMs);
}

double DateTime::toDays() const
{
    const std::int64_t day = floorDiv(ms_, msPerDay);
    const std::int64_t timeMs = ms_ - day * msPerDay;
    const double fraction = static_cast<double>(timeMs) / static_cast<double>(msPerDay);
    // The inverse of fromDays: -64800000 ms gives day -1 and fraction 0.25, so the result is
    // -1.25.
    if (day >= 0)
        return static_cast<double>(day) + fraction;
    return static_cast<double>(day) - fraction;
}

CivilDate DateTime::date() const
{
    return civilFromDays(floorDiv(ms_, msPerDay));
}

TimeOfDay DateTime::time() const
{
    // floorDiv keeps rest in 0..msPerDay-1 for instants before the epoch too.
    std::int64_t rest = ms_ - floorDiv(ms_, msPerDay) * msPerDay;
    TimeOfDay t;
    t.hour = static_cast<int>(rest / msPerHour);
    rest %= msPerHour;
    t.minute = static_cast<int>(rest / msPerMinute);
    rest %= msPerMinute;
    t.second = static_cast<int>(rest / msPerSecond);
    t.millisecond = static_cast<int>(rest % msPerSecond);
    return t;
}

DateTime DateTime::startOfDay() const
{
    return DateTime(floorDiv(ms_, msPerDay) * msPerDay);
}

DateTime DateTime::withTime(const TimeOfDay& t) const
{
    return encode(date(), t);
}

DateTime DateTime::withDate(const CivilDate& d) const
{
    return encode(d, time());
}

DateTime DateTime::addMilliseconds(std::int64_t ms) const
{
    // Offsets larger than the whole calendar cannot land inside it.
    constexpr std::int64_t kSpan = 4000000LL * msPerDay;
    // The calendar covers about 3.65 million days, so this guard also keeps ms_ + ms from
    // overflowing int64.
    if (ms > kSpan || ms < -kSpan)
        throw DateRangeError();
    return fromMilliseconds(ms_ + ms);
}

DateTime DateTime::addMonths(std::int64_t months) const
{
    const CivilDate d = date();
    // The check comes before total is computed, so the year stays within int range for the cast
    // below.
    if (months > 200000 || months < -200000)
        throw DateRangeError();
    // Months are counted from year 0 so that floorDiv splits them back apart. 2024-01-31 plus 1
    // gives 24289, which is year 2024 and month 2. The day is then clipped to 29.
    const std::int64_t total = static_cast<std::int64_t>(d.year) * 12 + (d.month - 1) + months;
    const std::int64_t year = floorDiv(total, 12);
    const int month = static_cast<int>(total - year * 12) + 1;
    if (year < 1 || year > 9999)
        throw DateRangeError();
    const int y = static_cast<int>(year);
    const int day = std::min(d.day, daysInMonth(y, month));
    return encode({y, month, day}, time());
}

std::string DateTime::format(std::string_view pattern) const
{
    return DatePattern(pattern).format(*this);
}

DatePattern::DatePattern(std::string_view pattern)
{
    // Adjacent literal text is merged into one Text item. Items hold offsets into text_, not
    // views, so they stay valid when text_ reallocates.
    const auto addText = [&](std::string_view text) {
        if (text.empty())
            return;
        if (!items_.empty() && items_.back().field == Field::Text) {
            items_.back().size += static_cast<std::uint32_t>(text.size());
        } else {
            items_.push_back({Field::Text, static_cast<std::uint32_t>(text_.size()),
                              static_cast<std::uint32_t>(text.size())});
        }
        text_.append(text);
        maxSize_ += text.size();
    };
    // Records whether writing needs the civil date or the time split, so write can skip whichever
    // one the pattern never uses.
    const auto addField = [&](Field field, std::size_t width, bool time) {
        items_.push_back({field});
        maxSize_ += width;
        (time ? needsTime_ : needsDate_) = true;
    };
    // Only letter runs update lastRun, so in "hh:mm" the ':' leaves it at 'h' and mm becomes
    // minutes. In "yyyy-mm-dd hh:mm" the first mm is the month and the second is minutes.
    char lastRun = 0;  // the letter of the last letter run, to tell minutes from months
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '"' || c == '\'') {
            // An unclosed quote copies the rest of the pattern as text.
            const std::size_t end = pattern.find(c, i + 1);
            const std::size_t stop = end == std::string_view::npos ? pattern.size() : end;
            addText(pattern.substr(i + 1, stop - i - 1));
            i = stop == pattern.size() ? stop : stop + 1;
            continue;
        }
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower != 'y' && lower != 'm' && lower != 'd' && lower != 'h' && lower != 'n' &&
            lower != 's' && lower != 'z') {
            addText(pattern.substr(i, 1));  // separators and any other character are copied
            ++i;
            continue;
        }
        // The run is matched without regard to case. A longer run is still one field: "yyyyy"
        // gives Year4 and "zz" gives Milli1.
        std::size_t run = 1;
        while (i + run < pattern.size() &&
               std::tolower(static_cast<unsigned char>(pattern[i + run])) == lower)
            ++run;
        const bool two = run >= 2;
        switch (lower) {
        case 'y': addField(run <= 2 ? Field::Year2 : Field::Year4, run <= 2 ? 2 : 4, false); break;
        case 'm':
            if (lastRun == 'h')
                addField(two ? Field::Minute2 : Field::Minute1, 2, true);
            else
                addField(two ? Field::Month2 : Field::Month1, 2, false);
            break;
        case 'd': addField(two ? Field::Day2 : Field::Day1, 2, false); break;
        case 'h': addField(two ? Field::Hour2 : Field::Hour1, 2, true); break;
        case 'n': addField(two ? Field::Minute2 : Field::Minute1, 2, true); break;
        case 's': addField(two ? Field::Second2 : Field::Second1, 2, true); break;
        case 'z': addField(run >= 3 ? Field::Milli3 : Field::Milli1, 3, true); break;
        }
        lastRun = lower;
        i += run;
    }
}

char* DatePattern::write(DateTime t, char* out) const
{
    const std::int64_t ms = t.milliseconds();
    const std::int64_t day = floorDiv(ms, DateTime::msPerDay);
    // When no date field is present, the default CivilDate is left unused and civilFromDays is
    // skipped.
    const CivilDate d = needsDate_ ? civilFromDays(day) : CivilDate{};
    unsigned hour = 0, minute = 0, second = 0, milli = 0;
    if (needsTime_) {
        const auto rest = static_cast<unsigned>(ms - day * DateTime::msPerDay);
        hour = rest / 3600000u;
        minute = rest / 60000u % 60u;
        second = rest / 1000u % 60u;
        milli = rest % 1000u;
    }
    const auto year = static_cast<unsigned>(d.year);
    for (const Item& item : items_) {
        switch (item.field) {
        case Field::Text:
            std::memcpy(out, text_.data() + item.begin, item.size);
            out += item.size;
            break;
        case Field::Year2: out = put2(out, year % 100); break;
        // Always four digits: year 2024 writes "20" then "24", and year 5 writes "0005".
        case Field::Year4: out = put2(put2(out, year / 100 % 100), year % 100); break;
        case Field::Month1: out = put1(out, static_cast<unsigned>(d.month)); break;
        case Field::Month2: out = put2(out, static_cast<unsigned>(d.month)); break;
        case Field::Day1: out = put1(out, static_cast<unsigned>(d.day)); break;
        case Field::Day2: out = put2(out, static_cast<unsigned>(d.day)); break;
        case Field::Hour1: out = put1(out, hour); break;
        case Field::Hour2: out = put2(out, hour); break;
        case Field::Minute1: out = put1(out, minute); break;
        case Field::Minute2: out = put2(out, minute); break;
        case Field::Second1: out = put1(out, second); break;
        case Field::Second2: out = put2(out, second); break;
        case Field::Milli1:
            // Milli1 drops leading zeros: 7 gives "7", 45 gives "45" and 123 gives "12" then "3".
            if (milli < 100)
                out = put1(out, milli);
            else
                out = put2(out, milli / 10) , *out++ = static_cast<char>('0' + milli % 10);
            break;
        case Field::Milli3:
            *out++ = static_cast<char>('0' + milli / 100);
            out = put2(out, milli % 100);
            break;
        }
    }
    return out;
}

void DatePattern::append(DateTime t, std::string& out) const
{
    const std::size_t old = out.size();
    // The string is grown to the worst case so write can use a raw pointer, then shrunk to the
    // bytes actually written.
    out.resize(old + maxSize_);
    char* end = write(t, out.data() + old);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string DatePattern::format(DateTime t) const
{
    std::string out;
    append(t, out);
    return out;
}

}  // namespace xhc
