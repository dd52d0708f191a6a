// The real save dialog, driven by keys: the question whether to replace a file is always
// about the file that will be written. With "chart.bmp" in the folder, saving as "chart.png"
// or "chart" asks about "chart.bmp" (it used to ask nothing and replace it).
#include "annotate/SaveFileDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

class SaveDialogTest : public QObject {
    Q_OBJECT

    // Each step runs once its kind of modal window is up; what the questions said is kept.
    struct Step {
        bool dialog;          // the file dialog, else the replace question
        QString typed;        // dialog: the name typed; question: "yes" or "no"
    };

    QStringList drive(const QList<Step>& steps, std::optional<QString>& result, const QString& start)
    {
        QStringList questions;
        int next = 0;
        QTimer timer;
        timer.setInterval(20);
        connect(&timer, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || next >= steps.size())
                return;
            const Step& step = steps[next];
            if (step.dialog) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                if (!dialog)
                    return;
                auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (!edit)
                    return;
                ++next;
                if (step.typed.isEmpty()) {
                    dialog->reject();
                    return;
                }
                edit->setText(step.typed);
                QTest::keyClick(edit, Qt::Key_Return);
            } else {
                auto* box = qobject_cast<QMessageBox*>(modal);
                if (!box)
                    return;
                ++next;
                questions << box->text();
                box->button(step.typed == QLatin1String("yes") ? QMessageBox::Yes : QMessageBox::No)
                    ->click();
            }
        });
        timer.start();
        result = saveFileChooser().chooseSaveFile(
            nullptr, QStringLiteral("PNG 图片 (*.png);;BMP 位图 (*.bmp)"), start);
        timer.stop();
        return questions;
    }

private slots:
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }

    void the_replace_question_names_the_file_that_will_be_written()
    {
        QTemporaryDir dir;
        QFile old(dir.filePath(QStringLiteral("chart.png")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("PNG old");
        old.close();
        const QString start = dir.filePath(QStringLiteral("first.png"));

        // "chart.jpg" is saved as "chart.png", and a bare "chart" takes the filter's ".png".
        std::optional<QString> result;
        QStringList asked = drive({{true, QStringLiteral("chart.jpg")}, {false, QStringLiteral("no")},
                                   {true, QStringLiteral("chart")}, {false, QStringLiteral("no")},
                                   {true, QString()}},
                                  result, start);
        QCOMPARE(result, std::nullopt);
        QCOMPARE(asked.size(), 2);
        for (const QString& q : asked)
            QVERIFY2(q.contains(QStringLiteral("chart.png")), qPrintable(q));

        asked = drive({{true, QStringLiteral("chart.jpg")}, {false, QStringLiteral("yes")}}, result, start);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(result, dir.filePath(QStringLiteral("chart.png")));

        // A new name asks nothing and comes back with the suffix.
        asked = drive({{true, QStringLiteral("new")}}, result, start);
        QVERIFY(asked.isEmpty());
        QCOMPARE(result, dir.filePath(QStringLiteral("new.png")));
    }
};

QTEST_MAIN(SaveDialogTest)
#include "tst_save_dialog.moc"
