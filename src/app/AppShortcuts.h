#pragma once

#include <QString>

class QMainWindow;
class QTabWidget;

// The window's keys: Ctrl+1 … Ctrl+8 show tool page 1 … 8 (each tab's tooltip names its key),
// F1 opens the user guide shipped with the program.
void installWindowShortcuts(QMainWindow* window, QTabWidget* toolPages);

// The user guide: the installed copy (/usr/share/xinghengce/README.md), else the one in the
// source tree when the program runs from a build tree inside it; empty when there is none.
QString userGuidePath();

// Opens the guide in the desktop's viewer, or says why it cannot.
void openUserGuide();
