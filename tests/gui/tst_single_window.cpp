// The real window program in one folder: a second start brings the first window forward
// instead of opening a window that would undo the first one's changes; SIGTERM and SIGHUP
// close the window as the close button does (settings saved); a window killed outright
// leaves no lock that stops the next start; temporary files a killed save left are removed.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

const QString kLock = QStringLiteral(".xinghengce.lock");

bool waitFor(const std::function<bool()>& done, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QTest::qWait(50);
    }
    return true;
}

} // namespace

class SingleWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    std::unique_ptr<QProcess> start()
    {
        auto p = std::make_unique<QProcess>();
        p->setWorkingDirectory(dir_.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), dir_.path());
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(XHC_WINDOW_PROGRAM), {});
        [&] { QVERIFY(p->waitForStarted(20000)); }();
        return p;
    }
    QString file(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    // The window is up once its lock is taken and its first start has read the files.
    bool windowUp(QProcess& p)
    {
        return waitFor([&] { return QFileInfo::exists(file(kLock)) || p.state() == QProcess::NotRunning; }) &&
               p.state() == QProcess::Running;
    }

private slots:
    void a_second_start_brings_the_first_window_forward_and_a_signal_closes_it_with_its_settings()
    {
        QFile::remove(file(QStringLiteral("设置.ini")));
        auto first = start();
        QVERIFY(windowUp(*first));
        QTest::qWait(500);

        auto second = start();
        QVERIFY(second->waitForFinished(20000));
        QCOMPARE(second->exitCode(), 0);
        const QString said = QString::fromLocal8Bit(second->readAllStandardError());
        QVERIFY2(said.contains(QStringLiteral("已切换到该窗口")), qPrintable(said));
        QCOMPARE(first->state(), QProcess::Running);  // SIGUSR1 did not end it

        for (int signal : {SIGTERM, SIGHUP}) {
            if (!first) {
                first = start();
                QVERIFY(windowUp(*first));
                QTest::qWait(500);
                QFile::remove(file(QStringLiteral("设置.ini")));
            }
            QVERIFY(!QFileInfo::exists(file(QStringLiteral("设置.ini"))));
            ::kill(static_cast<pid_t>(first->processId()), signal);
            QVERIFY(first->waitForFinished(20000));
            QCOMPARE(first->exitStatus(), QProcess::NormalExit);
            QCOMPARE(first->exitCode(), 0);
            QVERIFY2(QFileInfo::exists(file(QStringLiteral("设置.ini"))), "settings saved on the signal");
            QVERIFY(QFileInfo::exists(file(QStringLiteral("shichang"))));
            QVERIFY(!QFileInfo::exists(file(kLock)));
            first.reset();
        }
    }

    void a_killed_window_leaves_neither_a_stuck_lock_nor_its_temporaries()
    {
        auto killed = start();
        QVERIFY(windowUp(*killed));
        ::kill(static_cast<pid_t>(killed->processId()), SIGKILL);
        QVERIFY(killed->waitForFinished(20000));
        QVERIFY(QFileInfo::exists(file(kLock)));
        for (const char* name : {"设置.ini.tmp123456", "shichang.tmpAb3xY9", "notes.txt.tmp123456"}) {
            QFile f(file(QString::fromUtf8(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }

        auto next = start();
        // Cleaned before the window reads anything; the lock is rewritten once it is taken.
        QVERIFY(waitFor([&] {
            return (!QFileInfo::exists(file(QStringLiteral("设置.ini.tmp123456"))) &&
                    !QFileInfo::exists(file(QStringLiteral("shichang.tmpAb3xY9")))) ||
                   next->state() == QProcess::NotRunning;
        }));
        QCOMPARE(next->state(), QProcess::Running);
        QVERIFY(QFileInfo::exists(file(QStringLiteral("notes.txt.tmp123456"))));  // not ours
        ::kill(static_cast<pid_t>(next->processId()), SIGTERM);
        QVERIFY(next->waitForFinished(20000));
        QCOMPARE(next->exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(SingleWindowTest)
#include "tst_single_window.moc"
