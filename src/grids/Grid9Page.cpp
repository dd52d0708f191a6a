#include "grids/Grid9Page.h"

#include "annotate/ChartPane.h"
#include "grids/Grid9Chart.h"
#include "common/Messages.h"
#include "common/QtHelpers.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "grids/MarketBox.h"
#include "grids/grid_tables.h"
#include "grids/market_params.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Left edge of each grid column inside the grid's group box.
constexpr int kColumnLeft[xhc::kGrid9Side] = {5, 48, 91, 133, 176, 219, 261, 304, 347};
constexpr int kRowTop = 8;
constexpr int kRowPitch = 24;

// Object names of cells 2..81 (cell 1 is rzdt189): rzdt89, rzdt174, rzdt175, then
// rzdt177..rzdt254 without rzdt189.
QString cellName(int n)
{
    if (n == 1)
        return QStringLiteral("rzdt189");
    static const std::vector<int> numbers = [] {
        std::vector<int> v{89, 174, 175};
        for (int k = 177; k <= 254; ++k)
            if (k != 189)
                v.push_back(k);
        return v;
    }();
    return QStringLiteral("rzdt%1").arg(numbers[static_cast<std::size_t>(n - 2)]);
}

const char* const kPriceHint = QT_TRANSLATE_NOOP("Grid9Page", "起始点位（价格）,填\n写的是历史高点或低点。");
const char* const kStepHint = QT_TRANSLATE_NOOP("Grid9Page", "这里填写间隔点位（价格），如上证间隔10点填写10即可；\n\n"
                                         "若是下降四方螺旋，点位为 -10，填写完成后单击计算按钮。");
const char* const kIntervalHint =
    QT_TRANSLATE_NOOP("Grid9Page", "这里填写间隔时间，如上证间隔3天填写3即可；\n\n填写完成后单击计算按钮。");
const char* const kStartDateHint =
    QT_TRANSLATE_NOOP("Grid9Page", "这里为起始时间选择\n\n按天为循环单位-具体到日即可；\n\n"
                   "按天循环时，一年的起点取3月21日春分。");
const char* const kStartCellHint = QT_TRANSLATE_NOOP("Grid9Page", "这里为市场起始点位或起始时间");
const char* const kTopLeftHint = QT_TRANSLATE_NOOP("Grid9Page",
    "黄色部分为压力位（时间）及支撑位（时间）\n\n江恩99格原理：\n\n"
    "左下角为起始点，为数字1，由下向上依次填写数字1-9；\n"
    "然后跳转到右边一列，依次填写数字10-18，依次类推；\n\n压力位及阻力位：\n\n黄色部分。\n\n"
    "任何交易的股票、期货或商品，都会在99格的某个数字上遇到支撑；\n"
    "同样，也会在某个数字上遇到阻力。");

QLineEdit* makeEdit(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setGeometry(x, y, w, h);
    return edit;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, int x, int y, int w,
                        int h)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(x, y, w, h);
    return button;
}

QGroupBox* makeGroup(QWidget* parent, const char* name, const QString& title, int x, int y, int w,
                     int h)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QString::fromUtf8(name));
    group->setGeometry(x, y, w, h);
    setBackground(group, xhc::colors::panelGrey);
    return group;
}

QComboBox* makeMarketCombo(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(76, 20, 93, 21);
    return box;
}

void label(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    makeLabel(parent, QString::fromUtf8(name), text, x, y, parent->font(), xhc::colors::black);
}

} // namespace

Grid9Page::Grid9Page(AppContext& context, QWidget* parent) : ToolPage(context, parent)
{
    setBackground(this, xhc::colors::moneyGreen);
    buildPriceInputs();
    buildTimeInputs();
    buildGrid();
}

void Grid9Page::buildPriceInputs()
{
    rzgrpbx10_ = makeGroup(this, "rzgrpbx10", tr("点位九九格"), 8, 8, 177, 177);
    label(rzgrpbx10_, "lbl83", tr("市场名称："), 8, 24);
    cbb6_ = makeMarketCombo(rzgrpbx10_, "cbb6");
    btn15_ = makeButton(rzgrpbx10_, "btn15", tr("添加市场"), 8, 48, 65, 25);
    edt9_ = makeEdit(rzgrpbx10_, "edt9", 74, 52, 95, 21);
    label(rzgrpbx10_, "lbl84", tr("起始点位："), 6, 80);
    edt7_ = makeEdit(rzgrpbx10_, "edt7", 74, 76, 95, 21);
    edt7_->setToolTip(tr(kPriceHint));
    label(rzgrpbx10_, "lbl85", tr("步长："), 12, 112);
    edt8_ = makeEdit(rzgrpbx10_, "edt8", 72, 108, 97, 21);
    edt8_->setToolTip(tr(kStepHint));
    btn14_ = makeButton(rzgrpbx10_, "btn14", tr("计算"), 16, 144, 153, 25);

    priceMarkets_ =
        new MarketBox(xhc::kGrid9PriceMarkets, {cbb6_, edt9_, btn15_, "pm2", "MenuItem1"}, this);
    priceMarkets_->bind(
        "点位", [this] { return edt7_->text(); }, [this](const QString& v) { edt7_->setText(v); });
    priceMarkets_->bind(
        "步长", [this] { return edt8_->text(); }, [this](const QString& v) { edt8_->setText(v); });

    connect(btn14_, &QPushButton::clicked, this, &Grid9Page::btn14Click);
    clickOnEnter(btn14_, {edt7_, edt8_});
    // Every change, typed or loaded, shows in the start cell.
    connect(edt7_, &QLineEdit::textChanged, this, &Grid9Page::edt7Change);
}

void Grid9Page::buildTimeInputs()
{
    rzgrpbx11_ = makeGroup(this, "rzgrpbx11", tr("时间九九格"), 216, 8, 177, 177);
    label(rzgrpbx11_, "lbl86", tr("市场名称："), 8, 24);
    cbb7_ = makeMarketCombo(rzgrpbx11_, "cbb7");
    btn17_ = makeButton(rzgrpbx11_, "btn17", tr("添加市场"), 8, 48, 65, 25);
    edt12_ = makeEdit(rzgrpbx11_, "edt12", 74, 52, 95, 21);
    label(rzgrpbx11_, "lbl87", tr("起始时间："), 6, 80);
    rzdtmpckr3_ = new QDateTimeEdit(rzgrpbx11_);
    rzdtmpckr3_->setObjectName(QStringLiteral("rzdtmpckr3"));
    rzdtmpckr3_->setGeometry(72, 78, 97, 23);
    rzdtmpckr3_->setTimeSpec(Qt::UTC);
    rzdtmpckr3_->setDisplayFormat(QStringLiteral("yyyy/M/d"));
    rzdtmpckr3_->setCalendarPopup(true);
    rzdtmpckr3_->setDateTime(QDateTime(QDate(2017, 3, 21), QTime(18, 46, 27), Qt::UTC));
    rzdtmpckr3_->setToolTip(tr(kStartDateHint));
    label(rzgrpbx11_, "lbl88", tr("间隔："), 12, 112);
    edt11_ = makeEdit(rzgrpbx11_, "edt11", 48, 108, 65, 21);
    edt11_->setToolTip(tr(kIntervalHint));
    label(rzgrpbx11_, "lbl89", tr("天"), 124, 112);
    btn16_ = makeButton(rzgrpbx11_, "btn16", tr("计算"), 16, 144, 153, 25);

    timeMarkets_ =
        new MarketBox(xhc::kGrid9TimeMarkets, {cbb7_, edt12_, btn17_, "pm3", "MenuItem2"}, this);
    timeMarkets_->bind(
        "起始时间",
        [this] { return qs(xhc::formatStoredDate(toDateTime(rzdtmpckr3_->dateTime()))); },
        [this](const QString& v) {
            const xhc::CivilDate d = xhc::parseStoredDateTime(ss(v)).date();
            // A loaded date is not a user edit: the start cell keeps its text.
            const QSignalBlocker blocker(rzdtmpckr3_);
            rzdtmpckr3_->setDate(QDate(d.year, d.month, d.day));
        });
    timeMarkets_->bind(
        "时间间隔", [this] { return edt11_->text(); },
        [this](const QString& v) { edt11_->setText(v); });

    connect(btn16_, &QPushButton::clicked, this, &Grid9Page::btn16Click);
    clickOnEnter(btn16_, {rzdtmpckr3_, edt11_});
    connect(rzdtmpckr3_, &QDateTimeEdit::dateTimeChanged, this, &Grid9Page::rzdtmpckr3Change);
}

void Grid9Page::buildGrid()
{
    // The grid is drawn as a chart (Grid9Chart): the figure tools chosen on the chart pages
    // draw on it too.
    chartPane_ = new ChartPane(context_,
                               {.boxName = "rzgrpbx9", .surfaceName = "pb9", .imageName = "img8",
                                .canvasTop = 1, .commandMenu = true},
                               this);
    chartPane_->placeBox(QRect(0, 184, 393, 225));
    QGroupBox* grid = chartPane_->box();

    const QFont cellFont = verdanaFont(11);
    for (int n = 1; n <= xhc::kGrid9Cells; ++n) {
        const xhc::Grid9Position at = xhc::grid9PositionOf(n);
        auto* cell = new QLineEdit(QString::number(n), grid);
        cell->setObjectName(cellName(n));
        cell->setGeometry(kColumnLeft[at.column], kRowTop + kRowPitch * at.row, 44, 21);
        cell->setFont(cellFont);
        QPalette pal = cell->palette();
        pal.setColor(QPalette::Text, Qt::black);
        switch (xhc::grid9ColourOf(n)) {
        case xhc::Grid9Colour::Red:
            pal.setColor(QPalette::Base, toQColor(xhc::colors::red));
            break;
        case xhc::Grid9Colour::Yellow:
            pal.setColor(QPalette::Base, toQColor(xhc::colors::yellow));
            break;
        case xhc::Grid9Colour::Plain:
            pal.setColor(QPalette::Base, toQColor(xhc::colors::white));
            break;
        }
        cell->setPalette(pal);
        cells_[static_cast<std::size_t>(n - 1)] = cell;
    }
    // A date like 17/10/29 is wider than a cell at 11 pixels; cut, it would read 7/10/29.
    keepOneFontSize({cells_.begin(), cells_.end()}, 11, verdanaFont);
    cell(1)->setToolTip(tr(kStartCellHint));
    cell(9)->setToolTip(tr(kTopLeftHint));
    chart_ = new Grid9Chart(context_, *chartPane_, {cells_.begin(), cells_.end()});
}

ChartImage* Grid9Page::image() const
{
    return chartPane_->image();
}

void Grid9Page::showTexts(const xhc::Grid9Texts& texts)
{
    for (int n = 1; n <= xhc::kGrid9Cells; ++n)
        cell(n)->setText(qs(texts[static_cast<std::size_t>(n - 1)]));
}

void Grid9Page::btn14Click()
{
    // Stored before any check, so even a rejected input is kept for the market.
    if (!priceMarkets_->storeParams())
        return;
    guarded([this] {
        const auto texts = xhc::grid9Prices(ss(edt7_->text()), ss(edt8_->text()));
        showTexts(texts);
        setResults(xhc::priceGrid9Table(texts));
    });
}

void Grid9Page::btn16Click()
{
    if (!timeMarkets_->storeParams())
        return;
    guarded([this] {
        const xhc::DateTime start = toDateTime(rzdtmpckr3_->dateTime());
        const auto cells = xhc::grid9DateCells(start, ss(edt11_->text()));
        showTexts(cells.texts);
        setResults(xhc::timeGrid9Table(cells));
    });
}

// Results: the computed cells with the texts they show now.
xhc::ResultTable Grid9Page::results() const
{
    xhc::ResultTable table = ToolPage::results();
    xhc::showCellTexts(table, [this](int n) { return ss(cell(n)->text()); });
    return table;
}

std::optional<xhc::ResultTable> Grid9Page::resultLayout() const
{
    const xhc::ResultTable table = ToolPage::results();
    if (table.rows.empty())
        return std::nullopt;
    xhc::Grid9Texts texts;
    for (int n = 1; n <= xhc::kGrid9Cells; ++n)
        texts[static_cast<std::size_t>(n - 1)] = ss(cell(n)->text());
    return xhc::grid9LayoutTable(table.title, texts);
}

void Grid9Page::edt7Change()
{
    cell(1)->setText(edt7_->text());
}

void Grid9Page::rzdtmpckr3Change()
{
    cell(1)->setText(qs(xhc::grid9StartDateText(toDateTime(rzdtmpckr3_->dateTime()))));
}
