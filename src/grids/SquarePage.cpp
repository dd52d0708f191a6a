/*
 * Builds the Gann square page from the kForm table: a market row, the price square's and time
 * square's inputs, a Fibonacci check box, and spiral-numbered cells placed by buildCells. Each
 * computation first runs beforeCompute, which has the market box store the inputs. Then, inside
 * guarded, it writes every cell by spiral number, records the result table and reapplies the
 * Fibonacci shades. The date and time pickers hold one start moment between them. Each follows the
 * other with its signals blocked, and startMoment joins the date of one with the time of the
 * other.
 */
#include "grids/SquarePage.h"

#include "common/Form.h"
#include "common/Messages.h"
#include "common/QtHelpers.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "grids/fibonacci_marks.h"
#include "grids/grid_tables.h"
#include "grids/MarketBox.h"
#include "grids/gann_square.h"
#include "grids/square_spiral.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

using Kind = FormControl::Kind;

// The hints are only marked for translation here, under the context "SquarePage"; tr translates
// them where they are set.
const char kStartPriceHint[] = QT_TRANSLATE_NOOP("SquarePage", "起始点位（价格）,填\n写的是历史高点或低点。");
const char kStepHint[] = QT_TRANSLATE_NOOP("SquarePage", "这里填写间隔点位（价格），如上证间隔10点填写10即可；\n\n"
                         "若是下降四方螺旋，点位为 -10，填写完成后单击计算按钮。");
const char kPriceButtonHint[] = QT_TRANSLATE_NOOP("SquarePage", "重要的支撑位及阻力位是黄色显示部分");
const char kTopLeftCellHint[] =
    QT_TRANSLATE_NOOP("SquarePage", "黄色部分为重要支撑及阻力位。\n\n江恩四方形：\n  以一个基准点位以螺旋形态逆时针加或减；\n"
    "基准点位于图的中央，步长即间隔点位，下\n图表示的是六轮循环，黄色部分为重要支撑\n"
    "及阻力位，红色部分为基准起始点位。");
const char kCentreCellHint[] =
    QT_TRANSLATE_NOOP("SquarePage", "这个位置为基准点位，历史高点或低点。\n\n江恩四方形：\n  以一个基准点位以螺旋形态逆时针加或减；\n"
    "基准点位于图的中央，步长即间隔点位，下\n图表示的是六轮循环，黄色部分为重要支撑\n及阻力位。");
const char kStartTimeHint[] =
    QT_TRANSLATE_NOOP("SquarePage", "使用方法：\n1：循环单位选择4分钟的时候使用该项；\n2：一般选择为一天的重要顶部或底部；\n"
    "3：格式为24小时制，如  \n   18:20:15 则为下午18时20分00秒；\n4：按分钟计算则秒为00即可。\n   ");
const char kStartDateHint[] =
    QT_TRANSLATE_NOOP("SquarePage", "使用方法：\n1：按分为循环单位-只选择下面即可；\n2：按天为循环单位-具体到日即可；\n"
    "3：按周为循环单位-具体到日即可；\n4：按月为循环单位-具体到月即可；\n"
    "5：按年为循环单位-具体到年即可。\n\n注：按天为循环单位时，起点一般取3月21日春分。");
const char kIntervalHint[] = QT_TRANSLATE_NOOP("SquarePage", "这里填写间隔时间，如上证间隔10天填写10即可；\n\n"
                             "若是下降四方螺旋，写 -10，填写完成后单击计算按钮。");

// The market row, the price square's box, the time square's box and the Fibonacci box; the
// 169 cells follow the spiral and are laid out in buildCells. The market box's own hints
// come with it.
constexpr FormControl kForm[] = {
    {Kind::Label, "lbl77", QT_TRANSLATE_NOOP("SquarePage", "市场名称："), nullptr, {16, 16, 0, 0}, 11},
    {Kind::Combo, "cbb4", "上证指数|深证指数|伦敦金", nullptr, {84, 12, 77, 21}},
    {Kind::Button, "btn9", QT_TRANSLATE_NOOP("SquarePage", "添加市场"), nullptr, {8, 35, 65, 27}},
    {Kind::Edit, "edt3", nullptr, nullptr, {82, 37, 79, 21}},

    {Kind::Group, "rzgrpbx16", nullptr, nullptr, {166, 0, 163, 93}},
    {Kind::Label, "lbl78", QT_TRANSLATE_NOOP("SquarePage", "起始点位："), "rzgrpbx16", {13, 14, 0, 0}, 11},
    {Kind::Edit, "edt1", nullptr, "rzgrpbx16", {72, 14, 81, 21}, 0, 0, 0, 0, kStartPriceHint},
    {Kind::Label, "lbl79", QT_TRANSLATE_NOOP("SquarePage", "步长："), "rzgrpbx16", {12, 38, 0, 0}, 11},
    {Kind::Edit, "edt2", nullptr, "rzgrpbx16", {72, 38, 81, 21}, 0, 0, 0, 0, kStepHint},
    {Kind::Button, "btn10", QT_TRANSLATE_NOOP("SquarePage", "点位四方计算"), "rzgrpbx16",
     {16, 65, 137, 25}, 0, 0, 0, 0, kPriceButtonHint},

    {Kind::Group, "rzgrpbx18", nullptr, nullptr, {334, 0, 227, 93}},
    {Kind::Label, "lbl110", QT_TRANSLATE_NOOP("SquarePage", "起点:"), "rzgrpbx18", {9, 17, 0, 0}, 11},
    {Kind::Date, "rzdtmpckr6", "yyyy/M/d", "rzgrpbx18", {43, 12, 84, 25}, 0, 0, 0, 0, kStartDateHint},
    {Kind::Time, "rzdtmpckr7", "HH:mm:ss", "rzgrpbx18", {131, 12, 76, 25}, 0, 0, 0, 0, kStartTimeHint},
    {Kind::Label, "lbl111", QT_TRANSLATE_NOOP("SquarePage", "间隔："), "rzgrpbx18", {9, 43, 0, 0}, 11},
    {Kind::Edit, "edt5", nullptr, "rzgrpbx18", {43, 41, 84, 21}, 0, 0, 0, 0, kIntervalHint},
    {Kind::Combo, "cbb5", nullptr, "rzgrpbx18", {132, 41, 76, 21}},
    {Kind::Button, "btn25", QT_TRANSLATE_NOOP("SquarePage", " 时间四方计算"), "rzgrpbx18", {56, 65, 129, 25}},

    {Kind::Check, "chk1", QT_TRANSLATE_NOOP("SquarePage", "斐波那契数列"), nullptr, {48, 72, 97, 17}},
};

// Window has no colour of its own and falls through to white, as would any value outside the
// listed cases.
QColor shadeColor(xhc::CellShade shade)
{
    switch (shade) {
    case xhc::CellShade::Yellow: return toQColor(xhc::colors::yellow);
    case xhc::CellShade::Red: return toQColor(xhc::colors::red);
    case xhc::CellShade::Fuchsia: return toQColor(xhc::colors::fuchsia);
    case xhc::CellShade::Window: break;
    }
    return toQColor(xhc::colors::white);
}

// Only the Base entry, the background behind a line edit's text, changes; the cell's other palette
// entries stay.
void setCellShade(QLineEdit* cell, xhc::CellShade shade)
{
    QPalette pal = cell->palette();
    pal.setColor(QPalette::Base, shadeColor(shade));
    cell->setPalette(pal);
}

// Cells are 44 pixels wide, too narrow for a text like 21-23:50 at the square's 11-pixel
// font: the whole square then takes the largest smaller size at which every text fits.
constexpr int kCellFontPixels = 11;

// Picker values are held in UTC, so no daylight-saving gap can shift a moment.
QDateTime utc(const QDate& date, const QTime& time)
{
    return QDateTime(date, time, Qt::UTC);
}

}  // namespace

SquarePage::SquarePage(AppContext& context, QWidget* parent) : GridPage(context, parent)
{
    // The controls are looked up by the object names given in kForm, so a name changed there must
    // change here too.
    const Form form(this, "SquarePage", kForm);
    marketLabel_ = form.get<QLabel>("lbl77");
    marketCombo_ = form.get<QComboBox>("cbb4");
    addMarketButton_ = form.get<QPushButton>("btn9");
    marketNameEdit_ = form.get<QLineEdit>("edt3");
    startPriceEdit_ = form.get<QLineEdit>("edt1");
    stepEdit_ = form.get<QLineEdit>("edt2");
    priceSquareButton_ = form.get<QPushButton>("btn10");
    startDatePicker_ = form.get<QDateTimeEdit>("rzdtmpckr6");
    startTimePicker_ = form.get<QDateTimeEdit>("rzdtmpckr7");
    intervalEdit_ = form.get<QLineEdit>("edt5");
    unitCombo_ = form.get<QComboBox>("cbb5");
    timeSquareButton_ = form.get<QPushButton>("btn25");
    fibonacciCheck_ = form.get<QCheckBox>("chk1");
    // Both pickers accept 1601-01-01 00:00 through 9999-12-31 23:59:59.999, held in UTC; a time
    // square reaching past year 9999 is reported through pastYear9999.
    for (QDateTimeEdit* picker : {startDatePicker_, startTimePicker_})
        picker->setDateTimeRange(utc(QDate(1601, 1, 1), QTime(0, 0)),
                                 utc(QDate(9999, 12, 31), QTime(23, 59, 59, 999)));
    // Each unit shows its coreText while the item data keeps the name as it stands in
    // kSquareUnitNames.
    for (const char* name : xhc::kSquareUnitNames)
        unitCombo_->addItem(coreText(name), QString::fromUtf8(name));
    // No unit is selected, yet the first unit's text shows; squareUnitFrom is given both that text
    // and the index -1.
    unitCombo_->setCurrentIndex(-1);
    unitCombo_->setEditText(unitCombo_->itemText(0));
    buildCells();

    connect(priceSquareButton_, &QPushButton::clicked, this, &SquarePage::computePriceSquare);
    connect(timeSquareButton_, &QPushButton::clicked, this, &SquarePage::computeTimeSquare);
    clickOnEnter(priceSquareButton_, {startPriceEdit_, stepEdit_});
    clickOnEnter(timeSquareButton_, {startDatePicker_, startTimePicker_, intervalEdit_, unitCombo_});
    // Toggling only reshades the Fibonacci cells; no cell text is recomputed.
    connect(fibonacciCheck_, &QCheckBox::toggled, this, &SquarePage::applyFibonacciMarks);
    // Every change of the start price, typed or loaded, shows in the centre cell.
    connect(startPriceEdit_, &QLineEdit::textChanged, this,
            [this](const QString& text) { writeCell(1, text); });
    connect(startDatePicker_, &QDateTimeEdit::dateTimeChanged, this, &SquarePage::followStartDate);
    connect(startTimePicker_, &QDateTimeEdit::dateTimeChanged, this, &SquarePage::followStartTime);

    attachMarkets();
    settings_ = PageSettings("江恩四方形", {
        {"市场名称", PageSettings::Kind::Index, marketCombo_, "0"},
        {"斐波那契_checked", PageSettings::Kind::Bool, fibonacciCheck_, "0"},
    });
}

// The market box keeps the six inputs of the price and time squares for each market: stored
// before either computation, loaded when a market is chosen.
void SquarePage::attachMarkets()
{
    // The same popup menu names, "pm1" and "N1", are used as in attachSquareMarkets.
    markets_ = new MarketBox(
        xhc::kSquareMarkets, {marketCombo_, marketNameEdit_, addMarketButton_, "pm1", "N1"}, this);
    markets_->bind("点位", startPriceEdit_);
    markets_->bind("步长", stepEdit_);
    markets_->bind("间隔", intervalEdit_);
    markets_->bind(
        "单位", [this] { return listSource(unitCombo_); },
        [this](const QString& stored) { showListSource(unitCombo_, stored); });
    // When a stored date fails to parse, the throw stops loadParams there, so the keys after it in
    // the load order are not loaded.
    markets_->bind(
        "起点date",
        [this] { return qs(xhc::formatStoredDate(toDateTime(startDatePicker_->dateTime()))); },
        [this](const QString& stored) {
            const xhc::CivilDate d = xhc::parseStoredDate(ss(stored));
            setStartDate(QDate(d.year, d.month, d.day));
        });
    markets_->bind(
        "起点time",
        [this] { return qs(xhc::formatStoredTime(toDateTime(startTimePicker_->dateTime()))); },
        [this](const QString& stored) {
            const xhc::TimeOfDay t = xhc::parseStoredTime(ss(stored));
            setStartTime(QTime(t.hour, t.minute, t.second));
        });
    // The time loads before the date, so a stored date that fails leaves the already loaded time
    // in place.
    markets_->setLoadOrder({"点位", "步长", "间隔", "单位", "起点time", "起点date"});
    // A false return from storeParams means the parameter file could not be written and its error
    // has been shown.
    beforeCompute = [this] { return markets_->storeParams(); };
}

void SquarePage::buildCells()
{
    const QFont font = verdanaFont(kCellFontPixels);
    for (int n = 1; n <= xhc::kSquareCellCount; ++n) {
        // The spiral number n gives the row and column where the cell is placed.
        const xhc::GridCell at = xhc::squareCellOf(n);
        // Cells are named row by row from rzdt5 at the top left; the centre is rdt1.
        const bool centre = n == 1;
        const QString name = centre ? QStringLiteral("rdt1")
                                    : QStringLiteral("rzdt%1").arg(5 + at.row * xhc::kSquareSize + at.col);
        // Before any computation, each cell shows its own spiral number.
        auto* edit = new QLineEdit(QString::number(n), this);
        edit->setObjectName(name);
        edit->setFont(font);
        edit->setTextMargins(0, 0, 0, 0);
        // The left edge steps by 128/3 pixels per column, so column 3 sits at exactly 8 + 128 =
        // 136 and column 12 at 520. Each column step is less than the 44-pixel width, so
        // neighbouring cells overlap slightly.
        const int left = static_cast<int>(xhc::rnd(8.0L + at.col * 128.0L / 3.0L));
        edit->setGeometry(left, 96 + 24 * at.row, 44, 21);
        // The fixed shade depends only on the position; the Fibonacci shades are applied over it
        // later.
        setCellShade(edit, xhc::squareFixedShade(xhc::kSquareSize, at));
        edit->setCursorPosition(0);
        cells_[static_cast<std::size_t>(n - 1)] = edit;
    }
    keepOneFontSize({cells_.begin(), cells_.end()}, kCellFontPixels, verdanaFont);
    cell(1)->setToolTip(tr(kCentreCellHint));
    // spiralNumberAt converts the top-left position, row 0 and column 0, back to its spiral
    // number.
    cell(xhc::spiralNumberAt(xhc::kSquareSize, {0, 0}))->setToolTip(tr(kTopLeftCellHint));
}

QLineEdit* SquarePage::cell(int spiralNumber) const
{
    // at() throws std::out_of_range for a number outside 1 through the cell count.
    return cells_.at(static_cast<std::size_t>(spiralNumber - 1));
}

void SquarePage::writeCell(int spiralNumber, const QString& text)
{
    QLineEdit* edit = cell(spiralNumber);
    edit->setText(text);
    edit->setCursorPosition(0);  // a text wider than the cell shows its beginning
}

void SquarePage::setStartDate(const QDate& date)
{
    // Blocking keeps followStartDate from running, so the time picker keeps its own date;
    // startMoment reads the date only from this picker.
    const QSignalBlocker block(startDatePicker_);
    // The date picker keeps its own time of day; only the date is replaced.
    startDatePicker_->setDateTime(utc(date, startDatePicker_->time()));
}

void SquarePage::setStartTime(const QTime& time)
{
    const QSignalBlocker block(startTimePicker_);
    startTimePicker_->setDateTime(utc(startTimePicker_->date(), time));
}

QDateTime SquarePage::startMoment() const
{
    // The result takes the date from the date picker and the time of day from the time picker.
    return utc(startDatePicker_->date(), startTimePicker_->time());
}

void SquarePage::computePriceSquare()
{
    if (beforeCompute && !beforeCompute())
        return;
    guarded([this] {
        // An input that does not convert throws before any cell is written, and guarded reports
        // it.
        const auto texts =
            xhc::ComputePriceSquare(ss(startPriceEdit_->text()), ss(stepEdit_->text()));
        for (int n = 1; n <= xhc::kSquareCellCount; ++n)
            writeCell(n, qs(texts[static_cast<std::size_t>(n - 1)]));
        setResults(xhc::priceSquareTable(texts, fibonacciCheck_->isChecked()));
        // The marks are reapplied so the listed cells match the check box after the new texts.
        applyFibonacciMarks();
    });
}

void SquarePage::computeTimeSquare()
{
    if (beforeCompute && !beforeCompute())
        return;
    // The date picker takes the time of day first, whatever the checks below decide.
    {
        const QSignalBlocker block(startDatePicker_);
        // The date picker takes the full moment, including the time picker's time of day. With its
        // signals blocked, the time picker does not follow.
        startDatePicker_->setDateTime(startMoment());
    }
    guarded([this] {
        const auto unit =
            xhc::squareUnitFrom(ss(listSource(unitCombo_)), unitCombo_->currentIndex());
        const auto square = xhc::ComputeTimeSquare(toDateTime(startDatePicker_->dateTime()),
                                                   ss(intervalEdit_->text()), unit);
        // Only as many cells as square.texts holds are written; any cells after them keep their
        // earlier text.
        for (std::size_t i = 0; i < square.texts.size(); ++i)
            writeCell(static_cast<int>(i) + 1, qs(square.texts[i]));
        setResults(xhc::timeSquareTable(square, fibonacciCheck_->isChecked()));
        // The cells written so far stay; the marks do not follow.
        if (square.pastYear9999)
            throw xhc::DateRangeError();
        applyFibonacciMarks();
    });
}

int SquarePage::cellCount() const
{
    return xhc::kSquareCellCount;
}

xhc::ResultTable SquarePage::layoutTable(std::string title,
                                         const std::vector<std::string>& texts) const
{
    return xhc::squareLayoutTable(std::move(title), texts);
}

void SquarePage::applyFibonacciMarks()
{
    const bool marked = fibonacciCheck_->isChecked();
    // Only the cells listed in kFibonacciSpiralNumbers change; unchecked, fibonacciShade gives
    // them their unmarked shade.
    for (int n : xhc::kFibonacciSpiralNumbers)
        setCellShade(cell(n), xhc::fibonacciShade(n, marked));
}

void SquarePage::followStartDate()
{
    // The time picker follows the date; its time of day stays.
    const QSignalBlocker block(startTimePicker_);
    // The time picker's date is replaced by the date picker's date; its time of day comes from
    // itself.
    startTimePicker_->setDateTime(utc(startDatePicker_->date(), startTimePicker_->time()));
}

void SquarePage::followStartTime()
{
    // The date picker follows the time of day; its date stays.
    const QSignalBlocker block(startDatePicker_);
    // The date picker copies the time picker's time of day, so its own moment matches startMoment.
    startDatePicker_->setDateTime(utc(startDatePicker_->date(), startTimePicker_->time()));
}
