#pragma once

#include "common/ToolPage.h"
#include "common/datetime.h"
#include "cycle/cycle_nodes.h"

#include <array>

class ChartSurface;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QTimer;
class RadioPair;

// The tool page "周期理论": the turning-point dates at the 29 angles of the cycle circle.
class CyclePage : public ToolPage {
    Q_OBJECT
public:
    explicit CyclePage(AppContext& context, QWidget* parent = nullptr);

    // Enables the combo of the chosen mode and disables the other one.
    void updateModeCombos();
    // The mode buttons "循环单位" / "循环周期", for saving and restoring them.
    RadioPair* modePair() const { return modePair_; }

    xhc::ResultTable results() const override;

private:
    void buildControls();
    void buildCircle();
    void btn7Click();
    void cbb2Change(int index);
    void applyVisibility(const std::array<bool, xhc::kCycleAngleCount>& visible);
    void showNodes(const xhc::CycleNodes& nodes);

    QRadioButton* rb1_ = nullptr;
    QRadioButton* rb2_ = nullptr;
    QComboBox* cbb1_ = nullptr;
    QComboBox* cbb2_ = nullptr;
    QComboBox* cbb3_ = nullptr;
    QDateEdit* rzdtmpckr1_ = nullptr;
    QTimeEdit* rzdtmpckr2_ = nullptr;
    QPushButton* btn7_ = nullptr;
    QGroupBox* rzgrpbx7_ = nullptr;
    ChartSurface* img3_ = nullptr;
    QLabel* lbl53_ = nullptr;
    std::array<QLabel*, xhc::kCycleAngleCount> angleLabels_{};
    QTimer* tmr1_ = nullptr;
    RadioPair* modePair_ = nullptr;
    std::optional<xhc::CycleRequest> computed_;  // the last computation's inputs
};
