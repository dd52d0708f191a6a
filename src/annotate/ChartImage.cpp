/*
 * Saves and prints the whole chart with its figures, and ties the chart surface's drawing to the
 * shared drawing state and to an undo history. One drawing path, renderWhole, feeds every output:
 * wholeImage rasterizes it for BMP and PNG, vectorFile paints it into an in-memory SVG or PDF, and
 * printChart scales it to the printer page. Each file is built completely in memory before it is
 * handed to writeBmpFile or writeFileAtomic. The surface's figureAdded signal advances the
 * history, and undoSnapshot steps the history back and removes the newest figure together.
 */
#include "annotate/ChartImage.h"

#include "annotate/SaveFileDialog.h"
#include "annotate/bitmap.h"
#include "annotate/snapshot_history.h"
#include "common/AppContext.h"
#include "common/ChartSurface.h"
#include "common/ToolPage.h"
#include "common/text_file.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>
#include <QPainter>

#include <algorithm>

namespace {

// Views a 32-bit image as rows of uint32 pixels, with the stride counted in pixels as bytesPerLine
// / 4: an RGB32 image 1000 pixels wide with 4000 bytes per line gives a stride of 1000. The image
// must hold 32 bits per pixel, which the Format_RGB32 of wholeImage gives.
xhc::ConstPixelView constViewOf(const QImage& image)
{
    return {reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(),
            image.height(), image.bytesPerLine() / 4};
}

} // namespace

ChartImage::ChartImage(AppContext& context, const QString& name, ChartSurface* surface,
                       QWidget* parent)
    : QWidget(parent), context_(context), surface_(surface)
{
    // Set before anything calls history(), which looks the undo history up by this object name
    // each time.
    setObjectName(name);
    // The surface draws with the window's tool, colour and width, whatever page chose them.
    surface_->setFigurePen([this]() -> std::optional<ChartSurface::FigurePen> {
        // Read at every call, so a tool, colour or width chosen after construction applies to the
        // next figure drawn.
        const DrawingState& drawing = context_.drawing();
        const std::optional<xhc::FigureTool> tool = xhc::figureToolFromCode(drawing.tool());
        // A tool code that maps to no figure tool gives the surface no pen.
        if (!tool)
            return std::nullopt;
        return ChartSurface::FigurePen{*tool, drawing.penColor(), drawing.penWidth(),
                                       drawing.drawRays()};
    });
    connect(surface_, &ChartSurface::figureAdded, this, &ChartImage::figureDrawn);
}

void ChartImage::figureDrawn()
{
    history().advance();
}

xhc::SnapshotHistory& ChartImage::history() const
{
    return context_.snapshotHistory(objectName());
}

void ChartImage::undoSnapshot()
{
    // The figure is removed only when the history could step back, so the surface loses no more
    // figures than the history counted.
    if (history().stepBack())
        surface_->removeLastFigure();
}

QSize ChartImage::wholeSize() const
{
    return surface_->wholeChartArea().toAlignedRect().size();
}

void ChartImage::renderWhole(QPainter& painter, double scale) const
{
    surface_->renderChart(painter, surface_->wholeChartArea().toAlignedRect(), scale);
}

QImage ChartImage::wholeImage(double scale) const
{
    // A picture of a wheel of 30 large circles would be some 5000 pixels square at 100 %: the
    // longer side of a saved picture is kept to kMaxPictureSide.
    const QSize whole = wholeSize();
    const int longer = std::max(whole.width(), whole.height());
    // Worked case: a 5000 by 3000 chart at scale 1 gives 5000 > 4096, so the scale becomes 4096 /
    // 5000 = 0.8192 and the image is 4096 by 2457 pixels.
    if (longer * scale > kMaxPictureSide)
        scale = double(kMaxPictureSide) / longer;
    const QSize pixels = (QSizeF(whole) * scale).toSize();
    // At least one pixel each way, so an empty chart still gives a usable image; the white fill is
    // needed because a new QImage holds undefined pixels.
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
        // The painter lives only inside this branch, so it ends and the generator finishes writing
        // into the buffer before the bytes are returned.
        QPainter painter(&svg);
        image.renderWhole(painter, 1.0);
    } else {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(96);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        // The page is the chart's pixel size at 96 dpi expressed in points: a chart of 960 by 480
        // pixels gives a page of 720 by 360 points.
        pdf.setPageSize(QPageSize(QSizeF(size) * 72.0 / 96.0, QPageSize::Point));
        pdf.setTitle(QFileInfo(path).completeBaseName());
        pdf.setCreator(QStringLiteral("星衡策"));
        QPainter painter(&pdf);
        // pdf.width() and height() are in device pixels at the 96 dpi set above, so this scale
        // comes out near 1; taking the smaller ratio keeps the aspect ratio and the whole chart on
        // the page.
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
        // encodeName turns the path into the local file-system encoding that the std::string file
        // functions take.
        const std::string file = QFile::encodeName(path).toStdString();
        switch (format) {
        case xhc::ChartFileFormat::Bmp: {
            // BMP uses scale 1, still capped at kMaxPictureSide by wholeImage.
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
            // The PNG is encoded into memory first, so a failed encode throws before any file is
            // touched and only complete bytes reach writeFileAtomic.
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
    // The smaller of the two ratios fits the whole chart on one page without stretching it.
    const double scale = std::min(page.width() / size.width(), page.height() / size.height());
    renderWhole(painter, scale);
}

void ChartImage::chooseFileAndSave()
{
    SaveFileChooser& dialogs = saveFileChooser();
    std::optional<QString> chosen = dialogs.chooseSaveFile(
        window(), tr("PNG 图片 (*.png);;BMP 位图 (*.bmp);;SVG 矢量图 (*.svg);;PDF 文档 (*.pdf)"),
        context_.lastChartSaveName);
    // A cancelled dialog changes nothing, not even the remembered name.
    if (!chosen)
        return;
    // chartFileName gives the path to use and the format it implies; that format picks the branch
    // taken in saveChart.
    const xhc::ChartFileName name = xhc::chartFileName(chosen->toStdString());
    const QString path = QString::fromStdString(name.path);
    double scale = 1.0;
    if (name.format == xhc::ChartFileFormat::Png) {
        const std::optional<double> chosenScale = dialogs.choosePngScale(window());
        // Cancelling the resolution dialog cancels the whole save.
        if (!chosenScale)
            return;
        scale = *chosenScale;
    }
    // Remembered before saving, so the next dialog starts from this name even when the save fails.
    context_.lastChartSaveName = path;
    saveChart(path, name.format, scale);
}

void ChartImage::choosePrinterAndPrint()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("星衡策"));
    if (saveFileChooser().choosePrinter(window(), printer))
        printChart(printer);
}
