#pragma once

#include <QObject>
#include <QPointF>

#include <functional>

class QWidget;

// The mouse and key gestures of every zoomable chart, in one place: the mouse wheel zooms about
// the pointer, Ctrl+= / Ctrl++ and Ctrl+- zoom about the view's centre, Ctrl+0 fits the whole
// chart, and a middle-button or Space + left drag pans. It watches its widget's events and
// calls the view's own functions; what the widget does with the left button otherwise is its
// own business.
class ViewGestures : public QObject {
    Q_OBJECT
public:
    static constexpr double kZoomStep = 1.25;

    struct View {
        std::function<void(double factor, QPointF about)> zoomBy;  // factor > 1 zooms in
        std::function<void(QPointF delta)> panBy;
        std::function<void()> fit;
        std::function<QPointF()> centre;  // what the keys zoom about
    };

    ViewGestures(QWidget* widget, View view);

    bool isPanning() const { return panning_; }
    bool spaceHeld() const { return spaceHeld_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* widget_;
    View view_;
    bool spaceHeld_ = false;
    bool panning_ = false;
    QPointF panFrom_;
};
