#include "common/QtHelpers.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>
#include <memory>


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

void clickOnEnter(QAbstractButton* button, std::initializer_list<QWidget*> inputs)
{
    for (QWidget* input : inputs) {
        QLineEdit* edit = qobject_cast<QLineEdit*>(input);
        if (auto* combo = qobject_cast<QComboBox*>(input))
            edit = combo->lineEdit();
        else if (qobject_cast<QAbstractSpinBox*>(input))
            edit = input->findChild<QLineEdit*>();  // a spin box reports Enter through it
        if (!edit)
            continue;
        QObject::connect(edit, &QLineEdit::returnPressed, button, [button] {
            if (button->isVisible() && button->isEnabled())
                button->click();
        });
    }
}

namespace {

// The smallest size tried: a text this small is hard to read but still whole, and a cut
// number is misread.
constexpr int kSmallestGridFontPixels = 4;

void fitGridFont(const std::vector<QLineEdit*>& cells, int largestPixels,
                 QFont (*font)(int, bool))
{
    if (cells.empty())
        return;
    const QLineEdit* first = cells.front();
    const QMargins margins = first->textMargins();
    const int frame = first->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, first);
    // A line edit keeps 2 pixels free on each side of its text.
    const int room = first->width() - 2 * frame - 4 - margins.left() - margins.right();
    const auto fitsAt = [&](int pixels) {
        const QFontMetrics metrics(font(pixels, false));
        for (const QLineEdit* cell : cells)
            if (metrics.horizontalAdvance(cell->text()) > room)
                return false;
        return true;
    };
    // Searched from the size the grid has, which a computation writing cell after cell
    // rarely changes.
    int pixels = std::clamp(first->font().pixelSize(), kSmallestGridFontPixels, largestPixels);
    if (fitsAt(pixels)) {
        while (pixels < largestPixels && fitsAt(pixels + 1))
            ++pixels;
    } else {
        while (pixels > kSmallestGridFontPixels && !fitsAt(--pixels)) {
        }
    }
    if (first->font().pixelSize() == pixels && cells.back()->font().pixelSize() == pixels)
        return;
    const QFont chosen = font(pixels, false);
    for (QLineEdit* cell : cells) {
        cell->setFont(chosen);
        cell->setCursorPosition(0);
    }
}

}  // namespace

void keepOneFontSize(std::vector<QLineEdit*> cells, int largestPixels,
                     QFont (*font)(int pixelHeight, bool bold))
{
    auto shared = std::make_shared<const std::vector<QLineEdit*>>(std::move(cells));
    for (QLineEdit* cell : *shared)
        QObject::connect(cell, &QLineEdit::textChanged, cell,
                         [shared, largestPixels, font] { fitGridFont(*shared, largestPixels, font); });
    fitGridFont(*shared, largestPixels, font);
}
