/*
 * Drives the cycle page of the main window with clicks and keys, then checks its captions. The
 * checks cover form positions and colours, the node texts computed from a start instant with
 * either a unit or a period, which labels a shape leaves visible, the radio pair that switches
 * between the unit and period combos, and the notice when nodes fall past year 9999.
 * CyclePageDriver opens the window, shows the page and reaches every control by object name.
 * kAngleLabels keeps the 29 angle labels in circle order, so texts, places and visibility lists
 * compare position by position.
 */
#include "GuiTestSupport.h"

#include "app/TForm5.h"
#include "cycle/CyclePage.h"
#include "cycle/cycle_nodes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

namespace {

// Angle label names in circle order: 15°, 30°, 45°, 51.4°, 60°, … , 345°.
const char* const kAngleLabels[] = {
    "lbl67", "lbl64", "lbl60", "lbl52", "lbl57", "lbl74", "lbl45", "lbl48", "lbl75", "lbl51",
    "lbl73", "lbl71", "lbl58", "lbl72", "lbl47", "lbl62", "lbl49", "lbl63", "lbl65", "lbl56",
    "lbl76", "lbl44", "lbl55", "lbl50", "lbl66", "lbl46", "lbl68", "lbl69", "lbl70"};

// The cycle page of an open window, shown.
struct CyclePageDriver {
    // The cycle page is the second tab, index 1, and the window is owned by the driver for the
    // whole test.
    explicit CyclePageDriver(GuiFixture& fx) : window(fx.openWindow())
    {
        QTabWidget* pages = window->toolPages();
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
        page = window->cyclePage();
    }

    template <typename T>
    T* get(const char* name) const
    {
        return child<T>(page, name);
    }
    QLabel* label(const char* name) const { return get<QLabel>(name); }

    // Picks an item of a drop-down box with the keyboard, as a user would.
    void pick(const char* comboName, int index) const
    {
        // Home first, so the result does not depend on the current item; index 2 means Home, Down,
        // Down. The QCOMPARE confirms where the keys landed.
        auto* combo = get<QComboBox>(comboName);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), index);
    }

    void setStart(QDate date, QTime time) const
    {
        get<QDateEdit>("rzdtmpckr1")->setDate(date);
        get<QTimeEdit>("rzdtmpckr2")->setTime(time);
    }

    void chooseUnit(int item) const
    {
        // Checks rb1 to choose unit mode before picking from cbb1; choosePeriod does the same with
        // rb2 and cbb3.
        QTest::mouseClick(get<QRadioButton>("rb1"), Qt::LeftButton);
        pick("cbb1", item);
    }

    void choosePeriod(int item) const
    {
        QTest::mouseClick(get<QRadioButton>("rb2"), Qt::LeftButton);
        pick("cbb3", item);
    }

    void compute() const { QTest::mouseClick(get<QPushButton>("btn7"), Qt::LeftButton); }

    QStringList texts() const
    {
        // Thirty entries: the start caption first, then the 29 angle labels in circle order.
        QStringList all{label("lbl53")->text()};
        for (const char* name : kAngleLabels)
            all << label(name)->text();
        return all;
    }
    QList<QPoint> places() const
    {
        QList<QPoint> all;
        for (const char* name : kAngleLabels)
            all << label(name)->pos();
        return all;
    }
    QStringList visibleLabels() const
    {
        QStringList shown;
        for (const char* name : kAngleLabels)
            if (label(name)->isVisibleTo(page))
                shown << QString::fromLatin1(name);
        return shown;
    }

    std::unique_ptr<TForm5> window;
    CyclePage* page = nullptr;
};

}  // namespace

class CyclePageTest : public QObject {
    Q_OBJECT
private slots:
    void the_circle_shows_its_captions_at_the_form_places()
    {
        GuiFixture fx;
        CyclePageDriver d(fx);
        // Form geometry: the circle group box and sample caption positions, plus three caption
        // colours (magenta, green, red).
        QCOMPARE(d.get<QGroupBox>("rzgrpbx7")->size(), QSize(460, 414));
        QCOMPARE(d.label("lbl53")->text(), QStringLiteral("起始\r\n时间"));
        QCOMPARE(d.label("lbl53")->pos(), QPoint(418, 198));
        QCOMPARE(d.label("lbl52")->text(), QStringLiteral("51.4°"));
        QCOMPARE(d.label("lbl52")->pos(), QPoint(350, 51));
        QCOMPARE(d.label("lbl72")->pos(), QPoint(11, 159));
        QCOMPARE(d.label("lbl52")->palette().color(QPalette::WindowText), QColor(255, 0, 255));
        QCOMPARE(d.label("lbl45")->palette().color(QPalette::WindowText), QColor(0, 255, 0));
        QCOMPARE(d.label("lbl51")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // With no shape chosen, all 29 angle labels are shown; unit mode is preselected, so only
        // cbb1 is enabled.
        QCOMPARE(d.visibleLabels().size(), 29);
        QVERIFY(d.get<QRadioButton>("rb1")->isChecked());
        QVERIFY(d.get<QComboBox>("cbb1")->isEnabled());
        QVERIFY(!d.get<QComboBox>("cbb3")->isEnabled());
        QCOMPARE(d.get<QPushButton>("btn7")->toolTip(),
                 QStringLiteral("点击该按钮，右边将根据设置出现重要的变盘时间点。"));
        QVERIFY(fx.messages.empty());
    }

    void worked_example_fills_the_labels_data()
    {
        QTest::addColumn<bool>("byUnit");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("at15");
        QTest::addColumn<QString>("at51_4");
        QTest::addColumn<QString>("at345");
        QTest::addColumn<QPoint>("placeOf165");
        // Each row names the mode, the combo item, the expected texts at 15°, 51.4° and 345°, and
        // where the 165° label (lbl72) ends up, which shifts with its text.
        QTest::newRow("4 minutes") << true << 0 << "10:30:00" << "12:55:36"
                                   << "2017-3-22 \r\n08:30:00" << QPoint(0, 164);
        QTest::newRow("hours") << true << 1 << "3-22 00" << "3-23 12" << "2017-4-4 \r\n18:30:00"
                               << QPoint(5, 155);
        QTest::newRow("days") << true << 2 << "17-4-5 " << "17-5-11 " << "18-3-1 "
                              << QPoint(16, 159);
        QTest::newRow("years") << true << 5 << "2032" << "2068" << "2362" << QPoint(19, 159);
        QTest::newRow("period 1") << false << 0 << "17-4-5 " << "17-5-12 " << "2018-3-6 "
                                  << QPoint(9, 155);
    }

    void worked_example_fills_the_labels()
    {
        QFETCH(bool, byUnit);
        QFETCH(int, item);
        QFETCH(QString, at15);
        QFETCH(QString, at51_4);
        QFETCH(QString, at345);
        QFETCH(QPoint, placeOf165);
        GuiFixture fx;
        CyclePageDriver d(fx);
        // Every row starts from 2017-03-21 09:30, which the start caption echoes as "2017-3-21
        // \r\n09:30:00".
        d.setStart(QDate(2017, 3, 21), QTime(9, 30));
        if (byUnit)
            d.chooseUnit(item);
        else
            d.choosePeriod(item);
        d.compute();
        QCOMPARE(d.label("lbl53")->text(), QStringLiteral("2017-3-21 \r\n09:30:00"));
        QCOMPARE(d.label("lbl67")->text(), at15);
        QCOMPARE(d.label("lbl52")->text(), at51_4);
        QCOMPARE(d.label("lbl70")->text(), at345);
        QCOMPARE(d.label("lbl72")->pos(), placeOf165);
        // Both the angle and start captions use 8-pixel fonts after computing.
        QCOMPARE(d.label("lbl67")->font().pixelSize(), 8);
        QCOMPARE(d.label("lbl53")->font().pixelSize(), 8);
        // The date picker now holds the whole start instant.
        QCOMPARE(d.get<QDateEdit>("rzdtmpckr1")->dateTime().time(), QTime(9, 30));
        QVERIFY(fx.messages.empty());
    }

    void computing_twice_gives_the_same_texts_and_places()
    {
        GuiFixture fx;
        CyclePageDriver d(fx);
        d.setStart(QDate(2017, 3, 21), QTime(9, 30));
        d.choosePeriod(2);  // 3 years: moves 15°, 30° and 345° as well
        d.compute();
        const QStringList texts = d.texts();
        const QList<QPoint> places = d.places();
        // With a 3-year period, the 345° label is placed at (415, 257); a second compute must
        // reproduce every text and position.
        QCOMPARE(d.label("lbl70")->pos(), QPoint(415, 257));
        d.compute();
        QCOMPARE(d.texts(), texts);
        QCOMPARE(d.places(), places);
        QVERIFY(fx.messages.empty());
    }

    void a_shape_applies_at_once_and_hidden_labels_are_still_filled()
    {
        GuiFixture fx;
        CyclePageDriver d(fx);
        d.pick("cbb2", 2);  // 四方形, before any computation
        // Only three labels remain visible, while the start caption stays shown.
        QCOMPARE(d.visibleLabels(), (QStringList{"lbl45", "lbl47", "lbl55"}));
        QVERIFY(d.label("lbl53")->isVisibleTo(d.page));
        d.setStart(QDate(2017, 3, 21), QTime(9, 30));
        d.chooseUnit(2);
        d.compute();
        QCOMPARE(d.visibleLabels(), (QStringList{"lbl45", "lbl47", "lbl55"}));
        const QStringList texts = d.texts();
        d.pick("cbb2", 0);  // 无: all 29 again, with the texts they hold
        QCOMPARE(d.visibleLabels().size(), 29);
        // Changing the shape after computing keeps every label's text, hidden ones included.
        QCOMPARE(d.texts(), texts);
        QCOMPARE(d.label("lbl67")->text(), QStringLiteral("17-4-5 "));
        d.pick("cbb2", 6);  // 九边形: the eleven multiples of 30°
        QCOMPARE(d.visibleLabels(),
                 (QStringList{"lbl64", "lbl57", "lbl45", "lbl51", "lbl71", "lbl47", "lbl63",
                              "lbl56", "lbl55", "lbl66", "lbl69"}));
        QVERIFY(fx.messages.empty());
    }

    void switching_the_mode_switches_the_combos_and_the_computation()
    {
        GuiFixture fx;
        CyclePageDriver d(fx);
        auto* rb1 = d.get<QRadioButton>("rb1");
        auto* rb2 = d.get<QRadioButton>("rb2");
        auto* cbb1 = d.get<QComboBox>("cbb1");
        auto* cbb3 = d.get<QComboBox>("cbb3");
        QTest::mouseClick(rb2, Qt::LeftButton);
        QVERIFY(rb2->isChecked() && !rb1->isChecked());
        // Polls for up to 600 ms, because the combos' enabled state is checked through the event
        // loop rather than the instant the click returns.
        QTRY_VERIFY_WITH_TIMEOUT(cbb3->isEnabled() && !cbb1->isEnabled(), 600);
        d.setStart(QDate(2017, 3, 21), QTime(9, 30));
        d.compute();
        // Period item 0 yields the same 15° and 345° texts as the "period 1" data row.
        QCOMPARE(d.label("lbl67")->text(), QStringLiteral("17-4-5 "));
        QCOMPARE(d.label("lbl70")->text(), QStringLiteral("2018-3-6 "));
        QTest::mouseClick(rb1, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(cbb1->isEnabled() && !cbb3->isEnabled(), 600);
        QVERIFY(fx.messages.empty());
    }

    void keys_keep_the_mode_buttons_exclusive()
    {
        GuiFixture fx;
        CyclePageDriver d(fx);
        auto* rb1 = d.get<QRadioButton>("rb1");
        auto* rb2 = d.get<QRadioButton>("rb2");
        // A character typed on the unselected button leaves the other one selected.
        rb2->setFocus();
        // Typed characters do not check the focused radio button, so rb1 stays selected.
        QTest::keyClicks(rb2, "a7");
        QVERIFY(rb1->isChecked() && !rb2->isChecked());
        // The space bar selects the focused button like a click.
        QTest::keyClick(rb2, Qt::Key_Space);
        QVERIFY(rb2->isChecked() && !rb1->isChecked());
        QTest::keyClicks(rb1, "x");
        QVERIFY(rb2->isChecked() && !rb1->isChecked());
        // The arrow keys move the focus, and with it the selection, within the pair.
        d.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d.window.get()));
        rb2->setFocus();
        QTest::keyClick(rb2, Qt::Key_Up);
        QVERIFY(rb1->isChecked() && !rb2->isChecked());
        QVERIFY(fx.messages.empty());
    }

    void nodes_after_the_year_9999_leave_their_labels_empty_and_say_why()
    {
        GuiFixture fx;
        CyclePageDriver d(fx);
        // One day per degree from 9999-06-01: 210° lands 210 days later, on 9999-12-28, shown as
        // "99-12-28 ", while 225° would be in year 10000, so that label and the later ones stay
        // empty.
        d.setStart(QDate(9999, 6, 1), QTime(12, 0));
        d.chooseUnit(2);  // one day per degree
        d.compute();
        QCOMPARE(d.label("lbl53")->text(), QStringLiteral("9999-6-1 \r\n12:00:00"));
        QCOMPARE(d.label("lbl63")->text(), QStringLiteral("99-12-28 "));  // 210°
        QCOMPARE(d.label("lbl65")->text(), QString());                     // 225°
        QCOMPARE(d.label("lbl70")->text(), QString());                     // 345°
        // Exactly one notice is raised, carrying the calendar message text.
        QCOMPARE(fx.messages.notices, QStringList{QString::fromUtf8(xhc::kCycleBeyondCalendarMessage)});
        fx.messages.takeAll();
        // A start whose nodes all lie inside the calendar says nothing.
        d.setStart(QDate(2020, 6, 1), QTime(12, 0));
        d.compute();
        QCOMPARE(d.label("lbl70")->text(), QStringLiteral("21-5-12 "));  // 345°
        QVERIFY(fx.messages.empty());
    }
};

QTEST_MAIN(CyclePageTest)
#include "tst_cycle.moc"
