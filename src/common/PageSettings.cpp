/*
 * Binds a page's controls to keys of one INI section. save turns each control into text through
 * controlValue and writes it on one line. Loading reads the stored text, or the key's fallback,
 * and setControl applies it only when the control has the expected widget type and the text
 * converts. Dates and times are written in one fixed form, but a few other forms are read as well.
 */
#include "common/PageSettings.h"

#include "common/QtHelpers.h"
#include "common/RadioPair.h"
#include "common/ini_file.h"
#include "common/numbers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>

#include <algorithm>
#include <string_view>

namespace {

using Kind = PageSettings::Kind;

// Tries yyyy/M/d and then yyyy-M-d on the text before the first blank, so a stored date followed
// by a time still gives its date. After that it tries the system locale's short format, then ISO.
QDate parseStoredDate(const QString& text)
{
    const QString t = text.trimmed();
    for (const QString& form : {QStringLiteral("yyyy/M/d"), QStringLiteral("yyyy-M-d")}) {
        const QDate d = QDate::fromString(t.section(QLatin1Char(' '), 0, 0), form);
        if (d.isValid())
            return d;
    }
    const QLocale locale = QLocale::system();
    QDate d = locale.toDate(t, QLocale::ShortFormat);
    if (!d.isValid())
        d = QDate::fromString(t, Qt::ISODate);
    return d;
}

// Tries H:mm:ss, which controlValue writes, then H:mm, then the system locale's long format; an
// invalid QTime means nothing matched.
QTime parseStoredTime(const QString& text)
{
    const QString t = text.trimmed();
    for (const QString& form : {QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")}) {
        const QTime time = QTime::fromString(t, form);
        if (time.isValid())
            return time;
    }
    return QLocale::system().toTime(t, QLocale::LongFormat);
}

bool parseInt(const QString& text, std::int32_t& value)
{
    return xhc::tryParseInt(text.toStdString(), value);
}

void setControl(Kind kind, QWidget* control, const QString& value)
{
    switch (kind) {
    case Kind::Text:
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setText(value);
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            showListSource(combo, value);
        break;
    case Kind::Index: {
        std::int32_t index = 0;
        auto* combo = qobject_cast<QComboBox*>(control);
        // Only an index that selects an item replaces the text just restored.
        if (combo && parseInt(value, index) && index >= 0 && index < combo->count())
            combo->setCurrentIndex(index);
        break;
    }
    case Kind::Bool: {
        std::int32_t v = 0;
        // Any nonzero integer checks the box; text that is not an integer leaves it as it is.
        if (auto* button = qobject_cast<QAbstractButton*>(control); button && parseInt(value, v))
            button->setChecked(v != 0);
        break;
    }
    case Kind::Int: {
        std::int32_t v = 0;
        if (auto* spin = qobject_cast<QSpinBox*>(control); spin && parseInt(value, v))
            spin->setValue(std::clamp(v, spin->minimum(), spin->maximum()));
        break;
    }
    case Kind::Date:
        if (auto* picker = qobject_cast<QDateTimeEdit*>(control))
            if (const QDate d = parseStoredDate(value); d.isValid())
                picker->setDate(d);
        break;
    case Kind::Time:
        if (auto* picker = qobject_cast<QDateTimeEdit*>(control))
            if (const QTime t = parseStoredTime(value); t.isValid())
                picker->setTime(t);
        break;
    }
}

QString controlValue(Kind kind, const QWidget* control)
{
    switch (kind) {
    case Kind::Text:
        if (auto* edit = qobject_cast<const QLineEdit*>(control))
            return edit->text();
        if (auto* combo = qobject_cast<const QComboBox*>(control))
            return listSource(combo);
        break;
    case Kind::Index:
        if (auto* combo = qobject_cast<const QComboBox*>(control))
            return QString::number(combo->currentIndex());
        break;
    case Kind::Bool:
        if (auto* button = qobject_cast<const QAbstractButton*>(control))
            return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        break;
    case Kind::Int:
        if (auto* spin = qobject_cast<const QSpinBox*>(control))
            return QString::number(spin->value());
        break;
    case Kind::Date:
        // Four-digit year whatever the locale, so no date ever comes back a century off.
        if (auto* picker = qobject_cast<const QDateTimeEdit*>(control))
            return picker->date().toString(QStringLiteral("yyyy/M/d"));
        break;
    case Kind::Time:
        if (auto* picker = qobject_cast<const QDateTimeEdit*>(control))
            return picker->time().toString(QStringLiteral("H:mm:ss"));
        break;
    }
    return {};
}

// An INI value is one line: line breaks typed or pasted into a box become blanks.
std::string oneLineValue(const QString& value)
{
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Null characters are dropped as well.
    v.remove(QChar(0));
    return v.toStdString();
}

}  // namespace

PageSettings::PageSettings(const char* section, std::vector<Key> keys)
    : section_(section), keys_(std::move(keys))
{
}

const PageSettings::Key& PageSettings::find(const char* key) const
{
    // A linear search by string comparison; an unknown key aborts through qFatal.
    for (const Key& k : keys_)
        if (std::string_view(k.key) == key)
            return k;
    qFatal("unknown settings key %s/%s", section_, key);
}

void PageSettings::save(xhc::IniFile& ini) const
{
    for (const Key& k : keys_)
        ini.setValue(section_, k.key, oneLineValue(controlValue(k.kind, k.control)));
}

void PageSettings::loadAll(const xhc::IniFile& ini) const
{
    for (const Key& k : keys_)
        loadInto(ini, k.key, k.control);
}

void PageSettings::load(const xhc::IniFile& ini, std::initializer_list<const char*> keys) const
{
    for (const char* key : keys)
        loadInto(ini, key, find(key).control);
}

void PageSettings::loadInto(const xhc::IniFile& ini, const char* key, QWidget* control) const
{
    const Key& k = find(key);
    const auto stored = ini.value(section_, k.key);
    // A missing key without a fallback leaves the control untouched. A stored value that does not
    // convert is passed on anyway, and setControl ignores it.
    if (!stored && !k.fallback)
        return;
    // Uses the key's kind but the given control, so a second picker can read the same stored
    // value.
    setControl(k.kind, control, QString::fromStdString(stored ? *stored : std::string(k.fallback)));
}

bool PageSettings::boolValue(const xhc::IniFile& ini, const Key& k) const
{
    const auto stored = ini.value(section_, k.key);
    std::int32_t v = 0;
    // The stored text, or the fallback when the key is missing; text that is not an integer counts
    // as true unless the fallback is "0", so "x" with fallback "0" gives false.
    if (!xhc::tryParseInt(stored ? *stored : k.fallback, v))
        return std::string_view(k.fallback) != "0";
    return v != 0;
}

void PageSettings::loadPair(const xhc::IniFile& ini, const char* firstKey, const char* secondKey,
                            RadioPair* pair) const
{
    // Both values are read before restore, which then settles the pair.
    pair->restore(boolValue(ini, find(firstKey)), boolValue(ini, find(secondKey)));
}
