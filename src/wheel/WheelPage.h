#pragma once

#include "annotate/ChartToolPage.h"

#include <QPoint>

#include <functional>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QSpinBox;

// The tool page "轮中轮": the wheel within a wheel, its price hints and node table, and the
// two-click lines of the line-drawing mode.
class WheelPage : public ChartToolPage {
    Q_OBJECT
public:
    explicit WheelPage(AppContext& context, QWidget* parent = nullptr);

    void pageHidden() override;

    // The wheel's ring step follows the hexagon page's label size (se11): the window says
    // whom to ask. Unasked, the step follows the smallest size, 10.
    void setHexagonLabelHeightSource(std::function<int()> source) { hexagonLabelHeight_ = std::move(source); }

    // Width kept free on the right edge for the chart toolbar.
    static constexpr int kToolbarWidth = 30;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutChartArea();

    // "计算点位": draws the wheel, then puts the prices into its hints and the node table.
    void computeWheel();
    void openNodeFile();
    void drawWheel(int cx, int cy, int circles);
    void writeWheelNodes();
    // The date labels' hints: each solar term's instant in the year of the year box.
    void showSolarTermHints();
    // A left click on the chart while the line mode is on: a line's first or second point.
    void addLinePoint(QPoint p);

    QGroupBox* panel_ = nullptr;
    QSpinBox* circlesSpin_ = nullptr;
    QSpinBox* startSpin_ = nullptr;
    QCheckBox* descendingCheck_ = nullptr;
    QSpinBox* labelHeightSpin_ = nullptr;
    QPushButton* computeButton_ = nullptr;
    QPushButton* openFileButton_ = nullptr;
    QSpinBox* solarTermYearSpin_ = nullptr;  // the year of the solar-term hints
    std::function<int()> hexagonLabelHeight_;

    // The two-click line: a first click stores its point, the second draws to it. The
    // alternation outlives drawings and switching the mode off and on.
    bool haveFirstPoint_ = false;
    QPoint firstPoint_;
};
