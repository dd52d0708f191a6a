#pragma once

#include "common/ToolPage.h"
#include "hexagon/hexagon_geometry.h"

#include <memory>

class ChartImage;
class ChartPopupMenu;
class ChartSurface;
class ChartToolbar;
class RadioPair;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace xhc {
class LabelList;
}

// The tool page "江恩六角形": the learning drawing, the time hexagon and the time-price hexagon
// with their node tables, drawn on one chart surface (pb1) under the image img4.
class HexagonPage : public ToolPage {
    Q_OBJECT
public:
    explicit HexagonPage(AppContext& context, QWidget* parent = nullptr);
    ~HexagonPage() override;

    void pageHidden() override;

    // Frees the labels of the current chart and erases its line drawing.
    void ClearChartLabels();

    ChartSurface* chartSurface() const { return pb1_; }
    ChartImage* chartImage() const { return img4_; }
    ChartToolbar* toolbar() const { return rztlbr2_; }
    QGroupBox* chartBox() const { return rzgrpbx8_; }
    // rb3 "循环单位" and rb4 "循环周期".
    RadioPair* modePair() const { return modePair_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void placeChart();
    void setDrawingButtonsEnabled(bool enabled);
    // Hides the image, frees the old labels and draws the variant on pb1.
    void drawChart(xhc::HexagonVariant variant, int rings);
    // Applies new hints to the labels on the surface.
    void hintsChanged();

    void btn19Click();
    void btn12Click();
    void btn21Click();
    void btn20Click();
    void btn22Click();
    void rzdtmpckr4Change();
    void rzdtmpckr5Change();
    // The node tasks: hints on the node labels and the node table file, once per drawing.
    void WriteTimeHexagonNodes();
    void WriteTimePriceHexagonNodes();

    QGroupBox* rzgrpbx12_ = nullptr;
    QGroupBox* rzgrpbx13_ = nullptr;
    QGroupBox* rzgrpbx14_ = nullptr;
    QGroupBox* rzgrpbx8_ = nullptr;
    ChartSurface* pb1_ = nullptr;
    ChartImage* img4_ = nullptr;
    ChartToolbar* rztlbr2_ = nullptr;
    QSpinBox* se1_ = nullptr;
    QSpinBox* se2_ = nullptr;
    QSpinBox* se3_ = nullptr;
    QSpinBox* se4_ = nullptr;
    QSpinBox* se11_ = nullptr;
    QComboBox* cbb8_ = nullptr;
    QComboBox* cbb9_ = nullptr;
    QRadioButton* rb3_ = nullptr;
    QRadioButton* rb4_ = nullptr;
    RadioPair* modePair_ = nullptr;
    ChartPopupMenu* pm4_ = nullptr;
    QDateTimeEdit* rzdtmpckr4_ = nullptr;
    QDateTimeEdit* rzdtmpckr5_ = nullptr;
    QCheckBox* chk6_ = nullptr;
    QPushButton* btn19_ = nullptr;
    QPushButton* btn12_ = nullptr;
    QPushButton* btn20_ = nullptr;
    QPushButton* btn21_ = nullptr;
    QPushButton* btn22_ = nullptr;

    std::shared_ptr<xhc::LabelList> labels_;  // the chart's labels, numbers first
    int drawnRings_ = 0;
    bool drawing_ = false;
};
