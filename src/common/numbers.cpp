#include "common/numbers.h"

#include "common/text_file.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace xhc {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The "C" locale, whatever the program's global locale says: Qt sets that from the
// environment, and a comma-decimal desktop must not change how numbers read or print.
locale_t classicLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

// Checks the decimal grammar; strtold alone would also take "inf", "nan" and hex forms.
bool looksLikeDecimal(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i]))
            ++i, ++expDigits;
        if (expDigits == 0)
            return false;
    }
    return i == s.size();
}

std::string quoted(std::string_view text, const char* what)
{
    std::string shown;
    // A pasted NUL would cut the message short wherever it is read as a C string.
    for (char c : text)
        if (c != '\0')
            shown += c;
    // 100 KB of pasted text makes a message box no screen can show: an excerpt says enough.
    std::string message = "'" + excerpt(shown) + "' is not a valid ";
    message.append(what);
    return message;
}

}  // namespace

bool tryParseFloat(std::string_view text, long double& value)
{
    const std::string_view s = trimBlanks(text);
    if (!looksLikeDecimal(s))
        return false;
    const std::string copy(s);
    char* end = nullptr;
    // Not std::from_chars: it refuses values too small for the type, which read as 0 here.
    const long double v = strtold_l(copy.c_str(), &end, classicLocale());
    if (end != copy.c_str() + copy.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

long double parseFloat(std::string_view text)
{
    long double v = 0;
    if (!tryParseFloat(text, v))
        throw ConversionError(quoted(text, "floating point value"));
    return v;
}

float parsePrice(std::string_view text)
{
    const long double v = parseFloat(text);
    // Out of float range: keep it out of every accepted range rather than raise.
    if (std::fabs(v) > 3.4e38L)
        return v < 0 ? -HUGE_VALF : HUGE_VALF;
    return static_cast<float>(v);
}

bool tryParseInt(std::string_view text, std::int32_t& value)
{
    std::string_view s = text;
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return false;
    long long v = 0;
    for (char c : s) {
        if (!isDigit(c))
            return false;
        v = v * 10 + (c - '0');
        if (v > 2147483648LL)
            return false;
    }
    if (negative)
        v = -v;
    if (v < INT32_MIN || v > INT32_MAX)
        return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

std::int32_t parseInt(std::string_view text)
{
    std::int32_t v = 0;
    if (!tryParseInt(text, v))
        throw ConversionError(quoted(text, "integer value"));
    return v;
}

long long rnd(long double x)
{
    return std::llrint(x);
}

std::string formatGeneral(long double x)
{
    if (x == 0)
        return "0";
    char buf[64];
    const std::to_chars_result written =
        std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    std::string s(buf, written.ptr);
    // The general form writes 1e+15; the program writes 1E15 and 1E-5.
    const std::size_t e = s.find('e');
    if (e != std::string::npos) {
        std::string mantissa = s.substr(0, e);
        std::string exponent = s.substr(e + 1);
        const bool negativeExp = exponent[0] == '-';
        exponent.erase(0, 1);
        while (exponent.size() > 1 && exponent[0] == '0')
            exponent.erase(0, 1);
        s = mantissa + "E" + (negativeExp ? "-" : "") + exponent;
    }
    return s;
}

std::string FormatLevel(long double x)
{
    const long double scaled = x * 100.0L;
    long double cents;
    if (std::fabs(scaled) < 9.0e18L)
        cents = static_cast<long double>(std::llrint(scaled));  // also turns -0 into 0
    else
        cents = std::nearbyint(scaled) + 0.0L;
    return formatGeneral(cents * 0.01L);
}

int digitCount(long long n)
{
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

}  // namespace xhc
