#pragma once

#include <string>

namespace xhc {

// The undo count of one chart image. An earlier version kept numbered bitmaps "0.bmp" …
// "19.bmp" in a folder of its own, the picture after each figure round a ring of 20; figures
// are now a list over the live chart, and the count keeps undo to the depth the ring allowed.
// The folder's old files are still deleted (clear, removeAllSnapshotFiles).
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

    // The next number round the ring after a figure, and one step back (false at number 0,
    // where an undo does nothing).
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
