#include "app/AppStyle.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

void useOwnLightStyle()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette standard = QApplication::style()->standardPalette();
    // Every role set by hand: a role left unset would be resolved from the theme's palette.
    QPalette light;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            light.setBrush(group, QPalette::ColorRole(role),
                           standard.brush(group, QPalette::ColorRole(role)));
    QApplication::setPalette(light);
}
