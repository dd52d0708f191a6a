// The window's command line, read before Qt starts.
#include "common/window_options.h"

#include <gtest/gtest.h>

namespace {

using Action = xhc::WindowOptions::Action;

TEST(WindowOptions, answer_help_version_files_and_qt_options)
{
    // Each case gives the arguments after the program name, the action expected and the file to
    // open, where empty means none.
    const struct {
        std::vector<std::string> args;
        Action action;
        std::string file;
    } cases[] = {
        {{}, Action::Run, ""},
        {{"prices.csv"}, Action::Run, "prices.csv"},
        {{"--", "-odd name.csv"}, Action::Run, "-odd name.csv"},
        {{"-"}, Action::Run, "-"},
        {{"--help"}, Action::Help, ""},
        {{"a.csv", "-h"}, Action::Help, ""},
        {{"--version"}, Action::Version, ""},
        {{"-v"}, Action::Version, ""},
        {{"-platform", "offscreen", "prices.csv"}, Action::Run, "prices.csv"},
        {{"--style=fusion", "-reverse"}, Action::Run, ""},
        {{"--bogus"}, Action::UsageError, ""},
        {{"-x"}, Action::UsageError, ""},
        {{"-style"}, Action::UsageError, ""},  // a Qt option without its value
        {{"a.csv", "b.csv"}, Action::UsageError, ""},
    };
    for (const auto& c : cases) {
        const xhc::WindowOptions options = xhc::parseWindowOptions(c.args);
        // Failure messages name the first argument of the case.
        const std::string shown = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(options.action, c.action) << shown;
        EXPECT_EQ(options.file, c.file) << shown;
        // An error text is set exactly when the action is UsageError, and never otherwise.
        EXPECT_EQ(options.action == Action::UsageError, !options.error.empty()) << shown;
    }
}

TEST(WindowOptions, a_display_is_a_platform_an_x_or_a_wayland_display)
{
    // The arguments are the platform name, X display and Wayland display, then the command line.
    // Null and empty strings both count as absent.
    EXPECT_FALSE(xhc::displayAvailable(nullptr, nullptr, nullptr, {}));
    EXPECT_FALSE(xhc::displayAvailable("", "", "", {"prices.csv"}));
    EXPECT_TRUE(xhc::displayAvailable("offscreen", nullptr, nullptr, {}));
    EXPECT_TRUE(xhc::displayAvailable(nullptr, ":0", nullptr, {}));
    EXPECT_TRUE(xhc::displayAvailable(nullptr, nullptr, "wayland-0", {}));
    // A -platform option on the command line is enough when the environment names no display.
    EXPECT_TRUE(xhc::displayAvailable(nullptr, nullptr, nullptr, {"-platform", "vnc"}));
}

}  // namespace
