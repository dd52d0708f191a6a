#pragma once

#include "grids/square_spiral.h"

#include <array>

namespace xhc {

// Spiral numbers of the Gann square cells that the Fibonacci check box marks.
inline constexpr std::array<int, 10> kFibonacciSpiralNumbers{2, 3, 5, 8, 13, 21, 34, 55, 89, 144};

// Background of a marked cell when the marks are on, its fixed shade when they are off.
constexpr CellShade fibonacciShade(int spiralNumber, bool marked)
{
    return marked ? CellShade::Fuchsia
                  : squareFixedShade(kSquareSize, squareCellOf(spiralNumber));
}

}  // namespace xhc
