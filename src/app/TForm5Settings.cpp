// The settings file "设置.ini" in the current directory: every page's last inputs, which
// each page reads and writes under its own keys.
#include "app/TForm5.h"

#include "common/Messages.h"
#include "common/ToolPage.h"
#include "common/ini_file.h"
#include "common/text_file.h"
#include "cycle/CyclePage.h"
#include "grids/SquarePage.h"
#include "hexagon/HexagonPage.h"
#include "matrix/MatrixPage.h"
#include "pricechart/PriceChartPage.h"
#include "ratios/RatioPage.h"
#include "wheel/WheelPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

const QString kSettingsFile = QStringLiteral("设置.ini");
// A settings file larger than this is not a settings file; start from the defaults.
constexpr qint64 kMaxSettingsBytes = 16 * 1024 * 1024;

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

std::vector<ToolPage*> TForm5::settingsPages() const
{
    return {ratioPage_, cyclePage_, squarePage_, hexagonPage_, wheelPage_, matrixPage_,
            priceChartPage_};
}

void TForm5::loadSettings()
{
    const xhc::IniFile ini = readSettingsFile().value_or(xhc::IniFile{});
    for (ToolPage* page : settingsPages())
        page->loadSettings(ini);
}

void TForm5::saveSettings()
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
    for (ToolPage* page : settingsPages())
        page->saveSettings(ini);
    ToolPage::guarded([&] { ini.save(settingsPath()); });
}
