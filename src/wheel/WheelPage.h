#pragma once

#include "common/ToolPage.h"

// The tool page "轮中轮".
class WheelPage : public ToolPage {
    Q_OBJECT
public:
    explicit WheelPage(AppContext& context, QWidget* parent = nullptr);
};
