#pragma once

#include "common/ToolPage.h"

// The tool page "波动法则".
class RatioPage : public ToolPage {
    Q_OBJECT
public:
    explicit RatioPage(AppContext& context, QWidget* parent = nullptr);

    void clearResultLabels();
    void computeAtStartUp();
};
