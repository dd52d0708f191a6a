#pragma once

#include "common/text_file.h"
#include "common/ini_file.h"
#include "grids/market_params.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <string_view>
#include <vector>

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

// One market box of the grid pages with its list file and its markets' stored inputs: the
// box, the name box and "添加市场" beside it, and the right-click menu with "删除市场".
//
// A page binds every stored key to the control it comes from; the box then stores the
// inputs before each computation (storeParams) and loads them when the user picks a market
// from the list or confirms a typed name with Enter. Typing and moving the focus load nothing.
class MarketBox : public QObject {
    Q_OBJECT
public:
    struct Controls {
        QComboBox* box = nullptr;
        QLineEdit* nameEdit = nullptr;
        QPushButton* addButton = nullptr;
        const char* menuName = "";       // the popup menu, "pm2"
        const char* deleteItemName = ""; // its "删除市场" item, "MenuItem1"
    };

    // Fills the box with the built-in names (the first one shown) and sets the hints.
    MarketBox(const xhc::MarketFiles& files, const Controls& controls, QObject* parent);

    using Save = std::function<QString()>;
    // Sets a control from the stored text; throws ConversionError for text it cannot take.
    using Load = std::function<void(const QString&)>;
    // Binds the key `suffix` (one of the keys of the files) to its control.
    void bind(std::string_view suffix, Save save, Load load);
    // Binds the key `suffix` to the text of a line edit.
    void bind(std::string_view suffix, QLineEdit* edit);
    // The order in which a change of the box fills the controls (default: the key order).
    void setLoadOrder(std::vector<std::string_view> suffixes);

    // The 0-based position of the selected market, -1 when none is selected.
    int position() const;

    // Writes the current inputs under the current position. False when the parameter file
    // could not be written; the error has been shown and the computation must not run.
    bool storeParams();
    // Fills the bound controls from the stored inputs of the current position. A stored
    // date or time that does not convert stops the load there with its error.
    void loadParams();

    // Start-up: the list file replaces the names. A missing file keeps the names quietly
    // (a first start); a file that cannot be read is reported and keeps them too.
    // Afterwards no item is selected and the box shows the text it showed before.
    void loadList();
    // Shut-down: writes the names, replacing the file. A list whose file could not be read
    // at start-up is not written over, so its names are never lost.
    void saveList();

    void addMarket();
    void deleteMarket();

    QComboBox* box() const { return box_; }
    QMenu* menu() const { return menu_; }
    // Full paths in the current directory, as the messages name them.
    QString listPath() const;
    QString paramPath() const;

private:
    struct Binding {
        std::string_view suffix;
        Save save;
        Load load;
    };
    const Binding* binding(std::string_view suffix) const;
    // Enter in the box: the item the text names (case aside) is selected and loaded; a name
    // that is not in the list changes nothing.
    void confirmTypedName();
    bool writeList();
    QStringList names() const;
    // Reads the parameter file; reports why and returns false when it cannot.
    bool readParamFile(xhc::IniFile& ini) const;
    // Start-up: completes a "删除市场" that was killed between its two writes.
    void finishPendingDelete();

    const xhc::MarketFiles& files_;
    QComboBox* box_;
    QLineEdit* nameEdit_;
    QMenu* menu_;
    std::vector<Binding> bindings_;
    std::vector<std::string_view> loadOrder_;
    xhc::TextEncoding listEncoding_ = xhc::TextEncoding::Utf8;
    bool listUnreadable_ = false; // the file existed at start-up but could not be read
    bool listChanged_ = false;
};
