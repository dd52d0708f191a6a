// needs: common/list_file.h
// The bytes of a market list file (shichang, shichang99d, shichang99t).
#include "fuzz_support.h"

#include "common/list_file.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::asText(data, size);
    const std::optional<xhc::ListText> list = xhc::parseListText(bytes);
    if (!list)
        return 0;
    for (const std::string& name : list->lines) {
        fuzz::expect(name.find_first_of("\r\n") == std::string::npos, "a name is one line", name);
        fuzz::expect(xhc::isValidUtf8(name), "a name is UTF-8", name);
        fuzz::expect(xhc::isListableName(name) || name.find('\0') != std::string::npos,
                     "a name read can be written back", name);
    }
    // Deleting the first name and writing the rest back, as "删除市场" does: the file reads
    // back as the same names, whatever encoding it came in.
    xhc::ListText rest = *list;
    if (!rest.lines.empty())
        rest.lines.erase(rest.lines.begin());
    std::string text;
    for (const std::string& name : rest.lines) {
        if (!xhc::isListableName(name))
            return 0;
        text += name;
        text += "\r\n";
    }
    const std::string written = xhc::encodeTextLossless(text, rest.encoding);
    const std::optional<xhc::ListText> again = xhc::parseListText(written);
    fuzz::expect(again.has_value() && again->lines == rest.lines,
                 "a list written after a delete reads back the same names", written);
    return 0;
}
