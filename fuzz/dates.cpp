// Date and time texts of the command line (--start), the dates and times stored in the market
// parameter files, and the date arithmetic behind them.
#include "fuzz_support.h"

#include "cli/cli_args.h"
#include "common/datetime.h"
#include "common/numbers.h"
#include "grids/market_params.h"

#include <cstdint>
#include <cstring>

namespace {

// The accepted text must read back in its own shape: the first ten characters are compared with
// the date in yyyy-mm-dd form, and a 16-character text is compared with hh:nn, any longer one with
// hh:nn:ss. For example, "2023-05-01T09:30" has 16 characters, so "09:30" must equal the text from
// index 11.
void parseStartArgument(std::string_view text)
{
    try {
        const xhc::DateTime t = xhc::cli::parseDateTimeArg(text);
        // What was accepted reads back the same: YYYY-MM-DD, then T or a blank and the time.
        fuzz::expect(t.format("yyyy-mm-dd") == text.substr(0, 10), "the date reads back", text);
        // Ten characters hold the date alone and index 10 holds the separator, so only texts
        // longer than 11 carry a time to compare.
        if (text.size() > 11) {
            const std::string time = t.format(text.size() == 16 ? "hh:nn" : "hh:nn:ss");
            fuzz::expect(time == text.substr(11), "the time reads back", text);
        }
    } catch (const xhc::cli::InputError& e) {
        // (A NUL ends the message early; no command-line word can hold one.)
        if (text.find('\0') == std::string_view::npos)
            fuzz::expect(std::string_view(e.what()).ends_with("' is not a valid date and time"),
                         "the date message", e.what());
    }
}

// The same bytes go through the unit, integer and one-line helpers; only the exception types
// caught here may leave them.
void parseOtherArguments(std::string_view text)
{
    try {
        xhc::cli::parseUnitArg(text);
    } catch (const xhc::cli::UsageError&) {
    }
    try {
        // Whatever parseIntArg returns must lie inside the bounds it was given, here -5 to 300000.
        const int v = xhc::cli::parseIntArg(text, -5, 300000, "rings");
        fuzz::expect(v >= -5 && v <= 300000, "parseIntArg keeps its range", text);
    } catch (const xhc::ConversionError&) {
    } catch (const xhc::cli::InputError&) {
    }
    // oneLine must leave no carriage return or line feed, whatever the input held.
    const std::string line = xhc::cli::oneLine(text);
    fuzz::expect(line.find_first_of("\r\n") == std::string::npos, "oneLine has no line break",
                 text);
}

// Stored dates read back as written: "yyyy/m/d " and "hh:mm:ss".
void parseStoredTexts(std::string_view text)
{
    // A parsed stored date must be a real calendar day, and writing it again and reparsing must
    // give the same day of the month.
    try {
        const xhc::CivilDate d = xhc::parseStoredDate(text);
        fuzz::expect(xhc::DateTime::isValidDate(d.year, d.month, d.day), "a stored date is real",
                     text);
        const xhc::DateTime t = xhc::DateTime::encode(d);
        fuzz::expect(xhc::parseStoredDate(xhc::formatStoredDate(t)).day == d.day,
                     "a written date reads back", text);
    } catch (const xhc::ConversionError&) {
    }
    try {
        const xhc::TimeOfDay t = xhc::parseStoredTime(text);
        fuzz::expect(t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 &&
                         t.second >= 0 && t.second < 60,
                     "a stored time is real", text);
    } catch (const xhc::ConversionError&) {
    }
    try {
        // The written form is the stored date followed directly by the stored time, and reparsing
        // it must give an equal instant.
        const xhc::DateTime t = xhc::parseStoredDateTime(text);
        const std::string written = xhc::formatStoredDate(t) + xhc::formatStoredTime(t);
        fuzz::expect(xhc::parseStoredDateTime(written) == t, "a written instant reads back",
                     written);
    } catch (const xhc::ConversionError&) {
    }
}

// The first bytes as a day count and offsets, the rest as a format pattern.
void calendarArithmetic(std::string_view data)
{
    // Sixteen bytes are needed: eight for the double day count and eight for the 64-bit offset;
    // the pattern is at most the next 64 bytes.
    if (data.size() < 16)
        return;
    double days = 0;
    std::int64_t offset = 0;
    // Raw bytes can make days NaN, infinite or huge; a DateRangeError from fromDays ends the case
    // at the outer catch.
    std::memcpy(&days, data.data(), sizeof days);
    std::memcpy(&offset, data.data() + 8, sizeof offset);
    const std::string_view pattern = data.substr(16, 64);
    try {
        const xhc::DateTime t = xhc::DateTime::fromDays(days);
        fuzz::expect(t >= xhc::DateTime::minimum && t <= xhc::DateTime::maximum,
                     "fromDays stays in the calendar");
        const xhc::DateTime back = xhc::DateTime::fromDays(t.toDays());
        // A difference of one millisecond either way is allowed between the instant and its round
        // trip through a day count.
        const std::int64_t drift = back.milliseconds() - t.milliseconds();
        fuzz::expect(drift >= -1 && drift <= 1, "toDays reads back to the millisecond");
        // The formatted text is discarded; any pattern must simply format without an exception.
        t.format(pattern);
        const xhc::CivilDate d = t.date();
        fuzz::expect(xhc::DateTime::isValidDate(d.year, d.month, d.day), "a real date");
        for (auto step : {&xhc::DateTime::addMilliseconds, &xhc::DateTime::addSeconds,
                          &xhc::DateTime::addMinutes, &xhc::DateTime::addHours,
                          &xhc::DateTime::addDays, &xhc::DateTime::addMonths}) {
            try {
                // The remainder keeps each step within ±99999999 units and keeps the offset's
                // sign, e.g. 250000000 gives 50000000; a DateRangeError skips only that step.
                const xhc::DateTime moved = (t.*step)(offset % 100000000);
                fuzz::expect(moved >= xhc::DateTime::minimum && moved <= xhc::DateTime::maximum,
                             "an offset stays in the calendar");
            } catch (const xhc::DateRangeError&) {
            }
        }
    } catch (const xhc::DateRangeError&) {
    }
}

}  // namespace

// Every input is run through all four checks as the same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::asText(data, size);
    parseStartArgument(text);
    parseOtherArguments(text);
    parseStoredTexts(text);
    calendarArithmetic(text);
    return 0;
}
