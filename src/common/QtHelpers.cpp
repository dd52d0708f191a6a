/*
 * Converts the core's colours, rectangles, line styles and instants to and from Qt's, builds
 * fallback fonts and labels, and gives combo boxes, Enter keys and line-edit grids their
 * behaviour. Combo items keep their source text as item data; listSource and showListSource read
 * it back. keepOneFontSize shares one GridFont among the textChanged handlers of a grid's cells.
 * Each change remeasures that cell's text at every size. Then fit picks the largest size at which
 * every cell's text fits and gives it to all cells.
 */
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
    // Reached only for a value outside the four enumerators, which draws as a solid line.
    return Qt::SolidLine;
}

namespace {

QFont makeFont(const QString& face, int pixelHeight, bool bold)
{
    QFont font;
    font.setFamilies({face, QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("sans-serif")});
    // A zero or negative height is raised to 1 pixel, so the font always has a positive size.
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
    // The fields are taken as UTC, so toDateTime of the result gives back the same fields.
    return QDateTime(QDate(d.year, d.month, d.day),
                     QTime(t.hour, t.minute, t.second, t.millisecond), Qt::UTC);
}

void setBackground(QWidget* w, xhc::Rgb color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, toQColor(color));
    w->setPalette(pal);
    // Without auto-fill, a child widget does not paint its palette's Window colour.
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
    // The size follows the font set above, so the font must be set before this call.
    label->adjustSize();
    return label;
}

void addListItems(QComboBox* combo, const QStringList& sources, const QStringList& shown)
{
    // Shown texts are used only when there is one per source: 3 sources with 2 shown texts show
    // the 3 sources themselves. Each item keeps its source as data either way.
    const bool translated = shown.size() == sources.size();
    for (qsizetype i = 0; i < sources.size(); ++i)
        combo->addItem(translated ? shown[i] : sources[i], sources[i]);
}

QString listSource(const QComboBox* combo)
{
    const QString text = combo->currentText();
    int i = combo->currentIndex();
    // After typing in an editable combo, the current index can name an item whose text differs
    // from what is shown. The text is then looked up with MatchFixedString, so typed "abc" finds
    // item "ABC".
    if (i < 0 || combo->itemText(i) != text)
        i = combo->findText(text, Qt::MatchFixedString);
    if (i < 0)
        return text;
    const QVariant source = combo->itemData(i);
    // An item added without data gives its own text.
    return source.isValid() ? source.toString() : combo->itemText(i);
}

void showListSource(QComboBox* combo, const QString& source)
{
    // A source stored as item data is matched first, then an item whose shown text equals it.
    int i = combo->findData(source);
    if (i < 0)
        i = combo->findText(source);
    // An editable combo only has its edit text set, so an unknown source shows as it is. A fixed
    // combo keeps its selection when nothing matches.
    if (combo->isEditable())
        combo->setEditText(i >= 0 ? combo->itemText(i) : source);
    else if (i >= 0)
        combo->setCurrentIndex(i);
}

void clickOnEnter(QAbstractButton* button, std::initializer_list<QWidget*> inputs)
{
    for (QWidget* input : inputs) {
        QLineEdit* edit = qobject_cast<QLineEdit*>(input);
        // An editable combo's own line edit carries Enter. A non-editable combo has none and is
        // skipped below.
        if (auto* combo = qobject_cast<QComboBox*>(input))
            edit = combo->lineEdit();
        else if (qobject_cast<QAbstractSpinBox*>(input))
            edit = input->findChild<QLineEdit*>();  // a spin box reports Enter through it
        if (!edit)
            continue;
        QObject::connect(edit, &QLineEdit::returnPressed, button, [button] {
            // A hidden or disabled button is not pressed, as the mouse could not press it either.
            if (button->isVisible() && button->isEnabled())
                button->click();
        });
    }
}

namespace {

// The smallest size tried: a text this small is hard to read but still whole, and a cut
// number is misread.
constexpr int kSmallestGridFontPixels = 4;

// One grid's cells and the width of each cell's text at every size, measured once per text
// change, so a computation that writes every cell measures each text only a few times.
struct GridFont {
    std::vector<QLineEdit*> cells;
    int largestPixels = 11;
    QFont (*font)(int, bool) = nullptr;
    std::vector<std::vector<int>> widths;  // widths[cell][pixels - kSmallestGridFontPixels]

    // Rebuilds cell i's widths in the grid's non-bold font, one entry per pixel size. Sizes 4 to
    // 11 give 8 entries.
    void measure(std::size_t i)
    {
        widths[i].clear();
        for (int pixels = kSmallestGridFontPixels; pixels <= largestPixels; ++pixels)
            widths[i].push_back(QFontMetrics(font(pixels, false)).horizontalAdvance(cells[i]->text()));
    }

    void fit()
    {
        const QLineEdit* first = cells.front();
        const QMargins margins = first->textMargins();
        const int frame = first->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, first);
        // A line edit keeps 2 pixels free on each side of its text.
        const int room = first->width() - 2 * frame - 4 - margins.left() - margins.right();
        int pixels = largestPixels;
        // Walks down from the largest size and stops at the first size at which every text fits.
        // If none fits, the loop ends at the smallest size, which is used anyway.
        for (; pixels > kSmallestGridFontPixels; --pixels) {
            const auto at = static_cast<std::size_t>(pixels - kSmallestGridFontPixels);
            if (std::all_of(widths.begin(), widths.end(),
                            [&](const std::vector<int>& w) { return w[at] <= room; }))
                break;
        }
        // Leaves the cells alone when the first and last already have the size, so a change that
        // keeps the size resets no fonts or cursors.
        if (first->font().pixelSize() == pixels && cells.back()->font().pixelSize() == pixels)
            return;
        const QFont chosen = font(pixels, false);
        for (QLineEdit* cell : cells) {
            cell->setFont(chosen);
            // Brings the start of each text into view after the font change.
            cell->setCursorPosition(0);
        }
    }
};

}  // namespace

void keepOneFontSize(std::vector<QLineEdit*> cells, int largestPixels,
                     QFont (*font)(int pixelHeight, bool bold))
{
    if (cells.empty())
        return;
    // Shared by every cell's handler, so the grid lives as long as any connection does. Each
    // connection ends with its cell, its context object.
    auto grid = std::make_shared<GridFont>();
    grid->cells = std::move(cells);
    grid->largestPixels = largestPixels;
    grid->font = font;
    grid->widths.resize(grid->cells.size());
    for (std::size_t i = 0; i < grid->cells.size(); ++i) {
        grid->measure(i);
        // A change remeasures only the changed cell, then refits the whole grid.
        QObject::connect(grid->cells[i], &QLineEdit::textChanged, grid->cells[i], [grid, i] {
            grid->measure(i);
            grid->fit();
        });
    }
    // Fits once for the texts the cells hold now.
    grid->fit();
}
