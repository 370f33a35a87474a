# Sourced by the benchmark scripts, from the top of the source tree: a
# scratch folder $work (removed on exit), $TOVI (a release binary built in
# build-bench/ unless TOVI names another), and `best RUNS COMMAND...`, the
# best wall time of RUNS runs in seconds, the command's output going to
# $BEST_OUTPUT (default /dev/null); `bench_files LINES` writes the files
# of bench/bench_files.sh into $work as $def and $res, $res in the page cache.
work=$(mktemp -d "${TMPDIR:-/tmp}/tovi-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

if [ -z "${TOVI:-}" ]; then
  cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVI_TESTS=OFF >/dev/null
  cmake --build build-bench --target tovi >/dev/null
  TOVI=build-bench/tovi
fi

best() {
  local runs=$1 best=""
  shift
  for _ in $(seq "$runs"); do
    local start end t
    start=$(date +%s.%N)
    "$@" > "${BEST_OUTPUT:-/dev/null}"
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc -l)" = 1 ]; then best=$t; fi
  done
  echo "$best"
}

bench_files() {
  bench/bench_files.sh "$work" "$1"
  def="$work/bench.dat"
  res="$work/bench.res"
  cat "$res" > /dev/null  # the file in the page cache for every contender
}
