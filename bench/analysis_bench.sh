#!/usr/bin/env bash
# Times the analysis report (tovi DEF /S) on a results file of a million
# lines against the same tally done by an awk script and against `wc -l`
# (the floor: reading the bytes at all), and reports the peak memory.
#
#   bench/analysis_bench.sh [LINES]
#
# Builds a release binary in build-bench/ first; TOVI=path uses another.
set -euo pipefail
cd "$(dirname "$0")/.."

lines=${1:-1000000}
work=$(mktemp -d "${TMPDIR:-/tmp}/tovi-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

if [ -z "${TOVI:-}" ]; then
  cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVI_TESTS=OFF >/dev/null
  cmake --build build-bench --target tovi >/dev/null
  TOVI=build-bench/tovi
fi

bench/bench_files.sh "$work" "$lines"
def="$work/bench.dat"
res="$work/bench.res"

# The same tally in awk: skip the two leading fields, then per question the
# bar sum and count, the option counts and Others, the yes and no counts.
tally='BEGIN { FS = "," }
{ sub(/\r$/, "")
  for (q = 1; q <= 20; q++) {
    f = $(q + 2)
    if (f == "") continue
    t = q % 3
    if (t == 1) { sum[q] += f + 0; count[q]++ }
    else if (t == 2) { v = f + 0; if (v >= 1 && v <= 2 + q % 5) chosen[q, int(v + 0.5)]++; else other[q]++ }
    else if (f == "1") yes[q]++
    else if (f == "2") no[q]++
  } }
END {
  for (q = 1; q <= 20; q++) {
    t = q % 3
    if (t == 1) printf "%2d) %d count %.1f average\n", q, count[q], count[q] ? sum[q] / count[q] : 0
    else if (t == 2) { for (o = 1; o <= 2 + q % 5; o++) printf "%2d) %d) %d\n", q, o, chosen[q, o]; printf "%2d) Others %d\n", q, other[q] }
    else printf "%2d) yes %d no %d\n", q, yes[q], no[q]
  } }'

# Best of three wall times, in seconds.
best() {
  local best=""
  for _ in 1 2 3; do
    local start end t
    start=$(date +%s.%N)
    "$@" > /dev/null
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc -l)" = 1 ]; then best=$t; fi
  done
  echo "$best"
}

cat "$res" > /dev/null  # the file in the page cache for every contender
size=$(stat -c %s "$res")
t_tovi=$(best "$TOVI" "$def" "/A=$res" /N /T /S)
t_awk=$(best awk "$tally" "$res")
t_wc=$(best wc -l "$res")
rss_kb=$(/usr/bin/time -f %M "$TOVI" "$def" "/A=$res" /N /T /S 2>&1 >/dev/null | tail -1)

"$TOVI" "$def" "/A=$res" /N /T /S > "$work/report.txt"
echo "results file: $lines lines, $size bytes; report: $(wc -l < "$work/report.txt") lines"
printf 'tovi /S      %8.3f s\n' "$t_tovi"
printf 'awk tally    %8.3f s   (tovi is %.1fx faster; target >= 30x)\n' "$t_awk" "$(echo "$t_awk / $t_tovi" | bc -l)"
printf 'wc -l        %8.3f s   (tovi takes %.1fx as long; target <= 10x)\n' "$t_wc" "$(echo "$t_tovi / $t_wc" | bc -l)"
printf 'peak RSS     %8d KB  (target < 8192 KB)\n' "$rss_kb"
