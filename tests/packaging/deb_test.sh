#!/usr/bin/env bash
# `cpack -G DEB` makes a .deb that holds the program, the man page, the
# copyright, the changelog and the sample under /usr and names the
# libraries the program needs; lintian (where it is installed) finds no
# error or warning in it; the program unpacked from it runs, and man finds
# its page by name.
# Usage: deb_test.sh BUILD_DIR
set -euo pipefail
build=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; fail "cpack failed"; }
debs=("$out"/tovi_*.deb)
[ -f "${debs[0]}" ] || fail "no tovi_*.deb in $(ls "$out")"
deb=${debs[0]}

contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/tovi ./usr/share/man/man1/tovi.1.gz ./usr/share/doc/tovi/copyright \
  ./usr/share/doc/tovi/changelog.gz ./usr/share/doc/tovi/examples/canteen.dat; do
  grep -q " $file\$" <<<"$contents" || fail "$file not in the package:"$'\n'"$contents"
done
[ "$(dpkg-deb -f "$deb" Package)" = tovi ] || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libtinfo6; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

if command -v lintian >/dev/null; then
  # Info tags left: the strip of CPack keeps a .comment section; "upto" is
  # the title screen's own wording.
  lintian --fail-on error,warning "$deb" >"$out/lintian.log" 2>&1 || { cat "$out/lintian.log"; fail "lintian"; }
else
  echo "deb: lintian not installed, not run"
fi

dpkg-deb -x "$deb" "$out/root"
page=$(MANPATH="$out/root/usr/share/man" MANWIDTH=80 man -P cat tovi 2>&1) || fail "man tovi: $page"
grep -q '^NAME' <<<"$page" || fail "man tovi:"$'\n'"$page"
help=$("$out/root/usr/bin/tovi" /D </dev/null) || fail "unpacked tovi /D ended with status $?"
grep -q 'DATAFILE format' <<<"$help" || fail "unpacked tovi /D:"$'\n'"$help"
echo "deb: $(basename "$deb") complete"
