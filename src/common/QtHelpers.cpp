#include "common/QtHelpers.h"

#include <QLabel>


Qt::PenStyle toQtPenStyle(xhc::LineStyle style)
{
    switch (style) {
    case xhc::LineStyle::Solid:
        return Qt::SolidLine;
    case xhc::LineStyle::Dash:
        return Qt::DashLine;
    case xhc::LineStyle::Dot:
        return Qt::DotLine;
    case xhc::LineStyle::DashDot:
        return Qt::DashDotLine;
    }
    return Qt::SolidLine;
}

namespace {

QFont makeFont(const QString& face, int pixelHeight, bool bold)
{
    QFont font;
    font.setFamilies({face, QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("sans-serif")});
    font.setPixelSize(qMax(1, pixelHeight));
    font.setBold(bold);
    return font;
}

}  // namespace

QFont tahomaFont(int pixelHeight, bool bold)
{
    return makeFont(QStringLiteral("Tahoma"), pixelHeight, bold);
}

QFont verdanaFont(int pixelHeight, bool bold)
{
    return makeFont(QStringLiteral("Verdana"), pixelHeight, bold);
}

QFont chartFont(int pixelHeight, bool bold)
{
    return makeFont(QStringLiteral("Tahoma"), pixelHeight, bold);
}

xhc::DateTime toDateTime(const QDateTime& dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    return xhc::DateTime::encode(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(),
                                 t.msec());
}

QDateTime toQDateTime(const xhc::DateTime& dt)
{
    const xhc::CivilDate d = dt.date();
    const xhc::TimeOfDay t = dt.time();
    return QDateTime(QDate(d.year, d.month, d.day),
                     QTime(t.hour, t.minute, t.second, t.millisecond), Qt::UTC);
}

void setBackground(QWidget* w, xhc::Rgb color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, toQColor(color));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QLabel* makeLabel(QWidget* parent, const QString& objectName, const QString& text, int x, int y,
                  const QFont& font, xhc::Rgb color)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, toQColor(color));
    label->setPalette(pal);
    label->move(x, y);
    label->adjustSize();
    return label;
}
