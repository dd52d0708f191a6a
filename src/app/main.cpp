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
