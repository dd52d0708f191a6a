#include "annotate/SaveFileDialog.h"

#include "annotate/bitmap.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// "*.bmp" -> "bmp"; empty for any other filter.
QString filterSuffix(const QString& filter)
{
    if (filter.startsWith(QStringLiteral("*.")) && !filter.contains(QLatin1Char(' ')))
        return filter.mid(2);
    return {};
}

class DialogChooser : public SaveFileChooser {
public:
    std::optional<QString> chooseSaveFile(QWidget* parent, const QString& filter,
                                          const QString& initialName) override
    {
        const QString suffix = filterSuffix(filter);
        QString selected = initialName;
        for (;;) {
            QFileDialog dialog(parent);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setNameFilter(filter);
            // The dialog adds the suffix to a bare name itself. Its own question would be
            // about the name as typed ("chart.png"), not the file written ("chart.bmp"), so
            // the question is asked below, about the final name.
            if (!suffix.isEmpty())
                dialog.setDefaultSuffix(suffix);
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
            if (!selected.isEmpty())
                dialog.selectFile(selected);
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return std::nullopt;
            const QString chosen = finalName(dialog.selectedFiles().constFirst(), suffix);
            if (chosen.isEmpty())
                return std::nullopt;
            if (!QFileInfo::exists(chosen) || confirmReplace(&dialog, chosen))
                return chosen;
            selected = chosen;  // "No": choose again
        }
    }

private:
    static bool confirmReplace(QWidget* parent, const QString& path)
    {
        QMessageBox box(QMessageBox::Warning, QString::fromUtf16(u"星衡策 V2.2"),
                        QCoreApplication::translate("SaveFileDialog", "“%1”已存在。\n要替换它吗？").arg(QFileInfo(path).fileName()),
                        QMessageBox::Yes | QMessageBox::No, parent);
        box.setObjectName(QStringLiteral("confirmReplace"));
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }
};

DialogChooser defaultChooser;
SaveFileChooser* installed = nullptr;

} // namespace

QString finalName(const QString& chosen, const QString& suffix)
{
    if (suffix != QLatin1String("bmp") || chosen.isEmpty())
        return chosen;
    return QString::fromStdString(xhc::withBmpExtension(chosen.toStdString()));
}

SaveFileChooser& saveFileChooser()
{
    return installed ? *installed : defaultChooser;
}

void setSaveFileChooser(SaveFileChooser* chooser)
{
    installed = chooser;
}
