#include "app/SingleWindow.h"
#include "app/TForm5.h"
#include "common/Messages.h"
#include "common/text_file.h"
#include "grids/market_params.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

namespace {

// Qt's own texts (the file dialog's buttons, the edit boxes' Undo/Copy/Paste menu) in the
// user's language, from Qt's translations when they are installed.
void installQtTranslations(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

}  // namespace

#include <cstdio>

namespace {

// The files the window keeps in the settings folder, whose temporary files a killed window
// may have left behind.
std::vector<std::string> settingsFolderFiles()
{
    std::vector<std::string> names = {"设置.ini"};
    for (const xhc::MarketFiles* files :
         {&xhc::kSquareMarkets, &xhc::kGrid9PriceMarkets, &xhc::kGrid9TimeMarkets}) {
        names.emplace_back(files->listFile);
        names.emplace_back(files->paramFile);
    }
    return names;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installQtTranslations(app);
    WindowSignals::catchSignals();
    QApplication::setApplicationName(QStringLiteral("xinghengce"));
    QApplication::setDesktopFileName(QStringLiteral("xinghengce"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/xinghengce-48.png")));
    // The settings and market files live in the current directory. Started where the user
    // cannot write (a launcher's "/"), they would be lost at close: use the data folder then.
    if (!QFileInfo(QDir::currentPath()).isWritable()) {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (!data.isEmpty() && QDir().mkpath(data))
            QDir::setCurrent(data);
    }
    const QString settingsFolder = QDir::currentPath();
    SingleWindowLock lock(settingsFolder);
    if (!lock.acquire()) {
        std::fprintf(stderr, "%s\n", lock.message().toLocal8Bit().constData());
        if (lock.broughtForward())
            return 0;
        messages().error(lock.message());
        return 1;
    }
    xhc::removeStaleTemporaries(QFile::encodeName(settingsFolder).toStdString(),
                                settingsFolderFiles());
    TForm5 window;
    new WindowSignals(&window);  // owned by the window
    window.show();
    return QApplication::exec();
}
