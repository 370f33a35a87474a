#!/usr/bin/env bash
# CPU time of a long paste into an "Other" reply: starts the sample inside
# tmux, chooses "Other" on question 1, pastes KB kilobytes of text (240 by
# default) and reports the CPU time the program used until it had taken
# all of it in. The reply keeps only what fits on its rows; the rest is
# read and dropped, so the cost should grow with the paste, not with its
# square.
#
#   bench/paste_other.sh [path/to/tovi] [KB]
set -euo pipefail
cd "$(dirname "$0")/.."

binary=${1:-build/tovi}
kilobytes=${2:-240}
[ -x "$binary" ] || { echo "no binary at $binary (build first)" >&2; exit 1; }
binary=$(realpath "$binary")
command -v tmux >/dev/null || { echo "tmux is needed" >&2; exit 1; }

work=$(mktemp -d)
socket="tovi-bench-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp examples/canteen.dat "$work/canteen.dat"
head -c $((kilobytes * 1024)) /dev/zero | tr '\0' 'p' > "$work/paste.txt"

# Polls the pane until $1 shows, for at most 10 s.
wait_for() {
  for _ in $(seq 1 200); do
    if tmux -L "$socket" capture-pane -p -t bench 2>/dev/null | grep -qF -- "$1"; then return 0; fi
    sleep 0.05
  done
  echo "timed out waiting for: $1" >&2
  exit 1
}

tmux -L "$socket" -f /dev/null new-session -d -s bench -x 80 -y 25 \
  "cd '$work' && exec '$binary' canteen.dat /A=canteen.res"
tmux -L "$socket" set -g status off >/dev/null
tmux -L "$socket" set -sg escape-time 10 >/dev/null

wait_for "Press any key to start"
tmux -L "$socket" send-keys -t bench Enter
wait_for "Please enter your choice"
tmux -L "$socket" send-keys -t bench 5 Enter
wait_for "Please specify"

pid=$(tmux -L "$socket" display-message -p -t bench '#{pane_pid}')
ticks() {
  # Fields 14 and 15 of /proc/<pid>/stat, counted after the command name.
  local stat
  stat=$(< "/proc/$pid/stat")
  stat=${stat##*) }
  read -r -a f <<< "$stat"
  echo $(( f[11] + f[12] ))
}
hz=$(getconf CLK_TCK)
before=$(ticks)
start=$(date +%s.%N)
tmux -L "$socket" load-buffer "$work/paste.txt"
tmux -L "$socket" paste-buffer -t bench
# Taken in once the CPU time stands still for a second.
last=-1
now=$(ticks)
while [ "$now" != "$last" ]; do
  last=$now
  sleep 1
  now=$(ticks)
done
end=$(date +%s.%N)
used=$(( now - before ))
awk -v t="$used" -v hz="$hz" -v kb="$kilobytes" -v s="$start" -v e="$end" 'BEGIN {
  printf "paste of %d KB into an Other reply: CPU time %.2f s, taken in within %.1f s\n", kb, t / hz, e - s - 1
}'
