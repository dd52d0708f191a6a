#!/usr/bin/env bash
# Builds the benchmarks, runs them, and measures start-up time and memory of the window beside
# another lean Qt Widgets program (SpeedCrunch) in the same run. Writes docs/performance.md.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
XHC_PACKAGES="$XHC_PACKAGES speedcrunch xdotool bc jq"
xhc_install_deps
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DXHC_BUILD_TESTS=OFF -DXHC_BUILD_BENCH=ON \
    "${launcher[@]}" >/dev/null
cmake --build build-bench
export QT_QPA_PLATFORM=offscreen
out=docs/performance.md
mkdir -p docs
json_dir=$(mktemp -d)
trap 'rm -rf "$json_dir"' EXIT
{
  echo "# Performance"
  echo
  echo "Measured by ./bench.sh on $(date -u +%Y-%m-%d), $(nproc) cores, $(uname -m)."
  echo
  echo "## Charts (Google Benchmark)"
  echo
  echo '```'
  for b in build-bench/bench/*_bench; do
    [ -x "$b" ] || continue
    "$b" --benchmark_min_time=0.2 --benchmark_out="$json_dir/$(basename "$b").json" \
        --benchmark_out_format=json 2>/dev/null | grep -v '^\*\*\*'
  done
  echo '```'
  echo
  echo "### Each chart at its largest size"
  echo
  echo "For every benchmark, the run with the largest first argument (rings, circles); where"
  echo "several runs share it, the slowest. Benchmarks without arguments are named by their size."
  echo
  echo "| benchmark | arguments | time per build or paint |"
  echo "|---|---|---|"
  cat "$json_dir"/*.json 2>/dev/null | jq -rs '
    [ .[].benchmarks[] | select(.run_type == "iteration")
      | . + { family: (.name | split("/")[0]),
              size: ((.name | split("/")[1] // "0") | split(":") | last | tonumber? // 0) } ]
    | group_by(.family)[]
    | (map(.size) | max) as $largest
    | map(select(.size == $largest)) | max_by(.real_time)
    | ((.name | split("/")[1:] | join(", ")) as $args | if $args == "" then "—" else $args end) as $args
    | "| \(.family) | \($args) | \(.real_time * 100 | round / 100) \(.time_unit) |"'
  echo
  echo "### Price chart goals"
  echo
  echo "\`pricechart_bench\` times its own runs against a floor measured in the same run:"
  echo "\`x_floor\` is the run's mean over the floor's best. Load: a million minute bars (goal under"
  echo "1 s), floor = reading the file's bytes and finding its line ends. Repaint after one zoom or"
  echo "pan step with every bar on screen (\`bars:0\`) or 200 bars (goal under 16 ms), floor = filling"
  echo "the chart's image and drawing one stroke per pixel column."
  echo
  echo "### A click on a slow disk"
  echo
  echo "\`slow_disk_bench\`: the wheel's \"计算点位\" (30 circles) and the repaint that shows it. Two"
  echo "pages take turns in the same run: one whose node tables go to a disk that takes 100 ms per"
  echo "table, and the floor, whose tables are dropped. \`x_floor\` = slow page's mean click over the"
  echo "floor's (goal: about 1); a click that waited for the disk would take over 100 ms (\`worst_ms\`)."
  echo
  echo "## The chart view"
  echo
  echo "view_bench: one zoom step (in, then out the next time) or one pan step, each with the"
  echo "repaint of the whole surface, for each chart at its largest, at fit, 100 % and the largest"
  echo "zoom (goal: under 16 ms, step_bytes flat); and a repaint of an unchanged chart beside the"
  echo "floor, one copy of a picture of the surface's size (goal: under 0.1 ms)."
  echo
  echo "| benchmark | time | goal | ratio to the floor |"
  echo "|---|---|---|---|"
  jq -r '[.benchmarks[] | select(.run_type == "iteration")] as $all
    | ($all[] | select(.name == "BM_FloorPictureCopy") | .real_time) as $floor
    | $all[]
    | (if (.name | startswith("BM_UnchangedRepaint")) then "0.1 ms" elif (.name | startswith("BM_Floor")) then "floor" else "16 ms" end) as $goal
    | "| \(.name) | \(.real_time * 1000 | round / 1000) \(.time_unit) | \($goal) | \((if .time_unit == "ms" then .real_time * 1000 else .real_time end) / $floor * 10 | round / 10) |"' \
    "$json_dir/view_bench.json" 2>/dev/null || true
  echo
  echo "## Goals of the chart paths"
  echo
  echo "Each goal beside its floor, both measured in the same run (the runs above); wall-clock"
  echo "times and, in brackets, the processor time of the window's thread, which does not count"
  echo "the time other programs held the processor. Alone: \`scripts/bench_goals.sh build-bench\`."
  echo
  scripts/bench_goals.sh --json "$json_dir" || true
  echo
  echo "## Date texts and numbers of xhc matrix"
  echo
  echo "text_bench: \`xhc matrix\` at 300 rings (358801 cells) beside a plain writer that writes the"
  echo "same bytes with std::to_chars into a buffer, both in every iteration of the same run and both"
  echo "into a sink that only counts bytes; ratio = xhc / plain writer."
  echo
  echo "| benchmark | xhc (ms) | plain writer (ms) | ratio | xhc (MB/s) |"
  echo "|---|---|---|---|---|"
  jq -r '.benchmarks[] | select(.run_type == "iteration")
    | "| \(.name) | \(.xhc_ms * 100 | round / 100) | \(.floor_ms * 100 | round / 100) | \(.ratio * 100 | round / 100) | \(.xhc_MBps | round) |"' \
    "$json_dir/text_bench.json" 2>/dev/null || true
  echo
  echo "## Start-up and memory"
  echo
  echo "Time from process start until the main window is mapped on an X server (Xvfb), and the"
  echo "peak resident memory after two seconds at rest; median of five runs each."
  echo
  echo "| program | start-up (ms) | peak memory (MiB) |"
  echo "|---|---|---|"
  unset QT_QPA_PLATFORM
  xvfb-run -a -s "-screen 0 1280x800x24" bash scripts/startup_compare.sh \
      "星衡策 (xinghengce)=$PWD/build-bench/xinghengce" "SpeedCrunch=speedcrunch" || true
  echo
  echo "First paint of the main window measured inside the process (offscreen platform):"
  echo
  echo '```'
  # In a folder of its own: closing the window writes the settings and market lists there.
  probe=$PWD/build-bench/bench/startup_probe
  (cd "$json_dir" && QT_QPA_PLATFORM=offscreen "$probe")
  echo '```'
} > "$out.tmp"
mv "$out.tmp" "$out"
cat "$out"
