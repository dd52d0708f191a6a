/*
 * Shows the desktop dialogs behind SaveFileChooser and lets a replacement chooser be installed for
 * the whole process. chooseSaveFile loops: it shows a save dialog, adds the shown filter's
 * extension when none was typed, maps the name through finalName, and asks about replacing only
 * under that final name. A "No" reopens the dialog with the final name preselected.
 * saveFileChooser hands out the installed chooser, or the static default when none is installed.
 */
#include "annotate/SaveFileDialog.h"

#include "annotate/chart_files.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

namespace {

class DialogChooser : public SaveFileChooser {
public:
    std::optional<QString> chooseSaveFile(QWidget* parent, const QString& filter,
                                          const QString& initialName) override
    {
        QString selected = initialName;
        // A fresh dialog is built on each pass; the loop ends only through one of its returns.
        for (;;) {
            QFileDialog dialog(parent);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setNameFilters(filter.split(QStringLiteral(";;")));
            // The dialog's own question would be about the name as typed ("chart.jpg"), not
            // the file written ("chart.png"), so the question is asked below, about the final
            // name.
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
            // On the first pass this is the caller's initial name; after a refused replacement it
            // is the final name.
            if (!selected.isEmpty())
                dialog.selectFile(selected);
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return std::nullopt;
            QString typed = dialog.selectedFiles().constFirst();
            if (typed.isEmpty())
                return std::nullopt;
            // A name typed without an extension takes the one of the filter shown.
            if (QFileInfo(typed).suffix().isEmpty()) {
                // Takes the first "*.ext" pattern of the chosen filter, so a filter "(*.bmp)"
                // appends ".bmp". A filter with no such pattern leaves the name bare, and
                // finalName then adds ".png".
                const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\*(\\.\\w+)"))
                                                      .match(dialog.selectedNameFilter());
                if (m.hasMatch())
                    typed += m.captured(1);
            }
            const QString chosen = finalName(typed);
            // The replace question is parented to the dialog and is only asked when the final name
            // already exists.
            if (!QFileInfo::exists(chosen) || confirmReplace(&dialog, chosen))
                return chosen;
            // Preselecting the final name, not the typed one, shows the user the file that would
            // really be written.
            selected = chosen;  // "No": choose again
        }
    }

    std::optional<double> choosePngScale(QWidget* parent) override
    {
        const QStringList items{QStringLiteral("100 %"), QStringLiteral("200 %"),
                                QStringLiteral("300 %"), QStringLiteral("400 %")};
        bool ok = false;
        const QString item = QInputDialog::getItem(parent, QCoreApplication::translate("SaveFileDialog", "图片分辨率"),
                                                   QCoreApplication::translate("SaveFileDialog", "每个图表像素保存为："), items, 0,
                                                   false, &ok);
        if (!ok)
            return std::nullopt;
        // The list is not editable, so the item is always one of the four entries: "300 %" has
        // index 2 and gives 3.0.
        return items.indexOf(item) + 1.0;
    }

    bool choosePrinter(QWidget* parent, QPrinter& printer) override
    {
        QPrintDialog dialog(&printer, parent);
        // On acceptance the dialog has already written the user's settings into `printer`.
        return dialog.exec() == QDialog::Accepted;
    }

private:
    static bool confirmReplace(QWidget* parent, const QString& path)
    {
        QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("TForm5", "星衡策 V2.2"),
                        QCoreApplication::translate("SaveFileDialog", "“%1”已存在。\n要替换它吗？").arg(QFileInfo(path).fileName()),
                        QMessageBox::Yes | QMessageBox::No, parent);
        box.setObjectName(QStringLiteral("confirmReplace"));
        // Making No the default means pressing Enter never replaces a file.
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }
};

DialogChooser defaultChooser;
// Not owned. A non-null chooser must outlive every call made while it is installed.
SaveFileChooser* installed = nullptr;

} // namespace

QString finalName(const QString& chosen)
{
    // An empty name stays empty rather than becoming ".png", so an empty choice is never turned
    // into a file name.
    if (chosen.isEmpty())
        return chosen;
    return QString::fromStdString(xhc::chartFileName(chosen.toStdString()).path);
}

SaveFileChooser& saveFileChooser()
{
    return installed ? *installed : defaultChooser;
}

void setSaveFileChooser(SaveFileChooser* chooser)
{
    // Passing nullptr makes saveFileChooser fall back to the dialogs again.
    installed = chooser;
}
