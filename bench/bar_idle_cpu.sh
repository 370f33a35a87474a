#!/usr/bin/env bash
# Idle CPU of a bar question: starts the program at a bar question inside
# tmux, lets it wait untouched for 10 s, and reports the CPU time it used
# in that time (utime + stime from /proc/<pid>/stat). A bar question
# redraws its marker and clock while it waits, but blocks on the keyboard
# between passes, so the figure should be close to zero.
#
#   bench/bar_idle_cpu.sh [path/to/tovi] [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."

binary=${1:-build/tovi}
seconds=${2:-10}
. bench/bench_tmux.sh

cat > "$work/bar.dat" <<'DAT'
[Main]
Title=Idle bar question
[01]
Type=BAR
Prompt=How do you rate the food?
Lo=Poor
Hi=Excellent
DAT

start_in_tmux "'$binary' bar.dat /A=bar.res"

wait_for "Press any key to start"
tmux -L "$socket" send-keys -t bench Enter
wait_for "Then hit RETURN to continue."

pid=$(pane_pid)
hz=$(getconf CLK_TCK)
before=$(cpu_ticks "$pid")
start=$(date +%s.%N)
sleep "$seconds"
after=$(cpu_ticks "$pid")
end=$(date +%s.%N)

used=$(( after - before ))
awk -v t="$used" -v hz="$hz" -v s="$start" -v e="$end" 'BEGIN {
  wall = e - s
  printf "bar question idle for %.1f s: CPU time %.3f s (%d ticks of 1/%d s), %.3f%% of one core\n",
         wall, t / hz, t, hz, 100 * t / hz / wall
}'

# Answer, then let the closing screen end the program.
tmux -L "$socket" send-keys -t bench Enter
wait_for "Press any key to exit"
tmux -L "$socket" send-keys -t bench Enter
