/*
 * Serialises node tables as "N=TEXT" lines, each ended by CR LF, writes them atomically without
 * re-encoding, and copies node values into the hints of chart labels.
 */
#include "common/node_table.h"

#include "common/text_file.h"

namespace xhc {

std::string nodeTableText(const std::vector<NodeEntry>& entries)
{
    std::string out;
    for (const NodeEntry& e : entries) {
        out += std::to_string(e.number);
        out += '=';
        out += e.text;
        out += "\r\n";
    }
    return out;
}

void writeNodeTable(const std::string& path, const std::vector<NodeEntry>& entries)
{
    writeFileAtomic(path, nodeTableText(entries));
}

void applyNodeHints(std::vector<ChartLabel>& labels, const std::vector<NodeEntry>& nodes,
                    std::size_t shownHints)
{
    // The first shownHints labels have their hint switched on even when no node supplies text for
    // them.
    for (std::size_t i = 0; i < shownHints && i < labels.size(); ++i)
        labels[i].showHint = true;
    // Nodes numbered outside 1..labels.size() are skipped. When numbers repeat, the later entry's
    // text wins. For example, node 3 fills labels[2].
    for (const NodeEntry& node : nodes)
        if (node.number >= 1 && node.number <= static_cast<long long>(labels.size()))
            labels[static_cast<std::size_t>(node.number - 1)].hint = node.text;
}

}  // namespace xhc
