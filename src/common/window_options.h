#pragma once

#include <string>
#include <vector>

namespace xhc {

// The window's command line, read before any Qt object exists so that --help, --version and
// a wrong option answer without a display.
struct WindowOptions {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    std::string file;   // the price file to open, empty for none
    std::string error;  // what was wrong, for UsageError
};

// `args` without the program name. Qt's own options (-platform NAME, -style NAME, -reverse …)
// are accepted and left for QApplication.
WindowOptions parseWindowOptions(const std::vector<std::string>& args);

// The usage text of `xinghengce`, ending in a line break.
std::string windowUsage();

// Whether Qt has somewhere to show a window: a platform chosen by QT_QPA_PLATFORM or
// -platform, an X display or a Wayland display. Null or empty variables count as unset.
bool displayAvailable(const char* qpaPlatform, const char* display, const char* waylandDisplay,
                      const std::vector<std::string>& args);

}  // namespace xhc
