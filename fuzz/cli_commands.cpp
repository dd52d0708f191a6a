// The words of an xhc command line: the option parser and every command's run function. Only
// the exception types that main() turns into an exit status may come out.
#include "fuzz_support.h"

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "common/datetime.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "common/text_file.h"

#include <cstdint>
#include <ostream>

namespace {

const xhc::cli::Command* const kCommands[] = {
    &xhc::cli::levelsCommand, &xhc::cli::cycleCommand,   &xhc::cli::squareCommand,
    &xhc::cli::grid9Command,  &xhc::cli::hexagonCommand, &xhc::cli::wheelCommand,
    &xhc::cli::matrixCommand};

void runCommand(const xhc::cli::Command& command, const std::vector<std::string>& args)
{
    fuzz::LimitedBuffer buffer(1 << 20);
    std::ostream out(&buffer);
    out.exceptions(std::ios::badbit);
    try {
        const int status = command.run(args, out);
        fuzz::expect(status == 0, "a command that returns succeeds");
        fuzz::expect(xhc::isValidUtf8(buffer.text()), "output is UTF-8", buffer.text());
    } catch (const fuzz::OutputLimit&) {
    } catch (const xhc::cli::UsageError&) {
    } catch (const xhc::cli::InputError&) {
    } catch (const xhc::UserMessage&) {
    } catch (const xhc::ConversionError&) {
    } catch (const xhc::DateRangeError&) {
    } catch (const std::exception& e) {
        fuzz::fail("unexpected exception from a command", e.what());
    }
}

void parseWithOptions(const std::vector<std::string>& words)
{
    try {
        const xhc::cli::Args args = xhc::cli::parseArgs(words, {"--start", "--unit"}, {"--down"});
        for (const auto& [name, value] : args.values)
            fuzz::expect(name == "--start" || name == "--unit", "only named options", name);
    } catch (const xhc::cli::UsageError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::vector<std::string> words = fuzz::splitWords(fuzz::asText(data + 1, size - 1));
    // --out writes a file: the command-line tests cover it, the fuzzer stays off the disk.
    std::erase_if(words, [](const std::string& w) { return w.starts_with("--out"); });
    parseWithOptions(words);
    // The first byte picks the command unless the first word names one.
    const xhc::cli::Command* command = kCommands[data[0] % std::size(kCommands)];
    if (!words.empty()) {
        for (const xhc::cli::Command* c : kCommands)
            if (words.front() == c->name) {
                command = c;
                words.erase(words.begin());
                break;
            }
    }
    runCommand(*command, words);
    return 0;
}
