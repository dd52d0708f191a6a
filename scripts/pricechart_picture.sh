#!/usr/bin/env bash
# The README's picture of "K线图": the real window under Xvfb, started as `xinghengce sample.csv`
# on a synthetic sample (scripts/make_sample_bars.py; no market data).
#   scripts/pricechart_picture.sh [OUT]   (default docs/images/window/pricechart.png)
# Kept apart from docs/images/*.png, which scripts/render_pages.sh replaces whole.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
XHC_PACKAGES="$XHC_PACKAGES openbox xdotool"
xhc_install_deps
out=${1:-docs/images/window/pricechart.png}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target xinghengce
program=$PWD/build/xinghengce
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 scripts/make_sample_bars.py "$tmp/sample.csv" 2>/dev/null
mkdir -p "$(dirname "$out")"
# In a folder of its own: the window writes its settings where it starts.
(cd "$tmp" && LANG=C.UTF-8 xvfb-run -a -s "-screen 0 1000x700x24" bash -c "
  openbox & sleep 1
  '$program' sample.csv & sleep 4
  id=\$(xdotool search --name '星衡策' | head -1)
  xdotool mousemove --window \"\$id\" 300 250; sleep 1   # the crosshair and its readout
  import -window \"\$id\" shot.png
  kill %2 %1")
cp "$tmp/shot.png" "$out"
echo "wrote $out"
