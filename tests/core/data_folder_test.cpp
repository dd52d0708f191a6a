// Where the window keeps its settings and market files: installed, portable and earlier files.
#include "common/data_folder.h"
#include "grids/market_params.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>

namespace fs = std::filesystem;
using xhc::DataFolderFacts;

namespace {

class DataFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The random suffix keeps repeated or concurrent runs from sharing one tree.
        root_ = fs::temp_directory_path() / ("xhc-data-folder-" + std::to_string(std::random_device{}()));
        fs::create_directories(home() / ".config");
        fs::create_directories(root_ / "usr/bin");
        fs::create_directories(root_ / "work");
        facts_.currentDir = home();
        // usr/bin has no CMakeCache.txt, so by default the program looks installed; tests override
        // currentDir, exeDir and currentDirWritable where they need to.
        facts_.exeDir = root_ / "usr/bin";
        facts_.homeDir = home();
        // Neither configDir nor oldDataDir exists yet, so tests can check whether preparing the
        // folder created configDir.
        facts_.configDir = home() / ".config/xinghengce";
        facts_.oldDataDir = home() / ".local/share/xinghengce";
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path home() const { return root_ / "home"; }
    static void write(const fs::path& path, const std::string& text)
    {
        fs::create_directories(path.parent_path());
        // Binary mode lets CR LF line ends reach disk unchanged, because the move test compares
        // contents byte for byte.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path root_;
    DataFolderFacts facts_;
};

const fs::path kSettings = fs::u8path("设置.ini");

TEST_F(DataFolderTest, an_installed_program_uses_the_configuration_folder_wherever_it_starts)
{
    // Three start folders are tried: home, an unrelated writable folder, and the root marked
    // unwritable. All of them must lead to configDir.
    for (const fs::path& start : {home(), root_ / "work", fs::path("/")}) {
        facts_.currentDir = start;
        facts_.currentDirWritable = start != "/";
        const xhc::DataFolder chosen = xhc::prepareDataFolder(facts_);
        EXPECT_EQ(chosen.folder, facts_.configDir) << start;
        EXPECT_FALSE(chosen.portable);
        EXPECT_TRUE(fs::is_directory(facts_.configDir));
    }
    // work must stay empty, because choosing the configuration folder must not drop anything into
    // the start folder.
    EXPECT_TRUE(fs::is_empty(root_ / "work"));
}

TEST_F(DataFolderTest, a_build_tree_or_a_folder_with_settings_stays_portable)
{
    // A settings file in the current folder is what makes that folder portable here.
    write(root_ / "work" / kSettings, "[x]\n");
    facts_.currentDir = root_ / "work";
    EXPECT_EQ(xhc::chooseDataFolder(facts_).folder, root_ / "work");
    EXPECT_TRUE(xhc::chooseDataFolder(facts_).portable);

    // A build tree uses the current folder, settings or not; the home folder too.
    write(root_ / "build/CMakeCache.txt", "");
    // The empty CMakeCache.txt beside the program marks a build tree; its contents are not read.
    facts_.exeDir = root_ / "build";
    facts_.currentDir = home();
    const xhc::DataFolder chosen = xhc::prepareDataFolder(facts_);
    EXPECT_EQ(chosen.folder, home());
    EXPECT_TRUE(chosen.portable);
    // A portable choice leaves the configuration folder uncreated.
    EXPECT_FALSE(fs::exists(facts_.configDir));

    // A folder that cannot be written is never portable.
    facts_.currentDir = root_ / "work";
    // work still holds settings, yet the unwritable flag alone sends the choice back to configDir.
    facts_.currentDirWritable = false;
    EXPECT_EQ(xhc::chooseDataFolder(facts_).folder, facts_.configDir);
}

TEST_F(DataFolderTest, files_an_earlier_version_left_in_home_move_to_the_configuration_folder)
{
    // Home holds settings, three program files and an unrelated notes.txt, so the test can show
    // that only the program's files move.
    write(home() / kSettings, "[波动法则]\nedt1=3000\n");
    write(home() / "shichang", "上证指数\r\n");
    write(home() / "shichang99d", "黄金\r\n");
    write(home() / "Saveshichangcans.ini", "[江恩四方形]\n");
    write(home() / "notes.txt", "mine");
    const xhc::DataFolder chosen = xhc::prepareDataFolder(facts_);  // a menu start, in home
    EXPECT_EQ(chosen.folder, facts_.configDir);
    EXPECT_EQ(read(facts_.configDir / kSettings), "[波动法则]\nedt1=3000\n");
    EXPECT_EQ(read(facts_.configDir / "shichang"), "上证指数\r\n");
    EXPECT_EQ(read(facts_.configDir / "shichang99d"), "黄金\r\n");
    EXPECT_EQ(read(facts_.configDir / "Saveshichangcans.ini"), "[江恩四方形]\n");
    // The files are moved, not copied: the originals are gone from home.
    EXPECT_FALSE(fs::exists(home() / kSettings));
    EXPECT_FALSE(fs::exists(home() / "shichang"));
    // A file the program does not name stays in home untouched.
    EXPECT_EQ(read(home() / "notes.txt"), "mine");
}

TEST_F(DataFolderTest, earlier_files_never_overwrite_and_a_home_without_settings_is_left_alone)
{
    // configDir already has settings, so neither the home copy nor the oldDataDir copy may replace
    // them.
    write(facts_.configDir / kSettings, "new");
    write(home() / kSettings, "old");
    write(home() / "shichang", "old list");
    write(facts_.oldDataDir / kSettings, "older");
    write(facts_.oldDataDir / "shichang99t", "older list");
    xhc::prepareDataFolder(facts_);
    EXPECT_EQ(read(facts_.configDir / kSettings), "new");
    EXPECT_EQ(read(home() / kSettings), "old");  // kept where it was, not lost
    // shichang had no counterpart in configDir, so it still arrives there even though home's
    // settings stay in place.
    EXPECT_EQ(read(facts_.configDir / "shichang"), "old list");
    // oldDataDir also fills gaps: shichang99t exists only there and ends up in configDir.
    EXPECT_EQ(read(facts_.configDir / "shichang99t"), "older list");
    EXPECT_EQ(read(facts_.oldDataDir / kSettings), "older");

    // A "shichang" in a home without "设置.ini" is someone else's file.
    fs::remove_all(facts_.configDir);
    fs::remove(home() / kSettings);
    write(home() / "shichang", "someone else's");
    fs::remove_all(facts_.oldDataDir);
    xhc::prepareDataFolder(facts_);
    EXPECT_EQ(read(home() / "shichang"), "someone else's");
    // With no settings in home and no oldDataDir, nothing moves and configDir gets no list.
    EXPECT_FALSE(fs::exists(facts_.configDir / "shichang"));
}

TEST(DataFolderNames, cover_every_market_file)
{
    const auto& names = xhc::dataFileNames();
    for (const xhc::MarketFiles* files :
         {&xhc::kSquareMarkets, &xhc::kGrid9PriceMarkets, &xhc::kGrid9TimeMarkets}) {
        // std::find returns end() for a name absent from dataFileNames(), which fails the check
        // for that market group.
        EXPECT_NE(std::find(names.begin(), names.end(), files->listFile), names.end());
        EXPECT_NE(std::find(names.begin(), names.end(), files->paramFile), names.end());
    }
}

}  // namespace
