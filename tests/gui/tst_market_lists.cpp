/*
 * Checks the three market combo boxes of the main window and the files behind them, using real
 * clicks, keys and file contents. Each test makes a fresh fixture, opens one or two windows, works
 * the boxes, edits and buttons, and then compares the list and settings files on disk with what it
 * expects. It also checks the messages the fixture has collected. A window is closed inside its
 * own block before the files are read, because the expectations tie the writing of the lists to
 * the close. The square page's tests also cover how its inputs are stored under a market index,
 * how they load on a pick, and how broken keys or an unreadable settings file are reported.
 */
#include "GuiTestSupport.h"
#include "grid_test_helpers.h"

#include <cerrno>

#include "grids/SquarePage.h"

#include <QFileInfo>

namespace {

// Object names of the three market boxes and the base names of the three list files; the first
// test checks each box against the built-in list and each file against the written default.
const char* const kBoxes[] = {"cbb4", "cbb6", "cbb7"};
const char* const kLists[] = {"shichang", "shichang99d", "shichang99t"};

// A mouse click as the user gives one: the widget takes the focus and the one before it
// loses it.
void clickInto(QWidget* widget)
{
    // The press lands inside the widget, 4 pixels in from its right edge and halfway down, so a
    // 100 by 20 edit is hit at (96, 10).
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() - 4, widget->height() / 2));
    // QVERIFY records a failure and returns from this helper only; the calling test goes on with
    // its next step.
    QVERIFY(widget->hasFocus());
}

// One row of the focus test: the market box, the input edits typed into, the button that computes
// and stores, the settings file that button writes and a piece of text that file must then
// contain.
struct FocusCase {
    const char* box;
    const char* firstEdit;
    const char* secondEdit; // nullptr: the time grid has one input
    const char* button;
    const char* file;
    const char* stored;
};

// Every expected text uses the key prefix -1, because the box's index stays -1 throughout the
// focus test; the third row expects only an interval key since its page has a single input.
const FocusCase kFocusCases[] = {
    {"cbb4", "edt1", "edt2", "btn10", "Saveshichangcans.ini", "-1点位=3000\r\n-1步长=10\r\n"},
    {"cbb6", "edt7", "edt8", "btn14", "Saveshichangcans99d.ini", "-1点位=3000\r\n-1步长=10\r\n"},
    {"cbb7", "edt11", nullptr, "btn16", "Saveshichangcans99t.ini", "-1时间间隔=10\r\n"},
};

} // namespace

// The three market boxes together: start-up, shut-down, and the square's box, which works
// the way the 9x9 boxes do (tst_grid9 tests those in depth).
class MarketListsTest : public QObject {
    Q_OBJECT
private slots:
    void a_first_start_is_quiet_and_closing_writes_the_three_lists()
    {
        GuiFixture fx;
        {
            // The first window lives only in this block, so it is closed and gone before the list
            // files are read below.
            auto w = fx.openWindow();
            for (const char* name : kBoxes) {
                auto* box = child<QComboBox>(w.get(), name);
                // Nothing exists on disk yet, so each box holds the built-in list with no entry
                // selected, while its text still shows the first built-in name.
                QCOMPARE(items(box), kBuiltIn);
                QCOMPARE(box->currentIndex(), -1);
                QCOMPARE(box->currentText(), QStringLiteral("上证指数"));
            }
            // A missing list file is the normal first start and produces no message.
            QVERIFY(fx.messages.empty());
            w->close();
        }
        // Each file holds the three built-in names as UTF-8 lines ending in CR LF, written at
        // close even though no list was changed.
        for (const char* name : kLists)
            QCOMPARE(readAll(fullPath(name)),
                     QStringLiteral("上证指数\r\n深证指数\r\n伦敦金\r\n").toUtf8());
        // The second start finds them.
        writeAll(fullPath("shichang"), "A\r\n");
        // This second window reads the rewritten shichang file, so cbb4 lists only A, which shows
        // that cbb4 is the box fed from that file.
        auto w = fx.openWindow();
        QCOMPARE(items(child<QComboBox>(w.get(), "cbb4")), QStringList{"A"});
        QVERIFY(fx.messages.empty());
    }

    void an_unreadable_list_is_reported_once_and_never_written_over()
    {
        GuiFixture fx;
        // A directory under the list's name makes the read fail while something still exists at
        // that path.
        QVERIFY(QDir().mkdir(fullPath("shichang")));
        // A valid two-item list for the third box shows that one failed read does not spoil the
        // others.
        writeAll(fullPath("shichang99t"), "A\r\nB\r\n");
        {
            auto w = fx.openWindow();
            // takeAll empties the collected messages, so the check at the end sees only what the
            // close adds.
            const QStringList reported = fx.messages.takeAll();
            QCOMPARE(reported.size(), 1);
            // Only the prefix with the quoted path and the colon is compared, since the reason
            // after it comes from the system; QVERIFY2 prints the whole message on a failure.
            QVERIFY2(reported[0].startsWith("无法读取文件 \"" + fullPath("shichang") + "\"："),
                     qPrintable(reported[0]));
            // The failed box falls back to the built-in names; cbb6 has no file at all and gets
            // them too, without a message.
            QCOMPARE(items(child<QComboBox>(w.get(), "cbb4")), kBuiltIn);
            QCOMPARE(items(child<QComboBox>(w.get(), "cbb6")), kBuiltIn);
            QCOMPARE(items(child<QComboBox>(w.get(), "cbb7")), (QStringList{"A", "B"}));
            w->close();
        }
        // After the close the directory still stands and the readable list is byte for byte
        // unchanged, so neither list was written over.
        QVERIFY(QFileInfo(fullPath("shichang")).isDir());
        QCOMPARE(readAll(fullPath("shichang99t")), QByteArray("A\r\nB\r\n"));
        QVERIFY(fx.messages.empty());
    }

    void a_list_in_no_known_encoding_keeps_its_file_even_after_an_addition()
    {
        GuiFixture fx;
        // The raw bytes are written and later read back for an exact comparison; only their
        // failure to load matters here.
        const QByteArray broken("\x81\x20\xFF\r\n");
        writeAll(fullPath("shichang99d"), broken);
        {
            auto w = fx.openWindow();
            // Loading the file yields exactly one message at start-up.
            QCOMPARE(fx.messages.takeAll().size(), 1);
            Grid9Page* page = showGrid9(w.get());
            // Adding a market through edt9 and btn15 changes the list in memory, so its saving has
            // to be held back.
            typeInto(child<QLineEdit>(page, "edt9"), "恒生指数");
            click(child<QPushButton>(page, "btn15"));
            w->close();
        }
        // The message quotes the path and says that the markets added or deleted this time were
        // not saved, so as not to overwrite the file.
        QCOMPARE(fx.messages.takeAll(),
                 QStringList{"启动时未能读取文件 \"" + fullPath("shichang99d") +
                             "\"，为免覆盖该文件，本次添加或删除的市场没有保存。"});
        // The file still holds the original bytes exactly.
        QCOMPARE(readAll(fullPath("shichang99d")), broken);
    }

    // In a fresh folder: into the market box, on to the inputs, type, compute. Leaving the
    // box must not load the first market's inputs over what the user types.
    void moving_the_focus_out_of_a_market_box_changes_no_input()
    {
        // Each case gets its own fixture, so no settings file from an earlier case is present.
        for (const FocusCase& c : kFocusCases) {
            GuiFixture fx;
            auto w = fx.openWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
            auto* box = child<QComboBox>(w.get(), c.box);
            // The box sits on either the square page or the 9x9 page, and that page must be shown
            // for its widgets to take the focus.
            if (w->squarePage()->isAncestorOf(box))
                showSquare(w.get());
            else
                showGrid9(w.get());
            // The text shown before any focus change; leaving the box must keep it.
            const QString shown = box->currentText();
            // Entering the box's line edit and then leaving it is the move under test: leaving
            // must not load a market's inputs.
            clickInto(box->lineEdit());
            auto* first = child<QLineEdit>(w.get(), c.firstEdit);
            clickInto(first);
            // A case with two inputs gets a price of 3000 and then a step of 10; the single-input
            // case gets an interval of 10, matching the stored texts in the table.
            QTest::keyClicks(first, c.secondEdit ? "3000" : "10");
            if (c.secondEdit) {
                auto* second = child<QLineEdit>(w.get(), c.secondEdit);
                clickInto(second);
                QTest::keyClicks(second, "10");
                QCOMPARE(second->text(), QStringLiteral("10"));
            }
            // A second pass through the box, after both inputs hold text, must also leave them
            // alone.
            clickInto(box->lineEdit());
            clickInto(first);
            QCOMPARE(first->text(), QString::fromLatin1(c.secondEdit ? "3000" : "10"));
            QCOMPARE(box->currentText(), shown);
            // The index is still -1 after all the focus moves, which is why the file is expected
            // to hold -1 keys.
            QCOMPARE(box->currentIndex(), -1);
            click(child<QPushButton>(w.get(), c.button));
            // On a failure the collected messages are printed, one per line.
            QVERIFY2(fx.messages.empty(), qPrintable(fx.messages.takeAll().join('\n')));
            const QByteArray stored = readAll(fullPath(c.file));
            // The button has written the typed values under the -1 keys; the whole file is printed
            // if the text is not found.
            QVERIFY2(stored.contains(c.stored), stored.constData());
        }
    }

    // A typed name loads its market once Enter confirms it; a name not in the list loads nothing.
    void enter_in_a_market_box_loads_the_market_it_names()
    {
        GuiFixture fx;
        // The 9x9 settings hold a start of 1234 and a step of 5 under index 2, the third built-in
        // name.
        writeAll(fullPath("Saveshichangcans99d.ini"),
                 QStringLiteral("[99格]\r\n2点位=1234\r\n2步长=5\r\n").toUtf8());
        auto w = fx.openWindow();
        Grid9Page* page = showGrid9(w.get());
        auto* box = child<QComboBox>(page, "cbb6");
        auto* start = child<QLineEdit>(page, "edt7");
        // Part of a name followed by Enter matches no entry, so the start edit stays empty.
        typeInto(box->lineEdit(), QStringLiteral("伦敦"));
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(start->text(), QString());
        // The full name alone, before Enter, loads nothing either.
        typeInto(box->lineEdit(), QStringLiteral("伦敦金"));
        QCOMPARE(start->text(), QString());
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        // Enter selects the third entry, index 2, and its stored keys 2点位 and 2步长 fill edt7 and
        // edt8.
        QCOMPARE(box->currentIndex(), 2);
        QCOMPARE(start->text(), QStringLiteral("1234"));
        QCOMPARE(child<QLineEdit>(page, "edt8")->text(), QStringLiteral("5"));
        QVERIFY(fx.messages.empty());
    }

    void first_use_of_the_square_loads_the_defaults_into_all_six_inputs()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        SquarePage* page = showSquare(w.get());
        // Picking index 1 in a fresh folder, with no settings file, fills every input with its
        // default.
        pickMarket(page->marketBox(), 1);
        QCOMPARE(page->startPriceEdit()->text(), QStringLiteral("10"));
        // Cell 1 already shows the start price once the defaults load.
        QCOMPARE(page->cell(1)->text(), QStringLiteral("10"));
        QCOMPARE(page->stepEdit()->text(), QStringLiteral("1"));
        QCOMPARE(page->intervalEdit()->text(), QStringLiteral("1"));
        QCOMPARE(page->unitBox()->currentText(), QStringLiteral("分钟"));
        QCOMPARE(page->startTimePicker()->time(), QTime(0, 0));
        QCOMPARE(page->startDatePicker()->date(), QDate(2017, 3, 21));
        QVERIFY(fx.messages.empty());
    }

    void the_square_stores_its_inputs_and_gets_them_back_after_a_restart()
    {
        GuiFixture fx;
        {
            auto w = fx.openWindow();
            SquarePage* page = showSquare(w.get());
            // Before any pick the inputs go under -1.
            click(child<QPushButton>(page, "btn10"));
            // Computing with no pick and an empty start price is refused with a message asking for
            // a correct price, yet the empty value is stored under -1, as the file check below
            // shows.
            QCOMPARE(fx.messages.takeAll(), QStringList{"请输入正确的价格"});
            pickMarket(page->marketBox(), 1);
            typeInto(page->startPriceEdit(), "3000");
            typeInto(page->stepEdit(), "10");
            typeInto(page->intervalEdit(), "3");
            page->unitBox()->setFocus();
            QTest::keyClick(page->unitBox(), Qt::Key_Down); // 分钟
            QTest::keyClick(page->unitBox(), Qt::Key_Down); // 小时
            QTest::keyClick(page->unitBox(), Qt::Key_Down); // 天
            QDateTimeEdit* time = page->startTimePicker();
            time->setFocus();
            time->setSelectedSection(QDateTimeEdit::HourSection);
            QTest::keyClick(time, Qt::Key_Up); // 01:00:00
            // Cell 2 is the start date plus one interval of 3 days, in the short year-month-day
            // format.
            click(child<QPushButton>(page, "btn25"));
            QCOMPARE(page->cell(2)->text(), QStringLiteral("17-3-24"));
            w->close();
        }
        // The close has written the file; each group of lines is searched as a substring, so the
        // order of the groups in the file does not matter.
        const QByteArray stored = readAll(fullPath("Saveshichangcans.ini"));
        // The stored date ends in a space before its CR LF.
        for (const char* line :
             {"[江恩四方形]\r\n-1点位=\r\n", "1点位=3000\r\n1步长=10\r\n1单位=天\r\n",
              "1起点date=2017/3/21 \r\n1起点time=01:00:00\r\n1间隔=3\r\n"})
            QVERIFY2(stored.contains(line), stored.constData());
        // A new window on the same folder; picking index 1 must bring back each stored value.
        auto w = fx.openWindow();
        SquarePage* page = showSquare(w.get());
        pickMarket(page->marketBox(), 1);
        QCOMPARE(page->startPriceEdit()->text(), QStringLiteral("3000"));
        QCOMPARE(page->stepEdit()->text(), QStringLiteral("10"));
        QCOMPARE(page->intervalEdit()->text(), QStringLiteral("3"));
        QCOMPARE(page->unitBox()->currentText(), QStringLiteral("天"));
        QCOMPARE(page->startTimePicker()->time(), QTime(1, 0));
        QVERIFY(fx.messages.empty());
    }

    void a_hand_broken_square_time_stops_the_load_at_that_key()
    {
        GuiFixture fx;
        // Index 0 holds a valid price and unit, then an hour of 25 and after it a date; index 1
        // holds only a date with month 13.
        writeAll(fullPath("Saveshichangcans.ini"),
                 QStringLiteral("[江恩四方形]\r\n0点位=2500\r\n0单位=周\r\n0起点time=25:00\r\n"
                                "0起点date=2020/1/2\r\n1起点date=2020/13/1\r\n")
                     .toUtf8());
        auto w = fx.openWindow();
        SquarePage* page = showSquare(w.get());
        // Keys load in file order and the load stops at the first bad one, with one message that
        // quotes the bad value.
        pickMarket(page->marketBox(), 0);
        QCOMPARE(fx.messages.takeAll(), QStringList{"'25:00' is not a valid time"});
        // The inputs before the broken key have their new values; the date was not reached.
        QCOMPARE(page->startPriceEdit()->text(), QStringLiteral("2500"));
        QCOMPARE(page->unitBox()->currentText(), QStringLiteral("周"));
        QCOMPARE(page->startDatePicker()->date(), QDate(2017, 3, 21));
        pickMarket(page->marketBox(), 1);
        // Index 1's bad date is reported the same way.
        QCOMPARE(fx.messages.takeAll(), QStringList{"'2020/13/1' is not a valid date"});
        // The square still computes, and stores over the broken key.
        typeInto(page->stepEdit(), "10");
        click(child<QPushButton>(page, "btn10"));
        // Despite the bad key the square computes, and cell 2 reads 20 with the step of 10.
        QCOMPARE(page->cell(2)->text(), QStringLiteral("20"));
        // Storing replaces index 1's bad date with the date picker's value.
        QVERIFY(readAll(fullPath("Saveshichangcans.ini")).contains("1起点date=2017/3/21 \r\n"));
        QVERIFY(fx.messages.empty());
    }

    void deleting_a_square_market_keeps_the_others_inputs_and_a_bad_file_stops_the_square()
    {
        GuiFixture fx;
        // Three indices with start prices 100, 200 and 300, and an interval only for index 2.
        writeAll(
            fullPath("Saveshichangcans.ini"),
            QStringLiteral("[江恩四方形]\r\n0点位=100\r\n1点位=200\r\n2点位=300\r\n2间隔=7\r\n")
                .toUtf8());
        auto w = fx.openWindow();
        SquarePage* page = showSquare(w.get());
        pickMarket(page->marketBox(), 0);
        // Deleting the first entry moves the later ones up by one index.
        deleteByMenu(page->marketBox(), "N1");
        QCOMPARE(items(page->marketBox()), (QStringList{"深证指数", "伦敦金"}));
        // Index 1 is now the entry that was index 2, and its inputs come with it: 300 and 7, so
        // the stored keys moved down with the list.
        pickMarket(page->marketBox(), 1);
        QCOMPARE(page->startPriceEdit()->text(), QStringLiteral("300"));
        QCOMPARE(page->intervalEdit()->text(), QStringLiteral("7"));

        // Replacing the settings file with a directory makes the next read fail.
        QFile::remove(fullPath("Saveshichangcans.ini"));
        QVERIFY(QDir().mkdir(fullPath("Saveshichangcans.ini")));
        typeInto(page->stepEdit(), "10");
        click(child<QPushButton>(page, "btn10"));
        // The reason ends with the system's own wording for EISDIR in brackets, so it is built
        // with systemReason instead of being written out.
        QCOMPARE(fx.messages.takeAll(),
                 QStringList{"无法读取文件 \"" + fullPath("Saveshichangcans.ini") + "\"：这是一个文件夹 (" + systemReason(EISDIR) + ")"});
        QCOMPARE(page->cell(2)->text(), QStringLiteral("2"));
    }
};

QTEST_MAIN(MarketListsTest)
#include "tst_market_lists.moc"

