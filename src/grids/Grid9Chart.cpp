#include "grids/Grid9Chart.h"

#include "annotate/ChartPane.h"
#include "annotate/figures.h"
#include "common/AppContext.h"
#include "common/ChartSurface.h"
#include "common/QtHelpers.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace {

xhc::Rgb toRgb(const QColor& c)
{
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

// Colour `c` under a black veil of opacity `alpha` (0..255).
xhc::Rgb shaded(const QColor& c, int alpha)
{
    const auto mix = [alpha](int v) { return static_cast<std::uint8_t>(v * (255 - alpha) / 255); };
    return {mix(c.red()), mix(c.green()), mix(c.blue())};
}

// A filled strip of the cell's picture: its ground, an edge of its outline, its shadow.
xhc::ChartLabel strip(const QRect& r, xhc::Rgb colour, const std::string& hint)
{
    xhc::ChartLabel label;
    label.rect = toRect(r);
    label.background = colour;
    label.opaque = true;
    label.hint = hint;
    label.showHint = !hint.empty();
    return label;
}

}  // namespace

Grid9Chart::Grid9Chart(AppContext& context, ChartPane& pane, std::vector<QLineEdit*> cells)
    : QObject(&pane), context_(context), pane_(pane), surface_(pane.surface()),
      cells_(std::move(cells))
{
    ChartSurface* surface = surface_;
    const QPoint origin = surface->pos();
    for (QLineEdit* cell : cells_) {
        homes_.push_back(cell->geometry());
        rects_.push_back(cell->geometry().translated(-origin));
        cell->hide();
        cell->installEventFilter(this);
        // The cell's font follows the widest text of the grid: every text change redraws.
        connect(cell, &QLineEdit::textChanged, this, &Grid9Chart::refresh);
    }
    surface->installEventFilter(this);
    connect(surface, &ChartSurface::viewChanged, this, &Grid9Chart::closeEditor);
    build();
}

void Grid9Chart::build()
{
    xhc::ChartScene scene;
    scene.background = toRgb(pane_.box()->palette().color(QPalette::Window));
    // The centre tools draw around the point they always did: the middle of the blank picture
    // that lay under the cells, below the caption line.
    const QRect under(ChartPane::kCanvasLeft, ChartPane::kCanvasTop, surface_->width(),
                      pane_.box()->height() - ChartPane::kCanvasTop - 1);
    const QPoint centre = under.translated(-surface_->pos()).topLeft();
    const xhc::Point mid = xhc::imageCentre(under.width(), under.height());
    scene.figureCentre = xhc::Point{centre.x() + mid.x, centre.y() + mid.y};
    scene.labels = std::make_shared<xhc::LabelList>();
    pane_.showChart(std::move(scene));
    refresh();
}

void Grid9Chart::refresh()
{
    ChartSurface* surface = surface_;
    if (!surface)
        return;
    auto* list = dynamic_cast<xhc::LabelList*>(surface->labels());
    if (!list)
        return;
    list->labels.clear();
    // Each cell as its edit box paints itself, in the order the boxes lay over each other
    // (neighbouring columns overlap by a pixel or two): a one-pixel outline with rounded
    // corners, the base colour inside, a faint shadow under the top edge and the text from
    // 3 pixels in, centred in the height.
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const QLineEdit* cell = cells_[i];
        const QRect r = rects_[i];
        const int x0 = r.left(), y0 = r.top(), w = r.width(), h = r.height();
        const QPalette& pal = cell->palette();
        const std::string hint = ss(cell->toolTip());
        const xhc::Rgb outline = toRgb(pal.color(QPalette::Window).darker(140));
        list->labels.push_back(strip(r.adjusted(1, 1, -1, -1), toRgb(pal.color(QPalette::Base)), hint));
        list->labels.push_back(strip(QRect(x0 + 1, y0, w - 2, 1), outline, hint));
        list->labels.push_back(strip(QRect(x0 + 1, y0 + h - 1, w - 2, 1), outline, hint));
        list->labels.push_back(strip(QRect(x0, y0 + 1, 1, h - 2), outline, hint));
        list->labels.push_back(strip(QRect(x0 + w - 1, y0 + 1, 1, h - 2), outline, hint));
        list->labels.push_back(
            strip(QRect(x0 + 2, y0 + 1, w - 4, 1), shaded(pal.color(QPalette::Base), 18), hint));

        const QFontMetrics metrics(cell->font());
        xhc::ChartLabel text;
        text.text = ss(cell->text());
        text.fontHeight = std::max(1, cell->font().pixelSize());
        text.textColor = toRgb(pal.color(QPalette::Text));
        // The box's text area: inside the outline, 2 pixels of margin either side.
        const int inner = r.height() - 2;
        text.rect = toRect(QRect(x0 + 3, y0 + 1 + (inner - metrics.height() + 1) / 2,
                                 r.width() - 6, metrics.height()));
        text.clip = true;
        text.hint = hint;
        text.showHint = !hint.empty();
        list->labels.push_back(text);
    }
    surface->labelsChanged();
}

// ---- typing into a cell ----

QLineEdit* Grid9Chart::cellAt(QPointF surfacePoint) const
{
    // The topmost cell: a later one lies over its neighbour where they overlap.
    const QPointF at = surface_->toChart(surfacePoint);
    for (std::size_t i = rects_.size(); i-- > 0;)
        if (QRectF(rects_[i]).contains(at))
            return cells_[i];
    return nullptr;
}

void Grid9Chart::edit(QLineEdit* cell)
{
    closeEditor();
    const auto found = std::find(cells_.begin(), cells_.end(), cell);
    if (found == cells_.end())
        return;
    const std::size_t i = static_cast<std::size_t>(found - cells_.begin());
    ChartSurface* surface = surface_;
    // The box at its own size over the cell's middle as the view shows it, inside the surface.
    const QPointF middle = surface->toWidget(QRectF(rects_[i]).center());
    QRect place(QPoint(0, 0), homes_[i].size());
    place.moveCenter(middle.toPoint());
    place.moveLeft(std::clamp(place.left(), 0, std::max(0, surface->width() - place.width())));
    place.moveTop(std::clamp(place.top(), 0, std::max(0, surface->height() - place.height())));
    editor_ = cell;
    cell->setGeometry(place.translated(surface->pos()));
    cell->show();
    cell->raise();
    cell->setFocus(Qt::MouseFocusReason);
    cell->end(false);
}

void Grid9Chart::closeEditor()
{
    QLineEdit* cell = editor_;
    if (!cell)
        return;
    editor_ = nullptr;
    const auto i = static_cast<std::size_t>(std::find(cells_.begin(), cells_.end(), cell) -
                                            cells_.begin());
    const bool hadFocus = cell->hasFocus();
    cell->hide();
    cell->setGeometry(homes_[i]);
    if (hadFocus && surface_)
        surface_->setFocus(Qt::OtherFocusReason);
}

bool Grid9Chart::eventFilter(QObject* watched, QEvent* event)
{
    ChartSurface* surface = surface_;
    if (watched == surface) {
        if (event->type() == QEvent::KeyPress) {
            // From the keyboard: Enter or F2 types into the start cell.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2) {
                edit(cells_.front());
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            pressed_ = mouse->button() == Qt::LeftButton;
            pressedAt_ = mouse->position();
        } else if (event->type() == QEvent::MouseButtonRelease && pressed_) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            pressed_ = false;
            // A click, not a drag, with no figure tool chosen, types into the cell.
            const QPointF moved = mouse->position() - pressedAt_;
            if (mouse->button() == Qt::LeftButton && !surface->isPanning() &&
                !xhc::figureToolFromCode(context_.drawing().tool()) &&
                std::abs(moved.x()) + std::abs(moved.y()) < 4)
                if (QLineEdit* cell = cellAt(mouse->position()))
                    edit(cell);
        }
        return false;
    }
    if (watched == editor_) {
        if (event->type() == QEvent::FocusOut) {
            // Leaving the box (but not for its own context menu) ends typing.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                closeEditor();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                closeEditor();
                return true;
            }
            // Tab goes on to the next cell in the order the boxes always took, Shift+Tab back.
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                const auto at = std::find(cells_.begin(), cells_.end(), editor_) - cells_.begin();
                const auto next = at + (key == Qt::Key_Tab ? 1 : -1);
                if (next >= 0 && next < static_cast<std::ptrdiff_t>(cells_.size()))
                    edit(cells_[static_cast<std::size_t>(next)]);
                else
                    closeEditor();
                return true;
            }
        }
    }
    return false;
}
