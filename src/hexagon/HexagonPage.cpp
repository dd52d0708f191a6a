#include "hexagon/HexagonPage.h"

HexagonPage::HexagonPage(AppContext& context, QWidget* parent) : ToolPage(context, parent)
{
}
