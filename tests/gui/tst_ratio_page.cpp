/*
 * Drives the first tool page of the main window the way a user would, with typed keys, Enter
 * presses and button clicks. It then reads the result labels by object name and the messages the
 * fixture captured. Each test builds its own GuiFixture and window, and showToolPage must run
 * before any label is read.
 */
#include "GuiTestSupport.h"

#include "app/TForm5.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class RatioPageTest : public QObject {
    Q_OBJECT

    static QString text(QWidget* w, const char* name) { return child<QLabel>(w, name)->text(); }

    // Clears the edit by selecting all and pressing Backspace, then types key by key, so the text
    // passes through the page's key filter and change handlers exactly as typed input does.
    static void retype(QWidget* w, const char* edit, const QString& text)
    {
        auto* e = child<QLineEdit>(w, edit);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }

private slots:
    void start_up_fills_the_low_start_diagram()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        showToolPage(*w, 0);
        // The design inputs 10.00 / 10.00 / 20.00 and 10.00 are computed at once.
        QCOMPARE(text(w.get(), "lbl1"), QStringLiteral("10"));
        // In every case shown here lbl6 is the low times 1.25: 10 gives 12.5, and 12345 below
        // gives 15431.25. A whole result drops its decimals, as lbl1 shows 10.
        QCOMPARE(text(w.get(), "lbl6"), QStringLiteral("12.5"));
        QCOMPARE(text(w.get(), "lbl12"), QStringLiteral("60"));
        QCOMPARE(text(w.get(), "lbl25"), QStringLiteral("30"));
        QCOMPARE(text(w.get(), "lbl37"), QStringLiteral("16.67"));
        QCOMPARE(text(w.get(), "lbl28"), QStringLiteral("13.33"));
        // Only the low-start group is visible at start-up; btn3 later switches to the group that
        // holds rzdt3 and rzdt4.
        QVERIFY(child<QGroupBox>(w.get(), "rzgrpbx1")->isVisibleTo(w.get()));
        QVERIFY(!child<QGroupBox>(w.get(), "rzgrpbx3")->isVisibleTo(w.get()));
        QVERIFY(fx.messages.empty());
    }

    void typing_a_low_and_pressing_compute_writes_every_label()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        showToolPage(*w, 0);
        retype(w.get(), "rzdt1", QStringLiteral("10.1"));
        QTest::mouseClick(child<QPushButton>(w.get(), "btn4"), Qt::LeftButton);
        // 10.1 × 1.25 = 12.625, shown rounded to two places.
        QCOMPARE(text(w.get(), "lbl6"), QStringLiteral("12.63"));
        QCOMPARE(text(w.get(), "lbl5"), QStringLiteral("17.68"));
        // lbl125 must repeat whatever lbl3 shows rather than a fixed value.
        QCOMPARE(text(w.get(), "lbl125"), text(w.get(), "lbl3"));
        QVERIFY(fx.messages.empty());
    }

    // Index levels above 10000 compute as the command line computes them; Enter in the box
    // presses the group's button.
    void enter_computes_an_index_low_above_10000()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        showToolPage(*w, 0);
        retype(w.get(), "rzdt1", QStringLiteral("12345"));
        // Typing alone recomputes nothing: the label keeps its start-up value until Enter is
        // pressed.
        QCOMPARE(text(w.get(), "lbl6"), QStringLiteral("12.5"));
        QTest::keyClick(child<QLineEdit>(w.get(), "rzdt1"), Qt::Key_Return);
        QCOMPARE(text(w.get(), "lbl6"), QStringLiteral("15431.25"));
        QTest::mouseClick(child<QPushButton>(w.get(), "btn3"), Qt::LeftButton);
        retype(w.get(), "rzdt4", QStringLiteral("10000"));
        retype(w.get(), "rzdt3", QStringLiteral("20000"));
        // The keypad Enter reaches the same button as Return, and lbl39 then shows the high price
        // typed into rzdt3.
        QTest::keyClick(child<QLineEdit>(w.get(), "rzdt4"), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(text(w.get(), "lbl39"), QStringLiteral("20000"));
        QVERIFY(fx.messages.empty());
    }

    void the_key_filter_drops_letters_and_keeps_digits_and_the_point()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        showToolPage(*w, 0);
        // Letters, the minus sign and the space are each dropped as they are typed, so only 12.5
        // remains.
        retype(w.get(), "rzdt2", QStringLiteral("1a2-b.5 x"));
        QCOMPARE(child<QLineEdit>(w.get(), "rzdt2")->text(), QStringLiteral("12.5"));
    }

    void refused_inputs_show_their_message_and_change_nothing_data()
    {
        QTest::addColumn<QString>("high");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("message");
        // Equal prices get the same refusal as a low above the high, so an accepted low must lie
        // strictly below the high.
        QTest::newRow("equal prices") << "10" << "10" << "低点价格不能高于高点价格，请重新输入";
        QTest::newRow("low above high") << "10" << "20" << "低点价格不能高于高点价格，请重新输入";
        QTest::newRow("empty low") << "20" << "" << "请输入正确的价格";
        // Text the number conversion cannot read reports the conversion's own message, quoting the
        // input.
        QTest::newRow("two points") << "1..2" << "10" << "'1..2' is not a valid floating point value";
        // Prices must lie strictly between 0 and 1000000, so 1000000 itself is refused.
        QTest::newRow("out of range") << "1000000" << "10" << "价格须大于0且小于1000000，请重新输入";
    }

    void refused_inputs_show_their_message_and_change_nothing()
    {
        QFETCH(QString, high);
        QFETCH(QString, low);
        QFETCH(QString, message);
        GuiFixture fx;
        auto w = fx.openWindow();
        showToolPage(*w, 0);
        // btn3 brings up the high/low group, whose button btn6 is pressed below.
        QTest::mouseClick(child<QPushButton>(w.get(), "btn3"), Qt::LeftButton);
        QVERIFY(child<QGroupBox>(w.get(), "rzgrpbx5")->isVisibleTo(w.get()));
        child<QLineEdit>(w.get(), "rzdt3")->setText(high);  // pasted text is not filtered
        child<QLineEdit>(w.get(), "rzdt4")->setText(low);
        QTest::mouseClick(child<QPushButton>(w.get(), "btn6"), Qt::LeftButton);
        // takeAll empties the captured list, so the comparison requires exactly this one message
        // and nothing more.
        const QStringList shown = fx.messages.takeAll();
        QCOMPARE(shown, QStringList{message});
        // The labels still hold their start-up results, so a refused input writes no label.
        QCOMPARE(text(w.get(), "lbl39"), QStringLiteral("20"));
        QCOMPARE(text(w.get(), "lbl33"), QStringLiteral("11.25"));
    }
};

QTEST_MAIN(RatioPageTest)
#include "tst_ratio_page.moc"
