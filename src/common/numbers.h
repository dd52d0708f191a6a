#pragma once

#include "common/errors.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace xhc {

// Strict decimal conversions, as the window's edits parse their text: optional blanks around,
// an optional sign, digits with at most one point, an optional exponent. Nothing else.
long double parseFloat(std::string_view text);
// The same, held as a 32-bit float the way typed prices are kept.
float parsePrice(std::string_view text);
// Decimal integer in the 32-bit range, optional leading blanks and sign.
std::int32_t parseInt(std::string_view text);
// The same without throwing.
bool tryParseInt(std::string_view text, std::int32_t& value);
bool tryParseFloat(std::string_view text, long double& value);

// Price text: Round(x*100)*0.01 in extended precision (halves to even), shortest form with at
// most 15 significant digits, no trailing zeros (10, 12.5, 16.67, -68).
std::string FormatLevel(long double x);

// Shortest general form with at most 15 significant digits (FloatToStr), without rounding to
// cents first.
std::string formatGeneral(long double x);

// Nearest integer, halves to even (rnd of pixel positions).
long long rnd(long double x);

// Decimal digits of a number >= 0 (1 for 0..9).
int digitCount(long long n);

}  // namespace xhc
