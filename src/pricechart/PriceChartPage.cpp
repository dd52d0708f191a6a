/*
 * A Qt page that loads a bar series, keeps up to two anchor bars, computes the enabled overlay
 * methods from them, and shows the results on a PriceChartView and in a confluence table for
 * copying or export. openFile or loadSettings fill series_, findPivots fills pivots_ and the pivot
 * box, setAnchors stores anchors_, and recompute rebuilds timeline_, overlays_ and table_ before
 * fillTable shows them. Most controls trigger recompute; the threshold reruns only findPivots, and
 * the log-scale and colour boxes go straight to the chart. loadSettings and saveSettings keep
 * controls, file names and anchors in one ini section.
 */
#include "pricechart/PriceChartPage.h"

#include "annotate/SaveFileDialog.h"
#include "common/Messages.h"
#include "common/OpenFileDialog.h"
#include "common/errors.h"
#include "common/ini_file.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "pricechart/PriceChartView.h"
#include "pricechart/chart_tables.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Only marked for translation here; the text is translated where it is used, through
// tr(kFileFilter).
const char* const kFileFilter = QT_TRANSLATE_NOOP("PriceChartPage", "行情文件 (*.csv *.txt *.day *.CSV *.TXT *.DAY);;所有文件 (*)");

QString timeText(const xhc::BarSeries& series, xhc::DateTime t)
{
    // Intraday series show the time of day as well as the date.
    return QString::fromStdString(t.format(series.intraday ? "yyyy-mm-dd hh:nn" : "yyyy-mm-dd"));
}

// Stored anchors: "2024-01-31 09:30:00 high;2024-03-05 00:00:00 low".
std::string anchorsText(const xhc::BarSeries& series, const std::vector<xhc::Anchor>& anchors)
{
    std::string text;
    for (const xhc::Anchor& a : anchors) {
        // Anchors whose bar index is past the series are dropped rather than written.
        if (a.index >= series.bars.size())
            continue;
        if (!text.empty())
            text += ';';
        // Stored as the bar's time rather than its index, so anchorsFromText can find the bar
        // again after the file is reloaded.
        text += series.bars[a.index].time.format("yyyy-mm-dd hh:nn:ss");
        text += a.high ? " high" : " low";
    }
    return text;
}

std::vector<xhc::Anchor> anchorsFromText(const xhc::BarSeries& series, const QString& text)
{
    std::vector<xhc::Anchor> anchors;
    for (const QString& item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The last space-separated word is the kind; anything other than "high" reads as a low.
        const QString kind = item.section(QLatin1Char(' '), -1);
        xhc::DateTime time;
        bool hasTime = false;
        // The first two words are the date and time; an item that does not parse is skipped.
        if (!xhc::readBarDateTime(item.section(QLatin1Char(' '), 0, 1).toStdString(), time, hasTime))
            continue;
        const std::size_t i = xhc::barIndexAtOrAfter(series.bars, time);
        // An anchor is kept only where a bar's time equals the stored one, and never more than
        // two, so a bar that is gone from the file drops its anchor.
        if (i < series.bars.size() && series.bars[i].time == time && anchors.size() < 2)
            anchors.push_back({i, kind == QLatin1String("high")});
    }
    return anchors;
}

// "比例+四方" in the user's language.
QString methodsText(const std::vector<xhc::Method>& methods)
{
    QStringList names;
    for (const xhc::Method m : methods)
        names << coreText(xhc::methodName(m));
    return names.join(QLatin1Char('+'));
}

}  // namespace

PriceChartPage::PriceChartPage(AppContext& context, QWidget* parent) : ToolPage(context, parent)
{
    // Enables the dragEnterEvent and dropEvent handlers below.
    setAcceptDrops(true);
    // The controls are built before the shortcut is added; QKeySequence::Open is the platform's
    // standard open key.
    buildControls();
    auto* open = new QShortcut(QKeySequence::Open, this);
    connect(open, &QShortcut::activated, this, &PriceChartPage::chooseFile);
}

void PriceChartPage::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    auto* top = new QHBoxLayout;
    openButton_ = new QPushButton(tr("打开行情"), this);
    openButton_->setObjectName(QStringLiteral("btnOpenBars"));
    openButton_->setToolTip(tr("打开 CSV、TXT 或 .day 行情文件 (Ctrl+O)，也可把文件拖到本页"));
    connect(openButton_, &QPushButton::clicked, this, &PriceChartPage::chooseFile);
    fileLabel_ = new QLabel(tr("未打开行情"), this);
    fileLabel_->setObjectName(QStringLiteral("lblBarsFile"));
    fileLabel_->setMinimumWidth(60);
    fileLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    logScale_ = new QCheckBox(tr("对数坐标"), this);
    logScale_->setObjectName(QStringLiteral("chkLogScale"));
    greenUp_ = new QCheckBox(tr("绿涨红跌"), this);
    greenUp_->setObjectName(QStringLiteral("chkGreenUp"));
    barTime_ = new QCheckBox(tr("按K线计时"), this);
    barTime_->setObjectName(QStringLiteral("chkBarTime"));
    barTime_->setToolTip(tr("时间方法的天数按K线根数计，否则按日历天数计"));
    holidaysButton_ = new QPushButton(tr("假日文件"), this);
    holidaysButton_->setObjectName(QStringLiteral("btnHolidays"));
    holidaysButton_->setToolTip(tr("打开假日文件：最后一根K线之后按工作日推算，跳过其中的假日（每行一个日期）"));
    connect(holidaysButton_, &QPushButton::clicked, this, &PriceChartPage::chooseHolidays);
    top->addWidget(openButton_);
    top->addWidget(fileLabel_, 1);
    top->addWidget(logScale_);
    top->addWidget(greenUp_);
    top->addWidget(barTime_);
    top->addWidget(holidaysButton_);
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    chart_ = new PriceChartView(this);
    middle->addWidget(chart_, 1);
    connect(chart_, &PriceChartView::anchorClicked, this, &PriceChartPage::onAnchorClicked);

    auto* side = new QVBoxLayout;
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    for (int m = 0; m < xhc::kMethodCount; ++m) {
        const auto method = static_cast<xhc::Method>(m);
        auto* box = new QCheckBox(coreText(xhc::methodName(method)), this);
        // Each method gets one checkbox, named "chk_" plus the method id.
        box->setObjectName(QStringLiteral("chk_") + QString::fromUtf8(xhc::methodId(method)));
        QPalette palette = box->palette();
        palette.setColor(QPalette::WindowText, PriceChartView::methodColor(method));
        box->setPalette(palette);
        // Checked before the toggled signal is connected, so building the boxes starts no
        // recompute.
        box->setChecked(true);
        methodBoxes_[static_cast<std::size_t>(m)] = box;
        // Two boxes per grid row: method m goes to row m / 2, column m % 2.
        grid->addWidget(box, m / 2, m % 2);
        connect(box, &QCheckBox::toggled, this, [this] { recompute(); });
    }
    side->addLayout(grid);

    auto* form = new QGridLayout;
    form->setSpacing(2);
    int row = 0;
    // Each call fills the next form row.
    auto addRow = [&](const QString& caption, QWidget* w) {
        form->addWidget(new QLabel(caption, this), row, 0);
        form->addWidget(w, row++, 1);
    };
    step_ = new QLineEdit(this);
    step_->setObjectName(QStringLiteral("edtStep"));
    step_->setPlaceholderText(tr("自动"));
    step_->setToolTip(tr("四方与九九的价格步长；空白时取锚点价格的约 1%"));
    // editingFinished rather than textChanged, so a half-typed step does not recompute on every
    // key.
    connect(step_, &QLineEdit::editingFinished, this, &PriceChartPage::recompute);
    addRow(tr("价格步长"), step_);
    dayInterval_ = new QSpinBox(this);
    dayInterval_->setObjectName(QStringLiteral("spnDayInterval"));
    dayInterval_->setRange(1, 999);
    dayInterval_->setValue(1);
    connect(dayInterval_, &QSpinBox::valueChanged, this, &PriceChartPage::recompute);
    addRow(tr("时间间隔"), dayInterval_);
    priceTolerance_ = new QDoubleSpinBox(this);
    priceTolerance_->setObjectName(QStringLiteral("spnPriceTolerance"));
    priceTolerance_->setRange(0.01, 10);
    priceTolerance_->setDecimals(2);
    priceTolerance_->setSingleStep(0.1);
    priceTolerance_->setSuffix(QStringLiteral(" %"));
    priceTolerance_->setValue(xhc::kDefaultPriceTolerancePercent);
    connect(priceTolerance_, &QDoubleSpinBox::valueChanged, this, &PriceChartPage::recompute);
    addRow(tr("价位容差"), priceTolerance_);
    dateTolerance_ = new QSpinBox(this);
    dateTolerance_->setObjectName(QStringLiteral("spnDateTolerance"));
    dateTolerance_->setRange(0, 20);
    dateTolerance_->setValue(static_cast<int>(xhc::kDefaultDateToleranceBars));
    dateTolerance_->setSuffix(tr(" 根"));
    connect(dateTolerance_, &QSpinBox::valueChanged, this, &PriceChartPage::recompute);
    addRow(tr("日期容差"), dateTolerance_);
    threshold_ = new QDoubleSpinBox(this);
    threshold_->setObjectName(QStringLiteral("spnThreshold"));
    threshold_->setRange(0.1, 50);
    threshold_->setDecimals(1);
    threshold_->setSuffix(QStringLiteral(" %"));
    threshold_->setValue(xhc::kDefaultPivotThresholdPercent);
    // The threshold changes only the pivot list and its markers; anchors stay, and recompute is
    // not run.
    connect(threshold_, &QDoubleSpinBox::valueChanged, this, &PriceChartPage::findPivots);
    addRow(tr("转折阈值"), threshold_);
    side->addLayout(form);

    pivotBox_ = new QComboBox(this);
    pivotBox_->setObjectName(QStringLiteral("cbbPivots"));
    pivotBox_->setToolTip(tr("选取一个转折点作为锚点"));
    // activated fires only for a user's choice, so setCurrentIndex(0) in onPivotPicked does not
    // re-enter it.
    connect(pivotBox_, &QComboBox::activated, this, &PriceChartPage::onPivotPicked);
    side->addWidget(pivotBox_);
    clearAnchors_ = new QPushButton(tr("清除锚点"), this);
    clearAnchors_->setObjectName(QStringLiteral("btnClearAnchors"));
    // Clearing goes through setAnchors, so the chart and the table follow.
    connect(clearAnchors_, &QPushButton::clicked, this, [this] { setAnchors({}); });
    side->addWidget(clearAnchors_);

    tableWidget_ = new QTableWidget(0, 3, this);
    tableWidget_->setObjectName(QStringLiteral("tblConfluence"));
    tableWidget_->setHorizontalHeaderLabels({tr("类别"), tr("日期/价位"), tr("共振方法")});
    tableWidget_->verticalHeader()->hide();
    tableWidget_->horizontalHeader()->setStretchLastSection(true);
    tableWidget_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget_->setSelectionBehavior(QAbstractItemView::SelectRows);
    side->addWidget(tableWidget_, 1);
    copyButton_ = new QPushButton(tr("复制"), this);
    copyButton_->setObjectName(QStringLiteral("btnCopyTable"));
    copyButton_->setToolTip(tr("复制共振表 (Ctrl+C)"));
    connect(copyButton_, &QPushButton::clicked, this, &PriceChartPage::copyTable);
    auto* exportCsv = new QPushButton(tr("导出CSV"), this);
    exportCsv->setObjectName(QStringLiteral("btnExportCsv"));
    exportCsv->setToolTip(tr("把共振表另存为 CSV 文件"));
    connect(exportCsv, &QPushButton::clicked, this, [this] { exportTable(false); });
    auto* exportIcs = new QPushButton(tr("导出日历"), this);
    exportIcs->setObjectName(QStringLiteral("btnExportIcs"));
    exportIcs->setToolTip(tr("把转折日期另存为 iCalendar 日历文件"));
    connect(exportIcs, &QPushButton::clicked, this, [this] { exportTable(true); });
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(copyButton_);
    buttons->addWidget(exportCsv);
    buttons->addWidget(exportIcs);
    side->addLayout(buttons);

    auto* sideWidget = new QWidget(this);
    sideWidget->setLayout(side);
    // The side column stays 220 px wide; the chart takes the rest of the width.
    sideWidget->setFixedWidth(220);
    side->setContentsMargins(0, 0, 0, 0);
    middle->addWidget(sideWidget);
    layout->addLayout(middle, 1);

    // Display-only options go straight to the chart without recompute; the green-up box sets the
    // inverse of red-up.
    connect(logScale_, &QCheckBox::toggled, chart_, &PriceChartView::setLogScale);
    connect(greenUp_, &QCheckBox::toggled, chart_, [this](bool on) { chart_->setRedUp(!on); });
    connect(barTime_, &QCheckBox::toggled, this, &PriceChartPage::recompute);
}

void PriceChartPage::chooseFile()
{
    // The chooser starts in the open file's folder, or in its own default when no file is open.
    const QString dir = file_.isEmpty() ? QString() : QFileInfo(file_).absolutePath();
    if (const auto chosen = openFileChooser().chooseOpenFile(this, tr(kFileFilter), dir))
        openFile(*chosen);
}

bool PriceChartPage::openFile(const QString& path)
{
    xhc::BarSeries loaded;
    // Loaded into a local first: when guarded returns false, series_, file_ and the chart keep the
    // previous file.
    if (!guarded([&] { loaded = xhc::loadBars(QFile::encodeName(path).toStdString()); }))
        return false;
    series_ = std::move(loaded);
    file_ = QFileInfo(path).absoluteFilePath();
    showBarsFile();
    // The chart is given the address of series_.bars, which stays the same member when series_ is
    // reassigned later.
    chart_->setBars(&series_.bars, series_.intraday);
    // Pivots come first because the default anchors below are taken from them.
    findPivots();
    // Until the trader picks anchors: the last confirmed swing high and low.
    std::vector<xhc::Anchor> defaults;
    // Walks back from the newest pivot, taking only confirmed ones and inserting each at the
    // front, so the result stays oldest first. Confirmed pivots at bars 10 and 25 plus an
    // unconfirmed one at 40 give the anchors {10, 25}.
    for (auto it = pivots_.rbegin(); it != pivots_.rend() && defaults.size() < 2; ++it)
        if (it->confirmed)
            defaults.insert(defaults.begin(), xhc::Anchor{it->index, it->high});
    // setAnchors also runs recompute.
    setAnchors(defaults);
    // Skipped input lines are reported once, after the page has been updated.
    if (const std::string note = xhc::skippedLinesMessage(series_); !note.empty())
        messages().message(QString::fromStdString(note));
    return true;
}

void PriceChartPage::showBarsFile()
{
    QString text = QFileInfo(file_).fileName();
    // The title, the bar count and the time range are appended only when present.
    if (!series_.title.empty())
        text += QStringLiteral("  ") + QString::fromStdString(series_.title);
    if (!series_.bars.empty())
        text += tr("  %1 根  %2 至 %3")
                    .arg(series_.bars.size())
                    .arg(timeText(series_, series_.bars.front().time), timeText(series_, series_.bars.back().time));
    fileLabel_->setText(text);
    fileLabel_->setToolTip(file_);
}

void PriceChartPage::findPivots()
{
    pivots_ = xhc::findPivots(series_.bars, threshold_->value());
    chart_->setPivots(pivots_);
    pivotBox_->clear();
    // Item 0 is a prompt, so item i stands for pivots_[i - 1].
    pivotBox_->addItem(tr("选取转折点…"));
    for (const xhc::Pivot& p : pivots_)
        pivotBox_->addItem(QStringLiteral("%1 %2 %3%4")
                               .arg(timeText(series_, series_.bars[p.index].time),
                                    p.high ? tr("高") : tr("低"),
                                    QString::number(p.price), p.confirmed ? QString() : tr(" (未确认)")));
}

void PriceChartPage::onPivotPicked(int index)
{
    // The prompt and any out-of-range index do nothing.
    if (index <= 0 || index > static_cast<int>(pivots_.size()))
        return;
    const xhc::Pivot& p = pivots_[static_cast<std::size_t>(index - 1)];
    // Goes through the click handler, so picking a pivot that is already an anchor removes it.
    onAnchorClicked({p.index, p.high});
    // The box goes back to the prompt after each pick.
    pivotBox_->setCurrentIndex(0);
}

// A click on an anchor removes it; a new one joins, the oldest of two giving way.
void PriceChartPage::onAnchorClicked(xhc::Anchor anchor)
{
    std::vector<xhc::Anchor> next = anchors_;
    if (const auto it = std::find(next.begin(), next.end(), anchor); it != next.end()) {
        next.erase(it);
    } else {
        next.push_back(anchor);
        // Example: anchors {A, B} and a click on C give {A, B, C}, then A is dropped, leaving {B,
        // C}.
        if (next.size() > 2)
            next.erase(next.begin());
    }
    setAnchors(std::move(next));
}

void PriceChartPage::setAnchors(std::vector<xhc::Anchor> anchors)
{
    // The chart is updated first, then recompute runs.
    anchors_ = std::move(anchors);
    chart_->setAnchors(anchors_);
    recompute();
}

void PriceChartPage::chooseHolidays()
{
    // The overlays are recomputed only when the file has loaded.
    if (const auto chosen = openFileChooser().chooseOpenFile(
            this, tr("假日文件 (*.txt *.csv);;所有文件 (*)"), QString()))
        if (loadHolidays(*chosen, false))
            recompute();
}

bool PriceChartPage::loadHolidays(const QString& path, bool quiet)
{
    const auto load = [&] {
        const std::string bytes = xhc::readFileBytes(QFile::encodeName(path).toStdString());
        // The bytes are decoded to UTF-8 before parsing, and holidays_ is replaced only once
        // parsing returns.
        holidays_ = xhc::parseHolidays(xhc::decodeText(bytes).utf8);
    };
    // Quiet loads catch xhc::Error themselves; other loads go through guarded.
    if (quiet) {
        try {
            load();
        } catch (const xhc::Error&) {
            return false;  // a stored file gone or changed: the page goes on without it
        }
    } else if (!guarded(load)) {
        return false;
    }
    // Only a load that succeeded records its path, so saveSettings stores the last holiday file
    // that worked.
    holidaysFile_ = QFileInfo(path).absoluteFilePath();
    holidaysButton_->setToolTip(tr("打开假日文件（当前：%1）").arg(holidaysFile_));
    return true;
}

xhc::OverlayOptions PriceChartPage::overlayOptions() const
{
    xhc::OverlayOptions options;
    // options.enabled follows the boxes in method order.
    for (int m = 0; m < xhc::kMethodCount; ++m)
        options.enabled[static_cast<std::size_t>(m)] = methodBoxes_[static_cast<std::size_t>(m)]->isChecked();
    long double step = 0;
    // Empty, unparsable or non-positive text leaves squareStep as OverlayOptions sets it.
    if (xhc::tryParseFloat(step_->text().toStdString(), step) && step > 0)
        options.squareStep = static_cast<double>(step);
    options.dayInterval = dayInterval_->value();
    options.timeInBars = barTime_->isChecked();
    return options;
}

void PriceChartPage::recompute()
{
    // Returns while the chart view does not exist yet.
    if (!chart_)
        return;
    // Every step runs inside guarded; a throw skips the rest and leaves the previous table in
    // place.
    guarded([this] {
        // The timeline is rebuilt on every call, so a new holiday file or series takes effect
        // here.
        timeline_ = xhc::BarTimeline(&series_.bars, holidays_);
        const xhc::OverlayOptions options = overlayOptions();
        for (int m = 0; m < xhc::kMethodCount; ++m)
            chart_->setMethodShown(static_cast<xhc::Method>(m), options.enabled[static_cast<std::size_t>(m)]);
        overlays_ = xhc::computeOverlays(series_.bars, timeline_, anchors_, options);
        const double priceTolerance = priceTolerance_->value();
        const double dateTolerance = dateTolerance_->value();
        table_ = xhc::confluenceTable(series_.bars, timeline_, overlays_, priceTolerance, dateTolerance);
        // The chart's confluence marks use the same price and date tolerances as the table.
        chart_->setOverlays(overlays_, xhc::priceConfluence(overlays_.levels, priceTolerance),
                            xhc::dateConfluence(overlays_.dates, dateTolerance, timeline_));
        fillTable();
    });
}

void PriceChartPage::fillTable()
{
    // Rows are rebuilt from scratch: turning dates first, then levels above, then levels below.
    tableWidget_->setRowCount(0);
    auto add = [&](const QString& kind, const QString& value, const std::vector<xhc::Method>& methods) {
        const int row = tableWidget_->rowCount();
        tableWidget_->insertRow(row);
        tableWidget_->setItem(row, 0, new QTableWidgetItem(kind));
        tableWidget_->setItem(row, 1, new QTableWidgetItem(value));
        tableWidget_->setItem(row, 2, new QTableWidgetItem(methodsText(methods)));
    };
    for (const xhc::DateZone& z : table_.nextDates)
        add(tr("转折日期"), timeText(series_, z.time), z.methods);
    for (const xhc::PriceZone& z : table_.above)
        add(tr("上方价位"), QString::fromStdString(xhc::FormatLevel(z.price)), z.methods);
    for (const xhc::PriceZone& z : table_.below)
        add(tr("下方价位"), QString::fromStdString(xhc::FormatLevel(z.price)), z.methods);
    tableWidget_->resizeColumnsToContents();
}

xhc::ResultTable PriceChartPage::results() const
{
    // Built from series_ and table_, not from the widget, each time it is asked for.
    return xhc::confluenceResultTable(series_, table_);
}

QString PriceChartPage::tableText() const
{
    // Tab-separated text of the same result table, for the clipboard.
    return QString::fromStdString(xhc::tableText(xhc::ExportFormat::Tsv, xhc::confluenceResultTable(series_, table_)));
}

void PriceChartPage::exportTable(bool calendar)
{
    const QString filter = calendar ? QStringLiteral("iCalendar (*.ics)") : QStringLiteral("CSV (*.csv)");
    // The suggested name is the bar file's base name plus "_共振" and the suffix.
    const QString initial = QFileInfo(file_).completeBaseName() + (calendar ? QStringLiteral("_共振.ics") : QStringLiteral("_共振.csv"));
    const auto chosen = saveFileChooser().chooseSaveFile(this, filter, initial);
    if (!chosen)
        return;
    // A table is never written under a picture's or another file's name: the suffix is added.
    QString path = *chosen;
    const QString suffix = calendar ? QStringLiteral(".ics") : QStringLiteral(".csv");
    // The test ignores case, so a name ending in ".CSV" is kept as it is.
    if (!path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    xhc::ExportOptions options;
    options.byteOrderMark = !calendar;  // spreadsheets on Chinese systems read UTF-8 by its mark
    guarded([&] {
        // The file is written through writeFileAtomic inside guarded.
        xhc::writeFileAtomic(QFile::encodeName(path).toStdString(),
                             xhc::tableText(calendar ? xhc::ExportFormat::ICalendar : xhc::ExportFormat::Csv,
                                            xhc::confluenceResultTable(series_, table_), options));
    });
}

void PriceChartPage::copyTable() const
{
    QApplication::clipboard()->setText(tableText());
}

void PriceChartPage::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    // Only the first dropped URL decides, and only a local file is accepted.
    if (data->hasUrls() && !data->urls().isEmpty() && data->urls().constFirst().isLocalFile())
        event->acceptProposedAction();
}

void PriceChartPage::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // The same test is made on the drop; only the first file is opened.
    if (urls.isEmpty() || !urls.constFirst().isLocalFile())
        return;
    event->acceptProposedAction();
    openFile(urls.constFirst().toLocalFile());
}

namespace {

// Key names inside kSection of the ini file.
struct StoredKeys {
    const char* file = "行情文件";
    const char* holidays = "假日文件";
    const char* anchors = "锚点";
    const char* threshold = "转折阈值";
    const char* log = "对数坐标";
    const char* greenUp = "绿涨红跌";
    const char* barTime = "按K线计时";
    const char* step = "价格步长";
    const char* interval = "时间间隔";
    const char* priceTolerance = "价位容差";
    const char* dateTolerance = "日期容差";
};
constexpr StoredKeys kKeys{};

std::string overlayKey(xhc::Method m)
{
    // One key per method: "叠加_" plus its id.
    return std::string("叠加_") + xhc::methodId(m);
}

}  // namespace

void PriceChartPage::loadSettings(const xhc::IniFile& ini)
{
    // A missing key reads as empty text.
    auto text = [&](const char* key) { return QString::fromStdString(ini.value(kSection, key, "")); };
    // A missing or unparsable number takes the fallback.
    auto number = [&](const char* key, double fallback) {
        long double v = 0;
        return xhc::tryParseFloat(ini.value(kSection, key, ""), v) ? static_cast<double>(v) : fallback;
    };
    auto flag = [&](const std::string& key, bool fallback) {
        const auto v = ini.value(kSection, key);
        // Only "1" is true. A missing key keeps the fallback, and any other stored text counts as
        // false.
        return v ? *v == "1" : fallback;
    };
    // Held until the function returns, so setting the threshold does not run findPivots before the
    // series is loaded.
    const QSignalBlocker blockThreshold(threshold_);
    threshold_->setValue(number(kKeys.threshold, xhc::kDefaultPivotThresholdPercent));
    // These two boxes are not blocked: their toggles go straight to the chart.
    logScale_->setChecked(flag(kKeys.log, false));
    greenUp_->setChecked(flag(kKeys.greenUp, false));
    {
        // Blocked so that restoring each control does not run recompute. step_ needs no blocker,
        // since setText does not emit editingFinished.
        const QSignalBlocker b1(barTime_), b2(dayInterval_), b3(priceTolerance_), b4(dateTolerance_);
        barTime_->setChecked(flag(kKeys.barTime, false));
        step_->setText(text(kKeys.step));
        // Stored numbers are truncated to int for the spin boxes.
        dayInterval_->setValue(static_cast<int>(number(kKeys.interval, 1)));
        priceTolerance_->setValue(number(kKeys.priceTolerance, xhc::kDefaultPriceTolerancePercent));
        dateTolerance_->setValue(static_cast<int>(number(kKeys.dateTolerance, xhc::kDefaultDateToleranceBars)));
        for (int m = 0; m < xhc::kMethodCount; ++m) {
            QCheckBox* box = methodBoxes_[static_cast<std::size_t>(m)];
            const QSignalBlocker b(box);
            // A method that is absent from the file keeps its box's current state.
            box->setChecked(flag(overlayKey(static_cast<xhc::Method>(m)), box->isChecked()));
        }
    }
    // Quiet: a stored holiday file that is gone leaves the page without holidays and shows no
    // message.
    if (const QString holidays = text(kKeys.holidays); !holidays.isEmpty())
        loadHolidays(holidays, true);
    const QString file = text(kKeys.file);
    if (file.isEmpty())
        return;
    try {
        // loadBars throws before series_ is assigned, so a failed load leaves series_ as it was.
        series_ = xhc::loadBars(QFile::encodeName(file).toStdString());
    } catch (const xhc::Error&) {
        // Gone or changed since: the page starts empty and says which file it was.
        file_ = file;
        fileLabel_->setText(tr("无法打开 %1").arg(QFileInfo(file).fileName()));
        return;
    }
    file_ = file;
    showBarsFile();
    chart_->setBars(&series_.bars, series_.intraday);
    findPivots();
    // The restored anchors go through setAnchors, whose single recompute uses every value restored
    // above.
    setAnchors(anchorsFromText(series_, text(kKeys.anchors)));
}

void PriceChartPage::saveSettings(xhc::IniFile& ini) const
{
    auto put = [&](const std::string& key, const QString& value) {
        QString v = value;
        // Line breaks become spaces, so each value stays on one ini line.
        v.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        ini.setValue(kSection, key, v.toStdString());
    };
    put(kKeys.file, file_);
    put(kKeys.holidays, holidaysFile_);
    // Anchors are stored by bar time, not by index.
    put(kKeys.anchors, QString::fromStdString(anchorsText(series_, anchors_)));
    put(kKeys.threshold, QString::number(threshold_->value()));
    // "1" and "0" are the values the flag lambda reads back.
    put(kKeys.log, logScale_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    put(kKeys.greenUp, greenUp_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    put(kKeys.barTime, barTime_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    put(kKeys.step, step_->text());
    put(kKeys.interval, QString::number(dayInterval_->value()));
    put(kKeys.priceTolerance, QString::number(priceTolerance_->value()));
    put(kKeys.dateTolerance, QString::number(dateTolerance_->value()));
    for (int m = 0; m < xhc::kMethodCount; ++m)
        put(overlayKey(static_cast<xhc::Method>(m)),
            methodBoxes_[static_cast<std::size_t>(m)]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}
