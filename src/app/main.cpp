#include "app/TForm5.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("xinghengce"));
    QApplication::setApplicationDisplayName(QStringLiteral("星衡策"));
    TForm5 window;
    window.show();
    return QApplication::exec();
}
