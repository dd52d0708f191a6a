/*
 * ChartSurface is a widget that paints a ChartScene of lines, ellipses, labels and overlay lines
 * through a view made of a scale and an offset, and lets the user drag figures that are XORed over
 * the chart. Every change to the scene, the figures or the view goes through dropLayer, which
 * marks the cached layer image as stale. paintEvent then renders the whole widget into that image
 * once, copies out the exposed part, and draws only the live rubber band on top. Label texts are
 * laid out once per font and kept in texts_, which is emptied when the available fonts change.
 * Texts too small to read are gathered while labels are painted and drawn afterwards at a readable
 * size wherever they do not overlap.
 */
#include "common/ChartSurface.h"

#include "common/QtHelpers.h"
#include "common/view_transform.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <limits>

// The widget paints every pixel itself, so Qt need not clear it first. centre_ starts at the
// widget's centre at construction time. The gestures are wired to zoomBy, panBy and fitToView,
// with the widget's centre as their default point.
ChartSurface::ChartSurface(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::WheelFocus);
    centre_ = QPointF(width() / 2.0, height() / 2.0);
    // Texts are laid out again when the fonts on offer change: a new face may take the place
    // of the one they were laid out in.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::fontDatabaseChanged, this, [this] {
            texts_.clear();
            dropLayer();
        });
    gestures_ = new ViewGestures(
        this, {[this](double factor, QPointF about) { zoomBy(factor, about); },
               [this](QPointF delta) { panBy(delta); }, [this] { fitToView(); },
               [this] { return QPointF(width() / 2.0, height() / 2.0); }});
}

// Every change funnels through here. Marking the layer stale and scheduling a repaint defers the
// costly render to the next paintEvent, so several changes within one event-loop turn cost a
// single render.
void ChartSurface::dropLayer()
{
    layerValid_ = false;
    update();
}

// Replacing the scene drops all figures and any drag in progress. It also records the current size
// as builtSize_, which later serves as the ground of wholeChartArea and the default figure centre.
void ChartSurface::setScene(xhc::ChartScene scene)
{
    scene_ = std::move(scene);
    figures_.clear();
    rubberBand_.reset();
    dragging_ = false;
    builtSize_ = size();
    // A new chart is built around the widget's centre and opens at 100 %.
    centre_ = QPointF(width() / 2.0, height() / 2.0);
    scale_ = 1.0;
    offset_ = QPointF();
    dropLayer();
    emit viewChanged();
}

void ChartSurface::labelsChanged()
{
    dropLayer();
}

void ChartSurface::addOverlayLine(const xhc::ChartLine& line)
{
    scene_.overlayLines.push_back(line);
    dropLayer();
}

// Only the background colour survives, so the empty widget keeps its ground.
void ChartSurface::clear()
{
    const xhc::Rgb background = scene_.background;
    scene_ = xhc::ChartScene{};
    scene_.background = background;
    figures_.clear();
    rubberBand_.reset();
    dropLayer();
}

// Drawn figures are not counted, so a chart holding only figures is still empty.
bool ChartSurface::isEmpty() const
{
    return scene_.lines.empty() && scene_.ellipses.empty() && scene_.overlayLines.empty() &&
           scene_.underTextLines.empty() &&
           (!scene_.labels || scene_.labels->count() == 0);
}

// ---- the view ----

QTransform ChartSurface::viewTransform() const
{
    return QTransform(scale_, 0, 0, scale_, offset_.x(), offset_.y());
}

// toChart and toWidget invert each other. At scale 2 and offset (10, 20), widget point (110, 60)
// is chart point (50, 20).
QPointF ChartSurface::toChart(QPointF p) const
{
    return (p - offset_) / scale_;
}

QPointF ChartSurface::toWidget(QPointF p) const
{
    return p * scale_ + offset_;
}

// Returns the union of every line, ellipse and label bound, or no value when the scene holds none.
// Lines are normalized so that one drawn right to left still has a positive size.
std::optional<QRectF> ChartSurface::chartBounds() const
{
    std::optional<QRectF> all;
    const auto add = [&](const QRectF& r) { all = all ? all->united(r) : r; };
    for (const auto* lines : {&scene_.lines, &scene_.underTextLines, &scene_.overlayLines})
        for (const xhc::ChartLine& l : *lines)
            add(QRectF(QPointF(l.from.x, l.from.y), QPointF(l.to.x, l.to.y)).normalized());
    for (const xhc::ChartEllipse& e : scene_.ellipses)
        add(QRectF(toQRect(e.bounds)));
    if (scene_.labels)
        if (std::optional<xhc::Rect> r = scene_.labels->bounds())
            add(QRectF(toQRect(*r)));
    return all;
}

// The ground is the size the chart was built at, or the current size before any scene is set. The
// chart's own bounds are added so that anything drawn outside that ground is still included.
QRectF ChartSurface::wholeChartArea() const
{
    const QSize built = builtSize_.isValid() ? builtSize_ : size();
    const QRectF ground(QPointF(0, 0), QSizeF(built));
    const std::optional<QRectF> bounds = chartBounds();
    return bounds ? ground.united(*bounds) : ground;
}

static double fittingScale(const QRectF& bounds, const QSizeF& view)
{
    // A margin of a few pixels so that the outermost lines are not cut at the edge.
    return xhc::fittingScale(bounds.width(), bounds.height(), view.width(), view.height(), 4);
}

// Zooming out stops at half the scale that fits the chart, and that limit never exceeds 100 %. A
// fitting scale of 0.4 allows 0.2, while one of 3 allows 1.
double ChartSurface::minimumScale() const
{
    const std::optional<QRectF> bounds = chartBounds();
    if (!bounds)
        return 1.0;
    return std::min(1.0, fittingScale(*bounds, size()) / 2);
}

void ChartSurface::setView(double scale, QPointF offset)
{
    // Whole device pixels, so that a chart at 100 % is painted pixel for pixel as it was built.
    const qreal dpr = devicePixelRatioF();
    // At a device pixel ratio of 2, an x offset of 3.3 becomes round(6.6) / 2 = 3.5. An unchanged
    // view returns early, without dropping the layer or emitting viewChanged.
    offset = QPointF(std::round(offset.x() * dpr) / dpr, std::round(offset.y() * dpr) / dpr);
    if (scale == scale_ && offset == offset_)
        return;
    scale_ = scale;
    offset_ = offset;
    dropLayer();
    emit viewChanged();
}

void ChartSurface::zoomBy(double factor, QPointF about)
{
    // The scale is clamped between minimumScale and kMaxScale before the offset is worked out, so
    // the point under about stays fixed at the clamped scale.
    const double next = std::clamp(scale_ * factor, minimumScale(), kMaxScale);
    // The chart point under `about` stays there.
    setView(next, QPointF(xhc::offsetKeeping(offset_.x(), about.x(), scale_, next),
                          xhc::offsetKeeping(offset_.y(), about.y(), scale_, next)));
}

void ChartSurface::zoomIn()
{
    zoomBy(kZoomStep, QPointF(width() / 2.0, height() / 2.0));
}

void ChartSurface::zoomOut()
{
    zoomBy(1 / kZoomStep, QPointF(width() / 2.0, height() / 2.0));
}

void ChartSurface::fitToView()
{
    const std::optional<QRectF> bounds = chartBounds();
    if (!bounds) {
        resetView();
        return;
    }
    // With scale s, chart point c maps to c * s + offset, so this offset puts the centre of the
    // bounds at the centre of the widget.
    const double scale = fitScale(*bounds);
    setView(scale, QPointF(width() / 2.0, height() / 2.0) - bounds->center() * scale);
}

double ChartSurface::fitScale(const QRectF& bounds) const
{
    double scale = std::min(kMaxScale, fittingScale(bounds, size()));
    if (!scene_.labels)
        return scale;
    // Texts kept readable reach past their labels: the scale goes down until the outermost of
    // them fit as well. A smaller scale can make more texts small, hence a second look.
    const QPointF middle = bounds.center();
    const double halfWidth = width() / 2.0 - 4, halfHeight = height() / 2.0 - 4;
    // halfWidth and halfHeight are in screen pixels and keep a 4-pixel margin.
    for (int pass = 0; pass < 2; ++pass) {
        double next = scale;
        scene_.labels->forEachSampled(
            toRect(bounds.toAlignedRect()), 1 / scale, kMinTextPixels / scale,
            [&](const xhc::ChartLabel& label) {
                // pixels is the size a small text is shown at. Clipped labels, empty texts and
                // labels that already reach that size do not widen the area the chart needs.
                const int pixels = std::min(label.fontHeight, kReadableTextPixels);
                if (label.clip || label.text.empty() || label.fontHeight * scale >= pixels)
                    return;
                const QRectF r = toQRect(label.rect);
                const double grow = pixels / double(std::max(1, label.fontHeight));
                const double w = r.width() * grow / 2 + 1, h = r.height() * grow / 2 + 1;
                const QPointF d = r.center() - middle;
                // The label's centre lands |d| * scale pixels from the middle and must leave room
                // for half its text box. For example, on an 800-pixel-wide widget halfWidth is
                // 396, and a text 36 pixels half-wide whose label lies 180 units right of the
                // middle caps the scale at (396 - 36) / 180 = 2.
                if (d.x() != 0 && halfWidth > w)
                    next = std::min(next, (halfWidth - w) / std::abs(d.x()));
                if (d.y() != 0 && halfHeight > h)
                    next = std::min(next, (halfHeight - h) / std::abs(d.y()));
            });
        // There are at most two passes, and the loop stops as soon as a pass lowers the scale no
        // further.
        if (next >= scale)
            break;
        scale = next;
    }
    return scale;
}

void ChartSurface::resetView()
{
    // Returns to 100 % with the chart point centre_ at the widget's centre.
    setView(1.0, QPointF(width() / 2.0, height() / 2.0) - centre_);
}

void ChartSurface::panBy(QPointF delta)
{
    setView(scale_, offset_ + delta);
}

void ChartSurface::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The chart's centre moves to the widget's new centre at the same scale.
    setView(scale_, QPointF(width() / 2.0, height() / 2.0) - centre_ * scale_);
    // setView returns early when the rounded offset is unchanged, yet the layer must still be
    // redrawn at the new size, so it is dropped here explicitly.
    dropLayer();
}

// ---- painting ----

static void paintLines(QPainter& painter, const std::vector<xhc::ChartLine>& lines)
{
    for (const xhc::ChartLine& line : lines) {
        QPen pen(toQColor(line.color));
        pen.setWidth(line.width);
        pen.setStyle(toQtPenStyle(line.style));
        painter.setPen(pen);
        painter.drawLine(line.from.x, line.from.y, line.to.x, line.to.y);
    }
}

const QStaticText& ChartSurface::laidOut(TextCache& cache, const std::string& text,
                                         const QFont& font) const
{
    // Texts are looked up by their text alone, because each cache belongs to one font height and
    // weight, chosen by the caller from texts_.
    if (auto it = cache.find(std::string_view(text)); it != cache.end())
        return it->second;
    // A run chart shows ever new numbers as it is panned: the cache is bounded.
    if (cache.size() > 20000)
        cache.clear();
    QStaticText laid(QString::fromStdString(text));
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    // Laid out in the label's font now, so that its size is right before the first paint.
    laid.prepare(QTransform(), font);
    return cache.emplace(text, std::move(laid)).first->second;
}

void ChartSurface::paintLabels(QPainter& painter, const QRectF& chartArea, double scale) const
{
    if (!scene_.labels)
        return;
    const xhc::Rect area = toRect(chartArea.toAlignedRect());
    // Both values are in chart units. At scale 0.5 one pixel covers 2 units, and the minimum text
    // height in units doubles.
    const double unitsPerPixel = 1.0 / scale, minFont = kMinTextPixels / scale;
    // With lines between them, the backgrounds go first and the texts over the lines.
    const bool linesBetween = !scene_.underTextLines.empty();
    if (linesBetween) {
        // The backgrounds need no text: a font no text reaches leaves them unwritten.
        const double noText = std::numeric_limits<double>::infinity();
        scene_.labels->forEachSampled(area, unitsPerPixel, noText, [&](const xhc::ChartLabel& l) {
            if (l.opaque)
                painter.fillRect(toQRect(l.rect), toQColor(l.background));
        });
        painter.setRenderHint(QPainter::Antialiasing, false);
        paintLines(painter, scene_.underTextLines);
    }
    int currentHeight = -1;
    bool currentBold = false;
    TextCache* cache = nullptr;
    QFont font;
    QRgb currentPen = 0;
    bool penSet = false;
    std::vector<SmallText> small;
    scene_.labels->forEachSampled(area, unitsPerPixel, minFont, [&](const xhc::ChartLabel& label) {
        const QRect r = toQRect(label.rect);
        if (label.opaque && !linesBetween)
            painter.fillRect(r, toQColor(label.background));
        if (label.text.empty())
            return;
        const double pixels = label.fontHeight * scale;
        // A clipped label is dropped below kMinTextPixels. An unclipped label below its readable
        // size, min(fontHeight, kReadableTextPixels), is queued for paintReadableTexts instead.
        // For example, a 12-unit font at scale 0.5 is 6 pixels high, so it is queued whenever its
        // readable size exceeds 6.
        if (label.clip ? pixels < kMinTextPixels
                       : pixels < std::min(label.fontHeight, kReadableTextPixels)) {
            if (!label.clip)
                small.push_back({label.rect, label.fontHeight, label.bold, label.textColor,
                                 label.text});
            return;
        }
        // The font and the cache change only when the height or weight differs from the previous
        // label, so runs of similar labels share one setFont call.
        if (label.fontHeight != currentHeight || label.bold != currentBold || !cache) {
            font = chartFont(label.fontHeight, label.bold);
            painter.setFont(font);
            currentHeight = label.fontHeight;
            currentBold = label.bold;
            cache = &texts_[{label.fontHeight, label.bold}];
        }
        // The pen is set only when the text colour changes, or on the first label drawn.
        const QRgb pen = toQColor(label.textColor).rgb();
        if (!penSet || pen != currentPen) {
            painter.setPen(QColor::fromRgb(pen));
            currentPen = pen;
            penSet = true;
        }
        // One line is drawn from its prepared glyphs; several lines take the full text layout.
        // A clipped label shows its whole text or none: a number cut at a digit is misread.
        if (label.text.find('\n') == std::string::npos) {
            const QStaticText& laid = laidOut(*cache, label.text, font);
            const QSizeF size = laid.size();
            // A clipped label wider than its rect draws nothing.
            if (label.clip && size.width() > r.width())
                return;
            const QPointF at = label.centred
                                   ? QPointF(r.left() + (r.width() - size.width()) / 2,
                                             r.top() + (r.height() - size.height()) / 2)
                                   : QPointF(r.topLeft());
            painter.drawStaticText(at, laid);
            return;
        }
        const QString text = QString::fromStdString(label.text);
        if (label.clip && painter.fontMetrics().horizontalAdvance(text) > r.width())
            return;
        const int flags = (label.centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop)) |
                          (label.clip ? 0 : Qt::TextDontClip);
        painter.drawText(r, flags, text);
    });
    // Queued small texts are drawn last, so they lie over every normally sized text.
    paintReadableTexts(painter, small);
}

void ChartSurface::paintReadableTexts(QPainter& painter,
                                      const std::vector<SmallText>& small) const
{
    if (small.empty())
        return;
    // The view is saved and the painter reset, so boxes are placed and texts drawn in device
    // pixels at their readable size whatever the zoom.
    const QTransform view = painter.transform();
    painter.save();
    painter.resetTransform();
    // The boxes placed so far, found through a grid of 32-pixel squares.
    constexpr double kSquare = 32;
    std::vector<QRectF> placed;
    std::unordered_map<long long, std::vector<std::size_t>> squares;
    // Visits each 32-pixel grid square that a box touches and stops when visit returns false; a
    // box spanning x 70 to 100 lies in columns 2 and 3. The key packs the row into the high 32
    // bits and the column into the low 32 bits.
    const auto squaresOf = [&](const QRectF& box, const auto& visit) {
        const long long x0 = static_cast<long long>(std::floor(box.left() / kSquare));
        const long long x1 = static_cast<long long>(std::floor(box.right() / kSquare));
        const long long y0 = static_cast<long long>(std::floor(box.top() / kSquare));
        const long long y1 = static_cast<long long>(std::floor(box.bottom() / kSquare));
        for (long long y = y0; y <= y1; ++y)
            for (long long x = x0; x <= x1; ++x)
                if (!visit((y << 32) ^ (x & 0xffffffffLL)))
                    return false;
        return true;
    };
    int currentHeight = -1;
    bool currentBold = false;
    // Labels painted later lie on top: they are placed first.
    for (auto it = small.rbegin(); it != small.rend(); ++it) {
        const SmallText& label = *it;
        const int pixels = std::min(label.fontHeight, kReadableTextPixels);
        // The label's box is its text's box: grown to the readable size about its centre.
        const QRectF cell = toQRect(label.rect);
        // The label's rect is scaled by pixels / fontHeight, giving the size its text occupies
        // when drawn at pixels.
        const QSizeF size = cell.size() * (pixels / double(std::max(1, label.fontHeight)));
        const QPointF centre = view.map(cell.center());
        QRectF box(centre - QPointF(size.width() / 2, size.height() / 2), size);
        // The overlap test uses the box widened by one pixel on each side, so placed texts keep a
        // gap of at least one pixel.
        const QRectF room = box.adjusted(-1, -1, 1, 1);
        const bool free = squaresOf(room, [&](long long key) {
            const auto found = squares.find(key);
            if (found == squares.end())
                return true;
            for (std::size_t i : found->second)
                if (placed[i].intersects(room))
                    return false;
            return true;
        });
        // A text that overlaps one placed earlier is skipped, not moved.
        if (!free)
            continue;
        placed.push_back(box);
        squaresOf(box, [&](long long key) {
            squares[key].push_back(placed.size() - 1);
            return true;
        });
        if (pixels != currentHeight || label.bold != currentBold) {
            painter.setFont(chartFont(pixels, label.bold));
            currentHeight = pixels;
            currentBold = label.bold;
        }
        painter.setPen(toQColor(label.color));
        painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, QString::fromStdString(label.text));
    }
    painter.restore();
}

// The order sets the layering: lines first, then ellipses outlined without fill, then labels with
// their backgrounds and texts, and finally overlay lines on top.
void ChartSurface::paintScene(QPainter& painter, const QRectF& chartArea, double scale) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintLines(painter, scene_.lines);
    painter.setBrush(Qt::NoBrush);
    for (const xhc::ChartEllipse& e : scene_.ellipses) {
        QPen pen(toQColor(e.color));
        pen.setWidth(e.width);
        painter.setPen(pen);
        painter.drawEllipse(toQRect(e.bounds));
    }
    paintLabels(painter, chartArea, scale);
    if (!scene_.overlayLines.empty()) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        paintLines(painter, scene_.overlayLines);
    }
}

// Paints chartArea at the given scale with its top-left corner at the painter's origin,
// independent of the widget's view. The clip keeps everything outside chartArea off the output.
void ChartSurface::renderChart(QPainter& painter, const QRectF& chartArea, double scale) const
{
    painter.save();
    painter.fillRect(QRectF(QPointF(0, 0), chartArea.size() * scale),
                     toQColor(scene_.background));
    painter.setTransform(QTransform(scale, 0, 0, scale, -chartArea.left() * scale,
                                    -chartArea.top() * scale),
                         true);
    painter.setClipRect(chartArea, Qt::IntersectClip);
    paintSceneAndFigures(painter, chartArea, scale);
    painter.restore();
}

void ChartSurface::render(QPainter& painter, const QRect& area) const
{
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, toQColor(scene_.background));
    painter.setTransform(viewTransform(), true);
    // The exposed area, mapped back into chart units, tells paintLabels which labels to sample.
    const QRectF chartArea = viewTransform().inverted().mapRect(QRectF(area));
    paintSceneAndFigures(painter, chartArea, scale_);
    painter.restore();
}

void ChartSurface::paintSceneAndFigures(QPainter& painter, const QRectF& chartArea,
                                        double scale) const
{
    paintScene(painter, chartArea, scale);
    // Figures map themselves through the view (paintFigure), so the painter is reset first.
    const QTransform view = painter.transform();
    painter.resetTransform();
    for (const DrawnFigure& f : figures_)
        paintFigure(painter, f, view);
}

QImage ChartSurface::toImage() const
{
    // The image has the widget's size, one pixel per logical pixel, and shows the current view.
    QImage image(size(), QImage::Format_RGB32);
    QPainter painter(&image);
    render(painter, rect());
    return image;
}

void ChartSurface::paintEvent(QPaintEvent* event)
{
    const qreal dpr = devicePixelRatioF();
    // The layer is rebuilt when it is stale or when the size or pixel ratio has changed; a 400 ×
    // 300 widget at ratio 2 has an 800 × 600 layer. Only the exposed rect is then copied, with its
    // source rect scaled by the ratio.
    if (!layerValid_ || layer_.size() != size() * dpr || layer_.devicePixelRatio() != dpr) {
        if (layer_.size() != size() * dpr)
            layer_ = QImage(size() * dpr, QImage::Format_RGB32);
        layer_.setDevicePixelRatio(dpr);
        QPainter layerPainter(&layer_);
        render(layerPainter, rect());
        layerValid_ = true;
    }
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area, layer_,
                      QRectF(QPointF(area.topLeft()) * dpr, QSizeF(area.size()) * dpr));
    // The rubber band is not part of the layer, so moving it repaints from the cached image
    // without rendering the chart again.
    if (rubberBand_) {
        painter.setClipRect(area);
        paintFigure(painter, *rubberBand_, viewTransform());
    }
}

// ---- figures ----

void ChartSurface::paintFigure(QPainter& painter, const DrawnFigure& drawn,
                               const QTransform& view) const
{
    const QPaintEngine* engine = painter.paintEngine();
    const bool raster = engine && engine->type() == QPaintEngine::Raster;
    const QPaintDevice* device = painter.device();
    // The pixel path needs the raster engine, a view that is a pure translation by whole pixels,
    // and a device pixel ratio of 1.
    if (raster && view.type() <= QTransform::TxTranslate && device &&
        device->devicePixelRatio() == 1.0 && view.dx() == std::round(view.dx()) &&
        view.dy() == std::round(view.dy())) {
        // At 100 % the figure takes exactly the pixels the figure tools have always XORed.
        const int dx = static_cast<int>(view.dx()), dy = static_cast<int>(view.dy());
        // clip is the device area expressed in chart coordinates. Subtracting its corner moves
        // strokes into device pixels, so with dx 10, chart x 5 becomes device x 15.
        const QRect clip = QRect(0, 0, device->width(), device->height()).translated(-dx, -dy);
        xhc::Figure shifted = drawn.figure;
        for (xhc::Stroke& st : shifted) {
            st.a = {st.a.x - clip.left(), st.a.y - clip.top()};
            st.b = {st.b.x - clip.left(), st.b.y - clip.top()};
        }
        const std::vector<xhc::Point> pixels =
            xhc::figurePixels(shifted, drawn.width, clip.width(), clip.height());
        QPolygon points;
        points.reserve(static_cast<int>(pixels.size()));
        for (const xhc::Point p : pixels)
            points << QPoint(p.x, p.y);
        painter.save();
        painter.resetTransform();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(toQColor(drawn.color), 0));
        painter.drawPoints(points);
        painter.restore();
        return;
    }
    // The strokes are laid out in device pixels and filled once as one outline, so that where
    // they cross no pixel is XORed twice. Pixel (x, y) of the chart has its centre at
    // (x + 0.5, y + 0.5).
    const double scale = std::sqrt(std::abs(view.determinant()));
    const auto at = [&](xhc::Point p) { return view.map(QPointF(p.x + 0.5, p.y + 0.5)); };
    QPainterPath centreLines;
    for (const xhc::Stroke& s : drawn.figure) {
        const QPointF a = at(s.a), b = at(s.b);
        switch (s.kind) {
        case xhc::Stroke::Line:
            centreLines.moveTo(a);
            centreLines.lineTo(b);
            break;
        case xhc::Stroke::Box:
            centreLines.addRect(QRectF(a, b).normalized());
            break;
        case xhc::Stroke::Oval:
            centreLines.addEllipse(QRectF(a, b).normalized());
            break;
        }
    }
    // The stroke width follows the zoom but never falls below one device pixel; width 1 at scale
    // 0.5 stays 1.
    const double width = std::max(1.0, std::max(1, drawn.width) * scale);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(drawn.width > 1 ? Qt::RoundCap : Qt::SquareCap);
    stroker.setJoinStyle(drawn.width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    QPainterPath outline = stroker.createStroke(centreLines);
    outline.setFillRule(Qt::WindingFill);
    // simplified merges the overlapping pieces into one outline under the winding rule.
    outline = outline.simplified();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    if (raster) {
        // XORed as the figure tools always drew: the colour shows on the money-green ground.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setBrush(toQColor(drawn.color));
    } else {
        // Vector files and printers cannot XOR: the colour the figure shows on the ground.
        const xhc::Rgb g = scene_.background;
        // The XOR result is computed here instead. For example, red (255, 0, 0) on a (0, 128, 0)
        // ground becomes (255, 128, 0).
        painter.setBrush(QColor(drawn.color.r ^ g.r, drawn.color.g ^ g.g, drawn.color.b ^ g.b));
    }
    painter.drawPath(outline);
    painter.restore();
}

xhc::Point ChartSurface::chartPointAt(QPointF widgetPoint) const
{
    const QPointF c = toChart(widgetPoint);
    // floor rounds negative positions down, so -0.5 falls in pixel -1 rather than 0.
    return {static_cast<int>(std::floor(c.x())), static_cast<int>(std::floor(c.y()))};
}

xhc::Point ChartSurface::figureCentre() const
{
    if (scene_.figureCentre)
        return *scene_.figureCentre;
    // Without a centre given by the scene, the centre of the size the chart was built at is used.
    const QSize built = builtSize_.isValid() ? builtSize_ : size();
    return xhc::imageCentre(built.width(), built.height());
}

void ChartSurface::addFigure(DrawnFigure figure)
{
    figures_.push_back(std::move(figure));
    dropLayer();
}

bool ChartSurface::removeLastFigure()
{
    if (figures_.empty())
        return false;
    figures_.pop_back();
    dropLayer();
    return true;
}

void ChartSurface::clearFigures()
{
    figures_.clear();
    dropLayer();
}

// ---- hints ----

std::optional<xhc::ChartLabel> ChartSurface::hintAt(QPoint p) const
{
    if (!scene_.labels)
        return std::nullopt;
    // The pointer is taken at the centre of its pixel before being mapped into the chart.
    const QPointF c = toChart(QPointF(p) + QPointF(0.5, 0.5));
    auto label = scene_.labels->labelAt(
        {static_cast<int>(std::floor(c.x())), static_cast<int>(std::floor(c.y()))});
    if (!label || !label->showHint || label->hint.empty())
        return std::nullopt;
    return label;
}

bool ChartSurface::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // Every tooltip event is consumed: a label with a hint shows it, and otherwise any open
        // tooltip is hidden.
        if (auto label = hintAt(help->pos()))
            QToolTip::showText(help->globalPos(), QString::fromStdString(label->hint), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

// ---- figure drags ----

void ChartSurface::mousePressEvent(QMouseEvent* event)
{
    // A drag starts only with the left button, and only when pen_ is set and returns a pen. The
    // press is passed on to QWidget in every case.
    if (event->button() == Qt::LeftButton && pen_ && pen_()) {
        dragging_ = true;
        dragStart_ = chartPointAt(event->position());
        rubberBand_.reset();
    }
    QWidget::mousePressEvent(event);
}

void ChartSurface::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_) {
        if (const std::optional<FigurePen> pen = pen_ ? pen_() : std::nullopt) {
            // Tools anchored at the centre draw from figureCentre wherever the drag began.
            const xhc::Point anchor =
                xhc::anchoredAtCentre(pen->tool) ? figureCentre() : dragStart_;
            DrawnFigure band{xhc::makeFigure(pen->tool, anchor, chartPointAt(event->position()),
                                             pen->rays),
                             pen->color, pen->width};
            rubberBand_ = std::move(band);
            update();
        }
        // While a drag is active, moves are consumed even if the pen is no longer available.
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void ChartSurface::mouseReleaseEvent(QMouseEvent* event)
{
    if (dragging_ && event->button() == Qt::LeftButton) {
        dragging_ = false;
        // A click without a move still counts as a figure (an empty one), as it always did.
        DrawnFigure done = rubberBand_ ? std::move(*rubberBand_) : DrawnFigure{};
        rubberBand_.reset();
        addFigure(std::move(done));
        // The signal is emitted only after the figure has been stored in figures_ and the layer
        // dropped.
        emit figureAdded();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
