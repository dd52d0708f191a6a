#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace xhc::cli {

// One sub-command: `args` are the words after the command's name. Returns the exit status;
// throws UsageError, InputError, UserMessage, ConversionError or DateRangeError.
struct Command {
    const char* name;
    const char* usage;
    int (*run)(const std::vector<std::string>& args, std::ostream& out);
};

extern const Command levelsCommand;
extern const Command cycleCommand;
extern const Command squareCommand;
extern const Command grid9Command;
extern const Command hexagonCommand;
extern const Command wheelCommand;
extern const Command matrixCommand;
extern const Command pivotsCommand;
extern const Command confluenceCommand;
extern const Command solarTermsCommand;

}  // namespace xhc::cli
