#!/usr/bin/env bash
# Times the analysis report (tovi DEF /S) on a results file of a million
# lines against the same tally done by an awk script and against `wc -l`
# (the floor: reading the bytes at all), and reports the peak memory.
# Everything runs twice, side by side: on all the cores this shell may use,
# which tovi reads the file on in pieces, and on one core (taskset -c 0),
# so the gain from the cores and the single-core speed are each seen.
#
#   bench/analysis_bench.sh [LINES]
#
# Builds a release binary in build-bench/ first; TOVI=path uses another.
set -euo pipefail
cd "$(dirname "$0")/.."

lines=${1:-1000000}
. bench/bench_common.sh

bench_files "$lines"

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

ratio() { echo "$1 / $2" | bc -l; }

size=$(stat -c %s "$res")
cores=$(nproc)
# The pieces tovi cuts the file into: one per MiB, at most one per core and
# 16 (platform/file_pieces.h).
pieces=$(( size / 1048576 )); [ "$pieces" -gt "$cores" ] && pieces=$cores; [ "$pieces" -gt 16 ] && pieces=16
[ "$pieces" -lt 1 ] && pieces=1

"$TOVI" "$def" "/A=$res" /N /T /S > "$work/report.txt"
taskset -c 0 "$TOVI" "$def" "/A=$res" /N /T /S > "$work/report-one-core.txt"
cmp -s "$work/report.txt" "$work/report-one-core.txt" || { echo "the report on one core differs" >&2; exit 1; }
echo "results file: $lines lines, $size bytes; report: $(wc -l < "$work/report.txt") lines, the same on one core"

# Every contender on all cores, then every contender on one core.
declare -A t
for on in all one; do
  run=(); [ "$on" = one ] && run=(taskset -c 0)
  t[tovi-$on]=$(best 5 "${run[@]}" "$TOVI" "$def" "/A=$res" /N /T /S)
  t[wc-$on]=$(best 5 "${run[@]}" wc -l "$res")
  t[awk-$on]=$(best 3 "${run[@]}" awk "$tally" "$res")
done
rss_all=$(/usr/bin/time -f %M "$TOVI" "$def" "/A=$res" /N /T /S 2>&1 >/dev/null | tail -1)
rss_one=$(/usr/bin/time -f %M taskset -c 0 "$TOVI" "$def" "/A=$res" /N /T /S 2>&1 >/dev/null | tail -1)

printf '%-14s %24s %24s\n' "" "$cores cores ($pieces pieces)" "one core (taskset -c 0)"
printf '%-14s %22.3f s %22.3f s\n' "tovi /S" "${t[tovi-all]}" "${t[tovi-one]}"
printf '%-14s %22.3f s %22.3f s\n' "awk tally" "${t[awk-all]}" "${t[awk-one]}"
printf '%-14s %22.3f s %22.3f s\n' "wc -l" "${t[wc-all]}" "${t[wc-one]}"
printf '%-14s %23.1fx %23.1fx   (target >= 100x on all cores)\n' "awk / tovi" \
  "$(ratio "${t[awk-all]}" "${t[tovi-all]}")" "$(ratio "${t[awk-one]}" "${t[tovi-one]}")"
printf '%-14s %23.1fx %23.1fx   (target <= 3x on all cores)\n' "tovi / wc -l" \
  "$(ratio "${t[tovi-all]}" "${t[wc-all]}")" "$(ratio "${t[tovi-one]}" "${t[wc-one]}")"
printf '%-14s %21d KB %21d KB   (target < 8192 KB)\n' "peak RSS" "$rss_all" "$rss_one"
