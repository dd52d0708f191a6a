/*
 * Computes square-spiral run charts cell by cell instead of storing them. Free functions map a
 * cell number to its ring and to its offset from the centre and back, and format each cell's price
 * or date text. A RunChart is made through price() or time(), which clamp the ring count and keep
 * the inputs; cellText, colourAt and makeLabel then derive everything from a cell number or offset
 * on request. Painting enters through forEachIn, forEachSampled or labelAt, which turn pixel areas
 * into offset ranges with floorDiv and offsets into cell numbers with spiralCellAt. The only state
 * that changes is recoloured_, written by recolour and read first by colourAt.
 */
#include "matrix/run_chart.h"

#include "common/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace xhc {

namespace {

// Floor of the square root of n >= 0, exact for every cell number a chart can hold.
long long isqrt(long long n)
{
    // The long double estimate can be one off for large n, so the two loops step it down or up
    // until r*r <= n < (r+1)*(r+1). For n = 24 the estimate 4 already holds.
    long long r = static_cast<long long>(std::sqrt(static_cast<long double>(n)));
    while (r > 0 && r * r > n)
        --r;
    while ((r + 1) * (r + 1) <= n)
        ++r;
    return r;
}

long long floorDiv(long long a, long long b)
{
    // Integer division truncates toward zero, so a nonzero remainder with mixed signs steps the
    // quotient down. floorDiv(-1, 11) gives 0, then -1, which puts a pixel just left of the centre
    // cell's corner in column -1. b must not be zero; the constructor keeps the cell size at least
    // 1 for this.
    long long q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// The last ring that is coloured sky blue when odd.
int lastSkyBlueRing(RunChartKind kind)
{
    return kind == RunChartKind::Price ? 25 : 23;
}

// Lines longer than any screen are cut here, so that painting never meets coordinates the
// raster engine cannot hold (300000 rings of 84 px reach 25 million pixels).
constexpr long long kMaxLineReach = 1 << 22;

}  // namespace

long long spiralCellCount(int rings)
{
    // Computed in long long: at 300000 rings the side is 599999, and its square, about 3.6e11, is
    // beyond int.
    const long long side = 2LL * rings - 1;
    return side * side;
}

long long runChartEntryCount(int rings)
{
    // One ring wider than the chart, plus entry 0: 5 rings give 11*11 + 1 = 122 entries for 81
    // cells.
    const long long side = 2LL * rings + 1;
    return side * side + 1;
}

int spiralRingOf(long long cell)
{
    // Cell numbers of 1, 0 or below all fall in ring 1.
    if (cell <= 1)
        return 1;
    // Ring i holds (2i-3)^2 < j <= (2i-1)^2: 2i-3 is the largest odd number <= sqrt(j-1).
    long long odd = isqrt(cell - 1);
    // An even root means the largest odd number below it is one less. Cell 25 gives isqrt(24) = 4,
    // stepped to 3, so ring (3 + 3) / 2 = 3; cell 26 gives 5 and so ring 4.
    if (odd % 2 == 0)
        --odd;
    return static_cast<int>((odd + 3) / 2);
}

SpiralOffset spiralOffsetOf(long long cell)
{
    if (cell <= 1)
        return {0, 0};
    const long long n = spiralRingOf(cell) - 1;  // the ring's half width
    const long long inner = 2 * n - 1;
    const long long t = cell - 1 - inner * inner;  // 0 ... 8n-1 from the ring's first cell
    // Each side holds 2n cells. Cell 10 has n = 2, inner 3 and t = 0, so it lands at (2, 1). Cell
    // 25 has t = 15 and lands on the bottom side at (2, 2).
    if (t < 2 * n)
        return {n, n - 1 - t};               // right side, upwards
    if (t < 4 * n)
        return {n - (t - 2 * n + 1), -n};    // top, leftwards
    if (t < 6 * n)
        return {-n, -n + (t - 4 * n + 1)};   // left side, downwards
    return {-n + (t - 6 * n + 1), n};        // bottom, rightwards
}

long long spiralCellAt(SpiralOffset o)
{
    const long long n = std::max(std::llabs(o.dx), std::llabs(o.dy));
    if (n == 0)
        return 1;
    const long long inner = 2 * n - 1;
    const long long first = inner * inner + 1;
    long long t;
    // The branches are tested in spiral order, so each corner goes to the side that ends there:
    // (n, -n) to the right side, (-n, -n) to the top, (-n, n) to the left, and (n, n) to the
    // bottom as the ring's last cell. Example: (2, 2) gives t = 12 + 3 = 15 and first = 10, so
    // cell 25.
    if (o.dx == n && o.dy < n)
        t = n - 1 - o.dy;
    else if (o.dy == -n && o.dx < n)
        t = 2 * n + (n - 1 - o.dx);
    else if (o.dx == -n && o.dy > -n)
        t = 4 * n + (o.dy + n - 1);
    else
        t = 6 * n + (o.dx + n - 1);
    return first + t;
}

bool isCrossCell(long long cell)
{
    if (cell <= 1)
        return false;
    // Offsets (i-2) + m(i-1), m = 0 ... 7, from the ring's first cell: the cells in line with
    // the centre across, down or diagonally.
    const SpiralOffset o = spiralOffsetOf(cell);
    return o.dx == 0 || o.dy == 0 || std::llabs(o.dx) == std::llabs(o.dy);
}

RunTimeUnit runTimeUnitFromText(std::string_view text)
{
    static constexpr struct {
        const char* text;
        RunTimeUnit unit;
    } kUnits[] = {{"分钟", RunTimeUnit::Minute}, {"小时", RunTimeUnit::Hour},
                  {"天", RunTimeUnit::Day},      {"周", RunTimeUnit::Week},
                  {"月", RunTimeUnit::Month},    {"年", RunTimeUnit::Year}};
    // The text must equal a name byte for byte; there is no trimming or case folding.
    for (const auto& u : kUnits)
        if (text == u.text)
            return u.unit;
    return RunTimeUnit::Minute;
}

const char* runTimeUnitPattern(RunTimeUnit unit)
{
    switch (unit) {
    case RunTimeUnit::Minute: return "d-hh:mm";
    case RunTimeUnit::Hour: return "m-d-hh";
    case RunTimeUnit::Day: return "yy-m-d";
    case RunTimeUnit::Week: return "yy-m-d";
    case RunTimeUnit::Month: return "yyyy-m";
    case RunTimeUnit::Year: return "yyyy";
    }
    // Reached only for a value outside the six enumerators, which then formats as minutes.
    return "d-hh:mm";
}

int priceRunCellSize(int rings, int startValue, int fontPoints)
{
    // The start value is widened by the cell count. Five rings from 1 give 1 + 81 = 82, so 3F + 2
    // pixels, which is 11 at 3 points and matches the placement's default cell size.
    const long long largest = startValue + spiralCellCount(rings);
    if (largest <= 1000)
        return 3 * fontPoints + 2;
    if (largest <= 10000)
        return 5 * fontPoints;
    return 6 * fontPoints;
}

int timeRunCellSize(int fontPoints)
{
    return 6 * fontPoints + 1;
}

int runChartFontPixels(int fontPoints)
{
    // Points become pixels at 96/72 each: 3 points give exactly 4 pixels.
    return static_cast<int>(rnd(fontPoints * 96.0L / 72.0L));
}

char* writePriceRunCell(const PriceRunInputs& in, long long cell, char* out)
{
    // The step is widened before the multiply, so the offset is formed in long long. A long long
    // needs at most 20 characters with its sign, which is within kRunCellTextMax.
    const long long offset = static_cast<long long>(in.step) * (cell - 1);
    return std::to_chars(out, out + kRunCellTextMax,
                         in.descending ? in.start - offset : in.start + offset)
        .ptr;
}

std::string priceRunCellText(const PriceRunInputs& in, long long cell)
{
    char text[kRunCellTextMax];
    // The string is built from the buffer up to the returned end, so no terminator is written or
    // needed.
    return {text, writePriceRunCell(in, cell, text)};
}

TimeRunCellWriter::TimeRunCellWriter(const TimeRunInputs& in)
    : in_(in), pattern_(runTimeUnitPattern(in.unit))
{
    // Fixed-length units become milliseconds here. Months and years have no fixed length, so
    // unitMs_ of 0 sends moment() down its calendar path.
    switch (in.unit) {
    case RunTimeUnit::Minute: unitMs_ = DateTime::msPerMinute; break;
    case RunTimeUnit::Hour: unitMs_ = DateTime::msPerHour; break;
    case RunTimeUnit::Day: unitMs_ = DateTime::msPerDay; break;
    case RunTimeUnit::Week: unitMs_ = 7 * DateTime::msPerDay; break;
    case RunTimeUnit::Month:
    case RunTimeUnit::Year: unitMs_ = 0; break;
    }
}

std::optional<DateTime> TimeRunCellWriter::moment(long long cell) const
{
    const long long units = static_cast<long long>(in_.interval) * (cell - 1);
    const long long sign = in_.descending ? -1 : 1;
    if (unitMs_ == 0) {
        // Calendar months: checked against the years 1 ... 9999 before any arithmetic, so
        // that far cells of a large chart simply stay empty.
        const long long months = units * (in_.unit == RunTimeUnit::Year ? 12 : 1);
        const CivilDate d = in_.start.date();
        // Months counted as year * 12 + (month - 1): January of year 1 to December 9999.
        const long long firstMonth = 12;
        const long long lastMonth = 9999LL * 12 + 11;
        const long long startMonth = d.year * 12LL + (d.month - 1);
        // A span longer than the whole range lands outside it from any start. Rejecting it here
        // also keeps sign * months and the target far inside long long.
        if (months > lastMonth - firstMonth)
            return std::nullopt;
        const long long target = startMonth + sign * months;
        if (target < firstMonth || target > lastMonth)
            return std::nullopt;
        // addMonths may still refuse the result; any DateRangeError it throws also leaves the cell
        // empty.
        try {
            return in_.start.addMonths(sign * months);
        } catch (const DateRangeError&) {
            return std::nullopt;
        }
    }
    const long long span = DateTime::maximum.milliseconds() - DateTime::minimum.milliseconds();
    // Comparing against span / unitMs_ rejects a step longer than the whole calendar before units
    // * unitMs_ is formed, so that product cannot overflow.
    if (units > span / unitMs_)
        return std::nullopt;
    const long long target = in_.start.milliseconds() + sign * units * unitMs_;
    // Only instants between DateTime's own minimum and maximum are built.
    if (target < DateTime::minimum.milliseconds() || target > DateTime::maximum.milliseconds())
        return std::nullopt;
    return DateTime::fromMilliseconds(target);
}

char* TimeRunCellWriter::write(long long cell, char* out) const
{
    const std::optional<DateTime> instant = moment(cell);
    // An empty moment writes nothing and returns out itself, so the caller's text is empty.
    return instant ? pattern_.write(*instant, out) : out;
}

std::string timeRunCellText(const TimeRunInputs& in, long long cell)
{
    char text[kRunCellTextMax];
    // Builds a writer for this one call; loops over many cells keep a single TimeRunCellWriter
    // instead.
    return {text, TimeRunCellWriter(in).write(cell, text)};
}

RunChartPlacement placeRunChart(int surfaceWidth, int surfaceHeight, int cellSize,
                                int fontPoints, bool noCross, Point surfaceInBox)
{
    RunChartPlacement p;
    p.centre = {static_cast<int>(rnd(surfaceWidth / 2.0L)),
                static_cast<int>(rnd(surfaceHeight / 2.0L))};
    const int half = static_cast<int>(rnd(cellSize / 2.0L));
    // Corner in the group box's coordinates, then moved onto the surface.
    p.centreCell = {p.centre.x - half - surfaceInBox.x, p.centre.y - half + 16 - surfaceInBox.y};
    p.cellSize = cellSize;
    p.fontPoints = fontPoints;
    p.noCross = noCross;
    return p;
}

// Rings are clamped to 1 ... kMaxRunRings, so a chart below kMinRunRings is still built.
// cellCount_ is taken from the clamped rings_, which is declared, and so initialised, before it.
RunChart::RunChart(RunChartKind kind, int rings, const RunChartPlacement& placement)
    : kind_(kind), rings_(std::clamp(rings, 1, kMaxRunRings)),
      cellCount_(spiralCellCount(rings_)), placement_(placement),
      fontPixels_(runChartFontPixels(placement.fontPoints))
{
    // A cell size of at least 1 keeps every floorDiv by the size in the painting methods away from
    // zero.
    placement_.cellSize = std::max(1, placement_.cellSize);
}

std::shared_ptr<RunChart> RunChart::price(const PriceRunInputs& in,
                                          const RunChartPlacement& placement)
{
    // The constructor is private, so std::make_shared cannot reach it, and the chart is allocated
    // with new.
    std::shared_ptr<RunChart> chart(new RunChart(RunChartKind::Price, in.rings, placement));
    chart->priceInputs_ = in;
    return chart;
}

std::shared_ptr<RunChart> RunChart::time(const TimeRunInputs& in,
                                         const RunChartPlacement& placement)
{
    std::shared_ptr<RunChart> chart(new RunChart(RunChartKind::Time, in.rings, placement));
    // timeCells_ is engaged only here. cellText reads it only for a Time chart, and priceInputs_
    // keeps its defaults on a time chart.
    chart->timeCells_.emplace(in);
    return chart;
}

std::string RunChart::cellText(long long cell) const
{
    // Out-of-range cells, including 0, yield an empty string before any input is read.
    if (!hasCell(cell))
        return {};
    char text[kRunCellTextMax];
    const char* end = kind_ == RunChartKind::Price ? writePriceRunCell(priceInputs_, cell, text)
                                                   : timeCells_->write(cell, text);
    return {static_cast<const char*>(text), end};
}

Rect RunChart::cellRect(long long cell) const
{
    // There is no range check: cells 1 and below all map to the centre, and numbers past the count
    // map outside the outer ring.
    const SpiralOffset o = spiralOffsetOf(cell);
    const long long s = placement_.cellSize;
    return {static_cast<int>(placement_.centreCell.x + o.dx * s),
            static_cast<int>(placement_.centreCell.y + o.dy * s), static_cast<int>(s),
            static_cast<int>(s)};
}

Rgb RunChart::ringColour(long long cell) const
{
    return colourOfRing(spiralRingOf(cell));
}

Rgb RunChart::colourOfRing(long long ring) const
{
    if (ring == 1)
        return colors::panelGrey;
    // Example: ring 25 is odd and sky blue on a price chart, but money green on a time chart,
    // whose last blue ring is 23. Ring 2 is money green here, though colourAt usually paints it
    // pink.
    if (ring % 2 == 1 && ring <= lastSkyBlueRing(kind_))
        return colors::skyBlue;
    return colors::moneyGreen;
}

Rgb RunChart::cellColour(long long cell) const
{
    return colourAt(cell, spiralOffsetOf(cell));
}

Rgb RunChart::colourAt(long long cell, SpiralOffset o) const
{
    // The offset gives the ring and the cross without a square root: a fitted chart asks
    // this for every block it paints.
    if (!recoloured_.empty())
        if (auto it = recoloured_.find(cell); it != recoloured_.end())
            return it->second;
    const long long ax = std::llabs(o.dx), ay = std::llabs(o.dy);
    // Example: offset (2, -1) gives ring 3, and the centre gives ring 1.
    const long long ring = std::max(ax, ay) + 1;
    // The centre is excluded. With noCross set, the cross and ring 2 fall through to their ring
    // colours.
    if (cell > 1 && !placement_.noCross && (ring == 2 || ax == 0 || ay == 0 || ax == ay))
        return colors::pink;
    return colourOfRing(ring);
}

void RunChart::recolour(long long cell, Rgb colour)
{
    // Cells outside 1 ... count are ignored, so marks past the end of a small chart do nothing.
    if (hasCell(cell))
        recoloured_[cell] = colour;
}

void RunChart::applyGoldenSectionMarks(bool checked)
{
    // Clearing stores each ring colour rather than erasing the entry, which keeps these cells off
    // the pink cross. Cell 3 lies in ring 2 and shows money green, not pink. With 5 rings (81
    // cells), the numbers from 89 up are dropped by recolour.
    for (long long cell : kGoldenSectionCells)
        recolour(cell, checked ? colors::yellow : ringColour(cell));
}

std::vector<ChartLine> RunChart::crossLines() const
{
    // S * R reaches half a cell past the outer ring's edge. Five rings of 11 px give 55 px, while
    // the outer ring ends 4 * 11 + 5.5 = 49.5 px from the centre.
    const long long reach =
        std::min(static_cast<long long>(placement_.cellSize) * rings_, kMaxLineReach);
    const int l = static_cast<int>(reach);
    const int cx = placement_.centre.x;
    const int cy = placement_.centre.y;
    const Rgb y = colors::yellow;
    // Horizontal, vertical, then the two diagonals, all yellow.
    return {{{cx - l, cy}, {cx + l, cy}, y},
            {{cx, cy + l}, {cx, cy - l}, y},
            {{cx + l, cy - l}, {cx - l, cy + l}, y},
            {{cx - l, cy - l}, {cx + l, cy + l}, y}};
}

ChartLabel RunChart::makeLabel(long long cell, SpiralOffset o, bool text) const
{
    ChartLabel label;
    const long long s = placement_.cellSize;
    // The same rectangle as cellRect, but built from a known offset, so no square root is taken
    // for each label.
    label.rect = {static_cast<int>(placement_.centreCell.x + o.dx * s),
                  static_cast<int>(placement_.centreCell.y + o.dy * s), static_cast<int>(s),
                  static_cast<int>(s)};
    // Sampled blocks pass false and get no text.
    if (text)
        label.text = cellText(cell);
    label.fontHeight = fontPixels_;
    // Only the centre cell's text is red.
    label.textColor = cell == 1 ? colors::red : colors::black;
    label.background = colourAt(cell, o);
    label.opaque = true;
    label.centred = true;
    label.clip = true;
    return label;
}

std::optional<ChartLabel> RunChart::entry(long long cell) const
{
    if (!hasCell(cell))
        return std::nullopt;
    return makeLabel(cell, spiralOffsetOf(cell));
}

void RunChart::forEachIn(const Rect& area,
                         const std::function<void(const ChartLabel&)>& visit) const
{
    // An empty or inverted area visits nothing.
    if (area.width <= 0 || area.height <= 0)
        return;
    const long long s = placement_.cellSize;
    const long long edge = rings_ - 1;
    // Pixel bounds become offset ranges by floor division and are clamped to the outer ring, so
    // only existing cells are visited. Example: centreCell.x 193, S 12 and area.left 0 give
    // floorDiv(-193, 12) = -17, clamped to -4 on 5 rings. The far ends use right() - 1 and
    // bottom() - 1.
    const long long dxFirst = std::max(-edge, floorDiv(area.left - placement_.centreCell.x, s));
    const long long dxLast =
        std::min(edge, floorDiv(area.right() - 1 - placement_.centreCell.x, s));
    const long long dyFirst = std::max(-edge, floorDiv(area.top - placement_.centreCell.y, s));
    const long long dyLast =
        std::min(edge, floorDiv(area.bottom() - 1 - placement_.centreCell.y, s));
    // Visits rows from top to bottom, each from left to right.
    for (long long dy = dyFirst; dy <= dyLast; ++dy)
        for (long long dx = dxFirst; dx <= dxLast; ++dx)
            visit(makeLabel(spiralCellAt({dx, dy}), {dx, dy}));
}

std::optional<ChartLabel> RunChart::labelAt(Point p) const
{
    const long long s = placement_.cellSize;
    // Example: a point one pixel left of centreCell gives dx = -1, the cell left of the centre.
    const SpiralOffset o{floorDiv(p.x - placement_.centreCell.x, s),
                         floorDiv(p.y - placement_.centreCell.y, s)};
    // Points beyond the outer ring yield nothing.
    if (std::max(std::llabs(o.dx), std::llabs(o.dy)) >= rings_)
        return std::nullopt;
    return makeLabel(spiralCellAt(o), o);
}

std::optional<Rect> RunChart::bounds() const
{
    const long long s = placement_.cellSize;
    const long long edge = rings_ - 1;
    // Example: 5 rings of 11 px span 9 cells, or 99 px, starting 44 px left of and above
    // centreCell.
    const long long side = (2 * edge + 1) * s;
    return Rect{static_cast<int>(placement_.centreCell.x - edge * s),
                static_cast<int>(placement_.centreCell.y - edge * s), static_cast<int>(side),
                static_cast<int>(side)};
}

void RunChart::forEachSampled(const Rect& area, double unitsPerPixel, double minFontHeight,
                              const std::function<void(const ChartLabel&)>& visit) const
{
    if (area.width <= 0 || area.height <= 0)
        return;
    // Texts are drawn only when the font is at least minFontHeight pixels tall.
    const bool texts = fontPixels_ >= minFontHeight;
    const long long s = placement_.cellSize;
    // k counts cells along a block's edge, so that a block covers about two pixels: unitsPerPixel
    // 55 with S 11 gives 2 * 55 / 11 = 10. Anything below 1 becomes 1.
    const long long k = std::max(1LL, static_cast<long long>(2.0 * unitsPerPixel / s));
    // Without merging and with texts, this is exactly forEachIn.
    if (k == 1 && texts) {
        forEachIn(area, visit);
        return;
    }
    // Blocks start at multiples of k cells from the centre, so panning keeps the pattern still.
    const long long edge = rings_ - 1;
    const auto first = [&](int from, int corner) {
        // Floors the pixel to a cell, then rounds down to a multiple of k before clamping to the
        // outer ring.
        return std::max(-edge, k * floorDiv(floorDiv(from - corner, s), k));
    };
    const auto last = [&](int to, int corner) {
        return std::min(edge, floorDiv(to - 1 - corner, s));
    };
    const Point corner = placement_.centreCell;
    const long long dxFirst = first(area.left, corner.x), dxLast = last(area.right(), corner.x);
    const long long dyFirst = first(area.top, corner.y), dyLast = last(area.bottom(), corner.y);
    for (long long dy = dyFirst; dy <= dyLast; dy += k)
        for (long long dx = dxFirst; dx <= dxLast; dx += k) {
            // Only single cells with a large enough font carry text.
            ChartLabel label = makeLabel(spiralCellAt({dx, dy}), {dx, dy}, texts && k == 1);
            // Blocks at the outer edge are trimmed to the cells that are left: edge 4, k 10 and dx
            // 0 give min(10, 5) = 5 cells wide.
            label.rect.width = static_cast<int>(std::min(k, edge - dx + 1) * s);
            label.rect.height = static_cast<int>(std::min(k, edge - dy + 1) * s);
            visit(label);
        }
}

void forEachRunChartRow(int rings, const std::function<void(const std::vector<long long>&)>& row)
{
    const long long edge = rings - 1;
    // One vector is reused and overwritten for every row, so a callback that keeps a row must copy
    // it.
    std::vector<long long> cells(static_cast<std::size_t>(2 * edge + 1));
    for (long long dy = -edge; dy <= edge; ++dy) {
        for (long long dx = -edge; dx <= edge; ++dx)
            cells[static_cast<std::size_t>(dx + edge)] = spiralCellAt({dx, dy});
        row(cells);
    }
}

}  // namespace xhc
