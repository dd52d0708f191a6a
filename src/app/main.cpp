#include "app/AppStyle.h"
#include "app/SingleWindow.h"
#include "app/TForm5.h"
#include "app/Translations.h"
#include "common/Messages.h"
#include "common/data_folder.h"
#include "common/text_file.h"
#include "common/window_options.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// Answers --help, --version and a wrong option, and refuses to start without a display, all
// before QApplication (which would abort). Returns the exit status, or -1 to open the window.
int answerCommandLine(int argc, char* argv[], xhc::WindowOptions& options)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    options = xhc::parseWindowOptions(args);
    switch (options.action) {
    case xhc::WindowOptions::Action::Help:
        std::fputs(xhc::windowUsage().c_str(), stdout);
        return 0;
    case xhc::WindowOptions::Action::Version:
        std::puts("xinghengce " XHC_VERSION);
        return 0;
    case xhc::WindowOptions::Action::UsageError:
        std::fprintf(stderr, "xinghengce: %s\n\n%s", options.error.c_str(), xhc::windowUsage().c_str());
        return 2;
    case xhc::WindowOptions::Action::Run:
        break;
    }
    if (!xhc::displayAvailable(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                               std::getenv("WAYLAND_DISPLAY"), args)) {
        std::fputs("xinghengce: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "the calculators without a window: xhc --help\n",
                   stderr);
        return 1;
    }
    return -1;
}

// Makes the folder for "设置.ini" and the market files the current directory: the user's
// configuration folder for an installed program, the current folder for a build-tree or
// portable run (see common/data_folder.h).
void enterDataFolder()
{
    namespace fs = std::filesystem;
    const auto path = [](const QString& s) { return fs::path(QFile::encodeName(s).toStdString()); };
    xhc::DataFolderFacts facts;
    facts.currentDir = path(QDir::currentPath());
    facts.currentDirWritable = QFileInfo(QDir::currentPath()).isWritable();
    facts.exeDir = path(QCoreApplication::applicationDirPath());
    facts.homeDir = path(QDir::homePath());
    facts.configDir = path(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    facts.oldDataDir = path(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    try {
        QDir::setCurrent(QFile::decodeName(xhc::prepareDataFolder(facts).folder.c_str()));
    } catch (const fs::filesystem_error& e) {
        // The settings then stay in the current folder, as they always did.
        std::fprintf(stderr, "xinghengce: %s\n", e.what());
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    xhc::WindowOptions options;
    if (const int status = answerCommandLine(argc, argv, options); status >= 0)
        return status;
    QApplication app(argc, argv);
    WindowSignals::catchSignals();
    QApplication::setApplicationName(QStringLiteral("xinghengce"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.xinghengce.xinghengce"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/xinghengce-48.png")));
    useOwnLightStyle();
    // A price file named on the command line opens on "K线图"; its path is made absolute
    // before the current directory may move.
    const QString priceFile =
        options.file.empty() ? QString()
                             : QFileInfo(QFile::decodeName(options.file.c_str())).absoluteFilePath();
    enterDataFolder();
    const QString settingsFolder = QDir::currentPath();
    SingleWindowLock lock(settingsFolder);
    if (!lock.acquire()) {
        std::fprintf(stderr, "%s\n", lock.message().toLocal8Bit().constData());
        if (lock.broughtForward())
            return 0;
        messages().error(lock.message());
        return 1;
    }
    xhc::removeStaleTemporaries(QFile::encodeName(settingsFolder).toStdString(), xhc::dataFileNames());
    installTranslations(app);
    TForm5 window;
    new WindowSignals(&window);  // owned by the window
    window.show();
    if (!priceFile.isEmpty())
        window.openPriceFile(priceFile);
    return QApplication::exec();
}
