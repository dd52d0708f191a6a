#pragma once

#include "common/AppContext.h"

#include <QMainWindow>

#include <vector>

class QTabWidget;
class ToolPage;
class RatioPage;
class CyclePage;
class SquarePage;
class Grid9Page;
class MatrixPage;
class HexagonPage;
class WheelPage;
class PriceChartPage;

// The main window "星衡策 V2.2": the outer page "江恩理论" with its eight tool pages.
class TForm5 : public QMainWindow {
    Q_OBJECT
public:
    // `programFolder` overrides where node tables and snapshots go (tests); empty for the
    // executable's folder.
    explicit TForm5(const QString& programFolder = {}, QWidget* parent = nullptr);
    ~TForm5() override;

    AppContext& context() { return context_; }
    QTabWidget* toolPages() const { return toolPages_; }
    RatioPage* ratioPage() const { return ratioPage_; }
    CyclePage* cyclePage() const { return cyclePage_; }
    SquarePage* squarePage() const { return squarePage_; }
    Grid9Page* grid9Page() const { return grid9Page_; }
    MatrixPage* matrixPage() const { return matrixPage_; }
    HexagonPage* hexagonPage() const { return hexagonPage_; }
    WheelPage* wheelPage() const { return wheelPage_; }
    PriceChartPage* priceChartPage() const { return priceChartPage_; }
    // Shows "K线图" with a price file (a file named on the command line).
    void openPriceFile(const QString& path);

    // Maximize and restore, for the chart popup menu as well as the title bar.
    void showFullWindow();
    void showNormalWindow();

    static constexpr int kClientWidth = 717;
    static constexpr int kClientHeight = 520;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildPages();
    void startUp();
    void onToolPageChanged(int index);

    // Settings file and market lists; each lives in its own source file.
    void loadSettings();
    void saveSettings();
    void loadMarketLists();
    void saveMarketLists();
    // The pages with inputs in the settings file, in the order their sections are written.
    std::vector<ToolPage*> settingsPages() const;

    AppContext context_;
    QTabWidget* outerPages_ = nullptr;  // "江恩理论" and the corner buttons
    QTabWidget* toolPages_ = nullptr;   // the eight tool pages inside it
    RatioPage* ratioPage_ = nullptr;
    CyclePage* cyclePage_ = nullptr;
    SquarePage* squarePage_ = nullptr;
    Grid9Page* grid9Page_ = nullptr;
    MatrixPage* matrixPage_ = nullptr;
    HexagonPage* hexagonPage_ = nullptr;
    WheelPage* wheelPage_ = nullptr;
    PriceChartPage* priceChartPage_ = nullptr;
    ToolPage* shownPage_ = nullptr;
    bool closed_ = false;
};
