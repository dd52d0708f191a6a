/*
 * Computes the scale that fits an area into a view; every size is clamped to at least 1, so
 * nothing divides by zero.
 */
#include "common/view_transform.h"

#include <algorithm>

namespace xhc {

double fittingScale(double width, double height, double viewWidth, double viewHeight,
                    double margin)
{
    const double w = std::max(1.0, viewWidth - 2 * margin);
    const double h = std::max(1.0, viewHeight - 2 * margin);
    return std::min(w / std::max(1.0, width), h / std::max(1.0, height));
}

}  // namespace xhc
