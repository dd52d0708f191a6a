#pragma once

#include <stdexcept>

namespace xhc {

// An input the tool refuses with a message box of its own ("请输入正确的价格"); nothing changed.
class UserMessage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Refusals of a value outside a tool's range; each names the range the tool accepts.
inline constexpr const char kPriceRangeMessage[] = "价格须大于0且小于1000000，请重新输入";
inline constexpr const char kStartPriceRangeMessage[] = "起始点位须大于0且小于1000000，请重新输入";
inline constexpr const char kIntervalRangeMessage[] = "时间间隔须为1到999999之间的整数，请重新输入";

}  // namespace xhc
