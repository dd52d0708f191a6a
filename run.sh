#!/usr/bin/env bash
# Installs what is missing, builds in Release and opens the window.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
xhc_install_deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DXHC_BUILD_TESTS=OFF >/dev/null
cmake --build build --target xinghengce xhc
exec ./build/xinghengce "$@"
