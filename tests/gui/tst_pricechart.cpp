/*
 * Tests the price chart page on tool page 7, from loading a bar file to its overlays, table, view
 * and saved state. writeBars writes a CSV of 120 day bars that run straight between known turning
 * points. Because of that, the anchors, levels and bar positions the page computes can be checked
 * against exact numbers. OpenChooser and drive::SaveChooser answer the open and save dialogs in
 * place of a user, each only for the block it lives in. The overlay test compares the page's
 * levels and dates with the library's calculators and then scans a grab of the chart for each
 * line's colour.
 */
#include "ControlDriver.h"
#include "GuiTestSupport.h"

#include "app/TForm5.h"
#include "common/OpenFileDialog.h"
#include "common/numbers.h"
#include "cycle/cycle_nodes.h"
#include "pricechart/PriceChartPage.h"
#include "pricechart/PriceChartView.h"
#include "ratios/ratio_levels.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <cmath>

namespace {

// Stands in for the open dialog: answers with `answer` (empty = cancel) and counts the calls.
class OpenChooser : public OpenFileChooser {
public:
    // Construction makes this object the chooser the app calls for open dialogs, and destruction
    // removes it again, so each one serves only the block that declares it.
    explicit OpenChooser(QString answer) : answer_(std::move(answer)) { setOpenFileChooser(this); }
    ~OpenChooser() override { setOpenFileChooser(nullptr); }
    std::optional<QString> chooseOpenFile(QWidget*, const QString&, const QString&) override
    {
        ++calls;
        // An empty answer returns nullopt, the result of a cancelled dialog.
        if (answer_.isEmpty())
            return std::nullopt;
        return answer_;
    }
    // How many times the app asked; each test expects exactly one call per action.
    int calls = 0;

private:
    QString answer_;
};

// Day bars in straight runs between the turns (bar index, price): swing lows at 0 and 60,
// highs at 30 and 90, the last run falling to bar 119.
QString writeBars(const QString& path)
{
    // Turning points as (bar index, price); each run between two of them is a straight line.
    const std::pair<int, double> turns[] = {{0, 10}, {30, 14}, {60, 11}, {90, 15}, {119, 12.5}};
    QString text = QStringLiteral("日期,开盘,最高,最低,收盘,成交量\n");
    const QDate start(2024, 1, 1);
    // One pass for each pair of neighbouring turns, four in all.
    for (std::size_t t = 0; t + 1 < std::size(turns); ++t) {
        const auto [i0, p0] = turns[t];
        const auto [i1, p1] = turns[t + 1];
        // A run covers i0 up to i1 − 1, so each turn is written once, as the start of the next
        // run. Only the last run also writes its end, which gives bars 0 to 119, 120 rows.
        for (int i = i0; i < i1 || (t + 2 == std::size(turns) && i == i1); ++i) {
            // Linear interpolation: bar 15 lies halfway from 10 at bar 0 to 14 at bar 30, so p =
            // 12.
            const double p = p0 + (p1 - p0) * (i - i0) / (i1 - i0);
            // Open and close both equal p, high and low sit 0.05 either side, prices get three
            // decimals, and each bar falls one calendar day after the last. The volume is 1000
            // plus the index, so bar 40 has 1040.
            text += QStringLiteral("%1,%2,%3,%4,%5,%6\n")
                        .arg(start.addDays(i).toString(QStringLiteral("yyyy-MM-dd")))
                        .arg(p, 0, 'f', 3)
                        .arg(p + 0.05, 0, 'f', 3)
                        .arg(p - 0.05, 0, 'f', 3)
                        .arg(p, 0, 'f', 3)
                        .arg(1000 + i);
        }
    }
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
    return path;
}

// Whether a pixel of `colour` lies on the row (horizontal) or column through a point.
bool lineHasColour(const QImage& image, int at, bool horizontal, const QColor& colour)
{
    // The scan runs along the whole row at y = at, or along the whole column at x = at.
    const int n = horizontal ? image.width() : image.height();
    for (int k = 0; k < n; ++k) {
        const QPoint p = horizontal ? QPoint(k, at) : QPoint(at, k);
        // A row or column outside the image finds nothing and gives false; rgb() makes alpha
        // opaque on both sides, so only red, green and blue must match.
        if (image.rect().contains(p) && image.pixelColor(p).rgb() == colour.rgb())
            return true;
    }
    return false;
}

// Clicks a check box on its indicator: its middle may lie past a short caption.
void clickBox(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

QCheckBox* methodBox(QWidget* page, xhc::Method method)
{
    // The object name is chk_ followed by the method's id, such as chk_cycle or chk_hexagon.
    return child<QCheckBox>(page, (std::string("chk_") + xhc::methodId(method)).c_str());
}

}  // namespace

class PriceChartTest : public QObject {
    Q_OBJECT

    PriceChartPage* openPage(TForm5& w)
    {
        // Shows tool page 7 and returns the price chart page on it.
        showToolPage(w, 7);
        return w.priceChartPage();
    }

private slots:
    void opens_by_button_and_by_argument()
    {
        GuiFixture fx;
        const QString path = writeBars(fx.file(QStringLiteral("bars.csv")));
        auto w = fx.openWindow();
        PriceChartPage* page = openPage(*w);
        {
            // The chooser is destroyed at the end of this block, so the later Ctrl+O gets its own
            // chooser.
            OpenChooser chooser(path);
            QTest::mouseClick(child<QPushButton>(page, "btnOpenBars"), Qt::LeftButton);
            QCOMPARE(chooser.calls, 1);
        }
        QCOMPARE(page->series().bars.size(), std::size_t(120));
        QCOMPARE(page->fileName(), path);
        // The last confirmed swings become the anchors: the low at 60 and the high at 90.
        QCOMPARE(page->anchors().size(), std::size_t(2));
        // An anchor is a bar index and whether it marks a high: first the low at bar 60, then the
        // high at 90.
        QCOMPARE(page->anchors()[0], (xhc::Anchor{60, false}));
        QCOMPARE(page->anchors()[1], (xhc::Anchor{90, true}));
        QVERIFY(fx.messages.empty());

        // Ctrl+O asks again; a cancel changes nothing.
        {
            // An empty answer makes the dialog look cancelled.
            OpenChooser cancel({});
            // The shortcut reaches the chart only in an active window where the chart has the
            // focus.
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
            page->chart()->setFocus();
            QTest::keyClick(page->chart(), Qt::Key_O, Qt::ControlModifier);
            QCOMPARE(cancel.calls, 1);
        }
        QCOMPARE(page->series().bars.size(), std::size_t(120));

        // A second window, opened while the first still lives and showing tool page 0; opening a
        // file by call switches it to the price chart page.
        auto second = fx.openWindow();
        showToolPage(*second, 0);
        second->openPriceFile(path);
        QCOMPARE(second->toolPages()->currentWidget(), second->priceChartPage());
        QCOMPARE(second->priceChartPage()->series().bars.size(), std::size_t(120));
    }

    void a_file_dropped_on_the_page_opens()
    {
        GuiFixture fx;
        const QString path = writeBars(fx.file(QStringLiteral("dropped.csv")));
        auto w = fx.openWindow();
        PriceChartPage* page = openPage(*w);
        QMimeData data;
        // The drop carries the bar file as a local file URL.
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at = page->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page, &enter);
        // The page must accept the drag enter, or a real drag would never deliver the drop.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The drop alone opens the file; no chooser is asked.
        QApplication::sendEvent(page, &drop);
        QCOMPARE(page->fileName(), path);
        QCOMPARE(page->series().bars.size(), std::size_t(120));
        QVERIFY(fx.messages.empty());
    }

    void a_bad_file_is_reported_and_changes_nothing()
    {
        GuiFixture fx;
        const QString path = writeBars(fx.file(QStringLiteral("bars.csv")));
        QFile bad(fx.file(QStringLiteral("bad.csv")));
        bad.open(QIODevice::WriteOnly);
        // Row 2 has a high of 9 below a low of 11; the header is in English and has no volume
        // column.
        bad.write("date,open,high,low,close\n2024-01-01,10,9,11,10\n");
        bad.close();
        auto w = fx.openWindow();
        PriceChartPage* page = openPage(*w);
        // A good file is loaded first so that the failures after it can be seen to keep it.
        QVERIFY(page->openFile(path));
        QVERIFY(!page->openFile(bad.fileName()));
        // The message names row 2 and says the high is below the low.
        QCOMPARE(fx.messages.takeAll(), QStringList{QStringLiteral("文件中没有可用的行情数据：第 2 行：最高价低于最低价")});
        QVERIFY(!page->openFile(fx.file(QStringLiteral("missing.csv"))));
        // A file that does not exist gives one error; its wording is not compared.
        QCOMPARE(fx.messages.errors.size(), 1);
        fx.messages.takeAll();
        // Both failures left the earlier series and file name in place.
        QCOMPARE(page->series().bars.size(), std::size_t(120));
        QCOMPARE(page->fileName(), path);
    }

    void a_click_near_a_high_snaps_to_it()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        PriceChartPage* page = openPage(*w);
        QVERIFY(page->openFile(writeBars(fx.file(QStringLiteral("bars.csv")))));
        // Clearing the anchors also clears every price level.
        QTest::mouseClick(child<QPushButton>(page, "btnClearAnchors"), Qt::LeftButton);
        QVERIFY(page->anchors().empty());
        QVERIFY(page->overlays().levels.empty());
        PriceChartView* chart = page->chart();
        const xhc::Bar& top = page->series().bars[30];
        // 2 pixels right of bar 30 and 6 above its high, close enough to snap to that high.
        const QPoint near(static_cast<int>(chart->xOf(30)) + 2, static_cast<int>(chart->yOf(top.high)) - 6);
        QTest::mouseClick(chart, Qt::LeftButton, {}, near);
        QCOMPARE(page->anchors().size(), std::size_t(1));
        QCOMPARE(page->anchors()[0], (xhc::Anchor{30, true}));
        // One anchor at a high: the high calculator's levels.
        const auto expected = xhc::ComputeHighLevels(xhc::FormatLevel(top.high));
        QVERIFY(!expected.empty());
        // The page's ratio levels must match the expected ones in order and in number; ratio moves
        // through expected as they are matched.
        std::size_t ratio = 0;
        for (const xhc::PriceLevel& l : page->overlays().levels)
            if (l.method == xhc::Method::Ratio)
                QCOMPARE(l.price, static_cast<double>(expected[ratio++].value));
        QCOMPARE(ratio, expected.size());
        // A click far from any bar sets nothing; a second click on the anchor removes it.
        QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(near.x(), static_cast<int>(chart->yOf(top.high)) + 60));
        QCOMPARE(page->anchors().size(), std::size_t(1));
        // Clicking the first point again removes the anchor.
        QTest::mouseClick(chart, Qt::LeftButton, {}, near);
        QVERIFY(page->anchors().empty());
        QVERIFY(fx.messages.empty());
    }

    void every_overlay_draws_its_lines_at_the_calculators_prices_and_dates()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        w->showFullWindow();
        PriceChartPage* page = openPage(*w);
        QVERIFY(page->openFile(writeBars(fx.file(QStringLiteral("bars.csv")))));
        PriceChartView* chart = page->chart();
        const auto& bars = page->series().bars;
        // Anchors: the low at 60 and the high at 90 (the defaults).
        const auto retracement = xhc::ComputeRetracement(xhc::FormatLevel(bars[90].high), xhc::FormatLevel(bars[60].low));
        QVERIFY(!retracement.empty());
        // The cycle starts at bar 90's time with unit index 3; its nodes give the expected cycle
        // dates.
        xhc::CycleRequest cycle;
        cycle.unitIndex = 3;
        cycle.start = bars[90].time;
        const xhc::CycleNodes nodes = xhc::ComputeCycleNodes(cycle);

        // Each method alone, so no other line covers its own.
        for (int m = 0; m < xhc::kMethodCount; ++m) {
            const auto method = static_cast<xhc::Method>(m);
            // Clicks each method box whose state differs, so that only method m stays checked.
            for (int k = 0; k < xhc::kMethodCount; ++k) {
                QCheckBox* box = methodBox(page, static_cast<xhc::Method>(k));
                if (box->isChecked() != (k == m))
                    clickBox(box);
            }
            const QImage image = chart->grab().toImage();
            const QColor colour = PriceChartView::methodColor(method);
            int drawn = 0, lines = 0;
            // Every level must belong to method m, and ratio levels must be among the retracement
            // values.
            for (const xhc::PriceLevel& l : page->overlays().levels) {
                QCOMPARE(l.method, method);
                if (l.method == xhc::Method::Ratio)
                    QVERIFY(std::any_of(retracement.begin(), retracement.end(),
                                        [&](const xhc::Level& r) { return static_cast<double>(r.value) == l.price; }));
                const double y = chart->yOf(l.price);
                // Levels within 20 pixels of the pane's top, or lower than 2 pixels above its
                // bottom, are skipped; only the rest must be found.
                if (y < chart->pricePane().top() + 20 || y > chart->pricePane().bottom() - 2)
                    continue;
                ++lines;
                // A line at a fractional y may be painted on either neighbouring row, so both are
                // tried.
                if (lineHasColour(image, static_cast<int>(std::floor(y)), true, colour) ||
                    lineHasColour(image, static_cast<int>(std::ceil(y)), true, colour))
                    ++drawn;
            }
            // Date marks are checked the same way along columns, skipping those outside the pane's
            // width.
            for (const xhc::DateMark& d : page->overlays().dates) {
                QCOMPARE(d.method, method);
                const double x = chart->xOf(d.position);
                if (x < chart->pricePane().left() || x > chart->pricePane().right())
                    continue;
                ++lines;
                if (lineHasColour(image, static_cast<int>(std::floor(x)), false, colour) ||
                    lineHasColour(image, static_cast<int>(std::ceil(x)), false, colour))
                    ++drawn;
            }
            // Each method must have at least one checked line, and every checked line must be
            // found; a failure names the method.
            QVERIFY2(lines > 0 && drawn == lines, xhc::methodName(method));
        }
        // All method boxes are ticked again before the date checks.
        for (int k = 0; k < xhc::kMethodCount; ++k)
            if (!methodBox(page, static_cast<xhc::Method>(k))->isChecked())
                clickBox(methodBox(page, static_cast<xhc::Method>(k)));
        // The solar terms on their Beijing dates: 春分 2024 fell on 20 March at 11:06.
        const auto spring = std::find_if(page->overlays().dates.begin(), page->overlays().dates.end(),
                                         [](const xhc::DateMark& d) { return d.label == "春分"; });
        QVERIFY(spring != page->overlays().dates.end());
        QCOMPARE(spring->method, xhc::Method::SolarTerms);
        // The mark carries the calendar day of the solar term.
        QCOMPARE(spring->time, xhc::DateTime::encode(2024, 3, 20));
        QCOMPARE(spring->position, 79.0);  // the bar of 20 March, day 79 from 1 January
        // The cycle's first node, 15 days after the high, in calendar days.
        const auto first = std::find_if(page->overlays().dates.begin(), page->overlays().dates.end(),
                                        [](const xhc::DateMark& d) { return d.method == xhc::Method::Cycle; });
        QVERIFY(first != page->overlays().dates.end());
        QCOMPARE(first->time, *nodes.labels[0].node);
        // There is one bar per calendar day from the first date, so the node 15 days after bar 90
        // sits at position 105.
        QCOMPARE(first->position, 105.0);

        // Switched off, a method's lines go and the others stay.
        clickBox(methodBox(page, xhc::Method::Cycle));
        QVERIFY(!child<QCheckBox>(page, "chk_cycle")->isChecked());
        QVERIFY(std::none_of(page->overlays().dates.begin(), page->overlays().dates.end(),
                             [](const xhc::DateMark& d) { return d.method == xhc::Method::Cycle; }));
        QVERIFY(!page->overlays().levels.empty());
        QVERIFY(fx.messages.empty());
    }

    void the_table_lists_dates_after_the_last_bar_and_levels_around_the_close()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        PriceChartPage* page = openPage(*w);
        QVERIFY(page->openFile(writeBars(fx.file(QStringLiteral("bars.csv")))));
        const xhc::ConfluenceTable& table = page->table();
        QVERIFY(!table.nextDates.empty());
        QVERIFY(!table.above.empty() || !table.below.empty());
        const double close = page->series().bars.back().close;
        // Every date zone lies past bar 119, the last bar, and joins at least two methods.
        for (const xhc::DateZone& z : table.nextDates) {
            QVERIFY(z.position > 119);
            QVERIFY(z.methods.size() >= 2);
        }
        // Levels above must be strictly higher than the close; a level exactly at the close counts
        // as below.
        for (const xhc::PriceZone& z : table.above)
            QVERIFY(z.price > close);
        for (const xhc::PriceZone& z : table.below)
            QVERIFY(z.price <= close);
        auto* widget = child<QTableWidget>(page, "tblConfluence");
        // One table row per date zone and per price band, with the date rows first.
        QCOMPARE(widget->rowCount(), static_cast<int>(table.nextDates.size() + table.above.size() + table.below.size()));
        QCOMPARE(widget->item(0, 0)->text(), QStringLiteral("转折日期"));
        // The second column shows the date as year-month-day and the third the method list.
        QCOMPARE(widget->item(0, 1)->text(), QString::fromStdString(table.nextDates[0].time.format("yyyy-mm-dd")));
        QCOMPARE(widget->item(0, 2)->text(), QString::fromStdString(xhc::methodList(table.nextDates[0].methods)));
        QTest::mouseClick(child<QPushButton>(page, "btnCopyTable"), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), page->tableText());
        // The copied text is tab-separated and starts with a header row, followed by the first
        // date row.
        QVERIFY(page->tableText().startsWith(QStringLiteral("类别\t日期/价位\t共振方法\n转折日期\t")));
        // Ctrl+C on the page copies the same table.
        QApplication::clipboard()->clear();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        page->chart()->setFocus();
        QTest::keyClick(page->chart(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), page->tableText());

        // Exported through the save chooser: CSV with every row, iCalendar with one event per date.
        const QString csv = fx.file(QStringLiteral("table.csv"));
        const QString ics = fx.file(QStringLiteral("table.ics"));
        {
            // The save chooser returns the CSV path and is gone when the block ends.
            drive::SaveChooser chooser([&] { return std::optional<QString>(csv); });
            QTest::mouseClick(child<QPushButton>(page, "btnExportCsv"), Qt::LeftButton);
        }
        {
            // Without its suffix the name gets one.
            drive::SaveChooser chooser([&] { return std::optional<QString>(fx.file(QStringLiteral("table"))); });
            // The chooser gave a name with no suffix, so the file is expected as table.ics.
            QTest::mouseClick(child<QPushButton>(page, "btnExportIcs"), Qt::LeftButton);
        }
        QFile csvFile(csv), icsFile(ics);
        QVERIFY(csvFile.open(QIODevice::ReadOnly));
        QVERIFY(icsFile.open(QIODevice::ReadOnly));
        const QString csvText = QString::fromUtf8(csvFile.readAll());
        // The CSV has one CRLF-ended line per table row plus one for its header.
        QCOMPARE(csvText.count(QStringLiteral("\r\n")), widget->rowCount() + 1);
        QVERIFY(csvText.contains(QStringLiteral("转折日期,") + widget->item(0, 1)->text()));
        // The calendar holds one event per date zone.
        QCOMPARE(QString::fromUtf8(icsFile.readAll()).count(QStringLiteral("BEGIN:VEVENT")),
                 static_cast<int>(table.nextDates.size()));

        // A wider price tolerance can only join more levels into fewer, wider bands.
        const std::size_t before = table.above.size() + table.below.size();
        // Setting the spin box recomputes the table at once.
        child<QDoubleSpinBox>(page, "spnPriceTolerance")->setValue(5);
        QVERIFY(page->table().above.size() + page->table().below.size() <= before);
    }

    void zoom_pan_and_fit_by_keys_wheel_and_drag()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        PriceChartPage* page = openPage(*w);
        QVERIFY(page->openFile(writeBars(fx.file(QStringLiteral("bars.csv")))));
        PriceChartView* chart = page->chart();
        // The number of bars in view right after loading, when the whole series is fitted.
        const double fitted = chart->visibleBars();
        chart->setFocus();
        // Ctrl+= zooms in, so fewer bars are in view.
        QTest::keyClick(chart, Qt::Key_Equal, Qt::ControlModifier);
        QVERIFY(chart->visibleBars() < fitted);
        const double first = chart->firstVisible();
        // A middle-button drag 50 pixels to the left moves the view towards later bars.
        QTest::mousePress(chart, Qt::MiddleButton, {}, QPoint(200, 100));
        QTest::mouseMove(chart, QPoint(150, 100));
        QTest::mouseRelease(chart, Qt::MiddleButton, {}, QPoint(150, 100));
        QVERIFY(chart->firstVisible() > first);
        // Ctrl+0 fits the series again, back to exactly the fitted count.
        QTest::keyClick(chart, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(chart->visibleBars(), fitted);
        // The wheel zooms about the pointer: the bar under it stays put.
        const QPointF at(chart->xOf(40), 50);
        // An angle delta of 120 is one wheel step forwards.
        QWheelEvent wheel(at, chart->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(chart, &wheel);
        QVERIFY(chart->visibleBars() < fitted);
        // The position under the pointer is still bar 40, to within 1e-6.
        QVERIFY(std::abs(chart->positionAt(at.x()) - 40) < 1e-6);

        // The crosshair reads the bar under the pointer.
        QTest::mouseMove(chart, QPoint(static_cast<int>(chart->xOf(40)), 60));
        const xhc::Bar& bar = page->series().bars[40];
        // Bar 40's date is 40 days after the first bar, and its volume is 1000 + 40.
        QCOMPARE(chart->readout(), QStringLiteral("2024-02-10  开 %1  高 %2  低 %3  收 %4  量 1040")
                                       .arg(bar.open).arg(bar.high).arg(bar.low).arg(bar.close));
    }

    void the_inputs_survive_a_restart()
    {
        GuiFixture fx;
        const QString path = writeBars(fx.file(QStringLiteral("bars.csv")));
        {
            auto w = fx.openWindow();
            PriceChartPage* page = openPage(*w);
            QVERIFY(page->openFile(path));
            // Clears the anchors and then clicks 4 pixels below bar 60's low, so the single anchor
            // is that low.
            QTest::mouseClick(child<QPushButton>(page, "btnClearAnchors"), Qt::LeftButton);
            PriceChartView* chart = page->chart();
            const xhc::Bar& low = page->series().bars[60];
            QTest::mouseClick(chart, Qt::LeftButton, {},
                              QPoint(static_cast<int>(chart->xOf(60)), static_cast<int>(chart->yOf(low.low)) + 4));
            QCOMPARE(page->anchors().size(), std::size_t(1));
            // Unticks the hexagon method.
            clickBox(methodBox(page, xhc::Method::Hexagon));
            // A tolerance different from the starting value, so that it can be found again after
            // the restart.
            child<QDoubleSpinBox>(page, "spnPriceTolerance")->setValue(1.25);
            // Closing the window stores the file name, anchor, method boxes and tolerance that the
            // restart finds.
            w->close();
        }
        auto w = fx.openWindow();
        // The page is read without showing its tool page, since the restart has already reopened
        // the file.
        PriceChartPage* page = w->priceChartPage();
        QCOMPARE(page->fileName(), path);
        QCOMPARE(page->series().bars.size(), std::size_t(120));
        QCOMPARE(page->anchors().size(), std::size_t(1));
        QCOMPARE(page->anchors()[0], (xhc::Anchor{60, false}));
        QVERIFY(!child<QCheckBox>(page, "chk_hexagon")->isChecked());
        QCOMPARE(child<QDoubleSpinBox>(page, "spnPriceTolerance")->value(), 1.25);
        QVERIFY(fx.messages.empty());
    }
};

QTEST_MAIN(PriceChartTest)
#include "tst_pricechart.moc"
