#!/usr/bin/env bash
# `cmake --install` into a fresh prefix puts the program, its man page and
# the sample where they belong, and the installed program runs on the
# installed sample.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/tovi share/man/man1/tovi.1 share/doc/tovi/examples/canteen.dat; do
  [ -f "$prefix/$file" ] || fail "$file not installed"
done
[ -x "$prefix/bin/tovi" ] || fail "bin/tovi is not executable"

# The analysis of a hand-made results line, from the installed sample.
printf '4,,1,,7.25,2,\r\n' > "$prefix/canteen.res"
report=$(cd "$prefix/share/doc/tovi/examples" && "$prefix/bin/tovi" canteen.dat "/A=$prefix/canteen.res" /S </dev/null) ||
  fail "tovi /S ended with status $?"
grep -q '^Staff Canteen Survey$' <<<"$report" || fail "report without its title:"$'\n'"$report"
grep -q 'Never *1 100%' <<<"$report" || fail "report without the tally of the line:"$'\n'"$report"
echo "install: complete"
