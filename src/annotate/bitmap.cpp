/*
 * Encodes a pixel view as an uncompressed 24-bit Windows bitmap in memory and writes it. putLe
 * emits little-endian header fields, and rowBytes gives the padded length of a row. The two
 * headers come first, then the pixel rows from the bottom row up.
 */
#include "annotate/bitmap.h"

#include "common/text_file.h"

#include <cstring>
#include <limits>

namespace xhc {

namespace {

void putLe(std::string& out, std::uint32_t value, int bytes)
{
    // Low byte first: putLe(out, 54, 4) appends 54, 0, 0, 0.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Rows of a bitmap file are padded to a multiple of four bytes.
std::size_t rowBytes(int width, int bitsPerPixel)
{
    // Rounds the bit count up to whole 32-bit words. Width 10 at 24 bits: (240 + 31) / 32 = 8
    // words, so 32 bytes, which is 30 bytes of pixels and 2 of padding.
    return ((static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32) * 4;
}

} // namespace

std::string encodeBmp(ConstPixelView picture)
{
    const int width = picture.width;
    const int height = picture.height;
    const std::size_t row = rowBytes(width, 24);
    const std::size_t imageSize = row * static_cast<std::size_t>(height);
    // A 14-byte file header plus a 40-byte info header, so the pixel data starts at byte 54.
    constexpr std::uint32_t kHeaders = 14 + 40;
    std::string out;
    out.reserve(kHeaders + imageSize);
    out += "BM";
    putLe(out, static_cast<std::uint32_t>(kHeaders + imageSize), 4);
    putLe(out, 0, 4); // reserved
    putLe(out, kHeaders, 4);
    putLe(out, 40, 4); // BITMAPINFOHEADER
    putLe(out, static_cast<std::uint32_t>(width), 4);
    putLe(out, static_cast<std::uint32_t>(height), 4); // positive: bottom-up rows
    putLe(out, 1, 2);                                  // planes
    putLe(out, 24, 2);                                 // bits per pixel
    putLe(out, 0, 4);                                  // BI_RGB
    putLe(out, static_cast<std::uint32_t>(imageSize), 4);
    putLe(out, 3780, 4); // 96 dpi in pixels per metre
    putLe(out, 3780, 4);
    putLe(out, 0, 4);
    putLe(out, 0, 4);
    // The bottom row of the view is written first because the positive height declares bottom-up
    // rows.
    for (int y = height - 1; y >= 0; --y) {
        // Stepping by stride, not width, lets the view be a window into a wider buffer. The alpha
        // byte is never written.
        const std::uint32_t* line = picture.pixels + y * picture.stride;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = line[x];
            out.push_back(static_cast<char>(p & 0xFF));         // blue
            out.push_back(static_cast<char>((p >> 8) & 0xFF));  // green
            out.push_back(static_cast<char>((p >> 16) & 0xFF)); // red
        }
        // Zero bytes fill each row up to the 4-byte boundary.
        out.append(row - static_cast<std::size_t>(width) * 3, '\0');
    }
    return out;
}

void writeBmpFile(const std::string& path, ConstPixelView picture)
{
    // The whole file is encoded before the atomic write starts.
    writeFileAtomic(path, encodeBmp(picture));
}

} // namespace xhc
