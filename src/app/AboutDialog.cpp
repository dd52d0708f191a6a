/*
 * Builds the about box as a vertical stack: the 48-pixel program icon, a centred rich-text label
 * with name, version, purpose and licence notice, and a Close button.
 */
#include "app/AboutDialog.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(QStringLiteral("关于星衡策"));
    auto* layout = new QVBoxLayout(this);

    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/icons/xinghengce-48.png")).pixmap(48, 48));
    icon->setAlignment(Qt::AlignHCenter);
    layout->addWidget(icon);

    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("aboutText"));
    text->setTextFormat(Qt::RichText);
    text->setOpenExternalLinks(true);
    text->setAlignment(Qt::AlignHCenter);
    // The %1 placeholder takes XHC_VERSION, a macro the build must define or this file does not
    // compile. Rich text with external links enabled lets a click on the licence link open in the
    // desktop's browser.
    text->setText(QStringLiteral(
        "<h3>星衡策 %1</h3>"
        "<p>江恩理论的价位与时间计算和画图工具。<br>"
        "Gann-method price and time calculators and charts.</p>"
        "<p>本程序是自由软件：你可以依照自由软件基金会发布的<br>"
        "GNU 通用公共许可证第 3 版或（由你选择）任何更新的版本<br>"
        "再发布和修改它。本程序不附带任何担保。</p>"
        "<p>Licence: GPL-3.0-or-later — "
        "<a href=\"https://www.gnu.org/licenses/gpl-3.0.html\">GNU GPL v3</a></p>")
                      .arg(QStringLiteral(XHC_VERSION)));
    layout->addWidget(text);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A Close button in a QDialogButtonBox emits rejected, not accepted, so this one connection is
    // what dismisses the dialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
