#pragma once

#include "annotate/ChartToolPage.h"
#include "matrix/run_chart.h"

#include <memory>
#include <variant>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QPushButton;
class QSpinBox;
class QTimeEdit;

namespace xhc {
class RunChart;
}

// The tool page "矩阵": price and time run charts on the square spiral, with golden-section
// marks. The chart is painted on pb3; img6, hidden, keeps its undo count and saves and prints it.
class MatrixPage : public ChartToolPage {
    Q_OBJECT
public:
    explicit MatrixPage(AppContext& context, QWidget* parent = nullptr);
    ~MatrixPage() override;

    void pageHidden() override;

    // The live chart (null before the first build).
    const xhc::RunChart* runChart() const { return runChart_.get(); }
    // Drops the live chart and its cells.
    void freeRunChart();

    xhc::ResultTable results() const override;
    QString resultsUnavailable() const override;
    void loadSettings(const xhc::IniFile& ini) override;

    // Width kept free on the right for the drawing toolbar.
    static constexpr int kToolbarWidth = 30;
    static constexpr int kPanelWidth = 161;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::variant<std::monostate, xhc::PriceRunInputs, xhc::TimeRunInputs> computed_;

    // "点位跑图" and "时间跑图".
    void runPrices();
    void runTimes();
    void applyGoldenSectionMarks();
    // The steps both chart buttons share around their own build.
    void beginBuild();
    void finishBuild(std::shared_ptr<xhc::RunChart> chart);
    void setRunButtonsEnabled(bool enabled);

    QSpinBox* ringsSpin_ = nullptr;
    QSpinBox* startPriceSpin_ = nullptr;
    QSpinBox* priceStepSpin_ = nullptr;
    QCheckBox* descendingCheck_ = nullptr;
    QCheckBox* noCrossCheck_ = nullptr;
    QCheckBox* raysCheck_ = nullptr;
    QSpinBox* fontSpin_ = nullptr;
    QPushButton* priceRunButton_ = nullptr;
    QDateTimeEdit* startDateEdit_ = nullptr;
    QTimeEdit* startTimeEdit_ = nullptr;
    QSpinBox* intervalSpin_ = nullptr;
    QComboBox* unitCombo_ = nullptr;
    QCheckBox* goldenSectionCheck_ = nullptr;
    QPushButton* timeRunButton_ = nullptr;
    std::shared_ptr<xhc::RunChart> runChart_;
};
