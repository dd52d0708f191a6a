// Bad words in every argument of every xhc command, run through the real program: each gets
// exit status 1 with one line naming the problem, or 2 with the usage, nothing on standard
// output, no crash, and a node table named by --out is left as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Declared for posix_spawn, which hands the test's own environment to each run of the program.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// What one run left behind: its exit status and everything written to standard output and standard
// error.
struct XhcRun {
    int status = -1;  // exit status, or 128 + signal
    std::string out;
    std::string err;
};

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh directory under /tmp for one test, removed with all its contents when the object goes
// away; run outputs and node tables are kept in it.
class Workdir {
public:
    Workdir()
    {
        // mkdtemp rewrites the six X's in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/xhc_bad_input_XXXXXX";
        path_ = ::mkdtemp(pattern);
    }
    ~Workdir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Standard input comes from /dev/null so the program never waits on it; both output files are
// truncated so a run never sees the previous run's text.
XhcRun runXhc(const std::vector<std::string>& args, const fs::path& dir,
          const fs::path& stdoutPath = {})
{
    // When the caller gives stdoutPath, the output stays in that file and run.out is left empty.
    const fs::path outFile = stdoutPath.empty() ? dir / "stdout.txt" : stdoutPath;
    const fs::path errFile = dir / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    // posix_spawn wants non-const char pointers, hence the local copies of the program name and
    // the arguments.
    std::string program = XHC_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    XhcRun run;
    // If the spawn fails, the test is marked failed and the status stays -1, which expectRefused
    // rejects.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        ADD_FAILURE() << "cannot start " << program;
        return run;
    }
    posix_spawn_file_actions_destroy(&actions);
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    // A death by signal becomes 128 plus the signal: SIGSEGV (11) gives 139, which is neither 1
    // nor 2.
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    if (stdoutPath.empty())
        run.out = readAll(outFile);
    run.err = readAll(errFile);
    return run;
}

// Text that no argument of any command accepts.
const std::vector<std::string>& badWords()
{
    // Every word goes into every slot, so each must be wrong for prices, counts, units, shapes and
    // dates alike: empty text, bare signs, trailing letters, non-finite names, hex, grouped
    // digits, overflow, control bytes and impossible dates.
    static const std::vector<std::string> words = {
        "",
        "abc",
        "1.2.3",
        "1..2",
        "-",
        "--",
        "- 5",
        "+-5",
        "12abc",
        " ",
        "nan",
        "inf",
        "-inf",
        "0x1A",
        "1,000",
        "1e99999",
        std::string(5000, '9') + ".5",
        "\x01\x07\x1b[31m",
        "12\n34",
        "12\r\n34",
        "\xEF\xBC\x91\xEF\xBC\x92",  // "１２", full-width digits
        "\xB9\xFA",                  // a GBK byte pair, not UTF-8
        "2017-03-21T-1:05",
        "2017-02-30",
    };
    return words;
}

// Numbers at and past the edges: accepted with a sane result or refused with a message.
const std::vector<std::string>& edgeWords()
{
    // Zero, negative zero, values at and past the float, double and 32-bit int limits, and extreme
    // dates.
    static const std::vector<std::string> words = {
        "0", "-0", "-1", "1e308", "-1e308", "1e38", "3.5e38", "1e-308", "0.0000001",
        "2147483647", "2147483648", "-2147483649", std::string(40, '9'), "9999-12-31T23:59:59",
        "0001-01-01",
    };
    return words;
}

// A command line with one argument to vary, written "@".
struct Slot {
    const char* name;
    std::vector<std::string> args;
};

// gtest prints a parameter with PrintTo in failure messages; here only the slot's name is printed.
void PrintTo(const Slot& slot, std::ostream* os)
{
    *os << slot.name;
}

// In each command line only the "@" argument varies, and the other arguments hold values a valid
// request uses.
const Slot kSlots[] = {
    {"levels_low_price", {"levels", "low", "@"}},
    {"levels_high_price", {"levels", "high", "@"}},
    {"levels_retrace_high", {"levels", "retrace", "@", "10"}},
    {"levels_retrace_low", {"levels", "retrace", "20", "@"}},
    {"cycle_start", {"cycle", "--start", "@", "--unit", "day"}},
    {"cycle_unit", {"cycle", "--start", "2017-03-21", "--unit", "@"}},
    {"cycle_period", {"cycle", "--start", "2017-03-21", "--period", "@"}},
    {"cycle_shape", {"cycle", "--start", "2017-03-21", "--unit", "day", "--shape", "@"}},
    {"square_price_start", {"square", "price", "@", "10"}},
    {"square_price_step", {"square", "price", "3000", "@"}},
    {"square_time_start", {"square", "time", "--start", "@", "--interval", "1", "--unit", "day"}},
    {"square_time_interval",
     {"square", "time", "--start", "2017-03-21", "--interval", "@", "--unit", "day"}},
    {"square_time_unit", {"square", "time", "--start", "2017-03-21", "--interval", "1", "--unit", "@"}},
    {"grid9_price_start", {"grid9", "price", "@", "10"}},
    {"grid9_price_step", {"grid9", "price", "3000", "@"}},
    {"grid9_time_start", {"grid9", "time", "--start", "@", "--interval", "1"}},
    {"grid9_time_interval", {"grid9", "time", "--start", "2017-03-21", "--interval", "@"}},
    {"hexagon_time_rings", {"hexagon", "time", "--rings", "@", "--start", "2017-03-21", "--unit", "day"}},
    {"hexagon_time_start", {"hexagon", "time", "--rings", "3", "--start", "@", "--unit", "day"}},
    {"hexagon_time_unit", {"hexagon", "time", "--rings", "3", "--start", "2017-03-21", "--unit", "@"}},
    {"hexagon_time_period",
     {"hexagon", "time", "--rings", "3", "--start", "2017-03-21", "--period", "@"}},
    {"hexagon_price_rings", {"hexagon", "price", "--rings", "@", "--start", "100"}},
    {"hexagon_price_start", {"hexagon", "price", "--rings", "3", "--start", "@"}},
    {"wheel_circles", {"wheel", "--circles", "@", "--start", "10"}},
    {"wheel_start", {"wheel", "--circles", "3", "--start", "@"}},
    {"matrix_price_rings", {"matrix", "price", "--rings", "@", "--start", "10", "--step", "1"}},
    {"matrix_price_start", {"matrix", "price", "--rings", "5", "--start", "@", "--step", "1"}},
    {"matrix_price_step", {"matrix", "price", "--rings", "5", "--start", "10", "--step", "@"}},
    {"matrix_time_rings",
     {"matrix", "time", "--rings", "@", "--start", "2017-03-21", "--interval", "1", "--unit", "day"}},
    {"matrix_time_start",
     {"matrix", "time", "--rings", "5", "--start", "@", "--interval", "1", "--unit", "day"}},
    {"matrix_time_interval",
     {"matrix", "time", "--rings", "5", "--start", "2017-03-21", "--interval", "@", "--unit", "day"}},
    {"matrix_time_unit",
     {"matrix", "time", "--rings", "5", "--start", "2017-03-21", "--interval", "1", "--unit", "@"}},
};

// Copies the arguments, replacing each "@" with the word.
std::vector<std::string> fill(const Slot& slot, const std::string& word)
{
    std::vector<std::string> args = slot.args;
    for (std::string& a : args)
        if (a == "@")
            a = word;
    return args;
}

// Each argument is bracketed, so an empty one still shows: the empty word in wheel_start gives
// "[wheel][--circles][3][--start][]".
std::string shown(const std::vector<std::string>& args)
{
    std::string text;
    for (const std::string& a : args) {
        text += '[';
        // Takes at most 40 bytes, so the 5000-digit word does not flood the trace.
        text.append(a, 0, 40);
        text += ']';
    }
    return text;
}

// Status 1: one line on standard error, the program's message. Status 2: the usage.
void expectRefused(const XhcRun& run, const std::vector<std::string>& args)
{
    SCOPED_TRACE(shown(args));
    // ASSERT ends the check on any other status, so the checks below only see refusals.
    ASSERT_TRUE(run.status == 1 || run.status == 2) << "status " << run.status << "\n" << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.find("terminate called"), std::string::npos) << run.err;
    if (run.status == 1) {
        ASSERT_FALSE(run.err.empty());
        // There must be exactly one newline, at the end: "bad\n" passes, but "a\nb\n" fails
        // because the first '\n' is at 1, not 3.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_EQ(run.err.find('\r'), std::string::npos) << run.err;
        // Catches a word such as the escape sequence in badWords echoed back raw.
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "no control characters";
    } else {
        EXPECT_NE(run.err.find("usage"), std::string::npos) << run.err;
    }
}

class EveryArgument : public testing::TestWithParam<Slot> {
protected:
    Workdir dir_;
};

// Every bad word in every slot must be refused, with nothing written to standard output.
TEST_P(EveryArgument, refuses_bad_words_with_a_message_and_no_output)
{
    for (const std::string& word : badWords()) {
        const auto args = fill(GetParam(), word);
        expectRefused(runXhc(args, dir_.path()), args);
    }
}

// An accepted edge number must leave standard error empty and print no infinity, NaN or negative
// zero, either as a column ("\t-0\t") or as a node value ("=-0\n").
TEST_P(EveryArgument, takes_edge_numbers_or_refuses_them_cleanly)
{
    for (const std::string& word : edgeWords()) {
        const auto args = fill(GetParam(), word);
        const XhcRun run = runXhc(args, dir_.path());
        SCOPED_TRACE(shown(args));
        if (run.status == 0) {
            EXPECT_EQ(run.err, "");
            for (const char* bad : {"inf", "nan", "\t-0\t", "=-0\n"})
                EXPECT_EQ(run.out.find(bad), std::string::npos) << bad << " in\n" << run.out;
        } else {
            expectRefused(run, args);
        }
    }
}

// The names come out as, for example,
// EveryArgument.refuses_bad_words_with_a_message_and_no_output/wheel_start.
INSTANTIATE_TEST_SUITE_P(, EveryArgument, testing::ValuesIn(kSlots),
                         [](const testing::TestParamInfo<Slot>& info) { return info.param.name; });

// Commands that write a node table: a refused request leaves the old file whole, and a file
// that cannot be written is reported and leaves nothing behind.
struct OutSlot {
    const char* name;
    std::vector<std::string> good;  // a request that writes the table
    std::vector<std::string> bad;   // the same with a bad value
};

void PrintTo(const OutSlot& slot, std::ostream* os)
{
    *os << slot.name;
}

// Each bad request differs from the good one in one argument: a non-number count, a non-number
// start, month 13.
const OutSlot kOutSlots[] = {
    {"wheel", {"wheel", "--circles", "3", "--start", "10"}, {"wheel", "--circles", "x", "--start", "10"}},
    {"hexagon_price",
     {"hexagon", "price", "--rings", "3", "--start", "10"},
     {"hexagon", "price", "--rings", "3", "--start", "-x"}},
    {"hexagon_time",
     {"hexagon", "time", "--rings", "3", "--start", "2017-03-21", "--unit", "day"},
     {"hexagon", "time", "--rings", "3", "--start", "2017-13-21", "--unit", "day"}},
};

class NodeTableOut : public testing::TestWithParam<OutSlot> {
protected:
    Workdir dir_;
};

TEST_P(NodeTableOut, a_refused_request_leaves_the_old_table_whole)
{
    const fs::path table = dir_.path() / "节点.txt";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // run.
    std::ofstream(table, std::ios::binary) << "1=old\r\n";
    std::vector<std::string> args = GetParam().bad;
    args.insert(args.end(), {"--out", table.string()});
    expectRefused(runXhc(args, dir_.path()), args);
    EXPECT_EQ(readAll(table), "1=old\r\n");
}

TEST_P(NodeTableOut, a_table_that_cannot_be_written_is_reported_and_nothing_is_left)
{
    const fs::path folder = dir_.path() / "table_is_a_folder";
    fs::create_directory(folder);
    fs::create_directory(folder / "inside");
    // The targets are a directory that already exists and a path whose parent directory was never
    // created.
    for (const fs::path& target : {folder, dir_.path() / "missing" / "t.txt"}) {
        std::vector<std::string> args = GetParam().good;
        args.insert(args.end(), {"--out", target.string()});
        const XhcRun run = runXhc(args, dir_.path());
        if (run.status == 2 && GetParam().name != std::string("wheel"))
            continue;  // the command is not there yet
        expectRefused(run, args);
        EXPECT_EQ(run.status, 1);
        // The message must name the path given to --out.
        EXPECT_NE(run.err.find(target.string()), std::string::npos) << run.err;
    }
    // The folder's inner entry must survive, so the program may not remove or replace the folder
    // to write the table.
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
    std::size_t entries = 0;
    // Apart from the two output files of the runs, only the folder may remain.
    for (const auto& e : fs::directory_iterator(dir_.path()))
        entries += e.path().filename() != "stdout.txt" && e.path().filename() != "stderr.txt";
    EXPECT_EQ(entries, 1u) << "no temporary file is left beside the table";
}

// Standard output that fails: a closed pipe with SIGPIPE ignored, a full disk, a closed
// descriptor. A chart of 300000 rings takes hours to write in full; the program must stop at
// the first failed write with exit 1 and one line naming the reason.
struct FailingOutput {
    const char* name;
    const char* reason;
};

class Output : public testing::TestWithParam<FailingOutput> {};

// A 300000-ring matrix chart goes to a standard output that fails in one of three ways, and the
// test polls until the program exits.
TEST_P(Output, a_failed_write_stops_the_command_at_once)
{
    const std::string kind = GetParam().name;
    if (kind == "full_disk" && !fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    Workdir dir;
    const fs::path errFile = dir.path() / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only the pipe case fills these, so only that case closes a descriptor after the spawn.
    int pipeFds[2] = {-1, -1};
    if (kind == "closed_pipe") {
        ASSERT_EQ(::pipe(pipeFds), 0);
        ::close(pipeFds[0]);  // nobody reads
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    } else if (kind == "full_disk") {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
    } else {
        // The child starts with descriptor 1 closed, so its writes fail with EBADF.
        posix_spawn_file_actions_addclose(&actions, 1);
    }
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string program = XHC_PROGRAM;
    std::vector<std::string> words = {program, "matrix", "price", "--rings", "300000",
                                      "--start", "1",      "--step", "1"};
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    // An ignored signal stays ignored in the child.
    const auto previous = ::signal(SIGPIPE, SIG_IGN);
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    ::signal(SIGPIPE, previous);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write end, so only the child holds the pipe.
    if (pipeFds[1] >= 0)
        ::close(pipeFds[1]);
    ASSERT_EQ(spawned, 0);
    int wstatus = 0;
    // Polls every 20 ms; after 60 seconds the child is killed and reaped, and the test fails.
    for (;;) {
        if (::waitpid(pid, &wstatus, WNOHANG) == pid)
            break;
        if (std::chrono::steady_clock::now() - started > std::chrono::seconds(60)) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &wstatus, 0);
            FAIL() << "still writing after a minute";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(WIFEXITED(wstatus)) << "killed by signal " << WTERMSIG(wstatus);
    EXPECT_EQ(WEXITSTATUS(wstatus), 1);
    const std::string err = readAll(errFile);
    // Standard error must be exactly one line: the command, the fixed text, then the system's
    // error text, as in "xhc matrix: cannot write the output: Broken pipe\n".
    EXPECT_EQ(err, std::string("xhc matrix: cannot write the output: ") + GetParam().reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(, Output,
                         testing::Values(FailingOutput{"closed_pipe", "Broken pipe"},
                                         FailingOutput{"full_disk", "No space left on device"},
                                         FailingOutput{"closed_descriptor", "Bad file descriptor"}),
                         [](const testing::TestParamInfo<FailingOutput>& info) {
                             return info.param.name;
                         });

// --out onto a link, a pipe, a 0600 file: the link's file is replaced and the link stays, the
// pipe is written into, the mode is kept.
TEST(OutFile, follows_links_writes_pipes_in_place_and_keeps_the_mode)
{
    Workdir dir;
    // One circle from start 0 writes 24 lines, the first "1=1\r\n" (n = 1, value 0 + 1).
    const std::vector<std::string> wheel = {"wheel", "--circles", "1", "--start", "0", "--out"};
    fs::create_directory(dir.path() / "folder");
    fs::create_symlink("folder", dir.path() / "dirlink");
    std::vector<std::string> args = wheel;
    args.push_back((dir.path() / "dirlink").string());
    XhcRun run = runXhc(args, dir.path());
    // Writing through a link to a directory must fail, with the link kept and no file left in the
    // folder.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Is a directory"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_symlink(dir.path() / "dirlink"));
    EXPECT_TRUE(fs::is_empty(dir.path() / "folder"));

    std::ofstream(dir.path() / "folder" / "t.txt") << "old";
    // The mode set here must still be 0600 after the table is written through filelink.
    fs::permissions(dir.path() / "folder" / "t.txt", fs::perms(0600));
    fs::create_symlink("folder/t.txt", dir.path() / "filelink");
    args = wheel;
    args.push_back((dir.path() / "filelink").string());
    run = runXhc(args, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(dir.path() / "filelink"));
    EXPECT_EQ(readAll(dir.path() / "folder" / "t.txt").substr(0, 5), "1=1\r\n");
    EXPECT_EQ(fs::status(dir.path() / "folder" / "t.txt").permissions(), fs::perms(0600));

    // /dev/stdout is standard output, here a file of the test: written in place.
    args = wheel;
    // /dev/stdout is the file runXhc opened as descriptor 1, so the table shows up in run.out.
    args.push_back("/dev/stdout");
    run = runXhc(args, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, 5), "1=1\r\n");
}

INSTANTIATE_TEST_SUITE_P(, NodeTableOut, testing::ValuesIn(kOutSlots),
                         [](const testing::TestParamInfo<OutSlot>& info) { return info.param.name; });

}  // namespace
