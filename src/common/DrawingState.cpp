/*
 * Each setter stores the new value and emits its change signal only when the value differs, so
 * setting the current value again is silent; colour and width both report through penChanged.
 */
#include "common/DrawingState.h"

void DrawingState::setTool(int code)
{
    if (code == tool_)
        return;
    tool_ = code;
    emit toolChanged(code);
}

void DrawingState::setPenColor(xhc::Rgb color)
{
    if (color == penColor_)
        return;
    penColor_ = color;
    emit penChanged();
}

void DrawingState::setPenWidth(int width)
{
    if (width == penWidth_)
        return;
    penWidth_ = width;
    emit penChanged();
}

void DrawingState::setLineMode(bool on)
{
    if (on == lineMode_)
        return;
    lineMode_ = on;
    emit lineModeChanged(on);
}

void DrawingState::setDrawRays(bool on)
{
    if (on == drawRays_)
        return;
    drawRays_ = on;
    emit drawRaysChanged(on);
}
