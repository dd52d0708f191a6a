/*
 * Runs the cycle command. The unit, period and shape words are mapped to the 1-based item indexes
 * of the window's boxes and stored in a CycleRequest. The nodes from ComputeCycleNodes are then
 * printed either as a result table in the chosen format or as caption=label lines. The start and
 * exactly one of unit or period are required; the shape defaults to the first item.
 */
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cycle/cycle_table.h"

namespace xhc::cli {

namespace {

// The unit box's index (1..6) of a unit word; the circle has no plain minute unit.
int cycleUnitIndex(std::string_view text)
{
    switch (parseUnitArg(text)) {
    case Unit::FourMinutes: return 1;
    case Unit::Hour: return 2;
    case Unit::Day: return 3;
    case Unit::Week: return 4;
    case Unit::Month: return 5;
    case Unit::Year: return 6;
    // A plain minute is a known unit word but has no item in this box, so it falls through to the
    // error.
    case Unit::Minute: break;
    }
    throw InputError("unit must be one of 4分钟 小时 天 周 月 年 (4min hour day week month year)");
}

int cyclePeriodIndex(std::string_view text)
{
    // Indexes are 1-based like the box's items, so the first period item gives 1.
    for (int i = 0; i < kCyclePeriodCount; ++i)
        if (text == kCyclePeriodItems[i])
            return i + 1;
    std::string accepted;
    for (const char* item : kCyclePeriodItems)
        accepted += std::string(accepted.empty() ? "" : " ") + item;
    throw InputError("period must be one of " + accepted + " (years)");
}

int cycleShapeIndex(std::string_view text)
{
    static constexpr const char* kAliases[kCycleShapeCount] = {
        "none", "triangle", "square", "hexagon", "heptagon", "octagon", "nonagon"};
    // Either the Chinese item text or the ASCII alias at the same position matches.
    for (int i = 0; i < kCycleShapeCount; ++i)
        if (text == kCycleShapeItems[i] || text == kAliases[i])
            return i + 1;
    throw InputError("shape must be one of 无 三角形 四方形 六角形 七边形 八边形 九边形 "
                     "(none triangle square hexagon heptagon octagon nonagon)");
}

int runCycle(const std::vector<std::string>& words, std::ostream& out)
{
    const Args args = parseArgs(words, {"--start", "--unit", "--period", "--shape"}, {});
    if (!args.positional.empty())
        throw UsageError("unexpected argument '" + args.positional.front() + "'");
    // The format is checked before the other options, so a bad --format is reported first.
    const auto format = outputFormat(args, true);
    const bool byUnit = args.has("--unit");
    // This is true when both --unit and --period are given or neither is.
    if (byUnit == args.has("--period"))
        throw UsageError("give either --unit or --period");
    CycleRequest request;
    request.start = parseDateTimeArg(args.required("--start"));
    if (byUnit)
        request.unitIndex = cycleUnitIndex(args.required("--unit"));
    else
        request.periodIndex = cyclePeriodIndex(args.required("--period"));
    // Without --shape, index 1 is used, the first item, whose alias is "none".
    request.shapeIndex = args.has("--shape") ? cycleShapeIndex(args.required("--shape")) : 1;

    const CycleNodes nodes = ComputeCycleNodes(request);
    if (format) {
        printTable(cycleTable(request, nodes), *format, out);
        return 0;
    }
    // Text output gives the start as 0°, then one line for each angle marked visible, with line
    // breaks in the labels turned into blanks.
    out << "0°=" << oneLine(nodes.startText) << '\n';
    for (int i = 0; i < kCycleAngleCount; ++i)
        if ((*nodes.visible)[i])
            out << kCycleAngles[i].caption << '=' << oneLine(nodes.labels[i].text) << '\n';
    return 0;
}

}  // namespace

const Command cycleCommand{
    "cycle",
    "xhc cycle --start DATETIME (--unit UNIT | --period YEARS) [--shape SHAPE]",
    runCycle,
};

}  // namespace xhc::cli
