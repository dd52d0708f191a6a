#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace xhc {

// A file that cannot be read or written; what() is the message for the error box, for
// instance: Cannot create file "/x/y.txt". Permission denied
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TextEncoding {
    Utf8,     // no byte-order mark
    Utf8Bom,  // EF BB BF
    Gbk,      // no mark and not valid UTF-8: written on a Chinese Windows system
    Utf16LeBom,  // FF FE, Notepad's "Unicode"
    Utf16BeBom,  // FE FF
};

struct DecodedText {
    std::string utf8;
    TextEncoding encoding = TextEncoding::Utf8;
};

bool isValidUtf8(std::string_view bytes);
DecodedText decodeText(std::string_view bytes);
// Characters GBK cannot hold become '?'.
std::string encodeText(std::string_view utf8, TextEncoding encoding);

// Like decodeText, but refuses bytes that are broken in the encoding they claim (a UTF-8 BOM
// followed by invalid UTF-8, an odd-length UTF-16 body, bytes that are neither UTF-8 nor GBK).
std::optional<DecodedText> decodeTextStrict(std::string_view bytes);
// Encodes without loss: when `encoding` cannot hold every character (an emoji in a GBK file),
// the text is written as UTF-8 instead and `encoding` says so.
std::string encodeTextLossless(std::string_view utf8, TextEncoding& encoding);

// Reads a whole file; throws FileError ("Cannot open file "%s". %s") when it cannot.
std::string readFileBytes(const std::string& path);
// Writes the bytes to a temporary file beside `path`, flushes it and renames it over `path`,
// so that a failed write never leaves a truncated file. Throws FileError.
void writeFileAtomic(const std::string& path, std::string_view bytes);

// Tests only: from now on writeFileAtomic fails the way a full or read-only disk does, with
// `error` (ENOSPC, EACCES, EROFS, ...): when it creates the temporary file if `bytesWritten`
// is 0, else once that many bytes of it have gone out. An error of 0 restores normal writing.
void failFileWritesForTesting(int error, std::size_t bytesWritten = 0);

// Splits on CR LF, lone LF and lone CR. A final line ending adds no empty line.
std::vector<std::string> splitLines(std::string_view text);

// Joins a directory and a file name with one '/'.
std::string joinPath(const std::string& dir, const std::string& name);

}  // namespace xhc
