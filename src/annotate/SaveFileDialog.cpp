#include "annotate/SaveFileDialog.h"

#include <QFileDialog>

namespace {

class DialogChooser : public SaveFileChooser {
public:
    std::optional<QString> chooseSaveFile(QWidget* parent, const QString& filter,
                                          const QString& initialName) override
    {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(filter);
        if (!initialName.isEmpty())
            dialog.selectFile(initialName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QString chosen = dialog.selectedFiles().constFirst();
        if (chosen.isEmpty())
            return std::nullopt;
        return chosen;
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
