/*
 * Turns a result table into one of four text formats, each a TableWriter chosen by
 * makeTableWriter. Every writer holds the output stream by reference, writes its header in the
 * constructor, one record per row() call and its closing text in finish(), so a caller builds it,
 * calls row() for each row, then calls finish() once. TSV and CSV write column titles and then one
 * line per row; JSON writes an array of objects keyed by column key; iCalendar writes a calendar
 * with one event per row that holds a date or date-time value. The free helpers do the escaping,
 * date text and hashing these writers need.
 */
#include "export/result_table.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ostream>

namespace xhc {

namespace {

// Tab-separated writer: the header wraps each column title as a text value, so titles and cells
// are cleaned the same way by line().
class TsvWriter : public TableWriter {
public:
    TsvWriter(std::ostream& out, const std::vector<Column>& columns) : out_(out)
    {
        std::vector<Value> titles;
        for (const Column& c : columns)
            titles.push_back(Value::text(c.title));
        line(titles);
    }
    void row(const ResultRow& row) override { line(row.values); }
    void finish() override { out_.flush(); }

private:
    // Joins the shown text of each value with TABs and ends the line with one LF; for the values a
    // and b<TAB>c the line is a, TAB, b c, LF. The whole line is built first and written with a
    // single insert.
    void line(const std::vector<Value>& values)
    {
        std::string text;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0)
                text += '\t';
            // A TAB or line break inside a cell would split it: it becomes a blank.
            for (char c : values[i].shown())
                text += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
        }
        text += '\n';
        out_ << text;
    }
    std::ostream& out_;
};

// Comma-separated writer: the header and every row end with CRLF or LF, as options.crlf chooses.
// Rows write each value's plain() text, while the header writes the column titles.
class CsvWriter : public TableWriter {
public:
    CsvWriter(std::ostream& out, const std::vector<Column>& columns, const ExportOptions& options)
        : out_(out), lineEnd_(options.crlf ? "\r\n" : "\n")
    {
        // These bytes go out first, ahead of the header, and only when options.byteOrderMark is
        // set.
        if (options.byteOrderMark)
            out_ << "\xEF\xBB\xBF";
        std::string text;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                text += ',';
            appendField(text, columns[i].title);
        }
        out_ << text << lineEnd_;
    }
    void row(const ResultRow& row) override
    {
        std::string text;
        for (std::size_t i = 0; i < row.values.size(); ++i) {
            if (i > 0)
                text += ',';
            appendField(text, row.values[i].plain());
        }
        out_ << text << lineEnd_;
    }
    void finish() override { out_.flush(); }

private:
    // Quotes a field only if it holds a comma, double quote, CR or LF, doubling each double quote
    // inside, so a"b becomes "a""b" and abc stays abc; an empty field writes nothing.
    static void appendField(std::string& text, const std::string& field)
    {
        if (field.find_first_of(",\"\r\n") == std::string::npos) {
            text += field;
            return;
        }
        text += '"';
        for (char c : field) {
            if (c == '"')
                text += '"';
            text += c;
        }
        text += '"';
    }
    std::ostream& out_;
    const char* lineEnd_;
};

void appendJsonString(std::string& text, const std::string& s)
{
    static constexpr char hex[] = "0123456789abcdef";
    text += '"';
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            text += "\\\"";
            break;
        case '\\':
            text += "\\\\";
            break;
        case '\n':
            text += "\\n";
            break;
        case '\r':
            text += "\\r";
            break;
        case '\t':
            text += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7f) {
                text += "\\u00";
                text += hex[c >> 4];
                text += hex[c & 15];
            } else {
                text += char(c);
            }
        }
    }
    text += '"';
}

// JSON writer: an array with one object per row, its keys taken from the columns stored here,
// since every row needs them.
class JsonWriter : public TableWriter {
public:
    JsonWriter(std::ostream& out, std::vector<Column> columns)
        : out_(out), columns_(std::move(columns))
    {
        out_ << '[';
    }
    void row(const ResultRow& row) override
    {
        // Only the first object opens without a comma; first_ also tells finish() whether any row
        // was written.
        std::string text = first_ ? "\n  {" : ",\n  {";
        first_ = false;
        // Values past the last column, and columns past the last value, are left out of the
        // object.
        for (std::size_t i = 0; i < row.values.size() && i < columns_.size(); ++i) {
            const Value& v = row.values[i];
            const std::string& key = columns_[i].key;
            if (i > 0)
                text += ", ";
            appendJsonString(text, key);
            text += ": ";
            switch (v.kind()) {
            case Value::Kind::Number:
                // NaN and infinities have no JSON number form, so they become null.
                text += std::isfinite(v.numberValue()) ? plainNumber(v.numberValue()) : "null";
                break;
            case Value::Kind::Date:
                appendJsonString(text, isoDate(v.instant()));
                break;
            case Value::Kind::DateTime:
                appendJsonString(text, isoDateTime(v.instant(), 'T'));
                break;
            case Value::Kind::Text:
                appendJsonString(text, v.shown());
                break;
            }
            // Numbers and dates also carry their shown text under the key with _text appended: for
            // key p, a number gives both p and p_text. A text value gets the one entry only.
            if (v.kind() != Value::Kind::Text) {
                text += ", ";
                appendJsonString(text, key + "_text");
                text += ": ";
                appendJsonString(text, v.shown());
            }
        }
        text += '}';
        out_ << text;
    }
    void finish() override
    {
        // With no rows the output is [] on one line; otherwise the closing bracket goes on its own
        // line after the last object.
        out_ << (first_ ? "]\n" : "\n]\n");
        out_.flush();
    }

private:
    std::ostream& out_;
    std::vector<Column> columns_;
    bool first_ = true;
};

// RFC 5545 TEXT: backslash, semicolon and comma escaped, a line break as \n.
std::string icsText(const std::string& s)
{
    std::string text;
    for (char c : s) {
        switch (c) {
        case '\\':
            text += "\\\\";
            break;
        case ';':
            text += "\\;";
            break;
        case ',':
            text += "\\,";
            break;
        case '\n':
            text += "\\n";
            break;
        case '\r':
            // A CR is dropped, so a CRLF break becomes a single \n escape.
            break;
        default:
            text += c;
        }
    }
    return text;
}

// Removes the dashes from the ISO date, so YYYY-MM-DD becomes the YYYYMMDD form that iCalendar
// DATE values use.
std::string icsDate(DateTime t)
{
    std::string iso = isoDate(t);
    std::erase(iso, '-');
    return iso;
}

std::string icsDateTime(DateTime t)
{
    const TimeOfDay time = t.time();
    std::string text = icsDate(t) + 'T';
    // Each field is written as exactly two digits, so hour 7 gives 07; this holds only for fields
    // from 0 to 99. The result has no zone suffix.
    for (int field : {time.hour, time.minute, time.second}) {
        text += char('0' + field / 10);
        text += char('0' + field % 10);
    }
    return text;
}

DateTime utcNow()
{
    using namespace std::chrono;
    const std::int64_t unixMs =
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    constexpr std::int64_t unixEpochDays = 25569; // 1970-01-01 counted from 1899-12-30
    // Moves the Unix millisecond count onto DateTime's own millisecond scale, using the day offset
    // given above.
    return DateTime::fromMilliseconds(unixMs + unixEpochDays * DateTime::msPerDay);
}

// 64-bit FNV-1a hash over the bytes of s: each byte is XORed in and the hash is then multiplied by
// the prime; an empty string returns the starting value unchanged.
std::uint64_t fnv1a(const std::string& s)
{
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// iCalendar writer: the constructor writes the calendar header, each row with a date or date-time
// value adds one VEVENT, and finish() closes the calendar. The DTSTAMP text is fixed once per
// export, from options.stamp when set and otherwise the current UTC time, and gets a Z suffix.
class ICalendarWriter : public TableWriter {
public:
    ICalendarWriter(std::ostream& out, std::string title, std::vector<Column> columns,
                    const ExportOptions& options)
        : out_(out), title_(std::move(title)), columns_(std::move(columns)),
          stamp_(icsDateTime(options.stamp ? *options.stamp : utcNow()) + 'Z'),
          reminder_(options.reminderDaysBefore)
    {
        line("BEGIN:VCALENDAR");
        line("VERSION:2.0");
        line("PRODID:-//xinghengce//xinghengce//ZH");
        line("CALSCALE:GREGORIAN");
        line("METHOD:PUBLISH");
        // With an empty title no calendar-name line is written.
        if (!title_.empty())
            line("X-WR-CALNAME:" + icsText(title_));
    }

    void row(const ResultRow& row) override
    {
        const Value* when = nullptr;
        const Value* firstText = nullptr;
        std::string description;
        // when becomes the first date or date-time value and firstText the first other value; the
        // description lists every value that has a column, one "Title: text" pair per line.
        for (std::size_t i = 0; i < row.values.size(); ++i) {
            const Value& v = row.values[i];
            if (!when && v.isInstant())
                when = &v;
            else if (!firstText && !v.isInstant())
                firstText = &v;
            if (i < columns_.size()) {
                if (!description.empty())
                    description += '\n';
                description += columns_[i].title + ": " + v.shown();
            }
        }
        // The counter rises for every row, skipped ones included, so the UIDs number each row by
        // its place in the table.
        ++index_;
        // A row without any date or date-time value produces no event.
        if (!when)
            return;
        // The summary is the row's own event text; failing that, the title and the first non-date
        // value, joined by a blank only when both are present.
        std::string summary = row.event;
        if (summary.empty()) {
            summary = title_;
            if (firstText)
                summary += (summary.empty() ? "" : " ") + firstText->shown();
        }
        // A Date value makes an all-day event with a DATE start; a DateTime value gives a timed
        // start without a zone.
        const bool allDay = when->kind() == Value::Kind::Date;
        const std::string start = allDay ? icsDate(when->instant()) : icsDateTime(when->instant());

        // The UID prefix is the hash as 16 lowercase hex digits, most significant first (i = 0
        // takes bits 60 to 63). The row index goes into the hash and is also appended, so two
        // identical rows still get different UIDs.
        char uid[17];
        const std::uint64_t h =
            fnv1a(title_ + '\n' + summary + '\n' + start + '\n' + std::to_string(index_));
        for (int i = 0; i < 16; ++i)
            uid[i] = "0123456789abcdef"[(h >> (60 - 4 * i)) & 15];
        uid[16] = 0;

        line("BEGIN:VEVENT");
        line(std::string("UID:") + uid + '-' + std::to_string(index_) + "@xinghengce");
        line("DTSTAMP:" + stamp_);
        if (allDay) {
            line("DTSTART;VALUE=DATE:" + start);
            // An all-day event ends the next day; 9999-12-31 has none, and the default
            // length without DTEND is that one day anyway.
            try {
                line("DTEND;VALUE=DATE:" + icsDate(when->instant().addDays(1)));
            } catch (const DateRangeError&) {
            }
        } else {
            line("DTSTART:" + start);
        }
        line("SUMMARY:" + icsText(summary));
        line("DESCRIPTION:" + icsText(description));
        // Transparent events do not mark their time as busy.
        line("TRANSP:TRANSPARENT");
        // No alarm when the option is absent or negative; 0 fires at the start and N fires N days
        // before, as TRIGGER:-P3D for 3.
        if (reminder_ && *reminder_ >= 0) {
            line("BEGIN:VALARM");
            line("ACTION:DISPLAY");
            line("DESCRIPTION:" + icsText(summary));
            line(*reminder_ == 0 ? std::string("TRIGGER:PT0S")
                                 : "TRIGGER:-P" + std::to_string(*reminder_) + "D");
            line("END:VALARM");
        }
        line("END:VEVENT");
    }

    void finish() override
    {
        line("END:VCALENDAR");
        out_.flush();
    }

private:
    // Folds a content line after at most 75 octets, never inside a UTF-8 character;
    // each continuation line starts with one blank.
    void line(const std::string& content)
    {
        std::string text;
        std::size_t width = 0;
        for (std::size_t i = 0; i < content.size();) {
            std::size_t n = 1;
            // n takes in the continuation bytes (10xxxxxx) after position i, so each UTF-8
            // character moves as a whole.
            while (i + n < content.size() &&
                   (static_cast<unsigned char>(content[i + n]) & 0xC0) == 0x80)
                ++n;
            // A character that would pass 75 octets starts a continuation line, and its leading
            // blank counts as the first octet, so width restarts at 1. For 80 ASCII bytes, the
            // first line holds 75 and the second a blank plus 5.
            if (width + n > 75) {
                text += "\r\n ";
                width = 1;
            }
            text.append(content, i, n);
            width += n;
            i += n;
        }
        text += "\r\n";
        out_ << text;
    }

    std::ostream& out_;
    std::string title_;
    std::vector<Column> columns_;
    std::string stamp_;
    std::optional<int> reminder_;
    // Rows seen so far; mixed into and appended to each UID.
    long index_ = 0;
};

} // namespace

// The writer's constructor writes the header at once. ICalendar, and any format value outside the
// listed cases, reaches the final return and gets the calendar writer; only that writer uses
// title, and only CSV and iCalendar read options.
std::unique_ptr<TableWriter> makeTableWriter(ExportFormat format, std::ostream& out,
                                             std::string title, std::vector<Column> columns,
                                             const ExportOptions& options)
{
    switch (format) {
    case ExportFormat::Tsv:
        return std::make_unique<TsvWriter>(out, columns);
    case ExportFormat::Csv:
        return std::make_unique<CsvWriter>(out, columns, options);
    case ExportFormat::Json:
        return std::make_unique<JsonWriter>(out, std::move(columns));
    case ExportFormat::ICalendar:
        break;
    }
    return std::make_unique<ICalendarWriter>(out, std::move(title), std::move(columns), options);
}

} // namespace xhc
