#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace xhc {

// Where the window keeps "设置.ini", the market lists and the market parameter files.
//
// An installed program keeps them in the user's configuration folder (~/.config/xinghengce),
// whatever folder a launcher starts it in. A run from a build tree, or a start in a folder that
// already holds "设置.ini" (other than the home folder), keeps using the current folder: the
// portable use of earlier versions. Earlier versions wrote into the current folder, which for a
// menu start is the home folder, or into ~/.local/share/xinghengce when that was not writable;
// files found there move into the configuration folder, and a file is never overwritten.

// What the choice depends on; the window fills it in from its environment, tests by hand.
struct DataFolderFacts {
    std::filesystem::path currentDir;  // the folder the program was started in
    bool currentDirWritable = true;
    std::filesystem::path exeDir;      // the executable's folder
    std::filesystem::path homeDir;
    std::filesystem::path configDir;   // ~/.config/xinghengce
    std::filesystem::path oldDataDir;  // ~/.local/share/xinghengce
};

struct DataFolder {
    std::filesystem::path folder;
    bool portable = false;  // the current folder, as a build-tree or portable run
};

// The names of the files the data folder holds.
const std::vector<std::string>& dataFileNames();

// Picks the folder. Looks at the file system (a build tree, a "设置.ini") but changes nothing.
DataFolder chooseDataFolder(const DataFolderFacts& facts);

// When `from` holds a "设置.ini", moves every data file that `from` holds and `to` lacks into
// `to` (copying when a move is not
// possible, and keeping the original then). Returns the names now in `to`; a file that could
// not be taken stays where it was.
std::vector<std::string> adoptEarlierFiles(const std::filesystem::path& from,
                                           const std::filesystem::path& to);

// Creates the folder chosen for `facts`, brings in what earlier versions left in the home and
// old data folders (unless the run is portable) and returns it. Throws std::filesystem_error
// when the configuration folder cannot be created.
DataFolder prepareDataFolder(const DataFolderFacts& facts);

}  // namespace xhc
