#pragma once

#include "pricechart/bar_extremes.h"
#include "pricechart/confluence.h"
#include "pricechart/pivots.h"

#include <QColor>
#include <QWidget>

#include <array>
#include <optional>

// The candle chart of the "K线图" page: candles (or, zoomed out, one min-max stroke per pixel
// column), a volume pane, date and price axes, the overlays with their legend, the shaded
// confluence bands, pivot and anchor markers and a crosshair with its readout.
// Only the visible bars are visited, so a million bars cost what the screen shows.
class ViewGestures;

class PriceChartView : public QWidget {
    Q_OBJECT
public:
    explicit PriceChartView(QWidget* parent = nullptr);

    // The bars are not copied: they must outlive the view or be replaced first.
    void setBars(const std::vector<xhc::Bar>* bars, bool intraday);
    void setPivots(std::vector<xhc::Pivot> pivots);
    void setAnchors(std::vector<xhc::Anchor> anchors);
    void setOverlays(xhc::Overlays overlays, std::vector<xhc::PriceZone> priceZones,
                     std::vector<xhc::DateZone> dateZones);
    void setMethodShown(xhc::Method method, bool shown);
    void setLogScale(bool log);
    bool logScale() const { return log_; }
    // Red for a rising bar and green for a falling one, or the other way round.
    void setRedUp(bool redUp);

    static QColor methodColor(xhc::Method method);

    // The visible bar positions: the left edge and the bars across the plot.
    double firstVisible() const { return first_; }
    double visibleBars() const { return count_; }
    void setVisibleRange(double first, double count);
    void zoomAbout(double factor, double x);  // factor > 1 zooms in
    void fit();
    void panByPixels(double dx);

    // The plot geometry, for tests: the x of a bar position and the y of a price.
    QRectF pricePane() const;
    QRectF volumePane() const;
    double xOf(double position) const;
    double yOf(double price) const;
    double priceAt(double y) const;
    double positionAt(double x) const;

    // The bar under a point and its high or low when the point lies near one, else nothing.
    std::optional<xhc::Anchor> snapAt(QPointF p) const;

    void render(QPainter& painter, const QRect& area);
    // The crosshair's readout for the bar under the pointer, empty when there is none.
    QString readout() const { return readout_; }

signals:
    void anchorClicked(xhc::Anchor anchor);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void updatePriceRange();
    void paintBars(QPainter& p) const;
    void paintVolume(QPainter& p) const;
    void paintAxes(QPainter& p) const;
    void paintOverlays(QPainter& p) const;
    void paintMarkers(QPainter& p) const;
    void paintLegend(QPainter& p) const;
    void paintCrosshair(QPainter& p) const;
    double scaled(double price) const;
    // The first bar of each pixel column of the plot, and one past the last column's bars;
    // empty when bars are wide enough to be drawn one by one.
    std::vector<long long> columnStarts(long long from, long long to) const;
    std::size_t lastBar() const { return bars_ && !bars_->empty() ? bars_->size() - 1 : 0; }

    const std::vector<xhc::Bar>* bars_ = nullptr;
    xhc::BarExtremes extremes_;
    bool intraday_ = false;
    std::vector<xhc::Pivot> pivots_;
    std::vector<xhc::Anchor> anchors_;
    xhc::Overlays overlays_;
    std::vector<xhc::PriceZone> priceZones_;
    std::vector<xhc::DateZone> dateZones_;
    std::array<bool, xhc::kMethodCount> shown_{};
    bool log_ = false;
    bool redUp_ = true;

    double first_ = 0;
    double count_ = 100;
    double low_ = 0, high_ = 1;  // the price range painted
    double volumeMax_ = 1;

    QRect area_;  // where the chart is drawn (the widget, or a target of render())
    std::optional<QPointF> pointer_;
    QString readout_;
    ViewGestures* gestures_ = nullptr;
};
