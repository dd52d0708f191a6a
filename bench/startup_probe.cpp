// Opens the main window as the program does, waits for its first paint, and prints the time
// since the process started and the peak resident memory, then quits.
#include "app/TForm5.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QPaintEvent>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// Milliseconds since this process was started by the kernel.
double msSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble();  // field 22: starttime
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    return nowMs - startTicks * 1000.0 / sysconf(_SC_CLK_TCK);
}

long peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !done) {
            done = true;
            QTimer::singleShot(0, [] {
                std::printf("first_paint_ms %.1f\n", msSinceProcessStart());
                std::printf("peak_rss_kib %ld\n", peakKiB());
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }
    bool done = false;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TForm5 window(QDir::tempPath());
    FirstPaint probe;
    window.installEventFilter(&probe);
    for (QWidget* w : window.findChildren<QWidget*>())
        w->installEventFilter(&probe);
    window.show();
    return QApplication::exec();
}
