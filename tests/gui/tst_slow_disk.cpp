// Node tables are written off the window's thread: a click draws and shows its chart while the
// disk is still busy, the file is whole afterwards, a newer table replaces a queued older one,
// a failure is shown once, and "打开文件" waits for the write of its file.
#include "GuiTestSupport.h"

#include "app/TForm5.h"
#include "common/ChartSurface.h"
#include "common/NodeTableWriter.h"
#include "common/text_file.h"
#include "wheel/WheelPage.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <QUrl>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

const QString kNodeFile = QStringLiteral("时间价位轮中轮重要节点.txt");

// Stands in for the disk: each write waits until the test opens the gate (or `delay` passes),
// then writes through the program's own writer or fails. Records the first line of each table.
class SlowWriter : public NodeFileWriter {
public:
    explicit SlowWriter(std::chrono::milliseconds delay = std::chrono::seconds(20)) : delay_(delay)
    {
        setNodeFileWriter(this);
    }
    ~SlowWriter() override
    {
        open();
        setNodeFileWriter(nullptr);
    }

    void writeNodeTable(const std::string& path, const std::vector<xhc::NodeEntry>& nodes) override
    {
        std::unique_lock lock(mutex_);
        ++started_;
        changed_.notify_all();
        changed_.wait_for(lock, delay_, [&] { return open_; });
        firstLines_.push_back(nodes.empty() ? std::string() : nodes.front().text);
        if (fail_)
            throw xhc::FileError("cannot write", xhc::FileError::Action::Write, path, ENOSPC);
        lock.unlock();
        xhc::writeNodeTable(path, nodes);
    }

    void open()
    {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void failWrites() { fail_ = true; }
    // Waits until the worker has begun `count` writes.
    bool waitForStarts(int count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return started_ >= count; });
    }
    std::vector<std::string> firstLines() const
    {
        std::lock_guard lock(mutex_);
        return firstLines_;
    }

private:
    std::chrono::milliseconds delay_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int started_ = 0;
    bool open_ = false;
    bool fail_ = false;
    std::vector<std::string> firstLines_;
};

std::unique_ptr<TForm5> openWheelPage(GuiFixture& fx)
{
    auto w = fx.openWindow();
    showToolPage(*w, 6);
    return w;
}

// "计算点位" with one circle counting up from `start`.
void drawWheel(TForm5& w, int start)
{
    WheelPage* page = w.wheelPage();
    auto* circles = child<QSpinBox>(page, "se6");
    auto* first = child<QSpinBox>(page, "se7");
    circles->setValue(1);
    first->setValue(start);
    QTest::mouseClick(child<QPushButton>(page, "btn26"), Qt::LeftButton);
}

QByteArray wheelTable(int start)
{
    QByteArray bytes;
    for (int n = 1; n <= 24; ++n)
        bytes += QByteArray::number(n) + '=' + QByteArray::number(start + n) + "\r\n";
    return bytes;
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

int colourCount(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QString path;
    QByteArray bytesWhenOpened;
public slots:
    void open(const QUrl& url)
    {
        path = url.toLocalFile();
        bytesWhenOpened = contents(path);
    }
};

}  // namespace

class SlowDiskTest : public QObject {
    Q_OBJECT
private slots:
    void the_chart_is_shown_before_the_table_is_written_and_the_file_is_whole()
    {
        SlowWriter disk;
        GuiFixture fx;
        auto w = openWheelPage(fx);
        drawWheel(*w, 100);
        QVERIFY(disk.waitForStarts(1));  // the worker holds the table; the click has returned

        ChartSurface* surface = w->wheelPage()->chartSurface();
        QVERIFY(surface->isVisible());
        QCOMPARE(w->wheelPage()->chartSurface()->labels()->count(), 48);
        QVERIFY(colourCount(surface->grab().toImage()) > 2);  // painted while the disk is busy
        QVERIFY(!QFile::exists(fx.file(kNodeFile)));

        disk.open();
        finishNodeTables(*w);
        QCOMPARE(contents(fx.file(kNodeFile)), wheelTable(100));
        QVERIFY(QDir(fx.dir()).entryList({QStringLiteral("*.tmp*")}, QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(fx.messages.empty());
    }

    void a_newer_table_replaces_a_queued_older_one()
    {
        SlowWriter disk;
        GuiFixture fx;
        auto w = openWheelPage(fx);
        drawWheel(*w, 100);
        QVERIFY(disk.waitForStarts(1));
        drawWheel(*w, 200);  // queued behind the first
        drawWheel(*w, 300);  // takes the place of the second
        disk.open();
        finishNodeTables(*w);
        QCOMPARE(disk.firstLines(), (std::vector<std::string>{"101", "301"}));
        QCOMPARE(contents(fx.file(kNodeFile)), wheelTable(300));
        QVERIFY(fx.messages.empty());
    }

    void a_failed_write_is_shown_once_on_the_window_thread()
    {
        SlowWriter disk;
        disk.failWrites();
        GuiFixture fx;
        auto w = openWheelPage(fx);
        drawWheel(*w, 100);
        QVERIFY(disk.waitForStarts(1));
        QVERIFY(fx.messages.empty());  // nothing yet: the write is still under way
        disk.open();
        QTRY_COMPARE(fx.messages.errors.size(), 1);  // delivered by the event loop alone
        QVERIFY2(fx.messages.errors.front().contains(kNodeFile), qPrintable(fx.messages.errors.front()));
        finishNodeTables(*w);
        QTest::qWait(50);
        QCOMPARE(fx.messages.takeAll().size(), 1);
        QVERIFY(!QFile::exists(fx.file(kNodeFile)));
        QCOMPARE(w->wheelPage()->chartSurface()->labels()->count(), 48);  // the chart stays
    }

    void open_file_waits_for_the_table_being_written()
    {
        SlowWriter disk(std::chrono::milliseconds(300));
        GuiFixture fx;
        auto w = openWheelPage(fx);
        drawWheel(*w, 100);
        UrlRecorder editor;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &editor, "open");
        QTest::mouseClick(child<QPushButton>(w->wheelPage(), "btn27"), Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(editor.path, fx.file(kNodeFile));
        QCOMPARE(editor.bytesWhenOpened, wheelTable(100));
        QVERIFY(fx.messages.empty());
    }

    void closing_the_window_waits_for_the_tables()
    {
        SlowWriter disk(std::chrono::milliseconds(200));
        GuiFixture fx;
        auto w = openWheelPage(fx);
        drawWheel(*w, 100);
        QVERIFY(w->close());
        QCOMPARE(contents(fx.file(kNodeFile)), wheelTable(100));
        fx.messages.takeAll();
    }
};

QTEST_MAIN(SlowDiskTest)
#include "tst_slow_disk.moc"
