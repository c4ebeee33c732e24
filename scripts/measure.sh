#!/usr/bin/env bash
# Measures the figures of the README's performance section on this machine:
# the benchmarks (medians of 9 repetitions) and schemes-render 24 2 5 as a
# whole process (median wall time and peak memory of 21 runs).
# Run it after the test command (it uses build/test); on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/test
[ -x "$build/bench/schemes_benchmarks" ] || { echo "run ./scripts/test.sh first" >&2; exit 2; }

"$build/bench/schemes_benchmarks" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true \
  --benchmark_display_aggregates_only=true 2>/dev/null | grep -E "Benchmark|median"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for _ in $(seq 21); do
  start=$(date +%s%N)
  /usr/bin/time -v -o "$out/time" "$build/schemes-render" 24 2 5 -o "$out/s.png"
  end=$(date +%s%N)
  memory=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$out/time")
  echo "$(( (end - start) / 1000 )) $memory" >>"$out/runs"
done
# Wall time in microseconds (the timing includes starting /usr/bin/time),
# peak resident memory in kilobytes, as /usr/bin/time -v reports it.
sort -n -k1 "$out/runs" | awk '{ wall[NR] = $1; if ($2 > peak) peak = $2 }
  END { printf "schemes-render 24 2 5: median wall %.1f ms, peak memory %.1f MB (%d runs)\n",
        wall[(NR + 1) / 2] / 1000, peak / 1024, NR }'
