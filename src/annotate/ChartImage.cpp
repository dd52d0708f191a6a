#include "annotate/ChartImage.h"

#include "annotate/snapshot_history.h"
#include "common/AppContext.h"
#include "common/Messages.h"
#include "common/text_file.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {

xhc::PixelView viewOf(QImage& image)
{
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
            image.bytesPerLine() / 4};
}

xhc::ConstPixelView constViewOf(const QImage& image)
{
    return {reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(),
            image.height(), image.bytesPerLine() / 4};
}

QImage toQImage(const xhc::Raster& raster)
{
    return QImage(reinterpret_cast<const uchar*>(raster.pixels.data()), raster.width, raster.height,
                  raster.width * 4, QImage::Format_RGB32)
        .copy();
}

// 0x00RRGGBB of the pen colour, the value XORed into the picture's pixels.
std::uint32_t xorValue(xhc::Rgb color)
{
    return (std::uint32_t(color.r) << 16) | (std::uint32_t(color.g) << 8) | color.b;
}

} // namespace

ChartImage::ChartImage(AppContext& context, const QString& name, QWidget* surface, LabelSet labels,
                       QWidget* parent)
    : QWidget(parent), context_(context), surface_(surface), labels_(labels)
{
    setObjectName(name);
    setAutoFillBackground(false);
}

void ChartImage::setSurface(QWidget* surface, LabelSet labels)
{
    surface_ = surface;
    labels_ = labels;
}

void ChartImage::setPicture(const QImage& picture)
{
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    picture_.setDevicePixelRatio(1.0);
    update();
}

bool ChartImage::isFlattened() const
{
    return flattened_ && !isHidden() && !picture_.isNull();
}

void ChartImage::setVisible(bool visible)
{
    if (!visible) {
        // A chart command hides the image before it draws: the picture is no longer the chart.
        flattened_ = false;
        dragging_ = false;
        previous_.reset();
    }
    QWidget::setVisible(visible);
}

xhc::SnapshotHistory& ChartImage::history() const
{
    return context_.snapshotHistory(objectName());
}

void ChartImage::syncCounter()
{
    context_.state.snapshotCounter = history().counter();
}

bool ChartImage::flattenChart()
{
    if (isFlattened())
        return true;
    if (surface_) {
        if (surface_->parentWidget() == parentWidget())
            setGeometry(surface_->geometry());
        QImage shot = surface_->grab().toImage();
        if (shot.size() != surface_->size())
            shot = shot.scaled(surface_->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        setPicture(shot);
        if (surface_->isVisible())
            surface_->hide();
    } else {
        ensurePicture();
    }
    if (isHidden())
        show();
    raise();
    if (labels_ == LabelSet::RunChart)
        context_.state.runChartLabelCount = 0;
    else if (labels_ == LabelSet::RingChart)
        context_.state.ringChartLabelCount = 0;
    flattened_ = true;
    context_.state.chartFlattened = true;
    emit chartFlattened();
    try {
        history().saveCurrent(constViewOf(picture_));
    } catch (const xhc::FileError& e) {
        messages().error(QString::fromStdString(e.what()));
        syncCounter();
        return false;
    }
    syncCounter();
    return true;
}

void ChartImage::undoSnapshot()
{
    try {
        if (std::optional<xhc::Raster> previous = history().undo())
            setPicture(toQImage(*previous));
    } catch (const xhc::FileError& e) {
        messages().error(QString::fromStdString(e.what()));
    }
    syncCounter();
}

bool ChartImage::savePicture(const QString& path)
{
    ensurePicture();
    try {
        xhc::writeBmpFile(path.toStdString(), constViewOf(picture_));
    } catch (const xhc::FileError& e) {
        messages().error(QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

void ChartImage::ensurePicture()
{
    // An image that never held a chart (the nine-by-nine image) starts as a blank bitmap of its
    // own size in its background colour.
    if (!picture_.isNull() || width() <= 0 || height() <= 0)
        return;
    picture_ = QImage(size(), QImage::Format_RGB32);
    picture_.fill(palette().color(backgroundRole()));
}

std::optional<xhc::FigureTool> ChartImage::currentTool() const
{
    return xhc::figureToolFromCode(context_.state.drawTool);
}

QRect ChartImage::xorDraw(const DrawnFigure& drawn)
{
    const xhc::Rect r = xhc::xorFigure(viewOf(picture_), drawn.figure, drawn.color, drawn.width);
    return QRect(r.left, r.top, r.width, r.height);
}

void ChartImage::mousePressEvent(QMouseEvent* event)
{
    // The right button belongs to the popup menu.
    if (event->button() == Qt::RightButton || !currentTool()) {
        QWidget::mousePressEvent(event);
        return;
    }
    ensurePicture();
    dragging_ = true;
    dragStart_ = {event->position().toPoint().x(), event->position().toPoint().y()};
    previous_.reset();
}

void ChartImage::mouseMoveEvent(QMouseEvent* event)
{
    const std::optional<xhc::FigureTool> tool = currentTool();
    if (!dragging_ || !tool || picture_.isNull())
        return;
    const QPoint pos = event->position().toPoint();
    DrawnFigure next;
    next.anchor = xhc::anchoredAtCentre(*tool)
                      ? xhc::imageCentre(picture_.width(), picture_.height())
                      : dragStart_;
    next.pointer = {pos.x(), pos.y()};
    if (previous_ && previous_->anchor == next.anchor && previous_->pointer == next.pointer)
        return;
    next.figure = xhc::makeFigure(*tool, next.anchor, next.pointer, context_.state.drawRays);
    next.color = xorValue(context_.state.penColor);
    next.width = context_.state.penWidth;
    QRect changed = xorDraw(next);
    // Drawing the previous figure again in XOR takes it off the picture.
    if (previous_)
        changed |= xorDraw(*previous_);
    previous_ = std::move(next);
    if (!changed.isEmpty())
        update(changed);
}

void ChartImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton || !dragging_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    previous_.reset();
    if (currentTool())
        saveNextSnapshot();
}

void ChartImage::saveNextSnapshot()
{
    try {
        history().saveNext(constViewOf(picture_));
    } catch (const xhc::FileError& e) {
        messages().error(QString::fromStdString(e.what()));
    }
    syncCounter();
}

void ChartImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    if (picture_.isNull()) {
        painter.fillRect(area, palette().color(backgroundRole()));
        return;
    }
    painter.drawImage(area.topLeft(), picture_, area);
    if (picture_.width() < width() || picture_.height() < height()) {
        const QRegion rest = QRegion(area) - QRegion(QRect(QPoint(0, 0), picture_.size()));
        for (const QRect& r : rest)
            painter.fillRect(r, palette().color(backgroundRole()));
    }
}
