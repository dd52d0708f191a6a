#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;
class QWidget;

// One window per settings folder: two windows writing the same "设置.ini" and market files
// would each write back what it read, undoing the other's changes. The lock file sits in the
// settings folder; a window that crashed leaves it behind, and the next start takes it over
// (its process is gone).
class SingleWindowLock {
public:
    explicit SingleWindowLock(const QString& settingsFolder);

    // True when this process now holds the folder. Otherwise `message()` says why: another
    // window holds it (brought forward when it could be), or the lock file could not be made.
    bool acquire();
    // True when the window holding the folder was asked to come forward.
    bool broughtForward() const { return broughtForward_; }
    const QString& message() const { return message_; }
    QString lockPath() const { return path_; }

private:
    QString folder_;
    QString path_;
    QLockFile lock_;
    bool broughtForward_ = false;
    QString message_;
};

// Signals a window answers as a desktop would expect: SIGTERM, SIGHUP and SIGINT (shutdown,
// logout, Ctrl+C) close it as a normal close does, settings saved; SIGUSR1 (a second start in
// the same folder) brings it forward. The handler only writes the signal's number into a
// pipe; the window reacts in the event loop.
class WindowSignals : public QObject {
    Q_OBJECT
public:
    // Catches the signals from now on; they wait until a WindowSignals is made. Called first
    // thing, so that neither a second start's SIGUSR1 nor an early SIGTERM ends the program
    // before its window can save.
    static void catchSignals();
    explicit WindowSignals(QWidget* window);
    ~WindowSignals() override;

private:
    void onSignal();

    QWidget* window_;
    QSocketNotifier* notifier_ = nullptr;
};
