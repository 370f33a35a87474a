#!/usr/bin/env bash
# Makes doc/report.png, the README's picture of the HTML report: the
# bundled sample's results (examples/canteen.res) reported by the built
# binary and drawn by headless Chromium at 900 CSS pixels wide.
#
#   doc/report_screenshot.sh [TOVI]     (default build/tovi)
set -euo pipefail
cd "$(dirname "$0")/.."
tovi=${1:-build/tovi}
work=$(mktemp -d "${TMPDIR:-/tmp}/tovi-shot-XXXXXX")
trap 'rm -rf "$work"' EXIT

"$tovi" --report=html examples/canteen.dat /A=examples/canteen.res > "$work/report.html"
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)  # chromium's sandbox will not start as root
chromium --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --hide-scrollbars --user-data-dir="$work/profile" \
  "${sandbox[@]}" --window-size=900,1860 --screenshot="$work/report.png" "file://$work/report.html" 2>/dev/null
cp "$work/report.png" doc/report.png
echo "doc/report.png"
