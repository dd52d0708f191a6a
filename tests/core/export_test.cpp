/*
 * Tests exporting a ResultTable, which has a title, columns given as key and caption pairs, and
 * rows of Value cells (text, number, date or date-time, each with its shown text). tableText turns
 * a table into TSV, CSV, JSON or iCalendar; makeTableWriter streams rows to an ostream instead.
 * The local readers readCsv and readIcs parse the output by each format's rules and report any
 * breach through EXPECT, so the tests compare parsed values. sampleTable supplies the awkward
 * cells every format must survive.
 */
#include "export/result_table.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <sstream>

using xhc::DateTime;
using xhc::ExportFormat;
using xhc::ResultTable;
using xhc::Value;

namespace {

// Only the byte order mark and the CR LF line ends are set; every other export option keeps its
// default.
xhc::ExportOptions csvOptions(bool bom, bool crlf)
{
    xhc::ExportOptions options;
    options.byteOrderMark = bom;
    options.crlf = crlf;
    return options;
}

// A table with everything that needs care: separators and quotes in texts, Chinese, a line
// break, numbers that C's printf would write otherwise, a date and a date-time.
ResultTable sampleTable()
{
    // Column keys name the JSON fields, and the captions become the TSV and CSV headers and the
    // labels in DESCRIPTION.
    ResultTable t{"循环圆", {{"name", "名称"}, {"price", "价格"}, {"time", "时间"}}, {}};
    // The argument after the cells is the row's event name, which becomes the iCalendar SUMMARY;
    // the second row gives none.
    t.add({Value::text("L, \"low\""), Value::number(3010.5, "3010.5"),
           Value::dateTime(DateTime::encode(2024, 1, 5, 9, 30), "1-5 09")},
          "循环圆 90°");
    t.add({Value::text("第3圈\n下一行;a\\b"), Value::number(-68, "-68"),
           Value::date(DateTime::encode(2024, 3, 31, 14), "24-3-31 ")});
    // The third row has an empty text where the date goes, so it yields no calendar event.
    t.add({Value::text("tab\there"), Value::number(100000000, "100000000"), Value::text("")});
    return t;
}

// RFC 4180 reader: quoted fields may hold commas, doubled quotes and line breaks.
std::vector<std::vector<std::string>> readCsv(const std::string& text)
{
    // Starts with one record holding one empty field. Each comma opens a field and each CR LF
    // opens a record, so a properly ended file leaves an empty trailing record to pop.
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& field = records.back().back();
        if (quoted) {
            // Inside quotes, a doubled quote is one literal quote and a lone quote ends the
            // quoting; a comma or line break is plain field data there.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            // A quote may only open a field, so a quote after other characters is a format error.
            EXPECT_TRUE(field.empty()) << "quote inside an unquoted field";
            quoted = true;
        } else if (c == ',') {
            records.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            records.emplace_back(1);
            ++i;
        } else {
            // Outside quotes only CR LF ends a record, so a lone LF there is reported instead of
            // being kept.
            EXPECT_NE(c, '\n') << "bare LF in a CR LF file";
            field += c;
        }
    }
    EXPECT_FALSE(quoted);
    // The final record must be empty, because it is the one the last CR LF opened.
    EXPECT_EQ(records.back(), std::vector<std::string>(1)) << "no line end after the last record";
    records.pop_back();
    return records;
}

struct IcsEvent {
    // Keys are the full property name with its parameters, so DTSTART and DTSTART;VALUE=DATE are
    // separate entries; alarm collects the lines of a VALARM inside the event.
    std::map<std::string, std::string> props; // "DTSTART;VALUE=DATE" -> "20240331"
    std::map<std::string, std::string> alarm;
};

// Undoes iCalendar text escaping: backslash n or N becomes a line break, and any other escaped
// character stands for itself. A lone backslash at the very end is copied as is.
std::string unescapeIcs(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char n = s[++i];
            out += (n == 'n' || n == 'N') ? '\n' : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Checks the physical lines (CR LF, at most 75 octets, folds between UTF-8 characters), unfolds
// them and reads the calendar's events.
std::vector<IcsEvent> readIcs(const std::string& text, std::string* calendarName = nullptr)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    // First pass: split on CR LF and join folded lines. A physical line starting with a space
    // continues the previous one, minus that space.
    while (pos < text.size()) {
        const std::size_t end = text.find("\r\n", pos);
        EXPECT_NE(end, std::string::npos) << "last line without CR LF";
        if (end == std::string::npos)
            break;
        const std::string physical = text.substr(pos, end - pos);
        // The 75 limit counts bytes, not characters, so a Chinese character uses three of them.
        EXPECT_LE(physical.size(), 75u) << physical;
        EXPECT_EQ(physical.find('\n'), std::string::npos);
        if (!physical.empty() && physical[0] == ' ') {
            // The byte after the fold space must not have the 10xxxxxx form of a UTF-8
            // continuation byte, or the fold split a character.
            EXPECT_NE(static_cast<unsigned char>(physical[1]) & 0xC0, 0x80u)
                << "fold inside a UTF-8 character";
            EXPECT_FALSE(lines.empty());
            lines.back() += physical.substr(1);
        } else {
            lines.push_back(physical);
        }
        pos = end + 2;
    }
    std::vector<IcsEvent> events;
    std::vector<std::string> open;
    // Second pass: a stack of open BEGIN blocks sends each property to the current event, to its
    // alarm, or to the calendar header.
    for (const std::string& l : lines) {
        const std::size_t colon = l.find(':');
        EXPECT_NE(colon, std::string::npos) << l;
        // Splitting at the first colon keeps parameters in the name and leaves later colons in the
        // value.
        const std::string name = l.substr(0, colon), value = l.substr(colon + 1);
        if (name == "BEGIN") {
            open.push_back(value);
            if (value == "VEVENT")
                events.emplace_back();
        } else if (name == "END") {
            EXPECT_FALSE(open.empty());
            EXPECT_EQ(open.back(), value);
            open.pop_back();
        } else if (!open.empty() && open.back() == "VEVENT") {
            // emplace returns false on a key already present, which catches a property written
            // twice in one event.
            EXPECT_TRUE(events.back().props.emplace(name, value).second) << "twice: " << name;
        } else if (!open.empty() && open.back() == "VALARM") {
            events.back().alarm[name] = value;
        } else if (name == "X-WR-CALNAME" && calendarName) {
            *calendarName = unescapeIcs(value);
        }
    }
    EXPECT_TRUE(open.empty());
    // The whole text must be one VCALENDAR block.
    EXPECT_TRUE(lines.size() >= 2 && lines.front() == "BEGIN:VCALENDAR");
    return events;
}

} // namespace

TEST(Export, numbers_are_written_with_a_dot_in_the_shortest_exact_form)
{
    // 12.35f widens to the exact double of the float, so its shortest exact form needs all these
    // digits; -0.0 is written as 0.
    const std::pair<double, const char*> cases[] = {
        {3010.5, "3010.5"},
        {-68, "-68"},
        {0.1, "0.1"},
        {-0.0, "0"},
        {100000000, "100000000"},
        {12.35f, "12.350000381469727"},
        {1e300, "1e+300"},
    };
    for (auto [value, text] : cases)
        EXPECT_EQ(xhc::plainNumber(value), text);
    // A Value built from a string parses it, so "3010.50" becomes a Number worth 3010.5.
    EXPECT_EQ(Value::number("3010.50").kind(), Value::Kind::Number);
    EXPECT_EQ(Value::number("3010.50").numberValue(), 3010.5);
    // Anything that is not a plain decimal stays Text: empty, a bare sign, a date text, inf,
    // exponent form, a comma decimal or a trailing space.
    for (const char* notANumber : {"", "-", "24-3-31 ", "inf", "1e5", "3,5", "12 "})
        EXPECT_EQ(Value::number(notANumber).kind(), Value::Kind::Text) << notANumber;
}

TEST(Export, instants_carry_the_full_year)
{
    // Year 24 is padded to four digits and is not read as 2024.
    EXPECT_EQ(xhc::isoDate(DateTime::encode(24, 3, 1, 9)), "0024-03-01");
    EXPECT_EQ(xhc::isoDateTime(DateTime::encode(2024, 3, 31, 9, 30)), "2024-03-31 09:30:00");
    // The second argument sets the separator between date and time. The 250 ms come out as .250,
    // while the value above, which has no milliseconds, has no fraction.
    EXPECT_EQ(xhc::isoDateTime(DateTime::encode(2024, 3, 31, 9, 30, 5, 250), 'T'),
              "2024-03-31T09:30:05.250");
}

TEST(Export, tsv_is_the_shown_texts_under_the_titles)
{
    // TSV writes the shown texts ("1-5 09", "24-3-31 ") rather than ISO instants. A line break or
    // tab inside a cell becomes a space, so each row stays on one line.
    EXPECT_EQ(xhc::tableText(ExportFormat::Tsv, sampleTable()), "名称\t价格\t时间\n"
                                                                "L, \"low\"\t3010.5\t1-5 09\n"
                                                                "第3圈 下一行;a\\b\t-68\t24-3-31 \n"
                                                                "tab here\t100000000\t\n");
}

TEST(Export, csv_reads_back_as_the_table_values)
{
    const ResultTable table = sampleTable();
    // The BOM is checked and cut off before parsing, because readCsv expects plain CSV.
    const std::string text = xhc::tableText(ExportFormat::Csv, table, csvOptions(true, true));
    ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    const auto records = readCsv(text.substr(3));
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"名称", "价格", "时间"}));
    EXPECT_EQ(records[1],
              (std::vector<std::string>{"L, \"low\"", "3010.5", "2024-01-05 09:30:00"}));
    // The line break survives inside the quoted field, and the date-only cell gives a bare date.
    EXPECT_EQ(records[2], (std::vector<std::string>{"第3圈\n下一行;a\\b", "-68", "2024-03-31"}));
    EXPECT_EQ(records[3], (std::vector<std::string>{"tab\there", "100000000", ""}));

    // With both options off, lines end in LF and there is no BOM, so the header is the text up to
    // the first LF.
    const std::string lf = xhc::tableText(ExportFormat::Csv, table, csvOptions(false, false));
    EXPECT_EQ(lf.substr(0, lf.find('\n')), "名称,价格,时间");
    EXPECT_EQ(lf.find('\r'), std::string::npos);
}

TEST(Export, json_reads_back_with_numbers_instants_and_shown_texts)
{
    // The output is an array with one object per row, keyed by column key.
    const auto doc = nlohmann::json::parse(xhc::tableText(ExportFormat::Json, sampleTable()));
    ASSERT_TRUE(doc.is_array());
    ASSERT_EQ(doc.size(), 3u);
    EXPECT_EQ(doc[0]["name"], "L, \"low\"");
    // Text cells get no _text twin; numbers and instants get one that holds the shown text.
    EXPECT_FALSE(doc[0].contains("name_text"));
    EXPECT_TRUE(doc[0]["price"].is_number());
    EXPECT_EQ(doc[0]["price"].get<double>(), 3010.5);
    EXPECT_EQ(doc[0]["price_text"], "3010.5");
    // JSON date-times use the 'T' separator, unlike CSV's space.
    EXPECT_EQ(doc[0]["time"], "2024-01-05T09:30:00");
    EXPECT_EQ(doc[0]["time_text"], "1-5 09");
    EXPECT_EQ(doc[1]["name"], "第3圈\n下一行;a\\b");
    EXPECT_EQ(doc[1]["price"].get<double>(), -68);
    EXPECT_EQ(doc[1]["time"], "2024-03-31");
    EXPECT_EQ(doc[1]["time_text"], "24-3-31 ");
    EXPECT_EQ(doc[2]["name"], "tab\there");

    // NaN has no JSON number form, so it must become null; the raw 0x01 and 0x7f bytes must parse
    // back unchanged.
    ResultTable odd{"", {{"x", "x"}}, {}};
    odd.add({Value::number(std::nan(""), "?")});
    odd.add({Value::text(std::string("\x01\x7f", 2))});
    const auto oddDoc = nlohmann::json::parse(xhc::tableText(ExportFormat::Json, odd));
    EXPECT_TRUE(oddDoc[0]["x"].is_null());
    EXPECT_EQ(oddDoc[1]["x"], std::string("\x01\x7f", 2));
    // Even an empty table gives a valid document: an empty array and a newline.
    EXPECT_EQ(xhc::tableText(ExportFormat::Json, ResultTable{}), "[]\n");
}

TEST(Export, icalendar_has_one_event_per_dated_row)
{
    ResultTable table = sampleTable();
    // A long name folds; a fold must not split the Chinese characters.
    std::string longName = "时间四方形 第3圈";
    // Ten more pieces push the summary far past one 75-byte line, so it must fold several times.
    for (int i = 0; i < 10; ++i)
        longName += " 第" + std::to_string(i) + "圈,备注";
    table.add({Value::text("x"), Value::number(1, "1"),
               Value::date(DateTime::encode(9999, 12, 31), "9999-12-31")},
              longName);

    xhc::ExportOptions options;
    options.reminderDaysBefore = 3;
    // A fixed stamp makes DTSTAMP, and so the whole output, repeatable; it is written in UTC form
    // with a Z suffix.
    options.stamp = DateTime::encode(2026, 12, 16, 3, 35, 7);
    const std::string text = xhc::tableText(ExportFormat::ICalendar, table, options);
    std::string calendarName;
    const auto events = readIcs(text, &calendarName);
    EXPECT_EQ(calendarName, "循环圆");
    ASSERT_EQ(events.size(), 3u); // the third row has no date

    const auto& timed = events[0].props;
    // A date-time cell gives a DTSTART with a time and no Z, and no VALUE=DATE form.
    EXPECT_EQ(timed.at("DTSTART"), "20240105T093000");
    EXPECT_EQ(timed.count("DTSTART;VALUE=DATE"), 0u);
    EXPECT_EQ(timed.at("SUMMARY"), "循环圆 90°");
    EXPECT_EQ(timed.at("DTSTAMP"), "20261216T033507Z");
    // A reminderDaysBefore of 3 becomes a display alarm triggered three days before the start:
    // -P3D.
    EXPECT_EQ(events[0].alarm.at("TRIGGER"), "-P3D");
    EXPECT_EQ(events[0].alarm.at("ACTION"), "DISPLAY");

    const auto& allDay = events[1].props;
    EXPECT_EQ(allDay.at("DTSTART;VALUE=DATE"), "20240331");
    // An all-day event ends on the next day, because DTEND is exclusive: 03-31 gives 04-01.
    EXPECT_EQ(allDay.at("DTEND;VALUE=DATE"), "20240401");
    // Without an event name: the table's title and the row's first text, escaped.
    EXPECT_EQ(allDay.at("SUMMARY"), "循环圆 第3圈\\n下一行\\;a\\\\b");
    EXPECT_EQ(unescapeIcs(allDay.at("SUMMARY")), "循环圆 第3圈\n下一行;a\\b");
    // DESCRIPTION holds other cells as caption and shown-text pairs, such as the price.
    EXPECT_NE(allDay.at("DESCRIPTION").find("价格: -68"), std::string::npos);

    EXPECT_EQ(unescapeIcs(events[2].props.at("SUMMARY")), longName);
    EXPECT_EQ(events[2].props.at("DTSTART;VALUE=DATE"), "99991231");
    // The last day gets no DTEND, since the day after 9999-12-31 is beyond the calendar DateTime
    // can encode.
    EXPECT_EQ(events[2].props.count("DTEND;VALUE=DATE"), 0u);

    // Every event needs its own UID, or a calendar would merge them.
    std::set<std::string> uids;
    for (const auto& e : events)
        uids.insert(e.props.at("UID"));
    EXPECT_EQ(uids.size(), events.size());

    // The same table gives the same UIDs, so a second import updates in place.
    EXPECT_EQ(xhc::tableText(ExportFormat::ICalendar, table, options), text);
    // Clearing the optional removes every VALARM from the output.
    options.reminderDaysBefore.reset();
    for (const auto& e : readIcs(xhc::tableText(ExportFormat::ICalendar, table, options)))
        EXPECT_TRUE(e.alarm.empty());
}

TEST(Export, rows_stream_through_a_writer)
{
    std::ostringstream out;
    auto writer =
        xhc::makeTableWriter(ExportFormat::Csv, out, "t", {{"n", "N"}}, csvOptions(false, false));
    // The header is written as soon as the writer exists, before any row, so rows can stream out
    // without building a table first.
    EXPECT_EQ(out.str(), "N\n");
    for (int n = 1; n <= 3; ++n)
        writer->row({{Value::number(n, std::to_string(n))}, {}});
    writer->finish();
    // finish adds nothing more for CSV: the output is just the header and one line per row.
    EXPECT_EQ(out.str(), "N\n1\n2\n3\n");
}
