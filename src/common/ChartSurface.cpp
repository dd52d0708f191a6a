#include "common/ChartSurface.h"

#include "common/QtHelpers.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QToolTip>

ChartSurface::ChartSurface(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartSurface::setScene(xhc::ChartScene scene)
{
    scene_ = std::move(scene);
    drawingCache_ = QImage();
    update();
}

void ChartSurface::labelsChanged()
{
    update();
}

void ChartSurface::addOverlayLine(const xhc::ChartLine& line)
{
    scene_.overlayLines.push_back(line);
    update();
}

void ChartSurface::clear()
{
    const xhc::Rgb background = scene_.background;
    scene_ = xhc::ChartScene{};
    scene_.background = background;
    drawingCache_ = QImage();
    update();
}

bool ChartSurface::isEmpty() const
{
    return scene_.lines.empty() && scene_.ellipses.empty() && scene_.overlayLines.empty() &&
           scene_.underTextLines.empty() &&
           (!scene_.labels || scene_.labels->count() == 0);
}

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

void ChartSurface::paintDrawing(QPainter& painter) const
{
    painter.fillRect(rect(), toQColor(scene_.background));
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintLines(painter, scene_.lines);
    painter.setBrush(Qt::NoBrush);
    for (const xhc::ChartEllipse& e : scene_.ellipses) {
        QPen pen(toQColor(e.color));
        pen.setWidth(e.width);
        painter.setPen(pen);
        painter.drawEllipse(toQRect(e.bounds));
    }
}

void ChartSurface::paintLabels(QPainter& painter, const QRect& area) const
{
    if (!scene_.labels)
        return;
    // With lines between them, the backgrounds go first and the texts over the lines.
    const bool linesBetween = !scene_.underTextLines.empty();
    if (linesBetween) {
        scene_.labels->forEachIn(toRect(area), [&](const xhc::ChartLabel& label) {
            if (label.opaque)
                painter.fillRect(toQRect(label.rect), toQColor(label.background));
        });
        painter.setRenderHint(QPainter::Antialiasing, false);
        paintLines(painter, scene_.underTextLines);
    }
    QFont font = painter.font();
    int currentHeight = -1;
    bool currentBold = false;
    scene_.labels->forEachIn(toRect(area), [&](const xhc::ChartLabel& label) {
        const QRect r = toQRect(label.rect);
        if (label.opaque && !linesBetween)
            painter.fillRect(r, toQColor(label.background));
        if (label.text.empty())
            return;
        if (label.fontHeight != currentHeight || label.bold != currentBold) {
            font = chartFont(label.fontHeight, label.bold);
            painter.setFont(font);
            currentHeight = label.fontHeight;
            currentBold = label.bold;
        }
        // A clipped label shows its whole text or none: a number cut at a digit is misread.
        if (label.clip && painter.fontMetrics().horizontalAdvance(qs(label.text)) > r.width())
            return;
        painter.setPen(toQColor(label.textColor));
        const int flags = (label.centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop)) |
                          (label.clip ? 0 : Qt::TextDontClip);
        painter.drawText(r, flags, QString::fromStdString(label.text));
    });
}

void ChartSurface::render(QPainter& painter, const QRect& area) const
{
    painter.save();
    painter.setClipRect(area);
    paintDrawing(painter);
    paintLabels(painter, area);
    paintOverlay(painter);
    painter.restore();
}

QImage ChartSurface::toImage() const
{
    QImage image(size(), QImage::Format_RGB32);
    QPainter painter(&image);
    render(painter, rect());
    return image;
}

void ChartSurface::paintEvent(QPaintEvent* event)
{
    const qreal dpr = devicePixelRatioF();
    if (drawingCache_.size() != size() * dpr) {
        drawingCache_ = QImage(size() * dpr, QImage::Format_RGB32);
        drawingCache_.setDevicePixelRatio(dpr);
        QPainter cachePainter(&drawingCache_);
        paintDrawing(cachePainter);
    }
    QPainter painter(this);
    painter.drawImage(event->rect(), drawingCache_, QRectF(QPointF(event->rect().topLeft()) * dpr,
                                                           QSizeF(event->rect().size()) * dpr));
    paintLabels(painter, event->rect());
    paintOverlay(painter);
}

void ChartSurface::paintOverlay(QPainter& painter) const
{
    if (scene_.overlayLines.empty())
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintLines(painter, scene_.overlayLines);
}

std::optional<xhc::ChartLabel> ChartSurface::hintAt(QPoint p) const
{
    if (!scene_.labels)
        return std::nullopt;
    auto label = scene_.labels->labelAt({p.x(), p.y()});
    if (!label || !label->showHint || label->hint.empty())
        return std::nullopt;
    return label;
}

bool ChartSurface::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (auto label = hintAt(help->pos()))
            QToolTip::showText(help->globalPos(), QString::fromStdString(label->hint), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
