#include "cli/cli_args.h"
#include "cli/commands.h"
#include "common/datetime.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "common/text_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <streambuf>
#include <unistd.h>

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

// Standard output, written straight to descriptor 1 and checked at every write: the first
// failure (a closed pipe with SIGPIPE ignored, a full disk, a closed descriptor) is kept,
// every later write fails at once, and the stream throws, so a chart of 300000 rings stops
// at its first lost row instead of computing for hours.
class CheckedOutput : public std::streambuf {
public:
    CheckedOutput()
    {
        setp(buffer_, buffer_ + sizeof buffer_);
        // A closed descriptor 1 is taken by /dev/null, so no file the command opens can
        // become "standard output"; the output still counts as failed.
        if (::fcntl(1, F_GETFD) == -1 && errno == EBADF) {
            error_ = EBADF;
            const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
            if (fd >= 0 && fd != 1)
                ::close(fd);
        }
    }
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override
    {
        if (!drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    bool drain()
    {
        if (error_ != 0)
            return false;
        const char* p = pbase();
        while (p < pptr()) {
            const ssize_t n = ::write(1, p, static_cast<std::size_t>(pptr() - p));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                error_ = n < 0 ? errno : EIO;
                return false;
            }
            p += n;
        }
        setp(buffer_, buffer_ + sizeof buffer_);
        return true;
    }

    char buffer_[1 << 16];
    int error_ = 0;
};

void printUsage(std::ostream& out)
{
    out << "usage: xhc COMMAND [ARGS...]\n"
           "       xhc COMMAND --help\n"
           "       xhc --version\n\n";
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
    if (name == "--version") {
        std::cout << "xhc " XHC_VERSION "\n";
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
        } else if (a == "--version") {
            std::cout << "xhc " XHC_VERSION "\n";
            return 0;
        }
    CheckedOutput checked;
    std::ostream out(&checked);
    out.exceptions(std::ios::badbit);
    const auto outputFailed = [&] {
        std::cerr << "xhc " << printable(name) << ": cannot write the output: "
                  << std::strerror(checked.error() ? checked.error() : EIO) << '\n';
        return 1;
    };
    try {
        const int status = command->run(args, out);
        out.flush();
        return status;
    } catch (const std::ios_base::failure&) {
        return outputFailed();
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
