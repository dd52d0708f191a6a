#include "ratios/RatioPage.h"

#include "common/Messages.h"
#include "common/QtHelpers.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "ratios/RatioDiagramView.h"
#include "ratios/ratio_diagrams.h"
#include "ratios/ratio_levels.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr xhc::Rgb kRed = xhc::colors::red;
constexpr xhc::Rgb kGreen = xhc::colors::green;
constexpr xhc::Rgb kTeal = xhc::colors::teal;

// One value label of a diagram: name, design caption, place, colour, lime background, level.
struct LabelSpec {
    const char* name;
    const char* caption;
    int x, y;
    xhc::Rgb color;
    bool lime;
    const char* level;
};

// Low-start labels, in the order the calculator writes them.
constexpr LabelSpec kLowLabels[] = {
    {"lbl1", "L：低点价格", 84, 388, kRed, false, "L"},
    {"lbl6", "125LAB", 126, 364, kGreen, true, "1.25L"},
    {"lbl125", "15LAB1", 78, 348, kRed, false, "1.5L"},
    {"lbl3", "15LAB2", 198, 348, kGreen, true, "1.5L"},
    {"lbl5", "175LAB", 102, 324, kRed, false, "1.75L"},
    {"lbl4", "2LAB", 140, 308, kRed, false, "2L"},
    {"lbl8", "225LAB", 230, 292, kGreen, true, "2.25L"},
    {"lbl9", "25LAB", 181, 268, kRed, false, "2.5L"},
    {"lbl40", "275LAB", 270, 252, kGreen, true, "2.75L"},
    {"lbl7", "3LAB1", 205, 228, kRed, false, "3L"},
    {"lbl11", "3LAB2", 309, 228, kGreen, true, "3L"},
    {"lbl10", "4LAB", 252, 156, kRed, false, "4L"},
    {"lbl2", "5LAB", 276, 76, kRed, false, "5L"},
    {"lbl12", "6LAB", 276, 20, kRed, false, "6L"},
};

// High-start labels.
constexpr LabelSpec kHighLabels[] = {
    {"lbl22", "H：高点价格", 76, 260, kRed, false, "H"},
    {"lbl16", "0.25LAB", 214, 372, kGreen, true, "0.25H"},
    {"lbl19", "0.33LAB", 214, 348, kGreen, true, "0.33H"},
    {"lbl17", "0.5LAB", 102, 340, kRed, false, "0.5H"},
    {"lbl13", "0.75LAB", 125, 292, kRed, false, "0.75H"},
    {"lbl21", "1.25LAB2", 286, 244, kTeal, false, "1.25H"},
    {"lbl26", "1.33LAB1", 286, 220, kTeal, false, "1.33H"},
    {"lbl15", "1.5LAB", 205, 196, kRed, false, "1.5H"},
    {"lbl24", "1.67LAB2", 341, 188, kGreen, true, "1.67H"},
    {"lbl14", "1.75LAB", 350, 164, kGreen, true, "1.75H"},
    {"lbl23", "2LAB", 268, 132, kRed, false, "2H"},
    {"lbl20", "2.5LAB", 316, 84, kRed, false, "2.5H"},
    {"lbl25", "3LAB", 356, 20, kRed, false, "3H"},
};

// Retracement labels, all red.
constexpr LabelSpec kRetraceLabels[] = {
    {"lbl39", "高点价格", 204, 12, kRed, false, "H"},
    {"lbl34", "7/8R", 204, 60, kRed, false, "7/8R"},
    {"lbl31", "3/4R", 206, 100, kRed, false, "3/4R"},
    {"lbl37", "2/3R", 204, 124, kRed, false, "2/3R"},
    {"lbl29", "5/8R", 205, 148, kRed, false, "5/8R"},
    {"lbl38", "1/2R", 205, 188, kRed, true, "1/2R"},
    {"lbl18", "3/8R", 205, 236, kRed, false, "3/8R"},
    {"lbl28", "1/3R", 206, 260, kRed, true, "1/3R"},
    {"lbl35", "1/4R", 206, 284, kRed, false, "1/4R"},
    {"lbl33", "1/8R", 206, 324, kRed, true, "1/8R"},
    {"lbl36", "低点价格", 12, 380, kRed, false, "L"},
};

bool isBaseLabel(const char* name)
{
    for (const char* base : {"lbl1", "lbl22", "lbl36", "lbl39"})
        if (std::string_view(name) == base)
            return true;
    return false;
}

// Typed characters other than digits, the point, backspace, return and code 16 are dropped.
// Editing keys and shortcuts (paste included) are not typed characters and pass.
class PriceKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            if (text.size() == 1 && !(key->modifiers() & Qt::ControlModifier)) {
                const QChar c = text.at(0);
                const bool typed = c.unicode() >= 0x20 && c.unicode() != 0x7F;
                const bool allowed = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                                     c == QLatin1Char('.');
                if (typed && !allowed)
                    return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect geometry,
                        const QString& hint = {})
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(geometry);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& text, QPoint at,
                    QObject* filter)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setGeometry(at.x(), at.y(), 101, 27);
    edit->setFont(tahomaFont(16));
    edit->installEventFilter(filter);
    edit->setToolTip(QStringLiteral("输入价格：只接受数字和小数点"));
    return edit;
}

QGroupBox* makeGroup(QWidget* parent, const char* name, const QString& title, QRect geometry)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(geometry);
    setBackground(box, xhc::colors::panelGrey);
    return box;
}

}  // namespace

RatioPage::RatioPage(AppContext& context, QWidget* parent) : ToolPage(context, parent)
{
    buildSelectors();
    buildDiagrams();
    buildInputs();
    showPair(Low);
}

void RatioPage::buildSelectors()
{
    btn1_ = makeButton(this, "btn1", QStringLiteral("低位开始\n波动比率"), {8, 8, 120, 65},
                       QStringLiteral("从市场的低点L开始，\n按L的1.25、1.5、1.75、2……6倍\n计算上方的阻力位。"));
    btn2_ = makeButton(this, "btn2", QStringLiteral("高位开始\n波动比率"), {8, 77, 120, 65},
                       QStringLiteral("从市场的高点H开始，\n按H的0.25至3倍\n计算下方的支撑位和上方的阻力位。"));
    btn3_ = makeButton(this, "btn3", QStringLiteral("波幅回吐\n支撑比率"), {8, 146, 120, 65},
                       QStringLiteral("由低点L到高点H的波幅R，\n按R的1/8、1/4、1/3……7/8回吐，\n计算回调的支撑位。"));
    connect(btn1_, &QPushButton::clicked, this, [this] { showPair(Low); });
    connect(btn2_, &QPushButton::clicked, this, [this] { showPair(High); });
    connect(btn3_, &QPushButton::clicked, this, [this] { showPair(Retrace); });
}

void RatioPage::buildDiagrams()
{
    const struct {
        const char* box;
        QRect geometry;
        const char* title;
        QPoint titleAt;
        xhc::RatioDiagram (*diagram)();
        const LabelSpec* labels;
        std::size_t count;
    } diagrams[] = {
        {"rzgrpbx1", {136, 0, 473, 409}, "市场低位开始的比率波动图", {8, 24}, xhc::lowStartDiagram,
         kLowLabels, std::size(kLowLabels)},
        {"rzgrpbx3", {137, 0, 473, 414}, "市场高位开始的比率波动图", {8, 24}, xhc::highStartDiagram,
         kHighLabels, std::size(kHighLabels)},
        {"rzgrpbx5", {137, 5, 473, 409}, "市场由低位到高位波幅R的回吐比率图", {0, 32},
         xhc::retracementDiagram, kRetraceLabels, std::size(kRetraceLabels)},
    };
    for (int i = 0; i < 3; ++i) {
        const auto& d = diagrams[i];
        QGroupBox* box = makeGroup(this, d.box, {}, d.geometry);
        diagrams_[i] = box;
        auto* view = new RatioDiagramView(d.diagram(), box);
        view->setGeometry(0, 0, d.geometry.width(), d.geometry.height());
        QLabel* title = makeLabel(box, QString(), QString::fromUtf8(d.title), d.titleAt.x(),
                                  d.titleAt.y(), tahomaFont(13, true), xhc::colors::navy);
        title->setMaximumWidth(130);
        title->setWordWrap(true);
        title->adjustSize();
        for (std::size_t k = 0; k < d.count; ++k) {
            const LabelSpec& row = d.labels[k];
            QLabel* label = makeLabel(box, QString::fromUtf8(row.name), QString::fromUtf8(row.caption),
                                      row.x, row.y, verdanaFont(11), row.color);
            setBackground(label, row.lime ? xhc::colors::lime : xhc::colors::panelGrey);
            values_[i].push_back({label, row.level, isBaseLabel(row.name)});
        }
    }
}

void RatioPage::buildInputs()
{
    auto* filter = new PriceKeyFilter(this);
    inputs_[Low] = makeGroup(this, "rzgrpbx2", QStringLiteral("阶段价格计算"), {6, 224, 121, 177});
    makeLabel(inputs_[Low], {}, QStringLiteral("L:低点价格"), 29, 36, tahomaFont(11), xhc::colors::black);
    rzdt1_ = makeEdit(inputs_[Low], "rzdt1", QStringLiteral("10.00"), {10, 62}, filter);
    auto* btn4 = makeButton(inputs_[Low], "btn4", QStringLiteral("计算"), {8, 112, 104, 57});

    inputs_[High] = makeGroup(this, "rzgrpbx4", QStringLiteral("阶段价格计算"), {6, 224, 121, 177});
    makeLabel(inputs_[High], {}, QStringLiteral("H:高点价格"), 29, 36, tahomaFont(11), xhc::colors::black);
    rzdt2_ = makeEdit(inputs_[High], "rzdt2", QStringLiteral("10.00"), {10, 62}, filter);
    auto* btn5 = makeButton(inputs_[High], "btn5", QStringLiteral("计算"), {8, 112, 104, 57});

    inputs_[Retrace] = makeGroup(this, "rzgrpbx6", QStringLiteral("波幅会吐价格计算"), {6, 224, 121, 177});
    makeLabel(inputs_[Retrace], {}, QStringLiteral("高点价格"), 29, 28, tahomaFont(11), xhc::colors::black);
    rzdt3_ = makeEdit(inputs_[Retrace], "rzdt3", QStringLiteral("20.00"), {10, 46}, filter);
    makeLabel(inputs_[Retrace], {}, QStringLiteral("低点价格"), 29, 84, tahomaFont(11), xhc::colors::black);
    rzdt4_ = makeEdit(inputs_[Retrace], "rzdt4", QStringLiteral("10.00"), {10, 102}, filter);
    auto* btn6 = makeButton(inputs_[Retrace], "btn6", QStringLiteral("计算"), {8, 136, 104, 33});

    connect(btn4, &QPushButton::clicked, this, &RatioPage::ComputeLowLevels);
    connect(btn5, &QPushButton::clicked, this, &RatioPage::ComputeHighLevels);
    connect(btn6, &QPushButton::clicked, this, &RatioPage::ComputeRetracement);
    clickOnEnter(btn4, {rzdt1_});
    clickOnEnter(btn5, {rzdt2_});
    clickOnEnter(btn6, {rzdt3_, rzdt4_});
}

void RatioPage::showPair(Diagram which)
{
    for (int i = 0; i < 3; ++i) {
        diagrams_[i]->setVisible(i == which);
        inputs_[i]->setVisible(i == which);
    }
}

void RatioPage::clearResultLabels()
{
    for (auto& list : values_)
        for (ValueLabel& v : list)
            if (!v.base) {
                v.label->clear();
                v.label->adjustSize();
            }
}

void RatioPage::computeAtStartUp()
{
    if (!rzdt1_->text().isEmpty())
        ComputeLowLevels();
    if (!rzdt2_->text().isEmpty())
        ComputeHighLevels();
    if (!rzdt3_->text().isEmpty() && !rzdt4_->text().isEmpty())
        ComputeRetracement();
}

namespace {

// Runs a calculator and reports its refusal; returns nothing when the labels must stay.
template <typename Compute>
std::optional<std::vector<xhc::Level>> runCalculator(Compute compute)
{
    try {
        return compute();
    } catch (const xhc::UserMessage& e) {
        messages().message(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
    return std::nullopt;
}

}  // namespace

void RatioPage::showLevels(Diagram which, const std::optional<std::vector<xhc::Level>>& levels)
{
    if (!levels)
        return;
    for (ValueLabel& v : values_[which]) {
        v.label->setText(qs(xhc::findLevel(*levels, v.level)->text));
        v.label->adjustSize();
    }
}

void RatioPage::ComputeLowLevels()
{
    const std::string low = ss(rzdt1_->text());
    showLevels(Low, runCalculator([&] { return xhc::ComputeLowLevels(low); }));
}

void RatioPage::ComputeHighLevels()
{
    const std::string high = ss(rzdt2_->text());
    showLevels(High, runCalculator([&] { return xhc::ComputeHighLevels(high); }));
}

void RatioPage::ComputeRetracement()
{
    const std::string high = ss(rzdt3_->text());
    const std::string low = ss(rzdt4_->text());
    showLevels(Retrace, runCalculator([&] { return xhc::ComputeRetracement(high, low); }));
}
