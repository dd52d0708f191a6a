/*
 * Streams a run chart as result-table rows. writeRows walks the layout with forEachRunChartRow,
 * and for each cell fills one reused ResultRow with row, column, ring, number and the value the
 * caller's lambda gives, plus an event name when a title is passed. The price overload passes no
 * title, so only time rows carry events.
 */
#include "matrix/run_chart_table.h"

namespace xhc {

namespace {

template <typename ValueOf>
void writeRows(int rings, const char* eventTitle, TableWriter& out, ValueOf valueOf)
{
    int row = 0;
    ResultRow result;
    forEachRunChartRow(rings, [&](const std::vector<long long>& cells) {
        ++row;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const long long cell = cells[i];
            const int ring = spiralRingOf(cell);
            const std::string number = std::to_string(cell);
            result.values = {Value::number(row, std::to_string(row)),
                             Value::number(double(i + 1), std::to_string(i + 1)),
                             Value::number(ring, std::to_string(ring)),
                             Value::number(double(cell), number), valueOf(cell)};
            // Cleared for every cell, so a row never carries the previous cell's event.
            result.event.clear();
            if (eventTitle)
                result.event = std::string(eventTitle) + " 第" + std::to_string(ring) + "圈 第" +
                               number + "格";
            out.row(result);
        }
    });
}

} // namespace

std::vector<Column> runChartColumns(RunChartKind kind)
{
    return {{"row", "行"},
            {"column", "列"},
            {"ring", "圈"},
            {"number", "序号"},
            kind == RunChartKind::Price ? Column{"price", "价格"} : Column{"time", "时间"}};
}

void writeRunChartRows(const PriceRunInputs& in, TableWriter& out)
{
    writeRows(in.rings, nullptr, out,
              [&](long long cell) { return Value::number(priceRunCellText(in, cell)); });
}

void writeRunChartRows(const TimeRunInputs& in, TableWriter& out)
{
    const bool timeOfDay = in.unit == RunTimeUnit::Minute || in.unit == RunTimeUnit::Hour;
    const TimeRunCellWriter cells(in);
    writeRows(in.rings, kTimeRunTitle, out, [&](long long cell) {
        const std::optional<DateTime> moment = cells.moment(cell);
        char text[kRunCellTextMax];
        // A cell outside the calendar becomes an empty text value. Minute and hour charts mark
        // their instants as times of day.
        return moment ? Value::instant(*moment, {text, cells.write(cell, text)}, timeOfDay)
                      : Value::text("");
    });
}

} // namespace xhc
