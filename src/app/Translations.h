#pragma once

#include <QString>

class QCoreApplication;

// The language the user chose in the window, from "设置.ini" in the current folder: "zh_CN",
// "en", or empty to follow the system.
QString storedLanguage();
// Stores the choice (empty to follow the system) in "设置.ini"; says why when it cannot.
bool storeLanguage(const QString& code);
// Installs the translators of the chosen language before any window is built: the window's
// English texts (compiled in from translations/xinghengce_en.ts), or, in Chinese, Qt's own
// texts (standard buttons, file dialogs) from qt6-translations-l10n.
void installTranslations(QCoreApplication& app);
