#include "GuiTestSupport.h"

#include "app/TForm5.h"
#include "app/Translations.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

// The window in the language stored in "设置.ini", as the program starts it: page names, a
// button, a core refusal and a page's own message.
class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }

    void the_stored_choice_sets_the_window_language_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("nothingToCopy");
        QTest::newRow("English") << "en"
                                 << QStringList{"Ratio levels", "Cycle circle", "Gann square", "9×9 grid",
                                                "Matrix", "Hexagon", "Wheel", "Price chart"}
                                 << "Calculate" << "The low price cannot be above the high price; please enter it again"
                                 << "No results to copy: calculate first";
        QTest::newRow("Chinese") << "zh_CN"
                                 << QStringList{"波动法则", "周期理论", "江恩四方形", "九九格", "矩阵", "江恩六角形",
                                                "轮中轮", "K线图"}
                                 << "计算点位" << "低点价格不能高于高点价格，请重新输入" << "没有可复制的结果，请先计算";
    }

    void the_stored_choice_sets_the_window_language()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, pages);
        QFETCH(QString, button);
        QFETCH(QString, refusal);
        QFETCH(QString, nothingToCopy);
        GuiFixture fx;
        QVERIFY(storeLanguage(code));
        installTranslations(*qApp);
        auto w = fx.openWindow();

        QTabWidget* tabs = w->toolPages();
        QCOMPARE(tabs->count(), pages.size());
        for (int i = 0; i < tabs->count(); ++i)
            QCOMPARE(tabs->tabText(i), pages[i]);
        QCOMPARE(child<QPushButton>(w.get(), "btn26")->text(), button);

        // The core's refusal, translated where it is shown.
        showToolPage(*w, 0);
        QTest::mouseClick(child<QPushButton>(w.get(), "btn3"), Qt::LeftButton);
        child<QLineEdit>(w.get(), "rzdt3")->setText(QStringLiteral("10"));
        child<QLineEdit>(w.get(), "rzdt4")->setText(QStringLiteral("20"));
        QTest::mouseClick(child<QPushButton>(w.get(), "btn6"), Qt::LeftButton);
        QCOMPARE(fx.messages.takeAll(), QStringList{refusal});

        // A page's own message.
        showToolPage(*w, 1);
        w->toolPages()->currentWidget()->findChild<QAction*>(QStringLiteral("actCopyResults"))->trigger();
        QCOMPARE(fx.messages.takeAll(), QStringList{nothingToCopy});
    }
};

QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
