/*
 * Builds result tables from the texts of the 13x13 square and the 9x9 grid. The cell tables turn
 * each number into a row with cellRow, taking its position from squareCellOf or grid9PositionOf
 * and its mark from the fixed shading or the Fibonacci numbers. squareCells is the loop shared by
 * both squares, with a callback that supplies each value. Layout tables put the same texts back
 * into grid rows by asking spiralNumberAt or grid9NumberAt which number sits at each row and
 * column. showCellTexts later rewrites the value column of a cell table in place.
 */
#include "grids/grid_tables.h"

#include "grids/fibonacci_marks.h"

#include <algorithm>
#include <cstdlib>

namespace xhc {

namespace {

// showCellTexts depends on this column order: number at index 2, value at index 3.
std::vector<Column> cellColumns(const char* valueKey, const char* valueTitle)
{
    return {{"row", "行"},
            {"column", "列"},
            {"number", "序号"},
            {valueKey, valueTitle},
            {"mark", "标记"}};
}

std::string squareMark(int number, bool fibonacci)
{
    // When the box is checked, a Fibonacci mark takes precedence, whatever the cell's fixed shade.
    // When it is unchecked, the fixed shade alone decides the mark.
    if (fibonacci && std::find(kFibonacciSpiralNumbers.begin(), kFibonacciSpiralNumbers.end(),
                               number) != kFibonacciSpiralNumbers.end())
        return "斐波那契";
    switch (squareFixedShade(kSquareSize, squareCellOf(number))) {
    case CellShade::Red:
        return "中心";
    case CellShade::Yellow:
        return "支撑压力线";
    default:
        return "";
    }
}

std::string grid9Mark(int number)
{
    switch (grid9ColourOf(number)) {
    case Grid9Colour::Red:
        return "起点";
    case Grid9Colour::Yellow:
        return "支撑压力线";
    default:
        return "";
    }
}

std::vector<Value> cellRow(int row, int column, int number, Value value, std::string mark)
{
    // Row and column arrive 0-based and are shown 1-based. Each number column keeps both a numeric
    // value and its text.
    return {Value::number(row + 1, std::to_string(row + 1)),
            Value::number(column + 1, std::to_string(column + 1)),
            Value::number(number, std::to_string(number)), std::move(value),
            Value::text(std::move(mark))};
}

// Columns "1" … "N", keyed c1 … cN.
std::vector<Column> layoutColumns(int count)
{
    std::vector<Column> columns;
    for (int column = 1; column <= count; ++column) {
        // For count 13 this gives keys c1 ... c13, titled "1" ... "13".
        std::string key(1, 'c');
        key += std::to_string(column);
        columns.push_back({std::move(key), std::to_string(column)});
    }
    return columns;
}

// squareCellOf(n) is 0-based with the centre at (6, 6); the centre is ring 1.
int squareRingOf(GridCell cell)
{
    const int mid = kSquareSize / 2;
    // The ring is the larger of the row and column distances from the centre, plus one. For
    // example, cell (4, 6) is two rows away, so it is in ring 3.
    return std::max(std::abs(cell.row - mid), std::abs(cell.col - mid)) + 1;
}

template <typename ValueOf>
ResultTable squareCells(const char* title, const char* valueKey, const char* valueTitle,
                        std::size_t count, bool fibonacci, bool events, ValueOf valueOf)
{
    ResultTable table{title, cellColumns(valueKey, valueTitle), {}};
    // The loop stops at the smaller of count and 169, so a time square cut short at the year 9999
    // lists only the cells that were written.
    for (std::size_t i = 0; i < count && i < std::size_t(kSquareCellCount); ++i) {
        const int n = int(i) + 1;
        const GridCell cell = squareCellOf(n);
        std::string event;
        // Only time cells carry an event name. For n = 25 in ring 3 it reads "<title> 第3圈 第25格".
        if (events)
            event = std::string(title) + " 第" + std::to_string(squareRingOf(cell)) + "圈 第" +
                    std::to_string(n) + "格";
        table.add(cellRow(cell.row, cell.col, n, valueOf(i), squareMark(n, fibonacci)),
                  std::move(event));
    }
    return table;
}

} // namespace

ResultTable priceSquareTable(const SquareTexts& texts, bool fibonacci)
{
    return squareCells(kPriceSquareTitle, "price", "价格", texts.size(), fibonacci, false,
                       [&](std::size_t i) { return Value::number(texts[i]); });
}

ResultTable timeSquareTable(const TimeSquare& square, bool fibonacci)
{
    const bool timeOfDay = square.unit == SquareUnit::Minute || square.unit == SquareUnit::Hour;
    // Texts and moments are paired by index, so only cells that have both are listed.
    const std::size_t count = std::min(square.texts.size(), square.moments.size());
    return squareCells(kTimeSquareTitle, "time", "时间", count, fibonacci, true,
                       [&](std::size_t i) {
                           // timeOfDay is true only for the minute and hour units and is passed
                           // along with every instant.
                           return Value::instant(square.moments[i], square.texts[i], timeOfDay);
                       });
}

ResultTable squareLayoutTable(std::string title, const std::vector<std::string>& textsByNumber)
{
    ResultTable table{std::move(title), layoutColumns(kSquareSize), {}};
    for (int row = 0; row < kSquareSize; ++row) {
        std::vector<Value> values;
        for (int column = 0; column < kSquareSize; ++column) {
            // Looks up which spiral number sits at this grid position. Numbers past the end of
            // textsByNumber are laid out as empty texts, so a shortened time square still fills
            // all 13 x 13 positions.
            const auto i = std::size_t(spiralNumberAt(kSquareSize, {row, column}) - 1);
            values.push_back(Value::text(i < textsByNumber.size() ? textsByNumber[i] : ""));
        }
        table.add(std::move(values));
    }
    return table;
}

void showCellTexts(ResultTable& cells, const std::function<std::string(int number)>& shown)
{
    constexpr std::size_t kNumber = 2, kValue = 3;  // the columns of cellColumns()
    for (ResultRow& row : cells.rows) {
        // Rows too short to have a value column are skipped rather than indexed.
        if (row.values.size() <= kValue)
            continue;
        std::string text = shown(int(row.values[kNumber].numberValue()));
        // Only a changed text replaces the value, so a cell that was not touched keeps its
        // original value, such as an instant with its moment.
        if (text != row.values[kValue].shown())
            row.values[kValue] = Value::number(std::move(text));
    }
}

ResultTable priceGrid9Table(const Grid9Texts& texts)
{
    ResultTable table{kPriceGrid9Title, cellColumns("price", "价格"), {}};
    for (int n = 1; n <= kGrid9Cells; ++n) {
        const Grid9Position p = grid9PositionOf(n);
        table.add(
            cellRow(p.row, p.column, n, Value::number(texts[std::size_t(n - 1)]), grid9Mark(n)));
    }
    return table;
}

ResultTable timeGrid9Table(const Grid9DateCells& cells)
{
    ResultTable table{kTimeGrid9Title, cellColumns("time", "时间"), {}};
    for (int n = 1; n <= kGrid9Cells; ++n) {
        const Grid9Position p = grid9PositionOf(n);
        const auto i = std::size_t(n - 1);
        // 9x9 time events name only the cell number; unlike the square, they give no ring.
        table.add(
            cellRow(p.row, p.column, n, Value::date(cells.dates[i], cells.texts[i]), grid9Mark(n)),
            std::string(kTimeGrid9Title) + " 第" + std::to_string(n) + "格");
    }
    return table;
}

ResultTable grid9LayoutTable(std::string title, const Grid9Texts& texts)
{
    ResultTable table{std::move(title), layoutColumns(kGrid9Side), {}};
    for (int row = 0; row < kGrid9Side; ++row) {
        std::vector<Value> values;
        for (int column = 0; column < kGrid9Side; ++column)
            values.push_back(Value::text(texts[std::size_t(grid9NumberAt(row, column) - 1)]));
        table.add(std::move(values));
    }
    return table;
}

} // namespace xhc
