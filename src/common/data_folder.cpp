#include "common/data_folder.h"

#include <system_error>

namespace fs = std::filesystem;

namespace xhc {

namespace {

constexpr const char* kSettingsFile = "设置.ini";

// Present as a file or a link (a link to a shared settings file counts, even a dangling one).
bool holds(const fs::path& folder, const std::string& name)
{
    std::error_code ec;
    return !folder.empty() && fs::exists(fs::symlink_status(folder / fs::u8path(name), ec));
}

bool sameFolder(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    return fs::equivalent(a, b, ec) || (!ec && a.lexically_normal() == b.lexically_normal());
}

bool isBuildTree(const fs::path& exeDir)
{
    std::error_code ec;
    return !exeDir.empty() && fs::exists(exeDir / "CMakeCache.txt", ec);
}

}  // namespace

const std::vector<std::string>& dataFileNames()
{
    static const std::vector<std::string> names{
        kSettingsFile,           "shichang",           "shichang99d",           "shichang99t",
        "Saveshichangcans.ini", "Saveshichangcans99d.ini", "Saveshichangcans99t.ini",
    };
    return names;
}

DataFolder chooseDataFolder(const DataFolderFacts& facts)
{
    if (facts.currentDirWritable && !facts.currentDir.empty()) {
        if (isBuildTree(facts.exeDir))
            return {facts.currentDir, true};
        // The home folder is where a menu start lands: its settings are an earlier version's,
        // to be moved, not a portable folder.
        if (!sameFolder(facts.currentDir, facts.homeDir) && holds(facts.currentDir, kSettingsFile))
            return {facts.currentDir, true};
    }
    return {facts.configDir, false};
}

std::vector<std::string> adoptEarlierFiles(const fs::path& from, const fs::path& to)
{
    std::vector<std::string> taken;
    // A folder without "设置.ini" holds no earlier version's files (a home folder may hold a
    // "shichang" of its own).
    if (from.empty() || sameFolder(from, to) || !holds(from, kSettingsFile))
        return taken;
    for (const std::string& name : dataFileNames()) {
        const fs::path source = from / fs::u8path(name);
        const fs::path target = to / fs::u8path(name);
        if (!holds(from, name) || holds(to, name))
            continue;
        std::error_code ec;
        fs::rename(source, target, ec);
        if (ec) {
            // Another file system: copy, and keep the original if it cannot be removed.
            ec.clear();
            if (!fs::copy_file(source, target, fs::copy_options::none, ec) || ec)
                continue;
            fs::remove(source, ec);
        }
        taken.push_back(name);
    }
    return taken;
}

DataFolder prepareDataFolder(const DataFolderFacts& facts)
{
    DataFolder chosen = chooseDataFolder(facts);
    if (chosen.portable)
        return chosen;
    fs::create_directories(chosen.folder);
    adoptEarlierFiles(facts.homeDir, chosen.folder);
    adoptEarlierFiles(facts.oldDataDir, chosen.folder);
    return chosen;
}

}  // namespace xhc
