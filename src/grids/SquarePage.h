#pragma once

#include "grids/GridPage.h"

#include <QDate>
#include <QTime>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class MarketBox;

// The tool page "江恩四方形": the 13x13 Gann square filled along its spiral with prices
// (点位四方计算) or with moments (时间四方计算), the Fibonacci marks and the market row, whose
// market box keeps the inputs of both squares for each market.
class SquarePage : public GridPage {
    Q_OBJECT
public:
    explicit SquarePage(AppContext& context, QWidget* parent = nullptr);

    // Runs first in both computations, before any input is checked; by default the market box
    // stores the square's inputs for the chosen market. Returning false stops the computation.
    std::function<bool()> beforeCompute;

    // The cell of spiral number n (1 ... 169); 1 is the centre.
    QLineEdit* cell(int spiralNumber) const override;
    int cellCount() const override;

    // The market row.
    QLabel* marketLabel() const { return marketLabel_; }
    QComboBox* marketBox() const { return marketCombo_; }
    QPushButton* addMarketButton() const { return addMarketButton_; }
    QLineEdit* marketNameEdit() const { return marketNameEdit_; }
    MarketBox* markets() const { return markets_; }

    // Inputs of the price and time squares.
    QLineEdit* startPriceEdit() const { return startPriceEdit_; }
    QLineEdit* stepEdit() const { return stepEdit_; }
    QLineEdit* intervalEdit() const { return intervalEdit_; }
    QComboBox* unitBox() const { return unitCombo_; }
    QDateTimeEdit* startDatePicker() const { return startDatePicker_; }
    QDateTimeEdit* startTimePicker() const { return startTimePicker_; }
    QCheckBox* fibonacciBox() const { return fibonacciCheck_; }

    // Set a start picker from code (stored parameters, settings). Unlike a user edit this
    // leaves the other picker alone; the picker keeps its other part.
    void setStartDate(const QDate& date);
    void setStartTime(const QTime& time);

    // The start of the time square: the date of the date picker and the time of the time picker.
    QDateTime startMoment() const;

    // The two computations, as the buttons run them.
    void computePriceSquare();
    void computeTimeSquare();
    // Colours the ten Fibonacci cells after the check box.
    void applyFibonacciMarks();

protected:
    xhc::ResultTable layoutTable(std::string title,
                                 const std::vector<std::string>& texts) const override;

private:
    void attachMarkets();
    void buildCells();
    void writeCell(int spiralNumber, const QString& text);
    // A changed date moves the time picker to it, a changed time the date picker.
    void followStartDate();
    void followStartTime();

    QLabel* marketLabel_ = nullptr;
    QComboBox* marketCombo_ = nullptr;
    QPushButton* addMarketButton_ = nullptr;
    QLineEdit* marketNameEdit_ = nullptr;
    MarketBox* markets_ = nullptr;
    QLineEdit* startPriceEdit_ = nullptr;
    QLineEdit* stepEdit_ = nullptr;
    QPushButton* priceSquareButton_ = nullptr;
    QDateTimeEdit* startDatePicker_ = nullptr;
    QDateTimeEdit* startTimePicker_ = nullptr;
    QLineEdit* intervalEdit_ = nullptr;
    QComboBox* unitCombo_ = nullptr;
    QPushButton* timeSquareButton_ = nullptr;
    QCheckBox* fibonacciCheck_ = nullptr;
    // cells_[n - 1] is the cell of spiral number n.
    std::array<QLineEdit*, 169> cells_{};
};
