/*
 * Implements the wheel sub-command. It checks --circles and --start against their ranges, builds
 * the node table with --down as its direction flag, and then writes the table to the --out file,
 * prints it in the chosen format, or prints one number=text line per node, in that order of
 * preference.
 */
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "common/node_table.h"
#include "wheel/wheel_geometry.h"
#include "wheel/wheel_table.h"

namespace xhc::cli {

namespace {

// Prints the node table of the wheel, or writes it to --out as the window writes its file.
int runWheel(const std::vector<std::string>& words, std::ostream& out)
{
    const Args args = parseArgs(words, {"--circles", "--start", "--out"}, {"--down"});
    if (!args.positional.empty())
        throw UsageError("unexpected argument '" + args.positional.front() + "'");
    const auto format = outputFormat(args, false);
    const int circles =
        parseIntArg(args.required("--circles"), kWheelMinCircles, kWheelMaxCircles, "circles");
    const int start = parseIntArg(args.required("--start"), 0, kWheelMaxStart, "start");
    const auto nodes = wheelNodeTable(circles, start, args.has("--down"));
    // --out takes precedence over any format: the file is written and nothing is printed.
    if (args.values.count("--out")) {
        writeNodeTable(args.values.at("--out"), nodes);
        return 0;
    }
    if (format) {
        printTable(wheelTable(nodes), *format, out);
        return 0;
    }
    for (const NodeEntry& node : nodes)
        out << node.number << '=' << node.text << '\n';
    return 0;
}

}  // namespace

const Command wheelCommand{"wheel", "xhc wheel --circles R --start VALUE [--down] [--out FILE]",
                           runWheel};

}  // namespace xhc::cli
