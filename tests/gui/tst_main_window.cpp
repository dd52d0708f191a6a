/*
 * Checks the main window's startup state, tab switching, keyboard shortcuts, help, about box and
 * stored language choice. Every test builds its own `GuiFixture` and window, so no state is shared
 * between them, and the messages the window shows are collected by the fixture. `UrlRecorder`
 * takes the desktop's place for file URLs, so pressing F1 can be checked without starting a
 * viewer.
 */
#include "GuiTestSupport.h"

#include "app/TForm5.h"

#include "app/AppShortcuts.h"
#include "app/Translations.h"
#include "wheel/WheelPage.h"

#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QTabBar>
#include <QToolButton>
#include <QUrl>
#include <QTabWidget>
#include <QTest>

// Takes the URLs the program asks the desktop to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Called by name through `QDesktopServices::setUrlHandler`, so the slot must keep the name
    // "open" and take a `const QUrl&`.
    void open(const QUrl& url) { urls.append(url); }
};

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void opens_on_the_wheel_page_with_eight_tool_pages()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        QCOMPARE(w->windowTitle(), QStringLiteral("星衡策 V2.2"));
        QTabWidget* pages = w->toolPages();
        QCOMPARE(pages->count(), 8);
        const QStringList captions{"波动法则", "周期理论", "江恩四方形", "九九格", "矩阵", "江恩六角形", "轮中轮", "K线图"};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(pages->tabText(i), captions[i]);
        // With no stored choice the captions are the untranslated Chinese ones, and the window
        // starts on the seventh page, index 6, the wheel page.
        QCOMPARE(pages->currentIndex(), 6);
        QVERIFY(w->wheelPage()->isVisible());
        QVERIFY(fx.messages.empty());
    }

    void clicking_a_tab_shows_its_page_alone()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        QTabWidget* pages = w->toolPages();
        for (int i = 0; i < 8; ++i) {
            // Clicks the centre of each tab's rectangle, as a user would, rather than setting the
            // index.
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(i).center());
            QCOMPARE(pages->currentIndex(), i);
            // Only the chosen page may be visible.
            for (int j = 0; j < 8; ++j)
                QCOMPARE(pages->widget(j)->isVisible(), i == j);
        }
    }

    void ctrl_and_a_digit_shows_that_tool_page_and_f1_opens_the_guide()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        // The window must be active before keys are sent, or the key events do not reach its
        // shortcuts.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        for (int i = 0; i < 8; ++i) {
            // Qt's digit key codes are consecutive, so `Key_1 + i` gives keys 1 to 8.
            QTest::keyClick(w.get(), Qt::Key(Qt::Key_1 + i), Qt::ControlModifier);
            QCOMPARE(w->toolPages()->currentIndex(), i);
            QVERIFY(w->toolPages()->tabToolTip(i).contains(QStringLiteral("Ctrl+%1").arg(i + 1)));
        }

        // F1 hands the guide to the desktop; a handler stands in for the desktop's viewer.
        UrlRecorder viewer;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "open");
        QTest::keyClick(w.get(), Qt::Key_F1);
        // The handler is removed right after the key press so it never outlives `viewer` or
        // catches URLs in other tests.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(viewer.urls.size(), 1);
        QCOMPARE(QFileInfo(viewer.urls.front().toLocalFile()).fileName(), QStringLiteral("README.md"));
        // The guide must exist on disk, not just be named correctly.
        QVERIFY(QFileInfo::exists(viewer.urls.front().toLocalFile()));
        QVERIFY(fx.messages.empty());
    }

    void the_about_box_names_version_and_licence()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        QTest::mouseClick(child<QToolButton>(w.get(), "aboutButton"), Qt::LeftButton);
        auto* box = w->findChild<QDialog*>(QStringLiteral("AboutDialog"));
        QVERIFY(box && box->isVisible());
        const QString text = child<QLabel>(box, "aboutText")->text();
        QVERIFY(text.contains(QStringLiteral(XHC_VERSION)));
        QVERIFY(text.contains(QStringLiteral("GPL-3.0-or-later")));
        box->close();
    }

    void the_language_choice_is_stored_in_the_settings_and_survives_a_close()
    {
        GuiFixture fx;
        {
            auto w = fx.openWindow();
            w->findChild<QAction*>(QStringLiteral("languageEnglish"))->trigger();
            // Choosing a language shows one message and does not change the running window.
            QCOMPARE(fx.messages.takeAll().size(), 1);  // "changes at the next start"
            QCOMPARE(storedLanguage(), QStringLiteral("en"));
            w->close();
        }
        // The choice must still be stored after the window that stored it has closed.
        QCOMPARE(storedLanguage(), QStringLiteral("en"));
        auto w = fx.openWindow();
        QVERIFY(w->findChild<QAction*>(QStringLiteral("languageEnglish"))->isChecked());
        w->findChild<QAction*>(QStringLiteral("languageSystem"))->trigger();
        QCOMPARE(fx.messages.takeAll().size(), 1);
        // Choosing the system language stores an empty string.
        QCOMPARE(storedLanguage(), QString());
        QVERIFY(fx.messages.empty());
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
