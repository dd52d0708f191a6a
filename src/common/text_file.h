#pragma once

#include "common/errors.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xhc {

// Why a file failed, in Chinese, for the window: "无法写入文件 "…"：磁盘空间不足 (No space
// left on device)". A FileError without a path gives its what().
std::string fileErrorText(const FileError& error);
// The reason of an errno value in Chinese followed by the system's own text in brackets.
std::string errorReasonText(int error);
// `text` cut to about `maxBytes` bytes at a character boundary, "…" marking the cut, for
// messages that quote what was typed or stored.
std::string excerpt(std::string_view text, std::size_t maxBytes = 80);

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

// The length of `bytes` without an incomplete UTF-8 character at its very end (a file cut
// short in the middle of one); bytes.size() when the end is whole.
std::size_t withoutCutCharacter(std::string_view bytes);

bool isValidUtf8(std::string_view bytes);
DecodedText decodeText(std::string_view bytes);
// Characters GBK cannot hold become '?'.
std::string encodeText(std::string_view utf8, TextEncoding encoding);

// Like decodeText, but refuses bytes that are broken in the encoding they claim (a UTF-8 BOM
// followed by invalid UTF-8, an odd-length UTF-16 body, bytes that are neither UTF-8 nor GBK).
// UTF-8 whose only fault is an incomplete last character (a file cut short) reads as UTF-8
// without that character; GBK is tried only after that. (The program ends every file it
// writes with a line break, so a multi-byte character at the very end is a cut.)
std::optional<DecodedText> decodeTextStrict(std::string_view bytes);
// Encodes so that decodeTextStrict reads back exactly `utf8`. The encoding is kept where it
// can be: when it cannot hold every character (an emoji in a GBK file), or when its bytes
// would be read as something else (GBK bytes that happen to be valid UTF-8, a text that
// starts with a byte-order mark of its own), the text is written as UTF-8 with a byte-order
// mark instead and `encoding` says so.
std::string encodeTextLossless(std::string_view utf8, TextEncoding& encoding);

// Files larger than this are not read unless the caller names a limit of its own.
inline constexpr std::size_t kMaxReadBytes = 256u << 20;

// Reads a whole regular file of at most `maxBytes` bytes. The file is opened without
// blocking, so a pipe or device in its place is refused at once rather than waited on.
// Throws FileError ("Cannot open file "%s". %s") when it cannot; error() is ENOENT for a
// file that is not there, EISDIR for a folder, EFBIG when it is too large and EINVAL when it
// is not a regular file.
std::string readFileBytes(const std::string& path, std::size_t maxBytes = kMaxReadBytes);

// Replaces the file at `path` whole, never leaving a truncated file:
// - a symbolic link is followed and the file it names is replaced, in that file's folder;
// - a regular file is replaced by a new file written in its folder and renamed over it; the
//   new file keeps the old one's permissions (and owner, where allowed);
// - anything else that is not a folder (a device such as /dev/null, a named pipe) is written
//   directly and never replaced; a named pipe with no reader is refused rather than waited on;
// - a folder, or a file the user may not write, is refused and left alone.
// The temporary file is created exclusively under a name nobody can guess (mkstemp), cut to
// fit the file system's name limit. Throws FileError.
void writeFileAtomic(const std::string& path, std::string_view bytes);

// True when `name` is a temporary file that writeFileAtomic makes for `target`
// ("设置.ini.tmpAb3xY9", or the older "设置.ini.tmp123456").
bool isTemporaryFileOf(std::string_view name, std::string_view target);
// Start-up: removes the temporary files a killed program left beside the named files of
// `folder` (regular files only). Returns how many went.
int removeStaleTemporaries(const std::string& folder, const std::vector<std::string>& targets);

// Tests only: from now on writeFileAtomic fails the way a full or read-only disk does, with
// `error` (ENOSPC, EACCES, EROFS, ...): when it creates the temporary file if `bytesWritten`
// is 0, else once that many bytes of it have gone out. An error of 0 restores normal writing.
void failFileWritesForTesting(int error, std::size_t bytesWritten = 0);

// Splits on CR LF, lone LF and lone CR. A final line ending adds no empty line.
std::vector<std::string> splitLines(std::string_view text);

// Joins a directory and a file name with one '/'.
std::string joinPath(const std::string& dir, const std::string& name);

}  // namespace xhc
