#pragma once

// Results as a table, and the four ways out of the program: the clipboard, CSV, JSON and
// iCalendar.
//
// A page or an xhc command fills one ResultTable from the same core results it shows:
//
//     xhc::ResultTable table{"循环圆", {{"angle", "角度"}, {"time", "时间"}}};
//     table.add({xhc::Value::number(90, "90°"), xhc::Value::dateTime(t, "24-3-31 09:30")},
//               "循环圆 90°");
//     xhc::writeTable(xhc::ExportFormat::Csv, table, out);
//
// Every value keeps the text the window shows beside its meaning: a plain text, a number, an
// all-day date or a date-time. The writers use the meaning where the format has one (CSV and
// JSON numbers with a dot whatever the C locale says, instants in ISO 8601 with the full year)
// and the shown text elsewhere:
//   - Tsv: the titles, then the shown texts, TAB between cells, LF after each row. For the
//     clipboard, so that a paste into a spreadsheet lands in columns.
//   - Csv: RFC 4180 (fields with a comma, quote or line break quoted, quotes doubled); the
//     titles, then numbers (`3010.5`), dates (`2024-03-31`), date-times
//     (`2024-03-31 09:30:00`) and texts. Optional UTF-8 byte-order mark; CR LF or LF.
//   - Json: an array with one object per row. A column keyed "price" gives `"price": 3010.5`
//     and, for numbers and instants, `"price_text": "3010.5"` with the shown text. Instants
//     are `"2024-03-31"` or `"2024-03-31T09:30:00"`. A number that is not finite is null.
//   - ICalendar (RFC 5545): one VEVENT per row that holds a date or date-time: the row's
//     first one. A date gives an all-day event (VALUE=DATE), a date-time a timed event in
//     floating local time. The summary is the row's event name ("循环圆 90°"), or the
//     table's title and the row's first text when the row has none. Optional VALARM a given
//     number of days before. CR LF, lines folded at 75 octets between UTF-8 characters.
//
// Rows can be streamed: makeTableWriter() returns a writer that takes the columns once and
// then one row at a time, so a table of millions of rows never sits in memory.

#include "common/datetime.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace xhc {

class Value {
public:
    enum class Kind { Text, Number, Date, DateTime };

    static Value text(std::string shown);
    static Value number(double value, std::string shown);
    // The number the text shows ("3010.5", "-68"); a text that is not a plain decimal
    // number stays a text value.
    static Value number(std::string shown);
    static Value date(DateTime day, std::string shown); // the time of day is ignored
    static Value dateTime(DateTime instant, std::string shown);

    Kind kind() const { return kind_; }
    const std::string& shown() const { return shown_; }
    double numberValue() const { return number_; }
    DateTime instant() const { return instant_; }
    bool isInstant() const { return kind_ == Kind::Date || kind_ == Kind::DateTime; }

    // The value as CSV writes it: the number, "2024-03-31", "2024-03-31 09:30:00", the text.
    std::string plain() const;

private:
    Kind kind_ = Kind::Text;
    std::string shown_;
    double number_ = 0;
    DateTime instant_;
};

struct Column {
    std::string key;   // ASCII name for JSON: "angle", "price"
    std::string title; // header text for the clipboard and CSV: "角度", "价格"
};

struct ResultRow {
    std::vector<Value> values; // one per column
    std::string event;         // calendar event name, "循环圆 90°"; may be empty
};

struct ResultTable {
    std::string title; // "循环圆": the calendar's name and the default event name
    std::vector<Column> columns;
    std::vector<ResultRow> rows;

    void add(std::vector<Value> values, std::string event = {});
    bool hasInstants() const; // whether any value is a date or date-time
};

enum class ExportFormat { Tsv, Csv, Json, ICalendar };

struct ExportOptions {
    bool byteOrderMark = false;            // CSV: start with the UTF-8 byte-order mark
    bool crlf = true;                      // CSV: CR LF after each record (RFC 4180); LF when false
    std::optional<int> reminderDaysBefore; // iCalendar: an alarm this many days before
    std::optional<DateTime> stamp;         // iCalendar DTSTAMP in UTC; now when unset
};

class TableWriter {
public:
    virtual ~TableWriter() = default;
    virtual void row(const ResultRow& row) = 0;
    virtual void finish() = 0; // closes the array or calendar; call once after the last row
};

// Writes the header (if the format has one) at once.
std::unique_ptr<TableWriter> makeTableWriter(ExportFormat format, std::ostream& out,
                                             std::string title, std::vector<Column> columns,
                                             const ExportOptions& options = {});

void writeTable(ExportFormat format, const ResultTable& table, std::ostream& out,
                const ExportOptions& options = {});
std::string tableText(ExportFormat format, const ResultTable& table,
                      const ExportOptions& options = {});

// "2024-03-31" and "2024-03-31 09:30:00" (with ".250" when there are milliseconds).
std::string isoDate(DateTime day);
std::string isoDateTime(DateTime instant, char separator = ' ');
// A finite double in the shortest form that reads back the same, always with a dot.
std::string plainNumber(double value);

} // namespace xhc
