/*
 * Exercises the 169-cell square page. It checks the spiral numbers, fixed colours and layout it
 * starts with, the price square from a start and a step (btn10), and the time square from a start
 * moment, unit and interval (btn25). It also covers the single font size chosen for all cells, the
 * Fibonacci marks, and the hook run before each computation. Inputs go through typeInto, so they
 * pass through the same key and input-method handling a user's would, and cellTexts and
 * cellColours take snapshots that show a refused computation changed nothing. Each test opens its
 * own fixture and window through openSquare and ends by checking the messages the fixture
 * captured.
 */
#include "GuiTestSupport.h"

#include "app/TForm5.h"
#include "grids/SquarePage.h"
#include "grids/square_spiral.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Exact RGB colours the cells are compared against: yellow and red among the fixed colours,
// fuchsia for Fibonacci marks, and white for cell 55 when unmarked.
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kFuchsia(255, 0, 255);
const QColor kWhite(255, 255, 255);

QColor background(QLineEdit* cell)
{
    // Reads the palette's Base role, so the checks see the colour the page set, not painted
    // pixels.
    return cell->palette().color(QPalette::Base);
}

// Replaces an edit's text the way a user does: select all, then type. Chinese text arrives
// as an input method commits it.
void typeInto(QLineEdit* edit, const QString& text)
{
    // Focus comes first, so Ctrl+A and Delete reach this edit and clear all of its text.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    for (QChar ch : text) {
        // ASCII goes as key clicks through the page's key handling; any other character is sent as
        // its own committed input-method event.
        if (ch.unicode() < 128) {
            QTest::keyClicks(edit, QString(ch));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(ch));
            QApplication::sendEvent(edit, &commit);
        }
    }
}

// Cells are numbered 1 to 169 in spiral order; the snapshot keeps that order, so two lists compare
// cell by cell.
QStringList cellTexts(SquarePage* page)
{
    QStringList texts;
    for (int n = 1; n <= 169; ++n)
        texts << page->cell(n)->text();
    return texts;
}

QList<QColor> cellColours(SquarePage* page)
{
    QList<QColor> colours;
    for (int n = 1; n <= 169; ++n)
        colours << background(page->cell(n));
    return colours;
}

}  // namespace

class SquarePageTest : public QObject {
    Q_OBJECT

    struct Open {
        // Owns the window; page points into it and is valid only while window lives.
        std::unique_ptr<TForm5> window;
        SquarePage* page;
    };
    Open openSquare(GuiFixture& fx)
    {
        auto w = fx.openWindow();
        SquarePage* page = w->squarePage();
        // The square page must be the current tool page before a test touches it.
        w->toolPages()->setCurrentWidget(page);
        // The window is moved into the result, so page stays valid for as long as the caller holds
        // it.
        return {std::move(w), page};
    }

private slots:
    void starts_with_the_spiral_numbers_and_fixed_colours()
    {
        GuiFixture fx;
        auto [w, page] = openSquare(fx);
        int yellow = 0;
        for (int n = 1; n <= 169; ++n) {
            QCOMPARE(page->cell(n)->text(), QString::number(n));
            // The bool adds as 0 or 1, counting the yellow cells.
            yellow += background(page->cell(n)) == kYellow;
        }
        QCOMPARE(yellow, 48);
        // The centre cell also answers to the object name rdt1.
        QCOMPARE(child<QLineEdit>(page, "rdt1"), page->cell(1));
        QCOMPARE(background(page->cell(1)), kRed);
        // Cells are named row by row from rzdt5; 144 sits in the top row, 89 right of 34.
        QCOMPARE(child<QLineEdit>(page, "rzdt6"), page->cell(144));
        QCOMPARE(child<QLineEdit>(page, "rzdt173"), page->cell(169));
        // Exact geometries pin the layout; each of the three cells checked is 44 by 21 pixels.
        QCOMPARE(page->cell(145)->geometry(), QRect(8, 96, 44, 21));
        QCOMPARE(page->cell(169)->geometry(), QRect(520, 384, 44, 21));
        QCOMPARE(page->cell(2)->geometry(), QRect(307, 240, 44, 21));
        QVERIFY(page->cell(145)->toolTip().startsWith("黄色部分为重要支撑及阻力位。"));
        QCOMPARE(child<QComboBox>(page, "cbb4")->currentText(), QStringLiteral("上证指数"));
        QCOMPARE(child<QComboBox>(page, "cbb5")->currentText(), QStringLiteral("分钟"));
        // The unit box shows 分钟 as edit text while no item is chosen, hence index -1.
        QCOMPARE(child<QComboBox>(page, "cbb5")->currentIndex(), -1);
        QCOMPARE(page->startMoment(), QDateTime(QDate(2017, 3, 21), QTime(0, 0), Qt::UTC));
        QVERIFY(!child<QCheckBox>(page, "chk1")->isChecked());
        QVERIFY(fx.messages.empty());
    }

    void price_square_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QList<int>>("cells");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("message");
        // Cell n holds start + (n − 1) × step, so cell 145 is 3000 + 144 × 10 = 4440 and cell 169
        // is 3000 + 168 × 10 = 4680.
        QTest::newRow("start 3000 step 10") << "3000" << "10" << QList<int>{1, 2, 145, 169}
                                            << QStringList{"3000", "3010", "4440", "4680"} << "";
        // A negative step counts down: 3000 − 168 × 10 = 1320, and in the next row 100 − 168 = −68
        // goes below zero.
        QTest::newRow("step -10") << "3000" << "-10" << QList<int>{169} << QStringList{"1320"} << "";
        QTest::newRow("100 step -1") << "100" << "-1" << QList<int>{169} << QStringList{"-68"} << "";
        // Near 524288 a single-precision float steps by 0.0625, so the .01 is lost. In the next
        // row 999999.99 likewise comes out as 1000000 and is refused as out of range.
        QTest::newRow("start held as a float") << "524288.01" << "1" << QList<int>{1}
                                                << QStringList{"524288"} << "";
        // Refused inputs leave every cell as it was.
        QTest::newRow("start rounds to a million") << "999999.99" << "10" << QList<int>{} << QStringList{}
                                                   << "起始点位须大于0且小于1000000，请重新输入";
        // Either price field left empty gives the same message.
        QTest::newRow("empty step") << "3000" << "" << QList<int>{} << QStringList{} << "请输入正确的价格";
        QTest::newRow("empty start") << "" << "10" << QList<int>{} << QStringList{} << "请输入正确的价格";
        // Unreadable text gets the conversion's own message, quoting the input.
        QTest::newRow("start abc") << "abc" << "10" << QList<int>{} << QStringList{}
                                   << "'abc' is not a valid floating point value";
    }

    void price_square()
    {
        QFETCH(QString, start);
        QFETCH(QString, step);
        QFETCH(QList<int>, cells);
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        GuiFixture fx;
        auto [w, page] = openSquare(fx);
        typeInto(child<QLineEdit>(page, "edt1"), start);
        typeInto(child<QLineEdit>(page, "edt2"), step);
        // Snapshots are taken after typing, because typing a start price already changes cell 1.
        QStringList before = cellTexts(page);
        const QList<QColor> colours = cellColours(page);
        QTest::mouseClick(child<QPushButton>(page, "btn10"), Qt::LeftButton);
        // An empty cell list marks a refused row, and then every cell must keep its text.
        if (cells.isEmpty()) {
            QCOMPARE(cellTexts(page), before);
        } else {
            for (int i = 0; i < cells.size(); ++i)
                QCOMPARE(page->cell(cells[i])->text(), texts[i]);
        }
        // The price computation never changes colours, whether accepted or refused.
        QCOMPARE(cellColours(page), colours);
        // Exactly the row's one message, or none at all.
        QCOMPARE(fx.messages.takeAll(), message.isEmpty() ? QStringList{} : QStringList{message});
    }

    // Enter in any input of a group presses that group's button.
    void enter_in_an_input_computes_its_group()
    {
        GuiFixture fx;
        auto [w, page] = openSquare(fx);
        typeInto(child<QLineEdit>(page, "edt1"), "3000");
        typeInto(child<QLineEdit>(page, "edt2"), "10");
        // Return in the step edit presses btn10.
        QTest::keyClick(child<QLineEdit>(page, "edt2"), Qt::Key_Return);
        QCOMPARE(page->cell(2)->text(), QStringLiteral("3010"));
        typeInto(child<QComboBox>(page, "cbb5")->lineEdit(), "天");
        typeInto(child<QLineEdit>(page, "edt5"), "3");
        // Return in the start picker presses the time group's button: 2017-3-21 plus 3 days gives
        // 17-3-24 in cell 2.
        QTest::keyClick(page->startTimePicker(), Qt::Key_Return);
        QCOMPARE(page->cell(2)->text(), QStringLiteral("17-3-24"));
        QVERIFY(fx.messages.empty());
    }

    // One size for the whole square, the largest at which its widest text shows whole.
    void every_cell_shows_its_whole_text_at_one_size()
    {
        GuiFixture fx;
        auto [w, page] = openSquare(fx);
        typeInto(child<QLineEdit>(page, "edt1"), "500000");
        typeInto(child<QLineEdit>(page, "edt2"), "0.01");
        QTest::mouseClick(child<QPushButton>(page, "btn10"), Qt::LeftButton);
        // 500000 + 144 × 0.01 = 500001.44, one of the long texts that the shared size must fit.
        QCOMPARE(page->cell(145)->text(), QStringLiteral("500001.44"));
        // Cell 1's pixel size is the one every cell must share.
        const int size = page->cell(1)->font().pixelSize();
        for (int n = 1; n <= xhc::kSquareCellCount; ++n) {
            QLineEdit* cell = page->cell(n);
            QCOMPARE(cell->font().pixelSize(), size);
            // Each text must fit within the cell width less 6 pixels of margin.
            QVERIFY2(QFontMetrics(cell->font()).horizontalAdvance(cell->text()) <= cell->width() - 6,
                     qPrintable(cell->text()));
        }
        QVERIFY(fx.messages.empty());
    }

    void typing_a_start_price_shows_it_in_the_centre_at_once()
    {
        GuiFixture fx;
        auto [w, page] = openSquare(fx);
        QTest::keyClicks(child<QLineEdit>(page, "edt1"), "3000");
        // Cell 1 follows the start edit at once, while cell 2 keeps its spiral number until btn10
        // is pressed.
        QCOMPARE(page->cell(1)->text(), QStringLiteral("3000"));
        QCOMPARE(page->cell(2)->text(), QStringLiteral("2"));
    }

    void time_square_data()
    {
        QTest::addColumn<QTime>("startTime");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QList<int>>("cells");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("message");
        // Minutes show as day-hh:mm. Cell 169 is 168 × 10 = 1680 minutes, or 28 hours, after day
        // 21 at 00:00, giving 22-04:00.
        QTest::newRow("minutes 10") << QTime(0, 0) << "分钟" << "10" << QList<int>{1, 2, 169}
                                    << QStringList{"21-00:00", "21-00:10", "22-04:00"} << "";
        // 168 × 5 = 840 minutes, or 14 hours; 18:46 plus 14 hours passes midnight and gives
        // 22-08:46.
        QTest::newRow("18:46 rolls over") << QTime(18, 46) << "分钟" << "5" << QList<int>{1, 169}
                                          << QStringList{"21-18:46", "22-08:46"} << "";
        // Weeks show as yy-m-d: 168 weeks is 1176 days, and 1176 days after 2017-3-21 is 2020-6-9,
        // counting 29 February 2020.
        QTest::newRow("weeks 1") << QTime(0, 0) << "周" << "1" << QList<int>{1, 2, 169}
                                 << QStringList{"17-3-21", "17-3-28", "20-6-9"} << "";
        // Months show as yyyy-m: cell 3 is two months on, and cell 169 is 168 months, or 14 years,
        // on.
        QTest::newRow("months 1") << QTime(0, 0) << "月" << "1" << QList<int>{3, 169}
                                  << QStringList{"2017-5", "2031-3"} << "";
        // Cells up to 160 take their years, 161 on keep their old texts.
        QTest::newRow("years 50") << QTime(0, 0) << "年" << "50" << QList<int>{160, 161, 169}
                                  << QStringList{"9967", "161", "169"} << "Invalid argument to date encode";
        // An interval of 0 or below is refused, and cell 2 keeps its spiral number.
        QTest::newRow("interval 0") << QTime(7, 5) << "天" << "0" << QList<int>{2} << QStringList{"2"}
                                    << "时间间隔须为1到999999之间的整数，请重新输入";
        QTest::newRow("interval -10") << QTime(0, 0) << "天" << "-10" << QList<int>{2} << QStringList{"2"}
                                      << "时间间隔须为1到999999之间的整数，请重新输入";
        // With no interval, the interval message is shown, even though 每天 is not one of the listed
        // units.
        QTest::newRow("empty interval") << QTime(0, 0) << "每天" << "" << QList<int>{2} << QStringList{"2"}
                                        << "请输入正确的时间间隔";
        // 每天 is not one of the six units, so the unit message is shown.
        QTest::newRow("unknown unit") << QTime(0, 0) << "每天" << "1" << QList<int>{2} << QStringList{"2"}
                                      << "请选择时间单位：分钟、小时、天、周、月或年";
        // A fraction fails the integer conversion, whose message quotes the input.
        QTest::newRow("interval 1.5") << QTime(0, 0) << "天" << "1.5" << QList<int>{2} << QStringList{"2"}
                                      << "'1.5' is not a valid integer value";
        // 168 × 20000 days is about 9200 years past 2017, beyond 9999, so the whole computation is
        // refused and cells 1 and 2 keep their numbers. In the years row, by contrast, cell 160 =
        // 2017 + 159 × 50 = 9967 is written and only the later cells keep their old texts.
        QTest::newRow("days past 9999") << QTime(0, 0) << "天" << "20000" << QList<int>{1, 2} << QStringList{"1", "2"}
                                        << "时间间隔太大，四方形的时间将超过9999年，请输入较小的时间间隔";
    }

    void time_square()
    {
        QFETCH(QTime, startTime);
        QFETCH(QString, unit);
        QFETCH(QString, interval);
        QFETCH(QList<int>, cells);
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        GuiFixture fx;
        auto [w, page] = openSquare(fx);
        // The start time is set through the page before the unit is typed, as stored parameters
        // would be.
        page->setStartTime(startTime);
        typeInto(child<QComboBox>(page, "cbb5")->lineEdit(), unit);
        typeInto(child<QLineEdit>(page, "edt5"), interval);
        QTest::mouseClick(child<QPushButton>(page, "btn25"), Qt::LeftButton);
        for (int i = 0; i < cells.size(); ++i) {
            QLineEdit* cell = page->cell(cells[i]);
            QCOMPARE(cell->text(), texts[i]);
            // A long moment is drawn smaller rather than cut off.
            QVERIFY(QFontMetrics(cell->font()).horizontalAdvance(texts[i]) <= cell->width() - 6);
        }
        // The date picker has taken the start time, whatever became of the computation.
        QCOMPARE(page->startDatePicker()->dateTime(),
                 QDateTime(QDate(2017, 3, 21), startTime, Qt::UTC));
        QCOMPARE(fx.messages.takeAll(), message.isEmpty() ? QStringList{} : QStringList{message});
    }

    void choosing_a_unit_item_counts_when_the_text_names_no_unit()
    {
        GuiFixture fx;
        auto [w, page] = openSquare(fx);
        auto* units = child<QComboBox>(page, "cbb5");
        units->setFocus();
        // Starting from index -1, four Down presses step through items 0 to 3 and end on 周.
        for (int i = 0; i < 4; ++i)  // 分钟 小时 天 周
            QTest::keyClick(units, Qt::Key_Down);
        QCOMPARE(units->currentIndex(), 3);
        // Text that names no unit falls back to the chosen item, so weeks apply and cell 169
        // matches the weeks row's 20-6-9.
        typeInto(units->lineEdit(), "x");
        typeInto(child<QLineEdit>(page, "edt5"), "1");
        QTest::mouseClick(child<QPushButton>(page, "btn25"), Qt::LeftButton);
        QCOMPARE(page->cell(169)->text(), QStringLiteral("20-6-9"));
        QVERIFY(fx.messages.empty());
    }

    void start_pickers_follow_each_other_on_user_edits_only()
    {
        GuiFixture fx;
        auto [w, page] = openSquare(fx);
        QDateTimeEdit* date = child<QDateTimeEdit>(page, "rzdtmpckr6");
        QDateTimeEdit* time = child<QDateTimeEdit>(page, "rzdtmpckr7");
        // Values set by the program (stored parameters) leave the other picker alone.
        page->setStartTime(QTime(18, 46));
        page->setStartDate(QDate(2016, 2, 4));
        // Each program setter changes only its own picker.
        QCOMPARE(date->dateTime(), QDateTime(QDate(2016, 2, 4), QTime(0, 0), Qt::UTC));
        QCOMPARE(time->dateTime(), QDateTime(QDate(2017, 3, 21), QTime(18, 46), Qt::UTC));

        date->setFocus();
        // Up moves the date to 2017-2-4, and because the change came from the user the time picker
        // takes that date.
        QTest::keyClick(date, Qt::Key_Up);  // the year section
        QCOMPARE(date->date(), QDate(2017, 2, 4));
        QCOMPARE(time->dateTime(), QDateTime(QDate(2017, 2, 4), QTime(18, 46), Qt::UTC));

        time->setFocus();
        // The hour goes from 18 to 19, and the date picker takes the new time.
        QTest::keyClick(time, Qt::Key_Up);  // the hour section
        QCOMPARE(time->dateTime(), QDateTime(QDate(2017, 2, 4), QTime(19, 46), Qt::UTC));
        QCOMPARE(date->dateTime(), QDateTime(QDate(2017, 2, 4), QTime(19, 46), Qt::UTC));
        QVERIFY(fx.messages.empty());
    }

    void fibonacci_marks_follow_the_check_box_and_survive_computations()
    {
        GuiFixture fx;
        auto [w, page] = openSquare(fx);
        const QList<QColor> fixed = cellColours(page);
        const QList<int> marked{2, 3, 5, 8, 13, 21, 34, 55, 89, 144};
        auto* box = child<QCheckBox>(page, "chk1");
        // The click lands 5 pixels in from the left, on the indicator side, so the box toggles.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        QVERIFY(box->isChecked());
        // Marked cells must be fuchsia, and every other cell must keep its starting colour.
        const auto expectMarked = [&] {
            for (int n = 1; n <= 169; ++n)
                QCOMPARE(background(page->cell(n)), marked.contains(n) ? kFuchsia : fixed[n - 1]);
        };
        expectMarked();
        typeInto(child<QLineEdit>(page, "edt1"), "3000");
        typeInto(child<QLineEdit>(page, "edt2"), "10");
        QTest::mouseClick(child<QPushButton>(page, "btn10"), Qt::LeftButton);
        expectMarked();
        typeInto(child<QLineEdit>(page, "edt5"), "1");
        QTest::mouseClick(child<QPushButton>(page, "btn25"), Qt::LeftButton);
        expectMarked();
        // With the default unit of minutes and an interval of 1, cell 169 is 168 minutes, or
        // 02:48, after the start.
        QCOMPARE(page->cell(169)->text(), QStringLiteral("21-02:48"));

        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        // Unchecking restores every cell's own fixed colour: 55 goes back to white and 34 back to
        // yellow.
        QCOMPARE(cellColours(page), fixed);
        QCOMPARE(background(page->cell(55)), kWhite);
        QCOMPARE(background(page->cell(34)), kYellow);
        QVERIFY(fx.messages.empty());
    }

    void store_hook_runs_before_the_checks_and_can_stop_a_computation()
    {
        GuiFixture fx;
        auto [w, page] = openSquare(fx);
        int calls = 0;
        bool allow = true;
        // The hook counts its calls and returns allow; false stops the computation before anything
        // is checked or written.
        page->beforeCompute = [&] {
            ++calls;
            return allow;
        };
        // Even a refused input is stored first.
        QTest::mouseClick(child<QPushButton>(page, "btn10"), Qt::LeftButton);
        QCOMPARE(calls, 1);
        // The hook ran before the empty fields were refused.
        QCOMPARE(fx.messages.takeAll(), QStringList{"请输入正确的价格"});

        allow = false;
        typeInto(child<QLineEdit>(page, "edt1"), "3000");
        typeInto(child<QLineEdit>(page, "edt2"), "10");
        typeInto(child<QLineEdit>(page, "edt5"), "1");
        page->setStartTime(QTime(9, 30));
        QTest::mouseClick(child<QPushButton>(page, "btn10"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(page, "btn25"), Qt::LeftButton);
        // Each of the two buttons called the hook once.
        QCOMPARE(calls, 3);
        QCOMPARE(page->cell(2)->text(), QStringLiteral("2"));
        // The start picker keeps 00:00, because the time square, which copies the start time into
        // it, never ran.
        QCOMPARE(page->startDatePicker()->time(), QTime(0, 0));
        QVERIFY(fx.messages.empty());
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs each private slot in turn.
QTEST_MAIN(SquarePageTest)
#include "tst_square_page.moc"
