#include "cycle/cycle_table.h"

namespace xhc {

ResultTable cycleTable(const CycleRequest& request, const CycleNodes& nodes)
{
    constexpr char kTitle[] = "循环圆";
    ResultTable table{kTitle, {{"angle", "角度"}, {"time", "时间"}}, {}};
    if (!nodes.written)
        return table;
    // The 4-minute and hour units show the time of day; the other units and the periods a date.
    const bool timeOfDay = request.unitIndex == 1 || request.unitIndex == 2;
    table.add({Value::number(0, "0°"), Value::dateTime(request.start, oneLine(nodes.startText))},
              std::string(kTitle) + " 0°");
    for (int i = 0; i < kCycleAngleCount; ++i) {
        if (nodes.visible && !(*nodes.visible)[i])
            continue;
        const CycleAngle& angle = kCycleAngles[i];
        const CycleLabelResult& label = nodes.labels[i];
        std::string caption = angle.caption;
        Value degrees = Value::number(caption.substr(0, caption.find("°")));
        Value time = Value::text("");
        if (label.node)
            // The 345° label of a 4-minute or hour circle shows the whole date and time.
            time = Value::instant(*label.node, oneLine(label.text),
                                  timeOfDay || label.text.find(':') != std::string::npos);
        table.add({Value::number(degrees.numberValue(), caption), std::move(time)},
                  std::string(kTitle) + ' ' + caption);
    }
    return table;
}

} // namespace xhc
