// Bad text in every edit and combo box of every page, followed by every button of the page:
// whenever the program answers with a message, nothing it shows has changed, and nothing
// crashes. Controls are found by type, so pages added later are swept too.
#include "ControlDriver.h"
#include "GuiTestSupport.h"

#include "app/TForm5.h"

#include <QTabWidget>

namespace {

// What users paste or mistype: empty, letters, two points, minus signs, huge and tiny numbers,
// thousands of digits, control characters and multi-line text.
QStringList badTexts()
{
    return {
        QString(),
        QStringLiteral("abc"),
        QStringLiteral("1.2.3"),
        QStringLiteral("--5"),
        QStringLiteral("-"),
        QStringLiteral("-1"),
        QStringLiteral("0"),
        QStringLiteral("1e308"),
        QStringLiteral("-1e308"),
        QStringLiteral("1e-308"),
        QString(3000, QLatin1Char('9')),
        QStringLiteral("12\x01\x07\x1b"),
        QStringLiteral("3000\n10\r\n20"),
        QStringLiteral(" 12 "),
        QStringLiteral("１２.５"),
        QStringLiteral("nan"),
        QStringLiteral("2147483648"),
    };
}

// Messages are the program's own texts or the conversion texts, never a C++ library's.
void expectReadableMessages(const QStringList& texts, const QString& where)
{
    for (const QString& t : texts) {
        QVERIFY2(!t.trimmed().isEmpty(), qPrintable(where + ": an empty message"));
        for (const char* internal : {"std::", "basic_string", "stoi", "stod", "vector", "bad_alloc"})
            QVERIFY2(!t.contains(QString::fromLatin1(internal)),
                     qPrintable(where + ": " + t));
    }
}

}  // namespace

class BadInputTest : public QObject {
    Q_OBJECT
private slots:
    void every_page_refuses_bad_text_without_changing_its_results_data()
    {
        QTest::addColumn<int>("page");
        for (int i = 0; i < 7; ++i)
            QTest::newRow(qPrintable(QStringLiteral("page %1").arg(i))) << i;
    }

    void every_page_refuses_bad_text_without_changing_its_results()
    {
        QFETCH(int, page);
        GuiFixture fx;
        auto w = fx.openWindow();
        fx.messages.takeAll();
        showToolPage(*w, page);
        QWidget* sheet = w->toolPages()->widget(page);
        const QString pageName = w->toolPages()->tabText(page);

        const QList<QAbstractButton*> buttons = drive::pressableButtons(sheet);
        // A first round with the design inputs, so the results are not all empty.
        for (QAbstractButton* b : buttons)
            QTest::mouseClick(b, Qt::LeftButton);
        drive::closeStrayWindows();
        fx.messages.takeAll();

        int refused = 0;
        for (const drive::TextInput& input : drive::textInputs(sheet)) {
            const QString original = input.edit->text();
            for (const QString& text : badTexts()) {
                drive::replaceText(input, text);
                fx.messages.takeAll();  // typing may answer on its own (a market's inputs)
                for (QAbstractButton* b : drive::pressableButtons(sheet)) {
                    const QString where = QStringLiteral("%1, %2 = \"%3\", %4")
                                              .arg(pageName, input.control->objectName(),
                                                   text.left(20), b->objectName());
                    const QStringList before = drive::pageOutputs(sheet, input.control);
                    QTest::mouseClick(b, Qt::LeftButton);
                    QVERIFY2(drive::closeStrayWindows().isEmpty(), qPrintable(where));
                    const QStringList shown = fx.messages.takeAll();
                    expectReadableMessages(shown, where);
                    if (!shown.isEmpty()) {
                        ++refused;
                        const QStringList after = drive::pageOutputs(sheet, input.control);
                        QVERIFY2(before == after,
                                 qPrintable(where + " changed results after: " + shown.join("; ")));
                    }
                }
            }
            drive::replaceText(input, original);
            fx.messages.takeAll();
        }
        // Some boxes take any text by design (the matrix counts an unknown unit as minutes).
        qInfo("%s: %d refusals", qPrintable(pageName), refused);
        w->close();
        QVERIFY(fx.messages.errors.isEmpty());
        fx.messages.takeAll();
    }
};

QTEST_MAIN(BadInputTest)
#include "tst_bad_input.moc"
