#!/usr/bin/env bash
# Peak memory of the readers over endless and huge lines: a 2 GiB sparse
# file of zeros (one line without an end) as the data file and as the
# results file, and a results file with one 100 MB line. Each run should
# stay at a few megabytes, whatever the line's length, and end with its
# screen or its report.
#
#   bench/long_lines.sh [path/to/tovi]
set -euo pipefail
cd "$(dirname "$0")/.."

binary=${1:-build/tovi}
[ -x "$binary" ] || { echo "no binary at $binary (build first)" >&2; exit 1; }
binary=$(realpath "$binary")
[ -x /usr/bin/time ] || { echo "GNU time (/usr/bin/time) is needed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp examples/canteen.dat "$work/canteen.dat"
truncate -s 2G "$work/zeros.dat"
: > "$work/RESULTS.DAT"  # the report needs a results file, even for a data file it refuses
truncate -s 2G "$work/zeros.res"
{ printf '1,,,,5,1,'; head -c 100000000 /dev/zero | tr '\0' 'y'; printf ',\r\n1,,,,5,1,\r\n'; } > "$work/long.res"

# Runs tovi in the work folder; prints the peak memory, the time and the
# exit status.
measure() {
  local label=$1; shift
  (cd "$work" && /usr/bin/time -o "$work/figures" -f "%M %e %x" "$binary" "$@" > /dev/null 2>&1) || true
  read -r kilobytes seconds status < <(tail -1 "$work/figures")
  printf '%-34s %8d KB peak  %6.2f s  status %s\n' "$label" "$kilobytes" "$seconds" "$status"
}

measure "2 GiB of zeros as the data file" zeros.dat /S
measure "2 GiB of zeros as the results file" canteen.dat /A=zeros.res /S
measure "one 100 MB results line" canteen.dat /A=long.res /S
