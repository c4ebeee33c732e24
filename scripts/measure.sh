#!/usr/bin/env bash
# Measures the figures of the README's performance section on this machine:
# the benchmarks (medians of 9 repetitions) and schemes-render 24 2 5 as a
# whole process, writing the PNG and writing the GIF (median wall time, peak
# memory and file size of 21 runs).
# Run it after the test command (it uses build/test); on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/test
[ -x "$build/bench/schemes_benchmarks" ] || { echo "run ./scripts/test.sh first" >&2; exit 2; }

"$build/bench/schemes_benchmarks" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true \
  --benchmark_display_aggregates_only=true 2>/dev/null | grep -E "Benchmark|median"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# measure LABEL FILE ARGUMENTS...: schemes-render ARGUMENTS as a process, 21
# times; wall time in microseconds (the timing includes starting
# /usr/bin/time), peak resident memory in kilobytes as /usr/bin/time -v
# reports it, and the size of FILE, which the arguments write into $out.
measure() {
  local label=$1 file=$2
  shift 2
  rm -f "$out/runs"
  for _ in $(seq 21); do
    start=$(date +%s%N)
    /usr/bin/time -v -o "$out/time" "$build/schemes-render" "$@"
    end=$(date +%s%N)
    memory=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$out/time")
    echo "$(( (end - start) / 1000 )) $memory" >>"$out/runs"
  done
  sort -n -k1 "$out/runs" | awk -v label="$label" -v size="$(stat -c %s "$out/$file")" '
    { wall[NR] = $1; if ($2 > peak) peak = $2 }
    END { printf "%s: median wall %.1f ms, peak memory %.1f MB, %.1f KB written (%d runs)\n",
          label, wall[(NR + 1) / 2] / 1000, peak / 1024, size / 1024, NR }'
}

measure "schemes-render 24 2 5" s.png 24 2 5 -o "$out/s.png"
measure "schemes-render 24 2 5 --gif" scheme.gif 24 2 5 --gif "$out/scheme.gif"
