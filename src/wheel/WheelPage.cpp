/*
 * Builds the wheel tool page: a left panel of spin boxes, a check box and two buttons made from a
 * control table, with a chart pane filling the rest of the page. The compute button draws the
 * wheel from the geometry module into the pane. It then writes the node prices into the label
 * hints, the result table and a node file. Changing the year box re-applies the solar-term hints
 * to the last 24 labels. Left clicks on the chart surface are caught by an event filter and, in
 * line mode, paired into red overlay lines. The constructor creates the chart pane before
 * installing the filter on its surface and laying it out.
 */
#include "wheel/WheelPage.h"

#include "astro/solar_terms.h"
#include "common/AppContext.h"
#include "common/ChartSurface.h"
#include "common/Form.h"
#include "common/Messages.h"
#include "common/QtHelpers.h"
#include "common/numbers.h"
#include "wheel/wheel_geometry.h"
#include "wheel/wheel_table.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace {

// Design sizes: the panel on the left, the chart box beside it.
constexpr int kPanelWidth = 137;
// The chart box's design size: its height also sets the panel's height in the form table, and it
// is the pane's minimum box.
constexpr QSize kDesignChartBox(530, 460);
// The header's toolbar width must equal ChartPane::toolbarStripWidth(2); the build fails if either
// one changes alone.
static_assert(WheelPage::kToolbarWidth == ChartPane::toolbarStripWidth(2));

using Kind = FormControl::Kind;
// Controls are addressed by object name; the spin boxes take their limits from the same constants
// that wheelRingStep, buildWheelChart and wheelNodeTable check, so the panel offers only values
// those accept.
constexpr FormControl kForm[] = {
    {Kind::Group, "rzgrpbx17", QT_TRANSLATE_NOOP("WheelPage", "时间价位轮"), nullptr,
     {0, 0, kPanelWidth, kDesignChartBox.height()}},
    {Kind::Label, "lbl99", QT_TRANSLATE_NOOP("WheelPage", "循环圈数"), "rzgrpbx17",
     {10, 24, 0, 0}, 12},
    {Kind::Spin, "se6", nullptr, "rzgrpbx17", {10, 42, 116, 22}, 0, xhc::kWheelMinCircles,
     xhc::kWheelMaxCircles, 1},
    {Kind::Label, "lblWheelStart", QT_TRANSLATE_NOOP("WheelPage", "起始点位"), "rzgrpbx17",
     {10, 74, 0, 0}, 12},
    {Kind::Spin, "se7", nullptr, "rzgrpbx17", {10, 92, 116, 22}, 0, 0, xhc::kWheelMaxStart, 0},
    {Kind::Check, "chk7", QT_TRANSLATE_NOOP("WheelPage", "下降螺旋"), "rzgrpbx17",
     {10, 122, 116, 20}},
    {Kind::Label, "lblWheelFont", QT_TRANSLATE_NOOP("WheelPage", "调整字体"), "rzgrpbx17",
     {10, 152, 0, 0}, 12},
    {Kind::Spin, "se12", nullptr, "rzgrpbx17", {10, 170, 116, 22}, 0, xhc::kWheelMinLabelHeight,
     xhc::kWheelMaxLabelHeight, 10},
    {Kind::Button, "btn26", QT_TRANSLATE_NOOP("WheelPage", "计算点位"), "rzgrpbx17",
     {10, 208, 116, 26}},
    {Kind::Button, "btn27", QT_TRANSLATE_NOOP("WheelPage", "打开文件"), "rzgrpbx17",
     {10, 242, 116, 26}},
    {Kind::Label, "lblWheelYear", QT_TRANSLATE_NOOP("WheelPage", "节气年份"), "rzgrpbx17",
     {10, 280, 0, 0}, 12},
    {Kind::Spin, "seWheelYear", nullptr, "rzgrpbx17", {10, 298, 116, 22}, 0,
     xhc::kSolarTermFirstYear, xhc::kSolarTermLastYear, xhc::kSolarTermFirstYear},
};

// The pane finds its box, surface and image by these object names, adds the wheel toolbar and a
// popup menu, and never shrinks the box below the design size.
const ChartPane::Parts kChart{.boxName = "rzgrpbx15",
                              .surfaceName = "pb2",
                              .imageName = "img7",
                              .toolbar = ChartToolbar::Kind::Wheel,
                              .popupMenu = true,
                              .minimumBox = kDesignChartBox};

}  // namespace

WheelPage::WheelPage(AppContext& context, QWidget* parent) : ChartToolPage(context, parent)
{
    // The context string "WheelPage" is the same context the table's QT_TRANSLATE_NOOP texts use.
    const Form form(this, "WheelPage", kForm);
    panel_ = form.get<QGroupBox>("rzgrpbx17");
    circlesSpin_ = form.get<QSpinBox>("se6");
    startSpin_ = form.get<QSpinBox>("se7");
    descendingCheck_ = form.get<QCheckBox>("chk7");
    labelHeightSpin_ = form.get<QSpinBox>("se12");
    computeButton_ = form.get<QPushButton>("btn26");
    openFileButton_ = form.get<QPushButton>("btn27");
    solarTermYearSpin_ = form.get<QSpinBox>("seWheelYear");
    // The year box opens on the current year, clamped into the solar-term years: in a year past
    // kSolarTermLastYear it shows that last year.
    solarTermYearSpin_->setValue(std::clamp(QDate::currentDate().year(), xhc::kSolarTermFirstYear,
                                            xhc::kSolarTermLastYear));

    // chartSurface() and chartImage() are reached through this pane, so it is created before the
    // filter and the layout below use them.
    chartPane_ = new ChartPane(context_, kChart, this);
    // Mouse presses on the surface reach eventFilter, which turns left clicks into line points.
    chartSurface()->installEventFilter(this);
    layoutChartArea();

    connect(computeButton_, &QPushButton::clicked, this, &WheelPage::computeWheel);
    connect(openFileButton_, &QPushButton::clicked, this, &WheelPage::openNodeFile);
    connect(solarTermYearSpin_, &QSpinBox::valueChanged, this, &WheelPage::showSolarTermHints);
    clickOnEnter(computeButton_, {circlesSpin_, startSpin_, labelHeightSpin_});

    using Kind = PageSettings::Kind;
    // Spin values are saved under these keys; circles and start have the default texts "8" and
    // "0", while the label size and the year have none.
    settings_ = PageSettings("江恩轮中轮", {
        {"循环数", Kind::Int, circlesSpin_, "8"},
        {"起始点位", Kind::Int, startSpin_, "0"},
        {"ziti-heigt_luzzl", Kind::Int, labelHeightSpin_, nullptr},
        {"节气年份", Kind::Int, solarTermYearSpin_, nullptr},
    });
}

// The chart pane fills the page right of the panel; the panel is as tall as the chart box.
void WheelPage::layoutChartArea()
{
    // The pane is placed first because the panel then copies its height, so both stay level after
    // every resize.
    chartPane_->fillPageFrom(kPanelWidth);
    panel_->setGeometry(0, 0, kPanelWidth, chartPane_->height());
}

void WheelPage::resizeEvent(QResizeEvent* event)
{
    // The base class handles the event first, then the layout is redone for the new size.
    ChartToolPage::resizeEvent(event);
    layoutChartArea();
}

void WheelPage::computeWheel()
{
    ChartSurface* surface = chartSurface();
    // A drawing replaces whatever image the pane showed, so the image is hidden and the surface
    // shown.
    chartImage()->hide();
    surface->show();
    context_.clearSnapshots();
    // The button stays disabled while drawing and is enabled again once guarded returns.
    computeButton_->setEnabled(false);
    surface->clear();
    // The centre is half the surface size through rnd: a 530×460 surface gives (265, 230).
    const int cx = static_cast<int>(xhc::rnd(surface->width() / 2.0L));
    const int cy = static_cast<int>(xhc::rnd(surface->height() / 2.0L));
    guarded([&] {
        // buildWheelChart throws std::invalid_argument for out-of-range sizes; if it does, the
        // lambda stops before writeWheelNodes.
        drawWheel(cx, cy, circlesSpin_->value());
        // The node table follows the drawing at once: with one chart widget there is no label
        // build to wait for.
        writeWheelNodes();
    });
    computeButton_->setEnabled(true);
}

void WheelPage::drawWheel(int cx, int cy, int circles)
{
    xhc::WheelChartInput input;
    input.cx = cx;
    input.cy = cy;
    input.circles = circles;
    input.labelHeight = labelHeightSpin_->value();
    // Without a source, the ring step uses kWheelMinLabelHeight. A source's value is clamped to
    // 10..30 because wheelRingStep throws outside that range: 40 becomes 30, which gives a step of
    // rnd(81) = 81 from four circles on.
    const int hexagonLabelHeight = hexagonLabelHeight_ ? hexagonLabelHeight_() : xhc::kWheelMinLabelHeight;
    input.hexagonLabelHeight =
        std::clamp(hexagonLabelHeight, xhc::kWheelMinLabelHeight, xhc::kWheelMaxLabelHeight);
    xhc::WheelChart chart = xhc::buildWheelChart(input);
    // Label rectangles start as label-size squares; they are widened to their measured text before
    // display.
    ChartPane::fitLabelsToText(chart.labels);

    // The labels sit in a shared LabelList so that showSolarTermHints and writeWheelNodes can
    // reach them later through the surface's labels().
    auto labels = std::make_shared<xhc::LabelList>();
    labels->labels = std::move(chart.labels);
    xhc::ChartScene scene;
    scene.background = xhc::colors::panelGrey;
    scene.lines = std::move(chart.spokes);
    scene.ellipses = std::move(chart.circles);
    scene.labels = labels;
    chartPane_->showChart(std::move(scene));
    // The hints are applied after showChart so that they land on the labels the surface now holds.
    showSolarTermHints();
}

void WheelPage::showSolarTermHints()
{
    // Before any wheel is drawn the surface has no LabelList of 24 or more labels, so a year
    // change does nothing.
    auto* labels = dynamic_cast<xhc::LabelList*>(chartSurface()->labels());
    if (!labels || labels->labels.size() < std::size_t{xhc::kWheelSectors})
        return;
    xhc::applySolarTermHints(labels->labels, solarTermYearSpin_->value());
    // Each hint is the term's name, then its date and time: the name in the user's language.
    for (auto it = labels->labels.end() - xhc::kWheelSectors; it != labels->labels.end(); ++it) {
        // Only the part before the first space, the term's name, is translated; the date and time
        // after it are kept as they are.
        const std::size_t space = it->hint.find(' ');
        if (space != std::string::npos)
            it->hint = coreText(std::string_view(it->hint).substr(0, space)).toStdString() +
                       it->hint.substr(space);
    }
    // The surface is told that the hints changed so that it shows the new ones.
    chartSurface()->labelsChanged();
}

void WheelPage::writeWheelNodes()
{
    // Nothing is written unless a wheel is on the surface.
    if (!dynamic_cast<xhc::LabelList*>(chartSurface()->labels()))
        return;
    // Builds 24·circles entries of start ± n: 3 circles, start 10, descending ends with n = 72 and
    // value 10 − 72 = −62.
    const auto nodes = xhc::wheelNodeTable(circlesSpin_->value(), startSpin_->value(),
                                           descendingCheck_->isChecked());
    // The count 24·circles equals the number of number labels, which come before the 24 date
    // labels in the list.
    chartPane_->applyHints(nodes, nodes.size());
    // The same nodes feed the result table and the file named kWheelNodeFile.
    setResults(xhc::wheelTable(nodes));
    chartPane_->writeNodeTable(xhc::kWheelNodeFile, nodes);
}

void WheelPage::openNodeFile()
{
    // Opens the file that writeWheelNodes writes, by the same name.
    context_.openNodeFile(QString::fromUtf8(xhc::kWheelNodeFile));
}

bool WheelPage::eventFilter(QObject* watched, QEvent* event)
{
    // Only presses on the surface are looked at; every event still goes on to the base class.
    if (watched == chartSurface() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The right button belongs to the popup menu and never counts as a line point.
        // Points are taken in the chart's own coordinates, whatever the view's zoom and pan.
        if (mouse->button() == Qt::LeftButton)
            addLinePoint(chartSurface()->toChart(mouse->position()).toPoint());
    }
    return ChartToolPage::eventFilter(watched, event);
}

void WheelPage::addLinePoint(QPoint p)
{
    // With line mode off, clicks are ignored and a pending first point is kept.
    if (!context_.drawing().lineMode())
        return;
    if (!haveFirstPoint_) {
        firstPoint_ = p;
        haveFirstPoint_ = true;
        return;
    }
    // The second click draws a red line one pixel wide from the stored point, then the next click
    // starts a new line.
    xhc::ChartLine line;
    line.from = {firstPoint_.x(), firstPoint_.y()};
    line.to = {p.x(), p.y()};
    line.color = xhc::colors::red;
    line.width = 1;
    chartSurface()->addOverlayLine(line);
    haveFirstPoint_ = false;
}

void WheelPage::pageHidden()
{
    // The chart and its figures stay for when the page is shown again.
}
