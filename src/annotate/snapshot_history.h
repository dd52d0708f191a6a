#pragma once

#include "annotate/bitmap.h"

#include <optional>
#include <string>

namespace xhc {

// The undo history of one chart image: numbered bitmaps "0.bmp" … "19.bmp" in a folder of its
// own. Snapshot 0 holds the chart as it was flattened; snapshot n the picture after the n-th
// figure. The numbers run round a ring of 20, so the twentieth figure overwrites snapshot 0.
class SnapshotHistory {
public:
    static constexpr int kRingSize = 20;
    // Clearing deletes one number past the ring as well.
    static constexpr int kHighestCleared = 20;

    explicit SnapshotHistory(std::string folder);

    const std::string& folder() const { return folder_; }
    int counter() const { return counter_; }
    std::string fileFor(int number) const;
    bool exists(int number) const;

    // Writes the picture under the current number (the base after flattening). Throws FileError;
    // a failed write leaves no stale file under that number.
    void saveCurrent(ConstPixelView picture);
    // Moves to the next number round the ring and writes the picture there (after a figure).
    // The number advances even when the write fails, so undo stays in step with the figures.
    void saveNext(ConstPixelView picture);

    // One step back. Nothing at number 0. Otherwise, when the previous snapshot exists, returns
    // its picture and deletes the current one; the number goes down by one either way. Throws
    // FileError (number already moved back) when the previous snapshot cannot be read.
    std::optional<Raster> undo();

    // The count alone, for figures kept as a list over a live chart: the next number round the
    // ring without writing a file, and one step back (false at number 0, where an undo does
    // nothing). The depth an undo reaches stays that of the bitmaps.
    void advance() { counter_ = (counter_ + 1) % kRingSize; }
    bool stepBack();

    // Deletes the files 0 … 20 that exist and resets the number to 0.
    void clear();

private:
    std::string folder_;
    int counter_ = 0;
};

// Deletes the files "0.bmp" … "20.bmp" in `folder` where they exist; a missing folder is fine,
// and a folder that happens to carry such a name is not a snapshot and stays.
void removeSnapshotFiles(const std::string& folder);

// The folder under the program's folder that holds one history folder per chart image.
inline constexpr char kSnapshotRoot[] = "snapshots";
// The history folder of one image: "<program folder>/snapshots/img4".
std::string snapshotFolder(const std::string& programFolder, const std::string& imageName);
// Deletes the snapshot files of every image's folder, including images not opened in this run.
void removeAllSnapshotFiles(const std::string& programFolder);

} // namespace xhc
