#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
# XHC_WERROR=ON makes compiler warnings errors (the CI run sets it).
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
xhc_install_deps
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Release -DXHC_BUILD_TESTS=ON \
      -DXHC_WERROR="${XHC_WERROR:-OFF}" >/dev/null
cmake --build build-test
export QT_QPA_PLATFORM=offscreen
cd build-test
ctest --output-on-failure -j2 "$@"
