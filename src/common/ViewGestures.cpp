/*
 * Turns a widget's wheel, key and mouse events into calls on the View callbacks, as an event
 * filter that the widget owns. Two flags, Space held and a drag under way, decide the cursor
 * together: an open hand while Space is held, a closed hand while dragging, the widget's own
 * otherwise. Handled events return true, so the widget never sees them; pointer moves always pass
 * on.
 */
#include "common/ViewGestures.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>

ViewGestures::ViewGestures(QWidget* widget, View view)
    : QObject(widget), widget_(widget), view_(std::move(view))
{
    // The widget is the filter's parent, so the filter is deleted with it.
    widget->installEventFilter(this);
}

bool ViewGestures::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != widget_)
        return false;
    switch (event->type()) {
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int steps = wheel->angleDelta().y();
        if (steps == 0)
            return false;
        // One wheel notch reports 120, so a notch up zooms by 1.25 and a notch down by 0.8; two
        // notches up give 1.5625. Smaller touchpad deltas give fractional steps.
        view_.zoomBy(std::pow(kZoomStep, steps / 120.0), wheel->position());
        wheel->accept();
        return true;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space) {
            // Auto-repeats are consumed but change nothing, so holding Space sets the cursor once.
            // The widget never gets a Space press either way.
            if (!key->isAutoRepeat() && !spaceHeld_) {
                spaceHeld_ = true;
                if (!panning_)
                    widget_->setCursor(Qt::OpenHandCursor);
            }
            return true;
        }
        if (!(key->modifiers() & Qt::ControlModifier))
            return false;
        switch (key->key()) {
        case Qt::Key_Equal:
        case Qt::Key_Plus:
            view_.zoomBy(kZoomStep, view_.centre());
            return true;
        case Qt::Key_Minus:
            view_.zoomBy(1 / kZoomStep, view_.centre());
            return true;
        case Qt::Key_0:
            view_.fit();
            return true;
        default:
            return false;
        }
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Space || key->isAutoRepeat())
            return false;
        spaceHeld_ = false;
        if (!panning_)
            widget_->unsetCursor();
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::MiddleButton &&
            !(mouse->button() == Qt::LeftButton && spaceHeld_))
            return false;
        // A left press pans only while Space is held; any other left press goes on to the widget.
        panning_ = true;
        panFrom_ = mouse->position();
        widget_->setCursor(Qt::ClosedHandCursor);
        return true;
    }
    case QEvent::MouseMove:
        if (panning_) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            view_.panBy(mouse->position() - panFrom_);
            // Each move pans by the distance since the previous one, so the start point moves
            // along with the pointer.
            panFrom_ = mouse->position();
        }
        // The widget still sees the pointer move (a crosshair follows it).
        return false;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Either the middle or the left button ends a pan.
        if (!panning_ || (mouse->button() != Qt::MiddleButton && mouse->button() != Qt::LeftButton))
            return false;
        panning_ = false;
        // The cursor goes back to the open hand if Space is still down, ready for another drag.
        if (spaceHeld_)
            widget_->setCursor(Qt::OpenHandCursor);
        else
            widget_->unsetCursor();
        return true;
    }
    case QEvent::FocusOut:
        // A Space released in another widget never reaches this one.
        spaceHeld_ = false;
        if (!panning_)
            widget_->unsetCursor();
        return false;
    default:
        return false;
    }
}
