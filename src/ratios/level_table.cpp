/*
 * Turns levels into a two-column table with one row each, in the given order: the name, then the
 * formatted price.
 */
#include "ratios/level_table.h"

namespace xhc {

ResultTable levelsTable(std::string title, const std::vector<Level>& levels)
{
    ResultTable table{std::move(title), {{"name", "名称"}, {"price", "价格"}}, {}};
    for (const Level& level : levels)
        table.add({Value::text(level.name), Value::number(level.text)});
    return table;
}

} // namespace xhc
