#pragma once

#include "annotate/ChartPane.h"
#include "common/ToolPage.h"

// A tool page whose right part is a chart pane (hexagon, wheel, matrix): the page builds its
// form and its pane and reaches the chart's parts through these accessors.
class ChartToolPage : public ToolPage {
    Q_OBJECT
public:
    using ToolPage::ToolPage;

    ChartPane* chartPane() const override { return chartPane_; }
    ChartSurface* chartSurface() const { return chartPane_->surface(); }
    ChartImage* chartImage() const { return chartPane_->image(); }
    ChartToolbar* toolbar() const { return chartPane_->toolbar(); }
    ChartPopupMenu* popupMenu() const { return chartPane_->popupMenu(); }
    QGroupBox* chartBox() const { return chartPane_->box(); }

protected:
    ChartPane* chartPane_ = nullptr;
};
