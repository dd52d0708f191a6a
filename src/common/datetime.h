#pragma once

#include "common/errors.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace xhc {

struct CivilDate {
    int year = 1899;
    int month = 12;
    int day = 30;
};

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// A calendar instant held as whole milliseconds since 1899-12-30 00:00, the epoch of the
// day-count values that pickers and settings files exchange. Integer milliseconds keep
// repeated offsets exact; the day-count double appears only at the edges.
class DateTime {
public:
    static constexpr std::int64_t msPerSecond = 1000;
    static constexpr std::int64_t msPerMinute = 60 * msPerSecond;
    static constexpr std::int64_t msPerHour = 60 * msPerMinute;
    static constexpr std::int64_t msPerDay = 24 * msPerHour;

    constexpr DateTime() = default;

    // Throws DateRangeError when the fields do not name a real instant in years 1..9999.
    static DateTime encode(int year, int month, int day, int hour = 0, int minute = 0,
                           int second = 0, int millisecond = 0);
    static DateTime encode(const CivilDate& date, const TimeOfDay& time = {});
    static bool isValidDate(int year, int month, int day);
    static DateTime fromMilliseconds(std::int64_t ms);  // throws outside the calendar

    // The day-count value: whole days since the epoch plus the fraction of the day.
    // Before the epoch the fraction still counts forward in the day (-1.25 is 29 Dec 06:00).
    static DateTime fromDays(double days);
    double toDays() const;

    std::int64_t milliseconds() const { return ms_; }
    CivilDate date() const;
    TimeOfDay time() const;
    DateTime startOfDay() const;
    DateTime withTime(const TimeOfDay& time) const;
    DateTime withDate(const CivilDate& date) const;

    // Exact offsets; a result outside years 1..9999 throws DateRangeError.
    DateTime addMilliseconds(std::int64_t ms) const;
    DateTime addSeconds(std::int64_t s) const { return addMilliseconds(s * msPerSecond); }
    DateTime addMinutes(std::int64_t m) const { return addMilliseconds(m * msPerMinute); }
    DateTime addHours(std::int64_t h) const { return addMilliseconds(h * msPerHour); }
    DateTime addDays(std::int64_t d) const { return addMilliseconds(d * msPerDay); }
    // Calendar months: the day is clipped to the target month's last day, the time kept.
    DateTime addMonths(std::int64_t months) const;

    // Writes the instant with a pattern: yyyy yy m mm d dd h hh n nn s ss z zzz; an m run
    // right after an h run means minutes. "/" and ":" are the date and time separators,
    // quoted text is copied, every other character too. Letters are case-insensitive.
    // Writing many instants with one pattern: DatePattern.
    std::string format(std::string_view pattern) const;

    friend constexpr auto operator<=>(DateTime, DateTime) = default;

    static const DateTime minimum;  // 0001-01-01 00:00:00.000
    static const DateTime maximum;  // 9999-12-31 23:59:59.999

private:
    explicit constexpr DateTime(std::int64_t ms) : ms_(ms) {}
    std::int64_t ms_ = 0;
};

// A DateTime::format pattern read once into a list of fields, for writing many instants:
// the same bytes as DateTime::format, without parsing the pattern or allocating per instant.
class DatePattern {
public:
    explicit DatePattern(std::string_view pattern);

    // The longest text an instant can give.
    std::size_t maxSize() const { return maxSize_; }
    // Writes the text of `t` at `out`, which has room for maxSize() bytes; returns its end.
    char* write(DateTime t, char* out) const;
    void append(DateTime t, std::string& out) const;
    std::string format(DateTime t) const;

private:
    enum class Field : std::uint8_t {
        Text, Year2, Year4, Month1, Month2, Day1, Day2, Hour1, Hour2, Minute1, Minute2,
        Second1, Second2, Milli1, Milli3
    };
    struct Item {
        Field field;
        std::uint32_t begin = 0, size = 0;  // Text: the bytes in text_
    };
    std::vector<Item> items_;
    std::string text_;
    std::size_t maxSize_ = 0;
    bool needsDate_ = false;
    bool needsTime_ = false;
};

// Days since 1899-12-30 of a civil date (may be negative), and back.
std::int64_t daysFromCivil(int year, int month, int day);
CivilDate civilFromDays(std::int64_t days);
int daysInMonth(int year, int month);

}  // namespace xhc
