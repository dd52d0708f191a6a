#include "cycle/CyclePage.h"

CyclePage::CyclePage(AppContext& context, QWidget* parent) : ToolPage(context, parent)
{
}

void CyclePage::updateModeCombos()
{
}
