#pragma once

#include "common/colors.h"

#include <QObject>

// What the chart pages of one window share: the figure tool, the pen, the wheel's line mode and
// the ray option of the centre-line tool. A choice made on one page holds on every page; the
// toolbars and pages that show a choice follow the change signals. Touched only on the
// window's thread.
class DrawingState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The figure tool's code (11..16, see figureToolFromCode), 0 while none is chosen.
    int tool() const { return tool_; }
    // The pen's colour as the figure is XORed with it: XOR with the money green shows red.
    xhc::Rgb penColor() const { return penColor_; }
    // The pen's width in pixels; 0 draws one pixel wide.
    int penWidth() const { return penWidth_; }
    // Two-click lines on the wheel ("划线" … "结束划线").
    bool lineMode() const { return lineMode_; }
    // "画射线": the centre-line tool draws a ray that ends at the image centre.
    bool drawRays() const { return drawRays_; }

    void setTool(int code);
    void setPenColor(xhc::Rgb color);
    void setPenWidth(int width);
    void setLineMode(bool on);
    void setDrawRays(bool on);

signals:
    void toolChanged(int code);
    // The colour or the width changed.
    void penChanged();
    void lineModeChanged(bool on);
    void drawRaysChanged(bool on);

private:
    int tool_ = 0;
    xhc::Rgb penColor_ = xhc::Rgb::fromBgr(0xC0DC3F);
    int penWidth_ = 0;
    bool lineMode_ = false;
    bool drawRays_ = false;
};
