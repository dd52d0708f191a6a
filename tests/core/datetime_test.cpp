/*
 * Tests DateTime, which counts days from 1899-12-30 as day 0 with the time of day as the fraction,
 * steps by calendar months that clip to the month's last day, and throws DateRangeError past
 * 9999-12-31 or for impossible dates. Offsets are checked to the millisecond. Patterns are checked
 * two ways: through DateTime::format, and through a DatePattern that is read once and then writes
 * into a caller buffer of maxSize() bytes or appends to a string.
 */
#include "common/datetime.h"

#include <gtest/gtest.h>

using xhc::DateTime;

TEST(DateTime, epoch_and_day_count_round_trip)
{
    EXPECT_EQ(DateTime::encode(1899, 12, 30).toDays(), 0.0);
    EXPECT_EQ(DateTime::encode(2017, 3, 21).toDays(), 42815.0);
    // Six hours is a quarter day, so 2017-03-21 06:00 is 42815 + 0.25.
    EXPECT_EQ(DateTime::encode(2017, 3, 21, 6).toDays(), 42815.25);
    // Before the epoch the fraction still counts forward through the day.
    EXPECT_EQ(DateTime::fromDays(-1.25).format("yyyy-mm-dd hh:nn"), "1899-12-29 06:00");
    // After hh, "mm" reads as minutes, which gives 12:00:00; after yyyy-, a single "m" is the
    // month without padding, which gives 3.
    EXPECT_EQ(DateTime::fromDays(42815.5).format("yyyy-m-d hh:mm:ss"), "2017-3-21 12:00:00");
}

TEST(DateTime, calendar_months_clip_the_day)
{
    const DateTime jan31 = DateTime::encode(2017, 1, 31, 9, 30);
    // One month after Jan 31 clips to Feb 28 in 2017, and the 09:30 time of day is kept.
    EXPECT_EQ(jan31.addMonths(1).format("yyyy-m-d hh:mm"), "2017-2-28 09:30");
    // 2016 is a leap year, so the clip lands on the 29th instead.
    EXPECT_EQ(DateTime::encode(2016, 1, 31).addMonths(1).format("yyyy-m-d"), "2016-2-29");
    // 180 months from 2016-02-29 reaches 2031, which is not a leap year, so the result clips to
    // the 28th rather than rolling into March.
    EXPECT_EQ(DateTime::encode(2016, 2, 29).addMonths(12 * 15).format("yyyy-m-d"), "2031-2-28");
    // Negative steps cross the year backwards: two months before 2017-01-31 is November 2016,
    // which has only 30 days.
    EXPECT_EQ(jan31.addMonths(-2).format("yyyy-m-d"), "2016-11-30");
}

TEST(DateTime, leaving_the_calendar_raises_the_encode_error)
{
    // This is the last encodable hour, so one more hour, month or day goes past 9999-12-31.
    const DateTime late = DateTime::encode(9999, 12, 31, 23);
    EXPECT_THROW(late.addHours(1), xhc::DateRangeError);
    EXPECT_THROW(late.addMonths(1), xhc::DateRangeError);
    // The same error is thrown for a date that does not exist, not only for one out of range.
    EXPECT_THROW(DateTime::encode(2017, 2, 29), xhc::DateRangeError);
    try {
        late.addDays(1);
    } catch (const xhc::DateRangeError& e) {
        EXPECT_STREQ(e.what(), "Invalid argument to date encode");
    }
}

TEST(DateTime, offsets_are_exact_to_the_millisecond)
{
    const DateTime start = DateTime::encode(2017, 3, 21, 9, 30);
    // 12336000 ms is 12336 s, which is 3 h 25 min 36 s, so 09:30:00 becomes 12:55:36.
    EXPECT_EQ(start.addMilliseconds(12336000).format("hh:mm:ss"), "12:55:36");
    DateTime t = start;
    // 100000 steps of four minutes cover about 278 days. The sum is compared as an integer count
    // of milliseconds, so any rounding in a single step would show. The LL suffix keeps the 2.4e10
    // product out of int range.
    for (int i = 0; i < 100000; ++i)
        t = t.addMilliseconds(240000);
    EXPECT_EQ(t.milliseconds() - start.milliseconds(), 100000LL * 240000);
}

struct PatternCase {
    const char* pattern;
    const char* expected;
};

class DateTimePattern : public testing::TestWithParam<PatternCase> {};

TEST_P(DateTimePattern, writes_the_instant)
{
    // Every field here has one digit (month 3, day 4, hour 8, minute 5, second 9), so padding and
    // its absence are both visible.
    const DateTime t = DateTime::encode(2017, 3, 4, 8, 5, 9);
    EXPECT_EQ(t.format(GetParam().pattern), GetParam().expected);
}

// Each PatternCase becomes its own test instance. "h:nn" shows that a single h is not padded and
// nn means minutes; "YY" in capitals works like "yy".
INSTANTIATE_TEST_SUITE_P(
    Patterns, DateTimePattern,
    testing::Values(PatternCase{"yyyy-m-d ", "2017-3-4 "}, PatternCase{"yy-m-d ", "17-3-4 "},
                    PatternCase{"hh:mm:ss", "08:05:09"}, PatternCase{"m-d hh", "3-4 08"},
                    PatternCase{"d-hh:mm", "4-08:05"}, PatternCase{"YY/m/d", "17/3/4"},
                    PatternCase{"yyyy-m", "2017-3"}, PatternCase{"mm/dd", "03/04"},
                    PatternCase{"h:nn", "8:05"}));

// One pattern read once writes every instant of a run; the edges of each field.
TEST(DatePattern, writes_each_field_at_its_edges)
{
    struct Case {
        DateTime t;
        const char* pattern;
        const char* expected;
    } const cases[] = {
        {DateTime::encode(5, 1, 2, 3, 4, 5, 7), "yyyy/yy/m/d h:n:s z zzz", "0005/05/1/2 3:4:5 7 007"},
        {DateTime::encode(9999, 12, 31, 23, 59, 59, 999), "yyyyy-mm-dd hh:nn:ss.zzz",
         "9999-12-31 23:59:59.999"},
        {DateTime::encode(2017, 3, 4, 8, 5, 9, 45), "z|zz|Z", "45|45|45"},
        {DateTime::encode(2017, 3, 4, 8, 5, 9, 123), "z", "123"},
        {DateTime::encode(1899, 12, 29, 6, 0), "\"at\" yyyy-m-d 'h'h:m", "at 1899-12-29 h6:0"},
        {DateTime::encode(2017, 3, 4, 8, 5), "'unclosed", "unclosed"},
        {DateTime::encode(2017, 3, 4, 8, 5), "节气 yy年m月", "节气 17年3月"},
    };
    // Each case is checked twice: through the compiled pattern and through DateTime::format. The
    // two results must agree.
    for (const Case& c : cases) {
        const xhc::DatePattern pattern(c.pattern);
        // maxSize() must cover the longest possible output. write returns the end pointer, which
        // delimits the text because the buffer is not terminated at the result's end.
        std::string buffer(pattern.maxSize(), '\0');
        const char* end = pattern.write(c.t, buffer.data());
        EXPECT_EQ(std::string(static_cast<const char*>(buffer.data()), end), c.expected) << c.pattern;
        EXPECT_EQ(c.t.format(c.pattern), c.expected);
    }
    // One DatePattern is reused for a whole run; append adds each instant to the end of the string
    // with no separator.
    const xhc::DatePattern reused("yy-m-d hh:nn");
    std::string run;
    for (int day = 0; day < 3; ++day)
        reused.append(DateTime::encode(2024, 2, 28).addDays(day).addMinutes(day), run);
    EXPECT_EQ(run, "24-2-28 00:0024-2-29 00:0124-3-1 00:02");
}
