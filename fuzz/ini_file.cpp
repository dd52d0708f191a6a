// needs: common/ini_file.h
// The bytes of an INI file (设置.ini, the market parameter files): parsing, reading keys,
// setting keys with outside text and writing the file back.
#include "fuzz_support.h"

#include "common/ini_file.h"
#include "grids/market_params.h"

#include <cstdint>

namespace {

// The first line of the input is the text to store, split into section, key and value at
// '|'; the rest is the file.
struct Request {
    std::string section, key, value;
    std::string_view file;
};

Request split(std::string_view data)
{
    Request r;
    const std::size_t end = data.find('\n');
    const std::string_view head = data.substr(0, end);
    r.file = end == std::string_view::npos ? std::string_view{} : data.substr(end + 1);
    const std::size_t a = head.find('|');
    const std::size_t b = a == std::string_view::npos ? a : head.find('|', a + 1);
    r.section = std::string(head.substr(0, a));
    if (a != std::string_view::npos)
        r.key = std::string(head.substr(a + 1, b == std::string_view::npos ? b : b - a - 1));
    if (b != std::string_view::npos)
        r.value = std::string(head.substr(b + 1));
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Request r = split(fuzz::asText(data, size));
    // Names and values come from the window's controls, always UTF-8.
    if (!xhc::isValidUtf8(r.section) || !xhc::isValidUtf8(r.key) || !xhc::isValidUtf8(r.value))
        return 0;
    std::optional<xhc::IniFile> ini = xhc::IniFile::parse(r.file);
    if (!ini)
        return 0;
    ini->value(r.section, r.key);
    ini->value(r.section, r.key, "10");
    const std::string bytes = ini->toBytes();
    // What was read is written back in a form that reads the same.
    std::optional<xhc::IniFile> again = xhc::IniFile::parse(bytes);
    fuzz::expect(again.has_value(), "a written file parses", bytes);
    fuzz::expect(again->value(r.section, r.key) == ini->value(r.section, r.key),
                 "a key reads the same after writing", bytes);

    // A market's inputs stored, read and moved up after a deletion, as the market boxes do.
    {
        xhc::IniFile market = *ini;
        const int position = static_cast<int>(r.value.size() % 5) - 1;
        const std::vector<std::string> values(xhc::kSquareMarkets.keys.size(), r.value);
        try {
            xhc::storeMarketParams(market, xhc::kSquareMarkets, position, values);
            for (const xhc::MarketParamKey& k : xhc::kSquareMarkets.keys)
                xhc::loadMarketParam(market, xhc::kSquareMarkets, position, k.suffix);
        } catch (const xhc::IniFormatError&) {
        }
        xhc::shiftMarketParamsAfterDelete(market, xhc::kSquareMarkets, position < 0 ? 0 : position,
                                          static_cast<int>(r.key.size() % 7));
        fuzz::expect(xhc::IniFile::parse(market.toBytes()).has_value(), "market file parses");
    }

    try {
        ini->setValue(r.section, r.key, r.value);
    } catch (const xhc::IniFormatError&) {
        return 0;
    }
    const std::optional<std::string> stored = ini->value(r.section, r.key);
    fuzz::expect(stored.has_value(), "a key that was set exists");
    const std::string written = ini->toBytes();
    std::optional<xhc::IniFile> reread = xhc::IniFile::parse(written);
    fuzz::expect(reread.has_value(), "a written file parses", written);
    fuzz::expect(reread->value(r.section, r.key) == stored, "a stored key reads back", written);
    return 0;
}
