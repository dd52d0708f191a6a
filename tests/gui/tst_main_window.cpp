#include "GuiTestSupport.h"

#include "app/TForm5.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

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
        QCOMPARE(pages->currentIndex(), 6);
        QCOMPARE(int(w->context().state.activePageCode), 17);
        QVERIFY(fx.messages.empty());
    }

    void showing_a_page_sets_its_code()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        const int codes[] = {11, 12, 13, 14, 15, 16, 17, 18};
        for (int i = 0; i < 8; ++i) {
            QTest::mouseClick(w->toolPages()->tabBar(), Qt::LeftButton, {},
                              w->toolPages()->tabBar()->tabRect(i).center());
            QCOMPARE(int(w->context().state.activePageCode), codes[i]);
        }
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
