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
                                    &hexagonCommand, &wheelCommand, &matrixCommand,
                                    &solarTermsCommand, &pivotsCommand, &confluenceCommand};

// An error message echoes what was typed; pasted text can hold line breaks and terminal
// control sequences. The message stays one line: breaks become blanks, controls '?'.
std::string printable(std::string_view message)
{
    std::string out = oneLine(message);
    for (char& c : out)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == '\x7f')
            c = '?';
    return out;
}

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
        std::cerr << "xhc: unknown command '" << printable(name) << "'\n\n";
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
        // A full disk or a closed pipe must not pass for success.
        if (!std::cout) {
            std::cerr << "xhc " << printable(name) << ": cannot write the output\n";
            return 1;
        }
        return status;
    } catch (const UsageError& e) {
        std::cerr << "xhc " << printable(name) << ": " << printable(e.what()) << "\n\nusage: "
                  << command->usage << '\n';
        return 2;
    } catch (const std::exception& e) {
        // Input the window would refuse: its own message, or one naming the accepted range.
        std::cerr << printable(e.what()) << '\n';
        return 1;
    }
}
