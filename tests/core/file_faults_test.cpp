// Files that cannot be written or read: every failure is a FileError with a message naming the
// file and the reason, and whatever was on disk before stays whole.
#include "annotate/snapshot_history.h"
#include "common/list_file.h"
#include "common/node_table.h"
#include "common/text_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Reads the raw bytes; a file that cannot be opened gives an empty string.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FileFaults : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the XXXXXX in this writable array with a unique suffix and creates the
        // folder.
        char pattern[] = "/tmp/xhc_file_faults_XXXXXX";
        dir_ = ::mkdtemp(pattern);
    }
    void TearDown() override
    {
        // Clears any injected fault so later tests write normally, and gives the owner full rights
        // again, because a test that made the folder read-only would otherwise block remove_all.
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
    // The name field becomes the instance's name through the lambda at the instantiation, and
    // message is the system text the FileError must contain.
    const char* message;  // what the FileError says after the file name
};

class InjectedWriteFaults : public FileFaults, public testing::WithParamInterface<InjectedFault> {};

TEST_P(InjectedWriteFaults, a_failed_write_reports_the_reason_and_keeps_the_old_file)
{
    const InjectedFault& fault = GetParam();
    const std::string path = file("时间价位轮中轮重要节点.txt");
    // The old content is written before the fault is armed, so only the write under test fails.
    xhc::writeFileAtomic(path, "1=old\r\n2=old\r\n");
    xhc::failFileWritesForTesting(fault.error, fault.bytesWritten);
    try {
        // The second entry is 100000 bytes, so even the 50000-byte case fails partway through the
        // data.
        xhc::writeNodeTable(path, {{1, "new"}, {2, std::string(100000, 'x')}});
        FAIL() << "the write did not fail";
    } catch (const xhc::FileError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(path), std::string::npos) << what;
        EXPECT_NE(what.find(fault.message), std::string::npos) << what;
    }
    // The old bytes are intact and no temporary file remains beside them, so the failed write left
    // nothing visible.
    EXPECT_EQ(readAll(path), "1=old\r\n2=old\r\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"时间价位轮中轮重要节点.txt"});

    xhc::failFileWritesForTesting(0);
    // Once the fault is disarmed the same call succeeds, so the failure left nothing in the way.
    xhc::writeNodeTable(path, {{1, "new"}});
    EXPECT_EQ(readAll(path), "1=new\r\n");
}

// The empty first argument gives no prefix, so the instances are named by their name field alone.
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
    // The folder has contents, so replacing it with a file would destroy what is inside.
    fs::create_directory(dir_ / "设置.ini" / "inside");
    EXPECT_THROW(xhc::writeFileAtomic(file("设置.ini"), "[a]\r\n"), xhc::FileError);
    EXPECT_TRUE(fs::is_directory(dir_ / "设置.ini" / "inside"));
    EXPECT_EQ(entries(), std::vector<std::string>{"设置.ini"});
    try {
        // Reading it also fails, and the message carries the system's "Is a directory" text.
        xhc::readFileBytes(file("设置.ini"));
        FAIL() << "a folder was read as a file";
    } catch (const xhc::FileError& e) {
        EXPECT_NE(std::string(e.what()).find("Is a directory"), std::string::npos) << e.what();
    }
}

TEST_F(FileFaults, a_missing_folder_is_reported)
{
    // A parent folder that does not exist is not created by a write, and a read of it fails too.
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
    // With read and search rights only, nothing new can be created in the folder, so the
    // replacement fails and the old file stays.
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
    // With no permission bits at all, opening the file for reading fails.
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
    // Of the three files only 21.bmp survives, and the folder 3.bmp is skipped even though its
    // name looks like a snapshot.
    EXPECT_EQ(entries(), (std::vector<std::string>{"21.bmp", "3.bmp"}));
}

// A list written on a Chinese Windows system holds "欧元€" as GBK (C5 B7 D4 AA 80). The
// program must read back what it writes: the euro sign is 0x80 in GBK, which GB18030 refuses.
TEST_F(FileFaults, a_gbk_list_with_a_euro_sign_reads_back_after_it_is_written)
{
    const std::string path = file("shichang");
    std::ofstream(path, std::ios::binary) << "\xC9\xCF\xD6\xA4\xD6\xB8\xCA\xFD\r\n";  // 上证指数
    // readListFile reports the encoding it found, and the write below goes back out in that same
    // encoding.
    std::optional<xhc::ListText> list = xhc::readListFile(path);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->encoding, xhc::TextEncoding::Gbk);
    list->lines.push_back("欧元€");
    xhc::writeListFile(path, *list);
    EXPECT_EQ(readAll(path), "\xC9\xCF\xD6\xA4\xD6\xB8\xCA\xFD\r\n\xC5\xB7\xD4\xAA\x80\r\n");

    // Reading back gives UTF-8 lines again, euro sign included.
    const std::optional<xhc::ListText> again = xhc::readListFile(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->lines, (std::vector<std::string>{"上证指数", "欧元€"}));
}

// What a write replaces. A link leads to the file that is replaced; the link stays a link.
TEST_F(FileFaults, a_link_is_followed_and_the_file_it_names_is_replaced)
{
    fs::create_directory(dir_ / "shared");
    std::ofstream(dir_ / "shared" / "设置.ini") << "[old]\r\n";
    // The link target is relative, so it resolves from the link's own folder.
    fs::create_symlink("shared/设置.ini", dir_ / "设置.ini");
    xhc::writeFileAtomic(file("设置.ini"), "[new]\r\n");
    EXPECT_TRUE(fs::is_symlink(dir_ / "设置.ini"));
    EXPECT_EQ(readAll(dir_ / "shared" / "设置.ini"), "[new]\r\n");
    // Only the folder and the link remain, so no temporary file was left beside the link.
    EXPECT_EQ(entries(), (std::vector<std::string>{"shared", "设置.ini"}));

    // A link to a file still to be made makes that file.
    fs::create_symlink("shared/later.txt", dir_ / "later.txt");
    xhc::writeFileAtomic(file("later.txt"), "x");
    EXPECT_TRUE(fs::is_symlink(dir_ / "later.txt"));
    EXPECT_EQ(readAll(dir_ / "shared" / "later.txt"), "x");
}

TEST_F(FileFaults, a_link_to_a_folder_is_refused_and_stays)
{
    // A write through a link to a folder must fail and leave both the link and the folder as they
    // were.
    fs::create_directory(dir_ / "folder");
    fs::create_symlink("folder", dir_ / "dirlink");
    EXPECT_THROW(xhc::writeFileAtomic(file("dirlink"), "x"), xhc::FileError);
    EXPECT_TRUE(fs::is_symlink(dir_ / "dirlink"));
    EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
}

TEST_F(FileFaults, a_replaced_file_keeps_its_permissions)
{
    // For each mode the replacement must carry the same bits; access(W_OK) tells whether this
    // process may write the file at all.
    for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0444)}) {
        const std::string path = file("t.txt");
        fs::remove(path);
        std::ofstream(path) << "old";
        fs::permissions(path, mode);
        if (::access(path.c_str(), W_OK) != 0)
            continue;  // 0444 binds a user other than root; refusal is tested below
        xhc::writeFileAtomic(path, "new");
        EXPECT_EQ(fs::status(path).permissions(), mode);
        EXPECT_EQ(readAll(path), "new");
    }
    // A new file gets the usual mode the umask leaves.
    const mode_t mask = ::umask(022);
    xhc::writeFileAtomic(file("fresh.txt"), "x");
    ::umask(mask);
    EXPECT_EQ(fs::status(file("fresh.txt")).permissions(), fs::perms(0644));
}

// Run in a child without privileges, so the check binds when the tests run as root.
TEST_F(FileFaults, a_file_the_user_may_not_write_is_refused_and_left_alone)
{
    const std::string path = file("节点.txt");
    std::ofstream(path) << "old";
    fs::permissions(path, fs::perms(0444));
    fs::permissions(dir_, fs::perms::all);
    // fork confines the privilege drop to the child, so the parent can keep checking the file
    // afterwards.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is dropped before the user, because after setuid a process without privileges
        // can no longer change its group.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        try {
            xhc::writeFileAtomic(path, "new");
        } catch (const xhc::FileError& e) {
            // A pass needs both the system text and error() equal to EACCES.
            const bool named = std::string(e.what()).find("Permission denied") != std::string::npos &&
                               e.error() == EACCES;
            ::_exit(named ? 0 : 2);
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written, 2: wrong message, 3: could not drop root";
    // From the parent's side the content, the 0444 mode and the folder listing are all unchanged.
    EXPECT_EQ(readAll(path), "old");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0444));
    EXPECT_EQ(entries(), std::vector<std::string>{"节点.txt"});
}

TEST_F(FileFaults, a_device_or_a_pipe_is_written_in_place_never_replaced)
{
    xhc::writeFileAtomic("/dev/null", "1=1\r\n");
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    // stat afterwards still shows a character device, so the node was written to rather than
    // renamed over.
    EXPECT_TRUE(S_ISCHR(st.st_mode));

    const std::string fifo = file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Nobody reads: refused at once rather than waited on.
    try {
        xhc::writeFileAtomic(fifo, "x");
        FAIL() << "a pipe without a reader was written";
    } catch (const xhc::FileError& e) {
        // ENXIO is the POSIX result of a non-blocking write-only open of a FIFO that has no
        // reader.
        EXPECT_EQ(e.error(), ENXIO) << e.what();
    }
    std::string got;
    // The reader thread blocks in open until a writer appears, then reads until end of file.
    std::thread reader([&] { got = readAll(fifo); });
    // Up to 500 tries 10 ms apart, about five seconds, because the thread may not have opened its
    // end yet.
    for (int i = 0; i < 500; ++i) {
        try {
            xhc::writeFileAtomic(fifo, "1=1\r\n");
            break;
        } catch (const xhc::FileError&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));  // reader not there yet
        }
    }
    reader.join();
    EXPECT_EQ(got, "1=1\r\n");
    // The path is still a FIFO and was not replaced by a regular file.
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
}

// Temporary files: made exclusively under an unguessable name, so links planted on every
// name of the old scheme ("<file>.tmpN") lead nowhere; a name at the length limit works.
TEST_F(FileFaults, planted_links_never_redirect_the_temporary_file)
{
    std::ofstream(dir_ / "victim") << "keep";
    // Links out.txt.tmp0 through out.txt.tmp999 all point at victim, so a temporary opened through
    // any of them would overwrite it.
    for (int n = 0; n < 1000; ++n)
        fs::create_symlink(dir_ / "victim", dir_ / ("out.txt.tmp" + std::to_string(n)));
    xhc::writeFileAtomic(file("out.txt"), "table");
    EXPECT_EQ(readAll(dir_ / "victim"), "keep");
    EXPECT_EQ(readAll(dir_ / "out.txt"), "table");
    // 1000 links plus victim and out.txt: nothing else was left behind.
    EXPECT_EQ(entries().size(), 1002u);  // victim, out.txt and the links

    // Each 节 is three UTF-8 bytes, so 80 of them make exactly 240 bytes and 85 make 255, with no
    // padding needed. Appending to a 255-byte name would pass the usual 255-byte limit of Linux
    // file names, yet the write must still succeed.
    for (const std::size_t length : {std::size_t(240), std::size_t(255)}) {
        std::string name;
        while (name.size() + 3 <= length)
            name += "节";
        name.append(length - name.size(), 'a');
        xhc::writeFileAtomic((dir_ / name).string(), "x");
        EXPECT_EQ(readAll(dir_ / name), "x");
    }
    // The two long names are the only new entries.
    EXPECT_EQ(entries().size(), 1004u);
}

TEST_F(FileFaults, stale_temporaries_of_the_programs_files_are_cleaned_and_nothing_else)
{
    const std::vector<std::string> ours = {"设置.ini", "shichang"};
    for (const char* name : {"设置.ini.tmp123456", "设置.ini.tmpAb3xY9", "shichang.tmp7",
                             "设置.ini.tmp12345678", "shichang.tmpx", "other.ini.tmpAb3xY9",
                             "设置.ini", "shichang"})
        std::ofstream(dir_ / name) << "x";
    fs::create_directory(dir_ / "shichang.tmp000001");
    // Three entries are removed: 设置.ini.tmp123456, 设置.ini.tmpAb3xY9 and shichang.tmp7. An
    // eight-character suffix, shichang.tmpx, a temporary of a file not in ours and the folder
    // shichang.tmp000001 all stay.
    EXPECT_EQ(xhc::removeStaleTemporaries(dir_.string(), ours), 3);
    EXPECT_EQ(entries(), (std::vector<std::string>{"other.ini.tmpAb3xY9", "shichang",
                                                   "shichang.tmp000001", "shichang.tmpx",
                                                   "设置.ini", "设置.ini.tmp12345678"}));
}

// Readers take regular files under a size limit only, and never wait on a pipe.
TEST_F(FileFaults, a_pipe_a_device_or_an_oversized_file_is_refused_by_every_reader)
{
    // One trap per reader: a FIFO under a list name, a link to an endless device, and a file one
    // byte over kMaxListBytes.
    ASSERT_EQ(::mkfifo(file("shichang").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir_ / "Saveshichangcans.ini");
    std::ofstream(dir_ / "shichang99d") << std::string(xhc::kMaxListBytes + 1, 'a');
    const auto refused = [](auto read, int error) {
        try {
            read();
            ADD_FAILURE() << "read";
        } catch (const xhc::FileError& e) {
            EXPECT_EQ(e.error(), error) << e.what();
        }
    };
    // Files that are not regular fail with EINVAL, rather than waiting on the pipe or reading
    // /dev/zero without end.
    refused([&] { xhc::readListFile(file("shichang")); }, EINVAL);
    refused([&] { xhc::readFileBytes(file("Saveshichangcans.ini")); }, EINVAL);
    // The size limit applies to list reading only; readFileBytes reads the same file in full.
    refused([&] { xhc::readListFile(file("shichang99d")); }, EFBIG);
    EXPECT_EQ(xhc::readFileBytes(file("shichang99d")).size(), xhc::kMaxListBytes + 1);
}

TEST(FileErrorText, says_why_in_chinese_and_keeps_the_system_text)
{
    // A FileError carries the system message, the action, the path and the errno. fileErrorText
    // builds the Chinese sentence from the action and path, and keeps the system text in
    // parentheses.
    const xhc::FileError full("Unable to write to /x/设置.ini. No space left on device",
                              xhc::FileError::Action::Write, "/x/设置.ini", ENOSPC);
    EXPECT_EQ(xhc::fileErrorText(full),
              "无法写入文件 \"/x/设置.ini\"：磁盘空间不足 (No space left on device)");
    // An errno with no Chinese reason falls back to the strerror text alone.
    EXPECT_EQ(xhc::errorReasonText(ENOTSUP), std::strerror(ENOTSUP));
    // The limit counts bytes, and the ellipsis comes after the limit: 80 bytes of x plus "…".
    EXPECT_EQ(xhc::excerpt(std::string(100000, 'x'), 80), std::string(80, 'x') + "…");
    // 价 is three bytes, so a four-byte limit holds exactly one character.
    EXPECT_EQ(xhc::excerpt("价价价", 4), "价…");  // never cut inside a character
    EXPECT_EQ(xhc::excerpt("short"), "short");
}

}  // namespace
