#include "common/ToolPage.h"

#include "common/AppContext.h"
#include "common/Messages.h"
#include "common/QtHelpers.h"
#include "common/errors.h"

ToolPage::ToolPage(AppContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    setBackground(this, xhc::colors::moneyGreen);
}

bool ToolPage::guarded(const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const xhc::UserMessage& e) {
        messages().message(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
    return false;
}
