#pragma once

#include "common/ToolPage.h"

#include <QPoint>

class ChartImage;
class ChartPopupMenu;
class ChartSurface;
class ChartToolbar;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

// The tool page "轮中轮": the wheel within a wheel, its price hints and node table, and the
// two-click lines of the line-drawing mode.
class WheelPage : public ToolPage {
    Q_OBJECT
public:
    explicit WheelPage(AppContext& context, QWidget* parent = nullptr);

    void pageHidden() override;

    ChartSurface* chartSurface() const { return pb2_; }
    ChartImage* chartImage() const { return img7_; }
    ChartToolbar* toolbar() const { return rztlbr1_; }
    ChartPopupMenu* popupMenu() const { return pm4_; }

    // Width kept free on the right edge for the chart toolbar.
    static constexpr int kToolbarWidth = 30;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void layoutChartArea();

    void btn26Click();
    void btn27Click();
    void DrawWheelChart(int cx, int cy, int r);
    void WriteWheelNodes();
    void pb2MouseDown(QPoint p);
    void showSolarTermHints();

    QGroupBox* rzgrpbx15_ = nullptr;
    ChartSurface* pb2_ = nullptr;
    ChartImage* img7_ = nullptr;
    ChartToolbar* rztlbr1_ = nullptr;
    QGroupBox* rzgrpbx17_ = nullptr;
    QLabel* lbl99_ = nullptr;
    QSpinBox* se6_ = nullptr;
    QSpinBox* se7_ = nullptr;
    QCheckBox* chk7_ = nullptr;
    QSpinBox* se12_ = nullptr;
    QSpinBox* seWheelYear_ = nullptr;  // the year of the solar-term hints
    QPushButton* btn26_ = nullptr;
    QPushButton* btn27_ = nullptr;
    ChartPopupMenu* pm4_ = nullptr;

    // The two-click line: a first click stores its point, the second draws to it. The
    // alternation outlives drawings and switching the mode off and on.
    bool haveFirstPoint_ = false;
    QPoint firstPoint_;
};
