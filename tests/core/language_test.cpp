// The window's language: the stored choice, else Chinese for Chinese locales, else English.
#include "common/language.h"

#include <gtest/gtest.h>

namespace {

using xhc::Language;

// A recognised stored choice wins over the locale; an empty or unknown one falls back to the
// locale. A locale counts as Chinese only when its language part is exactly "zh", so "zh-Hans-CN"
// is Chinese and "zha_CN" is English.
TEST(Language, follows_the_system_unless_a_choice_is_stored)
{
    const struct {
        const char* stored;
        const char* locale;
        Language expected;
    } cases[] = {
        {"", "zh_CN.UTF-8", Language::Chinese}, {"", "zh_TW", Language::Chinese},
        {"", "zh", Language::Chinese},          {"", "zh-Hans-CN", Language::Chinese},
        {"", "en_US.UTF-8", Language::English}, {"", "C", Language::English},
        {"", "", Language::English},            {"", "zha_CN", Language::English},
        {"en", "zh_CN.UTF-8", Language::English}, {"zh_CN", "de_DE", Language::Chinese},
        {"klingon", "zh_CN", Language::Chinese},  // an unknown value follows the system
    };
    for (const auto& c : cases)
        EXPECT_EQ(xhc::chooseLanguage(c.stored, c.locale), c.expected) << c.stored << " / " << c.locale;
    // The code returned by languageCode is accepted when stored, so a saved choice reads back as
    // the same language.
    EXPECT_EQ(xhc::chooseLanguage(xhc::languageCode(Language::English), "zh_CN"), Language::English);
    EXPECT_EQ(xhc::chooseLanguage(xhc::languageCode(Language::Chinese), "en_US"), Language::Chinese);
}

}  // namespace
