#include "matrix/MatrixPage.h"

#include "annotate/ChartImage.h"
#include "annotate/ChartToolbar.h"
#include "common/AppContext.h"
#include "common/ChartSurface.h"
#include "common/QtHelpers.h"
#include "matrix/run_chart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpinBox>
#include <QTimeEdit>

namespace {

QGroupBox* makeGroup(QWidget* parent, const char* title, int y, int height)
{
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    box->setGeometry(2, y, MatrixPage::kPanelWidth - 4, height);
    setBackground(box, xhc::colors::panelGrey);
    return box;
}

void addCaption(QGroupBox* box, const char* text, int y)
{
    auto* label = new QLabel(QString::fromUtf8(text), box);
    label->setGeometry(8, y, 64, 21);
}

QSpinBox* makeSpin(QGroupBox* box, const char* name, int y, int minimum, int maximum, int value)
{
    auto* spin = new QSpinBox(box);
    spin->setObjectName(QString::fromUtf8(name));
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    spin->setGeometry(72, y, 78, 21);
    return spin;
}

QCheckBox* makeCheck(QGroupBox* box, const char* name, const char* caption, int y)
{
    auto* check = new QCheckBox(QString::fromUtf8(caption), box);
    check->setObjectName(QString::fromUtf8(name));
    check->setGeometry(8, y, 140, 20);
    return check;
}

QPushButton* makeButton(QGroupBox* box, const char* name, const char* caption, int y)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), box);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(8, y, 141, 24);
    return button;
}

}  // namespace

MatrixPage::MatrixPage(AppContext& context, QWidget* parent) : ToolPage(context, parent)
{
    setBackground(this, xhc::colors::moneyGreen);
    buildSettingsPanel();

    rzgrpbx19_ = new QGroupBox(this);
    rzgrpbx19_->setObjectName(QStringLiteral("rzgrpbx19"));
    setBackground(rzgrpbx19_, xhc::colors::panelGrey);
    pb3_ = new ChartSurface(rzgrpbx19_);
    pb3_->setObjectName(QStringLiteral("pb3"));
    img6_ = new ChartImage(context_, QStringLiteral("img6"), pb3_, ChartImage::LabelSet::RunChart,
                           rzgrpbx19_);
    setBackground(img6_, xhc::colors::panelGrey);
    img6_->hide();
    rztlbr3_ = new ChartToolbar(context_, ChartToolbar::Kind::Matrix, img6_, this);
    // The form's size: the surface is 504 x 445 at (1, 14) in the group box.
    rzgrpbx19_->setGeometry(kPanelWidth, 0, 506, 460);
    pb3_->setGeometry(1, 14, 504, 445);
    img6_->setGeometry(pb3_->geometry());
    rztlbr3_->move(kPanelWidth + rzgrpbx19_->width() + 2, 4);

    // Once flattened, the cells are part of the picture.
    connect(img6_, &ChartImage::chartFlattened, this, &MatrixPage::freeRunChart);
    // "画射线" acts on the ray tool of every page.
    connect(chk3_, &QCheckBox::toggled, this,
            [this](bool checked) { context_.state.drawRays = checked; });
    connect(btn29_, &QPushButton::clicked, this, &MatrixPage::btn29Click);
    connect(btn28_, &QPushButton::clicked, this, &MatrixPage::btn28Click);
    connect(chk5_, &QCheckBox::clicked, this, &MatrixPage::chk5Click);
    clickOnEnter(btn29_, {se8_, se10_});
    clickOnEnter(btn28_, {rzdtmpckr8_, rzdtmpckr9_, se9_, cbb10_});
}

MatrixPage::~MatrixPage() = default;

void MatrixPage::buildSettingsPanel()
{
    QGroupBox* run = makeGroup(this, "跑图设置", 0, 112);
    addCaption(run, "循环圈数", 18);
    se5_ = makeSpin(run, "se5", 18, xhc::kMinRunRings, xhc::kMaxRunRings, 5);
    addCaption(run, "调整字体", 42);
    se112_ = makeSpin(run, "se112", 42, 3, 14, 3);
    chk2_ = makeCheck(run, "chk2", "下降螺旋", 66);
    chk4_ = makeCheck(run, "chk4", "跑图无米字", 88);

    QGroupBox* price = makeGroup(this, "点位设置", 116, 94);
    addCaption(price, "起始点位", 18);
    se8_ = makeSpin(price, "se8", 18, 1, 99999, 1);
    addCaption(price, "步长", 42);
    se10_ = makeSpin(price, "se10", 42, 1, 1000, 1);
    btn29_ = makeButton(price, "btn29", "点位跑图", 66);

    QGroupBox* time = makeGroup(this, "时间设置", 214, 186);
    addCaption(time, "起始时间", 18);
    rzdtmpckr8_ = new QDateTimeEdit(time);
    rzdtmpckr8_->setObjectName(QStringLiteral("rzdtmpckr8"));
    rzdtmpckr8_->setTimeSpec(Qt::UTC);
    rzdtmpckr8_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    rzdtmpckr8_->setCalendarPopup(true);
    rzdtmpckr8_->setDateTime(QDateTime(QDate(2017, 3, 21), QTime(0, 0), Qt::UTC));
    rzdtmpckr8_->setGeometry(8, 38, 141, 21);
    rzdtmpckr9_ = new QTimeEdit(time);
    rzdtmpckr9_->setObjectName(QStringLiteral("rzdtmpckr9"));
    rzdtmpckr9_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    rzdtmpckr9_->setTime(QTime(0, 0));
    rzdtmpckr9_->setGeometry(8, 62, 141, 21);
    addCaption(time, "时间间隔", 86);
    se9_ = makeSpin(time, "se9", 86, 1, 500, 1);
    addCaption(time, "单位", 110);
    cbb10_ = new QComboBox(time);
    cbb10_->setObjectName(QStringLiteral("cbb10"));
    cbb10_->setEditable(true);
    cbb10_->setInsertPolicy(QComboBox::NoInsert);
    for (const char* unit : {"分钟", "小时", "天", "周", "月", "年"})
        cbb10_->addItem(QString::fromUtf8(unit));
    cbb10_->setCurrentIndex(0);
    cbb10_->setGeometry(72, 110, 78, 21);
    chk5_ = makeCheck(time, "chk5", "黄金分割数列", 134);
    btn28_ = makeButton(time, "btn28", "时间跑图", 156);

    QGroupBox* aid = makeGroup(this, "辅助设置", 404, 42);
    chk3_ = makeCheck(aid, "chk3", "画射线", 17);
}

void MatrixPage::resizeEvent(QResizeEvent* event)
{
    ToolPage::resizeEvent(event);
    // The chart box fills the page between the settings panel and the toolbar.
    const int width = qMax(20, event->size().width() - kPanelWidth - kToolbarWidth);
    const int height = qMax(30, event->size().height());
    rzgrpbx19_->setGeometry(kPanelWidth, 0, width, height);
    pb3_->setGeometry(1, 14, width - 2, height - 15);
    img6_->setGeometry(pb3_->geometry());
    rztlbr3_->move(kPanelWidth + width + 2, 4);
}

void MatrixPage::pageHidden()
{
    context_.clearSnapshots();
}

void MatrixPage::freeRunChart()
{
    runChart_.reset();
    pb3_->clear();
    context_.state.runChartLabelCount = 0;
}

void MatrixPage::beginBuild()
{
    btn28_->setEnabled(false);
    btn29_->setEnabled(false);
    img6_->hide();
    pb3_->show();
    freeRunChart();
}

void MatrixPage::finishBuild(std::shared_ptr<xhc::RunChart> chart)
{
    xhc::ChartScene scene;
    scene.background = xhc::colors::panelGrey;
    scene.underTextLines = chart->crossLines();
    scene.labels = chart;
    runChart_ = std::move(chart);
    pb3_->setScene(std::move(scene));
    context_.state.runChartLabelCount = runChart_->entryCount();
    btn28_->setEnabled(true);
    btn29_->setEnabled(true);
    context_.state.chartFlattened = false;
}

void MatrixPage::btn29Click()
{
    context_.clearSnapshots();
    beginBuild();
    xhc::PriceRunInputs in;
    in.rings = se5_->value();
    in.start = se8_->value();
    in.step = se10_->value();
    in.descending = chk2_->isChecked();
    const int font = se112_->value();
    const int cellSize = xhc::priceRunCellSize(in.rings, in.start, font);
    const auto placement =
        xhc::placeRunChart(pb3_->width(), pb3_->height(), cellSize, font, chk4_->isChecked());
    finishBuild(xhc::RunChart::price(in, placement));
}

void MatrixPage::btn28Click()
{
    btn28_->setEnabled(false);
    btn29_->setEnabled(false);
    context_.clearSnapshots();
    // The date picker takes the time of day of the time picker: it then holds the start.
    const QTime startTime = rzdtmpckr9_->time();
    rzdtmpckr8_->setDateTime(QDateTime(rzdtmpckr8_->date(), startTime, Qt::UTC));
    beginBuild();
    xhc::TimeRunInputs in;
    in.rings = se5_->value();
    in.start = toDateTime(rzdtmpckr8_->dateTime());
    in.interval = se9_->value();
    in.unit = xhc::runTimeUnitFromText(ss(cbb10_->currentText()));
    in.descending = chk2_->isChecked();
    const int font = se112_->value();
    const auto placement = xhc::placeRunChart(pb3_->width(), pb3_->height(),
                                              xhc::timeRunCellSize(font), font, chk4_->isChecked());
    finishBuild(xhc::RunChart::time(in, placement));
}

void MatrixPage::chk5Click()
{
    ApplyGoldenSectionMarks();
}

void MatrixPage::ApplyGoldenSectionMarks()
{
    // After a flattening the cells are gone and the marks have nothing to colour.
    if (context_.state.runChartLabelCount == 0 || !runChart_)
        return;
    runChart_->applyGoldenSectionMarks(chk5_->isChecked());
    pb3_->labelsChanged();
}
