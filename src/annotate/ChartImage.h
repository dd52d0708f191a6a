#pragma once

#include "annotate/chart_files.h"

#include <QImage>
#include <QWidget>

class AppContext;
class ChartSurface;
class QPainter;
class QPrinter;

namespace xhc {
class SnapshotHistory;
}

// The figure tools' end of a chart (img4, img6, img7, img8). It lies hidden in its pane: the
// surface keeps the figures in chart coordinates over the live chart, and the image keeps the
// undo count of its history, and saves and prints the whole chart with its figures.
class ChartImage : public QWidget {
    Q_OBJECT
public:
    // The object name is the image's control name, which names its undo history.
    ChartImage(AppContext& context, const QString& name, ChartSurface* surface,
               QWidget* parent = nullptr);

    ChartSurface* chartSurface() const { return surface_; }

    // Takes the newest figure off the surface while the history allows a step back.
    void undoSnapshot();
    // Writes the whole chart with its figures in `format`, a PNG with `pngScale` image pixels
    // per chart pixel. The file is written whole or not at all; a failure is reported and
    // changes nothing on screen.
    bool saveChart(const QString& path, xhc::ChartFileFormat format, double pngScale = 1.0);
    // Asks for a file (PNG, BMP, SVG or PDF; for PNG a resolution) and saves the chart there.
    void chooseFileAndSave();
    // Prints the whole chart on one page, as large as the page allows.
    void printChart(QPrinter& printer) const;
    // Asks for a printer and prints the chart.
    void choosePrinterAndPrint();
    // The whole chart as an image at `scale` image pixels per chart pixel, smaller where its
    // longer side would pass kMaxPictureSide.
    static constexpr int kMaxPictureSide = 4096;
    QImage wholeImage(double scale = 1.0) const;
    // The size of the whole chart in chart pixels, and the one drawing path that files and
    // printers share: the whole chart into `painter` at `scale` device pixels per chart pixel.
    QSize wholeSize() const;
    void renderWhole(QPainter& painter, double scale) const;

    xhc::SnapshotHistory& history() const;

private:
    // A drag on the surface added a figure: one more step for undo.
    void figureDrawn();

    AppContext& context_;
    ChartSurface* surface_ = nullptr;
};
