#pragma once

#include "grids/GridPage.h"
#include "grids/grid9.h"

#include <array>

class ChartImage;
class ChartPane;
class Grid9Chart;
class QDateTimeEdit;
class Form;
class QLineEdit;
class MarketBox;

// The tool page "九九格": the 9x9 grid filled with prices ("点位九九格") or dates
// ("时间九九格"), each calculator with its own market box.
class Grid9Page : public GridPage {
    Q_OBJECT
public:
    explicit Grid9Page(AppContext& context, QWidget* parent = nullptr);
    ~Grid9Page() override;

    // Cell n (1..81), numbered column by column from the bottom left.
    QLineEdit* cell(int n) const override { return cells_[static_cast<std::size_t>(n - 1)]; }
    int cellCount() const override { return xhc::kGrid9Cells; }
    MarketBox* priceMarkets() const { return priceMarkets_; }
    MarketBox* timeMarkets() const { return timeMarkets_; }
    // The grid drawn as a chart, and the image that keeps its undo count and saves it.
    Grid9Chart* chart() const { return chart_; }
    ChartImage* image() const;
    ChartPane* chartPane() const override { return chartPane_; }

protected:
    xhc::ResultTable layoutTable(std::string title,
                                 const std::vector<std::string>& texts) const override;

private:
    // Each market box keeps its grid's inputs for each market.
    void attachPriceMarkets(const Form& form);
    void attachTimeMarkets(const Form& form);
    void buildGrid();
    void showTexts(const xhc::Grid9Texts& texts);

    // "计算" of the price grid and of the date grid.
    void computePriceGrid();
    void computeDateGrid();
    // The start cell shows the start price or the start date as it changes.
    void showStartPrice();
    void showStartDate();

    QLineEdit* startPriceEdit_ = nullptr;
    QLineEdit* stepEdit_ = nullptr;
    QDateTimeEdit* startDatePicker_ = nullptr;
    QLineEdit* intervalEdit_ = nullptr;  // days between cells
    ChartPane* chartPane_ = nullptr;
    Grid9Chart* chart_ = nullptr;
    std::array<QLineEdit*, xhc::kGrid9Cells> cells_{};
    MarketBox* priceMarkets_ = nullptr;
    MarketBox* timeMarkets_ = nullptr;
};
