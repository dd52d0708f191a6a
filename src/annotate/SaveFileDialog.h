#pragma once

#include <QString>

#include <optional>

class QPrinter;
class QWidget;

// The dialogs of saving and printing a chart. Tests install their own chooser so that no modal
// dialog ever opens; a chooser that does not answer the resolution or printer questions saves
// PNG at 100 % and prints nothing.
class SaveFileChooser {
public:
    virtual ~SaveFileChooser() = default;
    // The chosen file name, final (see finalName), or nothing when the user cancels. `filter`
    // lists the name filters separated by ";;" ("PNG 图片 (*.png);;…"); `initialName` is
    // preselected.
    virtual std::optional<QString> chooseSaveFile(QWidget* parent, const QString& filter,
                                                  const QString& initialName) = 0;
    // How many image pixels a PNG gets per chart pixel, or nothing when the user cancels.
    virtual std::optional<double> choosePngScale(QWidget* parent)
    {
        (void)parent;
        return 1.0;
    }
    // Sets up `printer` through the print dialog; false when the user cancels.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer)
    {
        (void)parent;
        (void)printer;
        return false;
    }
};

// The name a chart chosen as `chosen` is saved under (xhc::chartFileName: "chart",
// "chart.jpg" -> "chart.png"). The dialog asks whether to replace a file under this final
// name, never under the name as typed.
QString finalName(const QString& chosen);

// The chooser in use: the desktop's dialogs unless a test installed its own.
SaveFileChooser& saveFileChooser();
// Installs `chooser` (not owned); nullptr restores the dialogs.
void setSaveFileChooser(SaveFileChooser* chooser);
