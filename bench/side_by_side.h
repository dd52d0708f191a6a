#pragma once

// Times of a measured run and of its floor taken in the same iterations, on the wall clock
// and as the processor time of the calling thread (on a shared machine the wall clock also
// counts the time other programs held the processor).

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <initializer_list>
#include <string>

class SideBySide {
public:
    // Runs `work` and adds its times to the totals of `slot` (0 to 3).
    template <class Work>
    void time(int slot, Work&& work)
    {
        const auto wall = std::chrono::steady_clock::now();
        const double cpu = threadCpuMs();
        work();
        wallMs_[slot] += std::chrono::duration<double, std::milli>(
                             std::chrono::steady_clock::now() - wall)
                             .count();
        cpuMs_[slot] += threadCpuMs() - cpu;
    }

    double wallMs(int slot, double runs) const { return wallMs_[slot] / runs; }
    double cpuMs(int slot, double runs) const { return cpuMs_[slot] / runs; }

    // Counters `<name>_ms` and `<name>_cpu_ms` per slot, and `x_floor` (wall and cpu) of slot
    // 0 over slot `floor`.
    void report(benchmark::State& state, std::initializer_list<const char*> names, int floor) const
    {
        const auto n = static_cast<double>(state.iterations());
        int slot = 0;
        for (const char* name : names) {
            state.counters[std::string(name) + "_ms"] = wallMs(slot, n);
            state.counters[std::string(name) + "_cpu_ms"] = cpuMs(slot, n);
            ++slot;
        }
        state.counters["x_floor"] = wallMs_[0] / wallMs_[floor];
        state.counters["x_floor_cpu"] = cpuMs_[0] / cpuMs_[floor];
    }

private:
    static double threadCpuMs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }

    double wallMs_[4] = {};
    double cpuMs_[4] = {};
};
