// The main of every chart benchmark: painting needs a QApplication, offscreen unless told.
#include <QApplication>

#include "allocation_count.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Total bytes ever requested through operator new; frees never subtract from it, so it only grows,
// and relaxed order is enough for a plain count read after the work.
std::atomic<long long> allocated{0};
}

long long allocatedBytes()
{
    return allocated.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size)
{
    allocated.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
    // A zero-byte request asks malloc for one byte, so a valid new of size 0 does not come back
    // null and throw.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

int main(int argc, char** argv)
{
    // Falls back to offscreen only when no platform is set, so a display chosen in the environment
    // still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
