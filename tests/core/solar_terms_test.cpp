/*
 * Checks the solar-term calculator in four ways: against published almanac instants, against the
 * shape of each year's 24 terms, at its year limits, and through the range query and text output.
 * Published rows are UTC+8 text. parseBeijing turns each row into a UTC DateTime so it can be
 * compared in milliseconds with the computed SolarTerm::instant, which the tests treat as UTC
 * throughout.
 */
#include "astro/solar_terms.h"
#include "common/errors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace xhc;

namespace {

// One almanac row; name is matched against SolarTerm::name among the terms computed for year.
struct Published {
    int year;
    const char* name;
    const char* beijing;  // UTC+8, "yyyy-mm-dd hh:nn[:ss]"
};

// Instants from the observatories' almanacs: every term of 2024 (Purple Mountain Observatory,
// to the second), and the equinoxes and solstices of other years (US Naval Observatory, to the
// minute, here in UTC+8).
const Published kPublished[] = {
    {2024, "小寒", "2024-01-06 04:49:09"}, {2024, "大寒", "2024-01-20 22:07:08"},
    {2024, "立春", "2024-02-04 16:26:53"}, {2024, "雨水", "2024-02-19 12:12:58"},
    {2024, "惊蛰", "2024-03-05 10:22:40"}, {2024, "春分", "2024-03-20 11:06:24"},
    {2024, "清明", "2024-04-04 15:02:03"}, {2024, "谷雨", "2024-04-19 21:59:38"},
    {2024, "立夏", "2024-05-05 08:09:48"}, {2024, "小满", "2024-05-20 20:59:23"},
    {2024, "芒种", "2024-06-05 12:09:47"}, {2024, "夏至", "2024-06-21 04:50:46"},
    {2024, "小暑", "2024-07-06 22:19:48"}, {2024, "大暑", "2024-07-22 15:44:15"},
    {2024, "立秋", "2024-08-07 08:09:18"}, {2024, "处暑", "2024-08-22 22:54:48"},
    {2024, "白露", "2024-09-07 11:11:06"}, {2024, "秋分", "2024-09-22 20:43:27"},
    {2024, "寒露", "2024-10-08 03:00:10"}, {2024, "霜降", "2024-10-23 06:14:24"},
    {2024, "立冬", "2024-11-07 06:19:47"}, {2024, "小雪", "2024-11-22 03:56:15"},
    {2024, "大雪", "2024-12-06 23:16:47"}, {2024, "冬至", "2024-12-21 17:20:34"},
    {2000, "春分", "2000-03-20 15:35"}, {2000, "夏至", "2000-06-21 09:48"},
    {2000, "秋分", "2000-09-23 01:27"}, {2000, "冬至", "2000-12-21 21:37"},
    {2010, "春分", "2010-03-21 01:32"}, {2010, "夏至", "2010-06-21 19:28"},
    {2010, "秋分", "2010-09-23 11:09"}, {2010, "冬至", "2010-12-22 07:38"},
    {2020, "春分", "2020-03-20 11:50"}, {2020, "夏至", "2020-06-21 05:44"},
    {2020, "秋分", "2020-09-22 21:31"}, {2020, "冬至", "2020-12-21 18:02"},
    {2023, "春分", "2023-03-21 05:24"}, {2023, "夏至", "2023-06-21 22:57"},
    {2023, "秋分", "2023-09-23 14:50"}, {2023, "冬至", "2023-12-22 11:27"},
};

DateTime parseBeijing(const std::string& text)
{
    // Reads the fixed positions of "yyyy-mm-dd hh:nn[:ss]": year at 0, month at 5, day at 8, hour
    // at 11 and minute at 14, each parsed with atoi.
    auto field = [&](std::size_t at, std::size_t n) { return std::atoi(text.substr(at, n).c_str()); };
    // Seconds exist only in rows longer than 16 characters; the minute-only rows get 0.
    const int second = text.size() > 16 ? field(17, 2) : 0;
    // Going back 8 hours gives UTC, so "2024-03-20 11:06:24" becomes 03:06:24 UTC, as the zone-0
    // text in the last test shows.
    return DateTime::encode(field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2), second)
        .addHours(-8);
}

}  // namespace

TEST(SolarTerms, PublishedInstantsWithinOneMinute)
{
    for (const Published& p : kPublished) {
        const std::vector<SolarTerm> terms = solarTermsOfYear(p.year);
        const SolarTerm* found = nullptr;
        for (const SolarTerm& t : terms)
            if (t.name == p.name)
                found = &t;
        // ASSERT stops the test at the first name the computed year lacks, so found is never
        // dereferenced as null.
        ASSERT_NE(found, nullptr) << p.name;
        const std::int64_t miss =
            found->instant.milliseconds() - parseBeijing(p.beijing).milliseconds();
        // The difference is signed, so llabs bounds it on both sides; one minute also covers the
        // rows given only to the minute.
        EXPECT_LE(std::llabs(miss), DateTime::msPerMinute)
            << p.year << ' ' << p.name << " computed "
            << found->instant.addHours(8).format("yyyy-mm-dd hh:nn:ss") << " published "
            << p.beijing;
    }
}

TEST(SolarTerms, EveryYearHasTwentyFourTermsInOrderAtTheirLongitudes)
{
    // The years include both ends of the supported range and points in between.
    for (int year : {kSolarTermFirstYear, 1901, 1949, 1987, 2033, 2099, kSolarTermLastYear}) {
        const std::vector<SolarTerm> terms = solarTermsOfYear(year);
        ASSERT_EQ(terms.size(), 24u);
        EXPECT_EQ(terms.front().name, "小寒");
        EXPECT_EQ(terms.back().name, "冬至");
        EXPECT_EQ(terms.front().instant.date().year, year);
        EXPECT_EQ(terms.back().instant.date().year, year);
        for (std::size_t i = 0; i < terms.size(); ++i) {
            // Index i sits at (285 + 15·i) mod 360: 小寒 at 285°, 春分 (i = 5) at 360 mod 360 = 0°,
            // and 冬至 (i = 23) at 630 mod 360 = 270°.
            EXPECT_EQ(terms[i].longitude, (285 + 15 * static_cast<int>(i)) % 360);
            if (i > 0) {
                const std::int64_t gap =
                    terms[i].instant.milliseconds() - terms[i - 1].instant.milliseconds();
                // Each gap between neighbouring terms must lie strictly between 14 and 16 days.
                EXPECT_GT(gap, 14 * DateTime::msPerDay) << year << ' ' << i;
                EXPECT_LT(gap, 16 * DateTime::msPerDay) << year << ' ' << i;
            }
        }
    }
}

TEST(SolarTerms, YearsOutsideTheTablesAreRefused)
{
    EXPECT_THROW(solarTermsOfYear(1899), UserMessage);
    EXPECT_THROW(solarTermsOfYear(2101), UserMessage);
}

TEST(SolarTerms, TermsBetweenTwoInstantsCrossTheYearAndKeepTheHalfOpenRange)
{
    const std::vector<SolarTerm> y2024 = solarTermsOfYear(2024);
    const std::vector<SolarTerm> y2025 = solarTermsOfYear(2025);
    const DateTime dongzhi = y2024.back().instant;
    // Each year begins 小寒, 大寒, 立春, so y2025[2] is 立春. The range includes its start (冬至) and
    // excludes its end.
    const auto between = solarTermsBetween(dongzhi, y2025[2].instant);  // to 立春, not included
    ASSERT_EQ(between.size(), 3u);
    EXPECT_EQ(between[0].name, "冬至");
    EXPECT_EQ(between[1].name, "小寒");
    EXPECT_EQ(between[2].name, "大寒");
    EXPECT_EQ(between[1].instant, y2025[0].instant);
    // When start equals end the half-open range holds nothing.
    EXPECT_TRUE(solarTermsBetween(dongzhi, dongzhi).empty());
    // Beyond the tables the range is clipped, not refused.
    EXPECT_EQ(solarTermsBetween(DateTime::encode(1800, 1, 1), DateTime::encode(1901, 1, 1)).size(), 24u);
}

TEST(SolarTerms, TextInAnyZoneWithOrWithoutSeconds)
{
    // Index 5 is 春分 in the 小寒-first order.
    const SolarTerm chunfen = solarTermsOfYear(2024)[5];
    // The zone is given in minutes east of UTC; 480 is UTC+8, and false drops the seconds.
    EXPECT_EQ(solarTermText(chunfen, 480, false), "春分 2024-03-20 11:06");
    const std::string utc = solarTermText(chunfen, 0);
    // 春分 takes 6 bytes in UTF-8, so 24 bytes reach the colon before the seconds, and the computed
    // seconds are not compared.
    EXPECT_EQ(utc.substr(0, 24), "春分 2024-03-20 03:06:");
    // At −720 minutes, 小寒 (04:49 Beijing, 20:49 UTC on Jan 5) shows 08:49 on Jan 5; 17 bytes cover
    // the name, a space and the date.
    EXPECT_EQ(solarTermText(solarTermsOfYear(2024)[0], -12 * 60).substr(0, 17), "小寒 2024-01-05");
}
