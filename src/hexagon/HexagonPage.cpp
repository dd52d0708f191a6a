/*
 * Builds the hexagon tool page: a left panel made from a fixed form table and a chart pane that
 * fills the rest of the page. Each of the three drawing buttons goes through drawVariant.
 * drawVariant blocks re-entry and calls drawChart, which builds the lines and labels through
 * DrawHexagonChart and hands them to the chart pane as a scene. The time and time-price drawings
 * then run a node writer, which fills the results table, sets hints on the labels and writes the
 * node file. drawChart sets labels_ and drawnRings_, and the node writers read them, so a writer
 * only describes the chart that was actually drawn.
 */
#include "hexagon/HexagonPage.h"

#include "common/AppContext.h"
#include "common/ChartSurface.h"
#include "common/Form.h"
#include "common/Messages.h"
#include "common/QtHelpers.h"
#include "common/RadioPair.h"
#include "common/datetime.h"
#include "hexagon/hexagon_table.h"
#include "hexagon/hexagon_nodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSpinBox>

namespace {

// The panel always stays this wide and the chart starts at x = 145; placeChart lets the panel grow
// taller with the page but never shorter than 450.
constexpr int kPanelWidth = 145;
constexpr int kPanelHeight = 450;

using Kind = FormControl::Kind;
// Form builds these controls in the constructor. Each control's name is the key the constructor
// looks it up by, and the fourth field names the group box it sits in. The period list is plain
// untranslated numbers, because writeTimeHexagonNodes passes the current text on to be read as a
// number.
constexpr FormControl kForm[] = {
    {Kind::Group, "rzgrpbx12", QT_TRANSLATE_NOOP("HexagonPage", "六角形结构绘制"), nullptr, {0, 0, kPanelWidth, kPanelHeight}},
    {Kind::Spin, "se1", nullptr, "rzgrpbx12", {8, 20, 56, 22}, 0, 8, 30, 8},
    {Kind::Label, nullptr, QT_TRANSLATE_NOOP("HexagonPage", "个循环"), "rzgrpbx12", {70, 24, 0, 0}},
    {Kind::Button, "btn19", QT_TRANSLATE_NOOP("HexagonPage", "画图学习"), "rzgrpbx12", {8, 46, kPanelWidth - 16, 25}},

    {Kind::Group, "rzgrpbx13", QT_TRANSLATE_NOOP("HexagonPage", "时间六角形"), "rzgrpbx12", {4, 78, kPanelWidth - 8, 214}},
    {Kind::Label, nullptr, QT_TRANSLATE_NOOP("HexagonPage", "循环圈数"), "rzgrpbx13", {6, 22, 0, 0}},
    {Kind::Spin, "se2", nullptr, "rzgrpbx13", {62, 18, 66, 22}, 0, 1, 30, 8},
    {Kind::Radio, "rb3", QT_TRANSLATE_NOOP("HexagonPage", "循环单位"), "rzgrpbx13", {6, 44, 120, 18}, 0, 0, 0, 1},
    {Kind::Combo, "cbb9", QT_TRANSLATE_NOOP("HexagonPage", "4分钟|1小时|1天|1周|1月|1年"), "rzgrpbx13", {22, 63, 106, 22}},
    {Kind::Radio, "rb4", QT_TRANSLATE_NOOP("HexagonPage", "循环周期"), "rzgrpbx13", {6, 89, 120, 18}},
    {Kind::Combo, "cbb8", "1|2|3|5|7|7.5|10|13|15|20|22.5|30|45|49|50|60|82|83|84|90",
     "rzgrpbx13", {22, 108, 86, 22}},
    {Kind::Label, nullptr, QT_TRANSLATE_NOOP("HexagonPage", "年"), "rzgrpbx13", {112, 112, 0, 0}},
    {Kind::Label, nullptr, QT_TRANSLATE_NOOP("HexagonPage", "起始\n时间"), "rzgrpbx13", {6, 138, 0, 0}},
    {Kind::Date, "rzdtmpckr4", "yyyy-MM-dd", "rzgrpbx13", {36, 134, 92, 22}},
    {Kind::Time, "rzdtmpckr5", "HH:mm:ss", "rzgrpbx13", {36, 158, 92, 22}},
    {Kind::Button, "btn12", QT_TRANSLATE_NOOP("HexagonPage", "计算节点"), "rzgrpbx13", {6, 184, 61, 25}},
    {Kind::Button, "btn20", QT_TRANSLATE_NOOP("HexagonPage", "打开文件"), "rzgrpbx13", {70, 184, 61, 25}},

    {Kind::Group, "rzgrpbx14", QT_TRANSLATE_NOOP("HexagonPage", "时间价位六角形"), "rzgrpbx12", {4, 296, kPanelWidth - 8, 150}},
    {Kind::Label, nullptr, QT_TRANSLATE_NOOP("HexagonPage", "循环圈数"), "rzgrpbx14", {6, 22, 0, 0}},
    {Kind::Spin, "se3", nullptr, "rzgrpbx14", {62, 18, 66, 22}, 0, 1, 30, 1},
    {Kind::Label, nullptr, QT_TRANSLATE_NOOP("HexagonPage", "起始点位"), "rzgrpbx14", {6, 47, 0, 0}},
    {Kind::Spin, "se4", nullptr, "rzgrpbx14", {62, 43, 66, 22}, 0, 0, 100000, 0},
    {Kind::Check, "chk6", QT_TRANSLATE_NOOP("HexagonPage", "下降螺旋"), "rzgrpbx14", {6, 69, 120, 18}},
    {Kind::Label, nullptr, QT_TRANSLATE_NOOP("HexagonPage", "调整字体"), "rzgrpbx14", {6, 95, 0, 0}},
    {Kind::Spin, "se11", nullptr, "rzgrpbx14", {62, 91, 66, 22}, 0, 10, 30, 10},
    {Kind::Button, "btn21", QT_TRANSLATE_NOOP("HexagonPage", "计算点位"), "rzgrpbx14", {6, 118, 61, 25}},
    {Kind::Button, "btn22", QT_TRANSLATE_NOOP("HexagonPage", "打开文件"), "rzgrpbx14", {70, 118, 61, 25}},
};

const ChartPane::Parts kChart{.boxName = "rzgrpbx8",
                              .surfaceName = "pb1",
                              .imageName = "img4",
                              .toolbar = ChartToolbar::Kind::Hexagon,
                              .popupMenu = true,
                              .toolbarGap = 1,
                              .minimumBox = QSize(100, 100)};

}  // namespace

// labels_ is never null: it starts as an empty list, and clearChartLabels only ever swaps in a new
// one.
HexagonPage::HexagonPage(AppContext& context, QWidget* parent)
    : ChartToolPage(context, parent), labels_(std::make_shared<xhc::LabelList>())
{
    const Form form(this, "HexagonPage", kForm);
    panel_ = form.get<QGroupBox>("rzgrpbx12");
    learningRingsSpin_ = form.get<QSpinBox>("se1");
    learningButton_ = form.get<QPushButton>("btn19");
    timeRingsSpin_ = form.get<QSpinBox>("se2");
    unitRadio_ = form.get<QRadioButton>("rb3");
    unitCombo_ = form.get<QComboBox>("cbb9");
    periodRadio_ = form.get<QRadioButton>("rb4");
    periodCombo_ = form.get<QComboBox>("cbb8");
    startDateEdit_ = form.get<QDateTimeEdit>("rzdtmpckr4");
    startTimeEdit_ = form.get<QDateTimeEdit>("rzdtmpckr5");
    timeNodesButton_ = form.get<QPushButton>("btn12");
    openTimeFileButton_ = form.get<QPushButton>("btn20");
    timePriceRingsSpin_ = form.get<QSpinBox>("se3");
    startPriceSpin_ = form.get<QSpinBox>("se4");
    descendingCheck_ = form.get<QCheckBox>("chk6");
    labelHeightSpin_ = form.get<QSpinBox>("se11");
    timePriceButton_ = form.get<QPushButton>("btn21");
    openTimePriceFileButton_ = form.get<QPushButton>("btn22");
    modePair_ = new RadioPair(unitRadio_, periodRadio_, this);

    // placeChart does nothing until chartPane_ exists, so this call is the first real placement; a
    // resize that comes earlier is ignored.
    chartPane_ = new ChartPane(context_, kChart, this);
    placeChart();

    connect(learningButton_, &QPushButton::clicked, this, &HexagonPage::drawLearningChart);
    connect(timeNodesButton_, &QPushButton::clicked, this, &HexagonPage::drawTimeHexagon);
    connect(timePriceButton_, &QPushButton::clicked, this, &HexagonPage::drawTimePriceHexagon);
    connect(openTimeFileButton_, &QPushButton::clicked, this, &HexagonPage::openTimeNodeFile);
    connect(openTimePriceFileButton_, &QPushButton::clicked, this,
            &HexagonPage::openTimePriceNodeFile);
    clickOnEnter(learningButton_, {learningRingsSpin_});
    clickOnEnter(timeNodesButton_,
                 {timeRingsSpin_, unitCombo_, periodCombo_, startDateEdit_, startTimeEdit_});
    clickOnEnter(timePriceButton_, {timePriceRingsSpin_, startPriceSpin_, labelHeightSpin_});
    // The two pickers mirror each other; the checks in startDateChanged and startTimeChanged stop
    // the echo after one round trip.
    connect(startDateEdit_, &QDateTimeEdit::dateTimeChanged, this, &HexagonPage::startDateChanged);
    connect(startTimeEdit_, &QDateTimeEdit::dateTimeChanged, this, &HexagonPage::startTimeChanged);

    using Kind = PageSettings::Kind;
    // Each entry pairs a key of the "江恩六角形" section with a widget, its kind of value and a default
    // text. loadSettings loads them by key in its own order, not in this order.
    settings_ = PageSettings("江恩六角形", {
        {"六角形绘制循环数", Kind::Int, learningRingsSpin_, "8"},
        {"time循环数", Kind::Int, timeRingsSpin_, "1"},
        {"time周期", Kind::Index, periodCombo_, "0"},
        {"time单位", Kind::Index, unitCombo_, "0"},
        {"time起始日期", Kind::Date, startDateEdit_, nullptr},
        {"time起始时间", Kind::Time, startTimeEdit_, "0:00:00"},
        {"循环单位_Checked", Kind::Bool, unitRadio_, "1"},
        {"循环周期_Checked", Kind::Bool, periodRadio_, "0"},
        {"time-price循环数", Kind::Int, timePriceRingsSpin_, "8"},
        {"time-price起始点位", Kind::Int, startPriceSpin_, "0"},
        {"ziti-heigt_liujiao", Kind::Int, labelHeightSpin_, nullptr},
    });
}

void HexagonPage::loadSettings(const xhc::IniFile& ini)
{
    // The time is loaded before the date. Loading the date then fires startDateChanged, which
    // joins the new date with the time already loaded, so both pickers end up on the stored
    // instant.
    settings_.load(ini, {"time起始时间", "time起始日期", "time单位", "time周期", "time循环数",
                         "六角形绘制循环数"});
    settings_.loadPair(ini, "循环单位_Checked", "循环周期_Checked", modePair_);
    settings_.load(ini, {"time-price循环数", "time-price起始点位", "ziti-heigt_liujiao"});
}

HexagonPage::~HexagonPage() = default;

void HexagonPage::resizeEvent(QResizeEvent* event)
{
    ChartToolPage::resizeEvent(event);
    // Placing the chart again on every resize keeps the panel as tall as the page and the chart
    // filling the rest.
    placeChart();
}

// The chart pane fills the page right of the left panel.
void HexagonPage::placeChart()
{
    // A resize event can arrive before the constructor has created the chart pane.
    if (!chartPane_)
        return;
    // A 600-high page gives a 145 x 600 panel; a 300-high page still gets 145 x 450.
    panel_->resize(kPanelWidth, qMax(kPanelHeight, height()));
    chartPane_->fillPageFrom(kPanelWidth);
}

int HexagonPage::labelHeight() const
{
    return labelHeightSpin_->value();
}

void HexagonPage::setDrawingButtonsEnabled(bool enabled)
{
    timeNodesButton_->setEnabled(enabled);
    learningButton_->setEnabled(enabled);
    timePriceButton_->setEnabled(enabled);
}

void HexagonPage::clearChartLabels()
{
    // A new list replaces the old one instead of emptying it, so a scene already given to the
    // chart pane keeps its own shared labels. drawnRings_ goes back to 0 until a new chart is
    // built.
    labels_ = std::make_shared<xhc::LabelList>();
    drawnRings_ = 0;
    chartSurface()->clear();
}

void HexagonPage::pageHidden()
{
    // The chart and its figures stay for when the page is shown again.
    context_.clearSnapshots();
}

// The old labels are dropped before the new chart is built. If DrawHexagonChart throws, labels_
// stays empty and drawnRings_ stays 0.
void HexagonPage::drawChart(xhc::HexagonVariant variant, int rings)
{
    chartImage()->hide();
    chartSurface()->show();
    clearChartLabels();
    const xhc::Point centre = xhc::hexagonCentre(chartSurface()->width(), chartSurface()->height());
    xhc::HexagonChart chart =
        xhc::DrawHexagonChart(variant, centre.x, centre.y, rings, labelHeightSpin_->value());
    // Fitting happens before the labels move into the shared list, so the scene and the node
    // writers all see the fitted rectangles.
    ChartPane::fitLabelsToText(chart.labels);
    labels_->labels = std::move(chart.labels);
    // It is set only after the chart is built. The node writers read this value rather than the
    // spin boxes, so changing a spin box after drawing does not change the nodes.
    drawnRings_ = rings;
    xhc::ChartScene scene;
    scene.lines = std::move(chart.lines);
    scene.labels = labels_;
    chartPane_->showChart(std::move(scene));
}

void HexagonPage::drawLearningChart()
{
    // The learning drawing has no node writer; among the three variants, only the time-price one
    // leaves the context's snapshots in place.
    drawVariant(xhc::HexagonVariant::Learning, learningRingsSpin_->value(), true, nullptr);
}

void HexagonPage::drawTimeHexagon()
{
    drawVariant(xhc::HexagonVariant::Time, timeRingsSpin_->value(), true,
                &HexagonPage::writeTimeHexagonNodes);
}

void HexagonPage::drawTimePriceHexagon()
{
    drawVariant(xhc::HexagonVariant::TimePrice, timePriceRingsSpin_->value(), false,
                &HexagonPage::writeTimePriceHexagonNodes);
}

void HexagonPage::drawVariant(xhc::HexagonVariant variant, int rings, bool clearSnapshots,
                              void (HexagonPage::*writeNodes)())
{
    // Any request made while a drawing is still running is dropped.
    if (drawing_)
        return;
    drawing_ = true;
    setDrawingButtonsEnabled(false);
    // drawn is false when the drawing did not complete. The node task is then skipped, but the
    // buttons are still turned back on and drawing_ is still reset below.
    const bool drawn = guarded([&] {
        chartImage()->hide();
        if (clearSnapshots)
            context_.clearSnapshots();
        drawChart(variant, rings);
    });
    // The whole chart exists at once, so the node task runs right after it, exactly once.
    if (drawn && writeNodes)
        (this->*writeNodes)();
    setDrawingButtonsEnabled(true);
    drawing_ = false;
}

void HexagonPage::openTimeNodeFile()
{
    context_.openNodeFile(QString::fromUtf8(xhc::kTimeHexagonNodeFile));
}

void HexagonPage::openTimePriceNodeFile()
{
    context_.openNodeFile(QString::fromUtf8(xhc::kTimePriceHexagonNodeFile));
}

void HexagonPage::startDateChanged()
{
    // Joined as UTC. The inequality check ends the echo: setting the time picker fires
    // startTimeChanged. That copies the value back only if the date picker differs, and the
    // resulting call here finds both pickers equal and stops.
    const QDateTime joined(startDateEdit_->date(), startTimeEdit_->time(), Qt::UTC);
    if (startTimeEdit_->dateTime() != joined)
        startTimeEdit_->setDateTime(joined);
}

void HexagonPage::startTimeChanged()
{
    // The whole value is copied, date included, so a date held in the time picker reaches the date
    // picker.
    if (startDateEdit_->dateTime() != startTimeEdit_->dateTime())
        startDateEdit_->setDateTime(startTimeEdit_->dateTime());
}

void HexagonPage::writeTimeHexagonNodes()
{
    // In unit mode the date picker is first set from the time picker's full value; in period mode
    // it is left as it is.
    const bool periodMode = periodRadio_->isChecked();
    if (!periodMode)
        startDateEdit_->setDateTime(startTimeEdit_->dateTime());
    xhc::TimeHexagonInput input;
    input.rings = drawnRings_;
    input.periodMode = periodMode;
    input.unitIndex = unitCombo_->findData(listSource(unitCombo_));
    input.periodText = ss(periodCombo_->currentText());
    std::vector<xhc::NodeEntry> lines;
    // A period that is not a number, or a date past the calendar: no hints, no file.
    if (!guarded([&] {
            // The start takes the date picker's date and the time picker's time, read as UTC.
            input.start =
                toDateTime(QDateTime(startDateEdit_->date(), startTimeEdit_->time(), Qt::UTC));
            const auto nodes = xhc::timeHexagonNodeTimes(input);
            lines = xhc::nodeEntries(nodes);
            // The results table is set inside the guarded block, so it changes only when the node
            // times were computed.
            setResults(xhc::timeHexagonTable(input, nodes));
        }))
        return;
    // The number labels come first; only they show hints.
    chartPane_->applyHints(lines, static_cast<std::size_t>(xhc::hexagonNumberCount(drawnRings_)));
    // The file gets the same entries as the hints, so the file and the labels on the chart agree.
    chartPane_->writeNodeTable(xhc::kTimeHexagonNodeFile, lines);
}

void HexagonPage::writeTimePriceHexagonNodes()
{
    // Uses the rings actually drawn rather than the current spin value, together with the start
    // price and the descending flag as they are now.
    const std::vector<xhc::NodeEntry> lines = xhc::timePriceHexagonNodes(
        drawnRings_, startPriceSpin_->value(), descendingCheck_->isChecked());
    setResults(xhc::priceHexagonTable(lines));
    // Here every label is offered for hints, including the twelve month labels that follow the
    // numbers.
    chartPane_->applyHints(lines, labels_->labels.size());
    chartPane_->writeNodeTable(xhc::kTimePriceHexagonNodeFile, lines);
}
