#include "wheel/WheelPage.h"

#include "annotate/ChartImage.h"
#include "annotate/ChartPopupMenu.h"
#include "annotate/ChartToolbar.h"
#include "astro/solar_terms.h"
#include "common/AppContext.h"
#include "common/ChartSurface.h"
#include "common/Messages.h"
#include "common/QtHelpers.h"
#include "common/node_table.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "wheel/wheel_geometry.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <map>

namespace {

// Design sizes: the panel on the left, the chart group box beside it and the paint box inside.
constexpr int kPanelWidth = 137;
constexpr QRect kDesignChartBox(kPanelWidth, 0, 530, 460);
constexpr int kPaintBoxLeft = 1;
constexpr int kPaintBoxTop = 14;

QSpinBox* makeSpinEdit(QWidget* parent, const char* name, int minimum, int maximum, int value,
                       const QRect& geometry)
{
    auto* se = new QSpinBox(parent);
    se->setObjectName(QString::fromLatin1(name));
    se->setRange(minimum, maximum);
    se->setValue(value);
    se->setGeometry(geometry);
    return se;
}

// Labels size themselves to their text, as the window's labels do; the core only knows the
// label size, so the widths come from the font actually used to paint them.
void fitLabelsToText(std::vector<xhc::ChartLabel>& labels)
{
    std::map<int, QFontMetrics> metrics;
    for (xhc::ChartLabel& label : labels) {
        auto it = metrics.find(label.fontHeight);
        if (it == metrics.end())
            it = metrics.emplace(label.fontHeight, QFontMetrics(chartFont(label.fontHeight))).first;
        label.rect.width = std::max(1, it->second.horizontalAdvance(qs(label.text)));
        label.rect.height = it->second.height();
    }
}

}  // namespace

WheelPage::WheelPage(AppContext& context, QWidget* parent) : ToolPage(context, parent)
{
    buildControls();
}

void WheelPage::buildControls()
{
    rzgrpbx17_ = new QGroupBox(QStringLiteral("时间价位轮"), this);
    rzgrpbx17_->setObjectName(QStringLiteral("rzgrpbx17"));
    setBackground(rzgrpbx17_, xhc::colors::panelGrey);
    rzgrpbx17_->setGeometry(0, 0, kPanelWidth, kDesignChartBox.height());

    lbl99_ = makeLabel(rzgrpbx17_, QStringLiteral("lbl99"), QStringLiteral("循环圈数"), 10, 24,
                       tahomaFont(12), xhc::colors::black);
    se6_ = makeSpinEdit(rzgrpbx17_, "se6", xhc::kWheelMinCircles, xhc::kWheelMaxCircles, 1,
                        QRect(10, 42, 116, 22));
    makeLabel(rzgrpbx17_, QStringLiteral("lblWheelStart"), QStringLiteral("起始点位"), 10, 74,
              tahomaFont(12), xhc::colors::black);
    se7_ = makeSpinEdit(rzgrpbx17_, "se7", 0, xhc::kWheelMaxStart, 0, QRect(10, 92, 116, 22));
    chk7_ = new QCheckBox(QStringLiteral("下降螺旋"), rzgrpbx17_);
    chk7_->setObjectName(QStringLiteral("chk7"));
    chk7_->setGeometry(10, 122, 116, 20);
    makeLabel(rzgrpbx17_, QStringLiteral("lblWheelFont"), QStringLiteral("调整字体"), 10, 152,
              tahomaFont(12), xhc::colors::black);
    se12_ = makeSpinEdit(rzgrpbx17_, "se12", xhc::kWheelMinLabelHeight, xhc::kWheelMaxLabelHeight,
                         10, QRect(10, 170, 116, 22));
    btn26_ = new QPushButton(QStringLiteral("计算点位"), rzgrpbx17_);
    btn26_->setObjectName(QStringLiteral("btn26"));
    btn26_->setGeometry(10, 208, 116, 26);
    btn27_ = new QPushButton(QStringLiteral("打开文件"), rzgrpbx17_);
    btn27_->setObjectName(QStringLiteral("btn27"));
    btn27_->setGeometry(10, 242, 116, 26);
    makeLabel(rzgrpbx17_, QStringLiteral("lblWheelYear"), QStringLiteral("节气年份"), 10, 280,
              tahomaFont(12), xhc::colors::black);
    seWheelYear_ = makeSpinEdit(rzgrpbx17_, "seWheelYear", xhc::kSolarTermFirstYear,
                                xhc::kSolarTermLastYear,
                                std::clamp(QDate::currentDate().year(), xhc::kSolarTermFirstYear,
                                           xhc::kSolarTermLastYear),
                                QRect(10, 298, 116, 22));

    rzgrpbx15_ = new QGroupBox(this);
    rzgrpbx15_->setObjectName(QStringLiteral("rzgrpbx15"));
    setBackground(rzgrpbx15_, xhc::colors::panelGrey);
    rzgrpbx15_->setGeometry(kDesignChartBox);

    pb2_ = new ChartSurface(rzgrpbx15_);
    pb2_->setObjectName(QStringLiteral("pb2"));
    xhc::ChartScene empty;
    empty.background = xhc::colors::panelGrey;
    pb2_->setScene(std::move(empty));
    pb2_->installEventFilter(this);

    // The image shows flattened charts and snapshots; a chart command hides it again.
    img7_ = new ChartImage(context_, QStringLiteral("img7"), pb2_, ChartImage::LabelSet::RingChart,
                           rzgrpbx15_);
    img7_->hide();
    rztlbr1_ = new ChartToolbar(context_, ChartToolbar::Kind::Wheel, img7_, this);

    pm4_ = new ChartPopupMenu(context_, this);
    pm4_->attachTo(pb2_);
    pm4_->attachTo(img7_);

    layoutChartArea();

    connect(btn26_, &QPushButton::clicked, this, &WheelPage::btn26Click);
    connect(btn27_, &QPushButton::clicked, this, &WheelPage::btn27Click);
    connect(seWheelYear_, &QSpinBox::valueChanged, this, &WheelPage::showSolarTermHints);
}

// The chart group box fills the page between the panel and the toolbar strip; the paint box
// and the image fill the group box below its caption line.
void WheelPage::layoutChartArea()
{
    const int width = std::max(kDesignChartBox.width(), this->width() - kPanelWidth - kToolbarWidth);
    const int height = std::max(kDesignChartBox.height(), this->height());
    rzgrpbx17_->setGeometry(0, 0, kPanelWidth, height);
    rzgrpbx15_->setGeometry(kPanelWidth, 0, width, height);
    const QRect canvas(kPaintBoxLeft, kPaintBoxTop, width - 2 * kPaintBoxLeft,
                       height - kPaintBoxTop - 1);
    pb2_->setGeometry(canvas);
    img7_->setGeometry(canvas);
    rztlbr1_->move(kPanelWidth + width + 2, 4);
}

void WheelPage::resizeEvent(QResizeEvent* event)
{
    ToolPage::resizeEvent(event);
    layoutChartArea();
}

void WheelPage::btn26Click()
{
    img7_->hide();
    pb2_->show();
    context_.clearSnapshots();
    btn26_->setEnabled(false);
    pb2_->clear();
    context_.state.ringChartLabelCount = 0;
    const int cx = static_cast<int>(xhc::rnd(pb2_->width() / 2.0L));
    const int cy = static_cast<int>(xhc::rnd(pb2_->height() / 2.0L));
    DrawWheelChart(cx, cy, se6_->value());
    context_.state.chartFlattened = false;
    btn26_->setEnabled(true);
    // The node table follows the drawing at once: with one chart widget there is no label
    // build to wait for.
    WriteWheelNodes();
}

void WheelPage::DrawWheelChart(int cx, int cy, int r)
{
    xhc::WheelChartInput input;
    input.cx = cx;
    input.cy = cy;
    input.circles = r;
    input.labelHeight = se12_->value();
    input.hexagonLabelHeight = std::clamp(context_.hexagonLabelHeight, xhc::kWheelMinLabelHeight,
                                          xhc::kWheelMaxLabelHeight);
    xhc::WheelChart chart = xhc::buildWheelChart(input);
    fitLabelsToText(chart.labels);

    auto labels = std::make_shared<xhc::LabelList>();
    labels->labels = std::move(chart.labels);
    xhc::ChartScene scene;
    scene.background = xhc::colors::panelGrey;
    scene.lines = std::move(chart.spokes);
    scene.ellipses = std::move(chart.circles);
    scene.labels = labels;
    context_.state.ringChartLabelCount = labels->count();
    pb2_->setScene(std::move(scene));
    showSolarTermHints();
}

// The date labels' hints: each solar term's instant in the year of the year box.
void WheelPage::showSolarTermHints()
{
    auto* labels = dynamic_cast<xhc::LabelList*>(pb2_->labels());
    if (!labels || labels->labels.empty())
        return;
    xhc::applySolarTermHints(labels->labels, seWheelYear_->value());
    pb2_->labelsChanged();
}

void WheelPage::WriteWheelNodes()
{
    auto* labels = dynamic_cast<xhc::LabelList*>(pb2_->labels());
    if (!labels)
        return;
    const auto nodes = xhc::wheelNodeTable(se6_->value(), se7_->value(), chk7_->isChecked());
    xhc::applyWheelHints(labels->labels, nodes);
    pb2_->labelsChanged();
    const QString path = context_.programFile(QString::fromUtf8(xhc::kWheelNodeFile));
    try {
        xhc::writeNodeTable(QFile::encodeName(path).toStdString(), nodes);
    } catch (const xhc::FileError& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
}

void WheelPage::btn27Click()
{
    context_.openNodeFile(QString::fromUtf8(xhc::kWheelNodeFile));
}

bool WheelPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pb2_ && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The right button belongs to the popup menu and never counts as a line point.
        // Points are taken in the chart's own coordinates, whatever the view's zoom and pan.
        if (mouse->button() == Qt::LeftButton)
            pb2MouseDown(pb2_->toChart(mouse->position()).toPoint());
    }
    return ToolPage::eventFilter(watched, event);
}

void WheelPage::pb2MouseDown(QPoint p)
{
    if (!context_.state.lineMode)
        return;
    if (!haveFirstPoint_) {
        firstPoint_ = p;
        haveFirstPoint_ = true;
        return;
    }
    xhc::ChartLine line;
    line.from = {firstPoint_.x(), firstPoint_.y()};
    line.to = {p.x(), p.y()};
    line.color = xhc::colors::red;
    line.width = 1;
    pb2_->addOverlayLine(line);
    haveFirstPoint_ = false;
}

void WheelPage::pageHidden()
{
    // The chart and its figures stay for when the page is shown again.
}
