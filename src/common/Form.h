#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <map>
#include <span>

// The controls of a page's form, declared in one table per page and built by Form. Captions
// of groups, labels, buttons, check and radio boxes, the items of lists (one text, items split
// by '|') and every hint are marked with QT_TRANSLATE_NOOP(context, …) and translated in the
// page's context when the form is built; list items keep their Chinese sources as data
// (`listSource`). The formats of pickers and the first texts of line edits are taken as they
// are.
struct FormControl {
    enum class Kind {
        Group,     // a group box on the panel colour
        Label,     // a caption; width 0 sizes it to its text
        Button,
        Check,     // value 1: checked
        Radio,     // value 1: checked
        Spin,      // minimum, maximum, value
        Combo,     // an editable list that takes no new entries; caption: items split by '|'
        List,      // a list to choose from, not editable; caption: items split by '|'
        Date,      // a date picker with a calendar; caption: display format
        Time,      // a time picker on a QDateTimeEdit; caption: display format
        DateOnly,  // a QDateEdit with a calendar; caption: display format
        TimeOnly,  // a QTimeEdit; caption: display format
        Edit,      // a line edit; caption: its first text
    };

    Kind kind;
    const char* name;     // object name; null for captions no one looks up
    const char* caption;  // QT_TRANSLATE_NOOP (but picker formats and first texts)
    const char* parent;   // object name of a group declared above; null: the form's widget
    QRect geometry;       // at 96 dpi
    int fontHeight = 0;   // Tahoma at this pixel height (labels black); 0 follows the parent's font
    // fontHeight of a black label that keeps the font its parent has when the form is built.
    static constexpr int kParentFont = -1;
    int minimum = 0;
    int maximum = 0;
    int value = 0;
    const char* hint = nullptr;  // tooltip, QT_TRANSLATE_NOOP
};

// Builds a table of controls on a widget and finds them again by object name.
class Form {
public:
    Form(QWidget* widget, const char* context, std::span<const FormControl> controls);

    // The control called `name`, of the type the page expects (checked when it is built).
    template <class W>
    W* get(const char* name) const
    {
        auto* widget = qobject_cast<W*>(find(name));
        Q_ASSERT(widget);
        return widget;
    }

private:
    QWidget* find(const char* name) const;
    QWidget* build(const FormControl& control, QWidget* parent, const QString& caption);

    std::map<QString, QWidget*> named_;
};
