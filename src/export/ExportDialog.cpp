/*
 * Builds the export dialog around a copy of one result table and writes that table to a file the
 * user picks. The radios choose CSV or iCalendar, calendar() tells the other methods which one
 * holds, and the reminder controls take part only for a calendar. The export button runs
 * chooseFileAndWrite, which asks for a path and hands it to writeTo; the dialog closes only after
 * a write succeeds.
 */
#include "export/ExportDialog.h"

#include "annotate/SaveFileDialog.h"
#include "common/Messages.h"
#include "common/ToolPage.h"
#include "common/text_file.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

ExportDialog::ExportDialog(xhc::ResultTable table, QWidget* parent)
    : QDialog(parent), table_(std::move(table))
{
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(tr("导出 %1").arg(coreText(table_.title)));
    auto* layout = new QVBoxLayout(this);
    rbCsv_ = new QRadioButton(tr("CSV 表格（UTF-8）"), this);
    rbCsv_->setObjectName(QStringLiteral("rbExportCsv"));
    rbCsv_->setChecked(true);
    rbCalendar_ = new QRadioButton(tr("iCalendar 日历（每个日期一个事件）"), this);
    rbCalendar_->setObjectName(QStringLiteral("rbExportCalendar"));
    // A table with no date or date-time gives no calendar events, so this choice is disabled and
    // CSV, checked above, stays the only one.
    rbCalendar_->setEnabled(table_.hasInstants());
    layout->addWidget(rbCsv_);
    layout->addWidget(rbCalendar_);

    auto* reminder = new QHBoxLayout;
    chkReminder_ = new QCheckBox(tr("提前提醒"), this);
    chkReminder_->setObjectName(QStringLiteral("chkExportReminder"));
    seReminderDays_ = new QSpinBox(this);
    seReminderDays_->setObjectName(QStringLiteral("seExportReminderDays"));
    // The reminder comes 0 to 365 days before each event, one day by default.
    seReminderDays_->setRange(0, 365);
    seReminderDays_->setValue(1);
    reminder->addSpacing(20);
    reminder->addWidget(chkReminder_);
    reminder->addWidget(seReminderDays_);
    reminder->addWidget(new QLabel(tr("天"), this));
    reminder->addStretch();
    layout->addLayout(reminder);
    // rbCalendar_'s toggled fires on a switch either way, as the two auto-exclusive radios share a
    // parent. The direct call below sets the starting state before any signal arrives.
    const auto updateReminder = [this] {
        chkReminder_->setEnabled(calendar());
        seReminderDays_->setEnabled(calendar() && chkReminder_->isChecked());
    };
    connect(rbCalendar_, &QRadioButton::toggled, this, updateReminder);
    connect(chkReminder_, &QCheckBox::toggled, this, updateReminder);
    updateReminder();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    btnExport_ = buttons->addButton(tr("导出…"), QDialogButtonBox::AcceptRole);
    btnExport_->setObjectName(QStringLiteral("btnExport"));
    connect(btnExport_, &QPushButton::clicked, this, &ExportDialog::chooseFileAndWrite);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool ExportDialog::calendar() const
{
    // Also checks isEnabled, so a table without instants is never exported as a calendar.
    return rbCalendar_->isChecked() && rbCalendar_->isEnabled();
}

void ExportDialog::chooseFileAndWrite()
{
    const QString suffix = calendar() ? QStringLiteral("ics") : QStringLiteral("csv");
    const QString filter =
        calendar() ? tr("iCalendar 文件 (*.ics)") : tr("CSV 文件 (*.csv)");
    const auto chosen = saveFileChooser().chooseSaveFile(
        this, filter, QString::fromStdString(table_.title) + '.' + suffix);
    if (!chosen)
        return;
    QString path = *chosen;
    // A name typed without an extension gets the format's one; a name with any other extension is
    // kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += '.' + suffix;
    // On failure the dialog stays open, so the user can pick another file.
    if (writeTo(path))
        accept();
}

bool ExportDialog::writeTo(const QString& path)
{
    xhc::ExportOptions options;
    // Set for every format; by ExportOptions only the CSV writer uses it.
    options.byteOrderMark = true;
    if (calendar() && chkReminder_->isChecked())
        options.reminderDaysBefore = seReminderDays_->value();
    const auto format = calendar() ? xhc::ExportFormat::ICalendar : xhc::ExportFormat::Csv;
    // tableText builds the whole text in memory before the write, and QFile::encodeName gives the
    // path in the local 8-bit file-name encoding.
    return ToolPage::guarded([&] {
        xhc::writeFileAtomic(QFile::encodeName(path).toStdString(),
                             xhc::tableText(format, table_, options));
    });
}
