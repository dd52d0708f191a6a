/*
 * GUI tests for the wheel page that drive it with real key presses, mouse clicks and context-menu
 * events, then check what the chart surface holds: circles, spokes, labels and their hints, and
 * hand-drawn overlay lines. They also check the node table file written into the fixture's
 * directory and the messages the fixture collects. typeInto, drawWheel and chooseFromPopup
 * reproduce user input, so each test runs through the same signal paths a user would. Each test
 * builds its own GuiFixture, and the solar-term test opens a second window on the same fixture to
 * check what persists.
 */
#include "GuiTestSupport.h"

#include "annotate/ChartPopupMenu.h"
#include "app/TForm5.h"
#include "common/ChartSurface.h"
#include "common/QtHelpers.h"
#include "hexagon/HexagonPage.h"
#include "wheel/WheelPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// The tests read this file back, block it with a folder, and expect its path inside error and
// missing-file messages.
const QString kNodeFile = QStringLiteral("时间价位轮中轮重要节点.txt");

void typeInto(QSpinBox* se, const QString& text)
{
    // Selecting first makes the typed text replace the current value instead of being inserted
    // into it.
    se->selectAll();
    QTest::keyClicks(se, text);
    // Tab moves focus out of the box, so the typed text is taken as its value before the next
    // step.
    QTest::keyClick(se, Qt::Key_Tab);
}

// Sets the page's inputs by typing and presses "计算点位".
void drawWheel(WheelPage* page, int circles, int start, bool descending)
{
    typeInto(child<QSpinBox>(page, "se6"), QString::number(circles));
    typeInto(child<QSpinBox>(page, "se7"), QString::number(start));
    auto* chk7 = child<QCheckBox>(page, "chk7");
    // A click toggles the box, so it is clicked only when its state differs; the point sits near
    // the left edge, where the indicator is drawn.
    if (chk7->isChecked() != descending)
        QTest::mouseClick(chk7, Qt::LeftButton, {}, QPoint(6, chk7->height() / 2));
    QCOMPARE(chk7->isChecked(), descending);
    QTest::mouseClick(child<QPushButton>(page, "btn26"), Qt::LeftButton);
}

const xhc::LabelList* labelList(ChartSurface* pb2)
{
    // Yields null when the surface's labels are of another type; callers index the result
    // directly.
    return dynamic_cast<const xhc::LabelList*>(pb2->labels());
}

// Opens pm4 with a right click on the surface and clicks one of its items.
void chooseFromPopup(WheelPage* page, QPoint at, QAction* item)
{
    ChartSurface* pb2 = page->chartSurface();
    // The menu event is sent straight to the surface with the local point and its global mapping,
    // as a right click would deliver it.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, pb2->mapToGlobal(at));
    QApplication::sendEvent(pb2, &event);
    ChartPopupMenu* menu = page->popupMenu();
    // QTRY_VERIFY polls until the menu shows or the timeout passes, so a menu that opens later
    // still passes.
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QTRY_VERIFY(!menu->isVisible());
}

}  // namespace

// Each slot is one test case, run in declaration order by QTEST_MAIN.
class WheelTest : public QObject {
    Q_OBJECT
private slots:
    void descending_wheel_writes_its_node_table_and_shows_prices_as_hints()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        WheelPage* page = w->wheelPage();
        // Two circles counted down from 10: label n carries 10 - n, e.g. label 25 carries -15.
        drawWheel(page, 2, 10, true);
        finishNodeTables(*w);

        ChartSurface* pb2 = page->chartSurface();
        // Label counts across these tests follow 24 × (circles + 1): 1 → 48, 2 → 72, 3 → 96.
        QCOMPARE(page->chartSurface()->labels()->count(), 72);
        QCOMPARE(pb2->scene().ellipses.size(), std::size_t(2));
        QCOMPARE(pb2->scene().lines.size(), std::size_t(12));

        QFile file(fx.file(kNodeFile));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QByteArray expected;
        for (int n = 1; n <= 48; ++n)
            expected += QByteArray::number(n) + '=' + QByteArray::number(10 - n) + "\r\n";
        QCOMPARE(bytes, expected);

        // The label of 25 shows its price where the mouse rests.
        const xhc::ChartLabel& label25 = labelList(pb2)->labels[24];
        QCOMPARE(label25.text, std::string("25"));
        const auto hint = pb2->hintAt(toQRect(label25.rect).center());
        QVERIFY(hint.has_value());
        QCOMPARE(hint->hint, std::string("-15"));
        QVERIFY(fx.messages.empty());
    }

    // A solar-term label keeps its text and shows the term's instant in the year of the year
    // box, which follows a new year at once and survives a restart.
    void solar_term_labels_show_the_instant_of_the_chosen_year()
    {
        GuiFixture fx;
        {
            auto w = fx.openWindow();
            WheelPage* page = w->wheelPage();
            auto* year = child<QSpinBox>(page, "seWheelYear");
            // The year box starts at the current year, before the test changes it.
            QCOMPARE(year->value(), QDate::currentDate().year());
            typeInto(year, QStringLiteral("2024"));
            drawWheel(page, 1, 0, false);
            ChartSurface* pb2 = page->chartSurface();
            // On a text mismatch, the lambda returns the label's text instead of a hint, so the
            // failing QCOMPARE shows which label was found.
            const auto hintOf = [&](std::size_t i, const char* text) {
                const xhc::ChartLabel& label = labelList(pb2)->labels[i];
                if (label.text != text)
                    return std::string("label text ") + label.text;
                const QPoint centre = toQRect(label.rect).center();
                QTest::mouseMove(pb2, centre);
                const auto hint = pb2->hintAt(centre);
                return hint ? hint->hint : std::string("no hint");
            };
            QCOMPARE(hintOf(24, "21/3"), std::string("春分 2024-03-20 11:06"));
            QCOMPARE(hintOf(42, "21/12"), std::string("冬至 2024-12-21 17:20"));
            QCOMPARE(hintOf(43, "5/1"), std::string("小寒 2024-01-06 04:49"));
            // Changing the year alone, with no new drawing, must update the hints shown.
            typeInto(year, QStringLiteral("2025"));
            QCOMPARE(hintOf(24, "21/3"), std::string("春分 2025-03-20 17:01"));
            // The window is closed before a second one is opened on the same fixture, which must
            // show the last year typed.
            w->close();
        }
        auto w = fx.openWindow();
        QCOMPARE(child<QSpinBox>(w->wheelPage(), "seWheelYear")->value(), 2025);
        QVERIFY(fx.messages.empty());
    }

    void ring_step_follows_the_hexagon_label_size()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        child<QSpinBox>(w->hexagonPage(), "se11")->setValue(20);  // c = rnd(54) = 54
        drawWheel(w->wheelPage(), 4, 0, false);
        const auto& ellipses = w->wheelPage()->chartSurface()->scene().ellipses;
        QCOMPARE(ellipses.size(), std::size_t(4));
        // With c = 54, circle k of 4 has radius (k + 1) × c, so the first is 216 wide and the last
        // 540.
        QCOMPARE(ellipses.front().bounds.width, 2 * 2 * 54);
        QCOMPARE(ellipses.back().bounds.width, 2 * 5 * 54);
        QVERIFY(fx.messages.empty());
    }

    void two_clicks_in_line_mode_draw_one_red_line_that_survives_a_repaint()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        WheelPage* page = w->wheelPage();
        drawWheel(page, 1, 0, false);
        ChartSurface* pb2 = page->chartSurface();
        const QColor red(255, 0, 0);
        // a and b lie on one row, with mid halfway between them; the pixel checks below test the
        // line's ends, its middle and its thickness.
        const QPoint a(40, 60), b(140, 60), mid(90, 60);

        // Without the mode, clicks draw nothing.
        QTest::mouseClick(pb2, Qt::LeftButton, {}, a);
        QTest::mouseClick(pb2, Qt::LeftButton, {}, b);
        QVERIFY(pb2->scene().overlayLines.empty());
        QVERIFY(pb2->grab().toImage().pixelColor(mid) != red);

        chooseFromPopup(page, QPoint(300, 300), page->popupMenu()->lineModeOn());
        QVERIFY(w->context().drawing().lineMode());
        QTest::mouseClick(pb2, Qt::LeftButton, {}, a);
        // A single click only starts a line; the second click completes it.
        QVERIFY(pb2->scene().overlayLines.empty());
        QTest::mouseClick(pb2, Qt::LeftButton, {}, b);
        QCOMPARE(pb2->scene().overlayLines.size(), std::size_t(1));
        pb2->repaint();
        const QImage after = pb2->grab().toImage();
        QCOMPARE(after.pixelColor(mid), red);
        QCOMPARE(after.pixelColor(a), red);
        QCOMPARE(after.pixelColor(b), red);
        // Three pixels below the line is not red, so the drawn line is thin.
        QVERIFY(after.pixelColor(mid.x(), mid.y() + 3) != red);

        // A third click starts the next line; a right click is no point.
        QTest::mouseClick(pb2, Qt::LeftButton, {}, QPoint(40, 100));
        QCOMPARE(pb2->scene().overlayLines.size(), std::size_t(1));
        // The right click opens the popup, which is closed by hand. The next left click then pairs
        // with (40,100), showing the right click was not taken as a point.
        QTest::mouseClick(pb2, Qt::RightButton, {}, QPoint(300, 300));
        page->popupMenu()->hide();
        QTest::mouseClick(pb2, Qt::LeftButton, {}, QPoint(140, 100));
        QCOMPARE(pb2->scene().overlayLines.size(), std::size_t(2));
        QCOMPARE(pb2->grab().toImage().pixelColor(90, 100), red);

        chooseFromPopup(page, QPoint(300, 300), page->popupMenu()->lineModeOff());
        QVERIFY(!w->context().drawing().lineMode());
        QTest::mouseClick(pb2, Qt::LeftButton, {}, QPoint(40, 140));
        QTest::mouseClick(pb2, Qt::LeftButton, {}, QPoint(140, 140));
        QCOMPARE(pb2->scene().overlayLines.size(), std::size_t(2));

        // A new drawing erases the hand-drawn lines.
        QTest::mouseClick(child<QPushButton>(page, "btn26"), Qt::LeftButton);
        QVERIFY(pb2->scene().overlayLines.empty());
        QVERIFY(fx.messages.empty());
    }

    void leaving_the_page_keeps_the_chart_and_the_snapshots()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        WheelPage* page = w->wheelPage();
        drawWheel(page, 3, 5, false);
        QCOMPARE(page->chartSurface()->labels()->count(), 96);
        QFile snapshot(fx.file(QStringLiteral("0.bmp")));
        QVERIFY(snapshot.open(QIODevice::WriteOnly));
        snapshot.write("BM");
        snapshot.close();

        QTabBar* tabs = w->toolPages()->tabBar();
        const QImage chart = page->chartSurface()->toImage();
        // Moving to the first tab and back must leave the labels, the surface contents, the
        // snapshot and the rendered image unchanged.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QCOMPARE(page->chartSurface()->labels()->count(), 96);
        QVERIFY(!page->chartSurface()->isEmpty());
        QVERIFY(QFile::exists(fx.file(QStringLiteral("0.bmp"))));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(6).center());
        QCOMPARE(page->chartSurface()->toImage(), chart);

        // Drawing again clears the snapshots.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(6).center());
        QTest::mouseClick(child<QPushButton>(page, "btn26"), Qt::LeftButton);
        QVERIFY(!QFile::exists(fx.file(QStringLiteral("0.bmp"))));
        QCOMPARE(page->chartSurface()->labels()->count(), 96);
        QVERIFY(fx.messages.empty());
    }

    void a_node_table_that_cannot_be_written_is_reported_and_the_chart_stays()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        // A folder under the node file's name makes writing the file fail.
        QVERIFY(QDir(fx.dir()).mkdir(kNodeFile));  // a folder where the file should go
        drawWheel(w->wheelPage(), 1, 100, false);
        finishNodeTables(*w);
        QCOMPARE(fx.messages.errors.size(), 1);
        QVERIFY(fx.messages.errors.front().contains(kNodeFile));
        // Clearing the collected messages keeps this expected error out of later checks.
        fx.messages.takeAll();
        ChartSurface* pb2 = w->wheelPage()->chartSurface();
        QCOMPARE(pb2->labels()->count(), 48);
        // One circle counted up from 100, so the first label carries 101.
        QCOMPARE(labelList(pb2)->labels[0].hint, std::string("101"));
        QVERIFY(QFileInfo(fx.file(kNodeFile)).isDir());
    }

    void open_file_before_any_drawing_reports_the_missing_file()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        // btn27 opens the node table, which does not exist yet because nothing has been drawn.
        QTest::mouseClick(child<QPushButton>(w->wheelPage(), "btn27"), Qt::LeftButton);
        QCOMPARE(fx.messages.takeAll(),
                 QStringList{"文件 \"" + fx.file(kNodeFile) + "\" 不存在：请先计算，生成节点表后再打开。"});
    }

    // Set XHC_SCREENSHOT to a file name to look at the page.
    void screenshot_of_a_drawn_wheel()
    {
        const QString path = qEnvironmentVariable("XHC_SCREENSHOT");
        if (path.isEmpty())
            QSKIP("XHC_SCREENSHOT not set");
        GuiFixture fx;
        auto w = fx.openWindow();
        // qEnvironmentVariableIntValue returns 0 when the variable is unset or not a number, so
        // the drawing then falls back to one circle.
        const int circles = qEnvironmentVariableIntValue("XHC_CIRCLES");
        drawWheel(w->wheelPage(), circles > 0 ? circles : 1, 2023, false);
        QVERIFY(w->grab().save(path));
    }
};

// QTEST_MAIN supplies main(); the moc include is needed because a Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(WheelTest)
#include "tst_wheel.moc"
