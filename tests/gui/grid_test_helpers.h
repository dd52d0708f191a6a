#pragma once

// Helpers shared by the grid page tests: real key presses, clicks and menus.

#include "GuiTestSupport.h"
#include "app/TForm5.h"

#include "grids/Grid9Page.h"
#include "grids/SquarePage.h"
#include "grids/MarketBox.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cstring>

// The system's text for an error number in the current locale, as file messages quote it.
inline QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

inline SquarePage* showSquare(TForm5* w)
{
    w->toolPages()->setCurrentWidget(w->squarePage());
    return w->squarePage();
}

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

inline QString fullPath(const char* name)
{
    return QDir::current().absoluteFilePath(QString::fromUtf8(name));
}

inline QStringList items(QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// The page on screen, as the user would have it before touching its controls.
inline Grid9Page* showGrid9(TForm5* w)
{
    w->toolPages()->setCurrentWidget(w->grid9Page());
    return w->grid9Page();
}

// Picks an item with the arrow keys, as a user does in a closed box.
inline void pickMarket(QComboBox* box, int index)
{
    box->setFocus();
    while (box->currentIndex() < index)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > index)
        QTest::keyClick(box, Qt::Key_Up);
}

// Chinese text arrives from the input method as a committed string.
inline void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 128;
    if (ascii) {
        QTest::keyClicks(edit, text);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(edit, &commit);
    }
}

inline void click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Right-click on the box, then "删除市场" in its menu.
inline void deleteByMenu(QComboBox* box, const char* itemName)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(box, &event);
    QMenu* menu = box->findChild<QMenu*>();
    QVERIFY(menu && menu->isVisible());
    QAction* item = menu->findChild<QAction*>(QString::fromUtf8(itemName));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("删除市场"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

inline const QStringList kBuiltIn{QStringLiteral("上证指数"), QStringLiteral("深证指数"),
                                  QStringLiteral("伦敦金")};
