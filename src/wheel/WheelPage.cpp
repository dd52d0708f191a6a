#include "wheel/WheelPage.h"

WheelPage::WheelPage(AppContext& context, QWidget* parent) : ToolPage(context, parent)
{
}
