#!/usr/bin/env bash
# Builds the fuzz targets under fuzz/ with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz and runs each for SECONDS (default 60).
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# Each target starts from the seeds in fuzz/corpus/<target>/ and the kept crash inputs in
# fuzz/regressions/<target>/; its growing corpus stays in build-fuzz/corpus/<target>/. A crash
# is written to build-fuzz/crashes/<target>/: fix it, then copy the input into
# fuzz/regressions/<target>/ so that CTest replays it in every build.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true

# The fuzzing compiler is needed here only, not by the normal build.
need=()
for p in clang libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

flags="-D_GLIBCXX_ASSERTIONS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
      -DXHC_FUZZ=ON -DXHC_BUILD_GUI=OFF -DXHC_BUILD_TESTS=OFF >/dev/null || exit 1
cmake --build build-fuzz || exit 1

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for f in build-fuzz/fuzz/fuzz_*; do
        [ -x "$f" ] && targets+=("$(basename "$f" | sed 's/^fuzz_//')")
    done
fi

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
failed=0
printf '%-16s %12s %8s %8s\n' target executions seconds crashes
for t in "${targets[@]}"; do
    corpus="build-fuzz/corpus/$t"
    crashes="build-fuzz/crashes/$t"
    mkdir -p "$corpus" "$crashes"
    for seeds in "fuzz/corpus/$t" "fuzz/regressions/$t"; do
        [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null
    done
    dict=()
    [ -f "fuzz/dict/$t.dict" ] && dict=(-dict="fuzz/dict/$t.dict")
    log="build-fuzz/$t.log"
    "build-fuzz/fuzz/fuzz_$t" "$corpus" "${dict[@]}" -max_total_time="$seconds" -max_len=4096 \
        -timeout=10 -rss_limit_mb=4096 -artifact_prefix="$crashes/" -print_final_stats=1 \
        >"$log" 2>&1
    status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
    found=$(find "$crashes" -type f | wc -l)
    printf '%-16s %12s %8s %8s\n' "$t" "${runs:-?}" "${time:-?}" "$found"
    if [ $status -ne 0 ] || [ "$found" -ne 0 ]; then
        failed=1
        echo "  see $log and $crashes/"
    fi
done
exit $failed
