#!/usr/bin/env bash
# Streams a results file of 1,000,000 lines through the line reader and
# compares the time with `wc -l` on the same file (best of five runs each).
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

c++ -O2 -std=c++20 -I. bench/text_lines_bench.cc platform/text_lines.cc platform/files.cc \
  platform/dos_files.cc platform/file_failure.cc -o "$work/bench"
awk 'BEGIN { for (i = 0; i < 1000000; i++)
  printf "USER%02d,09:41,%d,%d,1,\"own text here\",7.25,\r\n", i % 50, i % 7, i % 3 + 1 }' > "$work/lines.txt"

best() {
  local best=""
  for _ in 1 2 3 4 5; do
    local start end ms
    start=$(date +%s%N)
    "$@" > /dev/null
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}

wc_ms=$(best wc -l "$work/lines.txt")
reader_ms=$(best "$work/bench" "$work/lines.txt")
"$work/bench" "$work/lines.txt"
echo "wc -l: ${wc_ms} ms, TextLines: ${reader_ms} ms"
