#!/usr/bin/env bash
# The goals of the chart paths, each beside its floor measured in the same run, as a Markdown
# table for docs/performance.md.
#   scripts/bench_goals.sh BUILD_DIR     runs the four benchmarks of BUILD_DIR/bench (a build
#                                        configured with -DXHC_BUILD_BENCH=ON) and prints it
#   scripts/bench_goals.sh --json DIR    prints it from the JSON files ./bench.sh wrote to DIR
set -euo pipefail
if [ "${1:-}" = --json ]; then
  json_dir=$2
else
  build=${1:?usage: bench_goals.sh BUILD_DIR | --json DIR}
  json_dir=$(mktemp -d)
  trap 'rm -rf "$json_dir"' EXIT
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
  for run in hexagon_bench:Click view_bench:Unchanged\|Floor matrix_bench:RunChartPaint \
             slow_disk_bench:.; do
    b=${run%%:*}
    "$build/bench/$b" --benchmark_filter="${run#*:}" --benchmark_min_time=0.5 \
        --benchmark_out="$json_dir/$b.json" --benchmark_out_format=json >/dev/null 2>&1
  done
fi
echo "| goal | measured: wall (processor) | floor: wall (processor) | ratio to the floor: wall (processor) | goal met |"
echo "|---|---|---|---|---|"
cat "$json_dir"/{hexagon,view,matrix,slow_disk}_bench.json | jq -rs '
  def r($d): (. * $d | round) / $d;
  def ms: r(1000) | tostring + " ms";
  def get($all; $n): first($all[] | select(.name == $n));
  def met($wall; $cpu; $goal):
    if $wall < $goal then "yes" elif $cpu < $goal then "processor time only" else "no" end;
  [ .[].benchmarks[] | select(.run_type == "iteration") ] as $all
  | get($all; "BM_TimeHexagonClick") as $c
  | get($all; "BM_FloorPictureCopy") as $copy
  | get($all; "BM_WheelClickOnSlowDisk") as $disk
  | "| the 30-ring time hexagon: a whole click (build, fit, paint) under 6 ms | \($c.click_ms | ms) (\($c.click_cpu_ms | ms)) | \($c.floor_ms | ms) (\($c.floor_cpu_ms | ms)): the core chart and node times, the lines and the labels on screen from texts laid out before | \($c.x_floor | r(100)) (\($c.x_floor_cpu | r(100))) | \(met($c.click_ms; $c.click_cpu_ms; 6)) |",
    ( [["hexagon", 1], ["wheel", 2]][] as [$what, $i]
      | get($all; "BM_UnchangedRepaint/chart(run,hex,wheel):\($i)") as $u
      | "| a repaint of an unchanged \($what) under 0.1 ms | \($u.real_time / 1000 | ms) (\($u.cpu_time / 1000 | ms)) | \($copy.real_time / 1000 | ms) (\($copy.cpu_time / 1000 | ms)): one copy of a picture of the surface'"'"'s size | \($u.real_time / $copy.real_time | r(100)) (\($u.cpu_time / $copy.cpu_time | r(100))) | \(met($u.real_time / 1000; $u.cpu_time / 1000; 0.1)) |" ),
    ( [["price", 0], ["time", 1]][] as [$what, $i]
      | get($all; "BM_RunChartPaint/chart(price,time):\($i)") as $p
      | "| the \($what) run chart at 300000 rings, font 3: one paint under 1 ms | \($p.paint_ms | ms) (\($p.paint_cpu_ms | ms)) | \($p.floor_ms | ms) (\($p.floor_cpu_ms | ms)): the same \($p.cells_painted) cells from texts laid out before; an empty paint \($p.empty_ms | ms) | \($p.x_floor | r(100)) (\($p.x_floor_cpu | r(100))) | \(met($p.paint_ms; $p.paint_cpu_ms; 1)) |" ),
    "| a click and its repaint unaffected by a slow disk (100 ms a table): the wheel, 30 circles | \($disk.slow_ms | ms), the slowest \($disk.worst_ms | ms) | \($disk.floor_ms | ms), the slowest \($disk.floor_worst_ms | ms): the same click with tables dropped | \($disk.x_floor | r(100)) | \(if $disk.x_floor < 1.25 and $disk.worst_ms < $disk.write_ms then "yes" else "no" end) |"'
