/*
 * Reads and writes list files on top of the text-file layer. Reading decodes strictly, splits the
 * text into names and keeps the encoding it found. Writing joins the names with CR LF, picks a
 * lossless encoding and replaces the file atomically.
 */
#include "common/list_file.h"

#include <cerrno>
#include <stdexcept>

namespace xhc {

bool isListableName(std::string_view name)
{
    // The explicit length 3 keeps the NUL inside the set, because a bare literal would end at it.
    return name.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

std::optional<ListText> parseListText(std::string_view bytes)
{
    std::optional<DecodedText> decoded = decodeTextStrict(bytes);
    if (!decoded)
        return std::nullopt;
    return ListText{splitLines(decoded->utf8), decoded->encoding};
}

std::optional<ListText> readListFile(const std::string& path, std::size_t maxBytes)
{
    std::string bytes;
    try {
        bytes = readFileBytes(path, maxBytes);
    } catch (const FileError& e) {
        // A missing file is not an error here, so callers get nullopt and can start an empty list.
        if (e.error() == ENOENT)
            return std::nullopt;
        throw;
    }
    std::optional<ListText> list = parseListText(bytes);
    if (!list)
        throw FileError("Cannot open file \"" + path + "\". 文件编码无法识别",
                        FileError::Action::Read, path, EILSEQ);
    return list;
}

void writeListFile(const std::string& path, ListText& list)
{
    std::string text;
    for (const std::string& line : list.lines) {
        if (!isListableName(line))
            throw std::invalid_argument("a list name must not contain a line break");
        text += line;
        text += "\r\n";
    }
    try {
        // encodeTextLossless may switch list.encoding to UTF-8 with a mark, and the caller sees
        // that through the reference.
        writeFileAtomic(path, encodeTextLossless(text, list.encoding));
    } catch (const FileError& e) {
        // A failure after the file was opened still means the list could not be created.
        const std::string what = e.what();
        // writeFileAtomic reports failures after the temporary file exists with this prefix, so
        // they are reworded here into the same create message as the other failures.
        const std::string writePrefix = "Unable to write to " + path + ". ";
        if (what.rfind(writePrefix, 0) == 0)
            throw FileError("Cannot create file \"" + path + "\". " +
                                what.substr(writePrefix.size()),
                            FileError::Action::Create, path, e.error());
        throw;
    }
}

} // namespace xhc
