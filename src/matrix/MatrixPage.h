#pragma once

#include "common/ToolPage.h"
#include "matrix/run_chart.h"

#include <memory>
#include <variant>

class ChartImage;
class ChartSurface;
class ChartToolbar;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimeEdit;

namespace xhc {
class RunChart;
}

// The tool page "矩阵": price and time run charts on the square spiral, with golden-section
// marks. The chart is painted on pb3; img6 lies over it and holds a flattened picture.
class MatrixPage : public ToolPage {
    Q_OBJECT
public:
    explicit MatrixPage(AppContext& context, QWidget* parent = nullptr);
    ~MatrixPage() override;

    void pageHidden() override;

    // The live chart (null after a flattening or before the first build).
    const xhc::RunChart* runChart() const { return runChart_.get(); }
    ChartSurface* chartSurface() const { return pb3_; }
    ChartImage* chartImage() const { return img6_; }
    ChartToolbar* toolbar() const { return rztlbr3_; }
    QGroupBox* chartBox() const { return rzgrpbx19_; }
    // Drops the live chart's cells; the run-chart label count becomes 0.
    void freeRunChart();

    xhc::ResultTable results() const override;
    QString resultsUnavailable() const override;

    // Width kept free on the right for the drawing toolbar.
    static constexpr int kToolbarWidth = 30;
    static constexpr int kPanelWidth = 161;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::variant<std::monostate, xhc::PriceRunInputs, xhc::TimeRunInputs> computed_;

    void buildSettingsPanel();
    void btn29Click();
    void btn28Click();
    void chk5Click();
    void ApplyGoldenSectionMarks();
    // The steps both chart buttons share around their own build.
    void beginBuild();
    void finishBuild(std::shared_ptr<xhc::RunChart> chart);

    QSpinBox* se5_ = nullptr;
    QSpinBox* se8_ = nullptr;
    QSpinBox* se10_ = nullptr;
    QCheckBox* chk2_ = nullptr;
    QCheckBox* chk4_ = nullptr;
    QCheckBox* chk3_ = nullptr;
    QSpinBox* se112_ = nullptr;
    QPushButton* btn29_ = nullptr;
    QDateTimeEdit* rzdtmpckr8_ = nullptr;
    QTimeEdit* rzdtmpckr9_ = nullptr;
    QSpinBox* se9_ = nullptr;
    QComboBox* cbb10_ = nullptr;
    QCheckBox* chk5_ = nullptr;
    QPushButton* btn28_ = nullptr;
    QGroupBox* rzgrpbx19_ = nullptr;
    ChartSurface* pb3_ = nullptr;
    ChartImage* img6_ = nullptr;
    ChartToolbar* rztlbr3_ = nullptr;
    std::shared_ptr<xhc::RunChart> runChart_;
};
