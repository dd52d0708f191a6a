#include "app/TForm5.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("xinghengce"));
    QApplication::setDesktopFileName(QStringLiteral("xinghengce"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/xinghengce-48.png")));
    // A price file named on the command line opens on "K线图"; its path is taken before the
    // current directory may move.
    const QStringList args = QApplication::arguments();
    const QString priceFile = args.size() > 1 ? QFileInfo(args.at(1)).absoluteFilePath() : QString();
    // The settings and market files live in the current directory. Started where the user
    // cannot write (a launcher's "/"), they would be lost at close: use the data folder then.
    if (!QFileInfo(QDir::currentPath()).isWritable()) {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (!data.isEmpty() && QDir().mkpath(data))
            QDir::setCurrent(data);
    }
    TForm5 window;
    window.show();
    if (!priceFile.isEmpty())
        window.openPriceFile(priceFile);
    return QApplication::exec();
}
