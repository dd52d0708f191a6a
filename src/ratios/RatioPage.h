#pragma once

#include "common/ToolPage.h"

#include "ratios/ratio_levels.h"

#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;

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

    void computeLowLevels();
    void computeHighLevels();
    void computeRetracement();

private:
    struct ValueLabel {
        QLabel* label;
        const char* level;  // the level's name in the calculator's result
        bool base;          // keeps its design caption at start-up
    };
    enum Diagram { Low, High, Retrace };

    void buildDiagrams();
    void showPair(Diagram which);
    // Writes a calculator's result into its labels; nothing when the calculator refused.
    void showLevels(Diagram which, const std::optional<std::vector<xhc::Level>>& levels);

    QGroupBox* diagrams_[3] = {};
    QGroupBox* inputs_[3] = {};  // each diagram's inputs, shown with it
    std::vector<ValueLabel> values_[3];
    QLineEdit* lowPriceEdit_ = nullptr;    // L of the low-start diagram
    QLineEdit* highPriceEdit_ = nullptr;   // H of the high-start diagram
    QLineEdit* rangeHighEdit_ = nullptr;   // the retracement's high
    QLineEdit* rangeLowEdit_ = nullptr;    // the retracement's low
};
