#include "common/RadioPair.h"

#include <QRadioButton>

RadioPair::RadioPair(QRadioButton* first, QRadioButton* second, QObject* parent)
    : QObject(parent), first_(first), second_(second)
{
    // A group of its own keeps the pair exclusive even beside other radio buttons of the
    // same parent, and apart from buttons in other group boxes.
    group_.setExclusive(true);
    group_.addButton(first_, 1);
    group_.addButton(second_, 2);
    connect(&group_, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
        if (checked)
            emit selectionChanged();
    });
}

int RadioPair::selected() const
{
    if (first_->isChecked())
        return 1;
    if (second_->isChecked())
        return 2;
    return 0;
}

void RadioPair::restore(bool firstChecked, bool secondChecked)
{
    const int before = selected();
    // An exclusive group refuses to clear its checked button; open it for the restore.
    group_.setExclusive(false);
    first_->setChecked(firstChecked && !secondChecked);
    second_->setChecked(secondChecked);
    group_.setExclusive(true);
    if (selected() != before && selected() == 0)
        emit selectionChanged();
}

void RadioPair::enableForMode(QWidget* firstWidget, QWidget* secondWidget) const
{
    switch (selected()) {
    case 1:
        firstWidget->setEnabled(true);
        secondWidget->setEnabled(false);
        break;
    case 2:
        secondWidget->setEnabled(true);
        firstWidget->setEnabled(false);
        break;
    default:
        break;
    }
}
