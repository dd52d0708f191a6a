#pragma once

#include <stdexcept>

namespace xhc {

// An input the tool refuses with a message box of its own ("请输入正确的价格"); nothing changed.
class UserMessage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace xhc
