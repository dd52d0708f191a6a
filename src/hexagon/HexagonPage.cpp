#include "hexagon/HexagonPage.h"

#include "annotate/ChartImage.h"
#include "annotate/ChartPopupMenu.h"
#include "annotate/ChartToolbar.h"
#include "common/AppContext.h"
#include "common/ChartSurface.h"
#include "common/Messages.h"
#include "common/QtHelpers.h"
#include "common/RadioPair.h"
#include "common/datetime.h"
#include "common/node_table.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "hexagon/hexagon_nodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSpinBox>

#include <map>

namespace {

// The chart box keeps the paint box at (1, 14) inside it; the chart toolbar sits to its right.
constexpr int kLeftPanelWidth = 145;
constexpr int kToolbarWidth = 28;
constexpr QPoint kPaintBoxOrigin{1, 14};

QGroupBox* makeGroup(QWidget* parent, const char* name, const QString& title)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromUtf8(name));
    setBackground(box, xhc::colors::panelGrey);
    return box;
}

QSpinBox* makeSpin(QWidget* parent, const char* name, int minimum, int maximum, int value,
                   const QRect& geometry)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromUtf8(name));
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    spin->setGeometry(geometry);
    return spin;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(geometry);
    return button;
}

QLabel* makeCaption(QWidget* parent, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QComboBox* makeCombo(QWidget* parent, const char* name, const QStringList& items,
                     const QRect& geometry)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromUtf8(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    combo->setCurrentIndex(0);
    combo->setGeometry(geometry);
    return combo;
}

QDateTimeEdit* makePicker(QWidget* parent, const char* name, const QString& format,
                          const QRect& geometry)
{
    auto* picker = new QDateTimeEdit(parent);
    picker->setObjectName(QString::fromUtf8(name));
    picker->setTimeSpec(Qt::UTC);
    picker->setDisplayFormat(format);
    picker->setDateTime(QDateTime(QDate(2017, 3, 21), QTime(0, 0), Qt::UTC));
    picker->setGeometry(geometry);
    return picker;
}

}  // namespace

HexagonPage::HexagonPage(AppContext& context, QWidget* parent)
    : ToolPage(context, parent), labels_(std::make_shared<xhc::LabelList>())
{
    buildControls();
}

HexagonPage::~HexagonPage() = default;

void HexagonPage::buildControls()
{
    const int w = kLeftPanelWidth;
    rzgrpbx12_ = makeGroup(this, "rzgrpbx12", QStringLiteral("六角形结构绘制"));
    rzgrpbx12_->setGeometry(0, 0, w, 450);
    se1_ = makeSpin(rzgrpbx12_, "se1", 8, 30, 8, QRect(8, 20, 56, 22));
    makeCaption(rzgrpbx12_, QStringLiteral("个循环"), 70, 24);
    btn19_ = makeButton(rzgrpbx12_, "btn19", QStringLiteral("画图学习"), QRect(8, 46, w - 16, 25));

    rzgrpbx13_ = makeGroup(rzgrpbx12_, "rzgrpbx13", QStringLiteral("时间六角形"));
    rzgrpbx13_->setGeometry(4, 78, w - 8, 214);
    makeCaption(rzgrpbx13_, QStringLiteral("循环圈数"), 6, 22);
    se2_ = makeSpin(rzgrpbx13_, "se2", 1, 30, 8, QRect(62, 18, 66, 22));
    rb3_ = new QRadioButton(QStringLiteral("循环单位"), rzgrpbx13_);
    rb3_->setObjectName(QStringLiteral("rb3"));
    rb3_->setGeometry(6, 44, 120, 18);
    rb3_->setChecked(true);
    cbb9_ = makeCombo(rzgrpbx13_, "cbb9",
                      {QStringLiteral("4分钟"), QStringLiteral("1小时"), QStringLiteral("1天"),
                       QStringLiteral("1周"), QStringLiteral("1月"), QStringLiteral("1年")},
                      QRect(22, 63, 106, 22));
    rb4_ = new QRadioButton(QStringLiteral("循环周期"), rzgrpbx13_);
    rb4_->setObjectName(QStringLiteral("rb4"));
    rb4_->setGeometry(6, 89, 120, 18);
    modePair_ = new RadioPair(rb3_, rb4_, this);
    cbb8_ = makeCombo(rzgrpbx13_, "cbb8",
                      {"1", "2", "3", "5", "7", "7.5", "10", "13", "15", "20", "22.5", "30", "45",
                       "49", "50", "60", "82", "83", "84", "90"},
                      QRect(22, 108, 86, 22));
    makeCaption(rzgrpbx13_, QStringLiteral("年"), 112, 112);
    makeCaption(rzgrpbx13_, QStringLiteral("起始\r\n时间"), 6, 138);
    rzdtmpckr4_ = makePicker(rzgrpbx13_, "rzdtmpckr4", QStringLiteral("yyyy-MM-dd"),
                             QRect(36, 134, 92, 22));
    rzdtmpckr4_->setCalendarPopup(true);
    rzdtmpckr5_ = makePicker(rzgrpbx13_, "rzdtmpckr5", QStringLiteral("HH:mm:ss"),
                             QRect(36, 158, 92, 22));
    btn12_ = makeButton(rzgrpbx13_, "btn12", QStringLiteral("计算节点"), QRect(6, 184, 61, 25));
    btn20_ = makeButton(rzgrpbx13_, "btn20", QStringLiteral("打开文件"), QRect(70, 184, 61, 25));

    rzgrpbx14_ = makeGroup(rzgrpbx12_, "rzgrpbx14", QStringLiteral("时间价位六角形"));
    rzgrpbx14_->setGeometry(4, 296, w - 8, 150);
    makeCaption(rzgrpbx14_, QStringLiteral("循环圈数"), 6, 22);
    se3_ = makeSpin(rzgrpbx14_, "se3", 1, 30, 1, QRect(62, 18, 66, 22));
    makeCaption(rzgrpbx14_, QStringLiteral("起始点位"), 6, 47);
    se4_ = makeSpin(rzgrpbx14_, "se4", 0, 100000, 0, QRect(62, 43, 66, 22));
    chk6_ = new QCheckBox(QStringLiteral("下降螺旋"), rzgrpbx14_);
    chk6_->setObjectName(QStringLiteral("chk6"));
    chk6_->setGeometry(6, 69, 120, 18);
    makeCaption(rzgrpbx14_, QStringLiteral("调整字体"), 6, 95);
    se11_ = makeSpin(rzgrpbx14_, "se11", 10, 30, 10, QRect(62, 91, 66, 22));
    btn21_ = makeButton(rzgrpbx14_, "btn21", QStringLiteral("计算点位"), QRect(6, 118, 61, 25));
    btn22_ = makeButton(rzgrpbx14_, "btn22", QStringLiteral("打开文件"), QRect(70, 118, 61, 25));

    rzgrpbx8_ = makeGroup(this, "rzgrpbx8", QString());
    pb1_ = new ChartSurface(rzgrpbx8_);
    pb1_->setObjectName(QStringLiteral("pb1"));
    img4_ = new ChartImage(context_, QStringLiteral("img4"), pb1_, ChartImage::LabelSet::RingChart,
                           rzgrpbx8_);
    img4_->hide();  // holds a picture only once a chart has been flattened into it
    rztlbr2_ = new ChartToolbar(context_, ChartToolbar::Kind::Hexagon, img4_, this);
    // Once flattened, the labels are part of the picture.
    connect(img4_, &ChartImage::chartFlattened, this, &HexagonPage::ClearChartLabels);
    pm4_ = new ChartPopupMenu(context_, this);
    pm4_->attachTo(pb1_);
    pm4_->attachTo(img4_);
    placeChart();

    context_.hexagonLabelHeight = se11_->value();
    connect(se11_, &QSpinBox::valueChanged, this,
            [this](int value) { context_.hexagonLabelHeight = value; });
    connect(btn19_, &QPushButton::clicked, this, &HexagonPage::btn19Click);
    connect(btn12_, &QPushButton::clicked, this, &HexagonPage::btn12Click);
    connect(btn21_, &QPushButton::clicked, this, &HexagonPage::btn21Click);
    connect(btn20_, &QPushButton::clicked, this, &HexagonPage::btn20Click);
    connect(btn22_, &QPushButton::clicked, this, &HexagonPage::btn22Click);
    connect(rzdtmpckr4_, &QDateTimeEdit::dateTimeChanged, this, &HexagonPage::rzdtmpckr4Change);
    connect(rzdtmpckr5_, &QDateTimeEdit::dateTimeChanged, this, &HexagonPage::rzdtmpckr5Change);
}

void HexagonPage::resizeEvent(QResizeEvent* event)
{
    ToolPage::resizeEvent(event);
    placeChart();
}

// The chart box fills the page between the left panel and the toolbar; the paint box and the
// image fill the chart box below its caption line.
void HexagonPage::placeChart()
{
    if (!rzgrpbx8_)
        return;
    rzgrpbx12_->resize(kLeftPanelWidth, qMax(450, height()));
    const int boxWidth = qMax(100, width() - kLeftPanelWidth - kToolbarWidth);
    rzgrpbx8_->setGeometry(kLeftPanelWidth, 0, boxWidth, qMax(100, height()));
    const QRect area(kPaintBoxOrigin, QSize(rzgrpbx8_->width() - 2, rzgrpbx8_->height() - 15));
    pb1_->setGeometry(area);
    img4_->setGeometry(area);
    rztlbr2_->move(kLeftPanelWidth + boxWidth + 1, 4);
}

void HexagonPage::setDrawingButtonsEnabled(bool enabled)
{
    btn12_->setEnabled(enabled);
    btn19_->setEnabled(enabled);
    btn21_->setEnabled(enabled);
}

void HexagonPage::ClearChartLabels()
{
    labels_ = std::make_shared<xhc::LabelList>();
    drawnRings_ = 0;
    pb1_->clear();
    context_.state.ringChartLabelCount = 0;
}

void HexagonPage::pageHidden()
{
    // The chart and its figures stay for when the page is shown again.
    context_.clearSnapshots();
}

void HexagonPage::drawChart(xhc::HexagonVariant variant, int rings)
{
    img4_->hide();
    pb1_->show();
    ClearChartLabels();
    const xhc::Point centre = xhc::hexagonCentre(pb1_->width(), pb1_->height());
    xhc::HexagonChart chart =
        xhc::DrawHexagonChart(variant, centre.x, centre.y, rings, se11_->value());
    // The labels size themselves to their text in the window's font.
    std::map<int, QFontMetrics> metrics;
    for (xhc::ChartLabel& label : chart.labels) {
        auto it = metrics.find(label.fontHeight);
        if (it == metrics.end())
            it = metrics.emplace(label.fontHeight, QFontMetrics(chartFont(label.fontHeight))).first;
        label.rect.width = it->second.horizontalAdvance(qs(label.text));
        label.rect.height = it->second.height();
    }
    labels_->labels = std::move(chart.labels);
    drawnRings_ = rings;
    xhc::ChartScene scene;
    scene.lines = std::move(chart.lines);
    scene.labels = labels_;
    pb1_->setScene(std::move(scene));
    context_.state.ringChartLabelCount = labels_->count();
}

void HexagonPage::hintsChanged()
{
    pb1_->labelsChanged();
}

void HexagonPage::btn19Click()
{
    if (drawing_)
        return;
    drawing_ = true;
    context_.clearSnapshots();
    img4_->hide();
    setDrawingButtonsEnabled(false);
    try {
        drawChart(xhc::HexagonVariant::Learning, se1_->value());
    } catch (...) {
        // A failed learning drawing ends quietly; what was drawn stays.
    }
    context_.state.chartFlattened = false;
    setDrawingButtonsEnabled(true);
    drawing_ = false;
}

void HexagonPage::btn12Click()
{
    if (drawing_)
        return;
    drawing_ = true;
    setDrawingButtonsEnabled(false);
    bool drawn = false;
    try {
        img4_->hide();
        context_.clearSnapshots();
        drawChart(xhc::HexagonVariant::Time, se2_->value());
        drawn = true;
    } catch (...) {
        // Drawing errors are silent; the buttons come back below.
    }
    // The whole chart exists at once, so the node task runs right after it, exactly once.
    if (drawn)
        WriteTimeHexagonNodes();
    context_.state.chartFlattened = false;
    setDrawingButtonsEnabled(true);
    drawing_ = false;
}

void HexagonPage::btn21Click()
{
    if (drawing_)
        return;
    drawing_ = true;
    img4_->hide();
    setDrawingButtonsEnabled(false);
    bool drawn = false;
    try {
        drawChart(xhc::HexagonVariant::TimePrice, se3_->value());
        drawn = true;
    } catch (...) {
        messages().message(QStringLiteral("执行过快，前面的任务未完成"));
    }
    if (drawn)
        WriteTimePriceHexagonNodes();
    context_.state.chartFlattened = false;
    setDrawingButtonsEnabled(true);
    drawing_ = false;
}

void HexagonPage::btn20Click()
{
    context_.openNodeFile(QString::fromUtf8(xhc::kTimeHexagonNodeFile));
}

void HexagonPage::btn22Click()
{
    context_.openNodeFile(QString::fromUtf8(xhc::kTimePriceHexagonNodeFile));
}

void HexagonPage::rzdtmpckr4Change()
{
    const QDateTime joined(rzdtmpckr4_->date(), rzdtmpckr5_->time(), Qt::UTC);
    if (rzdtmpckr5_->dateTime() != joined)
        rzdtmpckr5_->setDateTime(joined);
}

void HexagonPage::rzdtmpckr5Change()
{
    if (rzdtmpckr4_->dateTime() != rzdtmpckr5_->dateTime())
        rzdtmpckr4_->setDateTime(rzdtmpckr5_->dateTime());
}

namespace {

// Writes a node table beside the program; a file error goes to the error box.
void saveNodeTable(AppContext& context, const char* name, const std::vector<xhc::NodeEntry>& lines)
{
    try {
        xhc::writeNodeTable(ss(context.programFile(QString::fromUtf8(name))), lines);
    } catch (const xhc::FileError& e) {
        messages().error(QString::fromStdString(e.what()));
    }
}

}  // namespace

void HexagonPage::WriteTimeHexagonNodes()
{
    const bool periodMode = rb4_->isChecked();
    if (!periodMode)
        rzdtmpckr4_->setDateTime(rzdtmpckr5_->dateTime());
    xhc::TimeHexagonInput input;
    input.rings = drawnRings_;
    input.periodMode = periodMode;
    input.unitIndex = cbb9_->findText(cbb9_->currentText(), Qt::MatchExactly);
    input.periodText = ss(cbb8_->currentText());
    std::vector<xhc::NodeEntry> lines;
    try {
        input.start = toDateTime(QDateTime(rzdtmpckr4_->date(), rzdtmpckr5_->time(), Qt::UTC));
        lines = xhc::timeHexagonNodes(input);
    } catch (const std::exception& e) {
        // A period that is not a number, or a date past the calendar: no hints, no file.
        messages().error(QString::fromStdString(e.what()));
        return;
    }
    const long long numbers = xhc::hexagonNumberCount(drawnRings_);
    auto& labels = labels_->labels;
    for (long long j = 0; j < numbers && j < static_cast<long long>(labels.size()); ++j)
        labels[static_cast<std::size_t>(j)].showHint = true;
    for (const xhc::NodeEntry& line : lines)
        if (line.number >= 1 && line.number <= static_cast<long long>(labels.size()))
            labels[static_cast<std::size_t>(line.number - 1)].hint = line.text;
    hintsChanged();
    saveNodeTable(context_, xhc::kTimeHexagonNodeFile, lines);
}

void HexagonPage::WriteTimePriceHexagonNodes()
{
    const std::vector<xhc::NodeEntry> lines =
        xhc::timePriceHexagonNodes(drawnRings_, se4_->value(), chk6_->isChecked());
    auto& labels = labels_->labels;
    for (xhc::ChartLabel& label : labels)
        label.showHint = true;
    for (const xhc::NodeEntry& line : lines)
        if (line.number >= 1 && line.number <= static_cast<long long>(labels.size()))
            labels[static_cast<std::size_t>(line.number - 1)].hint = line.text;
    hintsChanged();
    saveNodeTable(context_, xhc::kTimePriceHexagonNodeFile, lines);
}
