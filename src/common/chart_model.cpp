/*
 * Answers the plain label list's queries by scanning its vector, and joins rectangles for its
 * bounds.
 */
#include "common/chart_model.h"

#include <algorithm>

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
    // Scans from the back, since later labels are painted over earlier ones.
    for (auto it = labels.rbegin(); it != labels.rend(); ++it)
        if (it->rect.contains(p))
            return *it;
    return std::nullopt;
}

std::optional<Rect> LabelList::bounds() const
{
    std::optional<Rect> all;
    for (const ChartLabel& label : labels)
        all = all ? unite(*all, label.rect) : label.rect;
    return all;
}

Rect unite(const Rect& a, const Rect& b)
{
    // Right and bottom are exclusive: {0,0,10,10} and {5,5,10,10} give {0,0,15,15}.
    const int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
    return {left, top, std::max(a.right(), b.right()) - left,
            std::max(a.bottom(), b.bottom()) - top};
}

}  // namespace xhc
