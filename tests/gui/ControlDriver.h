#pragma once

// Drives whatever controls a page has, found by type rather than by name, so that pages and
// toolbars added later are covered without changes here. Used by the long random session, the
// bad-input sweep and the file-fault tests.

#include "annotate/SaveFileDialog.h"
#include "common/ChartSurface.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <optional>

namespace drive {

template <typename T>
QList<T*> visibleChildren(QWidget* root)
{
    QList<T*> out;
    for (T* w : root->findChildren<T*>())
        if (w->isVisible() && w->isEnabled())
            out.append(w);
    return out;
}

// Buttons that open the desktop's text editor stay untouched; so do the save buttons, which
// open a file dialog, unless the test has put a SaveChooser in the dialog's place.
inline bool opensSomethingOutside(const QAbstractButton* button, bool saveDialogReplaced)
{
    QStringList words = {QStringLiteral("打开"), QStringLiteral("Open"), QStringLiteral("open")};
    if (!saveDialogReplaced)
        words << QStringLiteral("保存") << QStringLiteral("另存") << QStringLiteral("Save")
              << QStringLiteral("save");
    QString text = button->text() + button->toolTip() + button->objectName();
    if (auto* tool = qobject_cast<const QToolButton*>(button); tool && tool->defaultAction())
        text += tool->defaultAction()->text() + tool->defaultAction()->toolTip() +
                tool->defaultAction()->objectName();
    for (const QString& word : words)
        if (text.contains(word))
            return true;
    return false;
}

// Buttons a user can press: push buttons and tool buttons, not the parts of spin boxes,
// combo boxes or tab bars, and not the ones that leave the program.
inline QList<QAbstractButton*> pressableButtons(QWidget* page, bool saveDialogReplaced = false)
{
    QList<QAbstractButton*> out;
    for (QAbstractButton* b : visibleChildren<QAbstractButton>(page)) {
        if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b))
            continue;
        if (qobject_cast<QAbstractSpinBox*>(b->parentWidget()) ||
            qobject_cast<QComboBox*>(b->parentWidget()))
            continue;
        if (!opensSomethingOutside(b, saveDialogReplaced))
            out.append(b);
    }
    return out;
}

// Stands in for the save dialog: answers with whatever `next` returns (nothing = cancel).
class SaveChooser : public SaveFileChooser {
public:
    explicit SaveChooser(std::function<std::optional<QString>()> next) : next_(std::move(next))
    {
        setSaveFileChooser(this);
    }
    ~SaveChooser() override { setSaveFileChooser(nullptr); }
    std::optional<QString> chooseSaveFile(QWidget*, const QString&, const QString&) override
    {
        return next_();
    }

private:
    std::function<std::optional<QString>()> next_;
};

// Where a user types: plain edits and the text part of editable combo boxes. The edits inside
// spin boxes and pickers are reached through those controls.
struct TextInput {
    QWidget* control;  // the QLineEdit or the QComboBox that keys go to
    QLineEdit* edit;
};

inline QList<TextInput> textInputs(QWidget* page)
{
    QList<TextInput> out;
    for (QLineEdit* e : visibleChildren<QLineEdit>(page)) {
        if (e->isReadOnly())
            continue;
        QWidget* parent = e->parentWidget();
        if (qobject_cast<QAbstractSpinBox*>(parent))
            continue;
        if (auto* combo = qobject_cast<QComboBox*>(parent))
            out.append(TextInput{combo, e});
        else
            out.append(TextInput{e, e});
    }
    return out;
}

// Types text key by key; characters beyond ASCII arrive as an input method delivers them,
// as key events carrying the text. Characters no key gives (controls, emoji halves) are left
// to replaceText, which pastes them.
inline void typeText(QWidget* control, const QString& text)
{
    for (QChar c : text) {
        if (!c.isPrint() || c.isSurrogate())
            continue;
        if (c.unicode() < 128) {
            QTest::keyClick(control, c.toLatin1());
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(control, &press);
            QApplication::sendEvent(control, &release);
        }
    }
}

// Replaces the text as a user does: select all, then type it, or paste it when it holds
// characters no key produces (line breaks, control characters) or is long.
inline void replaceText(const TextInput& input, const QString& text)
{
    input.control->setFocus();
    input.edit->selectAll();
    bool typeable = true;
    for (QChar c : text)
        typeable = typeable && c.isPrint() && !c.isSurrogate();
    if (text.isEmpty()) {
        QTest::keyClick(input.control, Qt::Key_Delete);
    } else if (typeable && text.size() < 200) {
        typeText(input.control, text);
    } else {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(input.control, Qt::Key_V, Qt::ControlModifier);
    }
}

// What a page shows as results: label texts, edit texts (but the one being typed into),
// combo items, chart contents and images. Two snapshots compare equal when nothing changed.
inline QStringList pageOutputs(QWidget* page, const QWidget* except = nullptr)
{
    QStringList out;
    for (QLabel* l : page->findChildren<QLabel*>()) {
        out << l->objectName() + "=" + l->text() + (l->isVisible() ? "" : " (hidden)");
        if (!l->pixmap().isNull())
            out << QString::number(l->pixmap().cacheKey());
    }
    for (QLineEdit* e : page->findChildren<QLineEdit*>())
        if (e != except && e->parentWidget() != except && !qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
            out << e->objectName() + "=" + e->text();
    for (QComboBox* c : page->findChildren<QComboBox*>()) {
        QString items;
        for (int i = 0; i < c->count(); ++i)
            items += c->itemText(i) + "|";
        out << c->objectName() + ":" + items;
    }
    for (ChartSurface* s : page->findChildren<ChartSurface*>()) {
        const xhc::ChartScene& scene = s->scene();
        out << s->objectName() + QStringLiteral(": %1 lines %2 ellipses %3 labels")
                                    .arg(scene.lines.size())
                                    .arg(scene.ellipses.size())
                                    .arg(scene.labels ? scene.labels->count() : 0);
    }
    return out;
}

// Closes whatever popup or modal window an action left open; returns its class name, or an
// empty string when there was none.
inline QString closeStrayWindows()
{
    QString found;
    while (QWidget* popup = QApplication::activePopupWidget()) {
        found = QString::fromLatin1(popup->metaObject()->className());
        popup->close();
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        found = QString::fromLatin1(modal->metaObject()->className());
        modal->close();
    }
    return found;
}

}  // namespace drive
