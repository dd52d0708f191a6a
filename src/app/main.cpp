#include "app/SingleWindow.h"
#include "app/TForm5.h"
#include "common/Messages.h"
#include "common/text_file.h"
#include "grids/market_params.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>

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
