#include "ratios/RatioPage.h"

RatioPage::RatioPage(AppContext& context, QWidget* parent) : ToolPage(context, parent)
{
}

void RatioPage::clearResultLabels()
{
}

void RatioPage::computeAtStartUp()
{
}
