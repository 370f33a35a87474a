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
. bench/bench_tmux.sh
cp examples/canteen.dat "$work/canteen.dat"
head -c $((kilobytes * 1024)) /dev/zero | tr '\0' 'p' > "$work/paste.txt"

start_in_tmux "'$binary' canteen.dat /A=canteen.res"

wait_for "Press any key to start"
tmux -L "$socket" send-keys -t bench Enter
wait_for "Please enter your choice"
tmux -L "$socket" send-keys -t bench 5 Enter
wait_for "Please specify"

pid=$(pane_pid)
hz=$(getconf CLK_TCK)
before=$(cpu_ticks "$pid")
start=$(date +%s.%N)
tmux -L "$socket" load-buffer "$work/paste.txt"
tmux -L "$socket" paste-buffer -t bench
# Taken in once the CPU time stands still for a second.
last=-1
now=$(cpu_ticks "$pid")
while [ "$now" != "$last" ]; do
  last=$now
  sleep 1
  now=$(cpu_ticks "$pid")
done
end=$(date +%s.%N)
used=$(( now - before ))
awk -v t="$used" -v hz="$hz" -v kb="$kilobytes" -v s="$start" -v e="$end" 'BEGIN {
  printf "paste of %d KB into an Other reply: CPU time %.2f s, taken in within %.1f s\n", kb, t / hz, e - s - 1
}'
