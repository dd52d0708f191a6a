// Writing `xhc matrix` output: the command beside a plain writer that writes the same bytes
// with std::to_chars into a buffer, in the same iteration. Run: ./build/bench/text_bench.
//
// Counters: xhc_ms and floor_ms per chart, ratio = xhc / floor, MBps of the command. Both
// write into a sink that only counts the bytes, so the disk is out of the picture.

#include "cli/commands.h"
#include "common/datetime.h"
#include "matrix/run_chart.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// Counts what is written, keeps the bytes only when asked (to compare the two writers once).
class Sink : public std::streambuf {
public:
    // Keeping defaults to off, so the timed sinks only count and no growing string adds to either
    // writer's time.
    explicit Sink(bool keep = false) : keep_(keep) {}
    long long bytes = 0;
    std::string kept;

    // Both paths end here: the stream through xsputn and overflow, the plain writer directly.
    // DoNotOptimize keeps the written data from being treated as dead.
    void put(const char* data, std::size_t n)
    {
        bytes += static_cast<long long>(n);
        if (keep_)
            kept.append(data, n);
        benchmark::DoNotOptimize(data);
    }

protected:
    // No put area is ever set, so every block the stream writes arrives here at once; returning n
    // reports all of it accepted.
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        put(s, static_cast<std::size_t>(n));
        return n;
    }
    // Single characters the stream writes without a put area arrive here one at a time.
    int_type overflow(int_type c) override
    {
        const char ch = static_cast<char>(c);
        put(&ch, 1);
        return c;
    }

private:
    bool keep_;
};

constexpr int kRings = 300;  // 599 x 599 cells

// Writes v's digits at `at`, left-padded with zeros to `width`: v=7, width 2 gives "07"; longer
// numbers are never cut. Nothing checks room, so the caller's buffer must hold the result.
char* number(char* at, long long v, int width = 1)
{
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    for (long long n = end - digits; n < width; ++n)
        *at++ = '0';
    for (char* d = digits; d != end; ++d)
        *at++ = *d;
    return at;
}

// The floor: the rows of the spiral, each cell's number, its value, to_chars into a buffer.
template <typename Cell>
void plainWriter(Sink& sink, Cell cell)
{
    // 128 KiB buffer, flushed to the sink once a finished row pushes it past 64 KiB; flushing only
    // between rows means the 64 KiB slack must hold one whole row.
    std::vector<char> buffer(1 << 17);
    char* const begin = buffer.data();
    char* at = begin;
    const long long edge = kRings - 1;
    for (long long dy = -edge; dy <= edge; ++dy) {
        for (long long dx = -edge; dx <= edge; ++dx) {
            if (dx != -edge)
                *at++ = '\t';
            // spiralCellAt turns the (dx, dy) offset into the cell's number, and the floor functor
            // formats that number's value.
            at = cell(xhc::spiralCellAt({dx, dy}), at);
        }
        *at++ = '\n';
        if (at - begin > (1 << 16)) {
            sink.put(begin, static_cast<std::size_t>(at - begin));
            at = begin;
        }
    }
    // Writes whatever the last rows left, possibly nothing.
    sink.put(begin, static_cast<std::size_t>(at - begin));
}

const xhc::DateTime kStart = xhc::DateTime::encode(2017, 3, 21, 9, 30);

// Day unit, "yy-m-d".
char* plainDay(long long cell, char* at)
{
    // Cell 1 is the start day itself, so cell 3 is 2017-03-23 and is written as "17-3-23".
    const long long days = xhc::DateTime::encode(2017, 3, 21).milliseconds() /
                               xhc::DateTime::msPerDay + (cell - 1);
    const xhc::CivilDate d = xhc::civilFromDays(days);
    at = number(at, d.year % 100, 2);
    *at++ = '-';
    at = number(at, d.month);
    *at++ = '-';
    return number(at, d.day);
}

// Minute unit, "d-hh:mm".
char* plainMinute(long long cell, char* at)
{
    // Cell 1 is the 09:30 start; cell 31 is 30 minutes on, giving "21-10:00" (day of month, hour,
    // minute).
    const long long ms = kStart.milliseconds() + (cell - 1) * xhc::DateTime::msPerMinute;
    const long long day = ms / xhc::DateTime::msPerDay;
    const long long rest = ms - day * xhc::DateTime::msPerDay;
    at = number(at, xhc::civilFromDays(day).day);
    *at++ = '-';
    at = number(at, rest / xhc::DateTime::msPerHour, 2);
    *at++ = ':';
    return number(at, rest / xhc::DateTime::msPerMinute % 60, 2);
}

char* plainPrice(long long cell, char* at)
{
    // With start 1 and step 1 the value equals the cell number; 24 bytes bound the room to_chars
    // may use.
    return std::to_chars(at, at + 24, 1 + (cell - 1)).ptr;
}

template <typename Cell>
void commandBesideFloor(benchmark::State& state, std::vector<std::string> words, Cell floor)
{
    const auto runCommand = [&](Sink& sink) {
        std::ostream out(&sink);
        xhc::cli::matrixCommand.run(words, out);
    };
    {
        // Run once with both sinks keeping their bytes; if the outputs differ, the timing compares
        // unlike work, so the benchmark stops with an error.
        Sink a(true), b(true);
        runCommand(a);
        plainWriter(b, floor);
        if (a.kept != b.kept) {
            state.SkipWithError("the plain writer's bytes differ from the command's");
            return;
        }
    }
    using Clock = std::chrono::steady_clock;
    double commandSeconds = 0, floorSeconds = 0;
    long long bytes = 0;
    for (auto _ : state) {
        Sink a, b;
        // The command and the floor run back to back in each iteration, so both see the same
        // machine state.
        const auto t0 = Clock::now();
        runCommand(a);
        const auto t1 = Clock::now();
        plainWriter(b, floor);
        const auto t2 = Clock::now();
        commandSeconds += std::chrono::duration<double>(t1 - t0).count();
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        bytes = a.bytes;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["xhc_ms"] = commandSeconds / n * 1e3;
    state.counters["floor_ms"] = floorSeconds / n * 1e3;
    state.counters["ratio"] = commandSeconds / floorSeconds;
    // Bytes of one run times the run count, over the command's total seconds, in millions per
    // second.
    state.counters["xhc_MBps"] = static_cast<double>(bytes) * n / commandSeconds / 1e6;
}

void BM_MatrixTimeDays(benchmark::State& state)
{
    commandBesideFloor(state,
                       {"time", "--rings", std::to_string(kRings), "--start", "2017-03-21 09:30",
                        "--interval", "1", "--unit", "day"},
                       plainDay);
}

void BM_MatrixTimeMinutes(benchmark::State& state)
{
    commandBesideFloor(state,
                       {"time", "--rings", std::to_string(kRings), "--start", "2017-03-21 09:30",
                        "--interval", "1", "--unit", "minute"},
                       plainMinute);
}

void BM_MatrixPrice(benchmark::State& state)
{
    commandBesideFloor(
        state, {"price", "--rings", std::to_string(kRings), "--start", "1", "--step", "1"},
        plainPrice);
}

}  // namespace

BENCHMARK(BM_MatrixTimeDays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatrixTimeMinutes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatrixPrice)->Unit(benchmark::kMillisecond);
