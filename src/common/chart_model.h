#pragma once

#include "common/colors.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace xhc {

struct Point {
    int x = 0, y = 0;
    friend constexpr bool operator==(Point, Point) = default;
};

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    constexpr int right() const { return left + width; }    // exclusive
    constexpr int bottom() const { return top + height; }   // exclusive
    constexpr bool contains(Point p) const
    {
        return p.x >= left && p.x < right() && p.y >= top && p.y < bottom();
    }
    constexpr bool intersects(const Rect& o) const
    {
        return left < o.right() && o.left < right() && top < o.bottom() && o.top < bottom();
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// One number or caption of a chart, painted as an opaque or transparent text box.
struct ChartLabel {
    std::string text;              // may hold a line break
    Rect rect;                     // top-left and size in pixels
    int fontHeight = 11;           // pixel height of the font
    Rgb textColor = colors::black;
    Rgb background = colors::panelGrey;
    bool opaque = false;           // fill the rectangle with `background`
    bool centred = false;          // centre the text in the rectangle
    bool bold = false;
    bool clip = false;             // fits its rectangle or is not shown (run-chart cells)
    std::string hint;              // tooltip text
    bool showHint = false;
};

enum class LineStyle { Solid, Dash, Dot, DashDot };

struct ChartLine {
    Point from, to;
    Rgb color = colors::black;
    int width = 1;
    LineStyle style = LineStyle::Solid;
};

struct ChartEllipse {
    Rect bounds;
    Rgb color = colors::black;
    int width = 1;
};

// The labels of a chart. A list model stores them; a run chart computes each one from its
// number when asked, so that only the labels that are painted cost anything.
class LabelSource {
public:
    virtual ~LabelSource() = default;
    virtual long long count() const = 0;
    // Calls `visit` for every label whose rectangle meets `area`, in painting order.
    virtual void forEachIn(const Rect& area,
                           const std::function<void(const ChartLabel&)>& visit) const = 0;
    // The topmost label under the point (the one painted last), if any.
    virtual std::optional<ChartLabel> labelAt(Point p) const = 0;
    // The rectangle that holds every label; nothing when there are none.
    virtual std::optional<Rect> bounds() const { return std::nullopt; }
    // The labels meeting `area` for a view in which one pixel covers `unitsPerPixel` chart
    // units. A source of many small cells may visit one merged cell per block of about
    // `unitsPerPixel` units (the colour of one cell it covers), and may leave the texts of labels
    // whose font is lower than `minFontHeight` units empty, since they are not drawn. By
    // default every label is visited as by forEachIn.
    virtual void forEachSampled(const Rect& area, double unitsPerPixel, double minFontHeight,
                                const std::function<void(const ChartLabel&)>& visit) const
    {
        (void)unitsPerPixel;
        (void)minFontHeight;
        forEachIn(area, visit);
    }
};

// A plain list of labels: hexagon and wheel charts.
class LabelList : public LabelSource {
public:
    std::vector<ChartLabel> labels;

    long long count() const override { return static_cast<long long>(labels.size()); }
    void forEachIn(const Rect& area,
                   const std::function<void(const ChartLabel&)>& visit) const override;
    std::optional<ChartLabel> labelAt(Point p) const override;
    std::optional<Rect> bounds() const override;
};

// The smallest rectangle holding both.
Rect unite(const Rect& a, const Rect& b);

// Everything a chart surface paints: a background, the line drawing, the labels, then the
// lines between the labels' backgrounds and texts, then the overlay lines on top of it all.
struct ChartScene {
    Rgb background = colors::panelGrey;
    std::vector<ChartLine> lines;
    std::vector<ChartEllipse> ellipses;
    std::shared_ptr<LabelSource> labels;  // may be null for a bare drawing
    // Drawn over the labels' backgrounds and under their texts (the run chart's cross), so a
    // line never hides a number.
    std::vector<ChartLine> underTextLines;
    std::vector<ChartLine> overlayLines;  // drawn over the labels (lines the user draws)
    // The point the centre figure tools draw around; none: the centre of the area the chart
    // was built on.
    std::optional<Point> figureCentre;
};

}  // namespace xhc
