#pragma once

#include <string>
#include <string_view>

namespace xhc {

// The window's language: Chinese, the language its texts are written in, or English.
enum class Language { Chinese, English };

// Where "设置.ini" keeps the user's choice: "zh_CN", "en", or no key to follow the system.
inline constexpr std::string_view kLanguageSection = "界面";
inline constexpr std::string_view kLanguageKey = "语言";

// The stored choice when it names a language, else the system's: Chinese for a Chinese locale
// ("zh_CN.UTF-8", "zh_TW", "zh"), English for every other one.
Language chooseLanguage(std::string_view stored, std::string_view systemLocale);

// "zh_CN" or "en", as stored.
std::string languageCode(Language language);

}  // namespace xhc
