/*
 * Picks the interface language from a stored code, falling back to the system locale, and maps a
 * language back to the code that gets stored.
 */
#include "common/language.h"

namespace xhc {

Language chooseLanguage(std::string_view stored, std::string_view systemLocale)
{
    if (stored == "zh_CN")
        return Language::Chinese;
    if (stored == "en")
        return Language::English;
    // Only a locale that is exactly "zh" or has '_', '-' or '.' right after "zh" counts as
    // Chinese, so "zh_TW" does and "zha" does not.
    const bool chinese = systemLocale.starts_with("zh") &&
                         (systemLocale.size() == 2 || systemLocale[2] == '_' || systemLocale[2] == '-' ||
                          systemLocale[2] == '.');
    return chinese ? Language::Chinese : Language::English;
}

std::string languageCode(Language language)
{
    return language == Language::Chinese ? "zh_CN" : "en";
}

}  // namespace xhc
