/*
 * Keeps numbered ".bmp" snapshots for one image in a per-image folder beneath the program folder's
 * snapshot root. counter_ counts the steps that can still be undone: stepBack lowers it, and clear
 * deletes the files and resets it to zero. The free functions delete the snapshot files by name,
 * for one folder or for every subfolder of the root.
 */
#include "annotate/snapshot_history.h"

#include "common/text_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace xhc {

namespace fs = std::filesystem;

SnapshotHistory::SnapshotHistory(std::string folder) : folder_(std::move(folder))
{
}

std::string SnapshotHistory::fileFor(int number) const
{
    return joinPath(folder_, std::to_string(number) + ".bmp");
}

bool SnapshotHistory::exists(int number) const
{
    std::error_code ec;
    // A missing file or a file-system error gives false rather than throwing.
    return fs::is_regular_file(fs::path(fileFor(number)), ec);
}

bool SnapshotHistory::stepBack()
{
    // At zero the counter stays at zero and the caller learns that nothing is left.
    if (counter_ == 0)
        return false;
    --counter_;
    return true;
}

void SnapshotHistory::clear()
{
    // The files go first; then the counter returns to zero.
    removeSnapshotFiles(folder_);
    counter_ = 0;
}

void removeSnapshotFiles(const std::string& folder)
{
    // unlink, not remove: remove would take an empty folder of that name along.
    for (int i = 0; i <= SnapshotHistory::kHighestCleared; ++i)
        ::unlink(joinPath(folder, std::to_string(i) + ".bmp").c_str());
}

std::string snapshotFolder(const std::string& programFolder, const std::string& imageName)
{
    return joinPath(joinPath(programFolder, kSnapshotRoot), imageName);
}

void removeAllSnapshotFiles(const std::string& programFolder)
{
    std::error_code ec;
    fs::directory_iterator it(fs::path(joinPath(programFolder, kSnapshotRoot)), ec);
    // A missing or unreadable snapshot root leaves nothing to remove.
    if (ec)
        return;
    for (const fs::directory_entry& entry : it) {
        std::error_code typeError;
        // Only subfolders are cleared; files lying directly in the root stay. An entry whose type
        // cannot be read counts as no folder.
        if (entry.is_directory(typeError))
            removeSnapshotFiles(entry.path().string());
    }
}

} // namespace xhc
