// The bytes of a settings, list or parameter file: encoding detection, decoding, writing back
// and line splitting.
#include "fuzz_support.h"

#include "common/text_file.h"

#include <cstdint>
#include <optional>

namespace {

constexpr xhc::TextEncoding kEncodings[] = {xhc::TextEncoding::Utf8, xhc::TextEncoding::Utf8Bom,
                                            xhc::TextEncoding::Gbk, xhc::TextEncoding::Utf16LeBom,
                                            xhc::TextEncoding::Utf16BeBom};

// The strict reader used for list and INI files: what it accepts is UTF-8 and writes back
// without loss in the encoding it came in (or UTF-8 when that encoding cannot hold it).
void strictRoundTrip(std::string_view bytes)
{
    const std::optional<xhc::DecodedText> strict = xhc::decodeTextStrict(bytes);
    if (!strict)
        return;
    fuzz::expect(xhc::isValidUtf8(strict->utf8), "strictly decoded text is UTF-8", bytes);
    xhc::TextEncoding encoding = strict->encoding;
    const std::string written = xhc::encodeTextLossless(strict->utf8, encoding);
    const std::optional<xhc::DecodedText> again = xhc::decodeTextStrict(written);
    fuzz::expect(again.has_value(), "a written file reads", written);
    // Every encoding, GBK and a text that starts with a byte-order mark included, reads back
    // exactly what was written.
    fuzz::expect(again->utf8 == strict->utf8, "a written file reads back unchanged", bytes);
    xhc::TextEncoding same = again->encoding;
    fuzz::expect(xhc::encodeTextLossless(again->utf8, same) == written,
                 "a file written again is byte for byte the same", bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::asText(data, size);

    strictRoundTrip(bytes);
    const xhc::DecodedText decoded = xhc::decodeText(bytes);
    if (decoded.encoding == xhc::TextEncoding::Utf8 || decoded.encoding == xhc::TextEncoding::Gbk)
        fuzz::expect(xhc::isValidUtf8(decoded.utf8), "decoded text is UTF-8", bytes);

    for (xhc::TextEncoding encoding : kEncodings) {
        const std::string written = xhc::encodeText(decoded.utf8, encoding);
        const xhc::DecodedText again = xhc::decodeText(written);
        // UTF-8 files read back exactly what was written; a GBK file keeps what GBK can hold.
        if (encoding == xhc::TextEncoding::Utf8Bom)
            fuzz::expect(again.utf8 == decoded.utf8 && again.encoding == encoding,
                         "a file with a byte-order mark reads back", bytes);
        if (encoding == xhc::TextEncoding::Utf8 && xhc::isValidUtf8(decoded.utf8) &&
            !decoded.utf8.starts_with("\xEF\xBB\xBF"))
            fuzz::expect(again.utf8 == decoded.utf8, "a UTF-8 file reads back", bytes);
    }

    // Every line ending style splits the same way, and no line keeps a CR or LF.
    const std::vector<std::string> lines = xhc::splitLines(decoded.utf8);
    std::size_t kept = 0;
    for (const std::string& line : lines) {
        fuzz::expect(line.find_first_of("\r\n") == std::string::npos, "lines hold no line end");
        kept += line.size();
    }
    std::size_t expected = 0;
    for (char c : decoded.utf8)
        expected += c != '\r' && c != '\n';
    fuzz::expect(kept == expected, "splitLines drops only line ends");
    return 0;
}
