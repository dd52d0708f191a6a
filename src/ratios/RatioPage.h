#pragma once

#include "common/ToolPage.h"

#include "ratios/ratio_levels.h"

#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The tool page "波动法则": three calculators of support and resistance levels, each writing
// its values onto its own diagram.
class RatioPage : public ToolPage {
    Q_OBJECT
public:
    explicit RatioPage(AppContext& context, QWidget* parent = nullptr);

    // Start-up: every result label but the four base labels loses its design caption.
    void clearResultLabels();
    // Start-up: runs each calculator whose inputs are not empty.
    void computeAtStartUp();

    void ComputeLowLevels();
    void ComputeHighLevels();
    void ComputeRetracement();

    QLineEdit* rzdt1() const { return rzdt1_; }
    QLineEdit* rzdt2() const { return rzdt2_; }
    QLineEdit* rzdt3() const { return rzdt3_; }
    QLineEdit* rzdt4() const { return rzdt4_; }

private:
    struct ValueLabel {
        QLabel* label;
        const char* level;  // the level's name in the calculator's result
        bool base;          // keeps its design caption at start-up
    };
    enum Diagram { Low, High, Retrace };

    void buildSelectors();
    void buildDiagrams();
    void buildInputs();
    void showPair(Diagram which);
    // Writes a calculator's result into its labels; nothing when the calculator refused.
    void showLevels(Diagram which, const std::optional<std::vector<xhc::Level>>& levels);

    QPushButton* btn1_ = nullptr;
    QPushButton* btn2_ = nullptr;
    QPushButton* btn3_ = nullptr;
    QGroupBox* diagrams_[3] = {};
    QGroupBox* inputs_[3] = {};
    std::vector<ValueLabel> values_[3];
    QLineEdit* rzdt1_ = nullptr;
    QLineEdit* rzdt2_ = nullptr;
    QLineEdit* rzdt3_ = nullptr;
    QLineEdit* rzdt4_ = nullptr;
};
