// Files that cannot be written or read: every failure is a FileError with a message naming the
// file and the reason, and whatever was on disk before stays whole.
#include "annotate/snapshot_history.h"
#include "common/list_file.h"
#include "common/node_table.h"
#include "common/text_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FileFaults : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/xhc_file_faults_XXXXXX";
        dir_ = ::mkdtemp(pattern);
    }
    void TearDown() override
    {
        xhc::failFileWritesForTesting(0);
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    // Names of the folder's entries, to show that no temporary file was left.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string file(const char* name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

struct InjectedFault {
    const char* name;
    int error;
    std::size_t bytesWritten;
    const char* message;  // what the FileError says after the file name
};

class InjectedWriteFaults : public FileFaults, public testing::WithParamInterface<InjectedFault> {};

TEST_P(InjectedWriteFaults, a_failed_write_reports_the_reason_and_keeps_the_old_file)
{
    const InjectedFault& fault = GetParam();
    const std::string path = file("时间价位轮中轮重要节点.txt");
    xhc::writeFileAtomic(path, "1=old\r\n2=old\r\n");
    xhc::failFileWritesForTesting(fault.error, fault.bytesWritten);
    try {
        xhc::writeNodeTable(path, {{1, "new"}, {2, std::string(100000, 'x')}});
        FAIL() << "the write did not fail";
    } catch (const xhc::FileError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(path), std::string::npos) << what;
        EXPECT_NE(what.find(fault.message), std::string::npos) << what;
    }
    EXPECT_EQ(readAll(path), "1=old\r\n2=old\r\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"时间价位轮中轮重要节点.txt"});

    xhc::failFileWritesForTesting(0);
    xhc::writeNodeTable(path, {{1, "new"}});
    EXPECT_EQ(readAll(path), "1=new\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    , InjectedWriteFaults,
    testing::Values(InjectedFault{"disk_full_at_once", ENOSPC, 1, "No space left on device"},
                    InjectedFault{"disk_full_half_way", ENOSPC, 50000, "No space left on device"},
                    InjectedFault{"read_only_disk", EROFS, 0, "Read-only file system"},
                    InjectedFault{"no_permission", EACCES, 0, "Permission denied"},
                    InjectedFault{"input_output_error", EIO, 7, "Input/output error"}),
    [](const testing::TestParamInfo<InjectedFault>& info) { return info.param.name; });

TEST_F(FileFaults, a_folder_in_the_place_of_the_file_is_reported_and_left_alone)
{
    fs::create_directory(dir_ / "设置.ini");
    fs::create_directory(dir_ / "设置.ini" / "inside");
    EXPECT_THROW(xhc::writeFileAtomic(file("设置.ini"), "[a]\r\n"), xhc::FileError);
    EXPECT_TRUE(fs::is_directory(dir_ / "设置.ini" / "inside"));
    EXPECT_EQ(entries(), std::vector<std::string>{"设置.ini"});
    try {
        xhc::readFileBytes(file("设置.ini"));
        FAIL() << "a folder was read as a file";
    } catch (const xhc::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("Is a directory"), std::string::npos) << e.what();
    }
}

TEST_F(FileFaults, a_missing_folder_is_reported)
{
    EXPECT_THROW(xhc::writeFileAtomic(file("gone/t.txt"), "x"), xhc::FileError);
    EXPECT_THROW(xhc::readFileBytes(file("gone/t.txt")), xhc::FileError);
    EXPECT_TRUE(entries().empty());
}

TEST_F(FileFaults, a_read_only_folder_keeps_its_file_and_is_reported)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser; the injected faults cover it";
    const std::string path = file("shichang");
    xhc::writeFileAtomic(path, "上证指数\r\n");
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(xhc::writeFileAtomic(path, "x\r\n"), xhc::FileError);
    EXPECT_EQ(readAll(path), "上证指数\r\n");
}

TEST_F(FileFaults, an_unreadable_file_is_reported)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    const std::string path = file("shichang99d");
    xhc::writeFileAtomic(path, "伦敦金\r\n");
    fs::permissions(path, fs::perms::none);
    EXPECT_THROW(xhc::readFileBytes(path), xhc::FileError);
}

TEST_F(FileFaults, clearing_snapshots_removes_bitmaps_but_not_folders_of_the_same_name)
{
    std::ofstream(dir_ / "0.bmp") << "BM";
    std::ofstream(dir_ / "20.bmp") << "BM";
    std::ofstream(dir_ / "21.bmp") << "BM";
    fs::create_directory(dir_ / "3.bmp");
    xhc::removeSnapshotFiles(dir_.string());
    EXPECT_EQ(entries(), (std::vector<std::string>{"21.bmp", "3.bmp"}));
}

// A list written on a Chinese Windows system holds "欧元€" as GBK (C5 B7 D4 AA 80). The
// program must read back what it writes: the euro sign is 0x80 in GBK, which GB18030 refuses.
TEST_F(FileFaults, a_gbk_list_with_a_euro_sign_reads_back_after_it_is_written)
{
    const std::string path = file("shichang");
    std::ofstream(path, std::ios::binary) << "\xC9\xCF\xD6\xA4\xD6\xB8\xCA\xFD\r\n";  // 上证指数
    std::optional<xhc::ListText> list = xhc::readListFile(path);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->encoding, xhc::TextEncoding::Gbk);
    list->lines.push_back("欧元€");
    xhc::writeListFile(path, *list);
    EXPECT_EQ(readAll(path), "\xC9\xCF\xD6\xA4\xD6\xB8\xCA\xFD\r\n\xC5\xB7\xD4\xAA\x80\r\n");

    const std::optional<xhc::ListText> again = xhc::readListFile(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->lines, (std::vector<std::string>{"上证指数", "欧元€"}));
}

}  // namespace
