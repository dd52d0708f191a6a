#pragma once

#include "common/ToolPage.h"
#include "common/datetime.h"
#include "cycle/cycle_nodes.h"

#include <array>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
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
    void loadSettings(const xhc::IniFile& ini) override;

private:
    // The circle, its start label and the labels of its angles in the circle's box.
    void buildCircle(QGroupBox* box);
    // "计算重要变盘时间节点": the dates at the angles.
    void computeNodes();
    // Shows the angles of the shape chosen in "受制约于" (its item index) and hides the others.
    void showShape(int index);
    void applyVisibility(const std::array<bool, xhc::kCycleAngleCount>& visible);
    void showNodes(const xhc::CycleNodes& nodes);

    QRadioButton* unitRadio_ = nullptr;
    QRadioButton* periodRadio_ = nullptr;
    QComboBox* unitCombo_ = nullptr;
    QComboBox* periodCombo_ = nullptr;
    QComboBox* shapeCombo_ = nullptr;
    QDateEdit* startDateEdit_ = nullptr;
    QTimeEdit* startTimeEdit_ = nullptr;
    QLabel* startLabel_ = nullptr;  // the start instant at the circle's 0 degrees
    std::array<QLabel*, xhc::kCycleAngleCount> angleLabels_{};
    QTimer* modeTimer_ = nullptr;
    RadioPair* modePair_ = nullptr;
    std::optional<xhc::CycleRequest> computed_;  // the last computation's inputs
};
