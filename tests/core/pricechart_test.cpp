/*
 * Exercises the price-chart core. parseBarText and loadBars read bars from many text layouts, from
 * GBK and from 32-byte binary day records, skipping and counting bad lines. findPivots locates
 * swing highs and lows at a percentage threshold, and BarTimeline maps times to bar positions past
 * the data. computeOverlays turns pivots into ratio levels and date marks, and the confluence
 * functions group levels and dates that agree. BarExtremes answers range minimum and maximum
 * queries. The helpers build dates, temporary files, binary records and synthetic zigzag bars for
 * these calls.
 */
#include "common/errors.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "pricechart/bar_extremes.h"
#include "pricechart/bar_time.h"
#include "pricechart/bars.h"
#include "pricechart/confluence.h"
#include "pricechart/overlays.h"
#include "pricechart/pivots.h"
#include "ratios/ratio_levels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

using namespace xhc;

namespace {

// Midnight unless an hour and minute are given, so daily bars compare equal to day(y, m, d).
DateTime day(int y, int m, int d, int hh = 0, int mm = 0)
{
    return DateTime::encode(y, m, d, hh, mm);
}

std::string writeTemp(const std::string& name, const std::string& bytes)
{
    // All files share one folder under the system temp directory; each test uses its own name, and
    // a rerun overwrites the old file.
    const auto dir = std::filesystem::temp_directory_path() / "xhc_pricechart_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the path is returned. Binary mode keeps CR and multi-byte text byte for
    // byte. For a name with a subfolder, such as "missing/x.csv", the folder is never created, so
    // nothing is written.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

struct TextCase {
    const char* name;
    const char* text;
    // Whether the parser is expected to mark the series as carrying times of day.
    bool intraday;
};

// Every case holds the same two bars: 2024-01-30 (10 11 9 10.5, volume 100) and 2024-01-31.
const TextCase kTextCases[] = {
    {"comma with English header", "date,open,high,low,close,volume\n2024-01-30,10,11,9,10.5,100\n2024-01-31,10.5,12,10,11.5,200\n", false},
    {"semicolon with Chinese header", "日期;开盘;最高;最低;收盘;成交量\n2024/1/30;10;11;9;10.5;100\n2024/1/31;10.5;12;10;11.5;200\n", false},
    {"tab, columns in another order", "收盘\t日期\t最高\t最低\t开盘\t成交量\n10.5\t20240130\t11\t9\t10\t100\n11.5\t20240131\t12\t10\t10.5\t200\n", false},
    {"blanks without header", "20240130  10 11 9 10.5 100\r\n20240131  10.5 12 10 11.5 200\r\n", false},
    {"lone CR line ends", "date,open,high,low,close,volume\r2024-01-30,10,11,9,10.5,100\r2024-01-31,10.5,12,10,11.5,200\r", false},
    {"comma without header, CR LF", "2024-01-30,10,11,9,10.5,100\r\n2024-01-31,10.5,12,10,11.5,200\r\n", false},
    {"date and time in one field", "datetime,open,high,low,close,volume\n2024-01-30 09:31,10,11,9,10.5,100\n2024-01-31T15:00:00,10.5,12,10,11.5,200\n", true},
    {"time column without header", "2024-01-30,09:31,10,11,9,10.5,100\n2024-01-31,15:00,10.5,12,10,11.5,200\n", true},
    {"trading-software export", "600000 浦发银行 日线 前复权\n      日期\t    开盘\t    最高\t    最低\t    收盘\t    成交量\t    成交额\n"
                                "2024/01/30\t10.00\t11.00\t9.00\t10.50\t100\t1000.00\n2024/01/31\t10.50\t12.00\t10.00\t11.50\t200\t2300.00\n数据来源:通达信\n", false},
    {"byte-order mark, quoted fields", "\xEF\xBB\xBF\"Date\",\"Open\",\"High\",\"Low\",\"Close\",\"Volume\"\n\"2024-01-30\",10,11,9,10.5,100\n\"2024-01-31\",10.5,12,10,11.5,200\n", false},
};

}  // namespace

TEST(PriceFile, every_text_form_gives_the_same_two_bars)
{
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.name);
        // startOfDay is compared rather than the full time, so the intraday cases pass the same
        // date checks as the daily ones.
        const BarSeries s = parseBarText(c.text);
        ASSERT_EQ(s.bars.size(), 2u);
        EXPECT_EQ(s.badLines, 0u) << s.firstBad;
        EXPECT_EQ(s.intraday, c.intraday);
        EXPECT_EQ(s.bars[0].time.startOfDay(), day(2024, 1, 30));
        EXPECT_EQ(s.bars[1].time.startOfDay(), day(2024, 1, 31));
        EXPECT_DOUBLE_EQ(s.bars[0].open, 10);
        EXPECT_DOUBLE_EQ(s.bars[0].high, 11);
        EXPECT_DOUBLE_EQ(s.bars[0].low, 9);
        EXPECT_DOUBLE_EQ(s.bars[0].close, 10.5);
        EXPECT_DOUBLE_EQ(s.bars[1].volume, 200);
    }
    // Case 6 must keep the time of day, not only the date.
    EXPECT_EQ(parseBarText(kTextCases[6].text).bars[0].time, day(2024, 1, 30, 9, 31));
    // In case 8 the first line is neither header nor data and becomes the title. The seventh
    // column becomes amount.
    EXPECT_EQ(parseBarText(kTextCases[8].text).title, "600000 浦发银行 日线 前复权");
    EXPECT_DOUBLE_EQ(parseBarText(kTextCases[8].text).bars[1].amount, 2300);
}

TEST(PriceFile, a_gbk_export_is_decoded)
{
    // encodeText turns the UTF-8 sample into GBK bytes; loadBars must recognise and decode them,
    // or the title would not match.
    const std::string utf8 = kTextCases[8].text;
    const std::string path = writeTemp("gbk.txt", encodeText(utf8, TextEncoding::Gbk));
    const BarSeries s = loadBars(path);
    ASSERT_EQ(s.bars.size(), 2u);
    EXPECT_EQ(s.title, "600000 浦发银行 日线 前复权");
    EXPECT_EQ(s.badLines, 0u);
}

TEST(PriceFile, bad_lines_are_skipped_counted_and_the_first_named)
{
    const BarSeries s = parseBarText("date,open,high,low,close\n"
                                     "2024-01-30,10,11,9,10.5\n"
                                     "2024-02-30,10,11,9,10.5\n"   // no such day
                                     "2024-01-31,10,9,11,10\n"      // high under low
                                     "2024-02-01,10,abc,9,10\n"
                                     "2024-02-02,10,11\n"
                                     "2024-02-05,10,11,9,10.5\n");
    EXPECT_EQ(s.bars.size(), 2u);
    EXPECT_EQ(s.badLines, 4u);
    EXPECT_EQ(s.firstBad, "第 3 行：日期无法识别");
    // skippedLinesMessage puts the count and firstBad into one sentence.
    EXPECT_EQ(skippedLinesMessage(s), "跳过 4 行无法读取的数据，第一处：第 3 行：日期无法识别");
}

TEST(PriceFile, a_file_without_a_usable_bar_is_refused_with_its_first_fault)
{
    // The only data line has a high of 9 under a low of 11, so no bar survives and the refusal
    // carries that line's fault. An empty file is also refused with UserMessage. The path under
    // the uncreated "missing" folder cannot be opened and gives FileError instead.
    const std::string path = writeTemp("none.csv", "date,open,high,low,close\n2024-01-30,10,9,11,10\n");
    try {
        loadBars(path);
        FAIL() << "no exception";
    } catch (const UserMessage& e) {
        EXPECT_STREQ(e.what(), "文件中没有可用的行情数据：第 2 行：最高价低于最低价");
    }
    EXPECT_THROW(loadBars(writeTemp("empty.csv", "")), UserMessage);
    EXPECT_THROW(loadBars(writeTemp("missing/x.csv", "")), FileError);
}

TEST(PriceFile, bars_are_sorted_and_a_repeated_instant_keeps_the_last_line)
{
    // The lines are out of order and 2024-01-31 appears twice. The result is sorted ascending, and
    // the later duplicate wins, so close is 4, not 2.
    const BarSeries s = parseBarText("2024-01-31,1,2,1,2\n2024-01-30,1,3,1,3\n2024-01-31,1,4,1,4\n");
    ASSERT_EQ(s.bars.size(), 2u);
    EXPECT_EQ(s.bars[0].time, day(2024, 1, 30));
    EXPECT_DOUBLE_EQ(s.bars[1].close, 4);
}

namespace {

// Builds one 32-byte record: the date as the number yyyymmdd, then open, high, low and close as
// integers in hundredths, the amount as raw float bits and the volume. Bytes 28 to 31 stay zero.
void putRecord(std::string& out, std::uint32_t date, std::int32_t o, std::int32_t h, std::int32_t l,
               std::int32_t c, float amount, std::uint32_t volume)
{
    unsigned char r[32] = {};
    // Stores v least significant byte first whatever the host byte order, so the record bytes are
    // the same on every machine.
    auto put = [&](int at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            r[at + k] = static_cast<unsigned char>(v >> (8 * k));
    };
    put(0, date);
    put(4, static_cast<std::uint32_t>(o));
    put(8, static_cast<std::uint32_t>(h));
    put(12, static_cast<std::uint32_t>(l));
    put(16, static_cast<std::uint32_t>(c));
    std::uint32_t bits;
    // memcpy copies the float's bit pattern into an integer without breaking aliasing rules.
    std::memcpy(&bits, &amount, 4);
    put(20, bits);
    put(24, volume);
    out.append(reinterpret_cast<const char*>(r), 32);
}

}  // namespace

TEST(PriceFile, day_records_are_read_in_hundredths)
{
    std::string bytes;
    // Records are given newest first, the third has month 13, and the four-byte "tail" is shorter
    // than a record. Only two of the three records are valid, so the month-13 record and the tail
    // fragment are the two bad entries.
    putRecord(bytes, 20240131, 1050, 1200, 1000, 1150, 2300.5f, 200);
    putRecord(bytes, 20240130, 1000, 1100, 900, 1050, 1000.0f, 100);
    putRecord(bytes, 20241399, 1000, 1100, 900, 1050, 1000.0f, 100);  // month 13
    bytes += "tail";
    const BarSeries s = loadBars(writeTemp("sh600000.DAY", bytes));
    ASSERT_EQ(s.bars.size(), 2u);
    EXPECT_EQ(s.bars[0].time, day(2024, 1, 30));
    // 1050 hundredths read back as 10.5. The bars are sorted, so index 1 is the 2024-01-31 record.
    EXPECT_DOUBLE_EQ(s.bars[1].open, 10.5);
    EXPECT_DOUBLE_EQ(s.bars[1].high, 12);
    EXPECT_DOUBLE_EQ(s.bars[1].amount, 2300.5);
    EXPECT_DOUBLE_EQ(s.bars[1].volume, 200);
    EXPECT_EQ(s.badLines, 2u);
    EXPECT_EQ(s.firstBad, "第 3 条记录：日期无法识别");
}

namespace {

// Bars running in straight lines through the given closes, one bar per step, with highs and
// lows 0.1 % around the line.
std::vector<Bar> zigzagBars(const std::vector<std::pair<int, double>>& turns)
{
    // Each segment from turn t to t+1 gives bars i0 … i1-1; the last segment also includes its end
    // point. Turns ending at index 85 therefore give 86 bars, dated one calendar day apart from
    // 2024-01-01, weekends included. Prices are interpolated linearly: between (0, 100) and (20,
    // 120), bar 10 closes at 110.
    std::vector<Bar> bars;
    for (std::size_t t = 0; t + 1 < turns.size(); ++t) {
        const auto [i0, p0] = turns[t];
        const auto [i1, p1] = turns[t + 1];
        for (int i = i0; i < i1 || (t + 2 == turns.size() && i == i1); ++i) {
            const double p = p0 + (p1 - p0) * (i - i0) / (i1 - i0);
            Bar b;
            b.time = day(2024, 1, 1).addDays(i);
            b.open = b.close = p;
            b.high = p * 1.001;
            b.low = p * 0.999;
            bars.push_back(b);
        }
    }
    return bars;
}

}  // namespace

TEST(Pivots, a_zigzag_finds_the_swings_it_was_built_from)
{
    // At 5 % the fall from 120 to 110 (about 8 %) is a swing. The 130 → 127 → 129 wiggle is not,
    // leaving lows at bars 0, 30 and 75 and highs at 20 and 50.
    const auto bars = zigzagBars({{0, 100}, {20, 120}, {30, 110}, {50, 130}, {55, 127}, {60, 129}, {75, 100}, {85, 104}});
    const auto pivots = findPivots(bars, 5);
    // 130 → 127 → 129 stays under 5 %: no turn there; 100 → 104 too: the low stays unconfirmed.
    ASSERT_EQ(pivots.size(), 5u);
    const std::pair<std::size_t, bool> expected[] = {{0, false}, {20, true}, {30, false}, {50, true}, {75, false}};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(pivots[k].index, expected[k].first) << k;
        EXPECT_EQ(pivots[k].high, expected[k].second) << k;
        // A high pivot takes the bar's high and a low pivot the bar's low, not the close.
        EXPECT_DOUBLE_EQ(pivots[k].price, expected[k].second ? bars[pivots[k].index].high : bars[pivots[k].index].low);
    }
    // The high at bar 50 is confirmed by the later fall to 100. The low at 75 is not, since the
    // rise from its low 99.9 to the high 104.104 is only about 4 %.
    EXPECT_TRUE(pivots[3].confirmed);
    EXPECT_FALSE(pivots[4].confirmed);
    // At 1 % every one of the eight turns is a pivot.
    EXPECT_EQ(findPivots(bars, 1).size(), 8u);  // 1 % sees 127, 129 and 104 too
    EXPECT_TRUE(findPivots({}, 5).empty());
}

TEST(BarTime, positions_past_the_last_bar_skip_weekends_and_holidays)
{
    std::vector<Bar> bars(3);
    bars[0].time = day(2024, 1, 3);  // Wednesday
    bars[1].time = day(2024, 1, 4);
    bars[2].time = day(2024, 1, 5);  // Friday
    // The holiday text may hold '#' comment lines. Here 2024-01-09 is the only trading holiday.
    const BarTimeline timeline(&bars, parseHolidays("# new year\n2024-01-09\n"));
    // Past the last bar, positions count trading days: Monday the 8th is 3, a Saturday rolls
    // forward to that Monday, and the holiday on the 9th is skipped, so the 10th is 4. timeAt goes
    // the other way.
    EXPECT_EQ(timeline.positionOf(day(2024, 1, 4)), 1);
    EXPECT_EQ(timeline.positionOf(day(2024, 1, 8)), 3);   // Monday
    EXPECT_EQ(timeline.positionOf(day(2024, 1, 6)), 3);   // Saturday counts as Monday
    EXPECT_EQ(timeline.positionOf(day(2024, 1, 10)), 4);  // the 9th is a holiday
    EXPECT_EQ(timeline.timeAt(4), day(2024, 1, 10));
    EXPECT_EQ(timeline.timeAt(2), day(2024, 1, 5));
    // A line that is not a date makes the whole holiday text fail with UserMessage.
    EXPECT_THROW(parseHolidays("2024-01-09\nsoon\n"), UserMessage);
}

TEST(Overlays, ratio_levels_are_the_calculators_own)
{
    // With only the ratio method on, the chart's levels must equal the calculator's. The swing
    // high and low are first written with FormatLevel, so both round the same text. Each pivot is
    // {bar index, is high}.
    const auto bars = zigzagBars({{0, 100}, {20, 120}, {30, 110}});
    const BarTimeline timeline(&bars, {});
    OverlayOptions options;
    options.enabled.fill(false);
    options.enabled[static_cast<int>(Method::Ratio)] = true;
    const Overlays o = computeOverlays(bars, timeline, {{0, false}, {20, true}}, options);
    const auto expected = ComputeRetracement(FormatLevel(bars[20].high), FormatLevel(bars[0].low));
    ASSERT_TRUE(expected);
    ASSERT_EQ(o.levels.size(), expected->size());
    for (std::size_t k = 0; k < o.levels.size(); ++k)
        EXPECT_DOUBLE_EQ(o.levels[k].price, static_cast<double>((*expected)[k].value));
    EXPECT_TRUE(o.dates.empty());
}

TEST(Overlays, date_methods_count_days_or_bars_from_the_anchor)
{
    // 200 flat daily bars with no gaps, so calendar days and bar counts agree except for how they
    // are reported.
    std::vector<Bar> bars(200);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        bars[i].time = day(2024, 1, 1).addDays(static_cast<std::int64_t>(i));
        bars[i].open = bars[i].high = bars[i].low = bars[i].close = 10;
    }
    const BarTimeline timeline(&bars, {});
    OverlayOptions options;
    options.enabled.fill(false);
    options.enabled[static_cast<int>(Method::Cycle)] = true;
    const Overlays calendar = computeOverlays(bars, timeline, {{10, false}}, options);
    ASSERT_FALSE(calendar.dates.empty());
    // Anchored at the low on bar 10 (Jan 11), the first cycle mark is 15 days later, Jan 26.
    EXPECT_EQ(calendar.dates[0].label, "15°");
    EXPECT_EQ(calendar.dates[0].time, day(2024, 1, 26));  // 15 days after bar 10
    options.timeInBars = true;
    const Overlays inBars = computeOverlays(bars, timeline, {{10, false}}, options);
    // Counted in bars, the same mark is at position 10 + 15 = 25.
    EXPECT_EQ(inBars.dates[0].position, 25);
}

TEST(Confluence, two_methods_that_agree_by_construction_form_a_band_and_a_day)
{
    // 100, 100.4 and 100.45 all lie within 0.5 % of one another and come from two methods, so they
    // form one zone. 110 stands alone, and 120 and 121 are too far apart.
    const std::vector<PriceLevel> levels = {{Method::Ratio, 100.0, "a"}, {Method::Square, 100.4, "b"},
                                            {Method::Square, 100.45, "c"}, {Method::Grid9, 110, "d"},
                                            {Method::Grid9, 120, "e"}, {Method::Ratio, 121, "f"}};
    const auto zones = priceConfluence(levels, 0.5);
    ASSERT_EQ(zones.size(), 1u);  // 120 and 121 are 0.83 % apart
    EXPECT_DOUBLE_EQ(zones[0].low, 100);
    EXPECT_DOUBLE_EQ(zones[0].high, 100.45);
    // methodList joins the methods' display names with '+'.
    EXPECT_EQ(methodList(zones[0].methods), "比例+四方");

    // Ten flat bars at 105, so the last bar is index 9 and the 100 zone lies below the price.
    std::vector<Bar> bars(10);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        bars[i].time = day(2024, 1, 1).addDays(static_cast<std::int64_t>(i));
        bars[i].open = bars[i].high = bars[i].low = bars[i].close = 105;
    }
    const BarTimeline timeline(&bars, {});
    Overlays overlays;
    overlays.levels = levels;
    // Dates 12 and 13 come from two methods within one bar, so they group into one upcoming date.
    // 20 has one method. The pair at 5 agrees but lies before the last bar and is left out.
    overlays.dates = {{Method::Cycle, 12, {}, "15°"}, {Method::TimeSquare, 13, {}, "n=2"},
                      {Method::Cycle, 20, {}, "30°"}, {Method::Hexagon, 5, {}, "7"}, {Method::TimeGrid9, 5, {}, "n=3"}};
    const ConfluenceTable table = confluenceTable(bars, timeline, overlays, 0.5, 1);
    ASSERT_EQ(table.nextDates.size(), 1u);  // bar 5 lies before the last bar
    EXPECT_EQ(methodList(table.nextDates[0].methods), "周期圆+时间四方");
    EXPECT_EQ(table.nextDates[0].first, 12);
    EXPECT_EQ(table.nextDates[0].last, 13);
    ASSERT_EQ(table.below.size(), 1u);
    EXPECT_TRUE(table.above.empty());
}

TEST(BarExtremes, any_run_gives_the_extremes_a_plain_scan_gives)
{
    // 1000 bars from a linear congruential sequence seeded 7, so every run sees the same data.
    std::vector<Bar> bars(1000);
    unsigned seed = 7;
    for (Bar& b : bars) {
        seed = seed * 1103515245u + 12345u;
        b.low = (seed >> 8) % 1000;
        b.high = b.low + (seed >> 20) % 50;
        b.volume = (seed >> 4) % 777;
    }
    BarExtremes extremes;
    extremes.build(bars);
    // Ranges are half-open [first, last). They include single bars, spans across power-of-two
    // boundaries such as 511–513 and 256–768, and one whose end is past the data, which over
    // clamps just as the scan does.
    for (const auto& [first, last] : {std::pair<std::size_t, std::size_t>{0, 1000}, {0, 1}, {3, 4}, {1, 999},
                                     {511, 513}, {256, 768}, {17, 300}, {999, 1000}, {990, 2000}}) {
        BarExtremes::Range expected{bars[first].low, bars[first].high, bars[first].volume};
        for (std::size_t i = first; i < std::min<std::size_t>(last, 1000); ++i) {
            expected.low = std::min(expected.low, bars[i].low);
            expected.high = std::max(expected.high, bars[i].high);
            expected.volume = std::max(expected.volume, bars[i].volume);
        }
        const BarExtremes::Range got = extremes.over(first, last);
        EXPECT_EQ(got.low, expected.low) << first << ' ' << last;
        EXPECT_EQ(got.high, expected.high) << first << ' ' << last;
        EXPECT_EQ(got.volume, expected.volume) << first << ' ' << last;
    }
    // An empty range gives a high of 0 rather than a value from some bar.
    EXPECT_EQ(extremes.over(5, 5).high, 0);
}
