/*
 * The "矩阵" page builds its settings panel from kForm, wires the two run buttons and shows the
 * result in a ChartPane. A run clears the snapshots, disables both buttons and hides the image. It
 * frees the previous chart, builds a RunChart from the panel's values and a placement sized to the
 * surface, and hands it to the pane through finishBuild. It then records the inputs in computed_
 * and enables the buttons again. results() regenerates its rows from computed_, not from the live
 * chart. The golden-section check recolours the live chart's labels in place.
 */
#include "matrix/MatrixPage.h"

#include "common/AppContext.h"
#include "common/ChartSurface.h"
#include "common/Form.h"
#include "common/QtHelpers.h"
#include "matrix/run_chart.h"
#include "matrix/run_chart_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpinBox>
#include <QTimeEdit>

namespace {

// The settings panel: four groups one below the other, captions left of their boxes.
constexpr int kGroupWidth = MatrixPage::kPanelWidth - 4;
// Captions start at x 8 and are 64 wide; boxes start at x 72, so caption(42) and box(42) share one
// row.
constexpr QRect caption(int y)
{
    return {8, y, 64, 21};
}
constexpr QRect box(int y)
{
    return {72, y, 78, 21};
}
constexpr QRect check(int y)
{
    return {8, y, 140, 20};
}
constexpr QRect button(int y)
{
    return {8, y, 141, 24};
}

using Kind = FormControl::Kind;
// The groups stack with a 4-pixel gap: one ends at 0 + 112 = 112 and the next starts at 116; 116 +
// 94 = 210 gives 214; 214 + 186 = 400 gives 404.
constexpr FormControl kForm[] = {
    {Kind::Group, "grpRun", QT_TRANSLATE_NOOP("MatrixPage", "跑图设置"), nullptr, {2, 0, kGroupWidth, 112}},
    {Kind::Label, nullptr, QT_TRANSLATE_NOOP("MatrixPage", "循环圈数"), "grpRun", caption(18)},
    {Kind::Spin, "se5", nullptr, "grpRun", box(18), 0, xhc::kMinRunRings, xhc::kMaxRunRings, 5},
    {Kind::Label, nullptr, QT_TRANSLATE_NOOP("MatrixPage", "调整字体"), "grpRun", caption(42)},
    {Kind::Spin, "se112", nullptr, "grpRun", box(42), 0, 3, 14, 3},
    {Kind::Check, "chk2", QT_TRANSLATE_NOOP("MatrixPage", "下降螺旋"), "grpRun", check(66)},
    {Kind::Check, "chk4", QT_TRANSLATE_NOOP("MatrixPage", "跑图无米字"), "grpRun", check(88)},

    {Kind::Group, "grpPrice", QT_TRANSLATE_NOOP("MatrixPage", "点位设置"), nullptr, {2, 116, kGroupWidth, 94}},
    {Kind::Label, nullptr, QT_TRANSLATE_NOOP("MatrixPage", "起始点位"), "grpPrice", caption(18)},
    {Kind::Spin, "se8", nullptr, "grpPrice", box(18), 0, 1, 99999, 1},
    {Kind::Label, nullptr, QT_TRANSLATE_NOOP("MatrixPage", "步长"), "grpPrice", caption(42)},
    {Kind::Spin, "se10", nullptr, "grpPrice", box(42), 0, 1, 1000, 1},
    {Kind::Button, "btn29", QT_TRANSLATE_NOOP("MatrixPage", "点位跑图"), "grpPrice", button(66)},

    {Kind::Group, "grpTime", QT_TRANSLATE_NOOP("MatrixPage", "时间设置"), nullptr, {2, 214, kGroupWidth, 186}},
    {Kind::Label, nullptr, QT_TRANSLATE_NOOP("MatrixPage", "起始时间"), "grpTime", caption(18)},
    {Kind::Date, "rzdtmpckr8", "yyyy-MM-dd", "grpTime", {8, 38, 141, 21}},
    {Kind::TimeOnly, "rzdtmpckr9", "HH:mm:ss", "grpTime", {8, 62, 141, 21}},
    {Kind::Label, nullptr, QT_TRANSLATE_NOOP("MatrixPage", "时间间隔"), "grpTime", caption(86)},
    {Kind::Spin, "se9", nullptr, "grpTime", box(86), 0, 1, 500, 1},
    {Kind::Label, nullptr, QT_TRANSLATE_NOOP("MatrixPage", "单位"), "grpTime", caption(110)},
    {Kind::Combo, "cbb10", QT_TRANSLATE_NOOP("MatrixPage", "分钟|小时|天|周|月|年"), "grpTime", box(110)},
    {Kind::Check, "chk5", QT_TRANSLATE_NOOP("MatrixPage", "黄金分割数列"), "grpTime", check(134)},
    {Kind::Button, "btn28", QT_TRANSLATE_NOOP("MatrixPage", "时间跑图"), "grpTime", button(156)},

    {Kind::Group, "grpAid", QT_TRANSLATE_NOOP("MatrixPage", "辅助设置"), nullptr, {2, 404, kGroupWidth, 42}},
    {Kind::Check, "chk3", QT_TRANSLATE_NOOP("MatrixPage", "画射线"), "grpAid", check(17)},
};

// The run chart has no popup menu.
const ChartPane::Parts kChart{.boxName = "rzgrpbx19",
                              .surfaceName = "pb3",
                              .imageName = "img6",
                              .toolbar = ChartToolbar::Kind::Matrix,
                              .minimumBox = QSize(20, 30)};

}  // namespace

MatrixPage::MatrixPage(AppContext& context, QWidget* parent) : ChartToolPage(context, parent)
{
    // Each widget is looked up by the name its kForm entry gives it.
    const Form form(this, "MatrixPage", kForm);
    ringsSpin_ = form.get<QSpinBox>("se5");
    fontSpin_ = form.get<QSpinBox>("se112");
    descendingCheck_ = form.get<QCheckBox>("chk2");
    noCrossCheck_ = form.get<QCheckBox>("chk4");
    startPriceSpin_ = form.get<QSpinBox>("se8");
    priceStepSpin_ = form.get<QSpinBox>("se10");
    priceRunButton_ = form.get<QPushButton>("btn29");
    startDateEdit_ = form.get<QDateTimeEdit>("rzdtmpckr8");
    startTimeEdit_ = form.get<QTimeEdit>("rzdtmpckr9");
    intervalSpin_ = form.get<QSpinBox>("se9");
    unitCombo_ = form.get<QComboBox>("cbb10");
    goldenSectionCheck_ = form.get<QCheckBox>("chk5");
    timeRunButton_ = form.get<QPushButton>("btn28");
    raysCheck_ = form.get<QCheckBox>("chk3");

    chartPane_ = new ChartPane(context_, kChart, this);
    // The form's size until the page is laid out: the surface is 504 x 445.
    chartPane_->placeBox(QRect(kPanelWidth, 0, 506, 460));

    // "画射线" acts on the ray tool of every page.
    connect(raysCheck_, &QCheckBox::toggled, this,
            [this](bool checked) { context_.drawing().setDrawRays(checked); });
    // Together with the toggled connection this keeps the check and the shared ray setting in
    // step; toggled fires only on a change, so the round trip stops.
    connect(&context_.drawing(), &DrawingState::drawRaysChanged, raysCheck_, &QCheckBox::setChecked);
    connect(priceRunButton_, &QPushButton::clicked, this, &MatrixPage::runPrices);
    connect(timeRunButton_, &QPushButton::clicked, this, &MatrixPage::runTimes);
    connect(goldenSectionCheck_, &QCheckBox::clicked, this, &MatrixPage::applyGoldenSectionMarks);
    clickOnEnter(priceRunButton_, {startPriceSpin_, priceStepSpin_});
    clickOnEnter(timeRunButton_, {startDateEdit_, startTimeEdit_, intervalSpin_, unitCombo_});

    using Kind = PageSettings::Kind;
    // Each entry names its key, its kind, the widget and a default text; the start date has no
    // default.
    settings_ = PageSettings("矩阵", {
        {"单位", Kind::Text, unitCombo_, "天"},
        {"起始日期", Kind::Date, startDateEdit_, nullptr},
        {"循环数", Kind::Int, ringsSpin_, "5"},
        {"起始点位", Kind::Int, startPriceSpin_, "1"},
        {"字体大小", Kind::Int, fontSpin_, "6"},
        {"步长", Kind::Int, priceStepSpin_, "1"},
        {"时间间隔", Kind::Int, intervalSpin_, "1"},
    });
}

void MatrixPage::loadSettings(const xhc::IniFile& ini)
{
    // The font size is read last.
    settings_.load(ini, {"单位", "起始日期", "循环数", "起始点位", "步长", "时间间隔", "字体大小"});
}

MatrixPage::~MatrixPage() = default;

void MatrixPage::resizeEvent(QResizeEvent* event)
{
    ChartToolPage::resizeEvent(event);
    // On every resize the chart box fills the page to the right of the panel.
    chartPane_->fillPageFrom(kPanelWidth);
}

void MatrixPage::pageHidden()
{
    context_.clearSnapshots();
}

void MatrixPage::freeRunChart()
{
    // The scene built in finishBuild also holds the chart as its labels, so this drops only the
    // page's own reference before clearing the surface.
    runChart_.reset();
    chartSurface()->clear();
}

void MatrixPage::beginBuild()
{
    // The buttons stay disabled until the build finishes, and the image is hidden so the freshly
    // cleared surface is what shows.
    setRunButtonsEnabled(false);
    chartImage()->hide();
    chartSurface()->show();
    freeRunChart();
}

void MatrixPage::setRunButtonsEnabled(bool enabled)
{
    timeRunButton_->setEnabled(enabled);
    priceRunButton_->setEnabled(enabled);
}

void MatrixPage::finishBuild(std::shared_ptr<xhc::RunChart> chart)
{
    // The cross lines go under the text, and the chart itself serves as the label source.
    xhc::ChartScene scene;
    scene.background = xhc::colors::panelGrey;
    scene.underTextLines = chart->crossLines();
    scene.labels = chart;
    // The chart is moved only after the scene has taken what it needs from it.
    runChart_ = std::move(chart);
    chartPane_->showChart(std::move(scene));
}

void MatrixPage::runPrices()
{
    context_.clearSnapshots();
    beginBuild();
    guarded([this] {
        xhc::PriceRunInputs in;
        in.rings = ringsSpin_->value();
        in.start = startPriceSpin_->value();
        in.step = priceStepSpin_->value();
        in.descending = descendingCheck_->isChecked();
        const int font = fontSpin_->value();
        // A price cell's size depends on the rings, the start price and the font, unlike the time
        // cell, which depends on the font alone.
        const int cellSize = xhc::priceRunCellSize(in.rings, in.start, font);
        const auto placement = xhc::placeRunChart(chartSurface()->width(), chartSurface()->height(),
                                                  cellSize, font, noCrossCheck_->isChecked());
        finishBuild(xhc::RunChart::price(in, placement));
        // computed_ is set only after finishBuild returns, so a build that throws leaves the
        // previous inputs for results().
        computed_ = in;
    });
    setRunButtonsEnabled(true);
}

void MatrixPage::runTimes()
{
    setRunButtonsEnabled(false);
    context_.clearSnapshots();
    // The date picker takes the time of day of the time picker: it then holds the start.
    const QTime startTime = startTimeEdit_->time();
    startDateEdit_->setDateTime(QDateTime(startDateEdit_->date(), startTime, Qt::UTC));
    beginBuild();
    guarded([this] {
        xhc::TimeRunInputs in;
        in.rings = ringsSpin_->value();
        in.start = toDateTime(startDateEdit_->dateTime());
        in.interval = intervalSpin_->value();
        // The unit is read from the combo's text, not from its index.
        in.unit = xhc::runTimeUnitFromText(ss(listSource(unitCombo_)));
        in.descending = descendingCheck_->isChecked();
        const int font = fontSpin_->value();
        const auto placement =
            xhc::placeRunChart(chartSurface()->width(), chartSurface()->height(),
                               xhc::timeRunCellSize(font), font, noCrossCheck_->isChecked());
        finishBuild(xhc::RunChart::time(in, placement));
        computed_ = in;
    });
    setRunButtonsEnabled(true);
}

// Results: every cell of the last chart in layout order, up to kMaxResultCells; a larger
// chart is for `xhc matrix --format csv`, which streams.
static constexpr long long kMaxResultCells = 1000000;

xhc::ResultTable MatrixPage::results() const
{
    xhc::ResultTable table;
    if (const auto* in = std::get_if<xhc::PriceRunInputs>(&computed_)) {
        // Charts above the cell limit give an empty table, and resultsUnavailable supplies the
        // message for them.
        if (xhc::spiralCellCount(in->rings) > kMaxResultCells)
            return table;
        table = {xhc::kPriceRunTitle, xhc::runChartColumns(xhc::RunChartKind::Price), {}};
        xhc::TableCollector rows(table);
        // The rows are recomputed from the stored inputs, so they do not need the live chart's
        // cells.
        xhc::writeRunChartRows(*in, rows);
    } else if (const auto* in = std::get_if<xhc::TimeRunInputs>(&computed_)) {
        if (xhc::spiralCellCount(in->rings) > kMaxResultCells)
            return table;
        table = {xhc::kTimeRunTitle, xhc::runChartColumns(xhc::RunChartKind::Time), {}};
        xhc::TableCollector rows(table);
        xhc::writeRunChartRows(*in, rows);
    }
    return table;
}

QString MatrixPage::resultsUnavailable() const
{
    // Before the first run there is no message.
    if (std::holds_alternative<std::monostate>(computed_))
        return {};
    return QCoreApplication::translate("MatrixPage", "矩阵超过 %1 格，请用命令行导出：xhc matrix … --format csv")
        .arg(kMaxResultCells);
}

void MatrixPage::applyGoldenSectionMarks()
{
    // After a flattening the cells are gone and the marks have nothing to colour.
    if (!runChart_)
        return;
    runChart_->applyGoldenSectionMarks(goldenSectionCheck_->isChecked());
    // The marks change only label colours, so the surface is told its labels changed and repaints
    // them.
    chartSurface()->labelsChanged();
}
