#pragma once

#include "common/ToolPage.h"
#include "grids/grid9.h"

#include <array>

class ChartImage;
class ChartPane;
class Grid9Chart;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QComboBox;
class MarketBox;

// The tool page "九九格": the 9x9 grid filled with prices ("点位九九格") or dates
// ("时间九九格"), each calculator with its own market box.
class Grid9Page : public ToolPage {
    Q_OBJECT
public:
    explicit Grid9Page(AppContext& context, QWidget* parent = nullptr);

    // Cell n (1..81), numbered column by column from the bottom left.
    QLineEdit* cell(int n) const { return cells_[static_cast<std::size_t>(n - 1)]; }

    xhc::ResultTable results() const override;
    std::optional<xhc::ResultTable> resultLayout() const override;
    MarketBox* priceMarkets() const { return priceMarkets_; }
    MarketBox* timeMarkets() const { return timeMarkets_; }
    // The grid drawn as a chart, and the image that keeps its undo count and saves it.
    Grid9Chart* chart() const { return chart_; }
    ChartImage* image() const;
    ChartPane* chartPane() const override { return chartPane_; }

private:
    void buildPriceInputs();
    void buildTimeInputs();
    void buildGrid();
    void showTexts(const xhc::Grid9Texts& texts);

    void btn14Click();
    void btn16Click();
    void edt7Change();
    void rzdtmpckr3Change();

    QGroupBox* rzgrpbx10_ = nullptr;
    QGroupBox* rzgrpbx11_ = nullptr;
    QComboBox* cbb6_ = nullptr;
    QComboBox* cbb7_ = nullptr;
    QLineEdit* edt7_ = nullptr;
    QLineEdit* edt8_ = nullptr;
    QLineEdit* edt9_ = nullptr;
    QLineEdit* edt11_ = nullptr;
    QLineEdit* edt12_ = nullptr;
    QPushButton* btn14_ = nullptr;
    QPushButton* btn15_ = nullptr;
    QPushButton* btn16_ = nullptr;
    QPushButton* btn17_ = nullptr;
    QDateTimeEdit* rzdtmpckr3_ = nullptr;
    ChartPane* chartPane_ = nullptr;
    Grid9Chart* chart_ = nullptr;
    std::array<QLineEdit*, xhc::kGrid9Cells> cells_{};
    MarketBox* priceMarkets_ = nullptr;
    MarketBox* timeMarkets_ = nullptr;
};
