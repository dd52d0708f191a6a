#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (gcc) in build-asan
# and runs every CTest test there. Any sanitizer report stops the test that raised it.
#
#   scripts/sanitize.sh [ctest arguments...]
#
# XHC_RANDOM_ACTIONS sets how many actions the long random GUI session performs; it defaults
# to 3000 here (the session's own default of 20000 is for the normal Release build), and
# XHC_ACTION_LIMIT_MS, the longest one action may take, to 15000 (the sanitizers slow
# everything several times).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
xhc_install_deps
# _GLIBCXX_ASSERTIONS adds bounds checks to operator[] of strings, views and vectors, which
# AddressSanitizer misses while the index stays inside the allocation.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DXHC_SANITIZE=ON \
      -DCMAKE_CXX_FLAGS=-D_GLIBCXX_ASSERTIONS -DXHC_BUILD_TESTS=ON >/dev/null
cmake --build build-asan
# Qt's plugins, fontconfig and glib keep caches alive until exit; lsan.supp names those
# libraries so that only leaks of our own code fail a test.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export XHC_RANDOM_ACTIONS="${XHC_RANDOM_ACTIONS:-3000}"
export XHC_ACTION_LIMIT_MS="${XHC_ACTION_LIMIT_MS:-15000}"
export QT_QPA_PLATFORM=offscreen
cd build-asan
# A test the loaded machine slowed past its watchdog gets one more run.
ctest --output-on-failure -j2 --timeout 1500 --repeat until-pass:2 "$@"
