#pragma once

#include "common/colors.h"

#include <cstdint>

namespace xhc {

// Page codes kept in WindowState::activePageCode.
enum PageCode : std::uint8_t {
    kNoPage = 0,
    kRatioPage = 11,
    kCyclePage = 12,
    kSquarePage = 13,
    kGrid9Page = 14,
    kMatrixPage = 15,
    kHexagonPage = 16,
    kWheelPage = 17,
    kPriceChartPage = 18,
};

// Drawing tools on the chart toolbars.
enum DrawToolCode : std::uint8_t {
    kNoTool = 0,
    kZoomTool = 101,
};

// The state the whole window shares; one instance, touched only on the window thread.
struct WindowState {
    std::uint8_t activePageCode = kNoPage;
    long long runChartLabelCount = 0;
    long long ringChartLabelCount = 0;
    bool chartFlattened = false;
    int snapshotCounter = 0;                   // 0..19, the last snapshot written
    std::uint8_t drawTool = kNoTool;           // 11..16 figure tools, 101 after zoom
    Rgb penColor = Rgb::fromBgr(0xC0DC3F);     // XOR with the money green gives red
    int penWidth = 0;                          // drawn one pixel wide
    bool lineMode = false;                     // two-click lines on the wheel
    bool drawRays = false;                     // "画射线": RayLine ends at the image centre
};

}  // namespace xhc
