#pragma once

#include <string>

namespace xhc {

// The formats a chart is saved in: PNG (the default), Windows bitmap, SVG and PDF.
enum class ChartFileFormat { Png, Bmp, Svg, Pdf };

struct ChartFileName {
    std::string path;
    ChartFileFormat format = ChartFileFormat::Png;
    friend bool operator==(const ChartFileName&, const ChartFileName&) = default;
};

// The file a chosen name saves to: ".png", ".bmp", ".svg" and ".pdf" in any case choose their
// format and are written in lower case; any other extension is replaced by ".png" and a name
// without one gets ".png".
ChartFileName chartFileName(const std::string& chosen);

// The extension of a format, with its dot.
const char* chartFileExtension(ChartFileFormat format);

} // namespace xhc
