/*
 * GUI tests of the page of 81 numbered cells (Grid9Page). They cover the cells' layout and
 * colours, a price grid built from a start and a step, a time grid built from a start date and an
 * interval, and one shared font size that fits every text. Per-market inputs are kept in
 * Saveshichangcans99d.ini and Saveshichangcans99t.ini, and the market lists in shichang99d and
 * shichang99t. Each slot opens a window through its own GuiFixture and drives the page with
 * typeInto, click, pickMarket and deleteByMenu. It then checks cells, files and the messages the
 * fixture collected. Tests that span a restart close the first window in an inner scope before
 * opening the second.
 */
#include "GuiTestSupport.h"
#include "grid_test_helpers.h"

#include <cerrno>

class Grid9Test : public QObject {
    Q_OBJECT
private slots:
    // Cells are numbered up each column: cell 1 sits at y 200, cell 9 tops the same column at y 8,
    // and cell 81 tops the last column at x 347.
    void the_grid_is_numbered_up_each_column_with_fixed_colours()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        Grid9Page* page = showGrid9(w.get());
        QLineEdit* start = child<QLineEdit>(page, "rzdt189");
        // The start cell is the widget named rzdt189, and every lookup below goes through
        // page->cell(n).
        QCOMPARE(start, page->cell(1));
        QCOMPARE(start->geometry(), QRect(5, 200, 44, 21));
        QCOMPARE(page->cell(9)->geometry().topLeft(), QPoint(5, 8));
        QCOMPARE(page->cell(81)->geometry().topLeft(), QPoint(347, 8));
        QCOMPARE(page->cell(41)->text(), QStringLiteral("41"));
        // The colours are fixed per cell: cell 1 red, cell 5 yellow, cell 2 white.
        QCOMPARE(start->palette().color(QPalette::Base), QColor(255, 0, 0));
        QCOMPARE(page->cell(5)->palette().color(QPalette::Base), QColor(255, 255, 0));
        QCOMPARE(page->cell(2)->palette().color(QPalette::Base), QColor(255, 255, 255));
        // The grid is drawn on a chart surface that holds every cell.
        QCOMPARE(child<QWidget>(page, "pb9")->geometry(), QRect(1, 1, 391, 223));
        QCOMPARE(child<QComboBox>(page, "cbb6")->currentText(), QStringLiteral("上证指数"));
        QCOMPARE(child<QPushButton>(page, "btn16")->text(), QStringLiteral("计算"));
        // All 81 object names go into a set. A size of 81 shows that no two cells share a name,
        // which lookups by name depend on.
        QSet<QString> names;
        for (int n = 1; n <= 81; ++n)
            names.insert(page->cell(n)->objectName());
        QCOMPARE(names.size(), 81);
        // Start-up reports are discarded, and the next line checks that takeAll leaves nothing
        // behind.
        fx.messages.takeAll();
        QVERIFY(fx.messages.empty());
    }

    // Each row gives the start, the step, the cells to check with their expected texts, and the
    // one expected message, or an empty string for none.
    void price_grid_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QList<int>>("cells");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("message");
        // Cell n holds start + (n − 1) × step, so cell 41 is 3000 + 40 × 10 = 3400 and cell 81 is
        // 3000 + 800 = 3800.
        QTest::newRow("start 3000 step 10")
            << "3000"
            << "10" << QList<int>{1, 2, 9, 10, 41, 81}
            << QStringList{"3000", "3010", "3080", "3090", "3400", "3800"} << QString();
        // With a step of −10, cell 81 is 3000 − 80 × 10 = 2200.
        QTest::newRow("descending step")
            << "3000"
            << "-10" << QList<int>{81} << QStringList{"2200"} << QString();
        // Refused rows leave the cells at their own numbers, so cell 2 still shows "2", and each
        // raises one message.
        QTest::newRow("empty step")
            << "3000"
            << "" << QList<int>{2, 81} << QStringList{"2", "81"} << "请输入正确的价格";
        QTest::newRow("step not a number") << "3000"
                                           << "1o" << QList<int>{2} << QStringList{"2"}
                                           << "'1o' is not a valid floating point value";
        QTest::newRow("start out of range")
            << "1000000"
            << "10" << QList<int>{2} << QStringList{"2"} << "起始点位须大于0且小于1000000，请重新输入";
    }
    void price_grid()
    {
        QFETCH(QString, start);
        QFETCH(QString, step);
        QFETCH(QList<int>, cells);
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        GuiFixture fx;
        auto w = fx.openWindow();
        Grid9Page* page = showGrid9(w.get());
        typeInto(child<QLineEdit>(page, "edt7"), start);
        QCOMPARE(page->cell(1)->text(), start); // mirrored while typing
        typeInto(child<QLineEdit>(page, "edt8"), step);
        click(child<QPushButton>(page, "btn14"));
        for (int i = 0; i < cells.size(); ++i)
            QCOMPARE(page->cell(cells[i])->text(), texts[i]);
        // An empty message column means takeAll must return an empty list.
        QCOMPARE(fx.messages.takeAll(), message.isEmpty() ? QStringList{} : QStringList{message});
        // Cell 5 keeps its yellow after every computation, whether the row was accepted or
        // refused.
        QCOMPARE(page->cell(5)->palette().color(QPalette::Base), QColor(255, 255, 0));
    }

    void time_grid_and_the_start_cell_mirrors()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        Grid9Page* page = showGrid9(w.get());
        auto* picker = child<QDateTimeEdit>(page, "rzdtmpckr3");
        // The picker starts at 2017/3/21 18:46:27, and the month step below goes back from that
        // date.
        QCOMPARE(picker->dateTime().time(), QTime(18, 46, 27));
        picker->setFocus();
        picker->setSelectedSection(QDateTimeEdit::MonthSection);
        QTest::keyClick(picker, Qt::Key_Down); // 2017/2/21, a user edit
        QCOMPARE(page->cell(1)->text(), QStringLiteral("17/2/21 "));
        picker->setSelectedSection(QDateTimeEdit::DaySection);
        // Seventeen Down presses on the day section move 21 down to 4.
        for (int i = 0; i < 17; ++i)
            QTest::keyClick(picker, Qt::Key_Down);
        QCOMPARE(picker->date(), QDate(2017, 2, 4));

        auto* interval = child<QLineEdit>(page, "edt11");
        typeInto(interval, "10");
        click(child<QPushButton>(page, "btn16"));
        const QList<int> cells{1, 2, 9, 10, 41, 81};
        // With an interval of 10, cell n is the start plus (n − 1) × 10 days. Cell 10 is 90 days
        // after 2017/2/4, which is 2017/5/5, and cell 81 is 800 days after it, which is 2019/4/15.
        const QStringList texts{"17/2/4", "17/2/14", "17/4/25", "17/5/5", "18/3/11", "19/4/15"};
        for (int i = 0; i < cells.size(); ++i)
            QCOMPARE(page->cell(cells[i])->text(), texts[i]);

        // A negative interval is refused with one message and the grid stays as it was, so cell 81
        // still reads 19/4/15.
        typeInto(interval, "-3");
        click(child<QPushButton>(page, "btn16"));
        QCOMPARE(page->cell(81)->text(), QStringLiteral("19/4/15"));
        QCOMPARE(fx.messages.takeAll(), QStringList{"时间间隔须为1到999999之间的整数，请重新输入"});

        // Typing a price after the dates changes the start cell only.
        QTest::keyClicks(child<QLineEdit>(page, "edt7"), "3000");
        // Cell 2 keeps its date, so typing a price rewrites only the mirrored start cell.
        QCOMPARE(page->cell(1)->text(), QStringLiteral("3000"));
        QCOMPARE(page->cell(2)->text(), QStringLiteral("17/2/14"));
        QVERIFY(fx.messages.empty());
    }

    // 17/10/29 is wider than a cell at the grid's 11 pixels: the whole grid takes one smaller
    // size and every date shows whole.
    void every_cell_shows_its_whole_text_at_one_size()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        Grid9Page* page = showGrid9(w.get());
        auto* picker = child<QDateTimeEdit>(page, "rzdtmpckr3");
        picker->setDate(QDate(2017, 10, 19));
        typeInto(child<QLineEdit>(page, "edt11"), "10");
        click(child<QPushButton>(page, "btn16"));
        // 2017/10/19 plus 10 days gives the eight-character "17/10/29" that sets off the shrink.
        QCOMPARE(page->cell(2)->text(), QStringLiteral("17/10/29"));
        // Cell 1's size is taken as the grid's size. Every cell must match it, and its text must
        // fit in the cell's width minus 6.
        const int size = page->cell(1)->font().pixelSize();
        QVERIFY(size < 11);
        for (int n = 1; n <= xhc::kGrid9Cells; ++n) {
            QLineEdit* cell = page->cell(n);
            QCOMPARE(cell->font().pixelSize(), size);
            QVERIFY2(QFontMetrics(cell->font()).horizontalAdvance(cell->text()) <= cell->width() - 6,
                     qPrintable(cell->text()));
        }
        // Short texts again: back to the full size.
        typeInto(child<QLineEdit>(page, "edt7"), "10");
        typeInto(child<QLineEdit>(page, "edt8"), "1");
        click(child<QPushButton>(page, "btn14"));
        for (int n = 1; n <= xhc::kGrid9Cells; ++n)
            QCOMPARE(page->cell(n)->font().pixelSize(), 11);
        QVERIFY(fx.messages.empty());
    }

    void first_use_without_files_loads_the_defaults()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        Grid9Page* page = showGrid9(w.get());
        QVERIFY(fx.messages.empty());
        auto* cbb6 = child<QComboBox>(page, "cbb6");
        auto* cbb7 = child<QComboBox>(page, "cbb7");
        // With no files, cbb6 shows "上证指数" as its text while its index is −1, so no market is
        // picked yet.
        QCOMPARE(cbb6->currentIndex(), -1);
        QCOMPARE(cbb6->currentText(), QStringLiteral("上证指数"));
        pickMarket(cbb6, 1);
        // Picking index 1 with no stored values loads 10 for both the start and the step.
        QCOMPARE(child<QLineEdit>(page, "edt7")->text(), QStringLiteral("10"));
        QCOMPARE(child<QLineEdit>(page, "edt8")->text(), QStringLiteral("10"));
        QCOMPARE(page->cell(1)->text(), QStringLiteral("10"));
        // Cell 1 is set by hand so the next check can show that loading a date does not overwrite
        // it the way a user edit of the picker does.
        page->cell(1)->setText(QStringLiteral("1"));
        pickMarket(cbb7, 2);
        QCOMPARE(child<QDateTimeEdit>(page, "rzdtmpckr3")->dateTime(),
                 QDateTime(QDate(2017, 2, 4), QTime(18, 46, 27), Qt::UTC));
        QCOMPARE(page->cell(1)->text(), QStringLiteral("1")); // a loaded date is no user edit
        QCOMPARE(child<QLineEdit>(page, "edt11")->text(), QStringLiteral("10"));
        // The default the program gives is one the time grid takes.
        click(child<QPushButton>(page, "btn16"));
        QVERIFY(fx.messages.empty());
        QCOMPARE(page->cell(2)->text(), QStringLiteral("17/2/14"));
        // The interval is saved under the picked index, here "2时间间隔" for index 2 of cbb7.
        QVERIFY(readAll(fullPath("Saveshichangcans99t.ini")).contains("2时间间隔=10\r\n"));
    }

    // Before any pick the index is −1, so the inputs are saved under "-1点位" and "-1步长". They are
    // written even though the empty step is then refused, and picking index 0 later loads the
    // defaults, not these values.
    void inputs_computed_before_any_pick_are_stored_under_minus_one()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        Grid9Page* page = showGrid9(w.get());
        typeInto(child<QLineEdit>(page, "edt7"), "3000");
        click(child<QPushButton>(page, "btn14")); // empty step: stored anyway, then refused
        QCOMPARE(fx.messages.takeAll(), QStringList{"请输入正确的价格"});
        QCOMPARE(readAll(fullPath("Saveshichangcans99d.ini")),
                 QByteArray("[99格]\r\n-1点位=3000\r\n-1步长=\r\n"));
        pickMarket(child<QComboBox>(page, "cbb6"), 0);
        QCOMPARE(child<QLineEdit>(page, "edt7")->text(), QStringLiteral("10"));
    }

    void a_market_gets_its_inputs_back_after_a_restart()
    {
        GuiFixture fx;
        {
            auto w = fx.openWindow();
            Grid9Page* page = showGrid9(w.get());
            pickMarket(child<QComboBox>(page, "cbb6"), 1);
            typeInto(child<QLineEdit>(page, "edt7"), "3000");
            typeInto(child<QLineEdit>(page, "edt8"), "10");
            click(child<QPushButton>(page, "btn14"));
            auto* cbb7 = child<QComboBox>(page, "cbb7");
            pickMarket(cbb7, 1);
            auto* picker = child<QDateTimeEdit>(page, "rzdtmpckr3");
            picker->setFocus();
            picker->setSelectedSection(QDateTimeEdit::YearSection);
            QTest::keyClick(picker, Qt::Key_Up); // 2018/2/4
            typeInto(child<QLineEdit>(page, "edt11"), "7");
            click(child<QPushButton>(page, "btn16"));
            w->close();
        }
        // The year step turns 2017/2/4 into 2018/2/4. It is saved with a trailing space under key
        // 1, the index picked in cbb7.
        const QByteArray stored = readAll(fullPath("Saveshichangcans99t.ini"));
        QVERIFY2(stored.contains("1起始时间=2018/2/4 \r\n"), stored.constData());
        auto w = fx.openWindow();
        Grid9Page* page = showGrid9(w.get());
        auto* cbb6 = child<QComboBox>(page, "cbb6");
        // After the restart nothing is picked, and the inputs come back only when index 1 is
        // picked again.
        QCOMPARE(cbb6->currentIndex(), -1);
        pickMarket(cbb6, 1);
        QCOMPARE(child<QLineEdit>(page, "edt7")->text(), QStringLiteral("3000"));
        QCOMPARE(child<QLineEdit>(page, "edt8")->text(), QStringLiteral("10"));
        pickMarket(child<QComboBox>(page, "cbb7"), 1);
        QCOMPARE(child<QDateTimeEdit>(page, "rzdtmpckr3")->date(), QDate(2018, 2, 4));
        QCOMPARE(child<QLineEdit>(page, "edt11")->text(), QStringLiteral("7"));
        QVERIFY(fx.messages.empty());
    }

    void typing_into_the_box_loads_nothing_until_a_market_is_picked()
    {
        GuiFixture fx;
        writeAll(fullPath("Saveshichangcans99d.ini"), "[99格]\r\n-1点位=111\r\n2点位=222\r\n");
        auto w = fx.openWindow();
        Grid9Page* page = showGrid9(w.get());
        auto* cbb6 = child<QComboBox>(page, "cbb6");
        // The file holds values for −1 and for 2. Typing "x" into the box's edit loads neither,
        // and picking index 2 then loads 222.
        QTest::keyClicks(cbb6->lineEdit(), "x");
        QCOMPARE(child<QLineEdit>(page, "edt7")->text(), QString());
        pickMarket(cbb6, 2);
        QCOMPARE(child<QLineEdit>(page, "edt7")->text(), QStringLiteral("222"));
        QVERIFY(fx.messages.empty());
    }

    void an_added_market_is_written_with_crlf_at_close_and_is_back_next_start()
    {
        GuiFixture fx;
        {
            auto w = fx.openWindow();
            Grid9Page* page = showGrid9(w.get());
            auto* cbb6 = child<QComboBox>(page, "cbb6");
            pickMarket(cbb6, 1);
            typeInto(child<QLineEdit>(page, "edt9"), "恒生指数");
            click(child<QPushButton>(page, "btn15"));
            // One name joins the three built-in ones. The current index and the typed name in edt9
            // stay as they were.
            QCOMPARE(cbb6->count(), 4);
            QCOMPARE(cbb6->currentIndex(), 1); // the selection does not move
            QCOMPARE(child<QLineEdit>(page, "edt9")->text(), QStringLiteral("恒生指数"));
            w->close();
        }
        // The list is written at close with CRLF after every line, the added one included.
        QCOMPARE(readAll(fullPath("shichang99d")),
                 QStringLiteral("上证指数\r\n深证指数\r\n伦敦金\r\n恒生指数\r\n").toUtf8());
        auto w = fx.openWindow();
        QCOMPARE(items(child<QComboBox>(w.get(), "cbb6")), kBuiltIn + QStringList{"恒生指数"});
        QVERIFY(fx.messages.empty());
    }

    void lists_in_other_encodings_are_shown_and_written_back_as_they_came()
    {
        GuiFixture fx;
        // The UTF-8 list has a BOM and mixed line ends, and its last line has no ending at all.
        const QByteArray bom = "\xEF\xBB\xBF" + QStringLiteral("黄金\r\n白银\n原油").toUtf8();
        writeAll(fullPath("shichang99d"), bom);
        // 上证指数, 恒生指数 in GBK, as a Chinese Windows editor saves them.
        const QByteArray gbk(
            "\xC9\xCF\xD6\xA4\xD6\xB8\xCA\xFD\r\n\xBA\xE3\xC9\xFA\xD6\xB8\xCA\xFD\r\n");
        writeAll(fullPath("shichang99t"), gbk);
        {
            auto w = fx.openWindow();
            QCOMPARE(items(child<QComboBox>(w.get(), "cbb6")),
                     (QStringList{"黄金", "白银", "原油"}));
            QCOMPARE(items(child<QComboBox>(w.get(), "cbb7")),
                     (QStringList{"上证指数", "恒生指数"}));
            w->close();
        }
        // The UTF-8 list comes back with its BOM and with CRLF after every line, "原油" included.
        // The GBK list is written back byte for byte as it was.
        QCOMPARE(readAll(fullPath("shichang99d")),
                 "\xEF\xBB\xBF" + QStringLiteral("黄金\r\n白银\r\n原油\r\n").toUtf8());
        QCOMPARE(readAll(fullPath("shichang99t")), gbk);
        QVERIFY(fx.messages.empty());
    }

    void deleting_a_market_keeps_every_market_with_its_own_inputs()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        Grid9Page* page = showGrid9(w.get());
        auto* cbb6 = child<QComboBox>(page, "cbb6");
        auto* edt7 = child<QLineEdit>(page, "edt7");
        const QStringList prices{"3000", "12000", "1900"};
        // Each of the three markets gets its own start, so later picks can tell whose inputs moved
        // where.
        for (int p = 0; p < 3; ++p) {
            pickMarket(cbb6, p);
            typeInto(edt7, prices[p]);
            typeInto(child<QLineEdit>(page, "edt8"), "10");
            click(child<QPushButton>(page, "btn14"));
        }
        // Deleting index 1 clears the selection, and the list written at once holds only the other
        // two.
        pickMarket(cbb6, 1);
        deleteByMenu(cbb6, "MenuItem1");
        QCOMPARE(items(cbb6), (QStringList{"上证指数", "伦敦金"}));
        QCOMPARE(cbb6->currentIndex(), -1);
        // The list is saved with the moved inputs, so the two never disagree.
        QCOMPARE(readAll(fullPath("shichang99d")),
                 QStringLiteral("上证指数\r\n伦敦金\r\n").toUtf8());
        // With nothing selected the menu item does nothing.
        const QByteArray before = readAll(fullPath("Saveshichangcans99d.ini"));
        deleteByMenu(cbb6, "MenuItem1");
        QCOMPARE(cbb6->count(), 2);
        QCOMPARE(readAll(fullPath("Saveshichangcans99d.ini")), before);
        pickMarket(cbb6, 1);
        QCOMPARE(edt7->text(), QStringLiteral("1900"));
        pickMarket(cbb6, 0);
        QCOMPARE(edt7->text(), QStringLiteral("3000"));
        // 1900 moved from index 2 to index 1, and no key for index 2 remains in the file.
        QVERIFY(!readAll(fullPath("Saveshichangcans99d.ini")).contains("2点位"));

        // Nothing selected: the menu item does nothing.
        QVERIFY(fx.messages.empty());
    }

    void an_unwritable_parameter_file_stops_the_computation()
    {
        GuiFixture fx;
        // A folder stands where the parameter file goes, so saving the inputs before computing
        // fails with EISDIR.
        QVERIFY(QDir().mkdir(fullPath("Saveshichangcans99d.ini")));
        auto w = fx.openWindow();
        Grid9Page* page = showGrid9(w.get());
        typeInto(child<QLineEdit>(page, "edt7"), "3000");
        typeInto(child<QLineEdit>(page, "edt8"), "10");
        click(child<QPushButton>(page, "btn14"));
        QCOMPARE(fx.messages.takeAll(),
                 QStringList{"无法读取文件 \"" + fullPath("Saveshichangcans99d.ini") + "\"：这是一个文件夹 (" + systemReason(EISDIR) + ")"});
        // Computing stops after the report, and cell 2 keeps its number.
        QCOMPARE(page->cell(2)->text(), QStringLiteral("2"));
        // Deleting would move inputs the program cannot write: the market stays.
        auto* cbb6 = child<QComboBox>(page, "cbb6");
        pickMarket(cbb6, 0);
        // The delete hits the same folder, so it is refused with the same message and the list
        // keeps all 3 entries.
        deleteByMenu(cbb6, "MenuItem1");
        QCOMPARE(fx.messages.takeAll(),
                 QStringList{"无法读取文件 \"" + fullPath("Saveshichangcans99d.ini") + "\"：这是一个文件夹 (" + systemReason(EISDIR) + ")"});
        QCOMPARE(cbb6->count(), 3);
    }

    void a_hand_broken_stored_date_is_reported_and_nothing_else_breaks()
    {
        GuiFixture fx;
        // Index 0's stored time has hour 25 and minute 61. Index 1's date is written in another
        // form.
        writeAll(fullPath("Saveshichangcans99t.ini"),
                 QStringLiteral("[99格]\r\n0起始时间=17/2/4 25:61\r\n0时间间隔=5\r\n"
                                "1起始时间=2020-05-06\r\n1时间间隔=3\r\n")
                     .toUtf8());
        auto w = fx.openWindow();
        Grid9Page* page = showGrid9(w.get());
        auto* cbb7 = child<QComboBox>(page, "cbb7");
        auto* picker = child<QDateTimeEdit>(page, "rzdtmpckr3");
        pickMarket(cbb7, 0);
        QCOMPARE(fx.messages.takeAll(), QStringList{"'17/2/4 25:61' is not a valid date and time"});
        // The parse error is reported, the picker keeps its starting date 2017/3/21, and loading
        // stops before the interval.
        QCOMPARE(picker->date(), QDate(2017, 3, 21));
        QCOMPARE(child<QLineEdit>(page, "edt11")->text(), QString()); // the load stopped there
        // Index 1 still loads. Its interval of 3 makes cell 2 2020/5/6 + 3 days = 20/5/9.
        pickMarket(cbb7, 1);
        QCOMPARE(picker->date(), QDate(2020, 5, 6));
        QCOMPARE(child<QLineEdit>(page, "edt11")->text(), QStringLiteral("3"));
        click(child<QPushButton>(page, "btn16"));
        QCOMPARE(page->cell(2)->text(), QStringLiteral("20/5/9"));
        QVERIFY(fx.messages.empty());
    }
};

QTEST_MAIN(Grid9Test)
#include "tst_grid9.moc"

