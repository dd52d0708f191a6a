#include "grids/MarketBox.h"

#include "common/Messages.h"
#include "common/QtHelpers.h"
#include "common/ToolPage.h"
#include "common/ini_file.h"
#include "common/list_file.h"
#include "common/numbers.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

const char* const kBoxHint =
    QT_TRANSLATE_NOOP("MarketBox", "在这里可以选择操作的市场及个股,\n删除个股（市场）：点右键-删除。");
const char* const kNameHint = QT_TRANSLATE_NOOP("MarketBox", "添加新市场或个股：在这里输入新市场名称后单击添加市场。");

// Replaces the items without moving what the box shows and with no item selected.
void replaceItems(QComboBox* box, const QStringList& items, const QString& shown)
{
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(-1);
    box->setEditText(shown);
}

} // namespace

MarketBox::MarketBox(const xhc::MarketFiles& files, const Controls& controls, QObject* parent)
    : QObject(parent), files_(files), box_(controls.box), nameEdit_(controls.nameEdit)
{
    for (const xhc::MarketParamKey& key : files_.keys)
        loadOrder_.push_back(key.suffix);

    box_->setEditable(true);
    // The list changes only through "添加市场" and "删除市场", never by pressing Enter.
    box_->setInsertPolicy(QComboBox::NoInsert);
    box_->setCompleter(nullptr);
    {
        const QSignalBlocker blocker(box_);
        box_->clear();
        for (std::string_view name : xhc::kBuiltInMarkets)
            box_->addItem(QString::fromUtf8(name.data(), qsizetype(name.size())));
        box_->setCurrentIndex(0);
    }
    box_->setToolTip(tr(kBoxHint));
    nameEdit_->setToolTip(tr(kNameHint));

    menu_ = new QMenu(box_);
    menu_->setObjectName(QString::fromUtf8(controls.menuName));
    QAction* deleteItem = menu_->addAction(tr("删除市场"));
    deleteItem->setObjectName(QString::fromUtf8(controls.deleteItemName));
    connect(deleteItem, &QAction::triggered, this, &MarketBox::deleteMarket);
    for (QWidget* w : {static_cast<QWidget*>(box_), static_cast<QWidget*>(box_->lineEdit())}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& at) { menu_->popup(w->mapToGlobal(at)); });
    }

    // A market's inputs load when the user picks it from the list or confirms its name with
    // Enter, never when the focus moves: an editable box on its own selects the item its text
    // matches when it loses the focus and reports that as a pick, which would overwrite the
    // inputs the user is typing.
    QObject::disconnect(box_->lineEdit(), &QLineEdit::editingFinished, box_, nullptr);
    connect(box_, &QComboBox::activated, this, [this] { loadParams(); });
    connect(box_->lineEdit(), &QLineEdit::returnPressed, this, &MarketBox::confirmTypedName);
    connect(controls.addButton, &QPushButton::clicked, this, &MarketBox::addMarket);
}

void MarketBox::bind(std::string_view suffix, Save save, Load load)
{
    bindings_.push_back({suffix, std::move(save), std::move(load)});
}

void MarketBox::bind(std::string_view suffix, QLineEdit* edit)
{
    bind(
        suffix, [edit] { return edit->text(); }, [edit](const QString& stored) { edit->setText(stored); });
}

void MarketBox::setLoadOrder(std::vector<std::string_view> suffixes)
{
    loadOrder_ = std::move(suffixes);
}

const MarketBox::Binding* MarketBox::binding(std::string_view suffix) const
{
    for (const Binding& b : bindings_)
        if (b.suffix == suffix)
            return &b;
    return nullptr;
}

int MarketBox::position() const
{
    return box_->currentIndex();
}

QString MarketBox::listPath() const
{
    return QDir::current().absoluteFilePath(
        QString::fromUtf8(files_.listFile.data(), qsizetype(files_.listFile.size())));
}

QString MarketBox::paramPath() const
{
    return QDir::current().absoluteFilePath(
        QString::fromUtf8(files_.paramFile.data(), qsizetype(files_.paramFile.size())));
}

bool MarketBox::storeParams()
{
    const std::string path = ss(paramPath());
    std::vector<std::string> values;
    for (const xhc::MarketParamKey& key : files_.keys) {
        const Binding* b = binding(key.suffix);
        values.push_back(b ? ss(b->save()) : std::string(key.fallback));
    }
    // Read first so every other key and section of the file is kept.
    xhc::IniFile ini;
    if (!readParamFile(ini))
        return false;
    return ToolPage::guarded([&] {
        xhc::storeMarketParams(ini, files_, position(), values);
        ini.save(path);
    });
}

bool MarketBox::readParamFile(xhc::IniFile& ini) const
{
    return ToolPage::guarded([&] { ini = xhc::IniFile::load(ss(paramPath())); });
}

QStringList MarketBox::names() const
{
    QStringList items;
    for (int i = 0; i < box_->count(); ++i)
        items << box_->itemText(i);
    return items;
}

void MarketBox::loadParams()
{
    xhc::IniFile ini;
    try {
        ini = xhc::IniFile::load(ss(paramPath()));
    } catch (const xhc::FileError&) {
        // A file that cannot be read reads as one without keys; storing reports it.
    }
    const int at = position();
    // A value that does not convert ends the loading with a message.
    ToolPage::guarded([&] {
        for (std::string_view suffix : loadOrder_)
            if (const Binding* b = binding(suffix))
                b->load(qs(xhc::loadMarketParam(ini, files_, at, suffix)));
    });
}

void MarketBox::confirmTypedName()
{
    const int index = box_->findText(box_->currentText(), Qt::MatchFixedString);
    if (index < 0)
        return;
    {
        const QSignalBlocker blocker(box_);
        box_->setCurrentIndex(index);
    }
    loadParams();
}

void MarketBox::loadList()
{
    const QString shown = box_->currentText();
    QStringList items = names();
    const bool read = ToolPage::guarded([&] {
        if (const std::optional<xhc::ListText> list = xhc::readListFile(ss(listPath()))) {
            items.clear();
            for (const std::string& name : list->lines)
                items << qs(name);
            listEncoding_ = list->encoding;
        }
    });
    if (!read)
        listUnreadable_ = true;
    replaceItems(box_, items, shown);
    finishPendingDelete();
}

void MarketBox::finishPendingDelete()
{
    xhc::IniFile ini;
    try {
        ini = xhc::IniFile::load(ss(paramPath()));
    } catch (const xhc::FileError&) {
        return;  // reported when the inputs are first stored
    }
    if (!xhc::pendingMarketDelete(ini, files_))
        return;
    std::vector<std::string> list;
    for (const QString& name : names())
        list.push_back(ss(name));
    // A deletion whose list was never written: the list goes first, then the note.
    if (xhc::finishPendingDelete(ini, files_, list) && !listUnreadable_) {
        const QString shown = box_->currentText();
        QStringList items;
        for (const std::string& name : list)
            items << qs(name);
        replaceItems(box_, items, shown);
        if (!writeList())
            return;
    }
    ToolPage::guarded([&] { ini.save(ss(paramPath())); });
}

bool MarketBox::writeList()
{
    xhc::ListText list;
    list.encoding = listEncoding_;
    for (int i = 0; i < box_->count(); ++i)
        list.lines.push_back(ss(box_->itemText(i)));
    if (!ToolPage::guarded([&] { xhc::writeListFile(ss(listPath()), list); }))
        return false;
    listEncoding_ = list.encoding;
    return true;
}

void MarketBox::saveList()
{
    if (listUnreadable_) {
        if (listChanged_)
            messages().error(
                tr("启动时未能读取文件 \"%1\"，为免覆盖该文件，本次添加或删除的市场没有保存。")
                    .arg(listPath()));
        return;
    }
    writeList();
}

void MarketBox::addMarket()
{
    const QString name = nameEdit_->text();
    if (!xhc::isListableName(ss(name))) {
        messages().message(tr("市场名称不能包含换行符"));
        return;
    }
    const int selected = box_->currentIndex();
    const QString shown = box_->currentText();
    {
        const QSignalBlocker blocker(box_);
        box_->addItem(name);
        // Adding to an empty box would select the new item; the selection stays where it was.
        if (box_->currentIndex() != selected) {
            box_->setCurrentIndex(selected);
            box_->setEditText(shown);
        }
    }
    listChanged_ = true;
}

void MarketBox::deleteMarket()
{
    const int selected = box_->currentIndex();
    if (selected < 0)
        return;
    // The inputs are stored by position: the markets after the deleted one move up a place,
    // and so must their inputs, or each would load its predecessor's. Nothing is removed
    // from the list unless the parameter file could be updated. The file notes the deletion
    // until the list is written too, so a kill in between is completed at the next start.
    const std::string path = ss(paramPath());
    xhc::IniFile ini;
    if (!readParamFile(ini))
        return;
    std::vector<std::string> list;
    for (const QString& name : names())
        list.push_back(ss(name));
    if (!ToolPage::guarded([&] {
            xhc::beginMarketDelete(ini, files_, list, selected);
            if (listUnreadable_)
                xhc::endMarketDelete(ini, files_);  // the list file is never written over
            ini.save(path);
        }))
        return;
    {
        const QSignalBlocker blocker(box_);
        box_->removeItem(selected);
        box_->setCurrentIndex(-1);
    }
    listChanged_ = true;
    if (listUnreadable_ || !writeList())
        return;
    try {
        if (xhc::endMarketDelete(ini, files_))
            ini.save(path);
    } catch (const xhc::FileError&) {
        // The note stays; the next start sees the list already written and drops it.
    }
}
