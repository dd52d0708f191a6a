#pragma once

#include <QString>

#include <optional>

class QWidget;

// Asks the user for a file to open. Tests install their own chooser so that no modal dialog
// ever opens.
class OpenFileChooser {
public:
    virtual ~OpenFileChooser() = default;
    // The chosen file, or nothing when the user cancels. `filter` is a QFileDialog name filter
    // ("行情文件 (*.csv *.txt *.day)"); `directory` is where the dialog starts.
    virtual std::optional<QString> chooseOpenFile(QWidget* parent, const QString& filter,
                                                  const QString& directory) = 0;
};

// The chooser in use: a QFileDialog unless a test installed its own.
OpenFileChooser& openFileChooser();
// Installs `chooser` (not owned); nullptr restores the dialog.
void setOpenFileChooser(OpenFileChooser* chooser);
