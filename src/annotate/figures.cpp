/*
 * Turns a drawing tool, an anchor and the pointer into a figure of strokes, rasterises it and XORs
 * it into a picture. The steps run in order: makeFigure builds the strokes, figurePixels traces
 * them with Bresenham lines or Zingl ellipses, stamps the pen footprint, clips and removes
 * duplicates, and xorFigure flips the colour bits. Each pixel is flipped exactly once, so drawing
 * the same figure again restores the picture. That lets a rubber-band position be erased by
 * redrawing it.
 */
#include "annotate/figures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace xhc {

namespace {

long long roundEven(long double v)
{
    // llrintl follows the current rounding mode, which by default rounds halves to even: 2.5 gives
    // 2 and 3.5 gives 4, so imageCentre(5, 7) is (2, 4).
    return std::llrintl(v);
}

// Bresenham's line, both end points included.
template <typename Plot> void plotLine(Point from, Point to, Plot&& plot)
{
    int x = from.x, y = from.y;
    const int dx = std::abs(to.x - x), sx = x < to.x ? 1 : -1;
    const int dy = -std::abs(to.y - y), sy = y < to.y ? 1 : -1;
    // The error term combines the x distance with the negated y distance. Each step moves x, y or
    // both.
    int err = dx + dy;
    for (;;) {
        plot(x, y);
        // The end point is plotted before returning. When from equals to, one pixel is plotted.
        if (x == to.x && y == to.y)
            return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// The outline of the ellipse inscribed in the rectangle with corners (x0, y0) and (x1, y1),
// after A. Zingl's integer algorithm, which handles even and odd diameters alike.
template <typename Plot>
void plotEllipse(long long x0, long long y0, long long x1, long long y1, Plot&& plot)
{
    // a and b are the diameters, and b1 records whether the height is odd.
    long long a = std::llabs(x1 - x0), b = std::llabs(y1 - y0), b1 = b & 1;
    long long dx = 4 * (1 - a) * b * b, dy = 4 * (b1 + 1) * a * a;
    long long err = dx + dy + b1 * a * a, e2;
    if (x0 > x1) {
        x0 = x1;
        x1 += a;
    }
    if (y0 > y1)
        y0 = y1;
    // y0 moves to the middle row. For an odd height, y1 = y0 - 1, so the upper and lower halves
    // start on separate rows.
    y0 += (b + 1) / 2;
    y1 = y0 - b1;
    a *= 8 * a;
    b1 = 8 * b * b;
    // Each pass plots one point per quadrant. x0 and x1 close in toward the middle column while y0
    // moves down and y1 moves up.
    do {
        plot(x1, y0);
        plot(x0, y0);
        plot(x0, y1);
        plot(x1, y1);
        e2 = 2 * err;
        if (e2 <= dy) {
            ++y0;
            --y1;
            err += dy += a;
        }
        if (e2 >= dx || 2 * err > dy) {
            ++x0;
            --x1;
            err += dx += b1;
        }
    } while (x0 <= x1);
    while (y0 - y1 < b) { // flat ellipses stop early: finish their tips
        plot(x0 - 1, y0);
        plot(x1 + 1, y0++);
        plot(x0 - 1, y1);
        plot(x1 + 1, y1--);
    }
}

Stroke line(Point a, Point b)
{
    return {Stroke::Line, a, b};
}

Point mirror(Point p, Point centre)
{
    // Point reflection through the centre: p (10, 0) about (5, 5) gives (0, 10).
    return {2 * centre.x - p.x, 2 * centre.y - p.y};
}

// The pen's footprint: one pixel, or a disc `width` pixels across.
std::vector<Point> brush(int width)
{
    if (width <= 1)
        return {{0, 0}};
    std::vector<Point> offsets;
    // An even width is off-centre toward negative offsets: width 4 covers -2..1, width 3 covers
    // -1..1.
    const int low = -(width / 2), high = (width - 1) / 2;
    const long double r = width / 2.0L;
    for (int dy = low; dy <= high; ++dy)
        for (int dx = low; dx <= high; ++dx) {
            // Pixel centres relative to the middle of the footprint.
            const long double fx = dx + (width % 2 == 0 ? 0.5L : 0.0L);
            const long double fy = dy + (width % 2 == 0 ? 0.5L : 0.0L);
            // Width 3 (r² = 2.25) keeps the full 3 x 3 square, since its corners lie at 2. Width 4
            // (r² = 4) drops its corners at 1.5² + 1.5² = 4.5, leaving 12 pixels.
            if (fx * fx + fy * fy <= r * r)
                offsets.push_back({dx, dy});
        }
    return offsets;
}

} // namespace

std::optional<FigureTool> figureToolFromCode(int code)
{
    // The valid codes 11..16 are exactly the enumerators, so the cast always names a tool.
    if (code >= 11 && code <= 16)
        return static_cast<FigureTool>(code);
    return std::nullopt;
}

bool anchoredAtCentre(FigureTool tool)
{
    return tool == FigureTool::Ray || tool == FigureTool::Cross || tool == FigureTool::Star;
}

Point imageCentre(int width, int height)
{
    return {static_cast<int>(roundEven(width / 2.0L)), static_cast<int>(roundEven(height / 2.0L))};
}

Figure makeFigure(FigureTool tool, Point anchor, Point pointer, bool rays)
{
    const int x = pointer.x, y = pointer.y;
    // Without a pointer offset from the centre there is no direction, so the figure is empty. An
    // Arrow with pointer on anchor still yields a one-pixel line.
    if (anchoredAtCentre(tool) && pointer == anchor)
        return {};
    const int cx = anchor.x, cy = anchor.y;
    switch (tool) {
    case FigureTool::Ray:
        // With rays the line ends at the centre. Without them it runs to the pointer's mirror
        // image, through the centre at twice the length.
        return {line(pointer, rays ? anchor : mirror(pointer, anchor))};
    case FigureTool::Arrow: {
        Figure f{line(anchor, pointer)};
        if (anchor == pointer)
            return f;
        // u points back along the line; the barbs open +-26.57 degrees (tan = 1/2) from it
        // and are 11 * sqrt(1.25) pixels long. The end points are truncated toward zero:
        // (100,100)->(200,100) ends them at (189, 105.5) and (189, 94.5), so (189,105), (189,94).
        const long double ux = anchor.x - x, uy = anchor.y - y;
        const long double k = 11.0L / std::sqrt(ux * ux + uy * uy);
        const auto tip = [&](long double vx, long double vy) {
            return Point{static_cast<int>(std::trunc(x + k * vx)),
                         static_cast<int>(std::trunc(y + k * vy))};
        };
        f.push_back(line(pointer, tip(ux + uy / 2, uy - ux / 2)));
        f.push_back(line(pointer, tip(ux - uy / 2, uy + ux / 2)));
        return f;
    }
    case FigureTool::Rectangle:
        return {{Stroke::Box, anchor, pointer}};
    case FigureTool::Ellipse:
        return {{Stroke::Oval, anchor, pointer}};
    case FigureTool::Cross:
        // The second line is the pointer offset turned 90 degrees about the centre: pointer
        // (cx+10, cy) gives the line from (cx, cy-10) to (cx, cy+10).
        return {line(pointer, mirror(pointer, anchor)),
                line({cx + (y - cy), cy - (x - cx)}, {cx - (y - cy), cy + (x - cx)})};
    case FigureTool::Star: {
        Figure f{line(pointer, mirror(pointer, anchor)),
                 line({cx + (y - cy), cy - (x - cx)}, {cx - (y - cy), cy + (x - cx)})};
        // The diagonals: theta is the pointer's direction with y pointing up.
        const long double g = std::sqrt(static_cast<long double>(x - cx) * (x - cx) +
                                        static_cast<long double>(y - cy) * (y - cy));
        // cy - y flips the screen's downward y so that angles turn the usual way.
        const long double theta =
            std::atan2(static_cast<long double>(cy - y), static_cast<long double>(x - cx));
        const long double quarter = std::atan2(1.0L, 1.0L); // 45 degrees
        for (const long double turn : {quarter, 3 * quarter}) {
            // Each diagonal end lies at the pointer's distance, turned 45 or 135 degrees. Pointer
            // (cx+10, cy) gives 7.07, rounded to 7, so the ends are (cx+7, cy-7) and (cx-7, cy-7),
            // each drawn to its mirror.
            const Point end{cx + static_cast<int>(roundEven(g * std::cos(theta + turn))),
                            cy - static_cast<int>(roundEven(g * std::sin(theta + turn)))};
            f.push_back(line(end, mirror(end, anchor)));
        }
        return f;
    }
    }
    // Reached only for a tool value outside the enumerators; such a value draws nothing.
    return {};
}

std::vector<Point> figurePixels(const Figure& figure, int penWidth, int width, int height)
{
    std::vector<Point> path;
    // The path may repeat points, for example the shared corners of a box. They are removed after
    // stamping.
    const auto plot = [&](long long px, long long py) {
        path.push_back({static_cast<int>(px), static_cast<int>(py)});
    };
    for (const Stroke& s : figure) {
        switch (s.kind) {
        case Stroke::Line:
            plotLine(s.a, s.b, plot);
            break;
        case Stroke::Box:
            // The four edges share their corners, which the path therefore holds twice.
            plotLine({s.a.x, s.a.y}, {s.b.x, s.a.y}, plot);
            plotLine({s.b.x, s.a.y}, {s.b.x, s.b.y}, plot);
            plotLine({s.b.x, s.b.y}, {s.a.x, s.b.y}, plot);
            plotLine({s.a.x, s.b.y}, {s.a.x, s.a.y}, plot);
            break;
        case Stroke::Oval:
            plotEllipse(s.a.x, s.a.y, s.b.x, s.b.y, plot);
            break;
        }
    }
    const std::vector<Point> footprint = brush(penWidth);
    std::vector<Point> pixels;
    pixels.reserve(path.size() * footprint.size());
    for (const Point p : path)
        for (const Point o : footprint) {
            const Point q{p.x + o.x, p.y + o.y};
            // Clipping comes after stamping, so a path point off the picture still contributes the
            // parts of its footprint that fall inside.
            if (q.x >= 0 && q.y >= 0 && q.x < width && q.y < height)
                pixels.push_back(q);
        }
    // Each pixel once: where strokes cross or a wide pen overlaps itself, XOR must not cancel.
    std::sort(pixels.begin(), pixels.end(),
              [](Point l, Point r) { return l.y != r.y ? l.y < r.y : l.x < r.x; });
    // std::unique drops only adjacent equal points, so it relies on the row-major sort just before
    // it.
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
    return pixels;
}

Rect xorFigure(PixelView picture, const Figure& figure, std::uint32_t color, int penWidth)
{
    const std::vector<Point> pixels = figurePixels(figure, penWidth, picture.width, picture.height);
    // An empty or fully clipped figure changes no pixel and reports an empty rectangle.
    if (pixels.empty())
        return {};
    int left = pixels.front().x, right = left, top = pixels.front().y, bottom = top;
    // The alpha byte is masked off, so XOR never changes alpha. Colour 0x00FF0000 flips only the
    // red byte.
    const std::uint32_t mask = color & 0x00FFFFFFu;
    for (const Point p : pixels) {
        picture.at(p.x, p.y) ^= mask;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // The bounds are inclusive, so pixels at x 3..7 give a width of 5.
    return {left, top, right - left + 1, bottom - top + 1};
}

} // namespace xhc
