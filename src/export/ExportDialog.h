#pragma once

#include "export/result_table.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

// "导出": the format (CSV, or iCalendar when the results hold dates) and an optional reminder
// some days before each date. "导出…" asks for the file through saveFileChooser() and writes
// it whole: CSV as UTF-8 with a byte-order mark and CR LF, so spreadsheet programs open the
// Chinese intact. Opened with open(), never exec(): nothing waits on it.
class ExportDialog : public QDialog {
    Q_OBJECT
public:
    ExportDialog(xhc::ResultTable table, QWidget* parent = nullptr);

    // Writes the table to `path` in the chosen format; false (and a message) on failure.
    bool writeTo(const QString& path);

private:
    void chooseFileAndWrite();
    bool calendar() const;

    xhc::ResultTable table_;
    QRadioButton* rbCsv_ = nullptr;
    QRadioButton* rbCalendar_ = nullptr;
    QCheckBox* chkReminder_ = nullptr;
    QSpinBox* seReminderDays_ = nullptr;
    QPushButton* btnExport_ = nullptr;
};
