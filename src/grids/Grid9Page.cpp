/*
 * Builds the nine-by-nine grid page: a price group and a time group laid out from the kForm table,
 * each with a market selector, and below them 81 edit cells in a chart pane, drawn by Grid9Chart.
 * A compute button first stores its group's parameters with that group's MarketBox, then fills
 * every cell from the start value and the step or interval and passes a result table to the page.
 * Cell 1 mirrors the start price or start date whenever either changes. Any text change in a cell
 * redraws the chart through the textChanged connections that Grid9Chart makes.
 */
#include "grids/Grid9Page.h"

#include "annotate/ChartPane.h"
#include "common/Form.h"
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
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Left edge of each grid column inside the grid's group box.
constexpr int kColumnLeft[xhc::kGrid9Side] = {5, 48, 91, 133, 176, 219, 261, 304, 347};
// Row r starts 8 + 24 r pixels down, so row 3 is at 80; cells are 21 high, which leaves 3 pixels
// between rows. The column lefts step by 42 or 43 pixels while cells are 44 wide, so neighbouring
// cells overlap by one or two pixels.
constexpr int kRowTop = 8;
constexpr int kRowPitch = 24;

// Object names of cells 2..81 (cell 1 is rzdt189): rzdt89, rzdt174, rzdt175, then
// rzdt177..rzdt254 without rzdt189.
QString cellName(int n)
{
    // Cell n from 2 up maps to numbers[n - 2], so n = 2 gives rzdt89 and n = 5 gives rzdt177. The
    // list holds 3 + 78 - 1 = 80 numbers, exactly cells 2 to 81.
    if (n == 1)
        return QStringLiteral("rzdt189");
    // Built on the first call and kept for every later one.
    static const std::vector<int> numbers = [] {
        std::vector<int> v{89, 174, 175};
        for (int k = 177; k <= 254; ++k)
            if (k != 189)
                v.push_back(k);
        return v;
    }();
    return QStringLiteral("rzdt%1").arg(numbers[static_cast<std::size_t>(n - 2)]);
}

// QT_TRANSLATE_NOOP only marks these texts under the Grid9Page context; they are translated when
// looked up, as tr() does for the two cell hints in buildGrid.
constexpr const char* kPriceHint = QT_TRANSLATE_NOOP("Grid9Page", "起始点位（价格）,填\n写的是历史高点或低点。");
constexpr const char* kStepHint = QT_TRANSLATE_NOOP("Grid9Page", "这里填写间隔点位（价格），如上证间隔10点填写10即可；\n\n"
                                         "若是下降四方螺旋，点位为 -10，填写完成后单击计算按钮。");
constexpr const char* kIntervalHint =
    QT_TRANSLATE_NOOP("Grid9Page", "这里填写间隔时间，如上证间隔3天填写3即可；\n\n填写完成后单击计算按钮。");
constexpr const char* kStartDateHint =
    QT_TRANSLATE_NOOP("Grid9Page", "这里为起始时间选择\n\n按天为循环单位-具体到日即可；\n\n"
                   "按天循环时，一年的起点取3月21日春分。");
constexpr const char* kStartCellHint = QT_TRANSLATE_NOOP("Grid9Page", "这里为市场起始点位或起始时间");
constexpr const char* kTopLeftHint = QT_TRANSLATE_NOOP("Grid9Page",
    "黄色部分为压力位（时间）及支撑位（时间）\n\n江恩99格原理：\n\n"
    "左下角为起始点，为数字1，由下向上依次填写数字1-9；\n"
    "然后跳转到右边一列，依次填写数字10-18，依次类推；\n\n压力位及阻力位：\n\n黄色部分。\n\n"
    "任何交易的股票、期货或商品，都会在99格的某个数字上遇到支撑；\n"
    "同样，也会在某个数字上遇到阻力。");

using Kind = FormControl::Kind;
constexpr int kParentFont = FormControl::kParentFont;

// The price grid's box and the time grid's box, each with its market row; the grid of cells
// is laid out in buildGrid.
constexpr FormControl kForm[] = {
    {Kind::Group, "rzgrpbx10", QT_TRANSLATE_NOOP("Grid9Page", "点位九九格"), nullptr, {8, 8, 177, 177}},
    {Kind::Label, "lbl83", QT_TRANSLATE_NOOP("Grid9Page", "市场名称："), "rzgrpbx10", {8, 24, 0, 0}, kParentFont},
    {Kind::Combo, "cbb6", nullptr, "rzgrpbx10", {76, 20, 93, 21}},
    {Kind::Button, "btn15", QT_TRANSLATE_NOOP("Grid9Page", "添加市场"), "rzgrpbx10", {8, 48, 65, 25}},
    {Kind::Edit, "edt9", nullptr, "rzgrpbx10", {74, 52, 95, 21}},
    {Kind::Label, "lbl84", QT_TRANSLATE_NOOP("Grid9Page", "起始点位："), "rzgrpbx10", {6, 80, 0, 0}, kParentFont},
    {Kind::Edit, "edt7", nullptr, "rzgrpbx10", {74, 76, 95, 21}, 0, 0, 0, 0, kPriceHint},
    {Kind::Label, "lbl85", QT_TRANSLATE_NOOP("Grid9Page", "步长："), "rzgrpbx10", {12, 112, 0, 0}, kParentFont},
    {Kind::Edit, "edt8", nullptr, "rzgrpbx10", {72, 108, 97, 21}, 0, 0, 0, 0, kStepHint},
    {Kind::Button, "btn14", QT_TRANSLATE_NOOP("Grid9Page", "计算"), "rzgrpbx10", {16, 144, 153, 25}},

    {Kind::Group, "rzgrpbx11", QT_TRANSLATE_NOOP("Grid9Page", "时间九九格"), nullptr, {216, 8, 177, 177}},
    {Kind::Label, "lbl86", QT_TRANSLATE_NOOP("Grid9Page", "市场名称："), "rzgrpbx11", {8, 24, 0, 0}, kParentFont},
    {Kind::Combo, "cbb7", nullptr, "rzgrpbx11", {76, 20, 93, 21}},
    {Kind::Button, "btn17", QT_TRANSLATE_NOOP("Grid9Page", "添加市场"), "rzgrpbx11", {8, 48, 65, 25}},
    {Kind::Edit, "edt12", nullptr, "rzgrpbx11", {74, 52, 95, 21}},
    {Kind::Label, "lbl87", QT_TRANSLATE_NOOP("Grid9Page", "起始时间："), "rzgrpbx11", {6, 80, 0, 0}, kParentFont},
    {Kind::Date, "rzdtmpckr3", "yyyy/M/d", "rzgrpbx11", {72, 78, 97, 23}, 0, 0, 0, 0, kStartDateHint},
    {Kind::Label, "lbl88", QT_TRANSLATE_NOOP("Grid9Page", "间隔："), "rzgrpbx11", {12, 112, 0, 0}, kParentFont},
    {Kind::Edit, "edt11", nullptr, "rzgrpbx11", {48, 108, 65, 21}, 0, 0, 0, 0, kIntervalHint},
    {Kind::Label, "lbl89", QT_TRANSLATE_NOOP("Grid9Page", "天"), "rzgrpbx11", {124, 112, 0, 0}, kParentFont},
    {Kind::Button, "btn16", QT_TRANSLATE_NOOP("Grid9Page", "计算"), "rzgrpbx11", {16, 144, 153, 25}},
};

} // namespace

// The form is built first so its widgets can be fetched by object name. The edit pointers must be
// set before the market boxes are attached, because those boxes bind to the start, step and
// interval inputs.
Grid9Page::Grid9Page(AppContext& context, QWidget* parent) : GridPage(context, parent)
{
    setBackground(this, xhc::colors::moneyGreen);
    const Form form(this, "Grid9Page", kForm);
    startPriceEdit_ = form.get<QLineEdit>("edt7");
    stepEdit_ = form.get<QLineEdit>("edt8");
    startDatePicker_ = form.get<QDateTimeEdit>("rzdtmpckr3");
    // This initial value is set before the dateTimeChanged connection below, so it does not reach
    // cell 1, which keeps its number text.
    startDatePicker_->setDateTime(QDateTime(QDate(2017, 3, 21), QTime(18, 46, 27), Qt::UTC));
    intervalEdit_ = form.get<QLineEdit>("edt11");
    attachPriceMarkets(form);
    attachTimeMarkets(form);
    buildGrid();

    auto* priceButton = form.get<QPushButton>("btn14");
    auto* timeButton = form.get<QPushButton>("btn16");
    connect(priceButton, &QPushButton::clicked, this, &Grid9Page::computePriceGrid);
    connect(timeButton, &QPushButton::clicked, this, &Grid9Page::computeDateGrid);
    clickOnEnter(priceButton, {startPriceEdit_, stepEdit_});
    clickOnEnter(timeButton, {startDatePicker_, intervalEdit_});
    // Every change, typed or loaded, shows in the start cell.
    connect(startPriceEdit_, &QLineEdit::textChanged, this, &Grid9Page::showStartPrice);
    connect(startDatePicker_, &QDateTimeEdit::dateTimeChanged, this, &Grid9Page::showStartDate);
}

Grid9Page::~Grid9Page()
{
    // The grid's chart goes first: it filters the events of the surface and the cells, which
    // the pane sends while it tears them down.
    delete chart_;
    chart_ = nullptr;
}

void Grid9Page::attachPriceMarkets(const Form& form)
{
    // The price parameters are bound by key to the start-price edit and the step edit.
    priceMarkets_ = new MarketBox(xhc::kGrid9PriceMarkets,
                                  {form.get<QComboBox>("cbb6"), form.get<QLineEdit>("edt9"),
                                   form.get<QPushButton>("btn15"), "pm2", "MenuItem1"},
                                  this);
    priceMarkets_->bind("点位", startPriceEdit_);
    priceMarkets_->bind("步长", stepEdit_);
}

void Grid9Page::attachTimeMarkets(const Form& form)
{
    timeMarkets_ = new MarketBox(xhc::kGrid9TimeMarkets,
                                 {form.get<QComboBox>("cbb7"), form.get<QLineEdit>("edt12"),
                                  form.get<QPushButton>("btn17"), "pm3", "MenuItem2"},
                                 this);
    // The start date has no edit text, so it is bound through a getter that formats the picker's
    // date-time for storage and a setter that parses it back.
    timeMarkets_->bind(
        "起始时间",
        [this] { return qs(xhc::formatStoredDate(toDateTime(startDatePicker_->dateTime()))); },
        [this](const QString& stored) {
            const xhc::CivilDate d = xhc::parseStoredDateTime(ss(stored)).date();
            // A loaded date is not a user edit: the start cell keeps its text.
            const QSignalBlocker blocker(startDatePicker_);
            // setDate changes only the date, so the picker keeps its time of day.
            startDatePicker_->setDate(QDate(d.year, d.month, d.day));
        });
    timeMarkets_->bind("时间间隔", intervalEdit_);
}

// Creates the pane, then the 81 cells in its group box, and only then Grid9Chart, whose
// constructor reads each cell's geometry, hides the cells and draws them. Tooltips must be set
// before that too: drawing reads them, and a tooltip change does not trigger a redraw.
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
        // Each cell starts with its own number as text. Its place comes from grid9PositionOf and
        // its base colour from grid9ColourOf, and its text is black whatever the base colour.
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
        // cells_ counts from 0, so cell n sits at index n - 1, the same offset showTexts uses.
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
    // texts[0] goes to cell 1 and so on up to texts[80] for cell 81; each setText redraws the
    // chart through Grid9Chart's textChanged connection.
    for (int n = 1; n <= xhc::kGrid9Cells; ++n)
        cell(n)->setText(qs(texts[static_cast<std::size_t>(n - 1)]));
}

void Grid9Page::computePriceGrid()
{
    // Stored before any check, so even a rejected input is kept for the market.
    if (!priceMarkets_->storeParams())
        return;
    guarded([this] {
        // The raw texts of the start and step edits go to grid9Prices, and the same cell texts
        // then build the result table, so the grid and the table agree.
        const auto texts = xhc::grid9Prices(ss(startPriceEdit_->text()), ss(stepEdit_->text()));
        showTexts(texts);
        setResults(xhc::priceGrid9Table(texts));
    });
}

void Grid9Page::computeDateGrid()
{
    if (!timeMarkets_->storeParams())
        return;
    guarded([this] {
        // The picker's date-time and the interval text produce both the cell texts and the data
        // behind the time result table.
        const xhc::DateTime start = toDateTime(startDatePicker_->dateTime());
        const auto cells = xhc::grid9DateCells(start, ss(intervalEdit_->text()));
        showTexts(cells.texts);
        setResults(xhc::timeGrid9Table(cells));
    });
}

xhc::ResultTable Grid9Page::layoutTable(std::string title,
                                        const std::vector<std::string>& texts) const
{
    // Copies texts in order into the grid's text type, the first entry for cell 1, and lays them
    // out as a table under title.
    xhc::Grid9Texts grid;
    std::copy(texts.begin(), texts.end(), grid.begin());
    return xhc::grid9LayoutTable(std::move(title), grid);
}

void Grid9Page::showStartPrice()
{
    // Cell 1 shows the start-price edit's text exactly as typed.
    cell(1)->setText(startPriceEdit_->text());
}

void Grid9Page::showStartDate()
{
    // Cell 1 shows the start date as grid9StartDateText formats it, not in the picker's display
    // format.
    cell(1)->setText(qs(xhc::grid9StartDateText(toDateTime(startDatePicker_->dateTime()))));
}
