#!/usr/bin/env bash
# Times the analyst's exports over the million-line results file of
# bench/bench_files.sh, beside the analysis report: tovi /S, the CSV
# export (texts and codes) and the HTML report, each with its peak memory
# and the size of what it writes.
#
#   bench/analyst_bench.sh [LINES]
#
# Builds a release binary in build-bench/ first; TOVI=path uses another.
set -euo pipefail
cd "$(dirname "$0")/.."

lines=${1:-1000000}
. bench/bench_common.sh

bench_files "$lines"

echo "results file: $lines lines, $(stat -c %s "$res") bytes"
printf '%-26s %9s %11s %13s\n' "" "time" "peak RSS" "output"
run() {
  local name=$1
  shift
  local t rss
  t=$(BEST_OUTPUT="$work/out" best 3 "$@")
  rss=$(/usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1)
  printf '%-26s %7.3f s %8d KB %10d B\n' "$name" "$t" "$rss" "$(stat -c %s "$work/out")"
}
run "tovi /S" "$TOVI" "$def" "/A=$res" /N /T /S
run "tovi --export=csv" "$TOVI" --export=csv "$def" "/A=$res" /N /T
run "tovi --export=csv --codes" "$TOVI" --export=csv --codes "$def" "/A=$res" /N /T
run "tovi --report=html" "$TOVI" --report=html "$def" "/A=$res" /N /T
