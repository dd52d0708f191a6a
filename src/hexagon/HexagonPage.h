#pragma once

#include "annotate/ChartToolPage.h"
#include "hexagon/hexagon_geometry.h"

#include <memory>

class RadioPair;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace xhc {
class LabelList;
}

// The tool page "江恩六角形": the learning drawing, the time hexagon and the time-price hexagon
// with their node tables, drawn on one chart surface (pb1) under the image img4.
class HexagonPage : public ChartToolPage {
    Q_OBJECT
public:
    explicit HexagonPage(AppContext& context, QWidget* parent = nullptr);
    ~HexagonPage() override;

    void pageHidden() override;
    void loadSettings(const xhc::IniFile& ini) override;

    // Frees the labels of the current chart and erases its line drawing.
    void clearChartLabels();

    // The labels' size (se11), which the wheel's ring step follows too.
    int labelHeight() const;

    // rb3 "循环单位" and rb4 "循环周期".
    RadioPair* modePair() const { return modePair_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeChart();
    void setDrawingButtonsEnabled(bool enabled);
    // Hides the image, frees the old labels and draws the variant on the surface.
    void drawChart(xhc::HexagonVariant variant, int rings);

    void drawLearningChart();
    void drawTimeHexagon();
    void drawTimePriceHexagon();
    // Draws one variant with its buttons off meanwhile; a drawn chart then writes its nodes.
    void drawVariant(xhc::HexagonVariant variant, int rings, bool clearSnapshots,
                     void (HexagonPage::*writeNodes)());
    void openTimeNodeFile();
    void openTimePriceNodeFile();
    // The date and the time picker hold one start instant: each change goes to the other.
    void startDateChanged();
    void startTimeChanged();
    // The node tasks: hints on the node labels and the node table file, once per drawing.
    void writeTimeHexagonNodes();
    void writeTimePriceHexagonNodes();

    QGroupBox* panel_ = nullptr;
    QSpinBox* learningRingsSpin_ = nullptr;
    QSpinBox* timeRingsSpin_ = nullptr;
    QSpinBox* timePriceRingsSpin_ = nullptr;
    QSpinBox* startPriceSpin_ = nullptr;
    QSpinBox* labelHeightSpin_ = nullptr;
    QComboBox* periodCombo_ = nullptr;
    QComboBox* unitCombo_ = nullptr;
    QRadioButton* unitRadio_ = nullptr;
    QRadioButton* periodRadio_ = nullptr;
    RadioPair* modePair_ = nullptr;
    QDateTimeEdit* startDateEdit_ = nullptr;
    QDateTimeEdit* startTimeEdit_ = nullptr;
    QCheckBox* descendingCheck_ = nullptr;
    QPushButton* learningButton_ = nullptr;
    QPushButton* timeNodesButton_ = nullptr;
    QPushButton* openTimeFileButton_ = nullptr;
    QPushButton* timePriceButton_ = nullptr;
    QPushButton* openTimePriceFileButton_ = nullptr;

    std::shared_ptr<xhc::LabelList> labels_;  // the chart's labels, numbers first
    int drawnRings_ = 0;
    bool drawing_ = false;
};
