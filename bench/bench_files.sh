#!/usr/bin/env bash
# Writes the benchmarks' questionnaire and results file into DIR:
# DIR/bench.dat, 20 questions of all three types, and DIR/bench.res, LINES
# results lines as interviews with /N /T write them.
#
#   bench/bench_files.sh DIR [LINES]
set -euo pipefail
dir=$1
lines=${2:-1000000}

# Question q is a bar question when q % 3 == 1, an options question of
# 2 + q % 5 options when q % 3 == 2, a yes/no question otherwise.
{
  printf '[Main]\r\nTitle=Benchmark survey\r\nSubTitle=A million interviews\r\n'
  for q in $(seq 1 20); do
    printf '[%02d]\r\n' "$q"
    case $((q % 3)) in
      1) printf 'Type=BAR\r\nPrompt=How do you rate item %d?\r\nLo=Very poor\r\nHi=Excellent\r\n' "$q" ;;
      2) printf 'Type=OPT\r\nPrompt=Which choice for item %d?\r\n' "$q"
         for o in $(seq 1 $((2 + q % 5))); do printf 'Opt=Choice %d\r\n' "$o"; done ;;
      0) printf 'Type=YES\r\nPrompt=Do you agree with item %d?\r\n' "$q" ;;
    esac
  done
} > "$dir/bench.dat"

# Login name, time, then the answers; now and then an own "Other" text or
# an empty answer.
awk -v n="$lines" 'BEGIN {
  srand(7); ORS = "\r\n"
  for (i = 0; i < n; i++) {
    line = sprintf("USER%04d,%02d:%02d,", i % 5000, i % 24, i % 60)
    for (q = 1; q <= 20; q++) {
      r = rand()
      if (r < 0.03) a = ""
      else if (q % 3 == 1) a = int(rand() * 41) * 0.25
      else if (q % 3 == 2) a = (r < 0.08) ? "\"by bus\"" : 1 + int(rand() * (2 + q % 5))
      else a = (r < 0.5) ? 1 : 2
      if (a != "" && q % 3 == 1 && a < 1 && a > 0) a = substr(a, 2)   # .25, no zero before the point
      line = line a ","
    }
    print line
  }
}' > "$dir/bench.res"
