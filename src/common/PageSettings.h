#pragma once

#include <initializer_list>
#include <vector>

class QWidget;
class RadioPair;

namespace xhc {
class IniFile;
}

// The inputs a page keeps in the settings file "设置.ini": each control bound to its key in
// the page's section. The page declares them in the order they are written; loadAll reads
// them in that order too, and a page that needs another order (a radio pair, two pickers that
// share one stored instant) loads key by key.
class PageSettings {
public:
    enum class Kind {
        Text,   // a line edit's text, or the text of a list
        Index,  // the position of a list's selected item
        Bool,   // a check or radio box, "1" or "0"
        Int,    // a spin box
        Date,   // the date of a picker, yyyy/M/d
        Time,   // the time of day of a picker, H:mm:ss
    };
    struct Key {
        const char* key;
        Kind kind;
        QWidget* control;
        const char* fallback;  // the value of a missing key; nullptr: the control keeps its own
    };

    PageSettings() = default;
    PageSettings(const char* section, std::vector<Key> keys);

    // Writes every key, in the declared order.
    void save(xhc::IniFile& ini) const;
    // Sets the controls from the stored values, in the declared order. A value that does not
    // convert leaves its control as it is.
    void loadAll(const xhc::IniFile& ini) const;
    // Sets the control of each key, in the order given.
    void load(const xhc::IniFile& ini, std::initializer_list<const char*> keys) const;
    // Sets `control` (a picker other than the key's own) from the key's stored value.
    void loadInto(const xhc::IniFile& ini, const char* key, QWidget* control) const;
    // A radio pair stored as two keys: of two true values the later one wins.
    void loadPair(const xhc::IniFile& ini, const char* firstKey, const char* secondKey,
                  RadioPair* pair) const;

private:
    const Key& find(const char* key) const;
    bool boolValue(const xhc::IniFile& ini, const Key& k) const;

    const char* section_ = "";
    std::vector<Key> keys_;
};
