#pragma once

#include "annotate/figures.h"

#include <QImage>
#include <QWidget>

#include <optional>

class AppContext;

namespace xhc {
class SnapshotHistory;
}

// The image lying over a chart page's surface (img4, img6, img7) or the nine-by-nine image
// (img8, no surface). It holds the flattened chart as a bitmap, takes the figure tools' drags as
// XOR rubber bands on its own pixels and keeps its own undo history of snapshot bitmaps.
class ChartImage : public QWidget {
    Q_OBJECT
public:
    // Which run-time label set a flattened chart had: its text is part of the picture afterwards.
    enum class LabelSet { None, RunChart, RingChart };

    // `surface` is the paint box the chart is flattened from (may be null); the object name is
    // the image's control name and names its snapshot folder.
    ChartImage(AppContext& context, const QString& name, QWidget* surface, LabelSet labels,
               QWidget* parent = nullptr);

    QWidget* surface() const { return surface_; }
    void setSurface(QWidget* surface, LabelSet labels);
    const QImage& picture() const { return picture_; }
    // Shows a picture (converted to 32-bit RGB); it is what figures are drawn on.
    void setPicture(const QImage& picture);

    // True while the image shows a chart copied from its surface. Hiding the image, as every
    // chart command does before it draws, ends that.
    bool isFlattened() const;
    // Copies what the surface shows into the picture, hides the surface, shows the image and
    // writes the undo base. Does nothing when already flattened. False when the base could not
    // be written (reported; the picture is shown all the same).
    bool flattenChart();
    // One step back through this image's own snapshots.
    void undoSnapshot();
    // Writes the picture as a Windows bitmap; reports a failure and keeps the picture.
    bool savePicture(const QString& path);

    xhc::SnapshotHistory& history() const;
    bool isDragging() const { return dragging_; }

    void setVisible(bool visible) override;

signals:
    // The chart is now part of the picture; the page may drop its label objects.
    void chartFlattened();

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
    void syncCounter();

    AppContext& context_;
    QWidget* surface_ = nullptr;
    LabelSet labels_ = LabelSet::None;
    QImage picture_;
    bool flattened_ = false;
    bool dragging_ = false;
    xhc::Point dragStart_;
    std::optional<DrawnFigure> previous_;
};
