#pragma once

#include "common/ToolPage.h"

// The tool page "九九格".
class Grid9Page : public ToolPage {
    Q_OBJECT
public:
    explicit Grid9Page(AppContext& context, QWidget* parent = nullptr);
};
