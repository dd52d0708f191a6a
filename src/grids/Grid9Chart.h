#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <vector>

class AppContext;
class ChartPane;
class ChartSurface;
class QLineEdit;

// The nine-by-nine grid as a chart: its cells are drawn on the pane's chart surface from the
// edit boxes that hold their texts, colours and hints, so that the grid zooms, pans, fits,
// carries figures and is saved and printed like every other chart. At 100 % each cell looks as
// its edit box does. The edit boxes stay hidden; a click on a cell when no figure tool is
// chosen (or Enter or F2 on the chart, for the start cell) opens the cell's own box over it for
// typing, Tab moves on to the next cell, and a change of any cell's text shows at once, the
// figures staying.
class Grid9Chart : public QObject {
    Q_OBJECT
public:
    Grid9Chart(AppContext& context, ChartPane& pane, std::vector<QLineEdit*> cells);

    // The box being typed in, if any.
    QLineEdit* editor() const { return editor_; }
    // Opens the box of `cell` over the cell, as a click on it does.
    void edit(QLineEdit* cell);
    // The rectangle of cell `index` (0-based) on the surface at 100 %.
    QRect cellRect(std::size_t index) const { return rects_[index]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void refresh();
    void closeEditor();
    QLineEdit* cellAt(QPointF surfacePoint) const;

    AppContext& context_;
    ChartPane& pane_;
    // Kept apart from the pane: the filter still sees events while the pane is torn down.
    QPointer<ChartSurface> surface_;
    std::vector<QLineEdit*> cells_;
    std::vector<QRect> rects_;     // each cell on the surface, in chart coordinates
    std::vector<QRect> homes_;     // each box's own place in the grid's group box
    QLineEdit* editor_ = nullptr;
    QPointF pressedAt_;
    bool pressed_ = false;
};
