#include "app/TForm5.h"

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

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installQtTranslations(app);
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
    TForm5 window;
    window.show();
    return QApplication::exec();
}
