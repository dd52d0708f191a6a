/*
 * Runs grid9, which prints a grid of either prices from a start and a step or dates from a start
 * and an interval. Each grid row goes on its own line, with tabs between cells.
 */
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "grids/grid9.h"

namespace xhc::cli {

namespace {

// The grid as shown: rows from the top, cells left to right, TAB between them.
void printGrid(const Grid9Texts& texts, std::ostream& out)
{
    for (int row = 0; row < kGrid9Side; ++row) {
        for (int column = 0; column < kGrid9Side; ++column) {
            if (column > 0)
                out << '\t';
            // grid9NumberAt gives a cell's 1-based number and texts is kept in number order, hence
            // the -1.
            out << texts[static_cast<std::size_t>(grid9NumberAt(row, column) - 1)];
        }
        out << '\n';
    }
}

int runGrid9(const std::vector<std::string>& words, std::ostream& out)
{
    const Args args = parseArgs(words, {"--start", "--interval"}, {});
    const auto& p = args.positional;
    if (p.empty())
        throw UsageError("missing kind (price or time)");
    Grid9Texts texts;
    if (p[0] == "price") {
        // Any option, --format included, lands in values and is refused for price.
        if (p.size() != 3 || !args.values.empty())
            throw UsageError("price takes START and STEP");
        texts = grid9Prices(p[1], p[2]);
    } else if (p[0] == "time") {
        // The kind word must be the only positional; time reads its values from --start and
        // --interval.
        if (p.size() != 1)
            throw UsageError("time takes only options");
        const DateTime start = parseDateTimeArg(args.required("--start"));
        texts = grid9Dates(start, args.required("--interval"));
    } else {
        throw UsageError("unknown kind '" + p[0] + "'");
    }
    printGrid(texts, out);
    return 0;
}

} // namespace

const Command grid9Command{
    "grid9",
    "xhc grid9 price START STEP | time --start DATETIME --interval DAYS",
    runGrid9,
};

} // namespace xhc::cli
