/*
 * Forces one fixed look on the whole application: the Fusion style plus a palette built here
 * colour by colour.
 */
#include "app/AppStyle.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace {

// Fusion's light colours, written out: the style's standard palette may come from the theme.
QPalette lightPalette()
{
    const QColor window(239, 239, 239), text(0, 0, 0), disabledText(120, 120, 120);
    QPalette p;
    // All three colour groups share one table. Only the disabled group differs, with greyed text,
    // a window-coloured base and a grey highlight, so disabled inputs read as inactive.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, disabled ? disabledText : text);
        p.setColor(group, QPalette::Base, disabled ? window : QColor(255, 255, 255));
        p.setColor(group, QPalette::AlternateBase, QColor(247, 247, 247));
        // Tooltips get their own pale background and black text, so a theme's dark tooltip colours
        // never show through.
        p.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 220));
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::PlaceholderText, QColor(128, 128, 128));
        p.setColor(group, QPalette::Text, disabled ? disabledText : text);
        p.setColor(group, QPalette::Button, window);
        p.setColor(group, QPalette::ButtonText, disabled ? disabledText : text);
        p.setColor(group, QPalette::BrightText, QColor(255, 255, 255));
        p.setColor(group, QPalette::Light, QColor(255, 255, 255));
        p.setColor(group, QPalette::Midlight, QColor(202, 202, 202));
        p.setColor(group, QPalette::Mid, QColor(184, 184, 184));
        p.setColor(group, QPalette::Dark, QColor(159, 159, 159));
        p.setColor(group, QPalette::Shadow, QColor(118, 118, 118));
        p.setColor(group, QPalette::Highlight, disabled ? QColor(145, 145, 145) : QColor(48, 140, 198));
        p.setColor(group, QPalette::HighlightedText, QColor(255, 255, 255));
        p.setColor(group, QPalette::Link, QColor(0, 0, 255));
        p.setColor(group, QPalette::LinkVisited, QColor(255, 0, 255));
    }
    return p;
}

}  // namespace

void useOwnLightStyle()
{
    // The style is set before the palette, because setting a style can install that style's
    // standard palette and would replace one set earlier.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(lightPalette());
}
