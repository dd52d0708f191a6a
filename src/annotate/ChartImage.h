#pragma once

#include "annotate/chart_files.h"
#include "annotate/figures.h"

#include <QImage>
#include <QWidget>

#include <optional>

class AppContext;
class ChartSurface;
class QPainter;
class QPrinter;

namespace xhc {
class SnapshotHistory;
}

// The figure tools' end of a chart page (img4, img6, img7) or the nine-by-nine image (img8, no
// surface). Over a chart surface the image stays hidden: the surface keeps the figures in chart
// coordinates over the live chart, and the image keeps only the undo count of its history.
// Without a surface it holds a bitmap, takes the drags as XOR rubber bands on its own pixels
// and keeps an undo history of snapshot bitmaps.
class ChartImage : public QWidget {
    Q_OBJECT
public:
    // `surface` is the chart the figures are drawn on (null for an image of its own); the
    // object name is the image's control name and names its snapshot folder.
    ChartImage(AppContext& context, const QString& name, ChartSurface* surface,
               QWidget* parent = nullptr);

    // The surface the figures are drawn on, when the image lies over one.
    ChartSurface* surface() const { return surface_; }
    const QImage& picture() const { return picture_; }
    // Shows a picture (converted to 32-bit RGB); it is what figures are drawn on.
    void setPicture(const QImage& picture);

    // True while an image without surface shows its picture for drawing on. Hiding the image
    // ends that.
    bool isFlattened() const;
    // Readies the image for a figure tool. Over a surface nothing is needed: figures are drawn
    // on the live chart. Without one the picture is shown and its undo base written; nothing
    // happens when that is done already. False when the base could not be written (reported;
    // the picture is shown all the same).
    bool flattenChart();
    // One step back through this image's own snapshots.
    void undoSnapshot();
    // Writes the whole chart with its figures (over a surface) or the picture (without one) in
    // `format`, a PNG with `pngScale` image pixels per chart pixel. The file is written whole
    // or not at all; a failure is reported and changes nothing on screen.
    bool saveChart(const QString& path, xhc::ChartFileFormat format, double pngScale = 1.0);
    // Prints the whole chart on one page, as large as the page allows.
    void printChart(QPrinter& printer) const;
    // The whole chart as an image at `scale` image pixels per chart pixel, smaller where its
    // longer side would pass kMaxPictureSide.
    static constexpr int kMaxPictureSide = 4096;
    QImage wholeImage(double scale = 1.0) const;
    // The size of the whole chart in chart pixels, and the one drawing path that files and
    // printers share: the whole chart into `painter` at `scale` device pixels per chart pixel.
    QSize wholeSize() const;
    void renderWhole(QPainter& painter, double scale) const;

    xhc::SnapshotHistory& history() const;
    bool isDragging() const { return dragging_; }

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct DrawnFigure {
        xhc::Point anchor, pointer;
        xhc::Figure figure;
        std::uint32_t color = 0;
        int width = 0;
    };

    std::optional<xhc::FigureTool> currentTool() const;
    void ensurePicture();
    QRect xorDraw(const DrawnFigure& drawn);
    void saveNextSnapshot();
    void connectSurface();
    // A drag on the surface added a figure: one more step for undo.
    void figureDrawn();

    AppContext& context_;
    ChartSurface* surface_ = nullptr;
    QImage picture_;
    bool flattened_ = false;
    bool dragging_ = false;
    xhc::Point dragStart_;
    std::optional<DrawnFigure> previous_;
};
