/*
 * Builds the main window: an outer tab widget holding the "江恩理论" sheet, whose inner tab widget
 * carries eight tool pages sharing one AppContext. The constructor builds pages, installs
 * shortcuts, then runs startUp, which loads settings and market lists and tells the current page
 * it is shown. onToolPageChanged tracks shownPage_ so pages get pageHidden and pageShown in pairs.
 * The window stays fixed at 717×520 except while maximized, and closing saves settings and market
 * lists once, then waits for node table writes.
 */
#include "app/TForm5.h"

#include "annotate/ChartPopupMenu.h"
#include "app/AppShortcuts.h"
#include "app/WindowCorner.h"
#include "common/NodeTableWriter.h"
#include "common/QtHelpers.h"
#include "cycle/CyclePage.h"
#include "grids/Grid9Page.h"
#include "grids/SquarePage.h"
#include "hexagon/HexagonPage.h"
#include "matrix/MatrixPage.h"
#include "pricechart/PriceChartPage.h"
#include "ratios/RatioPage.h"
#include "wheel/WheelPage.h"

#include <QCloseEvent>
#include <QTabWidget>
#include <QVBoxLayout>

TForm5::TForm5(const QString& programFolder, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(tr("星衡策 V2.2"));
    if (!programFolder.isEmpty())
        context_.setProgramFolder(programFolder);
    setFont(tahomaFont(11));
    setBackground(this, xhc::colors::moneyGreen);
    // A single border: the user cannot drag the size, but can maximize and restore.
    setFixedSize(kClientWidth, kClientHeight);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    buildPages();
    installWindowShortcuts(this, toolPages_);
    startUp();
}

TForm5::~TForm5() = default;

namespace {

// A page control filling `sheet` inside a 3-pixel margin.
QTabWidget* makePageControl(QWidget* sheet, const char* name)
{
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(3, 3, 3, 3);
    auto* pages = new QTabWidget(sheet);
    pages->setObjectName(QString::fromUtf8(name));
    pages->setFont(verdanaFont(11));
    layout->addWidget(pages);
    return pages;
}

}  // namespace

void TForm5::buildPages()
{
    auto* central = new QWidget(this);
    setBackground(central, xhc::colors::moneyGreen);
    outerPages_ = makePageControl(central, "RzPageControl1");

    auto* theorySheet = new QWidget;
    theorySheet->setObjectName(QStringLiteral("TabSheet6"));
    setBackground(theorySheet, xhc::colors::moneyGreen);
    toolPages_ = makePageControl(theorySheet, "rzpgcntrl1");
    outerPages_->addTab(theorySheet, tr("江恩理论"));
    outerPages_->setCornerWidget(makeWindowCorner(this), Qt::TopRightCorner);

    // Pages are made without a parent; addTab reparents each into toolPages_.
    ratioPage_ = new RatioPage(context_);
    cyclePage_ = new CyclePage(context_);
    squarePage_ = new SquarePage(context_);
    grid9Page_ = new Grid9Page(context_);
    matrixPage_ = new MatrixPage(context_);
    hexagonPage_ = new HexagonPage(context_);
    wheelPage_ = new WheelPage(context_);
    // The callback is evaluated on each use, so the wheel page sees the hexagon page's current
    // label height; hexagonPage_ is built just above.
    wheelPage_->setHexagonLabelHeightSource([this] { return hexagonPage_->labelHeight(); });
    priceChartPage_ = new PriceChartPage(context_);
    const struct {
        ToolPage* page;
        const char* name;
        const char* caption;
    } pages[] = {
        {ratioPage_, "rztbshtTabSheet3", QT_TRANSLATE_NOOP("TForm5", "波动法则")},
        {cyclePage_, "rztbshtTabSheet4", QT_TRANSLATE_NOOP("TForm5", "周期理论")},
        {squarePage_, "rztbsht江恩四方形", QT_TRANSLATE_NOOP("TForm5", "江恩四方形")},
        {grid9Page_, "rztbshtTabSheet5", QT_TRANSLATE_NOOP("TForm5", "九九格")},
        {matrixPage_, "rztbshtTabSheet1", QT_TRANSLATE_NOOP("TForm5", "矩阵")},
        {hexagonPage_, "rztbsht江恩六角形", QT_TRANSLATE_NOOP("TForm5", "江恩六角形")},
        {wheelPage_, "rztbsht轮中轮", QT_TRANSLATE_NOOP("TForm5", "轮中轮")},
        {priceChartPage_, "rztbshtK线图", QT_TRANSLATE_NOOP("TForm5", "K线图")},
    };
    // tr(p.caption) translates at run time the captions marked by QT_TRANSLATE_NOOP under the
    // "TForm5" context, which is this class's tr context.
    for (const auto& p : pages) {
        p.page->setObjectName(QString::fromUtf8(p.name));
        toolPages_->addTab(p.page, tr(p.caption));
    }
    // The window opens on "轮中轮"; its show reaction runs once the signal is connected.
    toolPages_->setCurrentWidget(wheelPage_);
    connect(toolPages_, &QTabWidget::currentChanged, this, &TForm5::onToolPageChanged);
    // Only popup menus that exist under this window now are found, i.e. those the page
    // constructors made; menus created later stay unconnected.
    for (ChartPopupMenu* menu : findChildren<ChartPopupMenu*>()) {
        connect(menu, &ChartPopupMenu::fullWindowRequested, this, &TForm5::showFullWindow);
        connect(menu, &ChartPopupMenu::normalWindowRequested, this, &TForm5::showNormalWindow);
    }
    setCentralWidget(central);
}

void TForm5::startUp()
{
    // The pen colour is given as a BGR value and converted by fromBgr, before settings are loaded.
    context_.drawing().setPenColor(xhc::Rgb::fromBgr(0xC0DC3F));
    ratioPage_->clearResultLabels();
    loadSettings();
    // Runs after loadSettings so the first results use the stored inputs.
    ratioPage_->computeAtStartUp();
    cyclePage_->updateModeCombos();
    loadMarketLists();
    onToolPageChanged(toolPages_->currentIndex());
}

void TForm5::onToolPageChanged(int index)
{
    auto* page = qobject_cast<ToolPage*>(toolPages_->widget(index));
    // The same page again, as from startUp's call, does nothing. A widget that is not a ToolPage
    // gives null: the old page is hidden and none shown.
    if (page == shownPage_)
        return;
    if (shownPage_)
        shownPage_->pageHidden();
    shownPage_ = page;
    if (!page)
        return;
    page->pageShown();
}

void TForm5::openPriceFile(const QString& path)
{
    toolPages_->setCurrentWidget(priceChartPage_);
    priceChartPage_->openFile(path);
}

void TForm5::closeEvent(QCloseEvent* event)
{
    // closed_ keeps settings and market lists to one save when close events repeat, such as a
    // signal followed by the close button; the node-table wait runs every time.
    if (!closed_) {
        closed_ = true;
        saveSettings();
        saveMarketLists();
    }
    context_.nodeTables().waitForAll();
    event->accept();
}

void TForm5::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Every resize, maximize and restore included, clears the context's snapshots.
    context_.clearSnapshots();
}

void TForm5::showFullWindow()
{
    // The minimum stays at the client size while the cap is lifted, so showMaximized can grow the
    // window.
    setMinimumSize(kClientWidth, kClientHeight);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    showMaximized();
}

void TForm5::showNormalWindow()
{
    showNormal();
    // Pinned again after showNormal so the restored window is back at 717×520.
    setFixedSize(kClientWidth, kClientHeight);
}

void TForm5::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Also covers maximize and restore from the title bar: maximized lifts the cap, the normal
    // state pins the size again, and full screen is left alone.
    if (event->type() == QEvent::WindowStateChange) {
        if (isMaximized())
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        else if (!isFullScreen())
            setFixedSize(kClientWidth, kClientHeight);
    }
}
