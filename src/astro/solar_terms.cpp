#include "astro/solar_terms.h"

#include "common/errors.h"

#include <libnova/earth.h>
#include <libnova/nutation.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>

namespace xhc {

const std::array<std::string_view, kSolarTermCount> kSolarTermNames = {
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
constexpr double kArcsec = 1.0 / 3600.0;         // degrees
constexpr double kJ2000 = 2451545.0;              // JD of 2000-01-01 12:00 TT
constexpr double kJdOfDateTimeEpoch = 2415018.5;  // JD of 1899-12-30 00:00
constexpr double kTropicalYear = 365.242189;      // days

double normalized(double degrees)
{
    const double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360.0 : d;
}

// Ecliptic longitude from the ecliptic and equinox of J2000.0 to those of the date
// (Meeus, Astronomical Algorithms, 2nd ed., eq. 21.5 and 21.7, starting epoch J2000.0).
double precessFromJ2000(double lambda, double beta, double jde)
{
    const double t = (jde - kJ2000) / 36525.0;
    const double eta = (47.0029 * t - 0.03302 * t * t + 0.000060 * t * t * t) * kArcsec * kRad;
    const double bigPi = (174.876384 - (869.8089 * t - 0.03536 * t * t) * kArcsec) * kRad;
    const double p = (5029.0966 * t + 1.11113 * t * t - 0.000006 * t * t * t) * kArcsec;
    const double l = lambda * kRad, b = beta * kRad;
    const double a = std::cos(eta) * std::cos(b) * std::cos(bigPi - l) - std::sin(eta) * std::sin(b);
    const double bb = std::cos(b) * std::sin(bigPi - l);
    return normalized(p + bigPi / kRad - std::atan2(bb, a) / kRad);
}

DateTime fromJulianDay(double jd)
{
    // Whole seconds: the published tables give the second, and the result is good to a few.
    const double seconds = std::round((jd - kJdOfDateTimeEpoch) * 86400.0);
    return DateTime::fromMilliseconds(static_cast<std::int64_t>(seconds) * DateTime::msPerSecond);
}

}  // namespace

int solarTermLongitude(int index)
{
    return (285 + 15 * index) % 360;
}

// The sun seen from the Earth's centre: the Earth's heliocentric position from VSOP87
// (libnova, ecliptic and equinox of J2000.0), turned round, precessed to the equinox of the
// date, corrected to FK5, plus nutation in longitude (IAU 1980, libnova) and the annual
// aberration -20.4898"/R (Meeus, Astronomical Algorithms, ch. 25 "higher accuracy").
double apparentSolarLongitude(double jde)
{
    ln_helio_posn earth{};
    ln_get_earth_helio_coords(jde, &earth);
    const double geometric = precessFromJ2000(earth.L + 180.0, -earth.B, jde);
    ln_nutation nutation{};
    ln_get_nutation(jde, &nutation);
    return normalized(geometric - 0.09033 * kArcsec + nutation.longitude -
                      20.4898 * kArcsec / earth.R);
}

// ΔT = TT - UT by the polynomials of Espenak and Meeus ("Polynomial expressions for Delta T",
// NASA Five Millennium Canon of Solar Eclipses, 2006), from 1860 to 2150.
double deltaTSeconds(double y)
{
    if (y < 1900) {
        const double t = y - 1860;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * std::pow(t, 3) -
               0.0004473624 * std::pow(t, 4) + std::pow(t, 5) / 233174;
    }
    if (y < 1920) {
        const double t = y - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * std::pow(t, 3) -
               0.000197 * std::pow(t, 4);
    }
    if (y < 1941) {
        const double t = y - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * std::pow(t, 3);
    }
    if (y < 1961) {
        const double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + std::pow(t, 3) / 2547;
    }
    if (y < 1986) {
        const double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - std::pow(t, 3) / 718;
    }
    if (y < 2005) {
        const double t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * std::pow(t, 3) +
               0.000651814 * std::pow(t, 4) + 0.00002373599 * std::pow(t, 5);
    }
    if (y < 2050) {
        const double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (y - 1820) / 100;
    return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

namespace {

std::vector<SolarTerm> computeSolarTerms(int year)
{
    // The March equinox of the year, near enough to start from (Meeus, table 27.C).
    const double y = (year - 2000) / 1000.0;
    const double equinox = 2451623.80984 + 365242.37404 * y + 0.05169 * y * y;
    std::vector<SolarTerm> terms;
    terms.reserve(kSolarTermCount);
    for (int i = 0; i < kSolarTermCount; ++i) {
        const int longitude = solarTermLongitude(i);
        // 小寒 lies 75° before the equinox, 冬至 270° after it.
        double jde = equinox + (15.0 * i - 75.0) / 360.0 * kTropicalYear;
        for (int step = 0; step < 20; ++step) {
            const double miss = std::remainder(longitude - apparentSolarLongitude(jde), 360.0);
            jde += miss / 360.0 * kTropicalYear;
            if (std::fabs(miss) < 1e-8)  // about a millisecond
                break;
        }
        const double decimalYear = year + (jde - equinox) / kTropicalYear + 0.2;
        const double ut = jde - deltaTSeconds(decimalYear) / 86400.0;
        terms.push_back({i, kSolarTermNames[static_cast<std::size_t>(i)], longitude,
                         fromJulianDay(ut)});
    }
    return terms;
}

}  // namespace

// A year takes some 25 ms of series; charts ask for the same few years again and again.
std::vector<SolarTerm> solarTermsOfYear(int year)
{
    if (year < kSolarTermFirstYear || year > kSolarTermLastYear)
        throw UserMessage("节气年份须在 " + std::to_string(kSolarTermFirstYear) + " 至 " +
                          std::to_string(kSolarTermLastYear) + " 之间");
    static std::mutex mutex;
    static std::map<int, std::vector<SolarTerm>> computed;
    {
        const std::lock_guard lock(mutex);
        if (const auto it = computed.find(year); it != computed.end())
            return it->second;
    }
    std::vector<SolarTerm> terms = computeSolarTerms(year);
    const std::lock_guard lock(mutex);
    computed.emplace(year, terms);
    return terms;
}

std::string solarTermText(const SolarTerm& term, int utcOffsetMinutes, bool seconds)
{
    static const DatePattern withSeconds(" yyyy-mm-dd hh:nn:ss");
    static const DatePattern withoutSeconds(" yyyy-mm-dd hh:nn");
    std::string text(term.name);
    (seconds ? withSeconds : withoutSeconds).append(term.instant.addMinutes(utcOffsetMinutes), text);
    return text;
}

std::vector<SolarTerm> solarTermsBetween(DateTime from, DateTime to)
{
    std::vector<SolarTerm> found;
    if (!(from < to))
        return found;
    const int first = std::max(from.date().year, kSolarTermFirstYear);
    const int last = std::min(to.date().year, kSolarTermLastYear);
    for (int year = first; year <= last; ++year)
        for (const SolarTerm& term : solarTermsOfYear(year))
            if (term.instant >= from && term.instant < to)
                found.push_back(term);
    return found;
}

}  // namespace xhc
