#pragma once

#include <QButtonGroup>
#include <QObject>

class QRadioButton;
class QWidget;

// Two radio buttons that choose between two modes ("循环单位" or "循环周期"), exclusive
// whatever their parents and whatever other radio buttons share the page. Selecting one with
// the mouse, the arrow keys or the space bar clears the other; any other character typed on
// the focused button changes nothing, so keys never leave both selected (the pair's own
// button group enforces it). Only restore() can leave neither selected.
class RadioPair : public QObject {
    Q_OBJECT
public:
    RadioPair(QRadioButton* first, QRadioButton* second, QObject* parent = nullptr);

    QRadioButton* first() const { return first_; }
    QRadioButton* second() const { return second_; }
    // 1 or 2 for the selected button, 0 when neither is selected.
    int selected() const;
    // Sets both buttons as a settings file stores them; when both are true the second wins,
    // as if the two values were read in order.
    void restore(bool firstChecked, bool secondChecked);
    // Enables the widget of the selected mode and disables the other; with neither selected
    // both keep their state.
    void enableForMode(QWidget* firstWidget, QWidget* secondWidget) const;

signals:
    // The selection changed, by the user or by restore().
    void selectionChanged();

private:
    QRadioButton* first_;
    QRadioButton* second_;
    QButtonGroup group_;
};
