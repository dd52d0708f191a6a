#include "grids/SquarePage.h"

#include "common/Messages.h"
#include "common/QtHelpers.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "grids/fibonacci_marks.h"
#include "grids/grid_tables.h"
#include "grids/gann_square.h"
#include "grids/square_spiral.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// A tooltip in the user's language.
QString hint(const char* text)
{
    return QCoreApplication::translate("SquarePage", text);
}

const char kMarketBoxHint[] = QT_TRANSLATE_NOOP("SquarePage", "在这里可以选择操作的市场及个股,\n删除个股（市场）：点右键-删除。");
const char kMarketNameHint[] = QT_TRANSLATE_NOOP("SquarePage", "添加新市场或个股：在这里输入新市场名称后单击添加市场。");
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

QLineEdit* makeEdit(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setGeometry(x, y, w, h);
    return edit;
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption, int x, int y, int w,
                        int h)
{
    auto* button = new QPushButton(QCoreApplication::translate("SquarePage", caption), parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(x, y, w, h);
    return button;
}

QLabel* makeTextLabel(QWidget* parent, const char* name, const char* text, int x, int y)
{
    return makeLabel(parent, QString::fromUtf8(name), QCoreApplication::translate("SquarePage", text), x, y, tahomaFont(11),
                     xhc::colors::black);
}

QGroupBox* makeGroupBox(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(x, y, w, h);
    setBackground(box, xhc::colors::panelGrey);
    return box;
}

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

SquarePage::SquarePage(AppContext& context, QWidget* parent) : ToolPage(context, parent)
{
    buildMarketRow();
    buildPriceBox();
    buildTimeBox();
    chk1_ = new QCheckBox(tr("斐波那契数列"), this);
    chk1_->setObjectName(QStringLiteral("chk1"));
    chk1_->setGeometry(48, 72, 97, 17);
    buildCells();

    connect(btn10_, &QPushButton::clicked, this, &SquarePage::btn10Click);
    connect(btn25_, &QPushButton::clicked, this, &SquarePage::btn25Click);
    clickOnEnter(btn10_, {edt1_, edt2_});
    clickOnEnter(btn25_, {rzdtmpckr6_, rzdtmpckr7_, edt5_, cbb5_});
    connect(chk1_, &QCheckBox::toggled, this, &SquarePage::chk1Click);
    connect(edt1_, &QLineEdit::textChanged, this, &SquarePage::edt1Change);
    connect(rzdtmpckr6_, &QDateTimeEdit::dateTimeChanged, this, &SquarePage::rzdtmpckr6Change);
    connect(rzdtmpckr7_, &QDateTimeEdit::dateTimeChanged, this, &SquarePage::rzdtmpckr7Change);
}

void SquarePage::buildMarketRow()
{
    lbl77_ = makeTextLabel(this, "lbl77", QT_TRANSLATE_NOOP("SquarePage", "市场名称："), 16, 16);
    cbb4_ = new QComboBox(this);
    cbb4_->setObjectName(QStringLiteral("cbb4"));
    cbb4_->setGeometry(84, 12, 77, 21);
    cbb4_->setEditable(true);
    cbb4_->setInsertPolicy(QComboBox::NoInsert);
    cbb4_->addItems({QStringLiteral("上证指数"), QStringLiteral("深证指数"), QStringLiteral("伦敦金")});
    cbb4_->setCurrentIndex(0);
    cbb4_->setToolTip(hint(kMarketBoxHint));
    btn9_ = makeButton(this, "btn9", QT_TRANSLATE_NOOP("SquarePage", "添加市场"), 8, 35, 65, 27);
    edt3_ = makeEdit(this, "edt3", 82, 37, 79, 21);
    edt3_->setToolTip(hint(kMarketNameHint));
}

void SquarePage::buildPriceBox()
{
    rzgrpbx16_ = makeGroupBox(this, "rzgrpbx16", 166, 0, 163, 93);
    makeTextLabel(rzgrpbx16_, "lbl78", QT_TRANSLATE_NOOP("SquarePage", "起始点位："), 13, 14);
    edt1_ = makeEdit(rzgrpbx16_, "edt1", 72, 14, 81, 21);
    edt1_->setToolTip(hint(kStartPriceHint));
    makeTextLabel(rzgrpbx16_, "lbl79", QT_TRANSLATE_NOOP("SquarePage", "步长："), 12, 38);
    edt2_ = makeEdit(rzgrpbx16_, "edt2", 72, 38, 81, 21);
    edt2_->setToolTip(hint(kStepHint));
    btn10_ = makeButton(rzgrpbx16_, "btn10", QT_TRANSLATE_NOOP("SquarePage", "点位四方计算"), 16, 65, 137, 25);
    btn10_->setToolTip(hint(kPriceButtonHint));
}

void SquarePage::buildTimeBox()
{
    rzgrpbx18_ = makeGroupBox(this, "rzgrpbx18", 334, 0, 227, 93);
    makeTextLabel(rzgrpbx18_, "lbl110", QT_TRANSLATE_NOOP("SquarePage", "起点:"), 9, 17);

    const QDateTime start = utc(QDate(2017, 3, 21), QTime(0, 0));
    const auto makePicker = [&](const char* name, const QString& format, int x, int width) {
        auto* picker = new QDateTimeEdit(rzgrpbx18_);
        picker->setObjectName(QString::fromUtf8(name));
        picker->setTimeSpec(Qt::UTC);
        picker->setDateTimeRange(utc(QDate(1601, 1, 1), QTime(0, 0)),
                                 utc(QDate(9999, 12, 31), QTime(23, 59, 59, 999)));
        picker->setDisplayFormat(format);
        picker->setDateTime(start);
        picker->setGeometry(x, 12, width, 25);
        return picker;
    };
    rzdtmpckr6_ = makePicker("rzdtmpckr6", QStringLiteral("yyyy/M/d"), 43, 84);
    rzdtmpckr6_->setCalendarPopup(true);
    rzdtmpckr6_->setToolTip(hint(kStartDateHint));
    rzdtmpckr7_ = makePicker("rzdtmpckr7", QStringLiteral("HH:mm:ss"), 131, 76);
    rzdtmpckr7_->setToolTip(hint(kStartTimeHint));

    makeTextLabel(rzgrpbx18_, "lbl111", QT_TRANSLATE_NOOP("SquarePage", "间隔："), 9, 43);
    edt5_ = makeEdit(rzgrpbx18_, "edt5", 43, 41, 84, 21);
    edt5_->setToolTip(hint(kIntervalHint));
    cbb5_ = new QComboBox(rzgrpbx18_);
    cbb5_->setObjectName(QStringLiteral("cbb5"));
    cbb5_->setGeometry(132, 41, 76, 21);
    cbb5_->setEditable(true);
    cbb5_->setInsertPolicy(QComboBox::NoInsert);
    for (const char* name : xhc::kSquareUnitNames)
        cbb5_->addItem(coreText(name), QString::fromUtf8(name));
    cbb5_->setCurrentIndex(-1);
    cbb5_->setEditText(cbb5_->itemText(0));
    btn25_ = makeButton(rzgrpbx18_, "btn25", QT_TRANSLATE_NOOP("SquarePage", " 时间四方计算"), 56, 65, 129, 25);
}

void SquarePage::buildCells()
{
    const QFont font = verdanaFont(kCellFontPixels);
    for (int n = 1; n <= xhc::kSquareCellCount; ++n) {
        const xhc::GridCell at = xhc::squareCellOf(n);
        // Cells are named row by row from rzdt5 at the top left; the centre is rdt1.
        const bool centre = n == 1;
        const QString name = centre ? QStringLiteral("rdt1")
                                    : QStringLiteral("rzdt%1").arg(5 + at.row * xhc::kSquareSize + at.col);
        auto* edit = new QLineEdit(QString::number(n), this);
        edit->setObjectName(name);
        edit->setFont(font);
        edit->setTextMargins(0, 0, 0, 0);
        const int left = static_cast<int>(xhc::rnd(8.0L + at.col * 128.0L / 3.0L));
        edit->setGeometry(left, 96 + 24 * at.row, 44, 21);
        setCellShade(edit, xhc::squareFixedShade(xhc::kSquareSize, at));
        edit->setCursorPosition(0);
        cells_[static_cast<std::size_t>(n - 1)] = edit;
    }
    keepOneFontSize({cells_.begin(), cells_.end()}, kCellFontPixels, verdanaFont);
    cell(1)->setToolTip(hint(kCentreCellHint));
    cell(xhc::spiralNumberAt(xhc::kSquareSize, {0, 0}))->setToolTip(hint(kTopLeftCellHint));
}

QLineEdit* SquarePage::cell(int spiralNumber) const
{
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
    const QSignalBlocker block(rzdtmpckr6_);
    rzdtmpckr6_->setDateTime(utc(date, rzdtmpckr6_->time()));
}

void SquarePage::setStartTime(const QTime& time)
{
    const QSignalBlocker block(rzdtmpckr7_);
    rzdtmpckr7_->setDateTime(utc(rzdtmpckr7_->date(), time));
}

QDateTime SquarePage::startMoment() const
{
    return utc(rzdtmpckr6_->date(), rzdtmpckr7_->time());
}

void SquarePage::computePriceSquare()
{
    btn10Click();
}

void SquarePage::computeTimeSquare()
{
    btn25Click();
}

void SquarePage::btn10Click()
{
    if (beforeCompute && !beforeCompute())
        return;
    guarded([this] {
        const auto texts = xhc::ComputePriceSquare(ss(edt1_->text()), ss(edt2_->text()));
        for (int n = 1; n <= xhc::kSquareCellCount; ++n)
            writeCell(n, qs(texts[static_cast<std::size_t>(n - 1)]));
        setResults(xhc::priceSquareTable(texts, chk1_->isChecked()));
        applyFibonacciMarks();
    });
}

void SquarePage::btn25Click()
{
    if (beforeCompute && !beforeCompute())
        return;
    // The date picker takes the time of day first, whatever the checks below decide.
    {
        const QSignalBlocker block(rzdtmpckr6_);
        rzdtmpckr6_->setDateTime(startMoment());
    }
    guarded([this] {
        const auto unit = xhc::squareUnitFrom(ss(listSource(cbb5_)), cbb5_->currentIndex());
        const auto square =
            xhc::ComputeTimeSquare(toDateTime(rzdtmpckr6_->dateTime()), ss(edt5_->text()), unit);
        for (std::size_t i = 0; i < square.texts.size(); ++i)
            writeCell(static_cast<int>(i) + 1, qs(square.texts[i]));
        setResults(xhc::timeSquareTable(square, chk1_->isChecked()));
        // The cells written so far stay; the marks do not follow.
        if (square.pastYear9999)
            throw xhc::DateRangeError();
        applyFibonacciMarks();
    });
}

// Results: the computed cells with the texts they show now.
xhc::ResultTable SquarePage::results() const
{
    xhc::ResultTable table = ToolPage::results();
    xhc::showCellTexts(table, [this](int n) { return ss(cell(n)->text()); });
    return table;
}

std::optional<xhc::ResultTable> SquarePage::resultLayout() const
{
    const xhc::ResultTable table = ToolPage::results();
    if (table.rows.empty())
        return std::nullopt;
    std::vector<std::string> texts;
    for (int n = 1; n <= xhc::kSquareCellCount; ++n)
        texts.push_back(ss(cell(n)->text()));
    return xhc::squareLayoutTable(table.title, texts);
}

void SquarePage::applyFibonacciMarks()
{
    const bool marked = chk1_->isChecked();
    for (int n : xhc::kFibonacciSpiralNumbers)
        setCellShade(cell(n), xhc::fibonacciShade(n, marked));
}

void SquarePage::chk1Click()
{
    applyFibonacciMarks();
}

void SquarePage::edt1Change(const QString& text)
{
    writeCell(1, text);
}

void SquarePage::rzdtmpckr6Change()
{
    // The time picker follows the date; its time of day stays.
    const QSignalBlocker block(rzdtmpckr7_);
    rzdtmpckr7_->setDateTime(utc(rzdtmpckr6_->date(), rzdtmpckr7_->time()));
}

void SquarePage::rzdtmpckr7Change()
{
    // The date picker follows the time of day; its date stays.
    const QSignalBlocker block(rzdtmpckr6_);
    rzdtmpckr6_->setDateTime(utc(rzdtmpckr6_->date(), rzdtmpckr7_->time()));
}
