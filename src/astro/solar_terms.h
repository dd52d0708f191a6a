#pragma once

#include "common/datetime.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace xhc {

// The 24 solar terms of a calendar year, in the order they fall, from 小寒 (the sun's apparent
// longitude at 285°) to 冬至 (270°).
inline constexpr int kSolarTermCount = 24;
inline constexpr int kSolarTermFirstYear = 1900;
inline constexpr int kSolarTermLastYear = 2100;
extern const std::array<std::string_view, kSolarTermCount> kSolarTermNames;

// The apparent geocentric ecliptic longitude of the sun that term `index` (0 = 小寒) marks.
int solarTermLongitude(int index);

struct SolarTerm {
    int index = 0;           // 0 = 小寒 ... 23 = 冬至
    std::string_view name;   // from kSolarTermNames
    int longitude = 285;     // degrees
    DateTime instant;        // UTC, to the nearest second
};

// The instants of the year's 24 terms in order; a year outside 1900..2100 is refused with a
// UserMessage.
std::vector<SolarTerm> solarTermsOfYear(int year);
// The terms whose instants fall in [from, to) (UTC), in order; both ends clipped to the
// years 1900..2100.
std::vector<SolarTerm> solarTermsBetween(DateTime from, DateTime to);

// "春分 2024-03-20 11:06:24" in a time zone `utcOffsetMinutes` east of UTC (Beijing: 480),
// or "春分 2024-03-20 11:06" without the seconds. The command line and the wheel's hints.
std::string solarTermText(const SolarTerm& term, int utcOffsetMinutes = 480, bool seconds = true);

// The building blocks, for tests. Julian ephemeris day in, degrees or seconds out.
double apparentSolarLongitude(double jde);
// TT - UT in seconds at a decimal year (2024.5 is mid-2024).
double deltaTSeconds(double decimalYear);

}  // namespace xhc
