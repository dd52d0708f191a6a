#pragma once

#include <cstdint>

namespace xhc {

// An RGB colour. Colours stored in files keep the 0x00BBGGRR order (red in the low byte).
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
    constexpr std::uint32_t toBgr() const { return (std::uint32_t(b) << 16) | (std::uint32_t(g) << 8) | r; }
    static constexpr Rgb fromBgr(std::uint32_t v)
    {
        return {std::uint8_t(v & 0xFF), std::uint8_t((v >> 8) & 0xFF), std::uint8_t((v >> 16) & 0xFF)};
    }
};

namespace colors {
inline constexpr Rgb moneyGreen{192, 220, 192};  // window background
inline constexpr Rgb panelGrey{243, 243, 243};   // group boxes
inline constexpr Rgb skyBlue{166, 202, 240};
inline constexpr Rgb yellow{255, 255, 0};
inline constexpr Rgb red{255, 0, 0};
inline constexpr Rgb lime{0, 255, 0};
inline constexpr Rgb fuchsia{255, 0, 255};
inline constexpr Rgb pink{255, 187, 255};
inline constexpr Rgb grey{160, 160, 160};
inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb green{0, 128, 0};
inline constexpr Rgb teal{0, 128, 128};
inline constexpr Rgb navy{0, 0, 128};
inline constexpr Rgb blue{0, 0, 255};
inline constexpr Rgb desktop{58, 110, 165};  // the classic desktop colour
}  // namespace colors

}  // namespace xhc
