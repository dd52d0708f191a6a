#include "cycle/CyclePage.h"

#include "common/ChartSurface.h"
#include "common/numbers.h"
#include "common/QtHelpers.h"
#include "common/RadioPair.h"
#include "cycle/cycle_circle.h"
#include "cycle/cycle_table.h"

#include <QCoreApplication>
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
    return verdanaFont(static_cast<int>(xhc::rnd(points * 96.0L / 72.0L)));
}

QComboBox* makeCombo(QWidget* parent, const char* name, const auto& items, QRect geometry)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromUtf8(name));
    for (const char* item : items)
        combo->addItem(QString::fromUtf8(item));
    combo->setCurrentIndex(0);
    combo->setGeometry(geometry);
    return combo;
}

QLabel* makeCaption(QWidget* parent, const char* name, const char* text, int x, int y)
{
    auto* label = new QLabel(QCoreApplication::translate("CyclePage", text), parent);
    label->setObjectName(QString::fromUtf8(name));
    label->move(x, y);
    label->adjustSize();
    return label;
}

// Index of a combo's selected item counted from 1, or 0 when none is selected.
int itemNumber(const QComboBox* combo)
{
    return combo->currentIndex() + 1;
}

}  // namespace

CyclePage::CyclePage(AppContext& context, QWidget* parent) : ToolPage(context, parent)
{
    setBackground(this, xhc::colors::moneyGreen);
    buildControls();
    buildCircle();

    modePair_ = new RadioPair(rb1_, rb2_, this);
    connect(modePair_, &RadioPair::selectionChanged, this, &CyclePage::updateModeCombos);
    // The combos also follow the mode on a timer, so that a restored mode settles even when
    // no signal announced it.
    tmr1_ = new QTimer(this);
    tmr1_->setObjectName(QStringLiteral("tmr1"));
    tmr1_->setInterval(500);
    connect(tmr1_, &QTimer::timeout, this, &CyclePage::updateModeCombos);
    tmr1_->start();

    connect(btn7_, &QPushButton::clicked, this, &CyclePage::btn7Click);
    clickOnEnter(btn7_, {cbb1_, cbb3_, cbb2_, rzdtmpckr1_, rzdtmpckr2_});
    connect(cbb2_, &QComboBox::currentIndexChanged, this, &CyclePage::cbb2Change);
}

void CyclePage::buildControls()
{
    rb1_ = new QRadioButton(tr("循环单位"), this);
    rb1_->setObjectName(QStringLiteral("rb1"));
    rb1_->setToolTip(tr("该选项和循环周期二选一"));
    rb1_->setGeometry(12, 24, 80, 20);
    rb1_->setChecked(true);
    cbb1_ = makeCombo(this, "cbb1", xhc::kCycleUnitItems, QRect(100, 22, 90, 22));
    cbb1_->setToolTip(tr("一个循环单位代表圆上的1度，360个单位为一周"));

    rb2_ = new QRadioButton(tr("循环周期"), this);
    rb2_->setObjectName(QStringLiteral("rb2"));
    rb2_->setToolTip(tr("该选项和循环单位二选一"));
    rb2_->setGeometry(12, 62, 80, 20);
    cbb3_ = makeCombo(this, "cbb3", xhc::kCyclePeriodItems, QRect(100, 60, 64, 22));
    cbb3_->setToolTip(tr("圆的一周代表的年数"));
    makeCaption(this, "lblPeriodYears", QT_TRANSLATE_NOOP("CyclePage", "年"), 170, 64);

    makeCaption(this, "lblShape", QT_TRANSLATE_NOOP("CyclePage", "受制约于"), 14, 104);
    cbb2_ = makeCombo(this, "cbb2", xhc::kCycleShapeItems, QRect(100, 100, 90, 22));
    cbb2_->setToolTip(tr("只显示该图形各角所对应的时间节点"));

    makeCaption(this, "lblStart", QT_TRANSLATE_NOOP("CyclePage", "起始时间"), 14, 144);
    rzdtmpckr1_ = new QDateEdit(QDate(2017, 3, 21), this);
    rzdtmpckr1_->setObjectName(QStringLiteral("rzdtmpckr1"));
    rzdtmpckr1_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    rzdtmpckr1_->setCalendarPopup(true);
    rzdtmpckr1_->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    rzdtmpckr1_->setGeometry(100, 140, 110, 22);
    rzdtmpckr2_ = new QTimeEdit(QTime(0, 0, 0), this);
    rzdtmpckr2_->setObjectName(QStringLiteral("rzdtmpckr2"));
    rzdtmpckr2_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    rzdtmpckr2_->setGeometry(100, 170, 110, 22);

    btn7_ = new QPushButton(tr("计算重要变\n盘时间节点"), this);
    btn7_->setObjectName(QStringLiteral("btn7"));
    btn7_->setToolTip(tr("点击该按钮，右边将根据设置出现重要的变盘时间点。"));
    btn7_->setGeometry(40, 216, 150, 48);
}

void CyclePage::buildCircle()
{
    rzgrpbx7_ = new QGroupBox(this);
    rzgrpbx7_->setObjectName(QStringLiteral("rzgrpbx7"));
    rzgrpbx7_->setGeometry(232, 4, 460, 414);
    setBackground(rzgrpbx7_, xhc::colors::panelGrey);

    img3_ = new ChartSurface(rzgrpbx7_);
    img3_->setObjectName(QStringLiteral("img3"));
    img3_->setGeometry(-5, 0, xhc::kCycleCircleWidth, xhc::kCycleCircleHeight);
    img3_->setScene(xhc::cycleCircleScene());

    lbl53_ = makeLabel(rzgrpbx7_, QString::fromUtf8(xhc::kCycleStartLabelName),
                       QString::fromUtf8(xhc::kCycleStartCaption), xhc::kCycleStartLeft,
                       xhc::kCycleStartTop, labelFont(xhc::kCycleCaptionPoints), xhc::colors::red);
    for (int i = 0; i < xhc::kCycleAngleCount; ++i) {
        const xhc::CycleAngle& a = xhc::kCycleAngles[i];
        angleLabels_[i] = makeLabel(rzgrpbx7_, QString::fromUtf8(a.labelName),
                                    QString::fromUtf8(a.caption), a.left, a.top,
                                    labelFont(xhc::kCycleCaptionPoints), a.color);
    }
}

void CyclePage::updateModeCombos()
{
    modePair_->enableForMode(cbb1_, cbb3_);
}

void CyclePage::cbb2Change(int index)
{
    // Only the visibility changes: texts, fonts and places stay, before or after a computation.
    if (const auto visible = xhc::cycleShapeVisibility(index + 1))
        applyVisibility(*visible);
}

void CyclePage::btn7Click()
{
    xhc::CycleRequest request;
    request.unitIndex = rb1_->isChecked() ? itemNumber(cbb1_) : 0;
    request.periodIndex = rb2_->isChecked() ? itemNumber(cbb3_) : 0;
    request.shapeIndex = itemNumber(cbb2_);
    // The date picker keeps the whole start instant.
    rzdtmpckr1_->setTime(rzdtmpckr2_->time());
    request.start = toDateTime(QDateTime(rzdtmpckr1_->date(), rzdtmpckr2_->time(), Qt::UTC));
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
    if (lbl53_->text() == QString::fromUtf8(xhc::kCycleStartCaption))
        lbl53_->setFont(nodeFont);
    lbl53_->setText(qs(nodes.startText));
    lbl53_->adjustSize();
    for (int i = 0; i < xhc::kCycleAngleCount; ++i) {
        QLabel* label = angleLabels_[i];
        const xhc::CycleLabelResult& result = nodes.labels[i];
        label->setFont(nodeFont);
        label->setText(qs(result.text));
        label->move(result.left.value_or(label->x()), result.top.value_or(label->y()));
        label->adjustSize();
    }
}
