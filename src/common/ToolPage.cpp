#include "common/ToolPage.h"

#include "common/AppContext.h"
#include "common/Messages.h"
#include "common/QtHelpers.h"
#include "common/errors.h"
#include "common/text_file.h"
#include "export/ExportDialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>

ToolPage::ToolPage(AppContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    setBackground(this, xhc::colors::moneyGreen);

    copyAction_ = new QAction(tr("复制结果"), this);
    copyAction_->setObjectName(QStringLiteral("actCopyResults"));
    copyAction_->setShortcut(QKeySequence::Copy);
    copyAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copyAction_, &QAction::triggered, this, &ToolPage::copyResults);
    exportAction_ = new QAction(tr("导出…"), this);
    exportAction_->setObjectName(QStringLiteral("actExportResults"));
    connect(exportAction_, &QAction::triggered, this, &ToolPage::exportResults);
    addAction(copyAction_);
    addAction(exportAction_);
}

void ToolPage::contextMenuEvent(QContextMenuEvent* event)
{
    // Labels and group boxes pass a right click on to the page; fields and charts keep their
    // own menus. popup(), not exec(): nothing waits on the menu.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pmResults"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(copyAction_);
    menu->addAction(exportAction_);
    menu->popup(event->globalPos());
}

QString ToolPage::resultsClipboardText() const
{
    std::string text;
    if (const auto layout = resultLayout())
        text = xhc::tableText(xhc::ExportFormat::Tsv, *layout) + '\n';
    text += xhc::tableText(xhc::ExportFormat::Tsv, results());
    return QString::fromStdString(text);
}

void ToolPage::copyResults()
{
    if (results().rows.empty()) {
        const QString why = resultsUnavailable();
        messages().message(why.isEmpty() ? tr("没有可复制的结果，请先计算") : why);
        return;
    }
    QApplication::clipboard()->setText(resultsClipboardText());
}

void ToolPage::exportResults()
{
    xhc::ResultTable table = results();
    if (table.rows.empty()) {
        const QString why = resultsUnavailable();
        messages().message(why.isEmpty() ? tr("没有可导出的结果，请先计算") : why);
        return;
    }
    auto* dialog = new ExportDialog(std::move(table), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void ToolPage::showEvent(QShowEvent* event)
{
    // Ctrl+C in a field copies its selected text; with nothing selected, the page's results.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->installEventFilter(this);
    QWidget::showEvent(event);
}

bool ToolPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (edit && !edit->hasSelectedText() && key->matches(QKeySequence::Copy))
            return true;  // not taken by the field: the page's shortcut runs
    }
    return QWidget::eventFilter(watched, event);
}

bool ToolPage::guarded(const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const xhc::UserMessage& e) {
        messages().message(QString::fromUtf8(e.what()));
    } catch (const xhc::FileError& e) {
        messages().error(QString::fromStdString(xhc::fileErrorText(e)));
    } catch (const xhc::IniFormatError&) {
        messages().error(tr("输入中含有换行符，无法保存"));
    } catch (const std::exception& e) {
        // The rest of the program's errors carry their text; a fault of the program is shown
        // with its own text too, never dressed up as an input error.
        messages().error(QString::fromUtf8(e.what()));
    }
    return false;
}

void ToolPage::showError(std::exception_ptr error)
{
    guarded([&] { std::rethrow_exception(error); });
}
