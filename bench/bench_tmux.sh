# Sourced by the benchmark scripts that run the program inside tmux, from
# the top of the source tree, after $binary is set: checks the binary and
# tmux, makes a scratch folder $work and a tmux server of its own (both
# removed on exit), and defines
#   start_in_tmux COMMAND  runs COMMAND in $work in an 80 x 25 pane
#   wait_for TEXT          polls the pane until TEXT shows, at most 10 s
#   pane_pid               the pid of the program in the pane
#   cpu_ticks PID          its user + system CPU time, in clock ticks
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

start_in_tmux() {
  tmux -L "$socket" -f /dev/null new-session -d -s bench -x 80 -y 25 "cd '$work' && exec $1"
  tmux -L "$socket" set -g status off >/dev/null
  tmux -L "$socket" set -g remain-on-exit on >/dev/null
  tmux -L "$socket" set -g remain-on-exit-format "" >/dev/null
  tmux -L "$socket" set -sg escape-time 10 >/dev/null
}

wait_for() {
  for _ in $(seq 1 200); do
    if tmux -L "$socket" capture-pane -p -t bench 2>/dev/null | grep -qF -- "$1"; then return 0; fi
    sleep 0.05
  done
  echo "timed out waiting for: $1" >&2
  tmux -L "$socket" capture-pane -p -t bench >&2 || true
  exit 1
}

pane_pid() { tmux -L "$socket" display-message -p -t bench '#{pane_pid}'; }

cpu_ticks() {
  # Fields 14 and 15 of /proc/<pid>/stat, counted after the command name,
  # which stands in parentheses and may hold blanks.
  local stat
  stat=$(< "/proc/$1/stat")
  stat=${stat##*) }
  read -r -a f <<< "$stat"
  echo $(( f[11] + f[12] ))
}
