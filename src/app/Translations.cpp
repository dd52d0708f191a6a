/*
 * Reads and writes the language choice under its key in "设置.ini" in the current folder, and
 * installs the matching translator at start.
 */
#include "app/Translations.h"

#include "common/ToolPage.h"
#include "common/ini_file.h"
#include "common/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <string>

namespace {

std::string settingsFile()
{
    // encodeName gives the path in the local file-name encoding, so the Chinese file name reaches
    // the file system as it expects.
    return QFile::encodeName(QDir::current().filePath(QStringLiteral("设置.ini"))).toStdString();
}

QString qs(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

}  // namespace

QString storedLanguage()
{
    try {
        const xhc::IniFile ini = xhc::IniFile::load(settingsFile());
        // A missing key yields the "" default, an empty result that means follow the system.
        return qs(ini.value(xhc::kLanguageSection, xhc::kLanguageKey, ""));
    } catch (const xhc::FileError&) {
        return {};  // the window reports an unreadable settings file itself
    }
}

bool storeLanguage(const QString& code)
{
    // The file is loaded first so every other key survives, and saved only when modified, so
    // picking the current choice writes nothing.
    return ToolPage::guarded([&] {
        xhc::IniFile ini = xhc::IniFile::load(settingsFile());
        if (code.isEmpty())
            ini.remove(xhc::kLanguageSection, xhc::kLanguageKey);
        else
            ini.setValue(xhc::kLanguageSection, xhc::kLanguageKey, code.toStdString());
        if (ini.isModified())
            ini.save(settingsFile());
    });
}

void installTranslations(QCoreApplication& app)
{
    const xhc::Language language =
        xhc::chooseLanguage(storedLanguage().toStdString(), QLocale::system().name().toStdString());
    auto* translator = new QTranslator(&app);
    // English loads the compiled-in .qm; otherwise Qt's own Chinese qtbase texts come from Qt's
    // translations path. The translator is parented to the app; if loading fails it is not
    // installed and the untranslated texts stay.
    const bool loaded =
        language == xhc::Language::English
            ? translator->load(QStringLiteral(":/i18n/xinghengce_en.qm"))
            : translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                               QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded)
        QCoreApplication::installTranslator(translator);
}
