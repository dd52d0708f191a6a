// Files that fail under a working window: a node table that cannot be written, a full disk,
// a read-only disk, the program's folder gone, and folders standing where the settings, list
// and parameter files belong. Each failure gets its message, nothing on disk is lost or cut
// short, the window keeps working and closes normally.
#include "ControlDriver.h"
#include "GuiTestSupport.h"

#include "app/TForm5.h"
#include "common/ChartSurface.h"
#include "common/text_file.h"
#include "wheel/WheelPage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>

#include <cerrno>
#include <cstring>

namespace {

// The wheel's node table, written each time the wheel is drawn; the node table tests check this
// file.
const QString kWheelNodes = QStringLiteral("时间价位轮中轮重要节点.txt");

// Every file the program reads or writes by a fixed name, in the current directory or the
// program's folder (both are the test folder).
const QStringList kProgramFiles = {
    QStringLiteral("设置.ini"),          QStringLiteral("shichang"),
    QStringLiteral("shichang99d"),       QStringLiteral("shichang99t"),
    QStringLiteral("Saveshichangcans.ini"), QStringLiteral("Saveshichangcans99d.ini"),
    QStringLiteral("Saveshichangcans99t.ini"), kWheelNodes,
    QStringLiteral("时间六角形重要节点.txt"), QStringLiteral("时间价格六角形重要节点.txt"),
    QStringLiteral("test.bmp"),          QStringLiteral("0.bmp"),
};

// Returns a fixed marker when the path cannot be opened, so a vanished file, or a folder in its
// place, compares unequal to the bytes saved earlier.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(cannot read)");
}

// A failed open ends only this helper through QVERIFY; the calling test goes on, and its later
// checks fail on the missing file.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Includes hidden files so that temporary files left by an interrupted write are found even if
// their names start with a dot.
QStringList temporaryFiles(const QString& dir)
{
    return QDir(dir).entryList({QStringLiteral("*.tmp*")}, QDir::Files | QDir::Hidden);
}

// Page 6 is the wheel and btn26 draws it; finishNodeTables is called before returning, as
// computeAndCopy does, so the tests see the node table results.
void drawWheel(TForm5& w)
{
    showToolPage(w, 6);
    QTest::mouseClick(child<QPushButton>(w.wheelPage(), "btn26"), Qt::LeftButton);
    finishNodeTables(w);
}

// Shows every page and presses every button on it, as a user trying the window out would;
// the save buttons save into "saved.bmp" in the test folder.
void useEveryPage(TForm5& w, RecordingMessages& messages, const QString& dir)
{
    // Every save dialog opened during the run is answered with saved.bmp in the test folder.
    drive::SaveChooser saveAs([&] { return std::optional<QString>(dir + "/saved.bmp"); });
    for (int i = 0; i < w.toolPages()->count(); ++i) {
        showToolPage(w, i);
        for (QAbstractButton* b : drive::pressableButtons(w.toolPages()->widget(i), true)) {
            QTest::mouseClick(b, Qt::LeftButton);
            // After each click, closeStrayWindows must return an empty list; a dialog left open
            // would block the buttons that follow.
            QVERIFY(drive::closeStrayWindows().isEmpty());
        }
    }
    // Messages are allowed, but each must have text; a blank one would tell the user nothing.
    for (const QString& t : messages.takeAll())
        QVERIFY2(!t.trimmed().isEmpty(), "an empty message");
}

// The C library's text for the error code, decoded from the local 8-bit encoding; the tests expect
// it inside the program's message.
QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

class FileFaultsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function, so failures injected in a test that stops early do not carry
    // over into the next test.
    void cleanup() { xhc::failFileWritesForTesting(0); }

    void node_table_that_cannot_be_written_is_reported_and_the_old_one_kept_data()
    {
        // Each row pairs an error code with the byte count passed to failFileWritesForTesting
        // along with it.
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("bytesWritten");
        QTest::newRow("disk full half way") << ENOSPC << 40;
        QTest::newRow("disk full at once") << ENOSPC << 1;
        QTest::newRow("read-only disk") << EROFS << 0;
        QTest::newRow("folder not writable") << EACCES << 0;
    }

    void node_table_that_cannot_be_written_is_reported_and_the_old_one_kept()
    {
        QFETCH(int, error);
        QFETCH(int, bytesWritten);
        // The system's reason, in the desktop's language ("No space left on device").
        const QString reason = systemReason(error);
        GuiFixture fx;
        // An old table is in place before the window opens, so the test can check it survives the
        // failed write.
        writeFile(fx.file(kWheelNodes), "1=old\r\n");
        auto w = fx.openWindow();
        // Start-up messages are cleared, so the count below sees only the draw's messages.
        fx.messages.takeAll();
        xhc::failFileWritesForTesting(error, static_cast<std::size_t>(bytesWritten));
        drawWheel(*w);

        QCOMPARE(fx.messages.errors.size(), 1);
        QVERIFY2(fx.messages.errors[0].contains(kWheelNodes) && fx.messages.errors[0].contains(reason),
                 qPrintable(fx.messages.errors[0]));
        fx.messages.takeAll();
        // The old bytes must be unchanged and no temporary file left behind: the failed write did
        // not cut the table short.
        QCOMPARE(contents(fx.file(kWheelNodes)), QByteArray("1=old\r\n"));
        QVERIFY(temporaryFiles(fx.dir()).isEmpty());
        // The chart is drawn all the same, and once the disk has room the table is written.
        QVERIFY(w->wheelPage()->chartSurface()->labels()->count() > 0);
        // With the fault removed, a second draw must succeed silently and replace the old table
        // with a new one that still starts with an "N=" line.
        xhc::failFileWritesForTesting(0);
        drawWheel(*w);
        QVERIFY(fx.messages.empty());
        QVERIFY(contents(fx.file(kWheelNodes)).startsWith("1="));
        QVERIFY(contents(fx.file(kWheelNodes)) != QByteArray("1=old\r\n"));
        w->close();
        fx.messages.takeAll();
    }

    void a_folder_in_the_place_of_the_node_table_is_reported_and_left_alone()
    {
        GuiFixture fx;
        // A folder that contains a subfolder stands at the table's name; the subfolder is checked
        // afterwards to show that the folder was neither removed nor replaced.
        QVERIFY(QDir(fx.dir()).mkpath(kWheelNodes + "/inside"));
        auto w = fx.openWindow();
        fx.messages.takeAll();
        drawWheel(*w);
        QCOMPARE(fx.messages.errors.size(), 1);
        QVERIFY2(fx.messages.errors[0].contains(kWheelNodes), qPrintable(fx.messages.errors[0]));
        fx.messages.takeAll();
        QVERIFY(QFileInfo(fx.file(kWheelNodes + "/inside")).isDir());
        QVERIFY(temporaryFiles(fx.dir()).isEmpty());
        w->close();
        fx.messages.takeAll();
    }

    void a_vanished_program_folder_is_reported_and_the_window_keeps_working()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        fx.messages.takeAll();
        // Points the program folder at a path that was never created; the draw must report it once
        // by name.
        w->context().setProgramFolder(fx.file("gone"));
        drawWheel(*w);
        QCOMPARE(fx.messages.errors.size(), 1);
        QVERIFY2(fx.messages.errors[0].contains(QStringLiteral("gone")), qPrintable(fx.messages.errors[0]));
        fx.messages.takeAll();
        useEveryPage(*w, fx.messages, fx.dir());
        w->close();
        fx.messages.takeAll();
    }

    void folders_where_the_files_belong_leave_a_working_window_and_are_not_touched()
    {
        GuiFixture fx;
        // Every fixed-name file is replaced by a folder with a subfolder in it before the window
        // opens.
        for (const QString& name : kProgramFiles)
            QVERIFY(QDir(fx.dir()).mkpath(name + "/inside"));
        auto w = fx.openWindow();
        for (const QString& t : fx.messages.takeAll())
            QVERIFY2(!t.trimmed().isEmpty(), "an empty start-up message");
        useEveryPage(*w, fx.messages, fx.dir());
        w->close();
        fx.messages.takeAll();
        // Destroys the window before the disk check, so whatever happens at close or destruction
        // has already happened.
        w.reset();
        for (const QString& name : kProgramFiles)
            QVERIFY2(QFileInfo(fx.file(name + "/inside")).isDir(), qPrintable(name));
        QVERIFY(temporaryFiles(fx.dir()).isEmpty());
    }

    void a_chart_picture_that_cannot_be_saved_is_reported_and_the_old_one_kept()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        fx.messages.takeAll();
        // Captured by reference: assigning target later changes the path the chooser gives to the
        // next save.
        QString target = fx.file("图.bmp");
        drive::SaveChooser saveAs([&] { return std::optional<QString>(target); });
        int pagesWithSave = 0;
        for (int i = 0; i < w->toolPages()->count(); ++i) {
            showToolPage(*w, i);
            QWidget* page = w->toolPages()->widget(i);
            QAbstractButton* save = nullptr;
            // Chooses the button whose tooltip contains 保存; if several match, the last one is
            // used.
            for (QAbstractButton* b : drive::pressableButtons(page, true))
                if (b->toolTip().contains(QStringLiteral("保存")))
                    save = b;
            if (!save)
                continue;
            ++pagesWithSave;
            target = fx.file("图.bmp");
            // Removed first, so the file read below can only come from this click.
            QFile::remove(target);
            QTest::mouseClick(save, Qt::LeftButton);
            QVERIFY2(fx.messages.empty(), qPrintable(fx.messages.takeAll().join("; ")));
            const QByteArray saved = contents(target);
            // A saved bitmap must begin with the "BM" signature.
            QVERIFY(saved.startsWith("BM"));

            // The failure is switched on only for this one click, so the check of the old picture
            // reads the disk normally.
            xhc::failFileWritesForTesting(ENOSPC, 100);
            QTest::mouseClick(save, Qt::LeftButton);
            xhc::failFileWritesForTesting(0);
            QCOMPARE(fx.messages.errors.size(), 1);
            QVERIFY2(fx.messages.errors[0].contains(systemReason(ENOSPC)),
                     qPrintable(fx.messages.errors[0]));
            fx.messages.takeAll();
            QCOMPARE(contents(target), saved);

            target = fx.file("a folder.BMP");  // saved as "a folder.bmp", a folder here
            // A folder with a subfolder in it stands at the lower-case name the save will use; the
            // save must fail once and leave the folder as it is.
            QVERIFY(QDir(fx.dir()).mkpath("a folder.bmp/inside"));
            QTest::mouseClick(save, Qt::LeftButton);
            QCOMPARE(fx.messages.errors.size(), 1);
            fx.messages.takeAll();
            QVERIFY(QFileInfo(fx.file("a folder.bmp/inside")).isDir());
            QVERIFY(temporaryFiles(fx.dir()).isEmpty());
        }
        // At least three pages must have a save button; otherwise the loop above checked too
        // little.
        QVERIFY(pagesWithSave >= 3);
        w->close();
        fx.messages.takeAll();
    }

    void a_settings_file_that_cannot_be_read_is_not_written_over_at_close()
    {
        GuiFixture fx;
        // Neither UTF-8 nor GBK: whatever it held, the program cannot tell.
        const QByteArray unreadable = QByteArray("[波动法则]\r\nL低点价格=11\r\n") + QByteArray("\x81\x20\xFF\xFE\x80", 5);
        writeFile(fx.file(QStringLiteral("设置.ini")), unreadable);
        auto w = fx.openWindow();
        fx.messages.takeAll();
        // Closing must still succeed, and it must give exactly one message that names the settings
        // file's full path.
        QVERIFY(w->close());
        const QStringList shown = fx.messages.takeAll();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains(fx.file(QStringLiteral("设置.ini"))), qPrintable(shown[0]));
        // The unreadable file must be left byte for byte as it was, not replaced by the settings
        // the window holds.
        QCOMPARE(contents(fx.file(QStringLiteral("设置.ini"))), unreadable);
    }

    void a_full_disk_loses_no_file_and_the_window_still_closes()
    {
        GuiFixture fx;
        // A first session leaves its files; a second runs on a full disk.
        auto w = fx.openWindow();
        useEveryPage(*w, fx.messages, fx.dir());
        w->close();
        w.reset();
        fx.messages.takeAll();
        // Records every file the first session left, so the second session's effect on each one
        // can be checked.
        QMap<QString, QByteArray> before;
        for (const QString& name : QDir(fx.dir()).entryList(QDir::Files))
            before[name] = contents(fx.file(name));

        // The write failure is on from the moment the window opens, so start-up, every page and
        // the close all run against the full disk.
        xhc::failFileWritesForTesting(ENOSPC, 3);
        w = fx.openWindow();
        useEveryPage(*w, fx.messages, fx.dir());
        w->close();
        w.reset();
        for (const QString& t : fx.messages.takeAll())
            QVERIFY2(!t.trimmed().isEmpty(), "an empty message");
        xhc::failFileWritesForTesting(0);

        // Snapshot bitmaps are the program's scratch files, deleted by design at every chart.
        static const QRegularExpression snapshot(QStringLiteral("^[0-9]+\\.bmp$"));
        // Every other file must match its recorded bytes exactly, and no temporary file may
        // remain.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (!snapshot.match(it.key()).hasMatch())
                QVERIFY2(contents(fx.file(it.key())) == it.value(), qPrintable(it.key() + " changed"));
        QVERIFY(temporaryFiles(fx.dir()).isEmpty());
    }
};

QTEST_MAIN(FileFaultsTest)
#include "tst_file_faults.moc"
