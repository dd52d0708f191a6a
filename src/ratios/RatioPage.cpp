/*
 * Builds the ratio page from a table of controls and three label tables, then wires up the
 * selector buttons and the calculators. The three diagram boxes share one spot, as do their three
 * input boxes, and showPair shows the matching pair and hides the rest. Each calculate button
 * reads its edits and runs its calculator through runCalculator. showLevels then writes the result
 * both as the page's result table and into the diagram's value labels, looked up by level name.
 * Index 0, 1, 2 means low-start, high-start and retracement in diagrams_, inputs_, values_ and
 * every table here.
 */
#include "ratios/RatioPage.h"

#include "common/Form.h"
#include "common/Messages.h"
#include "common/QtHelpers.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "ratios/RatioDiagramView.h"
#include "ratios/ratio_diagrams.h"
#include "ratios/level_table.h"
#include "ratios/ratio_levels.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <span>

namespace {

constexpr xhc::Rgb kRed = xhc::colors::red;
constexpr xhc::Rgb kGreen = xhc::colors::green;
constexpr xhc::Rgb kTeal = xhc::colors::teal;

// One value label of a diagram: name, design caption, place, colour, lime background, level.
struct LabelSpec {
    const char* name;
    const char* caption;
    // The label's position inside its diagram's group box.
    int x, y;
    xhc::Rgb color;
    // True gives a lime background; false gives the panel grey.
    bool lime;
    // Must name a level that the matching calculator returns, because showLevels uses the lookup
    // without a check. Names may repeat, as 1.5L and 3L do, and every label with the same name
    // then shows the same value.
    const char* level;
};

// Low-start labels, in the order the calculator writes them.
constexpr LabelSpec kLowLabels[] = {
    {"lbl1", QT_TRANSLATE_NOOP("RatioPage", "L：低点价格"), 84, 388, kRed, false, "L"},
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
    {"lbl22", QT_TRANSLATE_NOOP("RatioPage", "H：高点价格"), 76, 260, kRed, false, "H"},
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
    {"lbl39", QT_TRANSLATE_NOOP("RatioPage", "高点价格"), 204, 12, kRed, false, "H"},
    {"lbl34", "7/8R", 204, 60, kRed, false, "7/8R"},
    {"lbl31", "3/4R", 206, 100, kRed, false, "3/4R"},
    {"lbl37", "2/3R", 204, 124, kRed, false, "2/3R"},
    {"lbl29", "5/8R", 205, 148, kRed, false, "5/8R"},
    {"lbl38", "1/2R", 205, 188, kRed, true, "1/2R"},
    {"lbl18", "3/8R", 205, 236, kRed, false, "3/8R"},
    {"lbl28", "1/3R", 206, 260, kRed, true, "1/3R"},
    {"lbl35", "1/4R", 206, 284, kRed, false, "1/4R"},
    {"lbl33", "1/8R", 206, 324, kRed, true, "1/8R"},
    {"lbl36", QT_TRANSLATE_NOOP("RatioPage", "低点价格"), 12, 380, kRed, false, "L"},
};

// These are the four labels that keep their design captions at start-up: the first of the low
// table, the first of the high table, and the retracement's high and low. A calculator run still
// overwrites them.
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
    // Returning true swallows the key press before the edit sees it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            // Only single-character presses without Ctrl are judged, so Ctrl shortcuts such as
            // paste reach the edit.
            if (text.size() == 1 && !(key->modifiers() & Qt::ControlModifier)) {
                const QChar c = text.at(0);
                // Control codes below 0x20 and DEL do not count as typed text, which is how
                // backspace, return and code 16 get through.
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

using Kind = FormControl::Kind;

// Attached to each of the four price edits in the form table below.
const char kPriceHint[] = QT_TRANSLATE_NOOP("RatioPage", "输入价格：只接受数字和小数点");
// All three input boxes use this one rectangle, and showPair keeps only one of them visible.
constexpr QRect kInputBox(6, 224, 121, 177);

// The three selectors, the three diagram boxes (filled below from their label tables) and,
// under the selectors, each diagram's inputs in a box of its own.
constexpr FormControl kForm[] = {
    {Kind::Button, "btn1", QT_TRANSLATE_NOOP("RatioPage", "低位开始\n波动比率"), nullptr,
     {8, 8, 120, 65}, 0, 0, 0, 0,
     QT_TRANSLATE_NOOP("RatioPage", "从市场的低点L开始，\n按L的1.25、1.5、1.75、2……6倍\n计算上方的阻力位。")},
    {Kind::Button, "btn2", QT_TRANSLATE_NOOP("RatioPage", "高位开始\n波动比率"), nullptr,
     {8, 77, 120, 65}, 0, 0, 0, 0,
     QT_TRANSLATE_NOOP("RatioPage", "从市场的高点H开始，\n按H的0.25至3倍\n计算下方的支撑位和上方的阻力位。")},
    {Kind::Button, "btn3", QT_TRANSLATE_NOOP("RatioPage", "波幅回吐\n支撑比率"), nullptr,
     {8, 146, 120, 65}, 0, 0, 0, 0,
     QT_TRANSLATE_NOOP("RatioPage", "由低点L到高点H的波幅R，\n按R的1/8、1/4、1/3……7/8回吐，\n计算回调的支撑位。")},
    {Kind::Group, "rzgrpbx1", nullptr, nullptr, {136, 0, 473, 409}},
    {Kind::Group, "rzgrpbx3", nullptr, nullptr, {137, 0, 473, 414}},
    {Kind::Group, "rzgrpbx5", nullptr, nullptr, {137, 5, 473, 409}},

    {Kind::Group, "rzgrpbx2", QT_TRANSLATE_NOOP("RatioPage", "阶段价格计算"), nullptr, kInputBox},
    {Kind::Label, nullptr, QT_TRANSLATE_NOOP("RatioPage", "L:低点价格"), "rzgrpbx2", {29, 36, 0, 0}, 11},
    {Kind::Edit, "rzdt1", "10.00", "rzgrpbx2", {10, 62, 101, 27}, 16, 0, 0, 0, kPriceHint},
    {Kind::Button, "btn4", QT_TRANSLATE_NOOP("RatioPage", "计算"), "rzgrpbx2", {8, 112, 104, 57}},

    {Kind::Group, "rzgrpbx4", QT_TRANSLATE_NOOP("RatioPage", "阶段价格计算"), nullptr, kInputBox},
    {Kind::Label, nullptr, QT_TRANSLATE_NOOP("RatioPage", "H:高点价格"), "rzgrpbx4", {29, 36, 0, 0}, 11},
    {Kind::Edit, "rzdt2", "10.00", "rzgrpbx4", {10, 62, 101, 27}, 16, 0, 0, 0, kPriceHint},
    {Kind::Button, "btn5", QT_TRANSLATE_NOOP("RatioPage", "计算"), "rzgrpbx4", {8, 112, 104, 57}},

    {Kind::Group, "rzgrpbx6", QT_TRANSLATE_NOOP("RatioPage", "波幅会吐价格计算"), nullptr, kInputBox},
    {Kind::Label, nullptr, QT_TRANSLATE_NOOP("RatioPage", "高点价格"), "rzgrpbx6", {29, 28, 0, 0}, 11},
    {Kind::Edit, "rzdt3", "20.00", "rzgrpbx6", {10, 46, 101, 27}, 16, 0, 0, 0, kPriceHint},
    {Kind::Label, nullptr, QT_TRANSLATE_NOOP("RatioPage", "低点价格"), "rzgrpbx6", {29, 84, 0, 0}, 11},
    {Kind::Edit, "rzdt4", "10.00", "rzgrpbx6", {10, 102, 101, 27}, 16, 0, 0, 0, kPriceHint},
    {Kind::Button, "btn6", QT_TRANSLATE_NOOP("RatioPage", "计算"), "rzgrpbx6", {8, 136, 104, 33}},
};

// Each diagram: its box, the picture, the title and where it starts, and its value labels.
struct DiagramSpec {
    const char* box;
    QPoint titleAt;
    const char* title;
    // Called once per page, in buildDiagrams, to make the picture.
    xhc::RatioDiagram (*diagram)();
    std::span<const LabelSpec> labels;
};

// The order must match the Diagram enum and kInputBoxes, since the constructor and showPair pair
// them by index.
const DiagramSpec kDiagrams[] = {
    {"rzgrpbx1", {8, 24}, QT_TRANSLATE_NOOP("RatioPage", "市场低位开始的比率波动图"),
     xhc::lowStartDiagram, kLowLabels},
    {"rzgrpbx3", {8, 24}, QT_TRANSLATE_NOOP("RatioPage", "市场高位开始的比率波动图"),
     xhc::highStartDiagram, kHighLabels},
    {"rzgrpbx5", {0, 32}, QT_TRANSLATE_NOOP("RatioPage", "市场由低位到高位波幅R的回吐比率图"),
     xhc::retracementDiagram, kRetraceLabels},
};
// The input box beside each diagram.
constexpr const char* kInputBoxes[] = {"rzgrpbx2", "rzgrpbx4", "rzgrpbx6"};

}  // namespace

RatioPage::RatioPage(AppContext& context, QWidget* parent) : ToolPage(context, parent)
{
    // Form creates every control of kForm on this page, and the get calls below find them by name.
    const Form form(this, "RatioPage", kForm);
    for (int i = 0; i < 3; ++i) {
        diagrams_[i] = form.get<QGroupBox>(kDiagrams[i].box);
        inputs_[i] = form.get<QGroupBox>(kInputBoxes[i]);
    }
    // Must run after diagrams_ is filled, since it places the views and labels inside those boxes.
    buildDiagrams();
    lowPriceEdit_ = form.get<QLineEdit>("rzdt1");
    highPriceEdit_ = form.get<QLineEdit>("rzdt2");
    rangeHighEdit_ = form.get<QLineEdit>("rzdt3");
    rangeLowEdit_ = form.get<QLineEdit>("rzdt4");
    // One filter serves all four edits; parenting it to the page ties its lifetime to the page.
    auto* filter = new PriceKeyFilter(this);
    for (QLineEdit* edit : {lowPriceEdit_, highPriceEdit_, rangeHighEdit_, rangeLowEdit_})
        edit->installEventFilter(filter);

    // The three selector buttons only switch which diagram and input box are shown; they compute
    // nothing.
    connect(form.get<QPushButton>("btn1"), &QPushButton::clicked, this, [this] { showPair(Low); });
    connect(form.get<QPushButton>("btn2"), &QPushButton::clicked, this, [this] { showPair(High); });
    connect(form.get<QPushButton>("btn3"), &QPushButton::clicked, this,
            [this] { showPair(Retrace); });
    auto* lowButton = form.get<QPushButton>("btn4");
    auto* highButton = form.get<QPushButton>("btn5");
    auto* retraceButton = form.get<QPushButton>("btn6");
    connect(lowButton, &QPushButton::clicked, this, &RatioPage::computeLowLevels);
    connect(highButton, &QPushButton::clicked, this, &RatioPage::computeHighLevels);
    connect(retraceButton, &QPushButton::clicked, this, &RatioPage::computeRetracement);
    clickOnEnter(lowButton, {lowPriceEdit_});
    clickOnEnter(highButton, {highPriceEdit_});
    clickOnEnter(retraceButton, {rangeHighEdit_, rangeLowEdit_});

    // Lists the four price edits for the page's settings, each as text under a name of its own.
    settings_ = PageSettings("波动法则", {
        {"L低点价格", PageSettings::Kind::Text, lowPriceEdit_, "10"},
        {"H高点价格", PageSettings::Kind::Text, highPriceEdit_, "10"},
        {"低点价格", PageSettings::Kind::Text, rangeLowEdit_, "10"},
        {"高点价格", PageSettings::Kind::Text, rangeHighEdit_, "20"},
    });
    // Without this, all three overlapping diagram boxes and input boxes would show at once.
    showPair(Low);
}

// For each diagram, a view covering the whole box paints the picture, then a wrapped title and the
// value labels go on top. Each label is recorded in values_ with its level name and base flag, so
// later results can be written into it.
void RatioPage::buildDiagrams()
{
    for (int i = 0; i < 3; ++i) {
        const DiagramSpec& d = kDiagrams[i];
        QGroupBox* box = diagrams_[i];
        // It is created before the labels, so as the earlier sibling it is drawn beneath them.
        auto* view = new RatioDiagramView(d.diagram(), box);
        view->setGeometry(0, 0, box->width(), box->height());
        QLabel* title = makeLabel(box, QString(), tr(d.title), d.titleAt.x(), d.titleAt.y(),
                                  tahomaFont(13, true), xhc::colors::navy);
        // A title wider than 130 px wraps onto further lines.
        title->setMaximumWidth(130);
        title->setWordWrap(true);
        title->adjustSize();
        for (const LabelSpec& row : d.labels) {
            QLabel* label = makeLabel(box, QString::fromUtf8(row.name), tr(row.caption),
                                      row.x, row.y, verdanaFont(11), row.color);
            setBackground(label, row.lime ? xhc::colors::lime : xhc::colors::panelGrey);
            values_[i].push_back({label, row.level, isBaseLabel(row.name)});
        }
    }
}

// The enum value doubles as the index into diagrams_ and inputs_.
void RatioPage::showPair(Diagram which)
{
    for (int i = 0; i < 3; ++i) {
        diagrams_[i]->setVisible(i == which);
        inputs_[i]->setVisible(i == which);
    }
}

// Clearing shrinks each label to fit its empty text; the four base labels keep their captions.
void RatioPage::clearResultLabels()
{
    for (auto& list : values_)
        for (ValueLabel& v : list)
            if (!v.base) {
                v.label->clear();
                v.label->adjustSize();
            }
}

// Empty edits are skipped here rather than passed on, because passing them would make the
// calculator report a missing price.
void RatioPage::computeAtStartUp()
{
    if (!lowPriceEdit_->text().isEmpty())
        computeLowLevels();
    if (!highPriceEdit_->text().isEmpty())
        computeHighLevels();
    if (!rangeHighEdit_->text().isEmpty() && !rangeLowEdit_->text().isEmpty())
        computeRetracement();
}

namespace {

// Runs a calculator and reports its refusal; returns nothing when the labels must stay.
template <typename Compute>
std::optional<std::vector<xhc::Level>> runCalculator(Compute compute)
{
    // If compute throws, the assignment never runs and levels stays empty, which tells showLevels
    // to leave the labels as they are.
    std::optional<std::vector<xhc::Level>> levels;
    ToolPage::guarded([&] { levels = compute(); });
    return levels;
}

}  // namespace

void RatioPage::showLevels(Diagram which, const std::optional<std::vector<xhc::Level>>& levels)
{
    if (!levels)
        return;
    // Indexed by which, in the order Low, High, Retrace.
    static constexpr const char* kTitles[] = {"波动法则 低点", "波动法则 高点", "波动法则 回撤"};
    // The result table takes the levels in the calculator's order, lowest first.
    setResults(xhc::levelsTable(kTitles[which], *levels));
    for (ValueLabel& v : values_[which]) {
        // The text is the calculator's formatted value; a base label such as L gets it too, which
        // replaces its caption.
        v.label->setText(qs(xhc::findLevel(*levels, v.level)->text));
        v.label->adjustSize();
    }
}

// The edit text is copied into a std::string that lives through the call, since the calculator
// takes a string_view.
void RatioPage::computeLowLevels()
{
    const std::string low = ss(lowPriceEdit_->text());
    showLevels(Low, runCalculator([&] { return xhc::ComputeLowLevels(low); }));
}

void RatioPage::computeHighLevels()
{
    const std::string high = ss(highPriceEdit_->text());
    showLevels(High, runCalculator([&] { return xhc::ComputeHighLevels(high); }));
}

void RatioPage::computeRetracement()
{
    const std::string high = ss(rangeHighEdit_->text());
    const std::string low = ss(rangeLowEdit_->text());
    // Both texts go to the calculator as they are; it rejects an empty edit and a low that is not
    // below the high.
    showLevels(Retrace, runCalculator([&] { return xhc::ComputeRetracement(high, low); }));
}
