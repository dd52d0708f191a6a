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
QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 ./build/tools/render_pages "$tmp" | tee "$tmp/index.txt"
mkdir -p "$out"
rm -f "$out"/*.png
cp "$tmp"/*.png "$out"/
# docs/gallery.md shows every picture with the page and button it comes from.
if [ "$out" = docs/images ]; then
  {
    echo "# 图片一览"
    echo
    echo "由 \`scripts/render_pages.sh\` 从当前程序画出：每个工具页打开时的样子，以及按下各个计算或"
    echo "绘图按钮之后的样子（输入为 README 里的例子）。"
    sed -n 's|^wrote [^\t]*/\([^/\t]*\)\.png\t\(.*\)$|\1\t\2|p' "$tmp/index.txt" |
      while IFS="$(printf '\t')" read -r name caption; do
        printf '\n## %s\n\n![%s](images/%s.png)\n' "$caption" "$caption" "$name"
      done
  } > docs/gallery.md
fi
