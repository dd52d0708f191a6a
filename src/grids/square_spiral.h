#pragma once

#include <array>
#include <cstddef>

namespace xhc {

// A cell of a square grid: row from the top, column from the left.
struct GridCell {
    int row = 0;
    int col = 0;
    friend constexpr bool operator==(GridCell, GridCell) = default;
};

// The counter-clockwise square spiral of an odd `size`: number 1 at the centre, then runs of
// 1, 1, 2, 2, 3, 3, ... cells turning right, up, left, down on screen, and a last run along the
// bottom row. In the 13x13 square 2 lies right of the centre, 3 above it, 145 in the top-left
// corner, 157 in the bottom-left corner and 169 in the bottom-right corner.
// Fills `cells[n - 1]` for n = 1 ... size * size.
template <std::size_t N>
constexpr std::array<GridCell, N> makeSquareSpiral(int size)
{
    std::array<GridCell, N> cells{};
    constexpr int dr[] = {0, -1, 0, 1};  // right, up, left, down
    constexpr int dc[] = {1, 0, -1, 0};
    int row = size / 2;
    int col = size / 2;
    std::size_t n = 0;
    cells[n++] = {row, col};
    int direction = 0;
    for (int run = 1; n < N; ++run) {
        // Two runs of each length; the last length only once, along the bottom row.
        for (int twice = 0; twice < 2 && n < N; ++twice) {
            for (int step = 0; step < run && n < N; ++step) {
                row += dr[direction];
                col += dc[direction];
                cells[n++] = {row, col};
            }
            direction = (direction + 1) % 4;
        }
    }
    return cells;
}

inline constexpr int kSquareSize = 13;
inline constexpr int kSquareCellCount = kSquareSize * kSquareSize;

// Cell of spiral number n in the 13x13 Gann square, at index n - 1.
inline constexpr std::array<GridCell, kSquareCellCount> kSquareSpiral =
    makeSquareSpiral<kSquareCellCount>(kSquareSize);

// The cell of spiral number `number` (1 ... 169) in the Gann square.
constexpr GridCell squareCellOf(int number)
{
    return kSquareSpiral[static_cast<std::size_t>(number - 1)];
}

// The spiral number of a cell of an odd `size` square, the inverse of makeSquareSpiral.
// Ring k (k >= 1) holds the numbers (2k-1)^2 + 1 ... (2k+1)^2 and ends in its bottom-right
// corner; the walk enters it one cell right of the previous ring's last cell.
constexpr int spiralNumberAt(int size, GridCell cell)
{
    const int x = cell.col - size / 2;  // right of the centre
    const int y = size / 2 - cell.row;  // above the centre
    const int ax = x < 0 ? -x : x;
    const int ay = y < 0 ? -y : y;
    const int k = ax > ay ? ax : ay;
    if (k == 0)
        return 1;
    const int last = (2 * k + 1) * (2 * k + 1);  // bottom-right corner of ring k
    // The last ring of the square ends with a run along the bottom row: past the corner of
    // ring k, the walk goes on to the right. Inner rings are closed squares.
    if (y == -k && x == k)
        return last;
    if (x == k && y > -k)  // right side, walked upwards from just above the corner
        return last - 8 * k + (y + k);
    if (y == k)  // top side, walked leftwards
        return last - 6 * k + (k - x);
    if (x == -k)  // left side, walked downwards
        return last - 4 * k + (k - y);
    return last - 2 * k + (x + k);  // bottom side, walked rightwards
}

// Fixed background of a Gann square cell: the two diagonals, the centre row and the centre
// column are yellow, the centre red, every other cell the window colour.
enum class CellShade { Window, Yellow, Red, Fuchsia };

constexpr CellShade squareFixedShade(int size, GridCell cell)
{
    const int mid = size / 2;
    if (cell.row == mid && cell.col == mid)
        return CellShade::Red;
    if (cell.row == cell.col || cell.row + cell.col == size - 1 || cell.row == mid || cell.col == mid)
        return CellShade::Yellow;
    return CellShade::Window;
}

}  // namespace xhc
