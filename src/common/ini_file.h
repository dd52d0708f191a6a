#pragma once

#include "common/errors.h"
#include "common/text_file.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xhc {

// An INI document read and written the way the Windows profile functions treat one:
// section and key names match without regard to ASCII case, values are trimmed of blanks on
// reading, the first of duplicate sections or keys is the one that counts, and writing a key
// keeps every other line of the file (comments and unknown sections included).
//
// Changes stay in memory until save(), so a caller can set many keys and write the file once.
class IniFile {
public:
    // No settings or parameter file is anywhere near this large.
    static constexpr std::size_t kMaxIniBytes = 16u << 20;

    IniFile() = default;

    // Parses a whole file; nullopt when the bytes are in no encoding the program reads
    // (see decodeTextStrict). Any other byte soup parses into some document.
    static std::optional<IniFile> parse(std::string_view bytes);
    // Reads `path`; a file that does not exist gives an empty document. Throws FileError
    // ("Cannot open file "%s". %s") when the file exists but cannot be read or decoded, or
    // is not a regular file of at most `maxBytes` bytes.
    static IniFile load(const std::string& path, std::size_t maxBytes = kMaxIniBytes);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::string value(std::string_view section, std::string_view key,
                      std::string_view fallback) const;
    bool contains(std::string_view section, std::string_view key) const;

    // Sets a key, adding the section and key where missing. Throws IniFormatError for a line
    // break or NUL anywhere, '=' in a key, ']' in a section, a key starting with '[' or ';',
    // and names that are empty or start or end with blanks.
    void setValue(std::string_view section, std::string_view key, std::string_view value);
    // Removes the key's line; false when there was none.
    bool remove(std::string_view section, std::string_view key);

    bool isModified() const { return modified_; }
    TextEncoding encoding() const { return encoding_; }
    void setEncoding(TextEncoding encoding) { encoding_ = encoding; }

    // The file's bytes: every line ended by CR LF, in the encoding the file was read in
    // (UTF-8 for a new file; UTF-8 too when the old encoding cannot hold a new character).
    std::string toBytes() const;
    // Replaces the file whole (writeFileAtomic). Throws FileError, naming the reason, when it
    // cannot.
    void save(const std::string& path);

private:
    enum class LineKind { Other, Section, Key };
    struct Line {
        std::string text; // the line as it stands in the file, UTF-8
        LineKind kind = LineKind::Other;
        std::string name;  // section name or key, trimmed
        std::string value; // key lines: the trimmed value
    };
    static Line classify(std::string text);
    // [first, last) line range of the section's body; first == npos when there is none.
    std::pair<std::size_t, std::size_t> sectionBody(std::string_view section) const;
    std::size_t findKey(std::string_view section, std::string_view key) const;

    std::vector<Line> lines_;
    TextEncoding encoding_ = TextEncoding::Utf8;
    bool modified_ = false;
};

// Case-insensitive comparison of names the way the profile functions compare them (ASCII
// letters fold; everything else, Chinese included, must match exactly).
bool iniNamesEqual(std::string_view a, std::string_view b);
// Blanks and tabs removed from both ends.
std::string_view trimBlanks(std::string_view text);

} // namespace xhc
