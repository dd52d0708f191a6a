/*
 * Implements AppContext's folder and file services. The program folder is chosen on first use and
 * cached. Node-table files are resolved inside that folder and opened in the desktop's editor once
 * any pending write has finished. A snapshot history is created for each chart image on its first
 * request and kept for the context's lifetime.
 */
#include "common/AppContext.h"

#include "annotate/snapshot_history.h"

#include "common/Messages.h"
#include "common/NodeTableWriter.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {

QString defaultProgramFolder()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QFileInfo info(exeDir);
    // An installed program (/usr/bin) never writes beside itself, even when run as root:
    // node tables and snapshots there would belong to no package and to no user.
    const bool installed = exeDir.startsWith(QStringLiteral("/usr/"));
    // The executable's folder is used only when it is a writable directory outside /usr/.
    // Otherwise the app data location is created and used, falling back to
    // ~/.local/share/xinghengce when Qt reports none.
    if (!exeDir.isEmpty() && !installed && info.isDir() && info.isWritable())
        return exeDir;
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share/xinghengce");
    QDir().mkpath(data);
    return data;
}

}  // namespace

AppContext::AppContext() : nodeTables_(std::make_unique<NodeTableWriter>()) {}
AppContext::~AppContext() = default;

QString AppContext::programFolder() const
{
    // The folder is cached on the first call, and a folder set earlier through setProgramFolder
    // skips the lookup entirely. The const_cast lets this const accessor fill the cache.
    if (programFolder_.isEmpty())
        const_cast<AppContext*>(this)->programFolder_ = defaultProgramFolder();
    return programFolder_;
}

QString AppContext::programFile(const QString& name) const
{
    return QDir(programFolder()).filePath(name);
}

void AppContext::clearSnapshots()
{
    const std::string folder = programFolder().toStdString();
    // Snapshots of earlier versions lie in the program folder itself.
    xhc::removeSnapshotFiles(folder);
    // Files in the folder itself and those in every image's folder are both removed. Then every
    // history created so far is cleared.
    xhc::removeAllSnapshotFiles(folder);
    for (auto& [name, history] : snapshotHistories_)
        history->clear();
}

xhc::SnapshotHistory& AppContext::snapshotHistory(const QString& imageName)
{
    // operator[] inserts an empty pointer for a new image name, which is then filled with a
    // history rooted in that image's snapshot folder.
    auto& history = snapshotHistories_[imageName];
    if (!history)
        history = std::make_unique<xhc::SnapshotHistory>(
            xhc::snapshotFolder(programFolder().toStdString(), imageName.toStdString()));
    return *history;
}

void AppContext::openNodeFile(const QString& name) const
{
    const QString path = programFile(name);
    // Waiting first means a table that is still being written is neither opened half-written nor
    // reported as missing.
    nodeTables_->waitFor(path);
    if (!QFileInfo::exists(path)) {
        messages().error(QCoreApplication::translate("AppContext", "文件 \"%1\" 不存在：请先计算，生成节点表后再打开。").arg(path));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        messages().error(QCoreApplication::translate("AppContext", "无法打开文件 \"%1\"：没有可用的文本编辑器").arg(path));
}
