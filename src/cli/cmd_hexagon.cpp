/*
 * Runs the hexagon command for its time and price kinds. Each kind checks its words, computes its
 * node list, and hands both the node entries and a result table to print. print writes the entries
 * to the --out file when one is given, then prints either the table in the chosen format or
 * number=text lines. The kind word stays among the positionals, so each kind expects exactly one
 * positional.
 */
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "common/node_table.h"
#include "hexagon/hexagon_table.h"

namespace xhc::cli {

namespace {

// The unit box of the time hexagon offers only these six units.
int hexagonUnitIndex(std::string_view text)
{
    // Unlike the cycle command, this box's indexes start at 0.
    switch (parseUnitArg(text)) {
    case Unit::FourMinutes: return 0;
    case Unit::Hour: return 1;
    case Unit::Day: return 2;
    case Unit::Week: return 3;
    case Unit::Month: return 4;
    case Unit::Year: return 5;
    case Unit::Minute: break;
    }
    throw InputError("unit must be one of 4分钟 1小时 1天 1周 1月 1年 (4min hour day week month year)");
}

// Writes the file first: a table that cannot be written prints nothing.
void print(const std::vector<NodeEntry>& lines, const ResultTable& table, const Args& args,
           std::ostream& out)
{
    // Only the time hexagon's table has dates, so only that table may be written as iCalendar.
    const auto format = outputFormat(args, table.title == kTimeHexagonTitle);
    if (args.values.count("--out"))
        writeNodeTable(args.values.at("--out"), lines);
    if (format) {
        printTable(table, *format, out);
        return;
    }
    for (const NodeEntry& line : lines)
        out << line.number << '=' << line.text << '\n';
}

int runTime(const std::vector<std::string>& words, std::ostream& out)
{
    const Args args = parseArgs(words, {"--rings", "--start", "--unit", "--period", "--out"}, {});
    // positional always holds the kind word here, so back() names the extra word.
    if (args.positional.size() != 1)
        throw UsageError("unexpected argument " + args.positional.back());
    const bool hasUnit = args.values.count("--unit") > 0;
    const bool hasPeriod = args.values.count("--period") > 0;
    // Exactly one of --unit and --period must be given.
    if (hasUnit == hasPeriod)
        throw UsageError("give either --unit or --period");
    TimeHexagonInput input;
    input.rings = parseIntArg(args.required("--rings"), 1, 30, "rings");
    input.start = parseDateTimeArg(args.required("--start"));
    input.periodMode = hasPeriod;
    // The period text is passed on unparsed; only a unit is turned into an index.
    if (hasPeriod)
        input.periodText = args.values.at("--period");
    else
        input.unitIndex = hexagonUnitIndex(args.values.at("--unit"));
    // This call is made for its check alone, so a bad format fails before the nodes are computed;
    // print reads the format again.
    outputFormat(args, true);
    const std::vector<TimeHexagonNode> nodes = timeHexagonNodeTimes(input);
    print(nodeEntries(nodes), timeHexagonTable(input, nodes), args, out);
    return 0;
}

int runPrice(const std::vector<std::string>& words, std::ostream& out)
{
    const Args args = parseArgs(words, {"--rings", "--start", "--out"}, {"--down"});
    if (args.positional.size() != 1)
        throw UsageError("unexpected argument " + args.positional.back());
    // Rings run from 1 to 30 and the start value from 0 to 100000, both inclusive.
    const int rings = parseIntArg(args.required("--rings"), 1, 30, "rings");
    const int start = parseIntArg(args.required("--start"), 0, 100000, "start");
    outputFormat(args, false);
    // --down is a flag, so "--down=x" was already refused by parseArgs.
    const auto lines = timePriceHexagonNodes(rings, start, args.flags.count("--down") > 0);
    print(lines, priceHexagonTable(lines), args, out);
    return 0;
}

int run(const std::vector<std::string>& words, std::ostream& out)
{
    if (words.empty())
        throw UsageError("missing kind (time or price)");
    if (words[0] == "time")
        return runTime(words, out);
    if (words[0] == "price")
        return runPrice(words, out);
    throw UsageError("unknown kind '" + words[0] + "' (time or price)");
}

}  // namespace

const Command hexagonCommand{
    "hexagon",
    "xhc hexagon time --rings B --start DATETIME (--unit UNIT | --period YEARS) [--out FILE]\n"
    "xhc hexagon price --rings B --start VALUE [--down] [--out FILE]",
    run,
};

}  // namespace xhc::cli
