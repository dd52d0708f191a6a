#include "common/chart_model.h"

namespace xhc {

void LabelList::forEachIn(const Rect& area,
                          const std::function<void(const ChartLabel&)>& visit) const
{
    for (const ChartLabel& label : labels)
        if (label.rect.intersects(area))
            visit(label);
}

std::optional<ChartLabel> LabelList::labelAt(Point p) const
{
    for (auto it = labels.rbegin(); it != labels.rend(); ++it)
        if (it->rect.contains(p))
            return *it;
    return std::nullopt;
}

}  // namespace xhc
