#pragma once

#include "annotate/figures.h"
#include "common/ViewGestures.h"
#include "common/chart_model.h"

#include <QImage>
#include <QStaticText>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <optional>
#include <vector>

class QPainter;

// Paints a chart scene through a view: the chart is kept in its own coordinates (those it was
// built in) and shown scaled by `scale` and moved by `offset`, widget = chart * scale + offset.
// A new scene opens at 100 % as it was built; the view then follows the mouse wheel (zoom about
// the pointer), Ctrl+= / Ctrl+- (zoom), Ctrl+0 (fit the whole chart), a middle-button or
// Space + left drag (pan), and re-centres on the chart's centre when the widget is resized.
// One widget for the whole chart, however many labels; the finished picture of the current
// view is kept until the scene or the view changes, so a repaint of an unchanged chart is one
// image copy.
class ChartSurface : public QWidget {
    Q_OBJECT
public:
    explicit ChartSurface(QWidget* parent = nullptr);

    static constexpr double kZoomStep = ViewGestures::kZoomStep;
    static constexpr double kMaxScale = 16.0;
    // A cell's text (a label that must fit its cell) whose font would be smaller than this
    // many pixels is left out; the cell stays.
    static constexpr double kMinTextPixels = 4.0;
    // Any other text that the view would make smaller than this (or than its own size, if that
    // is smaller) keeps this size on screen where it has room, as a map keeps its place names:
    // labels painted later (a wheel's outer ring and solar terms) take their place first, and a
    // text that would overlap one already placed is left out.
    static constexpr int kReadableTextPixels = 9;

    void setScene(xhc::ChartScene scene);
    const xhc::ChartScene& scene() const { return scene_; }
    // The label model, to change hints after a build; call labelsChanged() afterwards.
    xhc::LabelSource* labels() const { return scene_.labels.get(); }
    void labelsChanged();
    // Adds a hand-drawn line over the drawing; it stays until the scene is replaced or cleared.
    void addOverlayLine(const xhc::ChartLine& line);
    // Drops the chart: an empty surface of the background colour.
    void clear();
    bool isEmpty() const;

    // The view.
    double scale() const { return scale_; }
    QPointF offset() const { return offset_; }
    QTransform viewTransform() const;
    QPointF toChart(QPointF widgetPoint) const;
    QPointF toWidget(QPointF chartPoint) const;
    // The point of the chart that stays in the widget's centre across a resize.
    QPointF chartCentre() const { return centre_; }
    // The rectangle holding everything the chart draws; nothing for an empty chart.
    std::optional<QRectF> chartBounds() const;
    // What a saved picture holds: the area the chart was built on (its ground as first shown)
    // and everything it draws beyond.
    QRectF wholeChartArea() const;
    // Zooms by `factor` keeping the chart point under `about` (widget coordinates) in place.
    void zoomBy(double factor, QPointF about);
    void zoomIn();   // about the widget's centre
    void zoomOut();
    // The whole chart in the widget, centred.
    void fitToView();
    // 100 %, the chart's centre in the widget's centre.
    void resetView();
    void panBy(QPointF delta);
    // The smallest scale zooming out reaches: half the fitting scale, at most 100 %.
    double minimumScale() const;

    // One painting path for the screen and for images: the chart as the view shows it, within
    // `area` (widget coordinates).
    void render(QPainter& painter, const QRect& area) const;
    // The part `chartArea` of the chart (chart coordinates) painted into the painter's current
    // coordinates at `scale` device pixels per chart unit: files and printers draw the whole
    // chart through this.
    void renderChart(QPainter& painter, const QRectF& chartArea, double scale) const;
    QImage toImage() const;

    // The label under a point (widget coordinates) whose hint is shown, if any.
    std::optional<xhc::ChartLabel> hintAt(QPoint p) const;

    // ---- hand-drawn figures, kept in chart coordinates over the live chart ----
    // The pen a left drag draws with: the figure tool, the colour XORed into the chart's pixels
    // (0x00RRGGBB as an Rgb), the width in chart pixels and the "画射线" choice.
    struct FigurePen {
        xhc::FigureTool tool;
        xhc::Rgb color;
        int width = 1;
        bool rays = false;
    };
    struct DrawnFigure {
        xhc::Figure figure;
        xhc::Rgb color;
        int width = 1;
    };
    // Asked at the start of every left drag; nothing means no figure tool is chosen.
    void setFigurePen(std::function<std::optional<FigurePen>()> pen) { pen_ = std::move(pen); }
    const std::vector<DrawnFigure>& figures() const { return figures_; }
    void addFigure(DrawnFigure figure);
    // Takes the newest figure off; false when there is none.
    bool removeLastFigure();
    void clearFigures();
    bool isDragging() const { return rubberBand_.has_value() || dragging_; }
    bool isPanning() const { return gestures_->isPanning(); }
    // The point the centre tools draw around: the centre the chart was built around.
    xhc::Point figureCentre() const;

signals:
    void viewChanged();
    // A drag has added a figure.
    void figureAdded();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintScene(QPainter& painter, const QRectF& chartArea, double scale) const;
    // The scene under the painter's transform, then the figures over it.
    void paintSceneAndFigures(QPainter& painter, const QRectF& chartArea, double scale) const;
    void paintFigure(QPainter& painter, const DrawnFigure& figure, const QTransform& view) const;
    xhc::Point chartPointAt(QPointF widgetPoint) const;
    void paintLabels(QPainter& painter, const QRectF& chartArea, double scale) const;
    // What a text kept readable needs of its label.
    struct SmallText {
        xhc::Rect rect;
        int fontHeight;
        bool bold;
        xhc::Rgb color;
        std::string text;
    };
    void paintReadableTexts(QPainter& painter, const std::vector<SmallText>& small) const;
    void setView(double scale, QPointF offset);
    void dropLayer();
    // The largest scale at which the chart and the texts kept readable fit the widget.
    double fitScale(const QRectF& bounds) const;

    // Label texts laid out once per font: a paint looks a text up by its bytes and draws the
    // prepared glyphs, with no string or layout built per label.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using TextCache = std::unordered_map<std::string, QStaticText, TextHash, std::equal_to<>>;
    const QStaticText& laidOut(TextCache& cache, const std::string& text, const QFont& font) const;
    mutable std::map<std::pair<int, bool>, TextCache> texts_;

    xhc::ChartScene scene_;
    double scale_ = 1.0;
    QPointF offset_;
    QPointF centre_;
    // The finished picture of the chart in the current view.
    mutable QImage layer_;
    mutable bool layerValid_ = false;
    ViewGestures* gestures_ = nullptr;
    QSize builtSize_;
    std::function<std::optional<FigurePen>()> pen_;
    std::vector<DrawnFigure> figures_;
    std::optional<DrawnFigure> rubberBand_;
    bool dragging_ = false;
    xhc::Point dragStart_;
};
