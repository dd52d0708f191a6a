#!/usr/bin/env bash
# Regenerates the 48-pixel icon from packaging/xinghengce.svg (ImageMagick).
set -euo pipefail
cd "$(dirname "$0")/../packaging"
convert -background none -density 96 xinghengce.svg -resize 48x48 -depth 8 -strip xinghengce-48.png
