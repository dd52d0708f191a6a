#include "app/TForm5.h"

#include "annotate/ChartPopupMenu.h"
#include "app/AppShortcuts.h"
#include "app/WindowCorner.h"
#include "common/NodeTableWriter.h"
#include "common/QtHelpers.h"
#include "cycle/CyclePage.h"
#include "grids/Grid9Page.h"
#include "grids/SquareMarkets.h"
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
    installWindowShortcuts(this, rzpgcntrl1_);
    startUp();
}

TForm5::~TForm5() = default;

void TForm5::buildPages()
{
    auto* central = new QWidget(this);
    setBackground(central, xhc::colors::moneyGreen);
    auto* outerLayout = new QVBoxLayout(central);
    outerLayout->setContentsMargins(3, 3, 3, 3);
    RzPageControl1_ = new QTabWidget(central);
    RzPageControl1_->setObjectName(QStringLiteral("RzPageControl1"));
    RzPageControl1_->setFont(verdanaFont(11));
    outerLayout->addWidget(RzPageControl1_);

    auto* tabSheet6 = new QWidget;
    tabSheet6->setObjectName(QStringLiteral("TabSheet6"));
    setBackground(tabSheet6, xhc::colors::moneyGreen);
    auto* innerLayout = new QVBoxLayout(tabSheet6);
    innerLayout->setContentsMargins(3, 3, 3, 3);
    rzpgcntrl1_ = new QTabWidget(tabSheet6);
    rzpgcntrl1_->setObjectName(QStringLiteral("rzpgcntrl1"));
    rzpgcntrl1_->setFont(verdanaFont(11));
    innerLayout->addWidget(rzpgcntrl1_);
    RzPageControl1_->addTab(tabSheet6, tr("江恩理论"));
    RzPageControl1_->setCornerWidget(makeWindowCorner(this), Qt::TopRightCorner);

    ratioPage_ = new RatioPage(context_);
    cyclePage_ = new CyclePage(context_);
    squarePage_ = new SquarePage(context_);
    squareMarkets_ = attachSquareMarkets(squarePage_);
    grid9Page_ = new Grid9Page(context_);
    matrixPage_ = new MatrixPage(context_);
    hexagonPage_ = new HexagonPage(context_);
    wheelPage_ = new WheelPage(context_);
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
    for (const auto& p : pages) {
        p.page->setObjectName(QString::fromUtf8(p.name));
        rzpgcntrl1_->addTab(p.page, tr(p.caption));
    }
    // The window opens on "轮中轮"; its show reaction runs once the signal is connected.
    rzpgcntrl1_->setCurrentWidget(wheelPage_);
    connect(rzpgcntrl1_, &QTabWidget::currentChanged, this, &TForm5::onToolPageChanged);
    for (ChartPopupMenu* menu : findChildren<ChartPopupMenu*>()) {
        connect(menu, &ChartPopupMenu::fullWindowRequested, this, &TForm5::showFullWindow);
        connect(menu, &ChartPopupMenu::normalWindowRequested, this, &TForm5::showNormalWindow);
    }
    setCentralWidget(central);
}

void TForm5::startUp()
{
    context_.drawing().setPenColor(xhc::Rgb::fromBgr(0xC0DC3F));
    ratioPage_->clearResultLabels();
    LoadSettings();
    ratioPage_->computeAtStartUp();
    cyclePage_->updateModeCombos();
    loadMarketLists();
    onToolPageChanged(rzpgcntrl1_->currentIndex());
}

void TForm5::onToolPageChanged(int index)
{
    auto* page = qobject_cast<ToolPage*>(rzpgcntrl1_->widget(index));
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
    rzpgcntrl1_->setCurrentWidget(priceChartPage_);
    priceChartPage_->openFile(path);
}

void TForm5::closeEvent(QCloseEvent* event)
{
    if (!closed_) {
        closed_ = true;
        SaveSettings();
        saveMarketLists();
    }
    context_.nodeTables().waitForAll();
    event->accept();
}

void TForm5::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    context_.clearSnapshots();
}

void TForm5::showFullWindow()
{
    setMinimumSize(kClientWidth, kClientHeight);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    showMaximized();
}

void TForm5::showNormalWindow()
{
    showNormal();
    setFixedSize(kClientWidth, kClientHeight);
}

void TForm5::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        if (isMaximized())
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        else if (!isFullScreen())
            setFixedSize(kClientWidth, kClientHeight);
    }
}
