#include "grids/Grid9Page.h"

Grid9Page::Grid9Page(AppContext& context, QWidget* parent) : ToolPage(context, parent)
{
}
