// A long session of random user actions from a fixed seed over every page of the window:
// switching pages, typing into every edit and combo box, pressing buttons, turning spins,
// checks and pickers, dragging on the charts, closing the window and opening it again in the
// same folder. Nothing may crash, no action may hang the window (ten seconds by default, so
// that a loaded build machine does not fail it), and every file the session leaves must open
// cleanly at the next start.
//
// XHC_RANDOM_ACTIONS sets the number of actions (20000 by default; the sanitizer run uses
// fewer), XHC_RANDOM_SEED the seed, XHC_ACTION_LIMIT_MS the longest an action may take.
#include "ControlDriver.h"
#include "GuiTestSupport.h"

#include "app/TForm5.h"
#include "common/text_file.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>

#include <atomic>
#include <mutex>
#include <string>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

namespace {

int envNumber(const char* name, int fallback)
{
    const QByteArray value = qgetenv(name);
    bool ok = false;
    const int n = value.toInt(&ok);
    return ok && n > 0 ? n : fallback;
}

// Aborts the program when one action hangs, naming it; a slow action fails the test instead.
class Watchdog {
public:
    explicit Watchdog(int limitSeconds) : limit_(limitSeconds), thread_([this] { watch(); }) {}
    ~Watchdog()
    {
        stop_ = true;
        thread_.join();
    }
    void startAction() { started_.store(now()); }
    void describe(const QString& text)
    {
        const std::lock_guard lock(mutex_);
        action_ = text.toStdString();
    }

private:
    static long long now()
    {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void watch()
    {
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (now() - started_.load() > limit_) {
                const std::lock_guard lock(mutex_);
                std::fprintf(stderr, "action hangs: %s\n", action_.c_str());
                std::abort();
            }
        }
    }
    int limit_;
    std::atomic<bool> stop_{false};
    std::atomic<long long> started_{now()};
    std::mutex mutex_;
    std::string action_;
    std::thread thread_;
};

class Session {
public:
    Session(GuiFixture& fx, Watchdog& watchdog, unsigned seed)
        : fx_(fx), watchdog_(watchdog), rng_(seed), saveAs_([this] { return saveName(); })
    {
    }

    // What the user types into the save dialog: a picture name (often one used before), a
    // name without ".bmp", the folder itself, a folder that does not exist, or Cancel.
    std::optional<QString> saveName()
    {
        switch (pick(10)) {
        case 0: return std::nullopt;
        case 1: return fx_.dir();
        case 2: return fx_.file(QStringLiteral("missing/chart.bmp"));
        case 3: return fx_.file(QStringLiteral("图表%1").arg(pick(3)));
        default: return fx_.file(QStringLiteral("chart%1.bmp").arg(pick(4)));
        }
    }

    std::unique_ptr<TForm5> window;
    QString lastAction;
    QStringList startErrors;  // files the last reopening could not read

    // Names the action about to run, for failures and for the watchdog.
    void note(const QString& text)
    {
        lastAction = text;
        watchdog_.describe(text);
    }

    int pick(int n) { return n <= 1 ? 0 : static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    bool chance(int percent) { return pick(100) < percent; }
    QWidget* page() const { return window->toolPages()->currentWidget(); }

    template <typename T>
    T* anyOf(const QList<T*>& list)
    {
        return list.isEmpty() ? nullptr : list[pick(static_cast<int>(list.size()))];
    }

    QString randomText()
    {
        static const QStringList samples = {
            "10", "20", "3000", "12.5", "0.01", "99999", "100000", "-68", "0", "1", "7", "500",
            "abc", "1.2.3", "-", "--5", "1e308", "1e-308", "nan", " ", "１２", "上证指数",
            "伦敦金", "新市场", "分钟", "天", "周", "月", "年", "小时", "4分钟", "三角形",
            "2017-03-21", "9:30:00", "3000\n10", "a\r\nb", "\x01\x07", "[section]", "x=y",
            ";comment", "😀", QString(300, QLatin1Char('9'))};
        switch (pick(4)) {
        case 0: return QString::number(pick(20000) - 1000);
        case 1: return QString::number((pick(2000000) - 100000) / 100.0, 'f', pick(4));
        default: return samples[pick(static_cast<int>(samples.size()))];
        }
    }

    bool switchPage()
    {
        QTabBar* tabs = window->toolPages()->tabBar();
        const int index = pick(tabs->count());
        note(QStringLiteral("show page %1").arg(index));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        return true;
    }

    bool typeText()
    {
        const auto inputs = drive::textInputs(page());
        if (inputs.isEmpty())
            return false;
        const drive::TextInput input = inputs[pick(static_cast<int>(inputs.size()))];
        const QString text = randomText();
        note(QStringLiteral("type \"%1\" into %2").arg(text.left(20), input.control->objectName()));
        if (chance(20)) {
            input.control->setFocus();
            QTest::keyClick(input.control, Qt::Key_End);
            drive::typeText(input.control, text.left(5));
        } else {
            drive::replaceText(input, text);
        }
        if (chance(30))
            QTest::keyClick(input.control, chance(50) ? Qt::Key_Return : Qt::Key_Tab);
        return true;
    }

    bool pressButton()
    {
        QAbstractButton* b = anyOf(drive::pressableButtons(page(), true));
        if (!b)
            return false;
        note(QStringLiteral("press %1 \"%2\"").arg(b->objectName(), b->text()));
        QTest::mouseClick(b, Qt::LeftButton);
        return true;
    }

    bool turnSpin()
    {
        QSpinBox* se = anyOf(drive::visibleChildren<QSpinBox>(page()));
        if (!se)
            return false;
        // Chart sizes stay moderate so that the session keeps its pace; now and then an end.
        const int span = std::min(se->maximum() - se->minimum(), 40);
        int value = se->minimum() + pick(span + 1);
        if (chance(2))
            value = chance(50) ? se->maximum() : se->minimum();
        note(QStringLiteral("set %1 to %2").arg(se->objectName()).arg(value));
        se->setFocus();
        if (chance(50)) {
            se->selectAll();
            QTest::keyClicks(se, QString::number(value));
            QTest::keyClick(se, Qt::Key_Tab);
        } else {
            QTest::keyClick(se, chance(50) ? Qt::Key_Up : Qt::Key_Down);
        }
        return true;
    }

    bool toggle()
    {
        QList<QAbstractButton*> boxes;
        for (QCheckBox* c : drive::visibleChildren<QCheckBox>(page()))
            boxes.append(c);
        for (QRadioButton* r : drive::visibleChildren<QRadioButton>(page()))
            boxes.append(r);
        QAbstractButton* b = anyOf(boxes);
        if (!b)
            return false;
        note(QStringLiteral("click %1").arg(b->objectName()));
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        return true;
    }

    bool chooseItem()
    {
        QComboBox* c = anyOf(drive::visibleChildren<QComboBox>(page()));
        if (!c)
            return false;
        note(QStringLiteral("step %1").arg(c->objectName()));
        c->setFocus();
        QTest::keyClick(c, chance(50) ? Qt::Key_Down : Qt::Key_Up);
        return true;
    }

    bool changePicker()
    {
        QDateTimeEdit* p = anyOf(drive::visibleChildren<QDateTimeEdit>(page()));
        if (!p)
            return false;
        note(QStringLiteral("change %1").arg(p->objectName()));
        p->setFocus();
        if (chance(70)) {
            p->setCurrentSectionIndex(pick(std::max(1, p->sectionCount())));
            const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};
            for (int n = pick(5) + 1; n > 0; --n)
                QTest::keyClick(p, keys[pick(4)]);
        } else {
            // Anywhere in the picker's range, mostly near today, sometimes at its ends.
            QDateTime t = p->dateTime();
            if (chance(10))
                t = chance(50) ? p->maximumDateTime() : p->minimumDateTime();
            else
                t = QDateTime(QDate(1900 + pick(200), 1 + pick(12), 1 + pick(28)),
                              QTime(pick(24), pick(60), pick(60)), p->timeSpec());
            p->setDateTime(t);
        }
        return true;
    }

    bool dragOnChart()
    {
        QList<QWidget*> surfaces;
        for (ChartSurface* s : drive::visibleChildren<ChartSurface>(page()))
            surfaces.append(s);
        for (QLabel* l : drive::visibleChildren<QLabel>(page()))
            if (l->objectName().startsWith(QLatin1String("img")))
                surfaces.append(l);
        QWidget* s = anyOf(surfaces);
        if (!s || s->width() < 2 || s->height() < 2)
            return false;
        const auto point = [&] { return QPoint(pick(s->width()), pick(s->height())); };
        note(QStringLiteral("drag on %1").arg(s->objectName()));
        if (chance(10)) {
            // The popup menu, then one of its items or Escape.
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, point(), s->mapToGlobal(point()));
            QApplication::sendEvent(s, &menuEvent);
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                const QList<QAction*> items = menu->actions();
                if (!items.isEmpty() && chance(80)) {
                    QAction* a = items[pick(static_cast<int>(items.size()))];
                    note(lastAction + QStringLiteral(", menu item \"%1\"").arg(a->text()));
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                } else {
                    QTest::keyClick(menu, Qt::Key_Escape);
                }
            }
            return true;
        }
        const QPoint from = point();
        QTest::mousePress(s, Qt::LeftButton, {}, from);
        for (int n = pick(4); n > 0; --n)
            QTest::mouseMove(s, point());
        QTest::mouseRelease(s, Qt::LeftButton, {}, point());
        return true;
    }

    // Close (which saves) and open again in the same folder: the new window must read back
    // everything the old one left without an error.
    bool reopen()
    {
        note(QStringLiteral("close and reopen the window"));
        window->close();
        window.reset();
        fx_.messages.takeAll();
        window = fx_.openWindow();
        // A restored input that does not convert is reported at start-up by design (the ratio
        // calculators run on what was typed last); a file that cannot be read names its path.
        startErrors.clear();
        for (const QString& e : fx_.messages.errors + fx_.messages.notices)
            if (e.contains(fx_.dir()))
                startErrors << e;
        return true;
    }

    // One action a user could take on the page shown; kinds the page lacks are drawn again.
    void act()
    {
        for (;;) {
            const int roll = pick(1000);
            bool done = false;
            if (roll < 3)
                done = reopen();
            else if (roll < 60)
                done = switchPage();
            else if (roll < 260)
                done = typeText();
            else if (roll < 510)
                done = pressButton();
            else if (roll < 610)
                done = turnSpin();
            else if (roll < 690)
                done = toggle();
            else if (roll < 770)
                done = chooseItem();
            else if (roll < 850)
                done = changePicker();
            else
                done = dragOnChart();
            if (done)
                return;
        }
    }

    // How often each kind of action ran and how many messages came back, for the log.
    QMap<QString, int> tally;

    void checkMessages()
    {
        ++tally[lastAction.section(QLatin1Char(' '), 0, 0)];
        const QStringList shown = fx_.messages.takeAll();
        tally[QStringLiteral("(messages)")] += static_cast<int>(shown.size());
        for (const QString& t : shown) {
            QVERIFY2(!t.trimmed().isEmpty(), qPrintable(lastAction + ": an empty message"));
            for (const char* internal : {"std::", "basic_string", "bad_alloc", "vector"})
                QVERIFY2(!t.contains(QString::fromLatin1(internal)), qPrintable(lastAction + ": " + t));
        }
    }

private:
    GuiFixture& fx_;
    Watchdog& watchdog_;
    std::mt19937 rng_;
    drive::SaveChooser saveAs_;
};

// Every file left in the folder is whole: no temporary file of an interrupted write, every
// file can be read, node tables hold only "N=TEXT" lines ended by CR LF, and pictures are
// bitmaps.
void checkFilesLeft(const QString& dir)
{
    static const QRegularExpression nodeLine(QStringLiteral("^-?[0-9]+=[^\\r\\n]*\\r$"));
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QVERIFY2(!QFileInfo(path).fileName().contains(QLatin1String(".tmp")),
                 qPrintable("left behind: " + path));
        std::string bytes;
        try {
            bytes = xhc::readFileBytes(QFile::encodeName(path).toStdString());
        } catch (const xhc::FileError& e) {
            QFAIL(e.what());
        }
        if (path.endsWith(QLatin1String(".bmp")))
            QVERIFY2(bytes.size() > 54 && bytes.compare(0, 2, "BM") == 0, qPrintable(path));
        if (path.endsWith(QLatin1String("节点.txt"))) {
            const QString text = QString::fromStdString(bytes);
            const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (const QString& line : lines)
                QVERIFY2(nodeLine.match(line).hasMatch(), qPrintable(path + ": " + line));
        }
    }
}

}  // namespace

// The offscreen platform warns at every popup that it cannot grab the keyboard or raise a
// window; thousands of those lines would bury anything that matters.
QtMessageHandler testMessageHandler = nullptr;

void quietPlatformWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support")))
        return;
    testMessageHandler(type, context, text);
}

class RandomSessionTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testMessageHandler = qInstallMessageHandler(quietPlatformWarnings); }

    void twenty_thousand_random_actions_leave_a_working_window_and_readable_files()
    {
        const int actions = envNumber("XHC_RANDOM_ACTIONS", 20000);
        const unsigned seed = static_cast<unsigned>(envNumber("XHC_RANDOM_SEED", 20240521));
        const int limitMs = envNumber("XHC_ACTION_LIMIT_MS", 10000);
        qInfo("%d actions from seed %u, at most %d ms each", actions, seed, limitMs);

        GuiFixture fx;
        Watchdog watchdog(std::max(60, limitMs / 50));
        Session session(fx, watchdog, seed);
        session.window = fx.openWindow();
        fx.messages.takeAll();
        QElapsedTimer clock;
        int slowest = 0;
        for (int n = 0; n < actions; ++n) {
            watchdog.startAction();
            clock.start();
            session.act();
            QVERIFY2(session.startErrors.isEmpty(),
                     qPrintable(QStringLiteral("action %1, start-up: %2")
                                    .arg(n)
                                    .arg(session.startErrors.join("; "))));
            // Let timers and deferred tasks run now and then, as an idle window would.
            if (n % 997 == 0)
                QTest::qWait(1100);
            else
                QCoreApplication::processEvents();
            const QString stray = drive::closeStrayWindows();
            // Menus, and the export dialog that a menu's "导出…" opens, are expected.
            QVERIFY2(stray.isEmpty() || stray == QLatin1String("QMenu") ||
                         stray == QLatin1String("ExportDialog"),
                     qPrintable(session.lastAction + " left open: " + stray));
            session.checkMessages();
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("action %1: %2").arg(n).arg(session.lastAction)));
            const int ms = static_cast<int>(clock.elapsed());
            slowest = std::max(slowest, ms);
            QVERIFY2(ms <= limitMs + (n % 997 == 0 ? 1100 : 0),
                     qPrintable(QStringLiteral("action %1 took %2 ms: %3")
                                    .arg(n)
                                    .arg(ms)
                                    .arg(session.lastAction)));
        }
        qInfo("slowest action: %d ms", slowest);
        for (auto it = session.tally.cbegin(); it != session.tally.cend(); ++it)
            qInfo("%s: %d", qPrintable(it.key()), it.value());

        session.window->close();
        session.window.reset();
        fx.messages.takeAll();
        checkFilesLeft(fx.dir());
        // One more start in the same folder reads everything back without an error.
        session.window = fx.openWindow();
        for (const QString& e : fx.messages.errors + fx.messages.notices)
            QVERIFY2(!e.contains(fx.dir()), qPrintable(e));
        session.window->close();
        fx.messages.takeAll();
    }
};

QTEST_MAIN(RandomSessionTest)
#include "tst_random_session.moc"
