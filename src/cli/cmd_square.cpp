/*
 * Implements the square sub-command in two forms. "price START STEP" is computed by
 * ComputePriceSquare, and "time" with --start, --interval and --unit is computed by
 * ComputeTimeSquare. Both forms print their cell texts through printSquare, which walks the grid
 * row by row and looks up each cell's text by its spiral number.
 */
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "grids/gann_square.h"

namespace xhc::cli {

namespace {

// Prints the square as the window shows it: rows top down, cells left to right, TAB between.
void printSquare(std::ostream& out, const std::vector<std::string>& textsBySpiralNumber)
{
    for (int row = 0; row < kSquareSize; ++row) {
        for (int col = 0; col < kSquareSize; ++col) {
            if (col > 0)
                out << '\t';
            // spiralNumberAt gives the cell's number counting from 1, so the text vector is
            // indexed at n - 1.
            const int n = spiralNumberAt(kSquareSize, {row, col});
            out << textsBySpiralNumber[static_cast<std::size_t>(n - 1)];
        }
        out << '\n';
    }
}

SquareUnit squareUnit(Unit unit)
{
    switch (unit) {
    case Unit::Minute: return SquareUnit::Minute;
    case Unit::Hour: return SquareUnit::Hour;
    case Unit::Day: return SquareUnit::Day;
    case Unit::Week: return SquareUnit::Week;
    case Unit::Month: return SquareUnit::Month;
    case Unit::Year: return SquareUnit::Year;
    // The four-minute unit has no square unit, so it falls through to the error, as does any value
    // the switch does not list.
    case Unit::FourMinutes: break;
    }
    throw InputError("unit must be one of 分钟 小时 天 周 月 年 (minute hour day week month year)");
}

int runTime(const Args& args, std::ostream& out)
{
    // The positional list may hold only the word time itself.
    if (args.positional.size() != 1)
        throw UsageError("square time takes no further words");
    const DateTime start = parseDateTimeArg(args.required("--start"));
    const std::string& interval = args.required("--interval");
    const SquareUnit unit = squareUnit(parseUnitArg(args.required("--unit")));
    const TimeSquare square = ComputeTimeSquare(start, interval, unit);
    // The window keeps the cells it wrote before the error; a script gets the error alone.
    if (square.pastYear9999)
        throw DateRangeError();
    printSquare(out, square.texts);
    return 0;
}

int run(const std::vector<std::string>& words, std::ostream& out)
{
    const Args args = parseArgs(words, {"--start", "--interval", "--unit"}, {});
    if (args.positional.empty())
        throw UsageError("missing kind (price or time)");
    const std::string& kind = args.positional[0];
    if (kind == "price") {
        // The price form takes its values as positional words, so any --start, --interval or
        // --unit given with it is refused.
        if (!args.values.empty())
            throw UsageError("square price takes no options");
        const auto& p = args.positional;
        if (p.size() != 3)
            throw UsageError("square price needs START and STEP");
        const SquareTexts texts = ComputePriceSquare(p[1], p[2]);
        // The texts are copied into a vector for printSquare.
        printSquare(out, {texts.begin(), texts.end()});
        return 0;
    }
    if (kind == "time")
        return runTime(args, out);
    throw UsageError("unknown kind '" + kind + "' (price or time)");
}

}  // namespace

const Command squareCommand{
    "square",
    "xhc square price START STEP | time --start DATETIME --interval N --unit UNIT",
    run,
};

}  // namespace xhc::cli
