#pragma once

#include "common/chart_model.h"
#include "common/datetime.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xhc {

// The square spiral of a run chart. Cell 1 is the centre; ring i (i >= 2) holds the cells
// (2i-3)^2 + 1 ... (2i-1)^2 and winds counter-clockwise on the screen, starting right of the
// last cell of the ring inside it and ending in its lower right corner. For 3 rings:
//   17 16 15 14 13
//   18  5  4  3 12
//   19  6  1  2 11
//   20  7  8  9 10
//   21 22 23 24 25
// Offsets count cells right of (dx) and below (dy) the centre.
struct SpiralOffset {
    long long dx = 0, dy = 0;
    friend constexpr bool operator==(SpiralOffset, SpiralOffset) = default;
};

inline constexpr int kMinRunRings = 5;
inline constexpr int kMaxRunRings = 300000;

// (2R - 1)^2 cells.
long long spiralCellCount(int rings);
// Entries of the run-chart label list: entry 0 and the entries past the last cell stay empty,
// (2R + 1)^2 + 1 in all.
long long runChartEntryCount(int rings);
// The ring holding cell j (j >= 1).
int spiralRingOf(long long cell);
SpiralOffset spiralOffsetOf(long long cell);
// The number of the cell at an offset (never 0).
long long spiralCellAt(SpiralOffset offset);
// Cells on the row, column or diagonals through the centre; all of ring 2 lies on them.
bool isCrossCell(long long cell);

// Golden-section cell numbers: the Fibonacci numbers from 3 to 987.
inline constexpr long long kGoldenSectionCells[] = {3,  5,   8,   13,  21,  34, 55,
                                                    89, 144, 233, 377, 610, 987};

enum class RunChartKind { Price, Time };
enum class RunTimeUnit { Minute, Hour, Day, Week, Month, Year };

// The unit named by the unit box's text; any other text counts as minutes.
RunTimeUnit runTimeUnitFromText(std::string_view text);
// How a cell writes its date: "d-hh:mm", "m-d-hh", "yy-m-d", "yy-m-d", "yyyy-m", "yyyy".
const char* runTimeUnitPattern(RunTimeUnit unit);

// Cell size in pixels of the price chart: it grows with the largest number it may show
// (V0 + cell count); the step is not taken into account.
int priceRunCellSize(int rings, int startValue, int fontPoints);
// Cell size of the time chart, whatever the dates.
int timeRunCellSize(int fontPoints);
// Pixel height of a cell font of F points at 96 dpi.
int runChartFontPixels(int fontPoints);

struct PriceRunInputs {
    int rings = kMinRunRings;
    int start = 1;   // V0
    int step = 1;    // D
    bool descending = false;
};

struct TimeRunInputs {
    int rings = kMinRunRings;
    DateTime start;  // T0
    int interval = 1;  // k units per cell
    RunTimeUnit unit = RunTimeUnit::Minute;
    bool descending = false;
};

// Text of cell j: V0 + D(j - 1), or V0 - D(j - 1) descending.
std::string priceRunCellText(const PriceRunInputs& in, long long cell);
// Text of cell j: T0 plus or minus (j - 1)k units in the unit's pattern; empty when that
// instant falls outside the calendar.
std::string timeRunCellText(const TimeRunInputs& in, long long cell);

// Writing many cells into a caller's buffer: the same bytes as the texts above. Each write
// needs room for kRunCellTextMax bytes at `out` and returns the end of the text.
inline constexpr std::size_t kRunCellTextMax = 24;
char* writePriceRunCell(const PriceRunInputs& in, long long cell, char* out);

class TimeRunCellWriter {
public:
    explicit TimeRunCellWriter(const TimeRunInputs& in);
    char* write(long long cell, char* out) const;  // nothing for an empty cell
    // The instant cell j shows; nothing outside the calendar (an empty cell).
    std::optional<DateTime> moment(long long cell) const;

private:
    TimeRunInputs in_;
    DatePattern pattern_;
    long long unitMs_ = DateTime::msPerMinute;  // 0 for calendar months
};

// Where a chart is placed on its surface.
struct RunChartPlacement {
    Point centre;          // (cx, cy): where the cross lines meet
    Point centreCell;      // top-left corner of cell 1
    int cellSize = 11;     // S
    int fontPoints = 3;    // F
    bool noCross = false;  // no pink cross cells
};

// The placement on a surface of the given size. The cells are laid out in the coordinates of
// the group box around the surface, which sits at `surfaceInBox` inside it; the centre cell's
// corner is (cx - round(S/2), cy - round(S/2) + 16) there.
RunChartPlacement placeRunChart(int surfaceWidth, int surfaceHeight, int cellSize,
                                int fontPoints, bool noCross, Point surfaceInBox = {1, 14});

// A live run chart: every cell is computed from its number when it is painted or asked for,
// so a chart of 300000 rings costs what one of 5 rings costs. Only recoloured cells are kept.
class RunChart : public LabelSource {
public:
    static std::shared_ptr<RunChart> price(const PriceRunInputs& in,
                                           const RunChartPlacement& placement);
    static std::shared_ptr<RunChart> time(const TimeRunInputs& in,
                                          const RunChartPlacement& placement);

    RunChartKind kind() const { return kind_; }
    int rings() const { return rings_; }
    const RunChartPlacement& placement() const { return placement_; }

    // The cells: (2R - 1)^2.
    long long count() const override { return cellCount_; }
    // The size of the label list the chart occupies, (2R + 1)^2 + 1.
    long long entryCount() const { return runChartEntryCount(rings_); }
    bool hasCell(long long cell) const { return cell >= 1 && cell <= cellCount_; }
    // Entry j of the label list: cell j, or nothing for entry 0 and the empty tail.
    std::optional<ChartLabel> entry(long long cell) const;

    std::string cellText(long long cell) const;
    Rect cellRect(long long cell) const;
    // The colour of the cell's ring: sky blue for odd rings 3 ... 25 (price) or 3 ... 23 (time),
    // money green for the others, the group box colour for the centre.
    Rgb ringColour(long long cell) const;
    // The colour the cell shows: recoloured, else pink on the cross and ring 2, else its ring's.
    Rgb cellColour(long long cell) const;
    // Gives an existing cell a colour of its own until the next build.
    void recolour(long long cell, Rgb colour);
    // Checked: the golden-section cells turn yellow. Cleared: they take their ring colours
    // back (not the pink of the cross).
    void applyGoldenSectionMarks(bool checked);

    // The yellow lines through the centre along the row, column and both diagonals, reaching
    // half a cell beyond the outer ring; painted over the cells.
    std::vector<ChartLine> crossLines() const;

    void forEachIn(const Rect& area,
                   const std::function<void(const ChartLabel&)>& visit) const override;
    std::optional<ChartLabel> labelAt(Point p) const override;
    std::optional<Rect> bounds() const override;
    // Cells smaller than two pixels are merged into blocks of k x k cells, each of the colour
    // of its top-left cell, so a fitted chart of 300000 rings costs one block per two pixels.
    void forEachSampled(const Rect& area, double unitsPerPixel, double minFontHeight,
                        const std::function<void(const ChartLabel&)>& visit) const override;

private:
    RunChart(RunChartKind kind, int rings, const RunChartPlacement& placement);
    ChartLabel makeLabel(long long cell, SpiralOffset offset, bool text = true) const;
    // cellColour of a cell whose offset is known.
    Rgb colourAt(long long cell, SpiralOffset offset) const;
    Rgb colourOfRing(long long ring) const;

    RunChartKind kind_;
    int rings_;
    long long cellCount_;
    RunChartPlacement placement_;
    int fontPixels_;
    PriceRunInputs priceInputs_;
    std::optional<TimeRunCellWriter> timeCells_;
    std::map<long long, Rgb> recoloured_;  // a handful of golden-section cells at most
};

// Calls `row` with the cell numbers of each row of the chart, from the top row down and from
// left to right, one row at a time (2R - 1 rows of 2R - 1 cells).
void forEachRunChartRow(int rings, const std::function<void(const std::vector<long long>&)>& row);

}  // namespace xhc
