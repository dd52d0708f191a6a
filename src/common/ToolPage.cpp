#include "common/ToolPage.h"

#include "common/AppContext.h"
#include "common/QtHelpers.h"

ToolPage::ToolPage(AppContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    setBackground(this, xhc::colors::moneyGreen);
}
