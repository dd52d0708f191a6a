#pragma once

namespace xhc {

// The arithmetic of a zoomable view of a plane: a point of the plane shows at
// plane · scale + offset on each axis. The chart surface uses it on both axes, the price chart
// on its time axis.

// The offset after a zoom from `oldScale` to `newScale` that keeps the plane point shown at
// `about` where it is.
constexpr double offsetKeeping(double offset, double about, double oldScale, double newScale)
{
    return about - (about - offset) * (newScale / oldScale);
}

// The largest scale at which a `width` × `height` area fits a view of `viewWidth` ×
// `viewHeight` less `margin` on every side.
double fittingScale(double width, double height, double viewWidth, double viewHeight,
                    double margin);

}  // namespace xhc
