/*
 * Turns a confluence table and a list of pivots into ResultTable rows, each cell carrying a typed
 * value and its display text. barTimeText writes times with or without the clock, according to
 * series.intraday. barPriceText writes prices. Both helpers supply the cells and the caption that
 * some rows pass as the second argument of add.
 */
#include "pricechart/chart_tables.h"

#include "common/numbers.h"

#include <charconv>

namespace xhc {

std::string barTimeText(const BarSeries& series, DateTime time)
{
    return time.format(series.intraday ? "yyyy-mm-dd hh:nn" : "yyyy-mm-dd");
}

std::string barPriceText(double price)
{
    char buffer[32];
    // Called without a format or precision, std::to_chars writes the shortest digits that read
    // back as the identical double, so 10.07 stays 10.07 rather than 10.0699999.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, price);
    return std::string(buffer, result.ptr);
}

namespace {

// Intraday series give date-time cells and daily series give date cells, each with the text the
// chart shows.
Value timeValue(const BarSeries& series, DateTime time)
{
    return series.intraday ? Value::dateTime(time, barTimeText(series, time))
                           : Value::date(time, barTimeText(series, time));
}

}  // namespace

ResultTable confluenceResultTable(const BarSeries& series, const ConfluenceTable& table)
{
    ResultTable out;
    out.title = "K线图共振";
    out.columns = {{"kind", "类别"}, {"value", "日期/价位"}, {"methods", "共振方法"}};
    for (const DateZone& z : table.nextDates)
        out.add({Value::text("转折日期"), timeValue(series, z.time), Value::text(methodList(z.methods))},
                "转折日期 " + methodList(z.methods));
    for (const PriceZone& z : table.above)
        out.add({Value::text("上方价位"), Value::number(FormatLevel(z.price)), Value::text(methodList(z.methods))});
    for (const PriceZone& z : table.below)
        out.add({Value::text("下方价位"), Value::number(FormatLevel(z.price)), Value::text(methodList(z.methods))});
    return out;
}

ResultTable pivotResultTable(const BarSeries& series, const std::vector<Pivot>& pivots)
{
    ResultTable out;
    out.title = "转折点";
    out.columns = {{"time", "时间"}, {"kind", "类别"}, {"price", "价格"}, {"confirmed", "确认"}};
    for (const Pivot& p : pivots) {
        // p.index is used unchecked, so every pivot must point inside series.bars.
        const DateTime t = series.bars[p.index].time;
        out.add({timeValue(series, t), Value::text(p.high ? "high" : "low"),
                 Value::number(p.price, barPriceText(p.price)), Value::text(p.confirmed ? "yes" : "no")},
                std::string(p.high ? "高点 " : "低点 ") + barPriceText(p.price));
    }
    return out;
}

}  // namespace xhc
