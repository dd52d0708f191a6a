#!/usr/bin/env bash
# Usage: startup_compare.sh NAME=COMMAND ...   (inside an X server)
# Prints one Markdown table row per program: median start-up time until its first window is
# mapped, and median peak resident memory two seconds later, over five runs.
set -u
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
for program in "$@"; do
  name=${program%%=*}; cmd=${program#*=}
  times=(); mems=()
  for run in 1 2 3 4 5; do
    workdir=$(mktemp -d)
    start=$(date +%s%N)
    (cd "$workdir" && exec $cmd) >/dev/null 2>&1 &
    pid=$!
    shown=""
    for _ in $(seq 1 400); do
      if xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then shown=1; break; fi
      sleep 0.01
    done
    end=$(date +%s%N)
    sleep 2
    mem=$(awk '/VmHWM/ {print $2}' /proc/$pid/status 2>/dev/null || echo 0)
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
    rm -rf "$workdir"
    [ -n "$shown" ] || continue
    times+=($(( (end - start) / 1000000 )))
    mems+=("$mem")
  done
  if [ ${#times[@]} -eq 0 ]; then echo "| $name | (no window) | |"; continue; fi
  t=$(printf '%s\n' "${times[@]}" | median)
  m=$(printf '%s\n' "${mems[@]}" | median)
  printf '| %s | %s | %.1f |\n' "$name" "$t" "$(echo "$m / 1024" | bc -l)"
done
