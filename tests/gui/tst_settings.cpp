/*
 * Checks how the window loads and saves its settings file 设置.ini in the fixture's folder. The
 * cases are defaults on a first run, every field kept across a close and reopen, a GBK-encoded
 * file with CRLF lines, a file with a long run of generated bytes, and a settings name already
 * taken by a folder. Closing the window is what writes the file, so each test closes the first
 * window before opening a second one or reading the bytes. toGbk builds GBK input with iconv, so
 * the loader sees bytes in that encoding rather than UTF-8.
 */
#include "GuiTestSupport.h"

#include "app/TForm5.h"
#include "hexagon/HexagonPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <iconv.h>

namespace {

template <typename T>
T* find(TForm5& w, const char* name)
{
    return child<T>(&w, name);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // On failure QVERIFY returns only from this helper. The test is marked failed, but the caller
    // keeps running.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray toGbk(const QString& text)
{
    QByteArray in = text.toUtf8();
    // For text GBK can hold, no character needs more GBK bytes than UTF-8 bytes, so twice the
    // input size plus 16 leaves ample room.
    QByteArray out(in.size() * 2 + 16, '\0');
    iconv_t cd = iconv_open("GBK", "UTF-8");
    char* inp = in.data();
    size_t inLeft = in.size();
    char* outp = out.data();
    size_t outLeft = out.size();
    // iconv moves inp and outp forward and counts down inLeft and outLeft as it converts.
    iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    // Trims the buffer to the bytes written: the full size less what iconv left unused.
    out.resize(out.size() - int(outLeft));
    return out;
}

}  // namespace

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void first_run_uses_the_defaults_and_closing_writes_the_file()
    {
        GuiFixture fx;
        {
            // The window lives only inside this block, so it is gone before the file is checked.
            auto w = fx.openWindow();
            QCOMPARE(find<QLineEdit>(*w, "rzdt1")->text(), QStringLiteral("10"));
            QCOMPARE(find<QLineEdit>(*w, "rzdt2")->text(), QStringLiteral("10"));
            QCOMPARE(find<QLineEdit>(*w, "rzdt4")->text(), QStringLiteral("10"));
            QCOMPARE(find<QLineEdit>(*w, "rzdt3")->text(), QStringLiteral("20"));
            QCOMPARE(find<QComboBox>(*w, "cbb10")->currentText(), QStringLiteral("天"));
            QCOMPARE(find<QSpinBox>(*w, "se112")->value(), 6);
            QCOMPARE(find<QSpinBox>(*w, "se2")->value(), 1);
            QCOMPARE(find<QDateTimeEdit>(*w, "rzdtmpckr1")->date(), QDate(2017, 3, 21));
            // On this first run, closing is what writes the settings file.
            w->close();
        }
        QVERIFY(QFile::exists(fx.file(QStringLiteral("设置.ini"))));
        QVERIFY(fx.messages.empty());
    }

    void every_page_value_survives_a_restart()
    {
        GuiFixture fx;
        {
            auto w = fx.openWindow();
            find<QLineEdit>(*w, "rzdt1")->setText(QStringLiteral("12.5"));
            find<QLineEdit>(*w, "rzdt3")->setText(QStringLiteral("30"));
            // Clicking rb2 unchecks rb1, and the reload checks both, so the pair must come back as
            // one choice.
            find<QRadioButton>(*w, "rb2")->click();
            find<QComboBox>(*w, "cbb3")->setCurrentIndex(5);
            find<QComboBox>(*w, "cbb2")->setCurrentIndex(3);
            // The two pickers are set separately, yet after the reload each holds both 2024-11-18
            // and 9:30, so they are saved as one moment.
            find<QDateTimeEdit>(*w, "rzdtmpckr1")->setDate(QDate(2024, 11, 18));
            find<QDateTimeEdit>(*w, "rzdtmpckr2")->setTime(QTime(9, 30, 0));
            find<QCheckBox>(*w, "chk1")->setChecked(true);
            find<QSpinBox>(*w, "se1")->setValue(12);
            find<QSpinBox>(*w, "se2")->setValue(4);
            find<QRadioButton>(*w, "rb4")->click();
            find<QSpinBox>(*w, "se3")->setValue(3);
            find<QSpinBox>(*w, "se4")->setValue(250);
            find<QSpinBox>(*w, "se11")->setValue(14);
            find<QSpinBox>(*w, "se6")->setValue(5);
            find<QSpinBox>(*w, "se7")->setValue(77);
            find<QSpinBox>(*w, "se12")->setValue(20);
            // cbb10 is set through its edit text, not by choosing an item index.
            find<QComboBox>(*w, "cbb10")->setEditText(QStringLiteral("周"));
            find<QDateTimeEdit>(*w, "rzdtmpckr8")->setDate(QDate(2020, 2, 29));
            find<QSpinBox>(*w, "se5")->setValue(9);
            find<QSpinBox>(*w, "se8")->setValue(950);
            find<QSpinBox>(*w, "se10")->setValue(3);
            find<QSpinBox>(*w, "se9")->setValue(7);
            find<QSpinBox>(*w, "se112")->setValue(11);
            w->close();
        }
        auto w = fx.openWindow();
        QCOMPARE(find<QLineEdit>(*w, "rzdt1")->text(), QStringLiteral("12.5"));
        QCOMPARE(find<QLineEdit>(*w, "rzdt3")->text(), QStringLiteral("30"));
        QVERIFY(find<QRadioButton>(*w, "rb2")->isChecked());
        QVERIFY(!find<QRadioButton>(*w, "rb1")->isChecked());
        QCOMPARE(find<QComboBox>(*w, "cbb3")->currentIndex(), 5);
        QCOMPARE(find<QComboBox>(*w, "cbb2")->currentIndex(), 3);
        for (const char* picker : {"rzdtmpckr1", "rzdtmpckr2"}) {
            QCOMPARE(find<QDateTimeEdit>(*w, picker)->date(), QDate(2024, 11, 18));
            QCOMPARE(find<QDateTimeEdit>(*w, picker)->time(), QTime(9, 30, 0));
        }
        QVERIFY(find<QCheckBox>(*w, "chk1")->isChecked());
        QCOMPARE(find<QSpinBox>(*w, "se1")->value(), 12);
        QCOMPARE(find<QSpinBox>(*w, "se2")->value(), 4);
        QVERIFY(find<QRadioButton>(*w, "rb4")->isChecked());
        QVERIFY(!find<QRadioButton>(*w, "rb3")->isChecked());
        QCOMPARE(find<QSpinBox>(*w, "se3")->value(), 3);
        QCOMPARE(find<QSpinBox>(*w, "se4")->value(), 250);
        QCOMPARE(find<QSpinBox>(*w, "se11")->value(), 14);
        // After loading, the hexagon page's label height follows se11, not just the spin box.
        QCOMPARE(w->hexagonPage()->labelHeight(), 14);
        QCOMPARE(find<QSpinBox>(*w, "se6")->value(), 5);
        QCOMPARE(find<QSpinBox>(*w, "se7")->value(), 77);
        QCOMPARE(find<QSpinBox>(*w, "se12")->value(), 20);
        QCOMPARE(find<QComboBox>(*w, "cbb10")->currentText(), QStringLiteral("周"));
        QCOMPARE(find<QDateTimeEdit>(*w, "rzdtmpckr8")->date(), QDate(2020, 2, 29));
        QCOMPARE(find<QSpinBox>(*w, "se5")->value(), 9);
        QCOMPARE(find<QSpinBox>(*w, "se8")->value(), 950);
        QCOMPARE(find<QSpinBox>(*w, "se10")->value(), 3);
        QCOMPARE(find<QSpinBox>(*w, "se9")->value(), 7);
        QCOMPARE(find<QSpinBox>(*w, "se112")->value(), 11);
        QVERIFY(fx.messages.empty());
    }

    void a_file_from_a_chinese_windows_system_loads()
    {
        GuiFixture fx;
        // The text has CRLF line ends, a slash date and a dash date, a non-numeric font height and
        // an over-large cycle count, all read from GBK bytes.
        const QString text = QStringLiteral(
            "[波动法则]\r\nL低点价格=15.5\r\n[周期理论]\r\n起始日期=2017/3/21\r\n起始时间=9:30:00\r\n"
            "循环单位index=2\r\n[矩阵]\r\n单位=月\r\n字体大小=20\r\n起始日期=2016-01-31\r\n"
            "[江恩六角形]\r\nziti-heigt_liujiao=abc\r\ntime循环数=99\r\n");
        writeFile(fx.file(QStringLiteral("设置.ini")), toGbk(text));
        auto w = fx.openWindow();
        QCOMPARE(find<QLineEdit>(*w, "rzdt1")->text(), QStringLiteral("15.5"));
        QCOMPARE(find<QDateTimeEdit>(*w, "rzdtmpckr2")->time(), QTime(9, 30, 0));
        QCOMPARE(find<QDateTimeEdit>(*w, "rzdtmpckr1")->date(), QDate(2017, 3, 21));
        // 循环单位index=2 sets cbb1's index directly.
        QCOMPARE(find<QComboBox>(*w, "cbb1")->currentIndex(), 2);
        QCOMPARE(find<QComboBox>(*w, "cbb10")->currentText(), QStringLiteral("月"));
        QCOMPARE(find<QSpinBox>(*w, "se112")->value(), 14);  // clamped to the maximum
        QCOMPARE(find<QDateTimeEdit>(*w, "rzdtmpckr8")->date(), QDate(2016, 1, 31));
        QCOMPARE(find<QSpinBox>(*w, "se11")->value(), 10);   // not a number: design value
        QCOMPARE(find<QSpinBox>(*w, "se2")->value(), 30);
        QVERIFY(fx.messages.empty());
        w->close();
        // Written back in the file's own encoding, with the dates in the fixed form.
        QFile f(fx.file(QStringLiteral("设置.ini")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Finding the GBK bytes of this line shows the file was not rewritten as UTF-8.
        QVERIFY(bytes.contains(toGbk(QStringLiteral("起始日期=2017/3/21"))));
    }

    void broken_files_load_what_they_can_without_a_box()
    {
        GuiFixture fx;
        // A readable section followed by 4096 generated bytes, zeros included, that the loader
        // must get through.
        QByteArray junk(4096, '\0');
        for (int i = 0; i < junk.size(); ++i)
            junk[i] = char((i * 7919) & 0xFF);
        writeFile(fx.file(QStringLiteral("设置.ini")),
                  QByteArray("[波动法则]\nL低点价格=11\n") + junk);
        auto w = fx.openWindow();
        // se112 keeps its default of 6 and no message box appears.
        QCOMPARE(find<QSpinBox>(*w, "se112")->value(), 6);
        QVERIFY(fx.messages.empty());
    }

    void a_settings_file_that_cannot_be_written_is_reported_once_and_the_window_closes()
    {
        GuiFixture fx;
        // A folder with the settings file's name means reading finds no file and writing it fails.
        QVERIFY(QDir(fx.dir()).mkdir(QStringLiteral("设置.ini")));
        auto w = fx.openWindow();
        QVERIFY(fx.messages.empty());
        // close still returns true: the failure is reported but does not keep the window open.
        QVERIFY(w->close());
        const QStringList shown = fx.messages.takeAll();
        // Exactly one message, naming the file that could not be saved.
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().contains(QStringLiteral("设置.ini")));
        // shichang is still written, so a failure on one file does not stop the rest of the save.
        QVERIFY(QFile::exists(fx.file(QStringLiteral("shichang"))));
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs each private slot in turn.
QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
