/*
 * Wires the window's keyboard shortcuts and finds and opens the user guide. The shortcuts are
 * owned by the window. F1 calls openUserGuide, which asks userGuidePath for a file and reports
 * through messages() when there is none or no viewer takes it.
 */
#include "app/AppShortcuts.h"

#include "common/Messages.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMainWindow>
#include <QShortcut>
#include <QStandardPaths>
#include <QTabWidget>
#include <QUrl>

void installWindowShortcuts(QMainWindow* window, QTabWidget* toolPages)
{
    constexpr int kPageKeys = 8;
    for (int i = 0; i < kPageKeys; ++i) {
        // Index i maps to key i + 1: i = 2 gives "Ctrl+3", which selects the third tab.
        const QKeySequence key(QStringLiteral("Ctrl+%1").arg(i + 1));
        auto* shortcut = new QShortcut(key, window);
        QObject::connect(shortcut, &QShortcut::activated, toolPages, [toolPages, i] {
            // Checked when the key fires, so a key with no page behind it does nothing instead of
            // passing an out-of-range index.
            if (i < toolPages->count())
                toolPages->setCurrentIndex(i);
        });
        // Only tabs present at install time get a tooltip naming their key.
        if (i < toolPages->count())
            toolPages->setTabToolTip(i, QStringLiteral("%1 (%2)").arg(toolPages->tabText(i),
                                                                     key.toString(QKeySequence::NativeText)));
    }
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), window);
    QObject::connect(help, &QShortcut::activated, window, &openUserGuide);
}

QString userGuidePath()
{
    const QString installed =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("xinghengce/README.md"));
    if (!installed.isEmpty())
        return installed;
    // A program of a build tree (build/, build-test/tests/) inside the source tree.
    QDir dir(QCoreApplication::applicationDirPath());
    // The comma expression moves up one folder after each pass, so the program's folder and its
    // parent are tried. A folder counts as a build tree only if it holds CMakeCache.txt, and the
    // guide is then the README.md one level above it.
    for (int up = 0; up < 2; ++up, dir.cdUp()) {
        const QFileInfo guide(dir.filePath(QStringLiteral("../README.md")));
        if (dir.exists(QStringLiteral("CMakeCache.txt")) && guide.exists())
            return guide.canonicalFilePath();
    }
    return {};
}

void openUserGuide()
{
    const QString guide = userGuidePath();
    if (guide.isEmpty()) {
        messages().error(QStringLiteral("找不到使用说明 README.md：请重新安装 xinghengce 软件包"));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(guide)))
        messages().error(QStringLiteral("无法打开使用说明 \"%1\"：没有可用的查看程序").arg(guide));
}
