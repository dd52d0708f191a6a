#pragma once

#include "common/datetime.h"
#include "export/result_table.h"

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace xhc::cli {

// A label text on one line: a line break becomes one blank.
using xhc::oneLine;

// Wrong command-line words: exit status 2 with the usage.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Invalid input that the window has no message for: exit status 1 with this text.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Args {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;  // "--start" -> "2017-03-21"
    std::set<std::string> flags;                // "--down"

    bool has(const std::string& option) const { return values.count(option) || flags.count(option); }
    // The value of a required option; UsageError when missing.
    const std::string& required(const std::string& option) const;
};

// Splits arguments into positionals and the options named; every command also takes
// --format. A word that starts with "--" is an
// option ("--x=v" or "--x v"); anything else, "-10" included, is a positional.
Args parseArgs(const std::vector<std::string>& words, const std::set<std::string>& valueOptions,
               const std::set<std::string>& flagOptions);

// --format: nothing for text (the default), else the table format. `dated`: whether the
// command gives dates; only those write iCalendar. UsageError for any other word.
std::optional<ExportFormat> outputFormat(const Args& args, bool dated);
// Writes a result table in a --format: CSV without byte-order mark and with LF line ends; the
// iCalendar DTSTAMP is SOURCE_DATE_EPOCH when that is set (reproducible output), else now.
void printTable(const ResultTable& table, ExportFormat format, std::ostream& out);
std::unique_ptr<TableWriter> tablePrinter(ExportFormat format, std::ostream& out, std::string title,
                                          std::vector<Column> columns);

// DATETIME: YYYY-MM-DD, optionally followed by T or a blank and HH:MM or HH:MM:SS.
DateTime parseDateTimeArg(std::string_view text);

// Units of the window's boxes, by item text or ASCII alias.
enum class Unit { FourMinutes, Minute, Hour, Day, Week, Month, Year };
// Accepts the aliases 4min minute hour day week month year and the Chinese item texts given.
Unit parseUnitArg(std::string_view text);
const char* unitAlias(Unit unit);

// Whole number argument with a range check; InputError names the range.
int parseIntArg(std::string_view text, int minimum, int maximum, const char* what);

}  // namespace xhc::cli
