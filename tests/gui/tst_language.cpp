/*
 * Checks that the interface language stored in the settings file decides every text the main
 * window shows. A stored choice is written first, translators are installed on the application,
 * and only then is the window opened, so each test follows the order in which the program starts.
 * `chineseTexts` walks a widget tree and lists every shown text that still holds Chinese
 * characters; `hasChinese` decides each string by Unicode range. `OpenChooser` answers the
 * program's open-file dialog, and `writeBars` makes a price file for the chart page. `cleanup`
 * removes the installed translators after each test so one language does not carry into the next.
 */
#include "GuiTestSupport.h"

#include "app/TForm5.h"
#include "app/Translations.h"
#include "common/ChartSurface.h"
#include "common/OpenFileDialog.h"
#include "common/ini_file.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

namespace {

// True if any character lies in CJK symbols and punctuation, the CJK ideograph ranges (extension A
// through the unified block), the compatibility ideographs, or the halfwidth and fullwidth forms.
// The last range catches fullwidth punctuation such as the Chinese comma even in text without
// ideographs.
bool hasChinese(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Each range is inclusive at both ends, and the first match ends the scan.
        if ((u >= 0x3000 && u <= 0x303F) || (u >= 0x3400 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) ||
            (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    // An empty string has no characters and so counts as free of Chinese.
    return false;
}

// Every text a widget under `root` shows: captions, tooltips, list items, table cells and
// headers, tabs, menus, spin box suffixes. The market boxes hold the user's own names, and
// the language choice names each language in its own words.
QStringList chineseTexts(QWidget* root)
{
    // Each name marks a whole subtree: any widget with such an ancestor, such as a combo box's
    // popup list, is skipped as well.
    const QStringList userNames{QStringLiteral("cbb4"), QStringLiteral("cbb6"), QStringLiteral("cbb7"),
                                QStringLiteral("languageButton")};
    QStringList found;
    const auto check = [&found](const QObject* o, const char* what, const QString& text) {
        // Objects whose name begins with "language" are always exempt, so the language menu
        // actions may name each language in its own script.
        if (hasChinese(text) && !o->objectName().startsWith(QLatin1String("language")))
            found << QStringLiteral("%1 %2 %3: %4")
                         .arg(QString::fromLatin1(o->metaObject()->className()), o->objectName(),
                              QString::fromLatin1(what), text);
    };
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // The walk is ancestor-first: `findChildren` leaves out `root` itself, so it is added at the
    // front.
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        bool userData = false;
        // Walks from the widget itself up to the top window, stopping at the first exempt name.
        for (QWidget* up = w; up && !userData; up = up->parentWidget())
            userData = userNames.contains(up->objectName());
        if (userData)
            continue;
        check(w, "toolTip", w->toolTip());
        // A window title only counts for top-level widgets, since child titles are never shown.
        if (w->isWindow())
            check(w, "title", w->windowTitle());
        for (const QAction* a : w->actions()) {
            check(a, "action", a->text());
            check(a, "action tip", a->toolTip());
        }
        // The casts are tried in order and only the first match is checked, so a widget is read
        // through one type only.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            check(w, "text", b->text());
        else if (auto* l = qobject_cast<QLabel*>(w))
            check(w, "text", l->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            check(w, "title", g->title());
        else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            check(w, "text", e->text());
            check(w, "placeholder", e->placeholderText());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < c->count(); ++i)
                check(w, "item", c->itemText(i));
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
            check(w, "text", spin->text());
            check(w, "special", spin->specialValueText());
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                check(w, "tab", tabs->tabText(i));
                check(w, "tab tip", tabs->tabToolTip(i));
            }
        } else if (auto* chart = qobject_cast<ChartSurface*>(w)) {
            // The hints a pointer shows over the chart's labels.
            if (const auto* list = dynamic_cast<const xhc::LabelList*>(chart->labels()))
                for (const xhc::ChartLabel& label : list->labels)
                    check(w, "hint", QString::fromStdString(label.hint));
        } else if (auto* table = qobject_cast<QTableWidget*>(w)) {
            // Header items may be absent, so only existing items are read.
            for (int c = 0; c < table->columnCount(); ++c)
                if (const QTableWidgetItem* head = table->horizontalHeaderItem(c))
                    check(w, "header", head->text());
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c)
                    if (const QTableWidgetItem* item = table->item(r, c))
                        check(w, "cell", item->text());
        }
    }
    return found;
}

// Stands in for the open dialog with one answer.
class OpenChooser : public OpenFileChooser {
public:
    // Registers itself as the program's open-file chooser for as long as it lives, so it must be
    // created before the click that opens the dialog and kept in scope until the click returns.
    explicit OpenChooser(QString answer) : answer_(std::move(answer)) { setOpenFileChooser(this); }
    // Unregisters on destruction so later dialogs no longer get this answer.
    ~OpenChooser() override { setOpenFileChooser(nullptr); }
    // Ignores the parent, caption and filter and always returns the same path, as if the user had
    // chosen it.
    std::optional<QString> chooseOpenFile(QWidget*, const QString&, const QString&) override { return answer_; }

private:
    QString answer_;
};

// Day bars up and down in runs of ten, with one line whose price is not a number.
QString writeBars(const QString& path)
{
    QString text = QStringLiteral("date,open,high,low,close,volume\n");
    for (int i = 0; i < 80; ++i) {
        // Even runs of ten rise and odd runs fall. For example, i=0 gives 10 and i=9 gives 14.5;
        // then i=10 gives 10+10*0.5=15 and i=19 gives 10.5. Open and close both use `%2`, so each
        // bar opens and closes at p, with the high 0.1 above and the low 0.1 below.
        const double p = 10 + (i / 10 % 2 ? 10 - i % 10 : i % 10) * 0.5;
        text += QStringLiteral("%1,%2,%3,%4,%2,100\n")
                    .arg(QDate(2024, 1, 1).addDays(i).toString(QStringLiteral("yyyy-MM-dd")))
                    .arg(p)
                    .arg(p + 0.1)
                    .arg(p - 0.1);
    }
    // The open field is not a number, so the reader must skip this one line.
    text += QStringLiteral("2024-03-30,x,1,1,1,1\n");
    QFile f(path);
    // The result of opening is not checked, and the path is returned either way.
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
    return path;
}

}  // namespace

// The window in the language stored in "设置.ini", as the program starts it: page names, a
// button, a core refusal and a page's own message.
class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        // The translators are found as children of the application object, then removed from
        // translation before being deleted, so no removed pointer stays installed.
        for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }

    // One row per language. Each row holds the stored code, the eight tab captions in order, the
    // calculate button's caption, the two expected messages and four tooltips.
    void the_stored_choice_sets_the_window_language_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("nothingToCopy");
        // The first tooltip holds two lines because that button offers both saving and printing.
        QTest::addColumn<QStringList>("keyTips");  // save, undo, first tab, copy table
        QTest::newRow("English") << "en"
                                 << QStringList{"Ratio levels", "Cycle circle", "Gann square", "9×9 grid",
                                                "Matrix", "Hexagon", "Wheel", "Price chart"}
                                 << "Calculate" << "The low price cannot be above the high price; please enter it again"
                                 << "No results to copy: calculate first"
                                 << QStringList{"Save picture (Ctrl+S)\nPrint (Ctrl+P)", "Undo (Ctrl+Z)",
                                                "Ratio levels (Ctrl+1)", "Copy the confluence table (Ctrl+C)"};
        QTest::newRow("Chinese") << "zh_CN"
                                 << QStringList{"波动法则", "周期理论", "江恩四方形", "九九格", "矩阵", "江恩六角形",
                                                "轮中轮", "K线图"}
                                 << "计算点位" << "低点价格不能高于高点价格，请重新输入" << "没有可复制的结果，请先计算"
                                 << QStringList{"保存图片 (Ctrl+S)\n打印 (Ctrl+P)", "撤销 (Ctrl+Z)", "波动法则 (Ctrl+1)",
                                                "复制共振表 (Ctrl+C)"};
    }

    void the_stored_choice_sets_the_window_language()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, pages);
        QFETCH(QString, button);
        QFETCH(QString, refusal);
        QFETCH(QString, nothingToCopy);
        QFETCH(QStringList, keyTips);
        GuiFixture fx;
        // The choice must be stored and the translators installed before the window is built,
        // because the window takes its texts when it is created.
        QVERIFY(storeLanguage(code));
        installTranslations(*qApp);
        auto w = fx.openWindow();

        QTabWidget* tabs = w->toolPages();
        // The caption list must match the tab count, or the loop below would index past it.
        QCOMPARE(tabs->count(), pages.size());
        for (int i = 0; i < tabs->count(); ++i)
            QCOMPARE(tabs->tabText(i), pages[i]);
        QCOMPARE(child<QPushButton>(w.get(), "btn26")->text(), button);
        // Tooltips name the keys.
        QCOMPARE((QStringList{child<QToolButton>(w.get(), "LineSave_1")->toolTip(),
                              child<QToolButton>(w.get(), "Line1")->toolTip(), tabs->tabToolTip(0),
                              child<QPushButton>(w.get(), "btnCopyTable")->toolTip()}),
                 keyTips);

        // The core's refusal, translated where it is shown.
        showToolPage(*w, 0);
        // On the first page, this click comes before the two fields are filled and the calculation
        // is started.
        QTest::mouseClick(child<QPushButton>(w.get(), "btn3"), Qt::LeftButton);
        child<QLineEdit>(w.get(), "rzdt3")->setText(QStringLiteral("10"));
        child<QLineEdit>(w.get(), "rzdt4")->setText(QStringLiteral("20"));
        QTest::mouseClick(child<QPushButton>(w.get(), "btn6"), Qt::LeftButton);
        // `takeAll` drains the recorded messages, so exactly one message, the core's refusal in
        // the chosen language, must have been shown.
        QCOMPARE(fx.messages.takeAll(), QStringList{refusal});

        // A page's own message.
        showToolPage(*w, 1);
        // On the second page, copying the results before any calculation must give the page's own
        // message.
        w->toolPages()->currentWidget()->findChild<QAction*>(QStringLiteral("actCopyResults"))->trigger();
        QCOMPARE(fx.messages.takeAll(), QStringList{nothingToCopy});
    }

    // In English every text of every page is English, before and after each page's
    // calculations, and so is every message; the settings file keeps its Chinese list items.
    void english_leaves_no_chinese_text_on_any_page()
    {
        GuiFixture fx;
        QVERIFY(storeLanguage(QStringLiteral("en")));
        installTranslations(*qApp);
        // The bar file is written inside the fixture's folder before the window opens.
        const QString bars = writeBars(fx.file(QStringLiteral("bars.csv")));
        {
            auto w = fx.openWindow();
            // The whole window is scanned once before any page is shown or calculated.
            QStringList found = chineseTexts(w.get());
            // Buttons to click on each page, in order. There are eight entries to match the eight
            // pages, because the list is indexed by page number. The chart page gets none and
            // opens a bar file instead.
            const std::vector<std::vector<const char*>> buttons{
                {"btn1", "btn4", "btn2", "btn5", "btn3", "btn6"},
                {"btn7"},
                {"btn10", "btn25"},
                {"btn14", "btn16"},
                {"btn29", "btn28"},
                {"btn19", "btn12", "btn21"},
                {"btn26"},
                {}};
            for (int page = 0; page < w->toolPages()->count(); ++page) {
                showToolPage(*w, page);
                for (const char* name : buttons[static_cast<std::size_t>(page)])
                    QTest::mouseClick(child<QPushButton>(w.get(), name), Qt::LeftButton);
                // Messages are drained after each page so every message shown by its calculations
                // is checked.
                for (const QString& text : fx.messages.takeAll())
                    if (hasChinese(text))
                        found << QStringLiteral("message: ") + text;
                if (page == 7) {
                    // The chooser lives only inside this block, so only the bar-opening click gets
                    // the file.
                    OpenChooser chooser(bars);
                    QTest::mouseClick(child<QPushButton>(w.get(), "btnOpenBars"), Qt::LeftButton);
                    QCOMPARE(fx.messages.takeAll(),
                             QStringList{QStringLiteral("Lines skipped as unreadable: 1; the first: line 82: a price is not a number")});
                }
                // Each page is scanned again after its calculations, since results add texts that
                // were absent at first.
                found += chineseTexts(w->toolPages()->currentWidget());
            }
            finishNodeTables(*w);
            // The first whole-window scan and the per-page scans see the same widgets, so repeats
            // are dropped before reporting.
            found.removeDuplicates();
            // On failure, each offending text is printed on its own line with its class, object
            // name and property.
            QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
            QVERIFY(fx.messages.empty());

            // A refusal whose values are filled in after its form is translated.
            QFile holidays(fx.file(QStringLiteral("holidays.txt")));
            QVERIFY(holidays.open(QIODevice::WriteOnly));
            // A valid date line, then a second line that is not a date.
            holidays.write("2024-05-01\n\xe5\x8a\xb3\xe5\x8a\xa8\xe8\x8a\x82\n");
            holidays.close();
            OpenChooser chooser(holidays.fileName());
            QTest::mouseClick(child<QPushButton>(w.get(), "btnHolidays"), Qt::LeftButton);
            // The message form is translated, but the offending line is inserted as written, so
            // this Chinese text is expected.
            QCOMPARE(fx.messages.takeAll(), QStringList{QStringLiteral("Line 2 of the holiday file is not a date: 劳动节")});
            // The window is closed and then destroyed at the end of the scope, which must happen
            // before the settings file is read below.
            w->close();
        }
        const xhc::IniFile ini = xhc::IniFile::load(fx.file(QStringLiteral("设置.ini")).toStdString());
        // The saved settings keep their Chinese keys and values even when the interface language
        // is English.
        QCOMPARE(ini.value("周期理论", "循环单位").value_or(""), std::string("4分钟"));
        QCOMPARE(ini.value("矩阵", "单位").value_or(""), std::string("天"));
    }
};

QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
