#pragma once

#include <stdexcept>
#include <string>

namespace xhc {

// The errors the program raises for bad input or a file it cannot use: each one is meant for
// the user. The window shows them through ToolPage::guarded, `xhc` prints their what(). Any
// other exception is a fault of the program and is never passed off as one of these.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An input the tool refuses with a message box of its own ("请输入正确的价格"); nothing changed.
class UserMessage : public Error {
public:
    using Error::Error;
};

// A text that does not convert; what() is the message the user sees, for instance
// "'abc' is not a valid floating point value".
class ConversionError : public Error {
public:
    using Error::Error;
};

// Raised when a date computation leaves the calendar (years 1 to 9999).
class DateRangeError : public Error {
public:
    DateRangeError() : Error("Invalid argument to date encode") {}
};

// A file that cannot be read or written; what() is the one-line English message `xhc` prints,
// for instance: Cannot create file "/x/y.txt". Permission denied. path() and error() (an errno
// value, 0 when the fault is not a system error) let the window say the same in Chinese
// (fileErrorText in common/text_file.h).
class FileError : public Error {
public:
    enum class Action { Read, Create, Write };
    using Error::Error;
    FileError(const std::string& message, Action action, std::string path, int error)
        : Error(message), action_(action), path_(std::move(path)), error_(error)
    {
    }
    Action action() const { return action_; }
    const std::string& path() const { return path_; }
    int error() const { return error_; }

private:
    Action action_ = Action::Read;
    std::string path_;
    int error_ = 0;
};

// A section, key or value the INI format cannot hold: a line break would end the line early
// and could smuggle in a key of its own, so such text is refused, never written.
class IniFormatError : public Error {
public:
    using Error::Error;
};

// Refusals of a value outside a tool's range; each names the range the tool accepts.
inline constexpr const char kPriceRangeMessage[] = "价格须大于0且小于1000000，请重新输入";
inline constexpr const char kStartPriceRangeMessage[] = "起始点位须大于0且小于1000000，请重新输入";
inline constexpr const char kIntervalRangeMessage[] = "时间间隔须为1到999999之间的整数，请重新输入";

}  // namespace xhc
