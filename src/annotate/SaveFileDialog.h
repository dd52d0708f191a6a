#pragma once

#include <QString>

#include <optional>

class QWidget;

// Asks the user for the name to save a chart under. Tests install their own chooser so that no
// modal dialog ever opens.
class SaveFileChooser {
public:
    virtual ~SaveFileChooser() = default;
    // The chosen file name, final (see finalName), or nothing when the user cancels. `filter`
    // is shown as it stands and matched ("*.bmp"); `initialName` is preselected.
    virtual std::optional<QString> chooseSaveFile(QWidget* parent, const QString& filter,
                                                  const QString& initialName) = 0;
};

// The name a picture chosen as `chosen` is saved under when the filter's suffix is `suffix`:
// for "bmp" that is xhc::withBmpExtension ("chart", "chart.png" -> "chart.bmp"). The dialog
// asks whether to replace a file under this final name, never under the name as typed.
QString finalName(const QString& chosen, const QString& suffix);

// The chooser in use: a QFileDialog unless a test installed its own.
SaveFileChooser& saveFileChooser();
// Installs `chooser` (not owned); nullptr restores the dialog.
void setSaveFileChooser(SaveFileChooser* chooser);
