/*
 * Returns the installed chooser or, when none is installed, a static one that opens a QFileDialog.
 */
#include "common/OpenFileDialog.h"

#include <QFileDialog>

namespace {

class DialogChooser : public OpenFileChooser {
public:
    std::optional<QString> chooseOpenFile(QWidget* parent, const QString& filter,
                                          const QString& directory) override
    {
        const QString chosen = QFileDialog::getOpenFileName(parent, QString(), directory, filter);
        // QFileDialog returns an empty string on cancel, which becomes nullopt.
        if (chosen.isEmpty())
            return std::nullopt;
        return chosen;
    }
};

DialogChooser defaultChooser;
OpenFileChooser* installed = nullptr;

}  // namespace

OpenFileChooser& openFileChooser()
{
    return installed ? *installed : defaultChooser;
}

void setOpenFileChooser(OpenFileChooser* chooser)
{
    installed = chooser;
}
