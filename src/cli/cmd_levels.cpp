/*
 * Runs the levels command. It prints the named price levels from a low, from a high, or for a
 * retracement between a high and a low, as name=text lines.
 */
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "ratios/ratio_levels.h"

namespace xhc::cli {

namespace {

int runLevels(const std::vector<std::string>& words, std::ostream& out)
{
    const Args args = parseArgs(words, {}, {});
    const auto& p = args.positional;
    if (p.empty())
        throw UsageError("missing kind (low, high or retrace)");
    std::vector<Level> levels;
    // The number of positionals must match the kind: two for low and high, three for retrace; any
    // other count gives the same usage error.
    if (p[0] == "low" && p.size() == 2)
        levels = ComputeLowLevels(p[1]);
    else if (p[0] == "high" && p.size() == 2)
        levels = ComputeHighLevels(p[1]);
    else if (p[0] == "retrace" && p.size() == 3)
        levels = ComputeRetracement(p[1], p[2]);
    else
        throw UsageError("wrong arguments");
    // parseArgs accepts --format, but this command always prints text.
    for (const Level& level : levels)
        out << level.name << '=' << level.text << '\n';
    return 0;
}

}  // namespace

const Command levelsCommand{
    "levels",
    "xhc levels low PRICE | high PRICE | retrace HIGH LOW",
    runLevels,
};

}  // namespace xhc::cli
