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

cat > "$work/bar.dat" <<'DAT'
[Main]
Title=Idle bar question
[01]
Type=BAR
Prompt=How do you rate the food?
Lo=Poor
Hi=Excellent
DAT

# Polls the pane until $1 shows, for at most 10 s.
wait_for() {
  for _ in $(seq 1 200); do
    if tmux -L "$socket" capture-pane -p -t bench 2>/dev/null | grep -qF -- "$1"; then return 0; fi
    sleep 0.05
  done
  echo "timed out waiting for: $1" >&2
  tmux -L "$socket" capture-pane -p -t bench >&2 || true
  exit 1
}

tmux -L "$socket" -f /dev/null new-session -d -s bench -x 80 -y 25 \
  "cd '$work' && exec '$binary' bar.dat /A=bar.res"
tmux -L "$socket" set -g status off >/dev/null
tmux -L "$socket" set -g remain-on-exit on >/dev/null
tmux -L "$socket" set -g remain-on-exit-format "" >/dev/null
tmux -L "$socket" set -sg escape-time 10 >/dev/null

wait_for "Press any key to start"
tmux -L "$socket" send-keys -t bench Enter
wait_for "Then hit RETURN to continue."

pid=$(tmux -L "$socket" display-message -p -t bench '#{pane_pid}')
ticks() {
  # Fields 14 and 15 of /proc/<pid>/stat, counted after the command name,
  # which stands in parentheses and may hold blanks.
  local stat
  stat=$(< "/proc/$pid/stat")
  stat=${stat##*) }
  read -r -a f <<< "$stat"
  echo $(( f[11] + f[12] ))
}
hz=$(getconf CLK_TCK)
before=$(ticks)
start=$(date +%s.%N)
sleep "$seconds"
after=$(ticks)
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
