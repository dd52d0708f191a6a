#pragma once

#include "common/ToolPage.h"

// The tool page "江恩六角形".
class HexagonPage : public ToolPage {
    Q_OBJECT
public:
    explicit HexagonPage(AppContext& context, QWidget* parent = nullptr);
};
