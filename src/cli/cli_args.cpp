/*
 * Turns the command-line words of the calculator commands into checked values. parseArgs sorts
 * words into positionals, valued options and flags. The per-value parsers turn dates, units and
 * whole numbers into typed values or throw. UsageError marks wrong words, and InputError marks a
 * well-formed word with a bad value. Both table printers share one set of export options, which
 * fixes LF line ends and takes the iCalendar stamp from SOURCE_DATE_EPOCH.
 */
#include "cli/cli_args.h"

#include "common/numbers.h"

#include <cstdio>
#include <cstdlib>

namespace xhc::cli {

const std::string& Args::required(const std::string& option) const
{
    // Only valued options are stored in values, so a flag asked for here counts as missing.
    auto it = values.find(option);
    if (it == values.end())
        throw UsageError("missing option " + option);
    return it->second;
}

Args parseArgs(const std::vector<std::string>& words, const std::set<std::string>& valueOptions,
               const std::set<std::string>& flagOptions)
{
    Args args;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // Words shorter than three characters, such as "-" and "--", and any word without a
        // leading "--" stay positional, in their order.
        if (w.size() < 3 || w.compare(0, 2, "--") != 0) {
            args.positional.push_back(w);
            continue;
        }
        std::string name = w;
        std::string value;
        bool inlineValue = false;
        // The name ends at the first '=', so "--start=a=b" gives the value "a=b"; an empty value
        // after '=' is kept as given.
        const std::size_t eq = w.find('=');
        if (eq != std::string::npos) {
            name = w.substr(0, eq);
            value = w.substr(eq + 1);
            inlineValue = true;
        }
        if (flagOptions.count(name)) {
            if (inlineValue)
                throw UsageError("option " + name + " takes no value");
            args.flags.insert(name);
        } else if (valueOptions.count(name) || name == "--format") {
            if (!inlineValue) {
                if (i + 1 >= words.size())
                    throw UsageError("option " + name + " needs a value");
                // The next word is taken whatever it looks like, so "--start --down" makes
                // "--down" the value of --start.
                value = words[++i];
            }
            // A repeated option keeps its last value.
            args.values[name] = value;
        } else {
            throw UsageError("unknown option " + name);
        }
    }
    return args;
}

std::optional<ExportFormat> outputFormat(const Args& args, bool dated)
{
    const auto it = args.values.find("--format");
    if (it == args.values.end() || it->second == "text")
        return std::nullopt;
    if (it->second == "csv")
        return ExportFormat::Csv;
    if (it->second == "json")
        return ExportFormat::Json;
    // ics is refused for a command without dates, even when the word itself is right.
    if (it->second == "ics") {
        if (!dated)
            throw UsageError("--format ics needs results with dates");
        return ExportFormat::ICalendar;
    }
    throw UsageError("unknown format '" + it->second + "' (text, csv, json or ics)");
}

namespace {

ExportOptions printOptions()
{
    ExportOptions options;
    options.crlf = false;
    // SOURCE_DATE_EPOCH: seconds since 1970, the reproducible-builds convention.
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        char* end = nullptr;
        const long long seconds = std::strtoll(epoch, &end, 10);
        constexpr long long kUnixEpochDays = 25569; // 1970-01-01 counted from 1899-12-30
        // strtoll must read the whole non-empty variable, and the count must be from 0 to just
        // below the bound; otherwise the stamp keeps the value ExportOptions gives it. For
        // example, 86400 gives (25569 × 86400 + 86400) × 1000 ms, which is 1970-01-02 00:00.
        if (*epoch && !*end && seconds >= 0 && seconds < 253402300800LL)
            options.stamp = DateTime::fromMilliseconds((kUnixEpochDays * 86400 + seconds) * 1000);
    }
    return options;
}

} // namespace

void printTable(const ResultTable& table, ExportFormat format, std::ostream& out)
{
    writeTable(format, table, out, printOptions());
}

std::unique_ptr<TableWriter> tablePrinter(ExportFormat format, std::ostream& out, std::string title,
                                          std::vector<Column> columns)
{
    return makeTableWriter(format, out, std::move(title), std::move(columns), printOptions());
}

DateTime parseDateTimeArg(std::string_view text)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = 0;
    int consumed = 0;
    const std::string t(text);
    const std::string invalid = "'" + t + "' is not a valid date and time";
    // The date part must fill exactly the first ten characters, so "2017-3-21" stops at nine and
    // is refused.
    if (std::sscanf(t.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &consumed) != 3 || consumed != 10)
        throw InputError(invalid);
    if (t.size() > 10) {
        sep = t[10];
        if (sep != 'T' && sep != ' ')
            throw InputError(invalid);
        const std::string rest = t.substr(11);
        int n = 0;
        // The time must be exactly HH:MM or HH:MM:SS. The empty branches only accept, because
        // sscanf has already stored h, mi and s, and s stays 0 for HH:MM.
        if (rest.size() == 5 && std::sscanf(rest.c_str(), "%2d:%2d%n", &h, &mi, &n) == 2 && n == 5) {
        } else if (rest.size() == 8 &&
                   std::sscanf(rest.c_str(), "%2d:%2d:%2d%n", &h, &mi, &s, &n) == 3 && n == 8) {
        } else {
            throw InputError(invalid);
        }
    }
    // sscanf also takes blanks and signs inside a field ("2017-03-21T-1:05"): only digits and
    // the separators may stand where the fields are.
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        // Position 10 holds the T or blank that was checked above.
        if (i == 10)
            continue;
        if (c != (i < 10 ? '-' : ':') && (c < '0' || c > '9'))
            throw InputError(invalid);
    }
    // Ranges are checked only after the shape, so "24:00" passes the scanning but is refused here.
    if (!DateTime::isValidDate(y, mo, d) || h > 23 || mi > 59 || s > 59)
        throw InputError(invalid);
    return DateTime::encode(y, mo, d, h, mi, s);
}

Unit parseUnitArg(std::string_view text)
{
    // Each name list ends in nullptr, where the loop below stops; five slots fit the longest list,
    // which has four names.
    static const struct {
        Unit unit;
        const char* names[5];
    } kUnits[] = {
        {Unit::FourMinutes, {"4min", "4分钟", nullptr}},
        {Unit::Minute, {"minute", "分钟", "1分钟", nullptr}},
        {Unit::Hour, {"hour", "小时", "1小时", "时", nullptr}},
        {Unit::Day, {"day", "天", "1天", "日", nullptr}},
        {Unit::Week, {"week", "周", "1周", nullptr}},
        {Unit::Month, {"month", "月", "1月", nullptr}},
        {Unit::Year, {"year", "年", "1年", nullptr}},
    };
    // The match is exact and byte for byte, so "Day" or " day" is an unknown unit.
    for (const auto& u : kUnits)
        for (const char* const* n = u.names; *n; ++n)
            if (text == *n)
                return u.unit;
    throw UsageError("unknown unit '" + std::string(text) + "'");
}

const char* unitAlias(Unit unit)
{
    switch (unit) {
    case Unit::FourMinutes: return "4min";
    case Unit::Minute: return "minute";
    case Unit::Hour: return "hour";
    case Unit::Day: return "day";
    case Unit::Week: return "week";
    case Unit::Month: return "month";
    case Unit::Year: return "year";
    }
    // This is reached only for a value outside the enumerators.
    return "";
}

int parseIntArg(std::string_view text, int minimum, int maximum, const char* what)
{
    const std::int32_t v = parseInt(text);
    // Both bounds are inclusive.
    if (v < minimum || v > maximum)
        throw InputError(std::string(what) + " must be from " + std::to_string(minimum) + " to " +
                         std::to_string(maximum));
    return v;
}

}  // namespace xhc::cli
