#include "cli/cli_args.h"
#include "cli/commands.h"
#include "common/datetime.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "common/text_file.h"

#include <cstring>
#include <iostream>

using namespace xhc::cli;

namespace {

const Command* const kCommands[] = {&levelsCommand, &cycleCommand,   &squareCommand, &grid9Command,
                                    &hexagonCommand, &wheelCommand, &matrixCommand};

void printUsage(std::ostream& out)
{
    out << "usage: xhc COMMAND [ARGS...]\n"
           "       xhc COMMAND --help\n\n";
    for (const Command* c : kCommands)
        out << c->usage << '\n';
}

}  // namespace

int main(int argc, char* argv[])
{
    std::ios::sync_with_stdio(false);
    if (argc < 2) {
        printUsage(std::cerr);
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h") {
        printUsage(std::cout);
        return 0;
    }
    const Command* command = nullptr;
    for (const Command* c : kCommands)
        if (name == c->name)
            command = c;
    if (!command) {
        std::cerr << "xhc: unknown command '" << name << "'\n\n";
        printUsage(std::cerr);
        return 2;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            std::cout << command->usage << '\n';
            return 0;
        }
    try {
        const int status = command->run(args, std::cout);
        std::cout.flush();
        return status;
    } catch (const UsageError& e) {
        std::cerr << "xhc " << name << ": " << e.what() << "\n\nusage: " << command->usage << '\n';
        return 2;
    } catch (const std::exception& e) {
        // Input the window would refuse: its own message, or one naming the accepted range.
        std::cerr << e.what() << '\n';
        return 1;
    }
}
