#!/usr/bin/env bash
# Runs every fuzz target for MINUTES minutes (default 1), one after the other on one core, from its
# committed corpus. What a run finds stays out of the corpus: inputs that reach new code go to
# <folder>/<target>/new, faults to <folder>/<target>/crashes, and the folder is printed at the end
# with a table of each target's runs. Exits non-zero when a target found a fault.
#
#   tools/fuzz.sh [MINUTES]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
minutes="${1:-1}"
case "$minutes" in
'' | *[!0-9]*)
    echo "usage: tools/fuzz.sh [MINUTES]" >&2
    exit 2
    ;;
esac

bash tools/install-deps.sh
CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DVENTRIO_FUZZ=ON \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build build/fuzz -j "$(nproc)" >/dev/null

found="$root/build/fuzz-found-long/$(date +%Y%m%d-%H%M%S)"
mkdir -p "$found"
table="$found/summary.txt"
printf '%-24s %12s %10s %6s %8s\n' target runs runs/s new faults >"$table"
faults=0
for program in build/fuzz/bin/*_fuzz; do
    target=$(basename "$program")
    corpus="tests/fuzz/corpus/${target%_fuzz}"
    out="$found/$target"
    mkdir -p "$out/new" "$out/crashes"
    echo "fuzzing $target for $minutes min" >&2
    status=0
    # The first folder receives what is new; the committed corpus is only read.
    "$program" -max_total_time=$((minutes * 60)) -print_final_stats=1 -max_len=8192 -timeout=10 \
        -artifact_prefix="$out/crashes/" "$out/new" "$corpus" >"$out/log.txt" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/log.txt")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$out/log.txt")
    new=$(find "$out/new" -type f | wc -l)
    crashes=$(find "$out/crashes" -type f | wc -l)
    if [ "$status" -ne 0 ] || [ "$crashes" -ne 0 ]; then
        faults=$((faults + 1))
        echo "$target found a fault; see $out/log.txt and $out/crashes" >&2
    fi
    printf '%-24s %12s %10s %6d %8d\n' "$target" "${runs:-?}" "${rate:-?}" "$new" "$crashes" \
        >>"$table"
done
cat "$table"
echo "what the runs found: $found"
[ "$faults" -eq 0 ]
