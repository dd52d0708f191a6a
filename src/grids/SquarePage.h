#pragma once

#include "common/ToolPage.h"

#include <QDate>
#include <QTime>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The tool page "江恩四方形": the 13x13 Gann square filled along its spiral with prices
// (点位四方计算) or with moments (时间四方计算), the Fibonacci marks and the market row.
class SquarePage : public ToolPage {
    Q_OBJECT
public:
    explicit SquarePage(AppContext& context, QWidget* parent = nullptr);

    // Runs first in both computations, before any input is checked; the market lists store
    // the square's inputs for the chosen market here. Returning false stops the computation.
    std::function<bool()> beforeCompute;

    // The cell of spiral number n (1 ... 169); 1 is the centre.
    QLineEdit* cell(int spiralNumber) const;

    xhc::ResultTable results() const override;
    std::optional<xhc::ResultTable> resultLayout() const override;

    // The market row.
    QLabel* marketLabel() const { return lbl77_; }
    QComboBox* marketBox() const { return cbb4_; }
    QPushButton* addMarketButton() const { return btn9_; }
    QLineEdit* marketNameEdit() const { return edt3_; }

    // Inputs of the price and time squares.
    QLineEdit* startPriceEdit() const { return edt1_; }
    QLineEdit* stepEdit() const { return edt2_; }
    QLineEdit* intervalEdit() const { return edt5_; }
    QComboBox* unitBox() const { return cbb5_; }
    QDateTimeEdit* startDatePicker() const { return rzdtmpckr6_; }
    QDateTimeEdit* startTimePicker() const { return rzdtmpckr7_; }
    QCheckBox* fibonacciBox() const { return chk1_; }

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

private:
    void buildMarketRow();
    void buildPriceBox();
    void buildTimeBox();
    void buildCells();
    void writeCell(int spiralNumber, const QString& text);

    void btn10Click();
    void btn25Click();
    void chk1Click();
    void edt1Change(const QString& text);
    void rzdtmpckr6Change();
    void rzdtmpckr7Change();

    QLabel* lbl77_ = nullptr;
    QComboBox* cbb4_ = nullptr;
    QPushButton* btn9_ = nullptr;
    QLineEdit* edt3_ = nullptr;
    QGroupBox* rzgrpbx16_ = nullptr;
    QLineEdit* edt1_ = nullptr;
    QLineEdit* edt2_ = nullptr;
    QPushButton* btn10_ = nullptr;
    QGroupBox* rzgrpbx18_ = nullptr;
    QDateTimeEdit* rzdtmpckr6_ = nullptr;
    QDateTimeEdit* rzdtmpckr7_ = nullptr;
    QLineEdit* edt5_ = nullptr;
    QComboBox* cbb5_ = nullptr;
    QPushButton* btn25_ = nullptr;
    QCheckBox* chk1_ = nullptr;
    // cells_[n - 1] is the cell of spiral number n.
    std::array<QLineEdit*, 169> cells_{};
};
