#!/usr/bin/env bash
# Builds the Debian package build-release/xinghengce_<version>_<arch>.deb in Release, without
# the tests. Install it with:  sudo apt-get install ./build-release/xinghengce_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
# dpkg-shlibdeps (dpkg-dev) and file find the libraries the package depends on.
XHC_PACKAGES="$XHC_PACKAGES dpkg-dev file"
xhc_install_deps
rm -f build-release/xinghengce_*.deb
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DXHC_BUILD_TESTS=OFF
cmake --build build-release --parallel "$(nproc)"
(cd build-release && cpack -G DEB)
ls -l build-release/xinghengce_*.deb
