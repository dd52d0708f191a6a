/*
 * Maps a chosen file name to a chart format through the four-entry kKnown table. chartFileName
 * lowercases the extension and looks it up there, and falls back to PNG.
 */
#include "annotate/chart_files.h"

#include <array>
#include <cctype>

namespace xhc {

namespace {

struct Known {
    const char* extension;
    ChartFileFormat format;
};
constexpr std::array<Known, 4> kKnown{{{".png", ChartFileFormat::Png},
                                       {".bmp", ChartFileFormat::Bmp},
                                       {".svg", ChartFileFormat::Svg},
                                       {".pdf", ChartFileFormat::Pdf}}};

std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

const char* chartFileExtension(ChartFileFormat format)
{
    for (const Known& k : kKnown)
        if (k.format == format)
            return k.extension;
    // Fallback for a format value that has no table entry.
    return ".png";
}

ChartFileName chartFileName(const std::string& chosen)
{
    const std::size_t slash = chosen.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = chosen.find_last_of('.');
    // A dot before the last slash belongs to a folder, so "out.v/chart" becomes "out.v/chart.png".
    if (dot == std::string::npos || dot < nameStart)
        return {chosen + ".png", ChartFileFormat::Png};
    // The substring keeps the dot: "chart.PDF" yields ".pdf", which matches and saves as
    // "chart.pdf".
    const std::string extension = lower(chosen.substr(dot));
    for (const Known& k : kKnown)
        if (extension == k.extension)
            return {chosen.substr(0, dot) + k.extension, k.format};
    // Unknown extensions are replaced: "chart.jpg" and "chart." both become "chart.png", and
    // "dir/.jpg" becomes "dir/.png".
    return {chosen.substr(0, dot) + ".png", ChartFileFormat::Png};
}

} // namespace xhc
