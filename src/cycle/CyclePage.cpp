/*
 * Builds and runs the cycle page. The constructor lays out the form from kForm, fills the three
 * lists from the core, draws the circle with its angle labels, and wires the mode pair, a polling
 * timer, the compute button and the shape list. computeNodes turns the controls into a
 * CycleRequest, has the core compute it, shows the result on the labels and keeps the request.
 * results later recomputes from that kept request and takes visibility from the labels as they
 * stand. The settings table maps stored keys to controls, and loadSettings reads them back in a
 * fixed order.
 */
#include "cycle/CyclePage.h"

#include "common/ChartSurface.h"
#include "common/Form.h"
#include "common/Messages.h"
#include "common/numbers.h"
#include "common/QtHelpers.h"
#include "common/RadioPair.h"
#include "cycle/cycle_circle.h"
#include "cycle/cycle_table.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTimer>

namespace {

// Label fonts by point size at 96 dpi: 8 pt is 11 px, 6 pt is 8 px.
QFont labelFont(int points)
{
    // The long-double product is rounded by rnd before the pixel size reaches verdanaFont.
    return verdanaFont(static_cast<int>(xhc::rnd(points * 96.0L / 72.0L)));
}

using Kind = FormControl::Kind;

// The mode, the shape, the start and the button on the left; the circle's box on the right,
// filled in buildCircle. The lists take their items from the core.
constexpr FormControl kForm[] = {
    {Kind::Radio, "rb1", QT_TRANSLATE_NOOP("CyclePage", "循环单位"), nullptr, {12, 24, 80, 20},
     0, 0, 0, 1, QT_TRANSLATE_NOOP("CyclePage", "该选项和循环周期二选一")},
    {Kind::List, "cbb1", nullptr, nullptr, {100, 22, 90, 22}, 0, 0, 0, 0,
     QT_TRANSLATE_NOOP("CyclePage", "一个循环单位代表圆上的1度，360个单位为一周")},
    {Kind::Radio, "rb2", QT_TRANSLATE_NOOP("CyclePage", "循环周期"), nullptr, {12, 62, 80, 20},
     0, 0, 0, 0, QT_TRANSLATE_NOOP("CyclePage", "该选项和循环单位二选一")},
    {Kind::List, "cbb3", nullptr, nullptr, {100, 60, 64, 22}, 0, 0, 0, 0,
     QT_TRANSLATE_NOOP("CyclePage", "圆的一周代表的年数")},
    {Kind::Label, "lblPeriodYears", QT_TRANSLATE_NOOP("CyclePage", "年"), nullptr, {170, 64, 0, 0}},
    {Kind::Label, "lblShape", QT_TRANSLATE_NOOP("CyclePage", "受制约于"), nullptr, {14, 104, 0, 0}},
    {Kind::List, "cbb2", nullptr, nullptr, {100, 100, 90, 22}, 0, 0, 0, 0,
     QT_TRANSLATE_NOOP("CyclePage", "只显示该图形各角所对应的时间节点")},
    {Kind::Label, "lblStart", QT_TRANSLATE_NOOP("CyclePage", "起始时间"), nullptr, {14, 144, 0, 0}},
    {Kind::DateOnly, "rzdtmpckr1", "yyyy-MM-dd", nullptr, {100, 140, 110, 22}},
    {Kind::TimeOnly, "rzdtmpckr2", "HH:mm:ss", nullptr, {100, 170, 110, 22}},
    {Kind::Button, "btn7", QT_TRANSLATE_NOOP("CyclePage", "计算重要变\n盘时间节点"), nullptr,
     {40, 216, 150, 48}, 0, 0, 0, 0,
     QT_TRANSLATE_NOOP("CyclePage", "点击该按钮，右边将根据设置出现重要的变盘时间点。")},
    {Kind::Group, "rzgrpbx7", nullptr, nullptr, {232, 4, 460, 414}},
};

// Each item shows coreText of the core's string and keeps the UTF-8 original as its data; a
// non-empty list then starts on its first item.
void fillList(QComboBox* list, const auto& items)
{
    for (const char* item : items)
        list->addItem(coreText(item), QString::fromUtf8(item));
    list->setCurrentIndex(0);
}

// Index of a combo's selected item counted from 1, or 0 when none is selected.
int itemNumber(const QComboBox* combo)
{
    return combo->currentIndex() + 1;
}

}  // namespace

// The controls are fetched and filled before buildCircle and the connections, and the settings
// table comes last, once every control it names exists.
CyclePage::CyclePage(AppContext& context, QWidget* parent) : ToolPage(context, parent)
{
    setBackground(this, xhc::colors::moneyGreen);
    const Form form(this, "CyclePage", kForm);
    unitRadio_ = form.get<QRadioButton>("rb1");
    unitCombo_ = form.get<QComboBox>("cbb1");
    periodRadio_ = form.get<QRadioButton>("rb2");
    periodCombo_ = form.get<QComboBox>("cbb3");
    shapeCombo_ = form.get<QComboBox>("cbb2");
    startDateEdit_ = form.get<QDateEdit>("rzdtmpckr1");
    startTimeEdit_ = form.get<QTimeEdit>("rzdtmpckr2");
    fillList(unitCombo_, xhc::kCycleUnitItems);
    fillList(periodCombo_, xhc::kCyclePeriodItems);
    fillList(shapeCombo_, xhc::kCycleShapeItems);
    startDateEdit_->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    buildCircle(form.get<QGroupBox>("rzgrpbx7"));

    // Both the pair's selection signal and the 500 ms timer lead to updateModeCombos.
    modePair_ = new RadioPair(unitRadio_, periodRadio_, this);
    connect(modePair_, &RadioPair::selectionChanged, this, &CyclePage::updateModeCombos);
    // The combos also follow the mode on a timer, so that a restored mode settles even when
    // no signal announced it.
    modeTimer_ = new QTimer(this);
    modeTimer_->setObjectName(QStringLiteral("tmr1"));
    modeTimer_->setInterval(500);
    connect(modeTimer_, &QTimer::timeout, this, &CyclePage::updateModeCombos);
    modeTimer_->start();

    auto* computeButton = form.get<QPushButton>("btn7");
    connect(computeButton, &QPushButton::clicked, this, &CyclePage::computeNodes);
    clickOnEnter(computeButton,
                 {unitCombo_, periodCombo_, shapeCombo_, startDateEdit_, startTimeEdit_});
    connect(shapeCombo_, &QComboBox::currentIndexChanged, this, &CyclePage::showShape);

    using Kind = PageSettings::Kind;
    // Each entry names a stored key, its kind, the control and its default text; the date has no
    // default. The three lists are stored both by text and by index.
    settings_ = PageSettings("周期理论", {
        {"循环单位_Checked", Kind::Bool, unitRadio_, "1"},
        {"循环单位", Kind::Text, unitCombo_, "4分钟"},
        {"循环单位index", Kind::Index, unitCombo_, "0"},
        {"循环周期index", Kind::Index, periodCombo_, "0"},
        {"受制于index", Kind::Index, shapeCombo_, "0"},
        {"循环周期_Checked", Kind::Bool, periodRadio_, "0"},
        {"循环周期", Kind::Text, periodCombo_, "1"},
        {"受制于", Kind::Text, shapeCombo_, "无"},
        {"起始日期", Kind::Date, startDateEdit_, nullptr},
        {"起始时间", Kind::Time, startTimeEdit_, "0:00:00"},
    });
}

void CyclePage::loadSettings(const xhc::IniFile& ini)
{
    // The two Checked keys go through modePair_ together, before the lists are loaded.
    settings_.loadPair(ini, "循环单位_Checked", "循环周期_Checked", modePair_);
    settings_.load(ini, {"循环单位", "循环周期", "受制于", "循环单位index", "循环周期index",
                         "受制于index"});
    // One stored instant fills both pickers.
    for (QWidget* picker : {static_cast<QWidget*>(startDateEdit_), static_cast<QWidget*>(startTimeEdit_)}) {
        settings_.loadInto(ini, "起始日期", picker);
        settings_.loadInto(ini, "起始时间", picker);
    }
}

void CyclePage::buildCircle(QGroupBox* box)
{
    auto* surface = new ChartSurface(box);
    surface->setObjectName(QStringLiteral("img3"));
    // Placed 5 px left of the box's edge and sized by the core's circle constants.
    surface->setGeometry(-5, 0, xhc::kCycleCircleWidth, xhc::kCycleCircleHeight);
    surface->setScene(xhc::cycleCircleScene());

    startLabel_ = makeLabel(box, QString::fromUtf8(xhc::kCycleStartLabelName),
                            coreText(xhc::kCycleStartCaption), xhc::kCycleStartLeft,
                            xhc::kCycleStartTop, labelFont(xhc::kCycleCaptionPoints),
                            xhc::colors::red);
    // angleLabels_ holds one label per core angle, each taking its name, caption, place and colour
    // from kCycleAngles.
    for (int i = 0; i < xhc::kCycleAngleCount; ++i) {
        const xhc::CycleAngle& a = xhc::kCycleAngles[i];
        angleLabels_[i] = makeLabel(box, QString::fromUtf8(a.labelName),
                                    QString::fromUtf8(a.caption), a.left, a.top,
                                    labelFont(xhc::kCycleCaptionPoints), a.color);
    }
}

void CyclePage::updateModeCombos()
{
    modePair_->enableForMode(unitCombo_, periodCombo_);
}

void CyclePage::showShape(int index)
{
    // Only the visibility changes: texts, fonts and places stay, before or after a computation.
    if (const auto visible = xhc::cycleShapeVisibility(index + 1))
        applyVisibility(*visible);
}

void CyclePage::computeNodes()
{
    xhc::CycleRequest request;
    // The unchecked mode sends 0, so the core gets only one of unit and period; a list with no
    // selection also sends 0.
    request.unitIndex = unitRadio_->isChecked() ? itemNumber(unitCombo_) : 0;
    request.periodIndex = periodRadio_->isChecked() ? itemNumber(periodCombo_) : 0;
    request.shapeIndex = itemNumber(shapeCombo_);
    // The date picker keeps the whole start instant.
    startDateEdit_->setTime(startTimeEdit_->time());
    request.start =
        toDateTime(QDateTime(startDateEdit_->date(), startTimeEdit_->time(), Qt::UTC));
    // The nodes are shown and the request kept before any refusal is thrown, so a refused
    // computation still updates the labels and what results returns.
    guarded([&] {
        const xhc::CycleNodes nodes = xhc::ComputeCycleNodes(request);
        showNodes(nodes);
        computed_ = request;
        if (nodes.refusal)
            throw *nodes.refusal;
    });
}

// Results: the angles the circle shows now (a new shape hides some), with the times of the
// last computation.
xhc::ResultTable CyclePage::results() const
{
    if (!computed_)
        return {};
    // Recomputed from the kept request; only visibility comes from the widgets, so a shape chosen
    // after computing trims the table.
    xhc::CycleNodes nodes = xhc::ComputeCycleNodes(*computed_);
    std::array<bool, xhc::kCycleAngleCount> visible{};
    for (int i = 0; i < xhc::kCycleAngleCount; ++i)
        visible[i] = !angleLabels_[i]->isHidden();
    nodes.visible = visible;
    return xhc::cycleTable(*computed_, nodes);
}

void CyclePage::applyVisibility(const std::array<bool, xhc::kCycleAngleCount>& visible)
{
    for (int i = 0; i < xhc::kCycleAngleCount; ++i)
        angleLabels_[i]->setVisible(visible[i]);
}

void CyclePage::showNodes(const xhc::CycleNodes& nodes)
{
    if (nodes.visible)
        applyVisibility(*nodes.visible);
    if (!nodes.written)
        return;
    const QFont nodeFont = labelFont(xhc::kCycleNodePoints);
    // The start label gets the node font only while it still shows its first caption.
    if (startLabel_->text() == coreText(xhc::kCycleStartCaption))
        startLabel_->setFont(nodeFont);
    startLabel_->setText(qs(nodes.startText));
    startLabel_->adjustSize();
    for (int i = 0; i < xhc::kCycleAngleCount; ++i) {
        QLabel* label = angleLabels_[i];
        const xhc::CycleLabelResult& result = nodes.labels[i];
        label->setFont(nodeFont);
        label->setText(qs(result.text));
        // A missing left or top keeps the label where it is on that axis.
        label->move(result.left.value_or(label->x()), result.top.value_or(label->y()));
        label->adjustSize();
    }
}
