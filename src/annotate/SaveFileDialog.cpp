#include "annotate/SaveFileDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

namespace {

class DialogChooser : public SaveFileChooser {
public:
    std::optional<QString> chooseSaveFile(QWidget* parent, const QString& filter,
                                          const QString& initialName) override
    {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(filter.split(QStringLiteral(";;")));
        if (!initialName.isEmpty())
            dialog.selectFile(initialName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        QString chosen = dialog.selectedFiles().constFirst();
        if (chosen.isEmpty())
            return std::nullopt;
        // A name typed without an extension takes the one of the filter shown.
        if (QFileInfo(chosen).suffix().isEmpty()) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("\\*(\\.\\w+)")).match(dialog.selectedNameFilter());
            if (m.hasMatch())
                chosen += m.captured(1);
        }
        return chosen;
    }

    std::optional<double> choosePngScale(QWidget* parent) override
    {
        const QStringList items{QStringLiteral("100 %"), QStringLiteral("200 %"),
                                QStringLiteral("300 %"), QStringLiteral("400 %")};
        bool ok = false;
        const QString item = QInputDialog::getItem(parent, QStringLiteral("图片分辨率"),
                                                   QStringLiteral("每个图表像素保存为："), items, 0,
                                                   false, &ok);
        if (!ok)
            return std::nullopt;
        return items.indexOf(item) + 1.0;
    }

    bool choosePrinter(QWidget* parent, QPrinter& printer) override
    {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
};

DialogChooser defaultChooser;
SaveFileChooser* installed = nullptr;

} // namespace

SaveFileChooser& saveFileChooser()
{
    return installed ? *installed : defaultChooser;
}

void setSaveFileChooser(SaveFileChooser* chooser)
{
    installed = chooser;
}
