/*
 * Draws a candlestick chart of a borrowed bar vector, with a volume pane under it, price and date
 * axes, method-coloured overlay levels and date lines, confluence bands, pivot triangles, anchor
 * circles, a legend and a crosshair readout. The horizontal view is a fractional bar position
 * first_ and a bar count count_. The vertical range low_/high_ is rebuilt from extremes_ over the
 * visible bars whenever the view, the size or the scale changes. The gesture helper, the arrow
 * keys and clicks all go through setVisibleRange, and a left click near a bar's high or low emits
 * anchorClicked. setBars clears pivots, anchors, overlays and zones, so those setters must be
 * called after it.
 */
#include "pricechart/PriceChartView.h"

#include "common/Messages.h"
#include "common/ViewGestures.h"
#include "common/view_transform.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Right margin for price labels and the crosshair price tag, taken off the pane width.
constexpr int kAxisWidth = 64;    // price labels right of the plot
constexpr int kAxisHeight = 18;   // date labels under the volume pane
// Share of the plot height, after the date axis, given to the volume pane.
constexpr double kVolumeShare = 0.22;
// Largest pixel distance at which a click still snaps to a bar's high or low.
constexpr double kSnapPixels = 14;
// Lower bound on count_, and so the deepest zoom.
constexpr double kMinVisibleBars = 5;

QString priceLabel(double v)
{
    // Fewer decimals for larger prices: 1234.5 gives "1235", 256.78 gives "256.8", 3.14159 gives
    // "3.14".
    return QString::number(v, 'f', v >= 1000 ? 0 : v >= 100 ? 1 : 2);
}

QString timeText(const xhc::DateTime& t, bool intraday)
{
    return QString::fromStdString(t.format(intraday ? "yyyy-mm-dd hh:nn" : "yyyy-mm-dd"));
}

// About `count` round steps (1, 2, 5 × 10^k) over a range.
double niceStep(double range, int count)
{
    // A zero, negative or non-finite step, as from a flat range, falls back to 1.
    const double raw = range / std::max(count, 1);
    if (!(raw > 0) || !std::isfinite(raw))
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / power;
    // Worked: range 37 with count 5 gives raw 7.4, power 1 and f 7.4, so the step is 5. Range 0.37
    // gives power 0.01 and a step of 0.05.
    return (f < 1.5 ? 1 : f < 3.5 ? 2 : f < 7.5 ? 5 : 10) * power;
}

}  // namespace

PriceChartView::PriceChartView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("priceChart"));
    // Tracking lets moves with no button held update the crosshair and readout.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Opaque painting holds because render fills the whole target white first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 160);
    // Every method starts visible.
    shown_.fill(true);
    area_ = rect();
    // The helper zooms about the pointer's x only, pans by the horizontal delta only, fits on
    // request, and takes the price pane's centre as the default point.
    gestures_ = new ViewGestures(
        this, {[this](double factor, QPointF about) { zoomAbout(factor, about.x()); },
               [this](QPointF delta) { panByPixels(delta.x()); }, [this] { fit(); },
               [this] { return pricePane().center(); }});
}

QColor PriceChartView::methodColor(xhc::Method method)
{
    // Indexed by the integer value of Method, so the order must follow the enum.
    static const QColor colours[xhc::kMethodCount] = {
        QColor(30, 90, 220),   // ratio
        QColor(200, 120, 0),   // square
        QColor(150, 60, 200),  // nine-by-nine
        QColor(220, 0, 140),   // cycle
        QColor(0, 150, 150),   // time square
        QColor(120, 120, 0),   // time nine-by-nine
        QColor(90, 90, 90),    // hexagon
        QColor(0, 120, 60),    // solar terms
    };
    return colours[static_cast<int>(method)];
}

// The vector is only pointed to: the caller keeps it alive and calls again whenever it changes.
// extremes_ is built once here so later range queries over the bars are cheap.
void PriceChartView::setBars(const std::vector<xhc::Bar>* bars, bool intraday)
{
    bars_ = bars;
    intraday_ = intraday;
    if (bars_)
        extremes_.build(*bars_);
    else
        extremes_ = {};
    // Pivots, anchors, overlays and zones hold bar indexes or positions of the old series, so they
    // are dropped.
    pivots_.clear();
    anchors_.clear();
    overlays_ = {};
    priceZones_.clear();
    dateZones_.clear();
    // Resets the view, which also recomputes the price range and repaints.
    fit();
}

void PriceChartView::setPivots(std::vector<xhc::Pivot> pivots)
{
    pivots_ = std::move(pivots);
    update();
}

void PriceChartView::setAnchors(std::vector<xhc::Anchor> anchors)
{
    anchors_ = std::move(anchors);
    update();
}

void PriceChartView::setOverlays(xhc::Overlays overlays, std::vector<xhc::PriceZone> priceZones,
                                 std::vector<xhc::DateZone> dateZones)
{
    overlays_ = std::move(overlays);
    priceZones_ = std::move(priceZones);
    dateZones_ = std::move(dateZones);
    update();
}

void PriceChartView::setMethodShown(xhc::Method method, bool shown)
{
    shown_[static_cast<std::size_t>(method)] = shown;
    update();
}

void PriceChartView::setLogScale(bool log)
{
    log_ = log;
    // The low margin differs between linear and log scale, so the range is rebuilt.
    updatePriceRange();
    update();
}

void PriceChartView::setRedUp(bool redUp)
{
    redUp_ = redUp;
    update();
}

void PriceChartView::setVisibleRange(double first, double count)
{
    const double total = bars_ ? static_cast<double>(bars_->size()) : 0;
    // Count runs from 5 to total · 1.5 + 50 bars: 200 bars allow at most 350.
    count_ = std::clamp(count, kMinVisibleBars, std::max(kMinVisibleBars, total * 1.5 + 50));
    // Keeps at least about two bars on screen at either edge: with 200 bars and count 100, first
    // stays within [-98, 198].
    first_ = std::clamp(first, -count_ + 2, std::max(total - 2, 0.0));
    updatePriceRange();
    update();
}

void PriceChartView::fit()
{
    const double total = bars_ ? static_cast<double>(bars_->size()) : 0;
    // Starting at -0.5 puts bar 0 one bar width in from the left. The count leaves about 8% plus
    // two bars free on the right: 100 bars give count 110, and bar 99 sits at 100 of 110 bar
    // widths.
    setVisibleRange(-0.5, std::max(kMinVisibleBars, total * 1.08 + 2));
}

void PriceChartView::zoomAbout(double factor, double x)
{
    // The bar under the pointer stays under it: x = left + (position − first + ½) · scale.
    const QRectF pane = pricePane();
    const double scale = pane.width() / count_;
    // offset is the x of position 0, so xOf(p) = offset + p · scale.
    const double offset = pane.left() - (first_ - 0.5) * scale;
    // Applies the new count first, so next below is the scale after clamping, not the one asked
    // for.
    setVisibleRange(first_, count_ / factor);
    const double next = pane.width() / count_;
    // Inverts offset = left − (first − ½) · scale to turn the kept offset back into a first
    // position.
    setVisibleRange(0.5 + (pane.left() - xhc::offsetKeeping(offset, x, scale, next)) / next,
                    count_);
}

void PriceChartView::panByPixels(double dx)
{
    // Pixels become bars at the current scale. A positive dx shows earlier bars, and the width
    // floor of 1 avoids dividing by zero.
    setVisibleRange(first_ - dx * count_ / std::max(1.0, pricePane().width()), count_);
}

QRectF PriceChartView::pricePane() const
{
    const double plotHeight = area_.height() - kAxisHeight;
    // Worked: an 800×418 area leaves a 400-pixel plot height, so the price pane is 736×312 and the
    // volume pane starts two pixels under it, 86 pixels tall.
    return QRectF(area_.left(), area_.top(), std::max(1, area_.width() - kAxisWidth),
                  std::max(1.0, plotHeight * (1 - kVolumeShare)));
}

QRectF PriceChartView::volumePane() const
{
    const QRectF price = pricePane();
    const double plotHeight = area_.height() - kAxisHeight;
    return QRectF(price.left(), price.bottom() + 2, price.width(), std::max(1.0, plotHeight * kVolumeShare - 2));
}

double PriceChartView::xOf(double position) const
{
    const QRectF pane = pricePane();
    // Bar centres; the pane's left edge is position first_ − 0.5. positionAt is the exact inverse.
    return pane.left() + (position - first_ + 0.5) * pane.width() / count_;
}

double PriceChartView::positionAt(double x) const
{
    const QRectF pane = pricePane();
    return first_ + (x - pane.left()) * count_ / pane.width() - 0.5;
}

double PriceChartView::scaled(double price) const
{
    // Clamping keeps the log defined for zero or negative prices.
    return log_ ? std::log(std::max(price, 1e-9)) : price;
}

double PriceChartView::yOf(double price) const
{
    const QRectF pane = pricePane();
    const double lo = scaled(low_), hi = scaled(high_);
    // Linear in the scaled price, with low_ on the bottom edge and high_ on the top.
    return pane.bottom() - (scaled(price) - lo) / (hi - lo) * pane.height();
}

double PriceChartView::priceAt(double y) const
{
    const QRectF pane = pricePane();
    const double lo = scaled(low_), hi = scaled(high_);
    const double v = lo + (pane.bottom() - y) / pane.height() * (hi - lo);
    return log_ ? std::exp(v) : v;
}

void PriceChartView::updatePriceRange()
{
    // With no bars the range falls back to 0..1 and a volume maximum of 1.
    low_ = 0;
    high_ = 1;
    volumeMax_ = 1;
    if (!bars_ || bars_->empty())
        return;
    const auto size = static_cast<long long>(bars_->size());
    // Bars that touch the visible range, clamped to valid indexes; over takes a half-open range,
    // hence to + 1.
    const long long from = std::clamp(static_cast<long long>(std::floor(first_)), 0LL, size - 1);
    const long long to = std::clamp(static_cast<long long>(std::ceil(first_ + count_)), 0LL, size - 1);
    const xhc::BarExtremes::Range r = extremes_.over(static_cast<std::size_t>(from), static_cast<std::size_t>(to) + 1);
    const double lo = r.low, hi = r.high, vol = r.volume;
    // 6% of the span plus a millionth of the high, so a flat range still gets some height.
    const double margin = (hi - lo) * 0.06 + hi * 1e-6;
    // Linear: lo 90 and hi 110 give a margin near 1.2, so low 88.8 and high 111.2, but never below
    // half of lo. In log mode dividing keeps the low above zero.
    low_ = log_ ? lo / (1 + margin / hi) : std::max(lo - margin, lo * 0.5);
    high_ = hi + margin;
    volumeMax_ = vol > 0 ? vol : 1;
}

void PriceChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    render(painter, rect());
}

void PriceChartView::render(QPainter& painter, const QRect& area)
{
    // The pane geometry follows area_, so setting it lets this draw into any rectangle. It is set
    // back to the widget rectangle at the end so hit testing keeps using the widget.
    area_ = area;
    painter.fillRect(area, Qt::white);
    painter.save();
    // Overlays, bars, volume and markers are clipped to the panes, in that order so bands and
    // lines lie under the bars. Axes, legend and crosshair come after the restore because they
    // draw into the margins.
    painter.setClipRect(pricePane().united(volumePane()));
    paintOverlays(painter);
    paintBars(painter);
    paintVolume(painter);
    paintMarkers(painter);
    painter.restore();
    paintAxes(painter);
    paintLegend(painter);
    paintCrosshair(painter);
    area_ = rect();
}

void PriceChartView::paintBars(QPainter& p) const
{
    if (!bars_ || bars_->empty())
        return;
    const QRectF pane = pricePane();
    const QColor upColour = redUp_ ? QColor(220, 20, 20) : QColor(0, 150, 60);
    const QColor downColour = redUp_ ? QColor(0, 150, 60) : QColor(220, 20, 20);
    const auto size = static_cast<long long>(bars_->size());
    // One extra bar on each side so bars cut by the pane edges are still drawn.
    const long long from = std::max(0LL, static_cast<long long>(std::floor(first_)) - 1);
    const long long to = std::min(size - 1, static_cast<long long>(std::ceil(first_ + count_)) + 1);
    const double barWidth = pane.width() / count_;
    std::vector<QLineF> upLines, downLines;
    // Below 3 pixels per bar the bars are merged per pixel column instead of drawn singly.
    if (barWidth < 3) {
        // One stroke per pixel column from the lowest low to the highest high in it.
        const std::vector<long long> starts = columnStarts(from, to);
        upLines.reserve(starts.size());
        downLines.reserve(starts.size());
        for (std::size_t c = 0; c + 1 < starts.size(); ++c) {
            const long long a = starts[c], b = starts[c + 1];
            if (a >= b)
                continue;
            const xhc::BarExtremes::Range r = extremes_.over(static_cast<std::size_t>(a), static_cast<std::size_t>(b));
            // A column counts as up when its last close is at or above its first open.
            const bool up = (*bars_)[static_cast<std::size_t>(b - 1)].close >= (*bars_)[static_cast<std::size_t>(a)].open;
            // Column c is the c-th pixel from the pane's left edge; +0.5 centres the stroke in it.
            const double x = pane.left() + static_cast<double>(c) + 0.5;
            (up ? upLines : downLines).emplace_back(x, yOf(r.high), x, yOf(r.low) + 0.5);
        }
        p.setPen(upColour);
        // Lines are batched by colour so each pen is set only once.
        p.drawLines(upLines.data(), static_cast<int>(upLines.size()));
        p.setPen(downColour);
        p.drawLines(downLines.data(), static_cast<int>(downLines.size()));
        return;
    }
    std::vector<QRectF> upBodies, downBodies;
    // Bodies are 70% of the bar width, at least one pixel; the height floor keeps a bar with equal
    // open and close visible.
    const double body = std::max(1.0, barWidth * 0.7);
    for (long long i = from; i <= to; ++i) {
        const xhc::Bar& b = (*bars_)[static_cast<std::size_t>(i)];
        const double x = xOf(static_cast<double>(i));
        const bool up = b.close >= b.open;
        (up ? upLines : downLines).emplace_back(x, yOf(b.high), x, yOf(b.low));
        const double top = yOf(std::max(b.open, b.close)), bottom = yOf(std::min(b.open, b.close));
        (up ? upBodies : downBodies).emplace_back(x - body / 2, top, body, std::max(1.0, bottom - top));
    }
    p.setPen(upColour);
    p.drawLines(upLines.data(), static_cast<int>(upLines.size()));
    p.setPen(downColour);
    p.drawLines(downLines.data(), static_cast<int>(downLines.size()));
    // Rising bodies hollow in white as on Chinese screens, falling ones filled.
    p.setPen(upColour);
    p.setBrush(Qt::white);
    p.drawRects(upBodies.data(), static_cast<int>(upBodies.size()));
    p.setPen(downColour);
    p.setBrush(downColour);
    p.drawRects(downBodies.data(), static_cast<int>(downBodies.size()));
    p.setBrush(Qt::NoBrush);
}

std::vector<long long> PriceChartView::columnStarts(long long from, long long to) const
{
    // Bar i lies in column floor((i - first + 0.5) · w): column c starts at the first bar
    // whose position reaches c / w.
    const double perBar = pricePane().width() / count_;
    const int columns = static_cast<int>(pricePane().width());
    // columns + 2 starts give columns + 1 half-open ranges [starts[c], starts[c+1]). Worked: 0.5
    // pixels per bar and first_ 10 give starts 10 and 12, so bars 10 and 11 share column 0.
    std::vector<long long> starts(static_cast<std::size_t>(columns) + 2);
    for (int c = 0; c <= columns + 1; ++c) {
        const long long start = static_cast<long long>(std::ceil(c / perBar + first_ - 0.5));
        // Clamped to the bars asked for, so columns with no bar get equal neighbours, which the
        // callers skip.
        starts[static_cast<std::size_t>(c)] = std::clamp(start, from, to + 1);
    }
    return starts;
}

void PriceChartView::paintVolume(QPainter& p) const
{
    if (!bars_ || bars_->empty())
        return;
    const QRectF pane = volumePane();
    p.setPen(QColor(200, 200, 200));
    p.drawLine(pane.topLeft(), pane.topRight());
    const auto size = static_cast<long long>(bars_->size());
    const long long from = std::max(0LL, static_cast<long long>(std::floor(first_)) - 1);
    const long long to = std::min(size - 1, static_cast<long long>(std::ceil(first_ + count_)) + 1);
    // volumeMax_ is the largest volume over the visible range, so its bar fills the pane's height.
    const double barWidth = pane.width() / count_;
    const auto& bars = *bars_;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 130, 170));
    // Merged columns draw their largest volume as a one-pixel line, which needs the pen set in
    // that branch.
    if (barWidth < 3) {
        const std::vector<long long> starts = columnStarts(from, to);
        std::vector<QLineF> lines;
        lines.reserve(starts.size());
        for (std::size_t c = 0; c + 1 < starts.size(); ++c) {
            if (starts[c] >= starts[c + 1])
                continue;
            const double most =
                extremes_.over(static_cast<std::size_t>(starts[c]), static_cast<std::size_t>(starts[c + 1])).volume;
            if (most <= 0)
                continue;
            const double x = pane.left() + static_cast<double>(c) + 0.5;
            lines.emplace_back(x, pane.bottom(), x, pane.bottom() - most / volumeMax_ * pane.height());
        }
        p.setPen(QColor(110, 130, 170));
        p.drawLines(lines.data(), static_cast<int>(lines.size()));
    } else {
        std::vector<QRectF> rects;
        for (long long i = from; i <= to; ++i) {
            const double h = bars[static_cast<std::size_t>(i)].volume / volumeMax_ * pane.height();
            rects.emplace_back(xOf(static_cast<double>(i)) - barWidth * 0.35, pane.bottom() - h, barWidth * 0.7, h);
        }
        p.drawRects(rects.data(), static_cast<int>(rects.size()));
    }
    p.setBrush(Qt::NoBrush);
}

void PriceChartView::paintAxes(QPainter& p) const
{
    const QRectF pane = pricePane();
    const QRectF volume = volumePane();
    p.setPen(Qt::black);
    QFont font = p.font();
    font.setPixelSize(10);
    p.setFont(font);
    p.drawLine(QPointF(pane.right(), pane.top()), QPointF(pane.right(), volume.bottom()));
    // The frame lines are drawn even with no bars.
    p.drawLine(QPointF(pane.left(), volume.bottom()), QPointF(pane.right(), volume.bottom()));
    if (!bars_ || bars_->empty())
        return;
    // About one price tick every 40 pixels: a 312-pixel pane asks niceStep for 7.
    const double step = niceStep(high_ - low_, static_cast<int>(pane.height() / 40));
    for (double v = std::ceil(low_ / step) * step; v <= high_; v += step) {
        const double y = yOf(v);
        // Labels too near the top or bottom edge are skipped so their text is not cut.
        if (y < pane.top() + 6 || y > pane.bottom() - 4)
            continue;
        p.drawLine(QPointF(pane.right(), y), QPointF(pane.right() + 4, y));
        p.drawText(QRectF(pane.right() + 6, y - 7, kAxisWidth - 6, 14), Qt::AlignLeft | Qt::AlignVCenter,
                   priceLabel(v));
    }
    // Date labels about every 90 pixels, at whole multiples of the step so they stay put in a pan.
    const double perBar = pane.width() / count_;
    // Worked: 4 pixels per bar gives one label every 23 bars.
    const long long every = std::max(1LL, static_cast<long long>(std::ceil(90 / perBar)));
    const auto size = static_cast<long long>(bars_->size());
    // Rounding down to a multiple of every keeps labels on indexes 0, 23, 46, … however far the
    // view pans.
    const long long from = std::max(0LL, static_cast<long long>(std::floor(first_)) / every * every);
    for (long long i = from; i < size && i <= first_ + count_; i += every) {
        const double x = xOf(static_cast<double>(i));
        // Skips labels within 40 pixels of the axis so the text does not run into it.
        if (x < pane.left() || x > pane.right() - 40)
            continue;
        p.drawLine(QPointF(x, volume.bottom()), QPointF(x, volume.bottom() + 3));
        const xhc::DateTime t = (*bars_)[static_cast<std::size_t>(i)].time;
        p.drawText(QRectF(x - 2, volume.bottom() + 3, 100, kAxisHeight - 3), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromStdString(t.format(intraday_ ? "mm-dd hh:nn" : "yyyy-mm-dd")));
    }
}

void PriceChartView::paintOverlays(QPainter& p) const
{
    const QRectF pane = pricePane();
    const QRectF both(pane.left(), pane.top(), pane.width(), volumePane().bottom() - pane.top());
    // Confluence first, under everything.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 0, 55));
    // Price zones become bands across the price pane, padded 1.5 pixels and at least 3 tall, even
    // for a single price.
    for (const xhc::PriceZone& z : priceZones_) {
        const double top = yOf(z.high), bottom = yOf(z.low);
        p.drawRect(QRectF(pane.left(), top - 1.5, pane.width(), std::max(3.0, bottom - top + 3)));
    }
    for (const xhc::DateZone& z : dateZones_) {
        // Date zones span from half a bar before the first to half a bar after the last, over both
        // panes.
        const double left = xOf(z.first - 0.5), right = xOf(z.last + 0.5);
        p.drawRect(QRectF(left, both.top(), std::max(3.0, right - left), both.height()));
    }
    // Confluence bands are drawn for every method, whatever shown_ holds.
    p.setBrush(Qt::NoBrush);
    QFont font = p.font();
    font.setPixelSize(9);
    p.setFont(font);
    // Labels only where they do not overlap the one above.
    std::vector<double> labelled;
    for (const xhc::PriceLevel& l : overlays_.levels) {
        // Levels of hidden methods, or outside the current price range, are skipped.
        if (!shown_[static_cast<std::size_t>(l.method)] || l.price < low_ || l.price > high_)
            continue;
        const double y = yOf(l.price);
        p.setPen(QPen(methodColor(l.method), 1, Qt::DashLine));
        p.drawLine(QPointF(pane.left(), y), QPointF(pane.right(), y));
        // A label is drawn only when no earlier label lies within 10 pixels, so the order of
        // overlays_.levels decides which one shows.
        if (std::none_of(labelled.begin(), labelled.end(), [y](double other) { return std::abs(other - y) < 10; })) {
            labelled.push_back(y);
            p.drawText(QPointF(pane.right() - 70, y - 2),
                       QString::fromStdString(l.label) + QLatin1Char(' ') + priceLabel(l.price));
        }
    }
    for (const xhc::DateMark& d : overlays_.dates) {
        if (!shown_[static_cast<std::size_t>(d.method)])
            continue;
        // Dates are fractional bar positions, so they may fall between bars or past the last one.
        const double x = xOf(d.position);
        if (x < pane.left() || x > pane.right())
            continue;
        p.setPen(QPen(methodColor(d.method), 1, Qt::DotLine));
        p.drawLine(QPointF(x, both.top()), QPointF(x, both.bottom()));
    }
}

void PriceChartView::paintMarkers(QPainter& p) const
{
    if (!bars_ || bars_->empty())
        return;
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const xhc::Pivot& pv : pivots_) {
        const double x = xOf(static_cast<double>(pv.index));
        if (x < pricePane().left() - 5 || x > pricePane().right() + 5)
            continue;
        const double y = yOf(pv.price);
        // High pivots point down from 3 to 10 pixels above the price, low pivots point up from
        // below it. Confirmed ones are filled orange, the rest white.
        const double d = pv.high ? -1 : 1;
        const QPointF tri[3] = {{x, y + d * 3}, {x - 4, y + d * 10}, {x + 4, y + d * 10}};
        p.setPen(QColor(60, 60, 60));
        p.setBrush(pv.confirmed ? QColor(255, 170, 0) : QColor(255, 255, 255));
        p.drawPolygon(tri, 3);
    }
    for (const xhc::Anchor& a : anchors_) {
        // Anchors past the end of the series are skipped.
        if (a.index >= bars_->size())
            continue;
        const xhc::Bar& b = (*bars_)[a.index];
        // The circle sits on the anchored bar's high or low, as the anchor says.
        const QPointF c(xOf(static_cast<double>(a.index)), yOf(a.high ? b.high : b.low));
        p.setPen(QPen(QColor(0, 0, 200), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 6, 6);
    }
    p.setBrush(Qt::NoBrush);
    // Antialiasing is on only for these shapes, so the bars and lines stay sharp.
    p.setRenderHint(QPainter::Antialiasing, false);
}

void PriceChartView::paintLegend(QPainter& p) const
{
    // A method gets a legend entry only when it has at least one level or date and is shown.
    // Entries go left to right in Method order.
    std::array<bool, xhc::kMethodCount> present{};
    for (const xhc::PriceLevel& l : overlays_.levels)
        present[static_cast<std::size_t>(l.method)] = true;
    for (const xhc::DateMark& d : overlays_.dates)
        present[static_cast<std::size_t>(d.method)] = true;
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    double x = pricePane().left() + 4;
    const double y = pricePane().top() + 4;
    for (int m = 0; m < xhc::kMethodCount; ++m) {
        if (!present[static_cast<std::size_t>(m)] || !shown_[static_cast<std::size_t>(m)])
            continue;
        const auto method = static_cast<xhc::Method>(m);
        const QString name = coreText(xhc::methodName(method));
        const double w = p.fontMetrics().horizontalAdvance(name) + 18;
        p.fillRect(QRectF(x, y, w, 14), QColor(255, 255, 255, 200));
        p.fillRect(QRectF(x + 2, y + 5, 10, 4), methodColor(method));
        p.setPen(Qt::black);
        p.drawText(QRectF(x + 14, y, w - 14, 14), Qt::AlignLeft | Qt::AlignVCenter, name);
        x += w + 4;
    }
    // The confluence entry is added whenever any zone exists.
    if (!priceZones_.empty() || !dateZones_.empty()) {
        const QString name = tr("共振");
        const double w = p.fontMetrics().horizontalAdvance(name) + 18;
        p.fillRect(QRectF(x, y, w, 14), QColor(255, 255, 255, 200));
        p.fillRect(QRectF(x + 2, y + 2, 10, 10), QColor(255, 200, 0, 140));
        p.setPen(Qt::black);
        p.drawText(QRectF(x + 14, y, w - 14, 14), Qt::AlignLeft | Qt::AlignVCenter, name);
    }
}

void PriceChartView::paintCrosshair(QPainter& p) const
{
    // pointer_ is empty after the pointer leaves the widget.
    if (!pointer_ || !bars_ || bars_->empty())
        return;
    const QRectF pane = pricePane();
    const QRectF volume = volumePane();
    if (!QRectF(pane.topLeft(), volume.bottomRight()).contains(*pointer_))
        return;
    p.setPen(QPen(QColor(90, 90, 90), 1, Qt::DashLine));
    p.drawLine(QPointF(pointer_->x(), pane.top()), QPointF(pointer_->x(), volume.bottom()));
    // The horizontal line and the price tag on the axis appear only in the price pane; the
    // vertical line spans both panes.
    if (pane.contains(*pointer_)) {
        p.drawLine(QPointF(pane.left(), pointer_->y()), QPointF(pane.right(), pointer_->y()));
        const QRectF tag(pane.right() + 1, pointer_->y() - 8, kAxisWidth - 2, 16);
        p.fillRect(tag, QColor(40, 40, 40));
        p.setPen(Qt::white);
        p.drawText(tag, Qt::AlignCenter, priceLabel(priceAt(pointer_->y())));
    }
    // readout_ is empty when the pointer is not over a bar.
    if (readout_.isEmpty())
        return;
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    const double w = p.fontMetrics().horizontalAdvance(readout_) + 10;
    const QRectF box(pane.right() - w - 2, pane.top() + 20, w, 16);
    p.fillRect(box, QColor(255, 255, 230, 230));
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignCenter, readout_);
}

std::optional<xhc::Anchor> PriceChartView::snapAt(QPointF point) const
{
    if (!bars_ || bars_->empty() || !pricePane().contains(point))
        return std::nullopt;
    const double at = positionAt(point.x());
    const double perBar = pricePane().width() / count_;
    // Bars to search on each side: ceil(14 / pixels per bar), so 4 pixels per bar search 4 bars
    // each way.
    const auto reach = static_cast<long long>(std::ceil(kSnapPixels / perBar));
    const auto size = static_cast<long long>(bars_->size());
    std::optional<xhc::Anchor> best;
    double bestDistance = kSnapPixels;
    for (long long i = std::max(0LL, std::llround(at) - reach); i <= std::min(size - 1, std::llround(at) + reach); ++i) {
        const xhc::Bar& b = (*bars_)[static_cast<std::size_t>(i)];
        const double x = xOf(static_cast<double>(i));
        for (const bool high : {true, false}) {
            const double d = std::hypot(x - point.x(), yOf(high ? b.high : b.low) - point.y());
            // Both the high and the low of each bar are measured in pixels. Since the test is <=,
            // a tie goes to the later candidate, the later bar or the low.
            if (d <= bestDistance) {
                bestDistance = d;
                best = xhc::Anchor{static_cast<std::size_t>(i), high};
            }
        }
    }
    return best;
}

void PriceChartView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    area_ = rect();
    // first_ and count_ stay as they are, so the same bars are stretched over the new size.
    updatePriceRange();
}

void PriceChartView::mousePressEvent(QMouseEvent* event)
{
    // Taking focus on a click lets the arrow keys pan afterwards.
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton)
        if (const auto anchor = snapAt(event->position()))
            emit anchorClicked(*anchor);
}

void PriceChartView::mouseMoveEvent(QMouseEvent* event)
{
    pointer_ = event->position();
    readout_.clear();
    if (bars_ && !bars_->empty()) {
        // The readout shows the bar nearest the pointer, and is cleared when no bar is there.
        const long long i = std::llround(positionAt(pointer_->x()));
        if (i >= 0 && i < static_cast<long long>(bars_->size())) {
            const xhc::Bar& b = (*bars_)[static_cast<std::size_t>(i)];
            readout_ = tr("%1  开 %2  高 %3  低 %4  收 %5  量 %6")
                           .arg(timeText(b.time, intraday_), QString::number(b.open), QString::number(b.high),
                                QString::number(b.low), QString::number(b.close), QString::number(b.volume, 'f', 0));
        }
    }
    // Repaints on every move so the crosshair follows the pointer.
    update();
}

void PriceChartView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Left) {
        // Left shows earlier bars by a tenth of the pane width, Right later ones; other keys go to
        // QWidget.
        panByPixels(pricePane().width() / 10);
    } else if (event->key() == Qt::Key_Right) {
        panByPixels(-pricePane().width() / 10);
    } else {
        QWidget::keyPressEvent(event);
    }
}

void PriceChartView::leaveEvent(QEvent*)
{
    // Hides the crosshair and readout until the pointer comes back.
    pointer_.reset();
    readout_.clear();
    update();
}
