/*
 * Builds the typed cells of a result table and turns them into text. A Value keeps a kind, a shown
 * text and a number or instant; plain() picks the numeric or ISO form by kind. writeTable feeds
 * every row to the writer that makeTableWriter gives for the format, then calls finish once.
 */
#include "export/result_table.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace xhc {

namespace {

// Left-pads with zeros up to width: 7 at width 2 gives "07", while a wider value such as the year
// 12345 is kept whole.
void appendPadded(std::string& out, long value, int width)
{
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    for (int n = int(end - digits); n < width; ++n)
        out += '0';
    out.append(digits, end);
}

} // namespace

Value Value::text(std::string shown)
{
    Value v;
    v.shown_ = std::move(shown);
    return v;
}

Value Value::number(double value, std::string shown)
{
    Value v;
    v.kind_ = Kind::Number;
    v.number_ = value;
    v.shown_ = std::move(shown);
    return v;
}

Value Value::number(std::string shown)
{
    // Only a plain decimal: from_chars alone would also take "inf", "nan" and "1e5".
    const char* first = shown.data();
    const char* last = first + shown.size();
    bool digits = false;
    // The scan lets through only digits, dots and a leading minus, so "1e5" or "inf" comes back as
    // text before from_chars runs.
    for (const char* p = first; p != last; ++p) {
        if (*p >= '0' && *p <= '9')
            digits = true;
        else if (!(*p == '.' || (*p == '-' && p == first)))
            return text(std::move(shown));
    }
    double value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    // No digits ("-") or a partial parse ("1.2.3" stops at the second dot) also leave a text
    // value.
    if (!digits || ec != std::errc() || end != last)
        return text(std::move(shown));
    return number(value, std::move(shown));
}

Value Value::date(DateTime day, std::string shown)
{
    Value v;
    v.kind_ = Kind::Date;
    // startOfDay drops the time of day, so plain() and the writers see midnight whatever time came
    // in.
    v.instant_ = day.startOfDay();
    v.shown_ = std::move(shown);
    return v;
}

Value Value::dateTime(DateTime instant, std::string shown)
{
    Value v;
    v.kind_ = Kind::DateTime;
    v.instant_ = instant;
    v.shown_ = std::move(shown);
    return v;
}

std::string Value::plain() const
{
    switch (kind_) {
    case Kind::Number:
        return plainNumber(number_);
    case Kind::Date:
        return isoDate(instant_);
    case Kind::DateTime:
        return isoDateTime(instant_);
    case Kind::Text:
        break;
    }
    // Text values, and any kind not handled in the switch, fall back to the shown text.
    return shown_;
}

void ResultTable::add(std::vector<Value> values, std::string event)
{
    rows.push_back({std::move(values), std::move(event)});
}

bool ResultTable::hasInstants() const
{
    for (const ResultRow& row : rows)
        for (const Value& v : row.values)
            if (v.isInstant())
                return true;
    return false;
}

std::string isoDate(DateTime day)
{
    const CivilDate d = day.date();
    std::string out;
    appendPadded(out, d.year, 4);
    out += '-';
    appendPadded(out, d.month, 2);
    out += '-';
    appendPadded(out, d.day, 2);
    return out;
}

std::string isoDateTime(DateTime instant, char separator)
{
    const TimeOfDay t = instant.time();
    std::string out = isoDate(instant);
    out += separator;
    appendPadded(out, t.hour, 2);
    out += ':';
    appendPadded(out, t.minute, 2);
    out += ':';
    appendPadded(out, t.second, 2);
    // Milliseconds appear only when nonzero: 250 ms adds ".250", and 5 ms adds ".005".
    if (t.millisecond != 0) {
        out += '.';
        appendPadded(out, t.millisecond, 3);
    }
    return out;
}

std::string plainNumber(double value)
{
    if (value == 0)
        return "0"; // never "-0"
    // Fixed notation where a spreadsheet would show it so ("100000000", not "1e+08").
    char buffer[400];
    const double size = std::fabs(value);
    // Example: 1e8 gives "100000000", 0.5 gives "0.5", and 1e-10 falls to the general form,
    // "1e-10".
    const auto form =
        size >= 1e-9 && size < 1e17 ? std::chars_format::fixed : std::chars_format::general;
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, form);
    return std::string(buffer, end);
}

std::string tableText(ExportFormat format, const ResultTable& table, const ExportOptions& options)
{
    // The whole text builds up in memory; writeTable is the form for streaming straight to a file.
    std::ostringstream out;
    writeTable(format, table, out, options);
    return out.str();
}

void writeTable(ExportFormat format, const ResultTable& table, std::ostream& out,
                const ExportOptions& options)
{
    auto writer = makeTableWriter(format, out, table.title, table.columns, options);
    for (const ResultRow& row : table.rows)
        writer->row(row);
    // finish runs once after the last row, as TableWriter requires; an empty table still gets its
    // header and closing.
    writer->finish();
}

} // namespace xhc
