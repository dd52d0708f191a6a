#include "grids/SquarePage.h"

SquarePage::SquarePage(AppContext& context, QWidget* parent) : ToolPage(context, parent)
{
}
