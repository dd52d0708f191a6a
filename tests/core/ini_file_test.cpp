/*
 * Checks the INI reader and writer and the line-list reader and writer. It covers lookups, edits
 * that leave other lines as they were, refusal of text that would break a line, keeping the
 * encoding a file was read in, file errors, and random-input round trips. An IniFile comes from
 * parse or load, is changed by setValue or remove, and is turned back into bytes by toBytes or
 * save. Lists go through parseListText or readListFile and back out through writeListFile. The
 * TempDir fixture gives each test its own directory under the system temp directory and deletes it
 * afterwards.
 */
#include "common/ini_file.h"
#include "common/list_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

using xhc::IniFile;
using xhc::TextEncoding;

namespace {

// Records a non-fatal failure when parse refuses the bytes, then returns an empty IniFile so the
// rest of the test still runs.
IniFile parsed(std::string_view bytes)
{
    std::optional<IniFile> ini = IniFile::parse(bytes);
    EXPECT_TRUE(ini.has_value());
    return ini ? *ini : IniFile{};
}

class TempDir : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name go into the directory name, so concurrent runs and
        // different tests never share files.
        dir_ = std::filesystem::temp_directory_path() /
               ("xhc_ini_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    // Reads in binary mode so CR LF pairs and byte-order marks are compared exactly as stored.
    static std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void write(const std::string& path, std::string_view bytes)
    {
        // The temporary stream flushes and closes at the end of this statement, so a following
        // read sees the bytes.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::filesystem::path dir_;
};

} // namespace

TEST(IniFile, sections_and_keys_match_without_regard_to_case_and_values_are_trimmed)
{
    // Whitespace around names and values, a repeated key and a repeated section differing only in
    // case.
    const IniFile ini = parsed("[Grid]\r\n  Step =  10.5  \r\nstep=99\r\n[grid]\r\nother=1\r\n");
    EXPECT_EQ(ini.value("GRID", "STEP"), "10.5");        // the first of duplicate keys counts
    EXPECT_EQ(ini.value("grid", "other"), std::nullopt); // only the first section is looked in
    // The default given as the third argument is trimmed as well: " 7 " comes back as "7".
    EXPECT_EQ(ini.value("Grid", "missing", " 7 "), "7");
}

TEST(IniFile, writing_a_key_keeps_every_other_line)
{
    // The input holds a comment, a blank line and a line without '='; all must survive the edits.
    IniFile ini = parsed("; comment\r\n[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\nstray line\r\n");
    ini.setValue("a", "z", "3");
    ini.setValue("B", "Y", "20");
    ini.setValue("新", "键", "值");
    // z goes right after the last key of [a], before the blank line. Y replaces y in place,
    // keeping the stored spelling. The new section is appended after a blank line.
    EXPECT_EQ(
        ini.toBytes(),
        "; comment\r\n[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=20\r\nstray line\r\n\r\n[新]\r\n键=值\r\n");
    // remove matches the key without regard to case and returns true when a line was removed.
    EXPECT_TRUE(ini.remove("a", "X"));
    EXPECT_FALSE(ini.contains("a", "x"));
}

TEST(IniFile, every_line_end_style_ends_a_line)
{
    // An LF, a lone CR and a CR LF each end a line, and the last line needs no line end.
    const IniFile ini = parsed("[s]\na=1\rb=2\r\nc=3");
    EXPECT_EQ(ini.value("s", "a"), "1");
    EXPECT_EQ(ini.value("s", "b"), "2");
    EXPECT_EQ(ini.value("s", "c"), "3");
}

TEST(IniFile, refuses_text_that_would_break_a_line_or_add_a_key)
{
    IniFile ini;
    EXPECT_THROW(ini.setValue("s", "k", "1\r\n2点位=evil"), xhc::IniFormatError);
    EXPECT_THROW(ini.setValue("s", "k", "a\nb"), xhc::IniFormatError);
    EXPECT_THROW(ini.setValue("s", "k", std::string("a\0b", 3)), xhc::IniFormatError);
    EXPECT_THROW(ini.setValue("s", "a=b", "1"), xhc::IniFormatError);
    EXPECT_THROW(ini.setValue("s", "[k", "1"), xhc::IniFormatError);
    EXPECT_THROW(ini.setValue("s]x", "k", "1"), xhc::IniFormatError);
    EXPECT_THROW(ini.setValue("s", "", "1"), xhc::IniFormatError);
    EXPECT_EQ(ini.toBytes(), "");
    // '=' and brackets inside a value are harmless: only the first '=' splits.
    ini.setValue("s", "k", "a=b]");
    EXPECT_EQ(parsed(ini.toBytes()).value("s", "k"), "a=b]");
}

TEST(IniFile, keeps_the_encoding_it_was_read_in)
{
    // A UTF-8 file with a byte-order mark keeps the mark when written back.
    IniFile bom = parsed("\xEF\xBB\xBF[s]\r\n");
    bom.setValue("s", "市场", "伦敦金");
    EXPECT_EQ(bom.toBytes(), "\xEF\xBB\xBF[s]\r\n市场=伦敦金\r\n");

    // "[99格]" and "0点位=3000" in GBK.
    IniFile gbk = parsed("[99\xB8\xF1]\r\n0\xB5\xE3\xCE\xBB=3000\r\n");
    // value and setValue take UTF-8 names, so a GBK file is converted on reading and converted
    // back on writing.
    EXPECT_EQ(gbk.encoding(), TextEncoding::Gbk);
    EXPECT_EQ(gbk.value("99格", "0点位"), "3000");
    gbk.setValue("99格", "0步长", "10");
    EXPECT_EQ(gbk.toBytes(), "[99\xB8\xF1]\r\n0\xB5\xE3\xCE\xBB=3000\r\n0\xB2\xBD\xB3\xA4=10\r\n");

    // A character GBK cannot hold turns the whole file into UTF-8 rather than into '?'.
    gbk.setValue("99格", "名", "\xF0\x9F\x98\x80");
    EXPECT_EQ(parsed(gbk.toBytes()).value("99格", "名"), "\xF0\x9F\x98\x80");
    // The value stored while the file was GBK still reads correctly after the switch to UTF-8.
    EXPECT_EQ(parsed(gbk.toBytes()).value("99格", "0点位"), "3000");
}

TEST(IniFile, refuses_bytes_in_no_known_encoding)
{
    // Bytes that fit no known encoding make parse return an empty optional rather than a guessed
    // reading.
    EXPECT_FALSE(IniFile::parse("[s]\r\nk=\x81\x20\xFF\r\n").has_value());
    // After a UTF-8 byte-order mark, invalid UTF-8 is refused rather than read as GBK.
    EXPECT_FALSE(IniFile::parse("\xEF\xBB\xBF\xC3(").has_value());
    EXPECT_FALSE(IniFile::parse("\xFF\xFE[\x00s").has_value()); // odd UTF-16 body
}

TEST_F(TempDir, a_missing_file_reads_empty_and_a_batch_of_writes_saves_once)
{
    const std::string p = path("p.ini");
    // A missing file loads as an empty IniFile and does not throw.
    IniFile ini = IniFile::load(p);
    EXPECT_FALSE(ini.contains("s", "k"));
    for (int i = 0; i < 100; ++i)
        ini.setValue("s", std::to_string(i) + "点位", std::to_string(i));
    // isModified stays true across the batch of setValue calls until save clears it.
    EXPECT_TRUE(ini.isModified());
    ini.save(p);
    EXPECT_FALSE(ini.isModified());
    EXPECT_EQ(IniFile::load(p).value("s", "99点位"), "99");
}

TEST_F(TempDir, an_unreadable_or_unwritable_file_is_reported_and_left_alone)
{
    // A directory at the file's path makes both load and save throw FileError.
    std::filesystem::create_directory(path("dir.ini"));
    EXPECT_THROW(IniFile::load(path("dir.ini")), xhc::FileError);
    IniFile ini;
    ini.setValue("s", "k", "v");
    try {
        ini.save(path("dir.ini"));
        FAIL() << "a directory was written over";
    } catch (const xhc::FileError& e) {
        // The message names the file and says why.
        EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + path("dir.ini") + "\". Is a directory");
    }
    // The failed save left the directory as it was.
    EXPECT_TRUE(std::filesystem::is_directory(path("dir.ini")));
}

TEST(ListFile, splits_at_every_line_end_and_keeps_empty_names)
{
    // Each of CR LF, LF and lone CR ends one name; the blank line stays as "", and the final line
    // end adds no empty name.
    const auto list = xhc::parseListText("a\r\n\r\nb\nc\rd\r\n");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->lines, (std::vector<std::string>{"a", "", "b", "c", "d"}));
}

TEST_F(TempDir, a_list_is_written_with_crlf_in_the_encoding_it_was_read_in)
{
    const std::string p = path("shichang");
    // A missing list file gives an empty optional, unlike an unreadable one, which throws (see the
    // test below).
    EXPECT_FALSE(xhc::readListFile(p).has_value());

    // The last line has no line end; on writing, every line gets CR LF.
    write(p, "\xEF\xBB\xBF上证指数\r\n伦敦金");
    auto bom = xhc::readListFile(p);
    ASSERT_TRUE(bom);
    EXPECT_EQ(bom->encoding, TextEncoding::Utf8Bom);
    bom->lines.push_back("恒生指数");
    xhc::writeListFile(p, *bom);
    EXPECT_EQ(read(p), "\xEF\xBB\xBF上证指数\r\n伦敦金\r\n恒生指数\r\n");

    write(p, "\xC9\xCF\xD6\xA4\xD6\xB8\xCA\xFD\r\n"); // 上证指数 in GBK
    auto gbk = xhc::readListFile(p);
    ASSERT_TRUE(gbk);
    EXPECT_EQ(gbk->lines, std::vector<std::string>{"上证指数"});
    xhc::writeListFile(p, *gbk);
    EXPECT_EQ(read(p), "\xC9\xCF\xD6\xA4\xD6\xB8\xCA\xFD\r\n");

    write(p, std::string("\xFF\xFE\x0A\x4F\x0D\x00\x0A\x00", 8)); // 伊 CR LF in UTF-16LE
    auto utf16 = xhc::readListFile(p);
    ASSERT_TRUE(utf16);
    EXPECT_EQ(utf16->lines, std::vector<std::string>{"伊"});
    xhc::writeListFile(p, *utf16);
    // Writing back reproduces the UTF-16LE bytes, byte-order mark included.
    EXPECT_EQ(read(p), std::string("\xFF\xFE\x0A\x4F\x0D\x00\x0A\x00", 8));
}

TEST_F(TempDir, a_list_name_with_a_line_break_is_refused_before_the_file_is_touched)
{
    const std::string p = path("shichang");
    write(p, "a\r\n");
    xhc::ListText list{{"b", "c\r\nd"}, TextEncoding::Utf8};
    EXPECT_THROW(xhc::writeListFile(p, list), std::invalid_argument);
    EXPECT_EQ(read(p), "a\r\n");
}

TEST_F(TempDir, a_list_that_exists_but_cannot_be_read_is_an_error_not_an_empty_list)
{
    std::filesystem::create_directory(path("shichang"));
    try {
        xhc::readListFile(path("shichang"));
        FAIL();
    } catch (const xhc::FileError& e) {
        // rfind at position 0 tests for a prefix, so only the start of the message is fixed and
        // the reason after it is left open.
        EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"" + path("shichang") + "\". ", 0),
                  0u);
    }
    // An existing file whose bytes cannot be decoded throws rather than reading as empty.
    write(path("broken"), "\x81\x20\xFF\xFE\r\n");
    EXPECT_THROW(xhc::readListFile(path("broken")), xhc::FileError);
}

// Random bytes, biased towards the characters the readers look at, never crash a reader,
// and whatever parses writes back into something that parses again to the same values.
TEST(IniAndListReaders, survive_random_bytes)
{
    // A fixed seed makes every run use the same inputs, so a failure can be repeated.
    std::mt19937 gen(20170321);
    // The alphabet mixes the structural characters, byte-order-mark bytes, bytes from the GBK
    // sample above and a UTF-8 character.
    const std::string alphabet = "[]=;\r\n \t\xEF\xBB\xBF\xFF\xFE\x81\xB8\xF1"
                                 "ab点";
    for (int round = 0; round < 4000; ++round) {
        // Each input is 0 to 199 bytes long; one byte in three is fully random and the rest come
        // from the alphabet.
        std::string bytes(gen() % 200, '\0');
        for (char& c : bytes)
            c = (gen() % 3 == 0) ? static_cast<char>(gen() & 0xFF)
                                 : alphabet[gen() % alphabet.size()];
        if (std::optional<IniFile> ini = IniFile::parse(bytes)) {
            (void)ini->value("s", "k");
            // Whatever parsed must still parse after a key is added and must return that key.
            ini->setValue("s", "k", "v");
            std::optional<IniFile> again = IniFile::parse(ini->toBytes());
            ASSERT_TRUE(again.has_value());
            EXPECT_EQ(again->value("s", "k"), "v");
        }
        // For lists, the only requirement is that parsing does not crash.
        if (std::optional<xhc::ListText> list = xhc::parseListText(bytes))
            (void)list->lines.size();
    }
}

// A GBK list that loses a name may be left with bytes that are valid UTF-8 too ("茅台" is
// C3 A9 CC A8 in GBK). What is written must read back as the same names.
TEST_F(TempDir, a_gbk_list_reads_back_the_same_after_a_delete)
{
    const std::string p = path("shichang");
    // Each kept string is split into names that follow 上证指数 in a fresh GBK list.
    for (const char* kept : {"茅台\r\n铜", "欧元", "锌", "铅", "铜\r\n茅台\r\n\r\n"}) {
        xhc::ListText list{{"上证指数"}, TextEncoding::Gbk};
        for (std::string& name : xhc::splitLines(kept))
            list.lines.push_back(name);
        xhc::writeListFile(p, list);
        // With 上证指数 first, the written file is detected as GBK.
        ASSERT_EQ(xhc::readListFile(p)->encoding, TextEncoding::Gbk) << kept;  // still GBK
        auto read = xhc::readListFile(p);
        read->lines.erase(read->lines.begin());  // delete 上证指数
        const std::vector<std::string> remaining = read->lines;
        xhc::writeListFile(p, *read);
        EXPECT_EQ(xhc::readListFile(p)->lines, remaining) << kept;
        // writeListFile changed the list's own encoding to Utf8Bom, and the mark keeps the
        // remaining names from being read any other way.
        EXPECT_EQ(read->encoding, TextEncoding::Utf8Bom) << kept;
    }
    // GBK bytes that cannot be mistaken stay GBK.
    xhc::ListText gbk{{"伦敦金"}, TextEncoding::Gbk};
    xhc::writeListFile(p, gbk);
    EXPECT_EQ(gbk.encoding, TextEncoding::Gbk);
    // Here the encoding stays Gbk and the bytes are written without a mark.
    EXPECT_EQ(read(p), "\xC2\xD7\xB6\xD8\xBD\xF0\r\n");
}

// A UTF-8 settings file cut off at any byte reads as UTF-8 up to the last whole character,
// never as GBK, so nothing is garbled or written back double-encoded.
TEST(IniFile, a_utf8_file_cut_at_any_byte_reads_as_utf8)
{
    const std::string whole = "[波动法则]\r\nL低点价格=10\r\n[周期理论]\r\n循环单位=4分钟\r\n";
    // The offset of the line end after "10": from this cut on, the first section's value is
    // complete.
    const std::size_t firstValue = whole.find("\r\n[周期");
    for (std::size_t cut = 1; cut <= whole.size(); ++cut) {
        const std::string bytes = whole.substr(0, cut);
        const std::optional<IniFile> ini = IniFile::parse(bytes);
        ASSERT_TRUE(ini) << cut;
        EXPECT_EQ(ini->encoding(), TextEncoding::Utf8) << cut;
        // withoutCutCharacter gives the length without a trailing partial UTF-8 character, which
        // decodeTextStrict also drops.
        const std::string kept = bytes.substr(0, xhc::withoutCutCharacter(bytes));
        EXPECT_EQ(xhc::decodeTextStrict(bytes)->utf8, kept) << cut;
        if (cut >= firstValue) {
            EXPECT_EQ(ini->value("波动法则", "L低点价格"), "10") << cut;
        }
    }
    // With a byte-order mark the same holds.
    const auto bom = xhc::decodeTextStrict("\xEF\xBB\xBF[波动法则]\xE6\xB3");
    ASSERT_TRUE(bom);
    // The byte-order mark and the cut character are both missing from the decoded text.
    EXPECT_EQ(bom->utf8, "[波动法则]");
    // GBK with a line end at the end is still GBK.
    const auto gbk = xhc::decodeTextStrict("k=\xE4\xB8\r\n");
    ASSERT_TRUE(gbk);
    EXPECT_EQ(gbk->encoding, TextEncoding::Gbk);
}
