#include "matrix/MatrixPage.h"

MatrixPage::MatrixPage(AppContext& context, QWidget* parent) : ToolPage(context, parent)
{
}
