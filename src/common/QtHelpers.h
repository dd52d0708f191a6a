#pragma once

#include "common/chart_model.h"
#include "common/colors.h"
#include "common/datetime.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;
class QLabel;

inline QColor toQColor(xhc::Rgb c)
{
    return QColor(c.r, c.g, c.b);
}
inline QRect toQRect(const xhc::Rect& r)
{
    return QRect(r.left, r.top, r.width, r.height);
}
inline xhc::Rect toRect(const QRect& r)
{
    return {r.left(), r.top(), r.width(), r.height()};
}
Qt::PenStyle toQtPenStyle(xhc::LineStyle style);

inline QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}
inline std::string ss(const QString& s)
{
    return s.toStdString();
}

// Fonts by pixel height; the faces fall back to the system's sans-serif and CJK fonts.
QFont tahomaFont(int pixelHeight, bool bold = false);
QFont verdanaFont(int pixelHeight, bool bold = false);
QFont chartFont(int pixelHeight, bool bold = false);

// Picker values and core instants.
xhc::DateTime toDateTime(const QDateTime& dt);
QDateTime toQDateTime(const xhc::DateTime& dt);

// Enter in any of the inputs (line edits, spin boxes, pickers, editable combo boxes) presses
// the button, as a click would, once the input has taken its text.
void clickOnEnter(QAbstractButton* button, std::initializer_list<QWidget*> inputs);

// Keeps the cells of one grid (edits of one width) at one font size, typed and computed
// texts alike: the largest size up to `largestPixels` at which the widest text of the grid
// shows whole in its cell.
void keepOneFontSize(std::vector<QLineEdit*> cells, int largestPixels,
                     QFont (*font)(int pixelHeight, bool bold));

// Lists of the program's own words ("天", "4分钟"): each item shows in the user's language and
// keeps its Chinese source as its data, which computations and the settings file use.
// `shown` falls back to the sources when the two lists differ in length.
void addListItems(QComboBox* combo, const QStringList& sources, const QStringList& shown);
// The Chinese source of what a combo shows: the item it shows (a typed text matches an item
// whatever its case), else the typed text as it is.
QString listSource(const QComboBox* combo);
// Shows the item whose source is `source` (an editable combo takes its text, a fixed one
// selects it); an editable combo shows any other text as it is.
void showListSource(QComboBox* combo, const QString& source);

// Sets a widget's background colour through its palette.
void setBackground(QWidget* w, xhc::Rgb color);
// A label sized to its text at a position, opaque or transparent.
QLabel* makeLabel(QWidget* parent, const QString& objectName, const QString& text, int x, int y,
                  const QFont& font, xhc::Rgb color);
