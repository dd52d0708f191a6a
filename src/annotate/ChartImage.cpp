#include "annotate/ChartImage.h"

#include "annotate/snapshot_history.h"
#include "common/AppContext.h"
#include "common/ChartSurface.h"
#include "common/ToolPage.h"
#include "common/text_file.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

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

ChartImage::ChartImage(AppContext& context, const QString& name, ChartSurface* surface,
                       QWidget* parent)
    : QWidget(parent), context_(context), surface_(surface)
{
    setObjectName(name);
    setAutoFillBackground(false);
    connectSurface();
}

void ChartImage::connectSurface()
{
    ChartSurface* s = surface_;
    if (!s)
        return;
    // The surface draws with the window's tool, colour and width, whatever page chose them.
    s->setFigurePen([this]() -> std::optional<ChartSurface::FigurePen> {
        const std::optional<xhc::FigureTool> tool = currentTool();
        if (!tool)
            return std::nullopt;
        const DrawingState& drawing = context_.drawing();
        return ChartSurface::FigurePen{*tool, drawing.penColor(), drawing.penWidth(),
                                       drawing.drawRays()};
    });
    connect(s, &ChartSurface::figureAdded, this, &ChartImage::figureDrawn, Qt::UniqueConnection);
}

void ChartImage::figureDrawn()
{
    history().advance();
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

bool ChartImage::flattenChart()
{
    // Over a surface the figures are drawn on the live chart: nothing is flattened, and the
    // hints, the line mode and the labels stay.
    if (surface_ || isFlattened())
        return true;
    ensurePicture();
    if (isHidden())
        show();
    raise();
    flattened_ = true;
    return ToolPage::guarded([&] { history().saveCurrent(constViewOf(picture_)); });
}

void ChartImage::undoSnapshot()
{
    if (surface_) {
        if (history().stepBack())
            surface_->removeLastFigure();
        return;
    }
    ToolPage::guarded([&] {
        if (std::optional<xhc::Raster> previous = history().undo())
            setPicture(toQImage(*previous));
    });
}

QSize ChartImage::wholeSize() const
{
    if (const ChartSurface* s = surface_)
        return s->wholeChartArea().toAlignedRect().size();
    if (!picture_.isNull())
        return picture_.size();
    return size();
}

void ChartImage::renderWhole(QPainter& painter, double scale) const
{
    if (const ChartSurface* s = surface_) {
        s->renderChart(painter, s->wholeChartArea().toAlignedRect(), scale);
        return;
    }
    painter.save();
    painter.scale(scale, scale);
    if (picture_.isNull())
        painter.fillRect(QRect(QPoint(0, 0), size()), palette().color(backgroundRole()));
    else
        painter.drawImage(QPoint(0, 0), picture_);
    painter.restore();
}

QImage ChartImage::wholeImage(double scale) const
{
    // A picture of a wheel of 30 large circles would be some 5000 pixels square at 100 %: the
    // longer side of a saved picture is kept to kMaxPictureSide.
    const QSize whole = wholeSize();
    const int longer = std::max(whole.width(), whole.height());
    if (longer * scale > kMaxPictureSide)
        scale = double(kMaxPictureSide) / longer;
    const QSize pixels = (QSizeF(whole) * scale).toSize();
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderWhole(painter, scale);
    return image;
}

namespace {

QByteArray vectorFile(const ChartImage& image, xhc::ChartFileFormat format, const QString& path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QSize size = image.wholeSize();
    if (format == xhc::ChartFileFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(96);
        svg.setTitle(QFileInfo(path).completeBaseName());
        svg.setDescription(QStringLiteral("星衡策"));
        QPainter painter(&svg);
        image.renderWhole(painter, 1.0);
    } else {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(96);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setPageSize(QPageSize(QSizeF(size) * 72.0 / 96.0, QPageSize::Point));
        pdf.setTitle(QFileInfo(path).completeBaseName());
        pdf.setCreator(QStringLiteral("星衡策"));
        QPainter painter(&pdf);
        const double scale = std::min(pdf.width() / double(size.width()),
                                      pdf.height() / double(size.height()));
        image.renderWhole(painter, scale);
    }
    return bytes;
}

} // namespace

bool ChartImage::saveChart(const QString& path, xhc::ChartFileFormat format, double pngScale)
{
    return ToolPage::guarded([&] {
        const std::string file = QFile::encodeName(path).toStdString();
        switch (format) {
        case xhc::ChartFileFormat::Bmp: {
            const QImage picture = wholeImage();
            xhc::writeBmpFile(file, constViewOf(picture));
            break;
        }
        case xhc::ChartFileFormat::Png: {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "png");
            // zlib's fastest level: a whole chart may be millions of pixels.
            writer.setQuality(80);
            if (!writer.write(wholeImage(pngScale)))
                throw xhc::FileError("Cannot write file \"" + path.toStdString() +
                                     "\". The picture is too large.");
            xhc::writeFileAtomic(file, std::string_view(bytes.constData(), bytes.size()));
            break;
        }
        case xhc::ChartFileFormat::Svg:
        case xhc::ChartFileFormat::Pdf: {
            const QByteArray bytes = vectorFile(*this, format, path);
            xhc::writeFileAtomic(file, std::string_view(bytes.constData(), bytes.size()));
            break;
        }
        }
    });
}

void ChartImage::printChart(QPrinter& printer) const
{
    QPainter painter(&printer);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const QSize size = wholeSize();
    const double scale = std::min(page.width() / size.width(), page.height() / size.height());
    renderWhole(painter, scale);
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
    return xhc::figureToolFromCode(context_.drawing().tool());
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
    const DrawingState& drawing = context_.drawing();
    next.figure = xhc::makeFigure(*tool, next.anchor, next.pointer, drawing.drawRays());
    next.color = xorValue(drawing.penColor());
    next.width = drawing.penWidth();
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
    ToolPage::guarded([&] { history().saveNext(constViewOf(picture_)); });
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
