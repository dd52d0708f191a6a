#pragma once

#include "common/ToolPage.h"
#include "pricechart/bar_time.h"
#include "pricechart/confluence.h"
#include "pricechart/pivots.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class PriceChartView;

namespace xhc {
class IniFile;
}

// "K线图": the trader's own bars with the levels and dates of the other pages drawn over them,
// and a table of where two or more methods agree.
class PriceChartPage : public ToolPage {
    Q_OBJECT
public:
    explicit PriceChartPage(AppContext& context, QWidget* parent = nullptr);

    // Loads a price file; a file that cannot be read or holds no bar is reported and changes
    // nothing. True when the bars were replaced.
    bool openFile(const QString& path);
    // Asks for a file through the open-file chooser and loads it.
    void chooseFile();

    // The page's inputs in the settings file, section "K线图". Loading opens the stored file
    // without a message when it is gone.
    void loadSettings(const xhc::IniFile& ini) override;
    void saveSettings(xhc::IniFile& ini) const override;

    // The confluence table, for Ctrl+C and "导出…" as for the copy and export buttons.
    xhc::ResultTable results() const override;

    PriceChartView* chart() const { return chart_; }
    const xhc::BarSeries& series() const { return series_; }
    const std::vector<xhc::Anchor>& anchors() const { return anchors_; }
    const xhc::Overlays& overlays() const { return overlays_; }
    const xhc::ConfluenceTable& table() const { return table_; }
    QString fileName() const { return file_; }
    // The table as tab-separated lines, as "复制" puts it on the clipboard; "导出CSV" and
    // "导出日历" write the same table through the export writers.
    QString tableText() const;

    static constexpr const char* kSection = "K线图";

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildControls();
    void setAnchors(std::vector<xhc::Anchor> anchors);
    void onAnchorClicked(xhc::Anchor anchor);
    void onPivotPicked(int index);
    void chooseHolidays();
    bool loadHolidays(const QString& path, bool quiet);
    void findPivots();
    void recompute();
    void fillTable();
    void copyTable() const;
    // Saves the table through the save-file chooser as CSV or as an iCalendar file.
    void exportTable(bool calendar);
    xhc::OverlayOptions overlayOptions() const;
    void showBarsFile();

    xhc::BarSeries series_;
    QString file_;
    QString holidaysFile_;
    std::vector<std::int64_t> holidays_;
    xhc::BarTimeline timeline_;
    std::vector<xhc::Pivot> pivots_;
    std::vector<xhc::Anchor> anchors_;
    xhc::Overlays overlays_;
    xhc::ConfluenceTable table_;

    PriceChartView* chart_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QLabel* fileLabel_ = nullptr;
    QCheckBox* logScale_ = nullptr;
    QCheckBox* greenUp_ = nullptr;
    QCheckBox* barTime_ = nullptr;
    QPushButton* holidaysButton_ = nullptr;
    QDoubleSpinBox* threshold_ = nullptr;
    QComboBox* pivotBox_ = nullptr;
    QPushButton* clearAnchors_ = nullptr;
    std::array<QCheckBox*, xhc::kMethodCount> methodBoxes_{};
    QLineEdit* step_ = nullptr;
    QSpinBox* dayInterval_ = nullptr;
    QDoubleSpinBox* priceTolerance_ = nullptr;
    QSpinBox* dateTolerance_ = nullptr;
    QTableWidget* tableWidget_ = nullptr;
    QPushButton* copyButton_ = nullptr;
};
