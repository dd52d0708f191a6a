#!/usr/bin/env bash
# Renders every tool page of the window, and the charts its drawing buttons make, offscreen
# into docs/images/*.png: the pictures of README.md and docs/. Run it again whenever a page
# changes; pages added later are picked up without editing this script.
#   scripts/render_pages.sh [OUTDIR]      (default docs/images)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
xhc_install_deps
out=${1:-docs/images}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DXHC_BUILD_TOOLS=ON >/dev/null
cmake --build build --target render_pages
# The offscreen platform draws with fontconfig's fonts: the window's Tahoma and Verdana fall
# back to a sans-serif face, the Chinese texts to WenQuanYi Micro Hei.
[ -n "$(fc-list :lang=zh family)" ] || { echo "no Chinese font: install fonts-wqy-microhei" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 ./build/tools/render_pages "$tmp"
mkdir -p "$out"
rm -f "$out"/*.png
cp "$tmp"/*.png "$out"/
ls -1 "$out"
