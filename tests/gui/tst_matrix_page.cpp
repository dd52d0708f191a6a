/*
 * Tests the matrix page of the main window, reached through its fifth tab: btn29 builds a price
 * chart and btn28 a time chart. Each test then checks the chart model (cell size, entry count,
 * cell texts) and the pixels painted on the pb3 surface. Every window test calls showMatrixPage
 * first. That call activates the window for keyboard input and sets the font spin box se112 to 3,
 * the setting that all expected cell sizes and pixel offsets assume. cellBackground reads a cell's
 * colour as the most frequent pixel in its rectangle, so the text and lines on top of it do not
 * change the result. One test paints a ChartSurface scene on its own, with no window.
 */
#include "GuiTestSupport.h"

#include "annotate/snapshot_history.h"
#include "app/TForm5.h"
#include "common/ChartSurface.h"
#include "common/QtHelpers.h"
#include "matrix/MatrixPage.h"
#include "matrix/run_chart.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

namespace {

void showMatrixPage(TForm5& w)
{
    // Pickers take typed digits only with the keyboard focus, which needs an active window.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTabBar* tabs = w.toolPages()->tabBar();
    // The tab is clicked at its centre instead of being set in code, so the page changes the same
    // way it does for a user.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(4).center());
    // The cases below are worked out for the smallest font, not the first-run default.
    child<QSpinBox>(w.matrixPage(), "se112")->setValue(3);
}

// Replaces an edit's text as a user does: select all, then type. Chinese text arrives the way
// an input method delivers it, as one committed string.
void typeInto(QWidget* edit, const QString& text)
{
    // Key events go to the focused widget, so the edit must have the focus before the select-all.
    edit->setFocus();
    // Ctrl+A selects all, so what follows replaces the old text instead of being inserted into it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // Any character at 128 or above makes the text non-ASCII: "950" is typed key by key, while "月"
    // goes as one commit.
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 128;
    if (ascii) {
        QTest::keyClicks(edit, text);
        return;
    }
    // A commit string with no preedit replaces the selection with the whole text at once. An empty
    // text counts as ASCII and sends no keys, so the old text stays selected but unchanged.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
}

void click(QWidget* w)
{
    // With no position given, QTest clicks at the widget's centre.
    QTest::mouseClick(w, Qt::LeftButton);
}

// A check box toggles when its box or caption is hit, not the empty space after the caption.
void click(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// The colour most pixels of a cell show: its background, whatever its text and the lines.
QColor cellBackground(const QImage& image, const xhc::Rect& r)
{
    // Pixel counts keyed by exact RGB value, over every pixel from the rectangle's top-left up to,
    // but not including, bottom() and right().
    QMap<QRgb, int> counts;
    for (int y = r.top; y < r.bottom(); ++y)
        for (int x = r.left; x < r.right(); ++x)
            ++counts[image.pixel(x, y)];
    // The strict comparison keeps the first colour that reached the highest count, and QMap walks
    // its keys in ascending order, so a tie goes to the smaller RGB value. An empty rectangle
    // returns QColor(0).
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            best = it.key();
            most = it.value();
        }
    return QColor(best);
}

QColor colourOf(xhc::Rgb c)
{
    return toQColor(c);
}

}  // namespace

class MatrixPageTest : public QObject {
    Q_OBJECT
private slots:
    // The cross and the diagonals run through the cells but never over a number: on the
    // centre cell the red start value shows where the lines pass, on screen and in images.
    void the_yellow_lines_pass_under_the_cell_texts()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        showMatrixPage(*w);
        MatrixPage* page = w->matrixPage();
        auto* pb3 = child<ChartSurface>(page, "pb3");
        child<QSpinBox>(page, "se112")->setValue(14);  // large enough to tell the number's colour
        click(child<QPushButton>(page, "btn29"));
        const xhc::RunChart* chart = page->runChart();
        QVERIFY(chart);
        // The centre of cell 1, the centre cell, where the row, column and diagonal lines all
        // cross.
        const xhc::Point c = chart->placement().centre;
        const xhc::Rect centre = chart->cellRect(1);
        // Both the surface's own rendering into an image and a grab of the widget on screen must
        // show the same layering.
        for (const QImage& image : {pb3->toImage(), pb3->grab().toImage()}) {
            int redOnLines = 0;
            int yellowOnLines = 0;
            // Each step across the centre cell samples three points: one on the row through the
            // centre, one on the column at the same offset from the cell's top, and one on the
            // top-left to bottom-right diagonal through the centre. At x = centre.left + 3 the
            // column point is (c.x, centre.top + 3).
            for (int x = centre.left; x < centre.right(); ++x) {
                for (const QPoint p : {QPoint(x, c.y), QPoint(c.x, centre.top + x - centre.left),
                                       QPoint(x, c.y + x - c.x)}) {
                    const QColor seen = image.pixelColor(p);
                    // Text is smoothed: any strongly red pixel belongs to the number.
                    redOnLines += seen.red() > 180 && seen.green() < 110 && seen.blue() < 110;
                    // A line pixel counts only when it matches the yellow line colour exactly.
                    yellowOnLines += seen == colourOf(xhc::colors::yellow);
                }
            }
            // Both must occur: red shows that the number lies over the lines, and yellow that the
            // lines are drawn in the cell at all.
            QVERIFY(redOnLines > 0);
            QVERIFY(yellowOnLines > 0);
        }
    }

    // A cell too narrow for its number shows no text rather than part of it.
    void a_cell_shows_its_whole_text_or_none()
    {
        // A bare surface with its own scene, no window, holding two labels that differ only in
        // their text.
        ChartSurface surface;
        surface.resize(200, 40);
        auto labels = std::make_shared<xhc::LabelList>();
        // Each label gets the same 20 by 20 box and a 14-pixel font, at x 10 and x 100, with one
        // digit and with eight digits.
        for (const auto& [text, left] : {std::pair{"1", 10}, std::pair{"88888888", 100}}) {
            xhc::ChartLabel label;
            label.text = text;
            label.rect = {left, 10, 20, 20};
            label.fontHeight = 14;
            label.textColor = xhc::colors::black;
            label.background = xhc::colors::white;
            // clip is set on both, so the rule under test applies to each.
            label.opaque = label.centred = label.clip = true;
            labels->labels.push_back(label);
        }
        xhc::ChartScene scene;
        scene.labels = labels;
        surface.setScene(std::move(scene));
        const QImage image = surface.toImage();
        // Counts pixels darker than mid-grey in the box starting at the given x, rows 10 to 29.
        const auto darkPixels = [&](int left) {
            int dark = 0;
            for (int y = 10; y < 30; ++y)
                for (int x = left; x < left + 20; ++x)
                    dark += qGray(image.pixel(x, y)) < 128;
            return dark;
        };
        // The single digit draws dark pixels; the eight-digit label draws none at all, not even a
        // part of its text.
        QVERIFY(darkPixels(10) > 0);
        QCOMPARE(darkPixels(100), 0);
    }

    void price_chart_of_five_rings_is_coloured_ring_by_ring_under_yellow_lines()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        showMatrixPage(*w);
        MatrixPage* page = w->matrixPage();
        auto* pb3 = child<ChartSurface>(page, "pb3");
        QCOMPARE(pb3->width(), 504);
        click(child<QPushButton>(page, "btn29"));

        // 11 × 11 + 1 = 122 entries.
        QCOMPARE(page->runChart()->entryCount(), 11LL * 11 + 1);
        QVERIFY(pb3->isVisible());
        QVERIFY(!child<QWidget>(page, "img6")->isVisible());
        QVERIFY(child<QPushButton>(page, "btn28")->isEnabled());
        const xhc::RunChart* chart = page->runChart();
        QVERIFY(chart);
        QCOMPARE(chart->placement().cellSize, 11);  // 1 + 81 <= 1000: 3F + 2

        const QImage image = pb3->toImage();
        QCOMPARE(cellBackground(image, chart->cellRect(1)), colourOf(xhc::colors::panelGrey));
        QCOMPARE(cellBackground(image, chart->cellRect(4)), colourOf(xhc::colors::pink));
        QCOMPARE(cellBackground(image, chart->cellRect(10)), colourOf(xhc::colors::skyBlue));
        QCOMPARE(cellBackground(image, chart->cellRect(11)), colourOf(xhc::colors::pink));
        QCOMPARE(cellBackground(image, chart->cellRect(27)), colourOf(xhc::colors::moneyGreen));
        // The row line crosses ring 4 over its cells (seen beside the number, which lies over
        // it), and stops half a cell past ring 5.
        const xhc::Point c = chart->placement().centre;
        // With 11-pixel cells, 3 × 11 − 5 = 28 pixels right of the centre lies in the fourth
        // ring's cell beside its number, and 2 × 11 + 5 = 27 pixels up tests the column line in
        // the same way.
        QCOMPARE(QColor(image.pixel(c.x + 3 * 11 - 5, c.y)), colourOf(xhc::colors::yellow));
        QCOMPARE(QColor(image.pixel(c.x, c.y - 2 * 11 - 5)), colourOf(xhc::colors::yellow));
        // 5 × 11 + 3 = 58 pixels right is past the line's end, which lies half a cell beyond ring
        // 5 at about 44 + 5.5 pixels, so the background shows there.
        QCOMPARE(QColor(image.pixel(c.x + 5 * 11 + 3, c.y)), colourOf(xhc::colors::panelGrey));

        // Hit-testing the painted surface finds the numbers where they stand.
        const auto cellText = [&](long long cell) {
            const xhc::Rect r = chart->cellRect(cell);
            return pb3->labels()->labelAt({r.left + 2, r.top + 2})->text;
        };
        QCOMPARE(cellText(1), std::string("1"));
        QCOMPARE(cellText(81), std::string("81"));
        QVERIFY(fx.messages.empty());
    }

    void price_chart_options_change_sizes_signs_and_the_cross()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        showMatrixPage(*w);
        MatrixPage* page = w->matrixPage();
        auto* pb3 = child<ChartSurface>(page, "pb3");
        auto* btn29 = child<QPushButton>(page, "btn29");

        typeInto(child<QSpinBox>(page, "se8"), "950");
        click(btn29);
        QCOMPARE(page->runChart()->placement().cellSize, 15);  // 950 + 81: 5F
        typeInto(child<QSpinBox>(page, "se8"), "9950");
        click(btn29);
        QCOMPARE(page->runChart()->placement().cellSize, 18);  // 6F

        // With se8 at 5 and chk2 ticked the numbers count down from the start, so cell 81 holds 5
        // − 80 = −75.
        typeInto(child<QSpinBox>(page, "se8"), "5");
        click(child<QCheckBox>(page, "chk2"));
        click(child<QCheckBox>(page, "chk4"));
        click(btn29);
        const xhc::RunChart* chart = page->runChart();
        QCOMPARE(chart->cellText(81), std::string("-75"));
        const QImage image = pb3->toImage();
        QCOMPARE(cellBackground(image, chart->cellRect(2)), colourOf(xhc::colors::moneyGreen));
        QCOMPARE(cellBackground(image, chart->cellRect(11)), colourOf(xhc::colors::skyBlue));
        // No pixel of the whole image may be pink with these two boxes ticked.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QVERIFY(QColor(image.pixel(x, y)) != colourOf(xhc::colors::pink));
        const xhc::Point c = chart->placement().centre;
        // The row line still crosses 28 pixels right of the centre, as it does with the default
        // options.
        QCOMPARE(QColor(image.pixel(c.x + 3 * 11 - 5, c.y)), colourOf(xhc::colors::yellow));
        QVERIFY(fx.messages.empty());
    }

    void time_chart_writes_the_example_dates_in_each_unit_data()
    {
        // Each row holds the unit typed into cbb10, whether chk2 is clicked to count backwards,
        // and the texts expected in cells 1 and 2.
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("second");
        QTest::newRow("分钟") << "分钟" << false << "21-09:30" << "21-09:31";
        QTest::newRow("分钟 down") << "分钟" << true << "21-09:30" << "21-09:29";
        QTest::newRow("小时") << "小时" << false << "3-21-09" << "3-21-10";
        QTest::newRow("小时 down") << "小时" << true << "3-21-09" << "3-21-08";
        QTest::newRow("天") << "天" << false << "17-3-21" << "17-3-22";
        QTest::newRow("天 down") << "天" << true << "17-3-21" << "17-3-20";
        // A week step moves seven days, so cell 2 is seven days from cell 1 in either direction.
        QTest::newRow("周") << "周" << false << "17-3-21" << "17-3-28";
        QTest::newRow("周 down") << "周" << true << "17-3-21" << "17-3-14";
        QTest::newRow("月") << "月" << false << "2017-3" << "2017-4";
        QTest::newRow("月 down") << "月" << true << "2017-3" << "2017-2";
        QTest::newRow("年") << "年" << false << "2017" << "2018";
        QTest::newRow("年 down") << "年" << true << "2017" << "2016";
        // Text that names no known unit is taken as minutes.
        QTest::newRow("typed text counts in minutes") << "秒" << false << "21-09:30" << "21-09:31";
    }

    void time_chart_writes_the_example_dates_in_each_unit()
    {
        QFETCH(QString, unit);
        QFETCH(bool, descending);
        QFETCH(QString, centre);
        QFETCH(QString, second);
        GuiFixture fx;
        auto w = fx.openWindow();
        showMatrixPage(*w);
        MatrixPage* page = w->matrixPage();
        auto* picker = child<QTimeEdit>(page, "rzdtmpckr9");
        // The hour section is selected so that the six typed digits fill hours, minutes and
        // seconds in turn.
        picker->setFocus();
        picker->setSelectedSection(QDateTimeEdit::HourSection);
        QTest::keyClicks(picker, "093000");
        QCOMPARE(picker->time(), QTime(9, 30));
        // The unit goes in as typed text through the combo's line edit.
        typeInto(child<QComboBox>(page, "cbb10")->lineEdit(), unit);
        if (descending)
            click(child<QCheckBox>(page, "chk2"));
        click(child<QPushButton>(page, "btn28"));

        // The date picker now holds the whole start instant.
        QCOMPARE(child<QDateTimeEdit>(page, "rzdtmpckr8")->dateTime().time(), QTime(9, 30));
        const xhc::RunChart* chart = page->runChart();
        // btn28 builds a time chart, which has its own cell size.
        QCOMPARE(chart->kind(), xhc::RunChartKind::Time);
        QCOMPARE(chart->placement().cellSize, 19);  // 6F + 1
        auto* surface = child<ChartSurface>(page, "pb3");
        // Reads the label hit 1 pixel inside the cell's top-left corner.
        const auto textOf = [&](long long cell) {
            const xhc::Rect r = chart->cellRect(cell);
            return qs(surface->labels()->labelAt({r.left + 1, r.top + 1})->text);
        };
        QCOMPARE(textOf(1), centre);
        QCOMPARE(textOf(2), second);
        // The time chart has the same 122 entries as the price chart.
        QCOMPARE(page->runChart()->entryCount(), 11LL * 11 + 1);
        QVERIFY(fx.messages.empty());
    }

    void month_chart_from_january_31_clips_to_the_end_of_february()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        showMatrixPage(*w);
        MatrixPage* page = w->matrixPage();
        auto* date = child<QDateTimeEdit>(page, "rzdtmpckr8");
        date->setFocus();
        // With the year section selected, the eight digits fill the year, month and day.
        date->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(date, "20170131");
        QCOMPARE(date->date(), QDate(2017, 1, 31));
        typeInto(child<QComboBox>(page, "cbb10")->lineEdit(), "月");
        click(child<QPushButton>(page, "btn28"));
        // Day 31 does not exist in the second month, yet cell 2 must name that month and cell 3
        // the next one, with no month skipped.
        QCOMPARE(page->runChart()->cellText(2), std::string("2017-2"));
        QCOMPARE(page->runChart()->cellText(3), std::string("2017-3"));
        QVERIFY(fx.messages.empty());
    }

    void golden_marks_turn_yellow_on_check_and_give_back_ring_colours_on_clear()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        showMatrixPage(*w);
        MatrixPage* page = w->matrixPage();
        auto* pb3 = child<ChartSurface>(page, "pb3");
        auto* chk5 = child<QCheckBox>(page, "chk5");
        click(chk5);  // no chart yet: nothing to mark
        click(chk5);
        click(child<QPushButton>(page, "btn28"));
        // The build does not tick the box, since the two clicks before it left the box off.
        QVERIFY(!chk5->isChecked());
        const xhc::RunChart* chart = page->runChart();
        QCOMPARE(cellBackground(pb3->toImage(), chart->cellRect(13)), colourOf(xhc::colors::pink));

        // Ticking the box colours cells 3, 5, 8, 13, 21, 34 and 55, successive Fibonacci numbers,
        // in yellow; cell 4 keeps its ring colour.
        click(chk5);
        QImage image = pb3->toImage();
        for (long long cell : {3, 5, 8, 13, 21, 34, 55})
            QCOMPARE(cellBackground(image, chart->cellRect(cell)), colourOf(xhc::colors::yellow));
        QCOMPARE(cellBackground(image, chart->cellRect(4)), colourOf(xhc::colors::pink));

        // Unticking takes the yellow away and shows each cell's ring colour again.
        click(chk5);
        image = pb3->toImage();
        QCOMPARE(cellBackground(image, chart->cellRect(3)), colourOf(xhc::colors::moneyGreen));
        QCOMPARE(cellBackground(image, chart->cellRect(34)), colourOf(xhc::colors::moneyGreen));
        QCOMPARE(cellBackground(image, chart->cellRect(13)), colourOf(xhc::colors::skyBlue));
        QCOMPARE(cellBackground(image, chart->cellRect(55)), colourOf(xhc::colors::skyBlue));

        // A new build starts without marks, even with the box checked.
        click(chk5);
        click(child<QPushButton>(page, "btn29"));
        QCOMPARE(cellBackground(pb3->toImage(), page->runChart()->cellRect(13)),
                 colourOf(xhc::colors::pink));
        QVERIFY(fx.messages.empty());
    }

    void largest_chart_builds_at_once_and_leaving_the_page_only_clears_snapshots()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        showMatrixPage(*w);
        MatrixPage* page = w->matrixPage();
        // This value in se5 gives 600001 × 600001 + 1 entries, about 3.6 × 10^11, far beyond 32
        // bits, which is why the literals are long long.
        typeInto(child<QSpinBox>(page, "se5"), "300000");
        click(child<QPushButton>(page, "btn29"));
        QCOMPARE(page->runChart()->entryCount(), 600001LL * 600001 + 1);
        // count is 599999 squared.
        QCOMPARE(page->runChart()->count(), 599999LL * 599999);

        // Empty snapshot files are created in the fixture's folder.
        for (const char* name : {"0.bmp", "3.bmp"}) {
            QFile f(fx.file(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        xhc::SnapshotHistory& history = page->chartImage()->history();
        // The history is advanced three times so that the reset to 0 below can be seen.
        for (int i = 0; i < 3; ++i)
            history.advance();
        QTabBar* tabs = w->toolPages()->tabBar();
        // Leaving for the first tab deletes the snapshot files and resets the counter, but the
        // chart is kept with the same entry count.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QVERIFY(!QFile::exists(fx.file("0.bmp")));
        QVERIFY(!QFile::exists(fx.file("3.bmp")));
        QCOMPARE(history.counter(), 0);
        QVERIFY(page->runChart());
        QCOMPARE(page->runChart()->entryCount(), 600001LL * 600001 + 1);
        QVERIFY(fx.messages.empty());
    }
};

QTEST_MAIN(MatrixPageTest)
#include "tst_matrix_page.moc"
