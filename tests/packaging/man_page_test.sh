#!/usr/bin/env bash
# The man page: groff finds nothing to warn about, man renders it, and it
# has the sections a reader looks for.
# Usage: man_page_test.sh PAGE
set -euo pipefail
page=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

warnings=$(groff -man -ww -z "$page" 2>&1) || fail "groff failed: $warnings"
[ -z "$warnings" ] || fail "groff -man -ww warns:"$'\n'"$warnings"

rendered=$(mktemp)
trap 'rm -f "$rendered"' EXIT
errors=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l "$page" 2>&1 >"$rendered") || fail "man -l failed: $errors"
[ -z "$errors" ] || fail "man -l warns:"$'\n'"$errors"

for section in NAME SYNOPSIS DESCRIPTION "COMMAND LINE" "THE INTERVIEW" "DEFINITION FILE" \
  "RESULTS FILE" ANALYSIS "LOGIN NAME" "EXIT STATUS" ENVIRONMENT FILES EXAMPLES "SEE ALSO"; do
  grep -qx "$section" "$rendered" || fail "no section $section"
done
# Widths in characters: the ASCII rendering has one byte per character.
too_long=$(LC_ALL=C MANWIDTH=80 man -l "$page" 2>/dev/null | awk 'length > 80')
[ -z "$too_long" ] || fail "lines wider than 80 columns:"$'\n'"$too_long"
echo "man page: clean"
