#pragma once

#include "export/result_table.h"
#include "pricechart/confluence.h"
#include "pricechart/pivots.h"

namespace xhc {

// The confluence table as the page shows it and `xhc confluence` writes it: kind ("date",
// "above", "below"; shown 转折日期, 上方价位, 下方价位), the date or price, and the agreeing
// methods. Each turning date is a calendar event "转折日期 周期圆+时间四方".
ResultTable confluenceResultTable(const BarSeries& series, const ConfluenceTable& table);

// The swings of `xhc pivots`: time, high or low, price, and whether it is confirmed.
ResultTable pivotResultTable(const BarSeries& series, const std::vector<Pivot>& pivots);

// A bar's time as the chart writes it: "2024-01-31", or "2024-01-31 09:30" for intraday data.
std::string barTimeText(const BarSeries& series, DateTime time);
// The shortest text that reads back as the same price: 10.07, 3012.5.
std::string barPriceText(double price);

}  // namespace xhc
