/*
 * Keeps one window per settings folder and turns POSIX signals into window actions.
 * SingleWindowLock tries a QLockFile in the folder; on failure it sends SIGUSR1 to the holder and
 * builds a message. catchSignals installs a handler that writes each signal number into a socket
 * pair, and a WindowSignals object later watches the other end from the event loop. The pair is
 * file-scope state, made once.
 */
#include "app/SingleWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString kLockName = QStringLiteral(".xinghengce.lock");

// The handler writes to end 0 and the notifier reads end 1; both stay -1 until socketpair
// succeeds.
int signalPipe[2] = {-1, -1};

void forwardSignal(int signal)
{
    // The handler only calls write, which is async-signal-safe, and restores errno so interrupted
    // code sees its own value. The socket is non-blocking, so with a full buffer the signal is
    // dropped rather than the handler stalling.
    const int saved = errno;
    const char code = static_cast<char>(signal);
    (void)!::write(signalPipe[0], &code, 1);
    errno = saved;
}

}  // namespace

SingleWindowLock::SingleWindowLock(const QString& settingsFolder)
    : folder_(settingsFolder), path_(QDir(settingsFolder).filePath(kLockName)), lock_(path_)
{
    // Only a lock whose process is gone is stale, however long a window stays open.
    lock_.setStaleLockTime(0);
}

bool SingleWindowLock::acquire()
{
    // A zero timeout tries once and never waits for another window to exit.
    if (lock_.tryLock(0))
        return true;
    // LockFailedError means another process holds the lock; any other error means the file could
    // not be made, and nobody is signalled.
    if (lock_.error() != QLockFile::LockFailedError) {
        message_ = QStringLiteral("无法在文件夹 \"%1\" 中创建锁文件 \"%2\"（%3），窗口没有打开：同一文件夹"
                                  "中的两个窗口会互相覆盖设置和市场数据。")
                       .arg(QDir::toNativeSeparators(folder_), kLockName,
                            lock_.error() == QLockFile::PermissionError
                                ? QStringLiteral("没有权限")
                                : QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    qint64 pid = 0;
    QString host;
    QString app;
    const bool known = lock_.getLockInfo(&pid, &host, &app);
    QString why;
    // SIGUSR1 is sent only when the lock info is readable, the pid positive and the host this
    // machine or unrecorded. An empty why means the signal went out.
    if (!known || pid <= 0)
        why = QStringLiteral("锁文件无法读取");
    else if (!host.isEmpty() && host != QSysInfo::machineHostName())
        why = QStringLiteral("它运行在另一台计算机 %1 上").arg(host);
    else if (::kill(static_cast<pid_t>(pid), SIGUSR1) != 0)
        why = QString::fromLocal8Bit(std::strerror(errno));
    if (why.isEmpty()) {
        broughtForward_ = true;
        message_ = QStringLiteral("星衡策已在文件夹 \"%1\" 中打开（进程 %2），已切换到该窗口。")
                       .arg(QDir::toNativeSeparators(folder_))
                       .arg(pid);
    } else {
        message_ = QStringLiteral("星衡策已在文件夹 \"%1\" 中打开（进程 %2），无法切换到该窗口：%3。"
                                  "同一文件夹只能打开一个窗口，以免两个窗口互相覆盖设置和市场数据。")
                       .arg(QDir::toNativeSeparators(folder_))
                       .arg(pid)
                       .arg(why);
    }
    return false;
}

void WindowSignals::catchSignals()
{
    // A second call does nothing once the pair exists; if socketpair fails, no handler is
    // installed and the signals keep their defaults.
    if (signalPipe[0] >= 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes system calls the handler interrupted instead of failing them with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGUSR1})
        ::sigaction(signal, &action, nullptr);
}

WindowSignals::WindowSignals(QWidget* window) : QObject(window), window_(window)
{
    catchSignals();
    if (signalPipe[1] < 0)
        return;
    // A signal that came while the window was being built is waiting in the pipe.
    notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &WindowSignals::onSignal);
}

WindowSignals::~WindowSignals()
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
    action.sa_handler = SIG_IGN;  // a late second start must not kill the closing window
    ::sigaction(SIGUSR1, &action, nullptr);
}

void WindowSignals::onSignal()
{
    char codes[64];
    // Reads up to 64 pending codes at once and acts on each in order; on an empty non-blocking
    // socket n is -1 and the loop is skipped.
    const ssize_t n = ::read(signalPipe[1], codes, sizeof codes);
    for (ssize_t i = 0; i < n; ++i) {
        if (codes[i] == SIGUSR1) {
            if (window_->isMinimized())
                window_->showNormal();
            window_->show();
            window_->raise();
            window_->activateWindow();
        } else {
            // As the close button does: closeEvent saves the settings and the market lists.
            window_->close();
        }
    }
}
