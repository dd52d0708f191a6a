/*
 * Reads the window's command line without Qt. parseWindowOptions walks the arguments once and
 * returns help, version or a usage error at the first word that calls for it. Along the way it
 * lets Qt's own options through and collects every other word as a file, of which at most one may
 * remain. windowUsage gives the help text, and displayAvailable judges from environment values and
 * arguments whether a window can be shown, reading option names the same way as the parser.
 */
#include "common/window_options.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace xhc {

namespace {

// QGuiApplication's and QApplication's options that take a value, and those that do not.
constexpr std::array<std::string_view, 12> kQtValueOptions{
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "display", "geometry", "style", "stylesheet", "session"};
constexpr std::array<std::string_view, 5> kQtFlagOptions{"reverse", "widgetcount", "nograb",
                                                         "dograb", "sync"};

// "-style" and "--style" name the same Qt option; "-style=fusion" is one word.
std::string_view qtOptionName(std::string_view arg)
{
    // Callers pass only words starting with '-'; one or two dashes go, and so does anything from
    // '=' on: "--style=fusion" gives "style", "-reverse" gives "reverse".
    arg.remove_prefix(arg.starts_with("--") ? 2 : 1);
    return arg.substr(0, arg.find('='));
}

bool isKnown(std::string_view name, auto const& list)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

WindowOptions parseWindowOptions(const std::vector<std::string>& args)
{
    WindowOptions options;
    bool onlyFiles = false;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-", every word not starting with '-', and every word after "--" count as files.
        if (onlyFiles || arg.size() < 2 || arg[0] != '-') {
            files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "--help" || arg == "-h") {
            // Help and version return at once, so later words, even wrong ones, are never checked.
            return {WindowOptions::Action::Help, {}, {}};
        } else if (arg == "--version" || arg == "-v") {
            return {WindowOptions::Action::Version, {}, {}};
        } else if (const std::string_view name = qtOptionName(arg); isKnown(name, kQtValueOptions)) {
            // A value option without "=" consumes the next word as its value, and with no word
            // left it is a usage error: {"-style", "fusion", "a.csv"} skips "fusion" and keeps
            // "a.csv" as the file.
            if (arg.find('=') == std::string::npos && ++i == args.size())
                return {WindowOptions::Action::UsageError, {}, "option '" + arg + "' needs a value"};
        } else if (!isKnown(name, kQtFlagOptions)) {
            return {WindowOptions::Action::UsageError, {}, "unknown option '" + arg + "'"};
        }
    }
    // Checked only after the loop, so an unknown option anywhere is reported before too many
    // files.
    if (files.size() > 1)
        return {WindowOptions::Action::UsageError, {}, "only one FILE can be opened"};
    if (!files.empty())
        options.file = files.front();
    return options;
}

std::string windowUsage()
{
    return "usage: xinghengce [OPTION...] [FILE]\n"
           "The 星衡策 window: Gann-method price and time calculators and charts.\n"
           "FILE is a price file to open.\n\n"
           "  -h, --help        print this help and exit\n"
           "  -v, --version     print the version and exit\n"
           "  -platform NAME    Qt's display platform (xcb, wayland, offscreen ...); Qt's other\n"
           "                    options (-style, -reverse ...) are accepted too\n\n"
           "The same calculators on the command line: xhc --help\n";
}

bool displayAvailable(const char* qpaPlatform, const char* display, const char* waylandDisplay,
                      const std::vector<std::string>& args)
{
    const auto set = [](const char* v) { return v != nullptr && *v != '\0'; };
    if (set(qpaPlatform) || set(display) || set(waylandDisplay))
        return true;
    // Any spelling of -platform counts, whether or not a value follows; its value is not looked
    // at.
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& a) { return a.starts_with("-") && qtOptionName(a) == "platform"; });
}

}  // namespace xhc
