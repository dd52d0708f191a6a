#!/usr/bin/env bash
# The README's pictures of the window in English and in Chinese: the real window under Xvfb,
# started with LANG=en_US.UTF-8 and with LANG=zh_CN.UTF-8 in a fresh folder each.
#   scripts/window_language_pictures.sh [OUTDIR]   (default docs/images/window)
# XHC_PROGRAM=path/to/xinghengce skips the build.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
. scripts/locales.sh
XHC_PACKAGES="$XHC_PACKAGES openbox xdotool imagemagick xvfb"
xhc_install_deps
xhc_ensure_locale en_US.UTF-8
xhc_ensure_locale zh_CN.UTF-8
outdir=${1:-docs/images/window}
program=${XHC_PROGRAM:-}
if [ -z "$program" ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build --target xinghengce
    program=$PWD/build/xinghengce
fi
mkdir -p "$outdir"
for lang in en_US zh_CN; do
    tmp=$(mktemp -d)
    # In a folder of its own: the window writes its settings where it starts.
    (cd "$tmp" && LANG=$lang.UTF-8 LC_ALL= LANGUAGE= xvfb-run -a -s "-screen 0 1100x760x24" bash -c "
      openbox & sleep 1
      '$program' & sleep 4
      id=\$(xdotool search --class xinghengce | tail -1)
      import -window \"\$id\" shot.png
      kill %2 %1")
    cp "$tmp/shot.png" "$outdir/main-$lang.png"
    rm -rf "$tmp"
    echo "wrote $outdir/main-$lang.png"
done
