/*
 * Implements the pivots and confluence sub-commands. Each one parses its words, checks the format
 * and percentage options before loading its single price file, runs the price-chart computations,
 * and then either writes an export table through writeTable with LF line ends or prints one text
 * line per result. Malformed options raise UsageError, while bad values or an unreadable file
 * raise InputError. The two Command records at the end tie each command name and usage line to its
 * run function.
 */
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "pricechart/chart_tables.h"
#include <iostream>

namespace xhc::cli {

namespace {

// Returns the fallback when the option is absent. A given value must parse and lie strictly
// between 0 and 100, so 0.5 passes while 0 and 100 throw; the !(value > 0) form refuses a NaN as
// well. The message drops the two leading dashes, so --threshold is reported as threshold.
double percentArg(const Args& args, const std::string& option, double fallback)
{
    if (!args.values.count(option))
        return fallback;
    long double value = 0;
    if (!tryParseFloat(args.values.at(option), value) || !(value > 0) || value >= 100)
        throw InputError(option.substr(2) + " must be a percentage greater than 0 and less than 100");
    return static_cast<double>(value);
}

// Lines end in LF on a terminal, as every other output of xhc.
ExportOptions lfOnly()
{
    ExportOptions options;
    options.crlf = false;
    return options;
}

// --format: text (the default) or one of the export formats.
std::optional<ExportFormat> exportFormat(const Args& args)
{
    if (!args.values.count("--format"))
        return std::nullopt;
    const std::string& name = args.values.at("--format");
    if (name == "text")
        return std::nullopt;
    if (name == "csv")
        return ExportFormat::Csv;
    if (name == "json")
        return ExportFormat::Json;
    if (name == "ics")
        return ExportFormat::ICalendar;
    throw UsageError("unknown format '" + name + "' (text, csv, json or ics)");
}

// Reads the price file; a note about skipped lines goes to the error output.
BarSeries readBars(const Args& args, const char* command)
{
    // Exactly one positional word, the price file, is accepted. A FileError from loading is
    // rethrown as InputError with the same message.
    if (args.positional.size() != 1)
        throw UsageError("expected one price file");
    BarSeries series;
    try {
        series = loadBars(args.positional[0]);
    } catch (const FileError& e) {
        throw InputError(e.what());
    }
    // Only a non-empty note is printed, prefixed with the command name, on the error stream so
    // that standard output holds the results alone.
    if (const std::string note = skippedLinesMessage(series); !note.empty())
        std::cerr << "xhc " << command << ": " << note << '\n';
    return series;
}

// The format and threshold are checked before the file is loaded, so a mistyped option fails
// without reading any data. In text form each pivot is shown as its bar time, high or low, its
// price, and " unconfirmed" when it is not confirmed.
int runPivots(const std::vector<std::string>& words, std::ostream& out)
{
    const Args args = parseArgs(words, {"--threshold", "--format"}, {});
    const auto format = exportFormat(args);
    const double threshold = percentArg(args, "--threshold", kDefaultPivotThresholdPercent);
    const BarSeries series = readBars(args, "pivots");
    const std::vector<Pivot> pivots = findPivots(series.bars, threshold);
    if (format) {
        writeTable(*format, pivotResultTable(series, pivots), out, lfOnly());
        return 0;
    }
    for (const Pivot& p : pivots) {
        out << barTimeText(series, series.bars[p.index].time) << ' ' << (p.high ? "high" : "low") << ' '
            << barPriceText(p.price);
        if (!p.confirmed)
            out << " unconfirmed";
        out << '\n';
    }
    return 0;
}

// --anchor may be given twice; parseArgs keeps one value per option, so the words are scanned here.
std::vector<AnchorDate> anchorDates(const std::vector<std::string>& words)
{
    std::vector<AnchorDate> dates;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string value;
        // Both --anchor VALUE and --anchor=VALUE are taken. A trailing --anchor with no word after
        // it is passed over, so on its own it ends in "missing --anchor".
        if (words[i] == "--anchor" && i + 1 < words.size())
            value = words[++i];
        else if (words[i].rfind("--anchor=", 0) == 0)
            value = words[i].substr(9);
        else
            continue;
        // A value of at most ten characters, the length of yyyy-mm-dd, is marked as a whole day; a
        // longer value carrying a time of day is not.
        dates.push_back({parseDateTimeArg(value), value.size() <= 10});
    }
    if (dates.empty())
        throw UsageError("missing --anchor");
    if (dates.size() > 2)
        throw UsageError("at most two anchors");
    return dates;
}

int runConfluence(const std::vector<std::string>& words, std::ostream& out)
{
    // The --anchor words and their values are removed before parseArgs, which is not told of
    // --anchor. The anchors themselves are read afterwards from the unfiltered words by
    // anchorDates.
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "--anchor") {
            ++i;
            continue;
        }
        if (words[i].rfind("--anchor=", 0) != 0)
            rest.push_back(words[i]);
    }
    const Args args = parseArgs(rest, {"--tolerance", "--format", "--holidays"}, {"--bars"});
    const auto format = exportFormat(args);
    const std::vector<AnchorDate> dates = anchorDates(words);
    const double tolerance = percentArg(args, "--tolerance", kDefaultPriceTolerancePercent);
    const BarSeries series = readBars(args, "confluence");
    std::vector<std::int64_t> holidays;
    if (args.values.count("--holidays")) {
        try {
            holidays = parseHolidays(decodeText(readFileBytes(args.values.at("--holidays"))).utf8);
        } catch (const FileError& e) {
            throw InputError(e.what());
        }
    }
    std::size_t missing = 0;
    const std::vector<Anchor> anchors = anchorsFromDates(series.bars, dates, missing);
    // anchorsFromDates reports through missing the index of a date it found no bar for. When no
    // anchor results at all, that date is named, formatted date-only or with hh:nn according to
    // its wholeDay mark.
    if (anchors.empty())
        throw InputError("no bar on " + dates[missing].time.format(dates[missing].wholeDay ? "yyyy-mm-dd" : "yyyy-mm-dd hh:nn"));
    // The timeline is given the address of series.bars together with the holidays read from
    // --holidays; series stays alive until this function returns.
    const BarTimeline timeline(&series.bars, std::move(holidays));
    OverlayOptions options;
    // --bars is the only flag; it sets the overlays to count time in bars.
    options.timeInBars = args.flags.count("--bars") > 0;
    const Overlays overlays = computeOverlays(series.bars, timeline, anchors, options);
    const ConfluenceTable table =
        confluenceTable(series.bars, timeline, overlays, tolerance, kDefaultDateToleranceBars);
    if (format) {
        writeTable(*format, confluenceResultTable(series, table), out, lfOnly());
        return 0;
    }
    // Text output lists the next dates first, then the price zones above, then those below, each
    // followed by its contributing methods.
    for (const DateZone& z : table.nextDates)
        out << "date " << barTimeText(series, z.time) << ' ' << methodList(z.methods) << '\n';
    for (const PriceZone& z : table.above)
        out << "above " << FormatLevel(z.price) << ' ' << methodList(z.methods) << '\n';
    for (const PriceZone& z : table.below)
        out << "below " << FormatLevel(z.price) << ' ' << methodList(z.methods) << '\n';
    return 0;
}

}  // namespace

// Each record pairs a command name with its usage line, which main prints after a UsageError, and
// with its run function.
const Command pivotsCommand{
    "pivots",
    "xhc pivots FILE [--threshold PCT] [--format text|csv|json|ics]",
    runPivots,
};

const Command confluenceCommand{
    "confluence",
    "xhc confluence FILE --anchor DATE [--anchor DATE] [--tolerance PCT] [--bars] [--holidays FILE]\n"
    "               [--format text|csv|json|ics]",
    runConfluence,
};

}  // namespace xhc::cli
