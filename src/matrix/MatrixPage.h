#pragma once

#include "common/ToolPage.h"

// The tool page "矩阵".
class MatrixPage : public ToolPage {
    Q_OBJECT
public:
    explicit MatrixPage(AppContext& context, QWidget* parent = nullptr);
};
