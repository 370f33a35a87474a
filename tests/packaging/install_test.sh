#!/usr/bin/env bash
# `cmake --install` into a fresh prefix puts the program, its man page
# (compressed, as the .deb holds it), the copyright, the changelog and the
# sample where they belong, and the installed program runs on the
# installed sample.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/tovi share/man/man1/tovi.1.gz share/doc/tovi/copyright share/doc/tovi/changelog.gz \
  share/doc/tovi/examples/canteen.dat; do
  [ -f "$prefix/$file" ] || fail "$file not installed"
done
[ -x "$prefix/bin/tovi" ] || fail "bin/tovi is not executable"
# The page reads back as the source it was made from.
cmp -s <(gzip -dc "$prefix/share/man/man1/tovi.1.gz") "$(dirname "$0")/../../doc/tovi.1" ||
  fail "share/man/man1/tovi.1.gz is not doc/tovi.1"

# The analysis of a hand-made results line, from the installed sample.
printf '4,,1,,7.25,2,\r\n' > "$prefix/canteen.res"
report=$(cd "$prefix/share/doc/tovi/examples" && "$prefix/bin/tovi" canteen.dat "/A=$prefix/canteen.res" /S </dev/null) ||
  fail "tovi /S ended with status $?"
grep -q '^Staff Canteen Survey$' <<<"$report" || fail "report without its title:"$'\n'"$report"
grep -q 'Never *1 100%' <<<"$report" || fail "report without the tally of the line:"$'\n'"$report"
echo "install: complete"
