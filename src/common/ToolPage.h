#pragma once

#include "common/PageSettings.h"
#include "export/result_table.h"

#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class AppContext;
class ChartPane;
class QAction;

// A tool page under "江恩理论". The main window calls pageShown/pageHidden as the inner page
// control changes page; pages override them for their own clean-ups.
//
// Every page copies and exports its results the same way: Ctrl+C and "复制结果" (right click)
// put them on the clipboard as TAB-separated text under a header row; "导出…" writes them as
// CSV or, when they hold dates, as an iCalendar file. A page only says what its results are:
// it calls setResults() with the table the core built from what it shows, or overrides
// results() when the shown values can change after a computation.
class ToolPage : public QWidget {
    Q_OBJECT
public:
    ToolPage(AppContext& context, QWidget* parent = nullptr);

    virtual void pageShown() {}
    virtual void pageHidden() {}
    // The page's chart, for commands that act on whatever chart the window shows; null on
    // pages without one.
    virtual ChartPane* chartPane() const { return nullptr; }

    // The results as the page shows them, one row each; no rows before a computation.
    virtual xhc::ResultTable results() const { return results_; }
    // Why there are no results to copy although the page shows some ("too many"); empty when
    // results() says it all.
    virtual QString resultsUnavailable() const { return {}; }
    // A grid's layout as shown, copied before the list of results.
    virtual std::optional<xhc::ResultTable> resultLayout() const { return std::nullopt; }

    // The page's inputs in the settings file "设置.ini": by default the keys the page declared
    // in settings_, read in the order they are written.
    virtual void loadSettings(const xhc::IniFile& ini) { settings_.loadAll(ini); }
    virtual void saveSettings(xhc::IniFile& ini) const { settings_.save(ini); }

    // The clipboard text: the layout (if any), a blank line, then the results.
    QString resultsClipboardText() const;
    void copyResults();
    void exportResults();

    QAction* copyResultsAction() const { return copyAction_; }
    QAction* exportResultsAction() const { return exportAction_; }

    // Runs a command of a page, or anything else the window does on the user's behalf. An error
    // it raises ends it with a message box, mapped here and nowhere else: UserMessage as a
    // notice, FileError as an error that names the file and the reason in Chinese
    // (fileErrorText), IniFormatError as a line break that cannot be stored, any other error
    // as an error with its own text. False when the command failed.
    static bool guarded(const std::function<void()>& command);
    // Shows an error caught elsewhere (on another thread) the same way.
    static void showError(std::exception_ptr error);

protected:
    void setResults(xhc::ResultTable table) { results_ = std::move(table); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    AppContext& context_;
    PageSettings settings_;  // the controls the page keeps, with their keys

private:
    xhc::ResultTable results_;
    QAction* copyAction_ = nullptr;
    QAction* exportAction_ = nullptr;
};
