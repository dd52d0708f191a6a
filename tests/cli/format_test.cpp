// Every command in every --format: the CSV, JSON and iCalendar outputs are read back and
// compared with each other and with the command's text output, so that all formats carry the
// values the text shows.
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "table_readers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

// ordered: the fields in the order written, which is the order of the CSV columns.
using json = nlohmann::ordered_json;
using xhc::cli::Command;

namespace {

// One command invocation to check in every format; dated marks the cases whose rows carry
// instants, so iCalendar output is expected instead of a UsageError.
struct FormatCase {
    const Command* command;
    std::vector<std::string> args;
    bool dated;
};

// gtest calls this to name a failing parameter: the command name, then each argument in quotes, so
// a case prints as levels 'low' '10.1'.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.command->name;
    for (const std::string& a : c.args)
        *os << " '" << a << "'";
}

// args is taken by value, so appending --format FORMAT does not change the case's own list. A
// nonzero exit is recorded as a failure, but the output is still returned, so the later
// comparisons can show what differs.
std::string run(const Command& command, std::vector<std::string> args, const char* format = nullptr)
{
    if (format) {
        args.push_back("--format");
        args.push_back(format);
    }
    std::ostringstream out;
    EXPECT_EQ(command.run(args, out), 0);
    return out.str();
}

// The result always has at least one part, and a trailing separator leaves an empty last part:
// "a\nb\n" gives {"a", "b", ""}. expectTextMatchesJson relies on that empty part to check the
// closing newline.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// The text a JSON field shows: key_text beside a number or instant, the value for a text.
std::string shown(const json& row, const std::string& key)
{
    // at() throws on a missing key, and get<std::string>() throws on a non-string. A field with
    // neither a key_text twin nor a string value therefore fails the test.
    return row.contains(key + "_text") ? row.at(key + "_text").get<std::string>()
                                       : row.at(key).get<std::string>();
}

// What CSV holds for a JSON field: numbers equal, instants with a blank in place of T.
void expectSameValue(const json& value, const std::string& csv, const std::string& where)
{
    // Numbers are compared as doubles after stod, so a CSV cell "10.10" matches JSON 10.1. The
    // checks at index 4 and index 10 limit the T-to-blank rewrite to date-time strings:
    // "2017-03-21T09:30" becomes "2017-03-21 09:30", while a plain date of size 10 stays
    // unchanged.
    if (value.is_number()) {
        EXPECT_EQ(value.get<double>(), std::stod(csv)) << where;
    } else {
        std::string iso = value.get<std::string>();
        if (iso.size() > 10 && iso[10] == 'T' && iso[4] == '-')
            iso[10] = ' ';
        EXPECT_EQ(iso, csv) << where;
    }
}

// The text output is either a grid (TAB-separated rows; the table has row and column) or one
// "KEY=TEXT" line per row (the table's first column other than ring, and its last column).
void expectTextMatchesJson(const std::string& text, const json& rows, const std::string& name)
{
    // A missing final newline would leave a non-empty last part, so the ASSERT below catches it
    // before the part is dropped.
    std::vector<std::string> lines = split(text, '\n');
    ASSERT_EQ(lines.back(), "");
    lines.pop_back();
    // The first row decides the layout for the whole output; a grid row carries 1-based row and
    // column numbers.
    if (rows.at(0).contains("column")) {
        for (const json& row : rows) {
            const auto r = row.at("row").get<std::size_t>(),
                       c = row.at("column").get<std::size_t>();
            // These bounds checks keep lines[r - 1] and cells[c - 1] in range. A row or column of
            // 0 would underflow, so both are expected to start at 1.
            ASSERT_LE(r, lines.size()) << name;
            const auto cells = split(lines[r - 1], '\t');
            ASSERT_LE(c, cells.size()) << name;
            EXPECT_EQ(shown(row, row.contains("time") ? "time" : "price"), cells[c - 1])
                << name << " row " << r << " column " << c;
        }
        return;
    }
    // In line form, JSON rows and text lines match one to one and in order.
    ASSERT_EQ(lines.size(), rows.size()) << name;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json& row = rows[i];
        std::vector<std::string> keys;
        // ordered_json keeps the fields in written order. After the _text and ring fields are
        // skipped, the first remaining key gives KEY and the last gives TEXT.
        for (auto it = row.begin(); it != row.end(); ++it)
            if (it.key().find("_text") == std::string::npos && it.key() != "ring")
                keys.push_back(it.key());
        EXPECT_EQ(shown(row, keys.front()) + '=' + shown(row, keys.back()), lines[i])
            << name << " line " << i + 1;
    }
}

class Formats : public testing::TestWithParam<FormatCase> {};

TEST_P(Formats, csv_json_and_icalendar_carry_the_values_the_text_shows)
{
    const FormatCase& c = GetParam();
    std::string name = c.command->name;
    for (const auto& a : c.args)
        name += ' ' + a;

    // The output with no --format is the reference text. The explicit "text" run below must
    // reproduce it exactly.
    const std::string text = run(*c.command, c.args);
    const std::string csvText = run(*c.command, c.args, "csv");
    const json rows = json::parse(run(*c.command, c.args, "json"));
    EXPECT_EQ(run(*c.command, c.args, "text"), text);

    const auto csv = table_readers::readCsv(csvText, false);
    ASSERT_TRUE(rows.is_array());
    ASSERT_FALSE(rows.empty());
    // The first CSV record is the header, so there is one more record than there are JSON rows.
    ASSERT_EQ(csv.size(), rows.size() + 1) << name;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::size_t column = 0;
        // Each JSON field other than a _text one maps to the next CSV column. Because of this, the
        // JSON field order must equal the CSV column order, and the check below confirms that the
        // number of fields matches the header width.
        for (auto it = rows[i].begin(); it != rows[i].end(); ++it) {
            if (it.key().find("_text") != std::string::npos)
                continue;
            ASSERT_LT(column, csv[i + 1].size());
            expectSameValue(it.value(), csv[i + 1][column++], name + " " + it.key());
        }
        EXPECT_EQ(column, csv[0].size());
    }
    expectTextMatchesJson(text, rows, name);

    // A command whose rows hold no instants must refuse ics as a usage error and write nothing to
    // compare.
    if (!c.dated) {
        EXPECT_THROW(run(*c.command, c.args, "ics"), xhc::cli::UsageError) << name;
        return;
    }
    // One event per dated row, at the CSV's instant: all-day for a date, timed for a time.
    const auto calendar = table_readers::readIcs(run(*c.command, c.args, "ics"));
    // Events are matched in order to the rows that have a non-empty time. A row without a time, or
    // with an empty one, consumes no event.
    std::size_t event = 0;
    for (const json& row : rows) {
        std::string iso;
        if (row.contains("time"))
            iso = row.at("time").get<std::string>();
        if (iso.empty())
            continue;
        ASSERT_LT(event, calendar.events.size()) << name;
        const auto& props = calendar.events[event++].props;
        // Dashes and colons are removed: "2017-03-21T09:30:00" becomes "20170321T093000". A bare
        // date of size 10, such as "2017-03-21", becomes "20170321" and is expected under
        // DTSTART;VALUE=DATE.
        std::string compact;
        for (char ch : iso)
            if (ch != '-' && ch != ':')
                compact += ch;
        if (iso.size() == 10)
            EXPECT_EQ(props.at("DTSTART;VALUE=DATE"), compact) << name;
        else
            EXPECT_EQ(props.at("DTSTART"), compact) << name;
    }
    // The calendar may hold no events beyond the dated rows.
    EXPECT_EQ(event, calendar.events.size()) << name;
}

using namespace xhc::cli;
// Each command appears at least once. The cases include calendar months from the 31st, a start in
// year 9990 with yearly steps, a year-3 start, fractional periods and downward orders.
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, Formats,
    testing::Values(
        FormatCase{&levelsCommand, {"low", "10.1"}, false},
        FormatCase{&levelsCommand, {"retrace", "120", "100"}, false},
        FormatCase{&cycleCommand, {"--start", "2024-01-01 09:30", "--unit", "hour"}, true},
        FormatCase{&cycleCommand, {"--start", "2024-01-01 09:30", "--unit", "4min"}, true},
        FormatCase{
            &cycleCommand, {"--start", "2017-03-21", "--period", "7.5", "--shape", "square"}, true},
        FormatCase{&cycleCommand, {"--start", "9990-03-21", "--unit", "year"}, true},
        FormatCase{&squareCommand, {"price", "3000", "-10"}, false},
        FormatCase{&squareCommand,
                   {"time", "--start", "2017-03-21T09:30", "--interval", "5", "--unit", "minute"},
                   true},
        FormatCase{&squareCommand,
                   {"time", "--start", "2016-01-31", "--interval", "1", "--unit", "month"},
                   true},
        FormatCase{&grid9Command, {"price", "10", "0.5"}, false},
        FormatCase{
            &grid9Command, {"time", "--start", "2017-02-04T18:46:27", "--interval", "10"}, true},
        FormatCase{&hexagonCommand,
                   {"time", "--rings", "3", "--start", "2017-03-21T09:30", "--unit", "4min"},
                   true},
        FormatCase{&hexagonCommand,
                   {"time", "--rings", "2", "--start", "2017-03-21", "--period", "7.5"},
                   true},
        FormatCase{&hexagonCommand, {"price", "--rings", "3", "--start", "10", "--down"}, false},
        FormatCase{&wheelCommand, {"--circles", "2", "--start", "10"}, false},
        FormatCase{&matrixCommand,
                   {"price", "--rings", "5", "--start", "1", "--step", "2", "--down"},
                   false},
        FormatCase{&matrixCommand,
                   {"time", "--rings", "6", "--start", "0003-01-31", "--interval", "1", "--unit",
                    "year", "--down"},
                   true}));

// An unknown format and a --format with no value are both usage errors. A bad number gives the
// same message in every format, and so does a date past the calendar. Since out stays empty, no
// format writes anything before it fails.
TEST(Formats, errors_and_unknown_formats_stay_as_in_text)
{
    std::ostringstream out;
    EXPECT_THROW(levelsCommand.run({"low", "10", "--format", "xml"}, out), UsageError);
    EXPECT_THROW(levelsCommand.run({"low", "10", "--format"}, out), UsageError);
    for (const char* format : {"text", "csv", "json"}) {
        try {
            levelsCommand.run({"low", "abc", "--format", format}, out);
            ADD_FAILURE() << format;
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
        }
        EXPECT_THROW(squareCommand.run({"time", "--start", "9999-01-01", "--interval", "1",
                                        "--unit", "month", "--format", format},
                                       out),
                     xhc::DateRangeError);
    }
    EXPECT_EQ(out.str(), "");
}

} // namespace
