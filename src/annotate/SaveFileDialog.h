#pragma once

#include <QString>

#include <optional>

class QWidget;

// Asks the user for the name to save a chart under. Tests install their own chooser so that no
// modal dialog ever opens.
class SaveFileChooser {
public:
    virtual ~SaveFileChooser() = default;
    // The chosen file name, or nothing when the user cancels. `filter` is shown as it stands and
    // matched ("*.bmp"); `initialName` is preselected.
    virtual std::optional<QString> chooseSaveFile(QWidget* parent, const QString& filter,
                                                  const QString& initialName) = 0;
};

// The chooser in use: a QFileDialog unless a test installed its own.
SaveFileChooser& saveFileChooser();
// Installs `chooser` (not owned); nullptr restores the dialog.
void setSaveFileChooser(SaveFileChooser* chooser);
