#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace xhc {

// A read-only view of 32-bit pixels 0xAARRGGBB (the alpha byte is ignored), rows top-down.
struct ConstPixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0; // pixels from one row to the next
};

// Pixels that can be changed in place, laid out like ConstPixelView.
struct PixelView {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;

    std::uint32_t& at(int x, int y) const { return pixels[y * stride + x]; }
    operator ConstPixelView() const { return {pixels, width, height, stride}; }
};

// An owned picture: pixels 0xFFRRGGBB, rows top-down.
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    PixelView view() { return {pixels.data(), width, height, width}; }
    ConstPixelView view() const { return {pixels.data(), width, height, width}; }
};

// A Windows bitmap file (BITMAPFILEHEADER + BITMAPINFOHEADER, 24 bits, bottom-up rows).
std::string encodeBmp(ConstPixelView picture);

// Writes through a temporary file, so a failed write keeps the old file. Throws FileError.
void writeBmpFile(const std::string& path, ConstPixelView picture);

} // namespace xhc
