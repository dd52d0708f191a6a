#pragma once

#include "common/chart_model.h"

#include <cstddef>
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

// Puts each node's value into the hint of the label of its number (label n-1 for node n) and
// switches the hints of the first `shownHints` labels on: the number labels come first in a
// chart's label list, captions after them keep no hint.
void applyNodeHints(std::vector<ChartLabel>& labels, const std::vector<NodeEntry>& nodes,
                    std::size_t shownHints);

}  // namespace xhc
