/*
 * Builds a grid page's results from the base page's table. results() lets showCellTexts put each
 * cell's current text into it, and resultLayout() hands all cell texts, in cell order, to the
 * subclass's layoutTable.
 */
#include "grids/GridPage.h"

#include "common/QtHelpers.h"
#include "grids/grid_tables.h"

#include <QLineEdit>

xhc::ResultTable GridPage::results() const
{
    xhc::ResultTable table = ToolPage::results();
    xhc::showCellTexts(table, [this](int n) { return ss(cell(n)->text()); });
    return table;
}

std::optional<xhc::ResultTable> GridPage::resultLayout() const
{
    const xhc::ResultTable table = ToolPage::results();
    // A table without rows means nothing has been computed yet, so there is no layout either.
    if (table.rows.empty())
        return std::nullopt;
    std::vector<std::string> texts;
    for (int n = 1; n <= cellCount(); ++n)
        texts.push_back(ss(cell(n)->text()));
    return layoutTable(table.title, texts);
}
