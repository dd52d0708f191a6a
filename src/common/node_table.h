#pragma once

#include <string>
#include <utility>
#include <vector>

namespace xhc {

// One line of a node table: its number and its value text ("12=17-4-5 ").
struct NodeEntry {
    long long number = 0;
    std::string text;
};

// The lines "N=TEXT", each ended by CR LF.
std::string nodeTableText(const std::vector<NodeEntry>& entries);
// Replaces the file whole (UTF-8). Throws FileError.
void writeNodeTable(const std::string& path, const std::vector<NodeEntry>& entries);

// Snapshot bitmaps "0.bmp" … "20.bmp" in a folder: deletes those that exist.
void ClearSnapshots(const std::string& folder);

}  // namespace xhc
