#pragma once

#include "annotate/bitmap.h"
#include "common/chart_model.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace xhc {

// The six figure tools of the chart toolbars; the value is the window-wide DrawTool code.
enum class FigureTool : std::uint8_t {
    Ray = 11,       // line through the image centre, or a ray ending there
    Arrow = 12,     // from the drag start to the pointer, barbs at the pointer
    Rectangle = 13, // outline with corners at the drag start and the pointer
    Ellipse = 14,   // outline inscribed in that rectangle
    Cross = 15,     // two perpendicular lines through the centre
    Star = 16,      // four lines through the centre, 45 degrees apart
};

// A DrawTool code as a figure tool; nothing for 0 (no tool), 101 (after "Zoom In") and others.
std::optional<FigureTool> figureToolFromCode(int code);
// The centre tools draw around the image centre, the others from where the drag started.
bool anchoredAtCentre(FigureTool tool);

// One stroke of a figure: a line between two points, or the outline of a rectangle or of the
// ellipse inscribed in it (corners a and b, both included).
struct Stroke {
    enum Kind : std::uint8_t { Line, Box, Oval } kind = Line;
    Point a, b;
    friend bool operator==(const Stroke&, const Stroke&) = default;
};

using Figure = std::vector<Stroke>;

// The figure for one rubber-band position. `anchor` is the image centre for the centre tools and
// the drag start for the others; `rays` is the "画射线" check box (RayLine ends at the centre).
// A centre tool with the pointer on the centre draws nothing.
Figure makeFigure(FigureTool tool, Point anchor, Point pointer, bool rays);

// The image centre (Round(w / 2), Round(h / 2)), halves to even.
Point imageCentre(int width, int height);

// Every pixel a figure covers with a pen `penWidth` wide (0 and 1 draw one pixel wide), each
// once, clipped to a width x height picture. Drawing these pixels in XOR twice restores them.
std::vector<Point> figurePixels(const Figure& figure, int penWidth, int width, int height);

// XORs `color` (0x00RRGGBB) into every pixel of the figure. Returns the rectangle that changed
// (empty when nothing did).
Rect xorFigure(PixelView picture, const Figure& figure, std::uint32_t color, int penWidth);

} // namespace xhc
