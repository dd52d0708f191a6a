// Files that must come through a session whole: a GBK list after a delete, a "设置.ini" cut
// short inside a character, a "删除市场" killed between its two writes, pipes in the place
// of the list and parameter files.
#include "GuiTestSupport.h"
#include "grid_test_helpers.h"

#include "app/TForm5.h"
#include "common/text_file.h"
#include "grids/SquarePage.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include <cerrno>
#include <sys/stat.h>

namespace {

QByteArray gbk(const char* utf8)
{
    return QByteArray::fromStdString(xhc::encodeText(utf8, xhc::TextEncoding::Gbk));
}

} // namespace

class FileSurvivalTest : public QObject {
    Q_OBJECT
private slots:
    void a_gbk_list_reads_back_the_same_names_after_a_delete()
    {
        GuiFixture fx;
        // The list is written before the first window opens, so that start reads a GBK file it did
        // not create itself.
        writeAll(fullPath("shichang"), gbk("上证指数\r\n茅台\r\n铜\r\n"));
        {
            // The inner scope closes this window before the next one opens, so the second start
            // sees only what the first one saved.
            auto w = fx.openWindow();
            SquarePage* page = showSquare(w.get());
            QCOMPARE(items(page->marketBox()), (QStringList{"上证指数", "茅台", "铜"}));
            pickMarket(page->marketBox(), 0);
            // Index 0 was picked first, so the menu item N1 deletes "上证指数" and the list has to be
            // saved again without it.
            deleteByMenu(page->marketBox(), "N1");
            w->close();
        }
        auto w = fx.openWindow();
        // The second start must decode the two remaining names as the same text, which shows the
        // list written after the delete still reads back correctly.
        QCOMPARE(items(showSquare(w.get())->marketBox()), (QStringList{"茅台", "铜"}));
        QVERIFY(fx.messages.empty());
    }

    void a_settings_file_cut_inside_a_character_keeps_its_text()
    {
        GuiFixture fx;
        {
            auto w = fx.openWindow();
            child<QLineEdit>(w.get(), "rzdt1")->setText(QStringLiteral("12.5"));
            w->close();
        }
        QByteArray bytes = readAll(fullPath("设置.ini"));
        // "[矩阵]" is UTF-8 with three bytes for each Chinese character. Truncating at section + 2
        // keeps "[" and only the first byte of "矩", so the file ends partway through a character.
        const qsizetype section = bytes.indexOf(QStringLiteral("[矩阵]").toUtf8());
        // A positive index means text comes before the section, and the startsWith check below
        // relies on that text surviving.
        QVERIFY(section > 0);
        bytes.truncate(section + 2);  // inside "矩"
        writeAll(fullPath("设置.ini"), bytes);
        {
            auto w = fx.openWindow();
            // The value saved in the earlier section still loads from the cut file.
            QCOMPARE(child<QLineEdit>(w.get(), "rzdt1")->text(), QStringLiteral("12.5"));
            w->close();
        }
        // After the next close the file must be valid UTF-8 again. It must start with the saved
        // value and hold the "[矩阵]" header exactly once, so the broken tail was neither kept nor
        // repeated.
        const QByteArray after = readAll(fullPath("设置.ini"));
        QVERIFY(xhc::isValidUtf8(after.toStdString()));
        QVERIFY2(after.startsWith(QStringLiteral("[波动法则]\r\nL低点价格=12.5\r\n").toUtf8()),
                 after.left(60).constData());
        QCOMPARE(after.count(QStringLiteral("[矩阵]").toUtf8()), 1);
        QVERIFY(fx.messages.empty());
    }

    // The state a kill leaves between the two writes of "删除市场": the inputs moved up and
    // the deletion noted, the list not yet written. The next start completes it.
    void a_delete_killed_between_its_writes_is_completed_at_the_next_start()
    {
        GuiFixture fx;
        writeAll(fullPath("shichang"), "A\r\nB\r\nC\r\n");
        // The parameters already sit one place up (0点位=200, 1点位=300) and a 删除中 note names A, while
        // the list still holds A. This is the state the comment above describes.
        writeAll(fullPath("Saveshichangcans.ini"),
                 QStringLiteral("[江恩四方形]\r\n0点位=200\r\n1点位=300\r\n删除中=0|3|A\r\n").toUtf8());
        {
            auto w = fx.openWindow();
            SquarePage* page = showSquare(w.get());
            // Opening completes the delete: A leaves both the box and the rewritten list, and the
            // note is removed from the parameter file.
            QCOMPARE(items(page->marketBox()), (QStringList{"B", "C"}));
            QCOMPARE(readAll(fullPath("shichang")), QByteArray("B\r\nC\r\n"));
            QVERIFY(!readAll(fullPath("Saveshichangcans.ini")).contains("删除中"));
            pickMarket(page->marketBox(), 0);
            // B is now index 0 and gets 200, the input that was moved up before the kill.
            QCOMPARE(page->startPriceEdit()->text(), QStringLiteral("200"));
            w->close();
        }
        // A note whose list was written already is only dropped.
        writeAll(fullPath("Saveshichangcans.ini"),
                 QStringLiteral("[江恩四方形]\r\n0点位=300\r\n删除中=0|3|B\r\n").toUtf8());
        // The list already lacks A and still holds B, so this start only removes the note and
        // deletes no second market.
        auto w = fx.openWindow();
        QCOMPARE(items(showSquare(w.get())->marketBox()), (QStringList{"B", "C"}));
        QVERIFY(!readAll(fullPath("Saveshichangcans.ini")).contains("删除中"));
        QVERIFY(fx.messages.empty());
    }

    void a_settings_file_that_cannot_be_written_is_reported_with_the_reason()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        // Only writes made while close saves are made to fail with ENOSPC. The hook is reset with
        // 0 before the messages are read.
        xhc::failFileWritesForTesting(ENOSPC, 1);
        w->close();
        xhc::failFileWritesForTesting(0);
        const QStringList errors = fx.messages.takeAll();
        QVERIFY(!errors.isEmpty());
        // The report gives the full path of "设置.ini" in the current directory, followed by the
        // program's own text and the system's wording for ENOSPC.
        QCOMPARE(errors[0], "无法写入文件 \"" + QDir::current().filePath(QStringLiteral("设置.ini")) +
                                "\"：磁盘空间不足 (" + systemReason(ENOSPC) + ")");
    }

    void pipes_in_place_of_the_files_are_reported_and_never_waited_on()
    {
        GuiFixture fx;
        // Named pipes stand where the list and the parameter file go. Opening a FIFO for reading
        // can block until a writer appears, so the test would hang if the program waited on either
        // one.
        for (const char* name : {"shichang", "Saveshichangcans.ini"})
            QCOMPARE(::mkfifo(QFile::encodeName(fullPath(name)).constData(), 0600), 0);
        auto w = fx.openWindow();
        const QStringList atStart = fx.messages.takeAll();
        // There is one report at start even though both files are pipes.
        QCOMPARE(atStart.size(), 1);
        QVERIFY2(atStart[0].contains(QStringLiteral("不是普通文件")), qPrintable(atStart[0]));
        SquarePage* page = showSquare(w.get());
        pickMarket(page->marketBox(), 1);
        QVERIFY(fx.messages.empty());
        // btn10 reaches the parameter file again and yields exactly one read report that names it.
        click(child<QPushButton>(page, "btn10"));
        const QStringList atStore = fx.messages.takeAll();
        QCOMPARE(atStore.size(), 1);
        QVERIFY2(atStore[0].startsWith("无法读取文件 \"" + fullPath("Saveshichangcans.ini") + "\"：不是普通文件"),
                 qPrintable(atStore[0]));
        w->close();
        QVERIFY(fx.messages.empty());
        // After close both paths are still FIFOs, so the program neither replaced nor removed
        // them.
        for (const char* name : {"shichang", "Saveshichangcans.ini"}) {
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(fullPath(name)).constData(), &st), 0);
            QVERIFY(S_ISFIFO(st.st_mode));
        }
    }
};

QTEST_MAIN(FileSurvivalTest)
#include "tst_file_survival.moc"

