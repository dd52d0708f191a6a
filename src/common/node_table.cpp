#include "common/node_table.h"

#include "common/text_file.h"

#include <unistd.h>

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

void ClearSnapshots(const std::string& folder)
{
    // unlink, not remove: a folder that happens to be called "3.bmp" is not a snapshot.
    for (int i = 0; i <= 20; ++i)
        ::unlink(joinPath(folder, std::to_string(i) + ".bmp").c_str());
}

}  // namespace xhc
