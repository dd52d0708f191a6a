#pragma once

#include "common/ToolPage.h"

#include <string>
#include <vector>

class QLineEdit;

// A tool page of numbered cells, the 13x13 square and the 9x9 grid. Its results are the last
// computation's cells with the texts they show now (typed over or not), and before them the
// grid as it shows.
class GridPage : public ToolPage {
    Q_OBJECT
public:
    using ToolPage::ToolPage;

    // Cell n, 1 … cellCount().
    virtual QLineEdit* cell(int n) const = 0;
    virtual int cellCount() const = 0;

    xhc::ResultTable results() const override;
    std::optional<xhc::ResultTable> resultLayout() const override;

protected:
    // The grid as shown: `texts` holds the text of cell n at n - 1.
    virtual xhc::ResultTable layoutTable(std::string title,
                                         const std::vector<std::string>& texts) const = 0;
};
