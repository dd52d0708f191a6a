#pragma once

#include "common/ToolPage.h"

// The tool page "周期理论".
class CyclePage : public ToolPage {
    Q_OBJECT
public:
    explicit CyclePage(AppContext& context, QWidget* parent = nullptr);

    // Enables the combo of the chosen mode and disables the other one.
    void updateModeCombos();
};
