// Copy and export on every tool page: Ctrl+C puts the page's results on the clipboard as
// TAB-separated text, and an exported CSV or iCalendar file reads back as the values the page
// shows.
#include "ControlDriver.h"
#include "GuiTestSupport.h"
#include "grid_test_helpers.h"
#include "table_readers.h"

#include "app/TForm5.h"
#include "common/ToolPage.h"
#include "common/errors.h"
#include "cycle/CyclePage.h"
#include "cycle/cycle_nodes.h"
#include "export/ExportDialog.h"
#include "grids/Grid9Page.h"
#include "grids/SquarePage.h"
#include "grids/square_spiral.h"
#include "matrix/MatrixPage.h"
#include "matrix/run_chart.h"
#include "ratios/RatioPage.h"
#include "wheel/WheelPage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <cerrno>
#include <functional>
#include <stdexcept>

namespace {

// Puts the focus on the box and selects its whole current text so the keystrokes replace it rather
// than add to it, then presses Tab so the focus moves on, as a user finishing the field would.
void typeInto(QSpinBox* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

// Splits on '\n' and drops one trailing empty entry, so text ending in a line break gives no blank
// last row: "a\nb\n" gives ["a", "b"], and an empty string gives an empty list. Blank rows inside
// the text are kept, which is why the page copies can be split into blocks on "\n\n" first.
QStringList rowsOf(const QString& block)
{
    QStringList rows = block.split('\n');
    if (!rows.isEmpty() && rows.back().isEmpty())
        rows.removeLast();
    return rows;
}

// Returns an empty array when the file cannot be opened, so a missing export fails the comparisons
// that follow instead of throwing.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Shows the page, presses its button and then Ctrl+C with the focus on that button, as a user
// who just computed would. Returns the clipboard text.
QString computeAndCopy(TForm5& window, int tab, const char* button)
{
    showToolPage(window, tab);
    QWidget* page = window.toolPages()->widget(tab);
    auto* push = child<QPushButton>(page, button);
    QTest::mouseClick(push, Qt::LeftButton);
    // Called after the click and before the clipboard is read, as drawWheel does in the file fault
    // tests, so the node tables the click produces are in place before the copy and the node file
    // are compared.
    finishNodeTables(window);
    // Cleared first so that text left over from an earlier copy cannot pass for this page's
    // results.
    QApplication::clipboard()->clear();
    // The Ctrl+C shortcut only reaches a window that is active. If activation fails, only a
    // warning is printed; the test goes on and the clipboard comparisons report the failure.
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        qWarning("window not active");
    push->setFocus();
    QTest::keyClick(push, Qt::Key_C, Qt::ControlModifier);
    return QApplication::clipboard()->text();
}

// The node table file's lines as "N=TEXT".
QStringList nodeFileLines(const QString& path)
{
    // The file's lines end in CRLF; removing every empty entry drops the one after the last line
    // break. For example, "1=a\r\n2=b\r\n" gives ["1=a", "2=b"].
    QStringList lines = QString::fromUtf8(readFile(path)).split(QStringLiteral("\r\n"));
    lines.removeAll(QString());
    return lines;
}

// Node tables: the copied rows (…, node, value) are the node file's "N=TEXT" lines.
void compareWithNodeFile(const QString& clipboard, const QString& path, const QString& header)
{
    const QStringList rows = rowsOf(clipboard);
    const QStringList lines = nodeFileLines(path);
    // Without this check, an empty node file would leave only the header row to compare.
    QVERIFY(!lines.isEmpty());
    QCOMPARE(rows.front(), header);
    // One header row plus one row per file line; a mismatch here means the copy and the file hold
    // different node counts.
    QCOMPARE(rows.size(), lines.size() + 1);
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList cells = rows[i + 1].split('\t');
        // Only the last two cells of each row are compared, whatever columns come before them. A
        // row "2\t5\tX" must match the file line "5=X" at the same position, so the order must
        // agree as well as the values.
        QCOMPARE(cells[cells.size() - 2] + '=' + cells.back(), lines[i]);
    }
}

} // namespace

class ExportResultsTest : public QObject {
    Q_OBJECT
private slots:
    void ctrl_c_copies_the_levels_the_page_shows()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        showToolPage(*w, 0);
        typeInto(child<QLineEdit>(w->ratioPage(), "rzdt1"), QStringLiteral("10"));
        const QStringList rows = rowsOf(computeAndCopy(*w, 0, "btn4"));
        QCOMPARE(rows.front(), QStringLiteral("名称\t价格"));
        // A header row plus twelve level rows.
        QCOMPARE(rows.size(), 13);
        QStringList shown;
        for (QLabel* label : w->ratioPage()->findChildren<QLabel*>())
            if (label->isVisibleTo(w->ratioPage()))
                shown << label->text();
        // Each row's second column, the price, must appear as the text of some label on the ratio
        // page that is visible.
        for (int i = 1; i < rows.size(); ++i)
            QVERIFY2(shown.contains(rows[i].section('\t', 1)), qPrintable(rows[i]));
        // The second level row, "1.25L", is 1.25 × 10 = 12.5 for the input of 10 typed above.
        QCOMPARE(rows[2], QStringLiteral("1.25L\t12.5"));
    }

    void ctrl_c_copies_the_angles_and_times_the_circle_shows()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        const QStringList rows = rowsOf(computeAndCopy(*w, 1, "btn7"));
        QWidget* page = w->cyclePage();
        QCOMPARE(rows.front(), QStringLiteral("角度\t时间"));
        // A label's line break is copied as one blank.
        const std::string start = child<QLabel>(page, "lbl53")->text().toStdString();
        // The first data row is always the 0° start, taken from the lbl53 label; it is not one of
        // the entries in kCycleAngles.
        QCOMPARE(rows[1], "0°\t" + QString::fromStdString(xhc::oneLine(start)));
        int row = 2;
        // Walks the angles in table order and skips those whose label is hidden. Each visible
        // label must be the next copied row, so hidden angles are left out of the copy and the
        // order is kept.
        for (const xhc::CycleAngle& angle : xhc::kCycleAngles) {
            QLabel* label = child<QLabel>(page, angle.labelName);
            if (label->isHidden())
                continue;
            QVERIFY(row < rows.size());
            QCOMPARE(rows[row++],
                     QString::fromUtf8(angle.caption) + '\t' +
                         QString::fromStdString(xhc::oneLine(label->text().toStdString())));
        }
        // Every copied row must have been matched; an extra row after the last visible angle fails
        // here.
        QCOMPARE(row, rows.size());
    }

    void ctrl_c_copies_the_square_as_a_grid_and_as_a_cell_list()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        SquarePage* page = w->squarePage();
        showToolPage(*w, 2);
        typeInto(child<QLineEdit>(page, "edt1"), QStringLiteral("3000"));
        typeInto(child<QLineEdit>(page, "edt2"), QStringLiteral("-10"));
        // The copy holds two blocks separated by a blank line: the square as a grid, then one row
        // per cell.
        const QStringList blocks = computeAndCopy(*w, 2, "btn10").split(QStringLiteral("\n\n"));
        QCOMPARE(blocks.size(), 2);
        const QStringList grid = rowsOf(blocks[0]);
        // A header row plus one row per row of the square.
        QCOMPARE(grid.size(), 14);
        // Grid position (r, c) must show the text of the cell whose number spiralNumberAt gives
        // for that position. Column c is taken at index c, so a grid row starts directly with its
        // first cell.
        for (int r = 0; r < xhc::kSquareSize; ++r)
            for (int c = 0; c < xhc::kSquareSize; ++c)
                QCOMPARE(grid[r + 1].split('\t')[c],
                         page->cell(xhc::spiralNumberAt(xhc::kSquareSize, {r, c}))->text());
        const QStringList cells = rowsOf(blocks[1]);
        QCOMPARE(cells.front(), QStringLiteral("行\t列\t序号\t价格\t标记"));
        // A header plus 169 cell rows, one for each cell of the 13 × 13 square that the 14-row
        // grid above implies.
        QCOMPARE(cells.size(), 170);
        for (int i = 1; i < cells.size(); ++i) {
            const QStringList f = cells[i].split('\t');
            // Field 2 is the cell's number and field 3 its price; the price must equal what that
            // cell shows.
            QCOMPARE(f[3], page->cell(f[2].toInt())->text());
        }
        // The first cell row is number 1 at row 7, column 7 (the middle of 13), with the typed
        // start price 3000 and the centre mark.
        QCOMPARE(cells[1], QStringLiteral("7\t7\t1\t3000\t中心"));
    }

    void ctrl_c_on_the_nine_grid_copies_the_grid_and_what_a_cell_shows_now()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        Grid9Page* page = w->grid9Page();
        showToolPage(*w, 3);
        typeInto(child<QLineEdit>(page, "edt7"), QStringLiteral("10"));
        typeInto(child<QLineEdit>(page, "edt8"), QStringLiteral("0.5"));
        // Computes the grid before cell 5 is typed over, so the copy below can only show the typed
        // text if it reads the cells as they are now.
        QTest::mouseClick(child<QPushButton>(page, "btn14"), Qt::LeftButton);
        // A cell typed over after the computation is copied as it reads now.
        typeInto(page->cell(5), QStringLiteral("备注"));
        // Ctrl+C inside a cell without a selection copies the page's results.
        page->cell(5)->setFocus();
        // With nothing selected, the keypress in the cell is not a copy of selected text; the test
        // expects the page's results instead.
        page->cell(5)->deselect();
        QApplication::clipboard()->clear();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTest::keyClick(page->cell(5), Qt::Key_C, Qt::ControlModifier);
        const QStringList blocks = QApplication::clipboard()->text().split(QStringLiteral("\n\n"));
        QCOMPARE(blocks.size(), 2);
        const QStringList cells = rowsOf(blocks[1]);
        // A header plus 81 cell rows, one for each cell of the 9 × 9 grid.
        QCOMPARE(cells.size(), 82);
        for (int i = 1; i < cells.size(); ++i) {
            const QStringList f = cells[i].split('\t');
            QCOMPARE(f[3], page->cell(f[2].toInt())->text());
        }
        // The fifth data row must show the text typed over cell 5, not the computed value it
        // replaced.
        QCOMPARE(cells[5].section('\t', 3, 3), QStringLiteral("备注"));
        // Row 9 of the grid block is the last of the nine grid rows after the header, and its
        // first column is cell 1.
        QCOMPARE(rowsOf(blocks[0])[9].section('\t', 0, 0), page->cell(1)->text()); // bottom left
    }

    void ctrl_c_copies_every_run_chart_cell()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        // The chart object only exists after the computation; the copy is taken first, so chart is
        // checked for null before use.
        const QStringList rows = rowsOf(computeAndCopy(*w, 4, "btn29"));
        const xhc::RunChart* chart = w->matrixPage()->runChart();
        QVERIFY(chart);
        QCOMPARE(rows.front(), QStringLiteral("行\t列\t圈\t序号\t价格"));
        // One row per chart cell plus the header; count() is converted because the list size is an
        // int.
        QCOMPARE(rows.size(), int(chart->count()) + 1);
        for (int i = 1; i < rows.size(); ++i) {
            const QStringList f = rows[i].split('\t');
            // The number in field 3 is read as a long long and looked up with cellText; the copied
            // price in field 4 must be that text.
            QCOMPARE(f[4], QString::fromStdString(chart->cellText(f[3].toLongLong())));
        }
    }

    void ctrl_c_copies_the_hexagon_and_wheel_node_tables()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        // The hexagon (page 5) and the wheel (page 6) each write a node file. The copied node and
        // value columns must match that file line by line.
        compareWithNodeFile(computeAndCopy(*w, 5, "btn12"),
                            fx.file(QStringLiteral("时间六角形重要节点.txt")),
                            QStringLiteral("圈\t节点\t时间"));
        compareWithNodeFile(computeAndCopy(*w, 6, "btn26"),
                            fx.file(QStringLiteral("时间价位轮中轮重要节点.txt")),
                            QStringLiteral("序号\t数值"));
    }

    void nothing_computed_yet_is_said_and_copies_nothing()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        showToolPage(*w, 1);
        // Seeded with known text: if the action copied anything, even an empty string, this
        // comparison would fail.
        QApplication::clipboard()->setText(QStringLiteral("kept"));
        w->cyclePage()->copyResultsAction()->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
        // Exactly one message is shown, the notice asking to compute first.
        QCOMPARE(fx.messages.takeAll(), QStringList{QStringLiteral("没有可复制的结果，请先计算")});
    }

    void cycle_exports_a_calendar_with_reminders_named_after_the_angles()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        const QStringList rows = rowsOf(computeAndCopy(*w, 1, "btn7"));
        const QString path = fx.file(QStringLiteral("cycle")); // no suffix: .ics is added
        // While the chooser is in scope, the save dialog is answered with this path and no dialog
        // is shown.
        drive::SaveChooser chooser([&] { return std::optional<QString>(path); });
        w->cyclePage()->exportResultsAction()->trigger();
        auto* dialog = w->cyclePage()->findChild<ExportDialog*>();
        QVERIFY(dialog && dialog->isVisible());
        QTest::mouseClick(child<QRadioButton>(dialog, "rbExportCalendar"), Qt::LeftButton);
        auto* reminder = child<QCheckBox>(dialog, "chkExportReminder");
        // Clicks near the left edge, at half the box's height, where the check box itself is
        // drawn.
        QTest::mouseClick(reminder, Qt::LeftButton, {}, QPoint(6, reminder->height() / 2));
        QVERIFY(reminder->isChecked());
        // A reminder two days ahead. This becomes the TRIGGER value -P2D checked below, an
        // iCalendar duration of two days before the event.
        typeInto(child<QSpinBox>(dialog, "seExportReminderDays"), QStringLiteral("2"));
        QTest::mouseClick(child<QPushButton>(dialog, "btnExport"), Qt::LeftButton);
        // The export is done once the dialog has been hidden or removed; QTRY keeps polling until
        // then.
        QTRY_VERIFY(!dialog->isVisible() || w->cyclePage()->findChild<ExportDialog*>() == nullptr);

        const auto calendar =
            table_readers::readIcs(readFile(path + QStringLiteral(".ics")).toStdString());
        // One event per copied data row, in the same order. Each event is named after the angle in
        // the row's first column.
        QCOMPARE(int(calendar.events.size()), rows.size() - 1);
        for (int i = 1; i < rows.size(); ++i) {
            const auto& event = calendar.events[std::size_t(i - 1)];
            QCOMPARE(QString::fromStdString(event.props.at("SUMMARY")),
                     "循环圆 " + rows[i].section('\t', 0, 0));
            QCOMPARE(QString::fromStdString(event.alarm.at("TRIGGER")), QStringLiteral("-P2D"));
        }
        QVERIFY(fx.messages.empty());
    }

    void nine_grid_dates_export_as_csv_with_a_byte_order_mark()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        Grid9Page* page = w->grid9Page();
        showToolPage(*w, 3);
        typeInto(child<QLineEdit>(page, "edt11"), QStringLiteral("10"));
        // Computes the dates on the grid from the 10 typed into edt11; the export then holds one
        // date per cell.
        QTest::mouseClick(child<QPushButton>(page, "btn16"), Qt::LeftButton);
        const QString path = fx.file(QStringLiteral("grid.csv"));
        drive::SaveChooser chooser([&] { return std::optional<QString>(path); });
        page->exportResultsAction()->trigger();
        auto* dialog = page->findChild<ExportDialog*>();
        QVERIFY(dialog);
        QTest::mouseClick(child<QPushButton>(dialog, "btnExport"), Qt::LeftButton);

        const QByteArray bytes = readFile(path);
        // The file must begin with the three-byte UTF-8 byte order mark; it is stripped before the
        // CSV is parsed.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const auto records = table_readers::readCsv(bytes.mid(3).toStdString());
        // A header record plus one record for each of the 81 cells.
        QCOMPARE(int(records.size()), 82);
        QCOMPARE(QString::fromStdString(records[0][3]), QStringLiteral("时间"));
        for (std::size_t i = 1; i < records.size(); ++i) {
            // Column 3 holds each cell's date in ISO form. Reformatted as two-digit year, month
            // and day without leading zeros, it must equal what cell n shows.
            const QDate date =
                QDate::fromString(QString::fromStdString(records[i][3]), Qt::ISODate);
            QVERIFY(date.isValid());
            const int n = std::stoi(records[i][2]);
            QCOMPARE(date.toString(QStringLiteral("yy/M/d")), page->cell(n)->text());
        }
        QVERIFY(fx.messages.empty());
    }

    void each_error_a_command_raises_is_shown_once_in_the_users_words()
    {
        GuiFixture fx;
        // guarded returns true when the command returns normally and false when it throws.
        QVERIFY(ToolPage::guarded([] {}));
        // A UserMessage counts as a notice, not an error, and is shown with its text unchanged.
        QVERIFY(!ToolPage::guarded([] { throw xhc::UserMessage("请输入正确的价格"); }));
        QCOMPARE(fx.messages.notices, QStringList{QStringLiteral("请输入正确的价格")});
        QVERIFY(fx.messages.errors.isEmpty());
        fx.messages.takeAll();
        // Each entry pairs a thrown exception with the text its error message must begin with.
        // File errors are worded from their action and path; some other errors keep their own
        // English text.
        const struct {
            std::function<void()> command;
            QString shown;
        } errors[] = {
            {[] {
                 throw xhc::FileError("Cannot create file \"/x/y.txt\". No such file or directory",
                                      xhc::FileError::Action::Create, "/x/y.txt", ENOENT);
             },
             QStringLiteral("无法创建文件 \"/x/y.txt\"")},
            {[] { throw xhc::ConversionError("'abc' is not a valid floating point value"); },
             QStringLiteral("'abc' is not a valid floating point value")},
            {[] { throw xhc::IniFormatError("INI value must not contain a line break"); },
             QStringLiteral("输入中含有换行符，无法保存")},
            {[] { throw xhc::DateRangeError(); }, QStringLiteral("Invalid argument to date encode")},
            // A fault of the program keeps its own text: it is not passed off as bad input.
            {[] { throw std::logic_error("vector index out of range"); },
             QStringLiteral("vector index out of range")},
        };
        // Each command must give exactly one error message and no notice. takeAll clears the
        // record before the next entry.
        for (const auto& e : errors) {
            QVERIFY(!ToolPage::guarded(e.command));
            QCOMPARE(fx.messages.errors.size(), 1);
            QVERIFY2(fx.messages.errors[0].startsWith(e.shown), qPrintable(fx.messages.errors[0]));
            QVERIFY(fx.messages.notices.isEmpty());
            fx.messages.takeAll();
        }
        // An error caught on another thread is shown the same way.
        ToolPage::showError(std::make_exception_ptr(xhc::FileError(
            "Cannot write file", xhc::FileError::Action::Write, "/x/z.txt", ENOSPC)));
        // An exception handed over as an exception_ptr gets the same treatment; a FileError with
        // the Write action is worded as a failed write naming the path.
        QCOMPARE(fx.messages.errors.size(), 1);
        QVERIFY2(fx.messages.errors[0].startsWith(QStringLiteral("无法写入文件 \"/x/z.txt\"")),
                 qPrintable(fx.messages.errors[0]));
        fx.messages.takeAll();
    }

    void an_export_that_cannot_be_written_is_reported()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        showToolPage(*w, 6);
        QTest::mouseClick(child<QPushButton>(w->wheelPage(), "btn26"), Qt::LeftButton);
        // The folder does not exist, so the file cannot be created.
        const QString path = fx.file(QStringLiteral("no such folder/wheel.csv"));
        drive::SaveChooser chooser([&] { return std::optional<QString>(path); });
        w->wheelPage()->exportResultsAction()->trigger();
        auto* dialog = w->wheelPage()->findChild<ExportDialog*>();
        QVERIFY(dialog);
        QVERIFY(!child<QRadioButton>(dialog, "rbExportCalendar")->isEnabled()); // no dates
        QTest::mouseClick(child<QPushButton>(dialog, "btnExport"), Qt::LeftButton);
        // After the failed write the dialog stays open.
        QVERIFY(dialog->isVisible());
        QCOMPARE(fx.messages.errors.size(), 1);
        fx.messages.takeAll();
        // The failed export must leave no file, not even a partial one.
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(ExportResultsTest)
#include "tst_export_results.moc"
