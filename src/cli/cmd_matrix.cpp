/*
 * Runs the matrix command, which prints a run chart of prices or of times row by row as
 * tab-separated text. The kind word is stripped before the options are parsed. The inputs are
 * range-checked into PriceRunInputs or TimeRunInputs. printRows then walks the rows that
 * forEachRunChartRow gives and asks a cell writer for each kind to put every cell's text into one
 * shared buffer.
 */
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "matrix/run_chart.h"

#include <vector>

namespace xhc::cli {

namespace {

RunTimeUnit runUnit(std::string_view text)
{
    switch (parseUnitArg(text)) {
    case Unit::Minute: return RunTimeUnit::Minute;
    case Unit::Hour: return RunTimeUnit::Hour;
    case Unit::Day: return RunTimeUnit::Day;
    case Unit::Week: return RunTimeUnit::Week;
    case Unit::Month: return RunTimeUnit::Month;
    case Unit::Year: return RunTimeUnit::Year;
    // Four minutes is a known unit word but has no run-chart unit, so it falls through to the
    // error.
    case Unit::FourMinutes: break;
    }
    throw InputError("the run chart's unit is one of 分钟 小时 天 周 月 年 "
                     "(minute hour day week month year)");
}

int parseRings(const Args& args)
{
    return parseIntArg(args.required("--rings"), kMinRunRings, kMaxRunRings, "--rings");
}

// Writes the chart as it is laid out, row by row, through a buffer of some 64 KiB, so that
// no more than that is held. `cell` writes a cell's text at a pointer and returns its end.
template <typename WriteCell>
void printRows(int rings, const WriteCell& cell, std::ostream& out)
{
    constexpr std::size_t kFlushAt = 1 << 16;
    // The room past the flush mark holds what can follow the last check: one tab and one cell of
    // up to kRunCellTextMax characters, or a newline.
    std::vector<char> buffer(kFlushAt + kRunCellTextMax + 1);
    char* const begin = buffer.data();
    char* at = begin;
    forEachRunChartRow(rings, [&](const std::vector<long long>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i)
                *at++ = '\t';
            at = cell(cells[i], at);
            // The size is checked only after a cell, so a long row is split across several writes
            // with no line break added.
            if (static_cast<std::size_t>(at - begin) >= kFlushAt) {
                out.write(begin, at - begin);
                at = begin;
            }
        }
        *at++ = '\n';
    });
    // This writes what is left after the last row; if there are no rows, zero bytes are written.
    out.write(begin, at - begin);
}

int runPrice(const std::vector<std::string>& words, std::ostream& out)
{
    const Args args = parseArgs(words, {"--rings", "--start", "--step"}, {"--down"});
    if (!args.positional.empty())
        throw UsageError("unexpected argument '" + args.positional.front() + "'");
    PriceRunInputs in;
    in.rings = parseRings(args);
    // The bounds of the start, the step and the interval are inclusive.
    in.start = parseIntArg(args.required("--start"), 1, 99999, "--start");
    in.step = parseIntArg(args.required("--step"), 1, 1000, "--step");
    in.descending = args.flags.count("--down") > 0;
    printRows(
        in.rings, [&](long long cell, char* at) { return writePriceRunCell(in, cell, at); }, out);
    return 0;
}

int runTime(const std::vector<std::string>& words, std::ostream& out)
{
    const Args args =
        parseArgs(words, {"--rings", "--start", "--interval", "--unit"}, {"--down"});
    if (!args.positional.empty())
        throw UsageError("unexpected argument '" + args.positional.front() + "'");
    TimeRunInputs in;
    in.rings = parseRings(args);
    in.start = parseDateTimeArg(args.required("--start"));
    in.interval = parseIntArg(args.required("--interval"), 1, 500, "--interval");
    in.unit = runUnit(args.required("--unit"));
    in.descending = args.flags.count("--down") > 0;
    // The writer is built once from the inputs and reused for every cell of the chart.
    const TimeRunCellWriter cells(in);
    printRows(in.rings, [&](long long cell, char* at) { return cells.write(cell, at); }, out);
    return 0;
}

int run(const std::vector<std::string>& words, std::ostream& out)
{
    if (words.empty())
        throw UsageError("missing chart kind: price or time");
    // Unlike hexagon, the kind word is removed here, so both kinds refuse any positional.
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    if (words.front() == "price")
        return runPrice(rest, out);
    if (words.front() == "time")
        return runTime(rest, out);
    throw UsageError("unknown chart kind '" + words.front() + "'");
}

}  // namespace

const Command matrixCommand{
    "matrix",
    "xhc matrix price --rings R --start VALUE --step D [--down]\n"
    "xhc matrix time --rings R --start DATETIME --interval K --unit UNIT [--down]",
    run};

}  // namespace xhc::cli
