#include "annotate/bitmap.h"

#include "common/text_file.h"

#include <cstring>
#include <limits>

namespace xhc {

namespace {

constexpr char kInvalidBitmap[] = "Bitmap image is not valid";

void putLe(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t getLe(std::string_view in, std::size_t at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(in[at + i]);
    return value;
}

// Rows of a bitmap file are padded to a multiple of four bytes.
std::size_t rowBytes(int width, int bitsPerPixel)
{
    return ((static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32) * 4;
}

} // namespace

std::string encodeBmp(ConstPixelView picture)
{
    const int width = picture.width;
    const int height = picture.height;
    const std::size_t row = rowBytes(width, 24);
    const std::size_t imageSize = row * static_cast<std::size_t>(height);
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
    for (int y = height - 1; y >= 0; --y) {
        const std::uint32_t* line = picture.pixels + y * picture.stride;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = line[x];
            out.push_back(static_cast<char>(p & 0xFF));         // blue
            out.push_back(static_cast<char>((p >> 8) & 0xFF));  // green
            out.push_back(static_cast<char>((p >> 16) & 0xFF)); // red
        }
        out.append(row - static_cast<std::size_t>(width) * 3, '\0');
    }
    return out;
}

Raster decodeBmp(std::string_view bytes)
{
    if (bytes.size() < 14 + 40 || bytes[0] != 'B' || bytes[1] != 'M')
        throw FileError(kInvalidBitmap);
    const std::uint32_t pixelOffset = getLe(bytes, 10, 4);
    const std::uint32_t infoSize = getLe(bytes, 14, 4);
    if (infoSize < 40 || 14 + static_cast<std::size_t>(infoSize) > bytes.size())
        throw FileError(kInvalidBitmap);
    const auto width = static_cast<std::int32_t>(getLe(bytes, 18, 4));
    const auto rawHeight = static_cast<std::int32_t>(getLe(bytes, 22, 4));
    const std::uint32_t planes = getLe(bytes, 26, 2);
    const int bits = static_cast<int>(getLe(bytes, 28, 2));
    const std::uint32_t compression = getLe(bytes, 30, 4);
    const bool topDown = rawHeight < 0;
    if (rawHeight == std::numeric_limits<std::int32_t>::min())
        throw FileError(kInvalidBitmap);
    const std::int32_t height = topDown ? -rawHeight : rawHeight;
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
        planes != 1 || compression != 0 || (bits != 8 && bits != 24 && bits != 32))
        throw FileError(kInvalidBitmap);

    std::vector<std::uint32_t> palette;
    if (bits == 8) {
        std::uint32_t colours = getLe(bytes, 46, 4);
        if (colours == 0 || colours > 256)
            colours = 256;
        const std::size_t at = 14 + infoSize;
        if (at + 4 * static_cast<std::size_t>(colours) > bytes.size())
            throw FileError(kInvalidBitmap);
        for (std::uint32_t i = 0; i < colours; ++i)
            palette.push_back(0xFF000000u | (getLe(bytes, at + 4 * i, 4) & 0xFFFFFF));
    }

    const std::size_t row = rowBytes(width, bits);
    if (pixelOffset > bytes.size() ||
        (bytes.size() - pixelOffset) / row < static_cast<std::size_t>(height))
        throw FileError(kInvalidBitmap);

    Raster raster;
    raster.width = width;
    raster.height = height;
    raster.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        const int y = topDown ? fileRow : height - 1 - fileRow;
        const auto* src =
            reinterpret_cast<const unsigned char*>(bytes.data() + pixelOffset + fileRow * row);
        std::uint32_t* dst = raster.pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            if (bits == 8) {
                const unsigned index = src[x];
                if (index >= palette.size())
                    throw FileError(kInvalidBitmap);
                dst[x] = palette[index];
            } else {
                const unsigned char* p = src + x * (bits / 8);
                dst[x] =
                    0xFF000000u | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
            }
        }
    }
    return raster;
}

void writeBmpFile(const std::string& path, ConstPixelView picture)
{
    writeFileAtomic(path, encodeBmp(picture));
}

Raster readBmpFile(const std::string& path)
{
    return decodeBmp(readFileBytes(path));
}

} // namespace xhc
