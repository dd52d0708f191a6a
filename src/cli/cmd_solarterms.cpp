/*
 * Implements the solarterms sub-command. It reads one YEAR within the supported range and an
 * optional --tz offset, computes that year's solar terms, and prints them either as text lines or
 * as a result table in CSV, JSON or iCalendar form. parseZoneArg turns the offset text into
 * minutes east of UTC, and +08:00 is used when --tz is absent.
 */
#include "astro/solar_terms.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "export/result_table.h"

#include <string>

namespace xhc::cli {

namespace {

// "+08:00", "-05:30" or "+8": minutes east of UTC, from -12:00 to +14:00.
int parseZoneArg(std::string_view text)
{
    // refuse builds the single error thrown for every malformed or out-of-range offset.
    const auto refuse = [] {
        return InputError("--tz must be ±HH:MM from -12:00 to +14:00, as +08:00");
    };
    if (text.size() < 2 || (text[0] != '+' && text[0] != '-'))
        throw refuse();
    const std::size_t colon = text.find(':');
    // Without a colon the rest of the text is the hours and the minutes default to 00, so "+8"
    // gives h 8, m 0 and 480 minutes. With a colon, "-05:30" splits into hours "05" and minutes
    // "30".
    const std::string_view hours = text.substr(1, colon == std::string_view::npos ? colon : colon - 1);
    const std::string_view minutes =
        colon == std::string_view::npos ? std::string_view("00") : text.substr(colon + 1);
    // digits accepts one or two decimal digits and returns -1 for anything else, so three-digit
    // hours or stray signs are refused.
    const auto digits = [](std::string_view s) {
        if (s.empty() || s.size() > 2)
            return -1;
        int v = 0;
        for (char c : s) {
            if (c < '0' || c > '9')
                return -1;
            v = v * 10 + (c - '0');
        }
        return v;
    };
    // Minutes must have exactly two digits, so "+08:5" is refused.
    const int h = digits(hours), m = minutes.size() == 2 ? digits(minutes) : -1;
    if (h < 0 || m < 0 || m > 59)
        throw refuse();
    // "-05:30" gives -(5*60+30) = -330. The range check then allows -720 to 840, so "+14:30" (870)
    // is refused.
    const int offset = (text[0] == '-' ? -1 : 1) * (h * 60 + m);
    if (offset < -12 * 60 || offset > 14 * 60)
        throw refuse();
    return offset;
}

int runSolarTerms(const std::vector<std::string>& words, std::ostream& out)
{
    const Args args = parseArgs(words, {"--tz", "--format"}, {});
    if (args.positional.empty())
        throw UsageError("missing YEAR");
    if (args.positional.size() > 1)
        throw UsageError("unexpected argument '" + args.positional[1] + "'");
    const int year =
        parseIntArg(args.positional.front(), kSolarTermFirstYear, kSolarTermLastYear, "YEAR");
    const int zone = args.values.count("--tz") ? parseZoneArg(args.values.at("--tz")) : 8 * 60;
    // Unknown format names here are reported as InputError rather than UsageError.
    const std::string format = args.values.count("--format") ? args.values.at("--format") : "text";
    if (format != "text" && format != "csv" && format != "json" && format != "ics")
        throw InputError("--format must be text, csv, json or ics");
    const std::vector<SolarTerm> terms = solarTermsOfYear(year);
    if (format == "text") {
        std::string text;
        for (const SolarTerm& term : terms) {
            text += solarTermText(term, zone);
            text += '\n';
        }
        // The text is built in full and written in a single call.
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        return 0;
    }
    // The instants in the chosen zone: CSV and JSON write them as they are shown, the calendar
    // as floating local times of that zone.
    ResultTable table{"二十四节气", {{"name", "节气"}, {"longitude", "黄经"}, {"time", "时刻"}}, {}};
    for (const SolarTerm& term : terms) {
        // Each instant is shifted by the zone's minutes (480 for the default zone) before it is
        // formatted.
        const DateTime local = term.instant.addMinutes(zone);
        table.add({Value::text(std::string(term.name)),
                   Value::number(term.longitude, std::to_string(term.longitude) + "°"),
                   Value::dateTime(local, local.format("yyyy-mm-dd hh:nn:ss"))},
                  std::string(term.name));
    }
    // csv and json map directly. Anything else reaching this point is ics, since text returned
    // earlier and all other names were refused.
    const ExportFormat kind = format == "csv"    ? ExportFormat::Csv
                              : format == "json" ? ExportFormat::Json
                                                 : ExportFormat::ICalendar;
    // writeTable is called with its default export options.
    writeTable(kind, table, out);
    return 0;
}

}  // namespace

const Command solarTermsCommand{"solarterms", "xhc solarterms YEAR [--tz ±HH:MM] [--format text|csv|json|ics]",
                                runSolarTerms};

}  // namespace xhc::cli
