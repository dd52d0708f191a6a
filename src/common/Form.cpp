/*
 * Builds a window's controls from a table of FormControl entries. The constructor walks the table
 * in order: it finds each entry's parent by name among the controls already built, translates the
 * caption or keeps it as is, and has build() create the widget. Named controls are recorded in
 * named_, so later entries and find() can reach them. A parent must therefore come earlier in the
 * table than its children. Labels with a font height and groups return early from build(); every
 * other kind gets its font and geometry at the end.
 */
#include "common/Form.h"

#include "common/QtHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>

namespace {

// Captions and lists are translated; the formats of pickers and first texts are data.
bool isTranslated(FormControl::Kind kind)
{
    using Kind = FormControl::Kind;
    // Spin, Edit and the four picker kinds are absent: their caption is a display format or a
    // first text, taken as UTF-8 unchanged.
    return kind == Kind::Group || kind == Kind::Label || kind == Kind::Button ||
           kind == Kind::Check || kind == Kind::Radio || kind == Kind::Combo || kind == Kind::List;
}

// The day every date picker of the window starts on: the spring equinox of 2017.
const QDateTime kFirstDay(QDate(2017, 3, 21), QTime(0, 0), Qt::UTC);

// `shown` is `items` in the user's language; each item keeps its source as data.
QComboBox* makeCombo(QWidget* parent, const QString& items, const QString& shown, bool editable)
{
    auto* combo = new QComboBox(parent);
    if (editable) {
        combo->setEditable(true);
        // Text typed into an editable combo is not added to its list.
        combo->setInsertPolicy(QComboBox::NoInsert);
    }
    if (!items.isEmpty()) {
        // Source items and shown items are split on '|' and paired by position, so both lists need
        // the same count.
        addListItems(combo, items.split(QLatin1Char('|')), shown.split(QLatin1Char('|')));
        // With no items the combo is left with no current entry.
        combo->setCurrentIndex(0);
    }
    return combo;
}

QDateTimeEdit* makePicker(QWidget* parent, const QString& format, bool calendar)
{
    auto* picker = new QDateTimeEdit(parent);
    // The picker and kFirstDay are both UTC, so the first day shows as midnight with no local-time
    // shift.
    picker->setTimeSpec(Qt::UTC);
    picker->setDisplayFormat(format);
    picker->setDateTime(kFirstDay);
    picker->setCalendarPopup(calendar);
    return picker;
}

}  // namespace

Form::Form(QWidget* widget, const char* context, std::span<const FormControl> controls)
{
    for (const FormControl& control : controls) {
        // find() returns nullptr for a name that has not yet been built, so a named parent must
        // precede its children in the table.
        QWidget* parent = control.parent ? find(control.parent) : widget;
        // A null caption yields an empty QString for every kind.
        const QString caption = !control.caption ? QString()
                                : isTranslated(control.kind)
                                    ? QCoreApplication::translate(context, control.caption)
                                    : QString::fromUtf8(control.caption);
        QWidget* built = build(control, parent, caption);
        // Hints are translated for every kind, unlike captions.
        if (control.hint)
            built->setToolTip(QCoreApplication::translate(context, control.hint));
        if (control.name) {
            built->setObjectName(QString::fromLatin1(control.name));
            // A second control with the same name replaces the first here, and find() then returns
            // the later one.
            named_[built->objectName()] = built;
        }
    }
}

QWidget* Form::find(const char* name) const
{
    const auto it = named_.find(QString::fromLatin1(name));
    return it == named_.end() ? nullptr : it->second;
}

QWidget* Form::build(const FormControl& control, QWidget* parent, const QString& caption)
{
    using Kind = FormControl::Kind;
    const QRect& at = control.geometry;
    switch (control.kind) {
    case Kind::Label: {
        // Only the top-left of the geometry is passed; the font is the parent's for kParentFont,
        // otherwise the one tahomaFont gives for that height.
        if (control.fontHeight != 0)
            return makeLabel(parent, QString(), caption, at.x(), at.y(),
                             control.fontHeight == FormControl::kParentFont
                                 ? parent->font()
                                 : tahomaFont(control.fontHeight),
                             xhc::colors::black);
        auto* label = new QLabel(caption, parent);
        // With no width, the label is placed at the top-left and sized to its text.
        if (at.width() > 0) {
            label->setGeometry(at);
        } else {
            label->move(at.topLeft());
            label->adjustSize();
        }
        return label;
    }
    case Kind::Group: {
        auto* box = new QGroupBox(caption, parent);
        setBackground(box, xhc::colors::panelGrey);
        box->setGeometry(at);
        return box;
    }
    default:
        break;
    }
    QWidget* built = nullptr;
    // Label and Group have already returned, so built is set on every path that reaches the end.
    switch (control.kind) {
    case Kind::Button:
        built = new QPushButton(caption, parent);
        break;
    case Kind::Check: {
        auto* check = new QCheckBox(caption, parent);
        check->setChecked(control.value != 0);
        built = check;
        break;
    }
    case Kind::Radio: {
        auto* radio = new QRadioButton(caption, parent);
        radio->setChecked(control.value != 0);
        built = radio;
        break;
    }
    case Kind::Spin: {
        auto* spin = new QSpinBox(parent);
        spin->setRange(control.minimum, control.maximum);
        spin->setValue(control.value);
        built = spin;
        break;
    }
    case Kind::Combo:
    case Kind::List:
        // The untranslated caption becomes the item sources and the translated one the shown
        // texts; only Combo is editable.
        built = makeCombo(parent, QString::fromUtf8(control.caption), caption,
                          control.kind == Kind::Combo);
        break;
    case Kind::Date:
        built = makePicker(parent, caption, true);
        break;
    case Kind::Time:
        built = makePicker(parent, caption, false);
        break;
    case Kind::DateOnly: {
        // DateOnly starts on kFirstDay's date and TimeOnly at midnight, matching the combined
        // pickers.
        auto* picker = new QDateEdit(kFirstDay.date(), parent);
        picker->setDisplayFormat(caption);
        picker->setCalendarPopup(true);
        built = picker;
        break;
    }
    case Kind::TimeOnly: {
        auto* picker = new QTimeEdit(parent);
        picker->setDisplayFormat(caption);
        picker->setTime(QTime(0, 0));
        built = picker;
        break;
    }
    case Kind::Edit:
        built = new QLineEdit(caption, parent);
        break;
    case Kind::Label:
    case Kind::Group:
        break;
    }
    // Zero or a negative height keeps the inherited font.
    if (control.fontHeight > 0)
        built->setFont(tahomaFont(control.fontHeight));
    // The table rectangle is used as is, so its width and height must be given.
    built->setGeometry(at);
    return built;
}
