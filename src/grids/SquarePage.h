#pragma once

#include "common/ToolPage.h"

// The tool page "江恩四方形".
class SquarePage : public ToolPage {
    Q_OBJECT
public:
    explicit SquarePage(AppContext& context, QWidget* parent = nullptr);
};
