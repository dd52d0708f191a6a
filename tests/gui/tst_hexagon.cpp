/*
 * GUI tests of the hexagon page, the sixth tab of TForm5. They cover the learning drawing, the
 * time hexagon and the time-price hexagon, the node tables the last two write to text files, the
 * hints found under chart labels, and ChartPane's label fitting. The helpers in the anonymous
 * namespace drive widgets as a user would: clicking tabs, typing into spin boxes, pickers and
 * combo boxes, and stepping through items with arrow keys. They also read back files and the
 * labels the chart surface holds. Tests that write a table call finishNodeTables on the window
 * after clicking and before reading the file.
 */
#include "GuiTestSupport.h"

#include "annotate/ChartPane.h"
#include "annotate/snapshot_history.h"
#include "app/TForm5.h"
#include "common/ChartSurface.h"
#include "common/QtHelpers.h"
#include "hexagon/HexagonPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// The time hexagon's table goes to kTimeFile and the time-price hexagon's table to kPriceFile,
// both inside the fixture's folder.
const QString kTimeFile = QStringLiteral("时间六角形重要节点.txt");
const QString kPriceFile = QStringLiteral("时间价位六角形重要节点.txt");

// Clicks the centre of the tab's rectangle, so the page changes through the tab bar just as a
// mouse click would change it.
void showPage(TForm5* w, int index)
{
    QTabBar* bar = w->toolPages()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

HexagonPage* openHexagonPage(TForm5* w)
{
    showPage(w, 5);
    return w->hexagonPage();
}

// Ctrl+A selects the current text so the typed digits replace it, and Enter commits the value.
void typeInto(QAbstractSpinBox* box, const QString& text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Enter);
}

// Types the digits of a whole value into a date or time picker; a full section moves on to the
// next one by itself.
void typeInto(QDateTimeEdit* picker, const QString& text)
{
    // Typing starts in the first section of the display format, so a full string such as
    // "20200229" fills every section in order.
    picker->setFocus();
    picker->setSelectedSection(picker->sectionAt(0));  // as a double click on it would
    QTest::keyClicks(picker, text);
    QTest::keyClick(picker, Qt::Key_Enter);
}

void typeInto(QComboBox* combo, const QString& text)
{
    // Works only on an editable box, since lineEdit() returns null otherwise. No Enter is sent, so
    // the text stays as typed.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), text);
}

// Picks an item of a combo box with the arrow keys, as a user would.
void pickItem(QComboBox* combo, int index)
{
    combo->setFocus();
    // As many Up presses as there are items reach the first item from any current index, then
    // index Down presses land on the wanted item.
    for (int j = 0; j < combo->count(); ++j)
        QTest::keyClick(combo, Qt::Key_Up);
    for (int j = 0; j < index; ++j)
        QTest::keyClick(combo, Qt::Key_Down);
}

void click(QWidget* root, const char* name)
{
    QTest::mouseClick(child<QPushButton>(root, name), Qt::LeftButton);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // An unreadable file gives the text "<missing>", so comparisons fail with a visible value
    // instead of an empty array.
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

const std::vector<xhc::ChartLabel>& chartLabels(HexagonPage* page)
{
    // When the surface's labels are not an xhc::LabelList, a static empty vector is returned, so
    // callers always get a valid reference.
    static const std::vector<xhc::ChartLabel> none;
    auto* list = dynamic_cast<const xhc::LabelList*>(page->chartSurface()->labels());
    return list ? list->labels : none;
}

QString hintUnder(HexagonPage* page, long long number)
{
    // Labels are numbered from 1 in stored order, so number n is index n − 1. at() throws for a
    // number past the end.
    const xhc::Rect r = chartLabels(page).at(static_cast<std::size_t>(number - 1)).rect;
    // The hint is looked up at the centre of the label's rectangle, and an empty string means
    // there is no hint there.
    auto label = page->chartSurface()->hintAt(QPoint(r.left + r.width / 2, r.top + r.height / 2));
    return label ? QString::fromStdString(label->hint) : QString();
}

// With XHC_SHOTS set to a folder, the charts drawn here are also saved as pictures.
void saveShot(QWidget* w, const QByteArray& name)
{
    const QString dir = qEnvironmentVariable("XHC_SHOTS");
    if (!dir.isEmpty())
        w->grab().save(QDir(dir).filePath(QString::fromUtf8(name) + ".png"));
}

}  // namespace

class HexagonPageTest : public QObject {
    Q_OBJECT
private slots:
    void learning_drawing_has_numbers_angles_and_no_node_table()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        HexagonPage* page = openHexagonPage(w.get());
        click(page, "btn19");
        // For eight rings there are 216 = 3 × 8 × 9 numbers plus 12 captions, and the last caption
        // is "330°".
        QCOMPARE(chartLabels(page).size(), std::size_t(216 + 12));
        QCOMPARE(page->chartSurface()->labels()->count(), 216 + 12);
        // There are six lines per ring for eight rings, plus six more: 8 × 6 + 6 = 54.
        QCOMPARE(page->chartSurface()->scene().lines.size(), std::size_t(8 * 6 + 6));
        QCOMPARE(chartLabels(page).back().text, std::string("330°"));
        QVERIFY(page->chartSurface()->isVisible());
        QVERIFY(!child<QWidget>(page, "img4")->isVisible());
        // The learning drawing writes no node table and puts no hint under number 1.
        QVERIFY(!QFile::exists(fx.file(kTimeFile)));
        QVERIFY(hintUnder(page, 1).isEmpty());
        saveShot(w.get(), "hexagon_learning_8");

        // Drawing again replaces the labels instead of adding to them.
        typeInto(child<QSpinBox>(page, "se1"), "9");
        // For nine rings the count is 270 = 3 × 9 × 10 numbers plus the same 12 captions, so the
        // old labels were not kept.
        click(page, "btn19");
        QCOMPARE(chartLabels(page).size(), std::size_t(270 + 12));
        QVERIFY(child<QPushButton>(page, "btn19")->isEnabled());
        QVERIFY(fx.messages.empty());
    }

    void time_hexagon_writes_its_node_table_and_hints_data()
    {
        // The columns are the rings, a time typed as hhmmss, whether the period button rb4 is
        // used, a unit index for cbb9 or the period text for cbb8, one node with its expected
        // hint, and the number of lines in the table.
        QTest::addColumn<int>("rings");
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("period");
        QTest::addColumn<QString>("choice");  // unit item index or period text
        QTest::addColumn<long long>("node");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("lines");
        // One ring of days gives 6 lines. Node 1's hint is the day after 2017/3/21, written with a
        // trailing space.
        QTest::newRow("one ring of days") << 1 << "000000" << false << "2" << 1LL << "17-3-22 " << 6;
        QTest::newRow("days ignore the time of day")
            << 3 << "182015" << false << "2" << 8LL << "17-3-29 " << 24;
        QTest::newRow("four minutes from the time of day")
            << 2 << "182015" << false << "0" << 6LL << "17-3-21  18:44:15" << 18;
        QTest::newRow("years") << 2 << "000000" << false << "5" << 12LL << "2029" << 18;
        QTest::newRow("one year over eight rings")
            << 8 << "000000" << true << "1" << 216LL << "18-3-21 " << 72;
        QTest::newRow("typed period") << 1 << "000000" << true << "12.5" << 6LL << "29-9-16 " << 6;
    }

    void time_hexagon_writes_its_node_table_and_hints()
    {
        QFETCH(int, rings);
        QFETCH(QString, time);
        QFETCH(bool, period);
        QFETCH(QString, choice);
        QFETCH(long long, node);
        QFETCH(QString, hint);
        QFETCH(int, lines);
        GuiFixture fx;
        auto w = fx.openWindow();
        HexagonPage* page = openHexagonPage(w.get());
        typeInto(child<QSpinBox>(page, "se2"), QString::number(rings));
        typeInto(child<QDateTimeEdit>(page, "rzdtmpckr5"), time);
        if (period) {
            QTest::mouseClick(child<QRadioButton>(page, "rb4"), Qt::LeftButton);
            typeInto(child<QComboBox>(page, "cbb8"), choice);
        } else {
            pickItem(child<QComboBox>(page, "cbb9"), choice.toInt());
        }
        click(page, "btn12");
        finishNodeTables(*w);

        const QByteArray table = readFile(fx.file(kTimeFile));
        // The table has exactly `lines` CRLF-ended lines and ends with one.
        QCOMPARE(table.count("\r\n"), lines);
        QVERIFY(table.endsWith("\r\n"));
        const QByteArray line = QByteArray::number(node) + "=" + hint.toUtf8() + "\r\n";
        // Matching at the start or right after a newline keeps "12=" from being found inside
        // "112=".
        QVERIFY2(table.startsWith(line) || table.contains("\n" + line), table.constData());
        QCOMPARE(hintUnder(page, node), hint);
        // n rings hold 3n(n+1) numbers, for example 18 for two rings and 216 for eight.
        QCOMPARE(chartLabels(page).size(), std::size_t(3 * rings * (rings + 1)));
        // Each checked node is drawn in red.
        QCOMPARE(chartLabels(page).at(node - 1).textColor, xhc::colors::red);
        QVERIFY(child<QPushButton>(page, "btn12")->isEnabled());
        QVERIFY(fx.messages.empty());
    }

    void time_hexagon_hints_only_the_nodes()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        HexagonPage* page = openHexagonPage(w.get());
        typeInto(child<QSpinBox>(page, "se2"), "4");
        click(page, "btn12");
        finishNodeTables(*w);
        // The first 31 bytes are the 21-byte first line plus the first 10 bytes of the second:
        // four minutes after midnight, then the date of node 2.
        QCOMPARE(QString::fromLatin1(readFile(fx.file(kTimeFile)).left(31)),
                 QStringLiteral("1=17-3-21  00:04:00\r\n2=17-3-21 "));
        QCOMPARE(hintUnder(page, 19), QString());  // ring 3, first number: no node
        // Number 21 on ring 3 is a node and shows its time, while 19 shows none.
        QCOMPARE(hintUnder(page, 21), QStringLiteral("17-3-21  01:24:00"));
        // Label 19's showHint flag is set even though no hint text was found under it.
        QVERIFY(chartLabels(page).at(18).showHint);
        saveShot(w.get(), "hexagon_time_4");
        QVERIFY(fx.messages.empty());
    }

    void an_invalid_period_is_reported_once_and_keeps_the_old_table()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        HexagonPage* page = openHexagonPage(w.get());
        // A previous table is written first, so the check can see that a refused period leaves the
        // file as it was.
        QFile old(fx.file(kTimeFile));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("1=old\r\n");
        old.close();
        QTest::mouseClick(child<QRadioButton>(page, "rb4"), Qt::LeftButton);
        typeInto(child<QComboBox>(page, "cbb8"), "abc");
        click(page, "btn12");
        finishNodeTables(*w);
        // The bad period text is reported once, using the parser's wording.
        QCOMPARE(fx.messages.takeAll(),
                 QStringList{QStringLiteral("'abc' is not a valid floating point value")});
        QCOMPARE(readFile(fx.file(kTimeFile)), QByteArray("1=old\r\n"));
        QVERIFY(!chartLabels(page).empty());
        QVERIFY(hintUnder(page, 1).isEmpty());
        QVERIFY(child<QPushButton>(page, "btn12")->isEnabled());

        // The page stays usable: a valid period works at once.
        typeInto(child<QComboBox>(page, "cbb8"), "1");
        // The very next valid period writes a table dated from 2017, with no reset of the page in
        // between.
        click(page, "btn12");
        finishNodeTables(*w);
        QVERIFY(readFile(fx.file(kTimeFile)).startsWith("1=17-"));
        QVERIFY(fx.messages.empty());
    }

    void a_unit_typed_outside_the_list_writes_an_empty_table()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        HexagonPage* page = openHexagonPage(w.get());
        // "2" is typed into the box rather than picked as an item. The table then comes out empty,
        // and no message is raised.
        typeInto(child<QComboBox>(page, "cbb9"), "2");
        click(page, "btn12");
        finishNodeTables(*w);
        QCOMPARE(readFile(fx.file(kTimeFile)), QByteArray());
        QVERIFY(hintUnder(page, 1).isEmpty());
        QVERIFY(fx.messages.empty());
    }

    void time_price_hexagon_writes_prices_data()
    {
        // The columns are the rings, the start spin value, whether chk6 counts down, and the
        // expected head and tail of the table.
        QTest::addColumn<int>("rings");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("one ring from 0") << 1 << 0 << false << QByteArray("1=1\r\n2=2\r\n")
                                         << QByteArray("5=5\r\n6=6\r\n");
        // Number n holds start ± n. From 2023 upward, number 18 is 2041.
        QTest::newRow("two rings from 2023") << 2 << 2023 << false << QByteArray("1=2024\r\n")
                                             << QByteArray("17=2040\r\n18=2041\r\n");
        // Counting down from 100, number 21 is 79. The tail lists only every third number from 18
        // onward.
        QTest::newRow("three rings down from 100")
            << 3 << 100 << true << QByteArray("1=99\r\n")
            << QByteArray("18=82\r\n21=79\r\n24=76\r\n27=73\r\n30=70\r\n33=67\r\n36=64\r\n");
        // Prices go below zero without stopping: 10 − 18 = −8.
        QTest::newRow("below zero") << 2 << 10 << true << QByteArray("1=9\r\n")
                                    << QByteArray("12=-2\r\n13=-3\r\n14=-4\r\n15=-5\r\n16=-6\r\n17=-7\r\n18=-8\r\n");
    }

    void time_price_hexagon_writes_prices()
    {
        QFETCH(int, rings);
        QFETCH(int, start);
        QFETCH(bool, down);
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, tail);
        GuiFixture fx;
        auto w = fx.openWindow();
        HexagonPage* page = openHexagonPage(w.get());
        typeInto(child<QSpinBox>(page, "se3"), QString::number(rings));
        typeInto(child<QSpinBox>(page, "se4"), QString::number(start));
        if (down)
            QTest::mouseClick(child<QCheckBox>(page, "chk6"), Qt::LeftButton);
        click(page, "btn21");
        finishNodeTables(*w);
        saveShot(w.get(), "hexagon_price_" + QByteArray(QTest::currentDataTag()).replace(' ', '_'));
        const QByteArray table = readFile(fx.file(kPriceFile));
        QVERIFY2(table.startsWith(head) && table.endsWith(tail), table.constData());
        const auto& labels = chartLabels(page);
        // The chart holds 3n(n+1) numbers plus 12 month captions.
        QCOMPARE(labels.size(), std::size_t(3 * rings * (rings + 1) + 12));
        // The hint under number 1 is start − 1 when counting down and start + 1 otherwise.
        QCOMPARE(hintUnder(page, 1), QString::number(down ? start - 1 : start + 1));
        // The last label is the "21/2" month caption, which carries no hint.
        QCOMPARE(labels.back().text, std::string("21/2"));  // month labels have no hint
        QVERIFY(labels.back().hint.empty());
        QVERIFY(fx.messages.empty());
    }

    void a_node_table_that_cannot_be_written_is_reported_and_the_hints_stay()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        HexagonPage* page = openHexagonPage(w.get());
        QVERIFY(QDir(fx.dir()).mkdir(kPriceFile));  // a folder where the file should go
        // The folder makes the write fail. Exactly one error results, and it names the file.
        click(page, "btn21");
        finishNodeTables(*w);
        QCOMPARE(fx.messages.errors.size(), 1);
        QVERIFY2(fx.messages.errors.front().contains(kPriceFile), qPrintable(fx.messages.errors.front()));
        fx.messages.takeAll();
        // Hints are still set, and with the start at its initial value the hint under 3 is "3".
        QCOMPARE(hintUnder(page, 3), QStringLiteral("3"));
        QVERIFY(child<QPushButton>(page, "btn21")->isEnabled());
    }

    void leaving_the_page_keeps_the_chart_and_deletes_the_snapshots()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        HexagonPage* page = openHexagonPage(w.get());
        click(page, "btn19");
        // Three snapshot files are created empty in the fixture's folder, and the history is
        // advanced 7 times.
        for (const char* name : {"0.bmp", "7.bmp", "20.bmp"}) {
            QFile f(fx.file(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        xhc::SnapshotHistory& history = page->chartImage()->history();
        for (int i = 0; i < 7; ++i)
            history.advance();
        const long long labels = page->chartSurface()->labels()->count();
        QVERIFY(labels > 0);
        // Switching to tab 0 keeps the chart's labels and scene as they were. It resets the
        // snapshot counter to 0 and removes the .bmp files checked below.
        showPage(w.get(), 0);
        QVERIFY(!chartLabels(page).empty());
        QVERIFY(!page->chartSurface()->isEmpty());
        QCOMPARE(page->chartSurface()->labels()->count(), labels);
        QCOMPARE(history.counter(), 0);
        QVERIFY(!QFile::exists(fx.file("0.bmp")));
        QVERIFY(!QFile::exists(fx.file("20.bmp")));
        QVERIFY(fx.messages.empty());
    }

    void the_label_size_is_shared_with_the_wheel_and_sizes_the_chart()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        HexagonPage* page = openHexagonPage(w.get());
        // The spin box sets the page's labelHeight, which the drawing then uses for both label
        // fonts and ring spacing.
        typeInto(child<QSpinBox>(page, "se11"), "20");
        QCOMPARE(page->labelHeight(), 20);
        click(page, "btn19");
        // e = 56: ring 1's 0° vertex lies 56 right of the centre.
        const xhc::ChartLine& ring1 = page->chartSurface()->scene().lines.at(1);
        QCOMPARE(ring1.to.x - page->chartSurface()->width() / 2, 56);
        QCOMPARE(chartLabels(page).front().fontHeight, 20);
        QVERIFY(fx.messages.empty());
    }

    void the_two_mode_buttons_take_turns()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        HexagonPage* page = openHexagonPage(w.get());
        auto* rb3 = child<QRadioButton>(page, "rb3");
        auto* rb4 = child<QRadioButton>(page, "rb4");
        // rb3 starts checked.
        QVERIFY(rb3->isChecked());
        QTest::mouseClick(rb4, Qt::LeftButton);
        QVERIFY(rb4->isChecked() && !rb3->isChecked());
        // A character typed on the other button leaves it cleared; Space then selects it.
        rb3->setFocus();
        QTest::keyClick(rb3, Qt::Key_X);
        QVERIFY(rb4->isChecked() && !rb3->isChecked());
        QTest::keyClick(rb3, Qt::Key_Space);
        QVERIFY(rb3->isChecked() && !rb4->isChecked());
        QVERIFY(fx.messages.empty());
    }

    void the_two_start_pickers_share_one_instant()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        HexagonPage* page = openHexagonPage(w.get());
        auto* date = child<QDateTimeEdit>(page, "rzdtmpckr4");
        auto* time = child<QDateTimeEdit>(page, "rzdtmpckr5");
        typeInto(time, "093000");
        // Setting the time picker to 09:30 moves the date picker to the same instant.
        QCOMPARE(date->dateTime(), QDateTime(QDate(2017, 3, 21), QTime(9, 30), Qt::UTC));
        // 2020-02-29 is a leap day. Setting the date keeps 09:30 in the time picker.
        typeInto(date, "20200229");
        QCOMPARE(time->dateTime(), QDateTime(QDate(2020, 2, 29), QTime(9, 30), Qt::UTC));
        click(page, "btn12");
        finishNodeTables(*w);
        // The first node is four minutes after the shared start, just as the default start gives
        // 00:04:00.
        QVERIFY(readFile(fx.file(kTimeFile)).startsWith("1=20-2-29  09:34:00\r\n"));
        QVERIFY(fx.messages.empty());
    }

    // Chart labels are fitted from widths kept per font; they must be what a layout of the
    // text measures, for the numbers of the largest charts and the captions, in every size,
    // the first time and again.
    void fitted_labels_are_exactly_as_wide_as_their_laid_out_text()
    {
        GuiFixture fx;
        std::vector<xhc::ChartLabel> labels;
        // Builds a label with only its text and font height set, so the fitting fills in its
        // rectangle.
        const auto add = [&](std::string text, int height) {
            xhc::ChartLabel label;
            label.text = std::move(text);
            label.fontHeight = height;
            labels.push_back(std::move(label));
        };
        for (int height = 3; height <= 30; ++height) {
            // Heights 3 to 30 each get the numbers 0 to 3000, every one for even heights and every
            // seventh for odd ones. Captions include a two-line text and an empty one.
            for (int n = 0; n <= 3000; n += height % 2 ? 7 : 1)
                add(std::to_string(n), height);
            for (const char* caption : {"1111", "007", "90°", "春分", "12月", "1/1", "3.14",
                                        "-5", "12\n345", ""})
                add(caption, height);
        }
        // Each pass fits a fresh copy of the labels, so the second pass runs with the widths kept
        // from the first.
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<xhc::ChartLabel> fitted = labels;
            ChartPane::fitLabelsToText(fitted);
            for (const xhc::ChartLabel& l : fitted) {
                const QFontMetrics metrics(chartFont(l.fontHeight));
                // The fitted width must equal the font's horizontalAdvance of the text, with at
                // least 1, which is what an empty caption gets. The height must equal the font's
                // line height.
                QCOMPARE(l.rect.width, std::max(1, metrics.horizontalAdvance(qs(l.text))));
                QCOMPARE(l.rect.height, metrics.height());
            }
        }
        QVERIFY(fx.messages.empty());
    }
};

QTEST_MAIN(HexagonPageTest)
#include "tst_hexagon.moc"
