/*
 * Draws one ratio diagram from its prebuilt model. The hatched bands go first, then each level
 * line with its name to the right of the line's end, then the price path with a filled arrow head
 * on its last segment.
 */
#include "ratios/RatioDiagramView.h"

#include "common/QtHelpers.h"

#include <QPainter>

RatioDiagramView::RatioDiagramView(xhc::RatioDiagram diagram, QWidget* parent)
    : QWidget(parent), diagram_(std::move(diagram))
{
    // Mouse events pass through to the widgets beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RatioDiagramView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int left = diagram_.lineLeft;
    const int right = diagram_.lineRight;

    for (const xhc::DiagramBand& band : diagram_.bands)
        p.fillRect(QRect(left, band.top, right - left, band.bottom - band.top),
                   QBrush(QColor(120, 120, 120), Qt::BDiagPattern));

    p.setFont(verdanaFont(10));
    for (const xhc::DiagramLevel& level : diagram_.levels) {
        QPen pen(toQColor(level.color));
        pen.setStyle(toQtPenStyle(level.style));
        p.setPen(pen);
        p.drawLine(left, level.y, right, level.y);
        // The name box starts 4 px past the line end and is 16 px tall, centred on the line's y.
        p.drawText(QRect(right + 4, level.y - 8, width() - right - 6, 16),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(level.name));
    }

    // The arrow head needs a previous point to aim from.
    if (diagram_.path.size() < 2)
        return;
    QPen pathPen(QColor(30, 60, 160));
    pathPen.setWidth(2);
    p.setPen(pathPen);
    QPolygon path;
    for (const xhc::Point& pt : diagram_.path)
        path << QPoint(pt.x, pt.y);
    p.drawPolyline(path);
    const xhc::Point tip = diagram_.path.back();
    const auto [a, b] = xhc::arrowBarbs(diagram_.path[diagram_.path.size() - 2], tip);
    // The brush fills the triangle made by the tip and the two barbs.
    p.setBrush(QColor(30, 60, 160));
    p.drawPolygon(QPolygon({QPoint(tip.x, tip.y), QPoint(a.x, a.y), QPoint(b.x, b.y)}));
}
