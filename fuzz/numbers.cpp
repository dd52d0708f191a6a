// Price and integer texts as the edits and the command line hand them over.
#include "fuzz_support.h"

#include "common/numbers.h"

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::asText(data, size);

    // This value keeps the float tryParseFloat accepted and is the reference for every later
    // check.
    long double value = 0;
    const bool isFloat = xhc::tryParseFloat(text, value);
    if (isFloat)
        fuzz::expect(std::isfinite(value), "accepted floats are finite", text);
    // parseFloat must accept exactly what tryParseFloat accepts, with the same value, and its
    // refusal message must end with the fixed suffix.
    try {
        const long double parsed = xhc::parseFloat(text);
        fuzz::expect(isFloat && parsed == value, "parseFloat agrees with tryParseFloat", text);
    } catch (const xhc::ConversionError& e) {
        fuzz::expect(!isFloat, "parseFloat refuses only what tryParseFloat refuses", text);
        fuzz::expect(std::string_view(e.what()).ends_with("' is not a valid floating point value"),
                     "the conversion message", e.what());
    }
    try {
        // A price must come only from text accepted as a float and must not be NaN.
        const float price = xhc::parsePrice(text);
        fuzz::expect(isFloat && !std::isnan(price), "a price is a parsed float", text);
    } catch (const xhc::ConversionError&) {
        fuzz::expect(!isFloat, "parsePrice refuses only what parseFloat refuses", text);
    }

    std::int32_t integer = 0;
    const bool isInt = xhc::tryParseInt(text, integer);
    try {
        const std::int32_t parsed = xhc::parseInt(text);
        fuzz::expect(isInt && parsed == integer, "parseInt agrees", text);
    } catch (const xhc::ConversionError& e) {
        fuzz::expect(!isInt, "parseInt refuses only what tryParseInt refuses", text);
        fuzz::expect(std::string_view(e.what()).ends_with("' is not a valid integer value"),
                     "the conversion message", e.what());
    }
    // Each accepted integer text must also be a float of equal value, e.g. "42" gives 42 both
    // ways.
    if (isInt)
        fuzz::expect(isFloat && value == integer, "every integer is a float of the same value",
                     text);

    if (isFloat) {
        const std::string level = xhc::FormatLevel(value);
        const std::string general = xhc::formatGeneral(value);
        // The result of rnd is discarded; the call must simply not fail on any finite value.
        xhc::rnd(value);
        // Within the range prices live in, the price text reads back to the cent.
        if (std::fabs(value) < 1e12L) {
            long double back = 0;
            fuzz::expect(xhc::tryParseFloat(level, back), "FormatLevel reads back", level);
            fuzz::expect(std::fabs(back - value) <= 0.0050001L + std::fabs(value) * 1e-15L,
                         "FormatLevel rounds to the cent", level);
            // Neither formatter may write a minus zero.
            fuzz::expect(level != "-0" && general != "-0", "no minus zero", level);
        }
    }
    return 0;
}
