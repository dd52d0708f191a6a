#pragma once

#include "common/chart_model.h"

#include <QImage>
#include <QWidget>

class QPainter;

// Paints a chart scene: the line drawing (kept in an image until the scene changes) and the
// labels that meet the visible area. One widget for the whole chart, however many labels.
class ChartSurface : public QWidget {
    Q_OBJECT
public:
    explicit ChartSurface(QWidget* parent = nullptr);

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

    // One painting path for the screen, flattening and saving.
    void render(QPainter& painter, const QRect& area) const;
    QImage toImage() const;

    // The label under a point whose hint is shown, if any.
    std::optional<xhc::ChartLabel> hintAt(QPoint p) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void paintDrawing(QPainter& painter) const;
    void paintLabels(QPainter& painter, const QRect& area) const;
    void paintOverlay(QPainter& painter) const;

    xhc::ChartScene scene_;
    mutable QImage drawingCache_;
};
