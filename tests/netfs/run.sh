#!/usr/bin/env bash
# Many stations, one results file, on a real network file system.
#
# Sets up a one-brick GlusterFS volume on loopback, mounts it twice through
# FUSE (two stations), starts WRITERS writers spread over the two mounts at
# the same moment, each appending LINES lines through the program's own
# append, and counts what the results file holds afterwards: lines
# expected, present, lost, torn, glued, duplicated. Everything it starts
# (glusterd, the brick, the mounts, the writers) it stops again by PID.
#
# Usage: tests/netfs/run.sh [options]
#   --build DIR      the build folder with netfs/netfs_writer and
#                    netfs/netfs_check (default: build)
#   --writers N      writers in all, half on each mount (default 100)
#   --lines N        lines per writer (default 50)
#   --runs N         runs per option set, each on a fresh file (default 3)
#   --options SETS   option sets to run, comma-separated (default
#                    default,cache-off):
#                      local      no network: both stations on a local
#                                 folder, for comparison
#                      default    the volume's and the mount's defaults
#                      cache-off  mount --attribute-timeout=0
#                                 --entry-timeout=0; volume
#                                 performance.stat-prefetch off,
#                                 performance.quick-read off
#   --volume-option KEY=VALUE, --mount-option OPTION
#                    set on every volume / given to every mount besides the
#                    set's own (repeatable; to find what an option does)
#   --no-locks       the writers' lock requests fail with ENOLCK, as on a
#                    mount without a lock service (netfs/libnetfs_no_locks.so
#                    preloaded)
#   --once-only      every writer appends one line under one login name,
#                    with the once-only rule (/U) checked as at the end of an
#                    interview: exactly one line must be recorded
#   --report-only    print the counts but exit 0 even when lines were lost
#   --keep           leave the work folder (logs, bricks) in place
#
# Exit status: 0 every run intact (with --once-only: one line recorded) (or --report-only, or skipped: no
# /dev/fuse, no gluster, not root, glusterd or the mounts would not start;
# the reason is printed as "netfs: skipped: ..."), 1 a run lost, tore,
# glued or doubled a line, or a writer failed; 2 a wrong option.
set -uo pipefail

extra_volume_options=() extra_mount_options=()
build=build writers=100 lines=50 runs=3 sets=default,cache-off report_only=0 keep=0 no_locks=0 once_only=0
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --writers) writers=$2; shift 2 ;;
    --lines) lines=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --options) sets=$2; shift 2 ;;
    --volume-option) extra_volume_options+=("$2"); shift 2 ;;
    --mount-option) extra_mount_options+=("$2"); shift 2 ;;
    --no-locks) no_locks=1; shift ;;
    --once-only) once_only=1; shift ;;
    --report-only) report_only=1; shift ;;
    --keep) keep=1; shift ;;
    *) echo "netfs: unknown option $1" >&2; exit 2 ;;
  esac
done
once_only_name=
if [ "$once_only" = 1 ]; then lines=1 once_only_name=SAME; fi
for set in ${sets//,/ }; do
  case $set in local|default|cache-off) ;; *) echo "netfs: unknown option set $set" >&2; exit 2 ;; esac
done

skip() { echo "netfs: skipped: $*"; exit 0; }
say() { echo "netfs: $*"; }

writer=$build/netfs/netfs_writer
checker=$build/netfs/netfs_check
[ -x "$writer" ] && [ -x "$checker" ] || { echo "netfs: build netfs_writer and netfs_check in $build first" >&2; exit 2; }
preload=
if [ "$no_locks" = 1 ]; then
  preload=$(cd "$build/netfs" && pwd)/libnetfs_no_locks.so
  [ -f "$preload" ] || { echo "netfs: build netfs_no_locks in $build first" >&2; exit 2; }
fi
host=127.0.0.2  # the gluster CLI refuses 127.0.0.1 as a brick host
need_gluster=0
for set in ${sets//,/ }; do [ "$set" = local ] || need_gluster=1; done
if [ "$need_gluster" = 1 ]; then
  [ -c /dev/fuse ] || skip "no /dev/fuse"
  [ "$(id -u)" = 0 ] || skip "glusterd needs root"
  for tool in glusterd gluster glusterfs; do
    command -v "$tool" >/dev/null || skip "no $tool (apt-get install glusterfs-server glusterfs-client)"
  done
  if (exec 3<>"/dev/tcp/$host/24007") 2>/dev/null; then skip "something already listens on $host:24007"; fi
fi

work=$(mktemp -d /tmp/tovi-netfs.XXXXXX)
mkdir -p "$work/state" "$work/run" "$work/log"
glusterd_pid=
mounts=()       # mount points that may be mounted
mount_pids=()   # their client processes
writer_pids=()

cli() { timeout 60 gluster --mode=script --log-file="$work/log/cli.log" "$@"; }

# Stops a process by PID: TERM, a few seconds' grace, then KILL.
stop_pid() {
  local pid=$1
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
  kill -TERM "$pid" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null
}

unmount_all() {
  local dir pid
  for dir in "${mounts[@]}"; do
    mountpoint -q "$dir" && { umount "$dir" 2>/dev/null || umount -l "$dir" 2>/dev/null; }
  done
  for pid in "${mount_pids[@]}"; do stop_pid "$pid"; done
  mounts=() mount_pids=()
}

# The bricks glusterd started, from their pid files, remembered as they
# start (the files may be gone by the time everything is stopped).
bricks=()
remember_bricks() {
  local pid
  for pid in $(cat "$work"/run/vols/*/*.pid 2>/dev/null); do
    [[ " ${bricks[*]} " == *" $pid "* ]] || bricks+=("$pid")
  done
}

cleanup() {
  local pid
  for pid in "${writer_pids[@]}"; do stop_pid "$pid"; done
  unmount_all
  if [ -n "$glusterd_pid" ] && kill -0 "$glusterd_pid" 2>/dev/null; then
    for vol in $(cli volume list 2>/dev/null); do cli volume stop "$vol" force >/dev/null 2>&1; done
  fi
  remember_bricks
  for pid in "${bricks[@]}"; do stop_pid "$pid"; done
  stop_pid "$glusterd_pid"
  [ -n "$glusterd_pid" ] && wait "$glusterd_pid" 2>/dev/null
  if [ "$keep" = 1 ]; then say "work folder kept: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# glusterd, in the foreground with its own working directory and run
# directory, listening on the loopback address only.
start_glusterd() {
  cat > "$work/glusterd.vol" <<EOF
volume management
    type mgmt/glusterd
    option working-directory $work/state
    option run-directory $work/run
    option transport-type socket
    option transport.socket.bind-address $host
    option transport.socket.listen-port 24007
    option base-port 49152
    option max-port 60999
    option ping-timeout 0
    option event-threads 1
end-volume
EOF
  glusterd -N -f "$work/glusterd.vol" --log-file="$work/log/glusterd.log" >"$work/log/glusterd.out" 2>&1 &
  glusterd_pid=$!
  for _ in $(seq 100); do
    cli volume list >/dev/null 2>&1 && break
    kill -0 "$glusterd_pid" 2>/dev/null || break
    sleep 0.2
  done
  cli volume list >/dev/null 2>&1 || { tail -5 "$work/log/glusterd.log"; skip "glusterd did not start"; }
}
[ "$need_gluster" = 1 ] && start_glusterd

now_ms() { date +%s%3N; }

# mount_volume VOL DIR OPTIONS...: mounts VOL on DIR, remembers the client.
mount_volume() {
  local vol=$1 dir=$2; shift 2
  mkdir -p "$dir"
  local pidfile="$work/run/mount-$(basename "$dir").pid"
  timeout 60 glusterfs --volfile-server=$host --volfile-id="$vol" "$@" -p "$pidfile" \
    -l "$work/log/mount-$(basename "$dir").log" "$dir" || return 1
  mounts+=("$dir")
  for _ in $(seq 50); do [ -s "$pidfile" ] && break; sleep 0.1; done
  mount_pids+=("$(cat "$pidfile" 2>/dev/null)")
  for _ in $(seq 100); do mountpoint -q "$dir" && return 0; sleep 0.1; done
  return 1
}

failed_runs=0
summary=()

# run_set SET: one volume with the set's options, two mounts, RUNS runs.
run_set() {
  local set=$1 vol="tovi-$1" brick="$work/brick-$1"
  local mount_options=("${extra_mount_options[@]}") option
  mkdir -p "$brick"
  if [ "$set" = local ]; then
    run_writers "$set" "$brick" "$brick" "$brick"
    return
  fi
  cli volume create "$vol" "$host:$brick" force >/dev/null || { say "$set: volume create failed"; return 1; }
  if [ "$set" = cache-off ]; then
    cli volume set "$vol" performance.stat-prefetch off >/dev/null &&
      cli volume set "$vol" performance.quick-read off >/dev/null || { say "$set: volume set failed"; return 1; }
    mount_options+=(--attribute-timeout=0 --entry-timeout=0)
  fi
  for option in "${extra_volume_options[@]}"; do
    cli volume set "$vol" "${option%%=*}" "${option#*=}" >/dev/null || { say "$set: volume set $option failed"; return 1; }
  done
  cli volume start "$vol" >/dev/null || { say "$set: volume start failed"; return 1; }
  remember_bricks
  local m1="$work/$set-station1" m2="$work/$set-station2"
  if ! mount_volume "$vol" "$m1" "${mount_options[@]}" || ! mount_volume "$vol" "$m2" "${mount_options[@]}"; then
    tail -5 "$work"/log/mount-*.log
    unmount_all
    skip "cannot mount the volume through FUSE"
  fi
  run_writers "$set" "$m1" "$m2" "$brick"
  unmount_all
  cli volume stop "$vol" >/dev/null
}

# run_writers SET STATION1 STATION2 TRUTH: RUNS runs, each on a fresh file
# in the stations' folder; the checker reads the file in TRUTH, the brick
# (what the server has, with no client cache between).
run_writers() {
  local set=$1 m1=$2 m2=$3 truth=$4 r
  for r in $(seq "$runs"); do
    local name="results-$r.dat" out="$work/log/$set-run$r"
    mkdir -p "$out"
    : >"$m1/$name"
    for _ in $(seq 100); do [ -e "$m2/$name" ] && break; sleep 0.1; done
    # All writers start together once every one of them is running.
    local start=$(( $(now_ms) + 1000 + writers * 10 ))
    writer_pids=()
    local w
    for w in $(seq 0 $((writers - 1))); do
      local station=$m1; [ $((w % 2)) = 1 ] && station=$m2
      LD_PRELOAD=$preload timeout 300 "$writer" "$station/$name" "$w" "$lines" "$start" \
        ${once_only_name:+"$once_only_name"} >"$out/w$w.out" 2>"$out/w$w.err" &
      writer_pids+=($!)
    done
    local writer_failures=0 pid
    for pid in "${writer_pids[@]}"; do wait "$pid" || writer_failures=$((writer_failures + 1)); done
    writer_pids=()
    local finished=$(now_ms)
    # writer W0012 appended 50 refused 0 failed 0 unlocked 0 us 123456 late 0
    local sums
    sums=$(awk '{ r += $6; f += $8; u += $10; s += $12 } END { print r + 0, f + 0, u + 0, s + 0 }' "$out"/w*.out)
    local refused reported unlocked spent_us
    read -r refused reported unlocked spent_us <<<"$sums"
    local counts intact
    if [ "$once_only" = 1 ]; then
      local recorded all
      recorded=$(grep -c "^$once_only_name," "$truth/$name")
      all=$(wc -l <"$truth/$name")
      counts="$writers writers of one name: recorded $recorded (of $all lines), refused $refused"
      intact=0; [ "$recorded" = 1 ] && [ "$all" = 1 ] || intact=1
    else
      counts=$("$checker" "$truth/$name" "$writers" "$lines")
      intact=$?
    fi
    local total=$((writers * lines))
    local wall_ms=$((finished - start))
    local label=$set; [ "$no_locks" = 1 ] && label="$set, no locks"
    local line="$label run $r: $counts; failures reported $reported; unlocked $unlocked; $(awk -v w="$wall_ms" -v s="$spent_us" -v n="$total" \
      'BEGIN { printf "%.3f ms per line (wall %.1f s), %.2f ms per append", w / n, w / 1000, s / n / 1000 }')"
    say "$line"
    summary+=("$line")
    if [ "$intact" != 0 ] || [ "$writer_failures" != 0 ]; then
      failed_runs=$((failed_runs + 1))
      head -3 "$out"/w*.err 2>/dev/null | grep -v '^==>' | grep . | head -5 | sed 's/^/netfs:   /'
    fi
  done
}

say "$writers writers (half on each of two mounts) x $lines lines, $runs run(s) per option set"
for set in ${sets//,/ }; do run_set "$set" || failed_runs=$((failed_runs + 1)); done

if [ "$failed_runs" != 0 ]; then
  say "$failed_runs run(s) not intact"
  [ "$report_only" = 1 ] && exit 0
  exit 1
fi
say "every run intact"
exit 0
