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
    return 0;
}
