#pragma once

// Bytes allocated through operator new since the benchmark program started (bench_main.cpp
// counts every allocation), to show memory that stays flat across a chart's size.
long long allocatedBytes();
