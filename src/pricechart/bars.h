#pragma once

#include "common/datetime.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace xhc {

// One bar of price data. Prices are held as doubles: a price file carries at most a few
// decimals and a million bars must stay small.
struct Bar {
    DateTime time;
    double open = 0;
    double high = 0;
    double low = 0;
    double close = 0;
    double volume = 0;
    double amount = 0;  // turnover; 0 when the file has none
};

struct BarSeries {
    std::vector<Bar> bars;    // sorted by time, one bar per instant
    std::string title;        // the security line above the header of a trading-software export
    bool intraday = false;    // some bar carries a time of day
    std::size_t badLines = 0; // lines (or .day records) skipped
    std::string firstBad;     // "第 5 行：最高价低于最低价"; empty when nothing was skipped
};

// Bars from the text of a CSV or TXT file (already decoded to UTF-8): the delimiter (tab,
// semicolon, comma or blanks) and a header row are detected; columns are found by their names
// (日期 时间 开盘 最高 最低 收盘 成交量 成交额 or date time open high low close volume amount)
// or, without a header, taken in that order, the time column only when the second field holds
// a ':' time. Dates read 2024-01-31, 2024/1/31 or 20240131, optionally followed by a time.
// Lines above the header are the title; a last line naming the data source is ignored.
// Bad lines are skipped and counted. Bars come out sorted; of two bars at one instant the
// later line wins.
BarSeries parseBarText(std::string_view utf8);

// Bars from the binary day file of Chinese trading software: 32-byte little-endian records of
// date (yyyymmdd), open, high, low, close (integers in hundredths), turnover (float), volume
// and a reserved integer. A record that is not a bar, or a short tail, counts as bad.
BarSeries parseDayFile(std::string_view bytes);

// Reads a file of either kind (by the extension ".day", case-insensitive), decoding text as
// UTF-8 or GBK. Throws FileError when it cannot be read and UserMessage when it holds no
// usable bar ("文件中没有可用的行情数据：第 1 行：日期无法识别").
BarSeries loadBars(const std::string& path);

// The message for skipped lines, or an empty text: "跳过 3 行无法读取的数据，第一处：第 5 行：…".
std::string skippedLinesMessage(const BarSeries& series);

// A date in one of the three forms, optionally followed by a blank or 'T' and a time
// (09:30, 09:30:15, 0930). False for anything else.
bool readBarDateTime(std::string_view text, DateTime& out, bool& hasTime);

// Sorts by time; of bars with one instant the last one given is kept.
void sortBars(std::vector<Bar>& bars);

// The first bar at or after `time`, or bars.size().
std::size_t barIndexAtOrAfter(const std::vector<Bar>& bars, DateTime time);

}  // namespace xhc
