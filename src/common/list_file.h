#pragma once

#include "common/text_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xhc {

// A list file: one name per line, every line (the last too) ended by CR LF. Reading accepts
// CR LF, lone LF and lone CR; an empty line is an empty name; a final line end adds none.
// The encoding it was read in is kept so the list is written back the same way.
struct ListText {
    std::vector<std::string> lines;
    TextEncoding encoding = TextEncoding::Utf8;
};

// nullopt when the bytes are in no encoding the program reads (see decodeTextStrict).
std::optional<ListText> parseListText(std::string_view bytes);

// A market list is a few hundred names; a file past this is not one.
inline constexpr std::size_t kMaxListBytes = 4u << 20;

// nullopt when the file does not exist. Throws FileError ("Cannot open file "%s". %s") when
// it exists but cannot be read (no permission, a directory, a pipe, larger than `maxBytes`)
// or decoded.
std::optional<ListText> readListFile(const std::string& path, std::size_t maxBytes = kMaxListBytes);

// Replaces the file whole. A line holding a line break would split into two names, so it is
// refused (IniFormatError-like std::invalid_argument) before anything is written. Throws
// FileError ("Cannot create file "%s". %s") when the file cannot be written. `list.encoding`
// becomes UTF-8 if the old encoding cannot hold every name.
void writeListFile(const std::string& path, ListText& list);

// True when a name can be kept in a list file (no CR, LF or NUL).
bool isListableName(std::string_view name);

} // namespace xhc
