/*
 * Reads an INI file as a list of lines. Each line keeps its exact text beside the parsed section
 * name, key and value, so lines that are never changed are written back as they were read. Lookups
 * compare names without ASCII case and use the first matching section and the first matching key
 * in it. setValue edits a key in place or adds it to the section's body, creating the section at
 * the end if needed. The file's detected encoding is remembered from parse and used again on save.
 */
#include "common/ini_file.h"

#include <cerrno>

namespace xhc {

namespace {

constexpr std::size_t npos = std::string::npos;

// Only ASCII letters fold; other bytes, such as the UTF-8 bytes of Chinese names, must match
// exactly.
char foldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool hasLineBreakOrNul(std::string_view text)
{
    // The explicit length of 3 keeps the NUL in the set; a plain literal would end at it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

void checkName(std::string_view name, const char* what)
{
    // A padded name would be trimmed when the file is read back and would then no longer match
    // what was written.
    if (name.empty() || trimBlanks(name).size() != name.size())
        throw IniFormatError(std::string("INI ") + what + " must not be empty or padded");
    if (hasLineBreakOrNul(name))
        throw IniFormatError(std::string("INI ") + what + " must not contain a line break");
}

} // namespace

std::string_view trimBlanks(std::string_view text)
{
    // Only spaces and tabs count as blanks; an all-blank text gives an empty view.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool iniNamesEqual(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    return true;
}

IniFile::Line IniFile::classify(std::string text)
{
    Line line;
    const std::string_view trimmed = trimBlanks(text);
    if (!trimmed.empty() && trimmed.front() == '[') {
        line.kind = LineKind::Section;
        // A header without ']' takes the rest of the line as its name.
        const auto close = trimmed.find(']');
        line.name = std::string(trimBlanks(trimmed.substr(1, close == npos ? npos : close - 1)));
    } else if (!trimmed.empty() && trimmed.front() != ';') {
        const auto eq = trimmed.find('=');
        if (eq != npos) {
            line.kind = LineKind::Key;
            line.name = std::string(trimBlanks(trimmed.substr(0, eq)));
            line.value = std::string(trimBlanks(trimmed.substr(eq + 1)));
        }
    }
    line.text = std::move(text);
    return line;
}

std::optional<IniFile> IniFile::parse(std::string_view bytes)
{
    // Undecodable bytes give nullopt rather than a guessed text.
    std::optional<DecodedText> decoded = decodeTextStrict(bytes);
    if (!decoded)
        return std::nullopt;
    IniFile ini;
    ini.encoding_ = decoded->encoding;
    for (std::string& text : splitLines(decoded->utf8))
        ini.lines_.push_back(classify(std::move(text)));
    return ini;
}

IniFile IniFile::load(const std::string& path, std::size_t maxBytes)
{
    std::string bytes;
    try {
        bytes = readFileBytes(path, maxBytes);
    } catch (const FileError& e) {
        // A missing file reads as an empty IniFile, so a first run starts with no settings. Other
        // read errors propagate.
        if (e.error() == ENOENT)
            return IniFile{};
        throw;
    }
    std::optional<IniFile> ini = parse(bytes);
    if (!ini)
        throw FileError("Cannot open file \"" + path + "\". 文件编码无法识别",
                        FileError::Action::Read, path, EILSEQ);
    return std::move(*ini);
}

std::pair<std::size_t, std::size_t> IniFile::sectionBody(std::string_view section) const
{
    // A repeated section is ignored after the first one. The result is the half-open range of
    // lines after the header, or a pair of npos when the section is absent.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != LineKind::Section || !iniNamesEqual(lines_[i].name, section))
            continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && lines_[end].kind != LineKind::Section)
            ++end;
        return {i + 1, end};
    }
    return {npos, npos};
}

std::size_t IniFile::findKey(std::string_view section, std::string_view key) const
{
    const auto [first, last] = sectionBody(section);
    if (first == npos)
        return npos;
    for (std::size_t i = first; i < last; ++i)
        if (lines_[i].kind == LineKind::Key && iniNamesEqual(lines_[i].name, key))
            return i;
    return npos;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const
{
    const std::size_t i = findKey(section, key);
    if (i == npos)
        return std::nullopt;
    return lines_[i].value;
}

std::string IniFile::value(std::string_view section, std::string_view key,
                           std::string_view fallback) const
{
    std::optional<std::string> found = value(section, key);
    // The fallback is trimmed the same way stored values are.
    return found ? *found : std::string(trimBlanks(fallback));
}

bool IniFile::contains(std::string_view section, std::string_view key) const
{
    return findKey(section, key) != npos;
}

void IniFile::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    checkName(section, "section");
    checkName(key, "key");
    // A ']' would end the header early, '=' would split the key, and a leading '[' or ';' would
    // read back as a section or a comment. key.front() is safe because checkName has already
    // rejected an empty key.
    if (section.find(']') != std::string_view::npos)
        throw IniFormatError("INI section must not contain ']'");
    if (key.find('=') != std::string_view::npos || key.front() == '[' || key.front() == ';')
        throw IniFormatError("INI key must not contain '=' or start with '[' or ';'");
    if (hasLineBreakOrNul(value))
        throw IniFormatError("INI value must not contain a line break");

    std::string text = std::string(key) + "=" + std::string(value);
    const std::size_t existing = findKey(section, key);
    if (existing != npos) {
        // Keep the key as the file spells it, as the profile functions do.
        text = lines_[existing].name + "=" + std::string(value);
        // Writing an unchanged value leaves modified_ false.
        if (lines_[existing].text != text) {
            lines_[existing] = classify(std::move(text));
            modified_ = true;
        }
        return;
    }
    modified_ = true;
    auto [first, last] = sectionBody(section);
    if (first == npos) {
        // A blank line separates the new section from non-blank text before it.
        if (!lines_.empty() && !trimBlanks(lines_.back().text).empty())
            lines_.push_back(classify(""));
        std::string header(1, '[');
        header.append(section).push_back(']');
        lines_.push_back(classify(std::move(header)));
        lines_.push_back(classify(std::move(text)));
        return;
    }
    // After the section's last non-blank line, so a blank line before the next section stays.
    std::size_t at = last;
    // With a body of "a=1", "" before the next section, at moves back over the blank line, and the
    // new key goes after a=1.
    while (at > first && trimBlanks(lines_[at - 1].text).empty())
        --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), classify(std::move(text)));
}

bool IniFile::remove(std::string_view section, std::string_view key)
{
    const std::size_t i = findKey(section, key);
    if (i == npos)
        return false;
    // Only the first matching key is removed; any duplicates later in the section stay.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
    modified_ = true;
    return true;
}

std::string IniFile::toBytes() const
{
    std::string text;
    for (const Line& line : lines_) {
        text += line.text;
        // Every line, including the last, ends with CRLF.
        text += "\r\n";
    }
    TextEncoding encoding = encoding_;
    return encodeTextLossless(text, encoding);
}

void IniFile::save(const std::string& path)
{
    std::string text;
    for (const Line& line : lines_) {
        text += line.text;
        text += "\r\n";
    }
    TextEncoding encoding = encoding_;
    // encoding_ and modified_ change only after the write succeeds, so a failed save leaves the
    // file still marked as modified. Whatever encodeTextLossless leaves in encoding is kept for
    // the next save.
    writeFileAtomic(path, encodeTextLossless(text, encoding));
    encoding_ = encoding;
    modified_ = false;
}

} // namespace xhc
