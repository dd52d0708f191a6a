// The settings file "设置.ini" in the current directory: every page's last inputs.
#include "app/TForm5.h"

#include "common/Messages.h"
#include "common/QtHelpers.h"
#include "common/RadioPair.h"
#include "common/ToolPage.h"
#include "common/ini_file.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "pricechart/PriceChartPage.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSpinBox>

#include <optional>

namespace {

const QString kSettingsFile = QStringLiteral("设置.ini");
// A settings file larger than this is not a settings file; start from the defaults.
constexpr qint64 kMaxSettingsBytes = 16 * 1024 * 1024;

enum class Kind { Text, Index, Bool, Int, Date, Time };

struct Key {
    const char* section;
    const char* key;
    Kind kind;
    const char* control;
    const char* fallback;  // nullptr: no default, the control keeps its design value
};

// Every key in the order it is written.
constexpr Key kKeys[] = {
    {"波动法则", "L低点价格", Kind::Text, "rzdt1", "10"},
    {"波动法则", "H高点价格", Kind::Text, "rzdt2", "10"},
    {"波动法则", "低点价格", Kind::Text, "rzdt4", "10"},
    {"波动法则", "高点价格", Kind::Text, "rzdt3", "20"},
    {"周期理论", "循环单位_Checked", Kind::Bool, "rb1", "1"},
    {"周期理论", "循环单位", Kind::Text, "cbb1", "4分钟"},
    {"周期理论", "循环单位index", Kind::Index, "cbb1", "0"},
    {"周期理论", "循环周期index", Kind::Index, "cbb3", "0"},
    {"周期理论", "受制于index", Kind::Index, "cbb2", "0"},
    {"周期理论", "循环周期_Checked", Kind::Bool, "rb2", "0"},
    {"周期理论", "循环周期", Kind::Text, "cbb3", "1"},
    {"周期理论", "受制于", Kind::Text, "cbb2", "无"},
    {"周期理论", "起始日期", Kind::Date, "rzdtmpckr1", nullptr},
    {"周期理论", "起始时间", Kind::Time, "rzdtmpckr2", "0:00:00"},
    {"江恩四方形", "市场名称", Kind::Index, "cbb4", "0"},
    {"江恩四方形", "斐波那契_checked", Kind::Bool, "chk1", "0"},
    {"江恩六角形", "六角形绘制循环数", Kind::Int, "se1", "8"},
    {"江恩六角形", "time循环数", Kind::Int, "se2", "1"},
    {"江恩六角形", "time周期", Kind::Index, "cbb8", "0"},
    {"江恩六角形", "time单位", Kind::Index, "cbb9", "0"},
    {"江恩六角形", "time起始日期", Kind::Date, "rzdtmpckr4", nullptr},
    {"江恩六角形", "time起始时间", Kind::Time, "rzdtmpckr5", "0:00:00"},
    {"江恩六角形", "循环单位_Checked", Kind::Bool, "rb3", "1"},
    {"江恩六角形", "循环周期_Checked", Kind::Bool, "rb4", "0"},
    {"江恩六角形", "time-price循环数", Kind::Int, "se3", "8"},
    {"江恩六角形", "time-price起始点位", Kind::Int, "se4", "0"},
    {"江恩六角形", "ziti-heigt_liujiao", Kind::Int, "se11", nullptr},
    {"江恩轮中轮", "循环数", Kind::Int, "se6", "8"},
    {"江恩轮中轮", "起始点位", Kind::Int, "se7", "0"},
    {"江恩轮中轮", "ziti-heigt_luzzl", Kind::Int, "se12", nullptr},
    {"江恩轮中轮", "节气年份", Kind::Int, "seWheelYear", nullptr},
    {"矩阵", "单位", Kind::Text, "cbb10", "天"},
    {"矩阵", "起始日期", Kind::Date, "rzdtmpckr8", nullptr},
    {"矩阵", "循环数", Kind::Int, "se5", "5"},
    {"矩阵", "起始点位", Kind::Int, "se8", "1"},
    {"矩阵", "字体大小", Kind::Int, "se112", "6"},
    {"矩阵", "步长", Kind::Int, "se10", "1"},
    {"矩阵", "时间间隔", Kind::Int, "se9", "1"},
};

const Key& keyOf(const char* section, const char* key)
{
    for (const Key& k : kKeys)
        if (std::string_view(k.section) == section && std::string_view(k.key) == key)
            return k;
    qFatal("unknown settings key %s/%s", section, key);
}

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

// Reads and applies the keys; values that do not convert leave the control as it is.
class SettingsReader {
public:
    SettingsReader(QWidget* window, const xhc::IniFile& ini) : window_(window), ini_(ini) {}

    void apply(const char* section, const char* key, const char* control = nullptr)
    {
        const Key& k = keyOf(section, key);
        const auto stored = ini_.value(k.section, k.key);
        if (!stored && !k.fallback)
            return;
        const QString value = QString::fromStdString(stored ? *stored : std::string(k.fallback));
        setControl(k.kind, control ? control : k.control, value);
    }

    // A pair of radio buttons stored as two keys: of two true values the later one wins.
    void applyPair(const char* section, const char* firstKey, const char* secondKey)
    {
        const bool first = boolValue(keyOf(section, firstKey));
        const bool second = boolValue(keyOf(section, secondKey));
        auto* rb = find<QRadioButton>(keyOf(section, firstKey).control);
        if (!rb)
            return;
        for (RadioPair* pair : window_->findChildren<RadioPair*>())
            if (pair->first() == rb) {
                pair->restore(first, second);
                return;
            }
        auto* other = find<QRadioButton>(keyOf(section, secondKey).control);
        rb->setChecked(first);
        if (other)
            other->setChecked(second);
    }

private:
    template <typename T>
    T* find(const char* name) const
    {
        return window_->findChild<T*>(QString::fromUtf8(name));
    }

    bool boolValue(const Key& k) const
    {
        const auto stored = ini_.value(k.section, k.key);
        std::int32_t v = 0;
        if (!xhc::tryParseInt(stored ? *stored : k.fallback, v))
            return std::string_view(k.fallback) != "0";
        return v != 0;
    }

    void setControl(Kind kind, const char* name, const QString& value)
    {
        switch (kind) {
        case Kind::Text:
            if (auto* edit = find<QLineEdit>(name))
                edit->setText(value);
            else if (auto* combo = find<QComboBox>(name)) {
                if (combo->isEditable())
                    combo->setEditText(value);
                else if (const int i = combo->findText(value); i >= 0)
                    combo->setCurrentIndex(i);
            }
            break;
        case Kind::Index: {
            std::int32_t index = 0;
            auto* combo = find<QComboBox>(name);
            // Only an index that selects an item replaces the text just restored.
            if (combo && xhc::tryParseInt(value.toStdString(), index) && index >= 0 &&
                index < combo->count())
                combo->setCurrentIndex(index);
            break;
        }
        case Kind::Bool: {
            std::int32_t v = 0;
            if (auto* button = find<QAbstractButton>(name); button && xhc::tryParseInt(value.toStdString(), v))
                button->setChecked(v != 0);
            break;
        }
        case Kind::Int: {
            std::int32_t v = 0;
            if (auto* spin = find<QSpinBox>(name); spin && xhc::tryParseInt(value.toStdString(), v))
                spin->setValue(std::clamp(v, spin->minimum(), spin->maximum()));
            break;
        }
        case Kind::Date:
            if (auto* picker = find<QDateTimeEdit>(name))
                if (const QDate d = parseStoredDate(value); d.isValid())
                    picker->setDate(d);
            break;
        case Kind::Time:
            if (auto* picker = find<QDateTimeEdit>(name))
                if (const QTime t = parseStoredTime(value); t.isValid())
                    picker->setTime(t);
            break;
        }
    }

    QWidget* window_;
    const xhc::IniFile& ini_;
};

QString controlValue(QWidget* window, const Key& k)
{
    const QString name = QString::fromUtf8(k.control);
    switch (k.kind) {
    case Kind::Text:
        if (auto* edit = window->findChild<QLineEdit*>(name))
            return edit->text();
        if (auto* combo = window->findChild<QComboBox*>(name))
            return combo->currentText();
        break;
    case Kind::Index:
        if (auto* combo = window->findChild<QComboBox*>(name))
            return QString::number(combo->currentIndex());
        break;
    case Kind::Bool:
        if (auto* button = window->findChild<QAbstractButton*>(name))
            return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        break;
    case Kind::Int:
        if (auto* spin = window->findChild<QSpinBox*>(name))
            return QString::number(spin->value());
        break;
    case Kind::Date:
        // Four-digit year whatever the locale, so no date ever comes back a century off.
        if (auto* picker = window->findChild<QDateTimeEdit*>(name))
            return picker->date().toString(QStringLiteral("yyyy/M/d"));
        break;
    case Kind::Time:
        if (auto* picker = window->findChild<QDateTimeEdit*>(name))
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
    v.remove(QChar(0));
    return v.toStdString();
}

std::string settingsPath()
{
    return QDir::current().filePath(kSettingsFile).toStdString();
}

// The file as it stands, an empty document when there is none, or nothing when it is there
// but cannot be read as settings (unreadable, not text, too large, a folder).
std::optional<xhc::IniFile> readSettingsFile()
{
    const QFileInfo info(QString::fromStdString(settingsPath()));
    if (!info.exists() && !info.isSymLink())
        return xhc::IniFile{};
    if (!info.isFile() || info.size() > kMaxSettingsBytes)
        return std::nullopt;
    try {
        return xhc::IniFile::load(settingsPath());
    } catch (const xhc::FileError&) {
        return std::nullopt;
    }
}

}  // namespace

void TForm5::LoadSettings()
{
    const xhc::IniFile ini = readSettingsFile().value_or(xhc::IniFile{});
    SettingsReader r(this, ini);

    r.apply("波动法则", "L低点价格");
    r.apply("波动法则", "H高点价格");
    r.apply("波动法则", "低点价格");
    r.apply("波动法则", "高点价格");

    r.applyPair("周期理论", "循环单位_Checked", "循环周期_Checked");
    r.apply("周期理论", "循环单位");
    r.apply("周期理论", "循环周期");
    r.apply("周期理论", "受制于");
    r.apply("周期理论", "循环单位index");
    r.apply("周期理论", "循环周期index");
    r.apply("周期理论", "受制于index");
    // One stored instant fills both pickers of the cycle page.
    r.apply("周期理论", "起始日期", "rzdtmpckr1");
    r.apply("周期理论", "起始时间", "rzdtmpckr1");
    r.apply("周期理论", "起始日期", "rzdtmpckr2");
    r.apply("周期理论", "起始时间", "rzdtmpckr2");

    r.apply("江恩四方形", "市场名称");
    r.apply("江恩四方形", "斐波那契_checked");

    r.apply("江恩六角形", "time起始时间");
    r.apply("江恩六角形", "time起始日期");
    r.apply("江恩六角形", "time单位");
    r.apply("江恩六角形", "time周期");
    r.apply("江恩六角形", "time循环数");
    r.apply("江恩六角形", "六角形绘制循环数");
    r.applyPair("江恩六角形", "循环单位_Checked", "循环周期_Checked");
    r.apply("江恩六角形", "time-price循环数");
    r.apply("江恩六角形", "time-price起始点位");
    r.apply("江恩六角形", "ziti-heigt_liujiao");

    r.apply("江恩轮中轮", "循环数");
    r.apply("江恩轮中轮", "起始点位");
    r.apply("江恩轮中轮", "ziti-heigt_luzzl");
    r.apply("江恩轮中轮", "节气年份");

    r.apply("矩阵", "单位");
    r.apply("矩阵", "起始日期");
    r.apply("矩阵", "循环数");
    r.apply("矩阵", "起始点位");
    r.apply("矩阵", "步长");
    r.apply("矩阵", "时间间隔");
    r.apply("矩阵", "字体大小");

    priceChartPage_->loadSettings(ini);
}

void TForm5::SaveSettings()
{
    // A settings file that could not be read is left as it is rather than replaced by one
    // that holds only our keys: whatever else it held would be lost.
    std::optional<xhc::IniFile> read = readSettingsFile();
    if (!read) {
        messages().error(QCoreApplication::translate("TForm5", "无法读取设置文件 \"%1\"，为免覆盖该文件，本次设置没有保存。")
                             .arg(QString::fromStdString(settingsPath())));
        return;
    }
    xhc::IniFile ini = std::move(*read);
    for (const Key& k : kKeys) {
        if (!findChild<QWidget*>(QString::fromUtf8(k.control)))
            continue;
        ini.setValue(k.section, k.key, oneLineValue(controlValue(this, k)));
    }
    priceChartPage_->saveSettings(ini);
    ToolPage::guarded([&] { ini.save(settingsPath()); });
}
