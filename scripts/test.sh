#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests with the sanitizers
# and runs every test, builds the benchmark programs optimised (in the play
# command's build/release, beside the other two stages) and runs each
# benchmark once. Prints one line per stage with its time, and at the end those
# lines again with the size of the build folders.
set -euo pipefail
cd "$(dirname "$0")/.."

summary=()
# m:ss of a number of seconds.
clock() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }
# A folder's size in GB with one decimal, or "-" when it is not there.
size() { if [ -d "$1" ]; then du -sk "$1" | awk '{printf "%.1f GB", $1 / 1048576}'; else echo "-"; fi; }
note() {
  echo "test: $1"
  summary+=("$1")
}
finish() {
  local code=$?
  stop_benchmark_build
  note "total $(clock "$SECONDS"); build/test holds $(size build/test), build/release $(size build/release)"
  echo "test: ---- summary"
  printf 'test: %s\n' "${summary[@]}"
  exit "$code"
}
trap finish EXIT

# Runs one stage and notes its time; a failing stage stops the command.
stage() {
  local name=$1
  shift
  local from=$SECONDS
  if "$@"; then
    note "$name $(clock $((SECONDS - from)))"
  else
    local code=$?
    note "$name FAILED after $(clock $((SECONDS - from)))"
    exit "$code"
  fi
}

# A build from scratch needs about 4 GB (build/test and build/release); on a
# fuller disk the link would stop with "No space left on device".
mkdir -p build
free_kb=$(df -Pk build | awk 'NR == 2 {print $4}')
if [ "$free_kb" -lt $((4 * 1048576)) ]; then
  note "only $((free_kb / 1024)) MB free on the disk of build/; a build from scratch needs about 4 GB"
fi

# (Called as a stage, so errexit is off inside: the steps are chained.)
configure() {
  cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCULTIVATION_SANITIZE=ON >/dev/null &&
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCULTIVATION_TESTS=OFF \
    -DCULTIVATION_BENCHMARKS=ON >/dev/null
}

# Parallel jobs for the builds and the test runs: every core, unless
# CULTIVATION_JOBS says otherwise (on a machine other builds share, say).
jobs=${CULTIVATION_JOBS:-$(nproc)}

# The optimised benchmark build needs neither the sanitizer build nor the
# tests, so it runs beside them at the lowest priority: it takes the cores they
# leave idle (while the sanitizer build links, while the last tests finish)
# and hardly slows them. A session of its own, so that a stage that fails
# stops it with everything it started; on Linux a session is also a scheduling
# group of its own, which the nice value inside does not lower, so the group's
# is lowered too. Its output goes to a log, shown when it fails.
benchmark_log=build/benchmark-build.log
benchmark_pid=
start_benchmark_build() {
  rm -f build/benchmark-build.end
  date +%s >build/benchmark-build.start
  setsid nice -n 19 bash -c '{ echo 19 >/proc/self/autogroup; } 2>/dev/null
    cmake --build build/release --target benchmarks -j "$1" >"$2" 2>&1; code=$?
    date +%s >build/benchmark-build.end; exit $code' benchmark-build "$jobs" "$benchmark_log" &
  benchmark_pid=$!
}
stop_benchmark_build() {
  if [ -n "$benchmark_pid" ] && kill -0 "$benchmark_pid" 2>/dev/null; then
    kill -- -"$benchmark_pid" 2>/dev/null || true
    wait "$benchmark_pid" 2>/dev/null || true
  fi
  benchmark_pid=
}
# Waits for it; its line gives its own time and how long the command waited.
await_benchmark_build() {
  local from=$SECONDS code=0
  wait "$benchmark_pid" || code=$?
  benchmark_pid=
  local took=$(($(cat build/benchmark-build.end) - $(cat build/benchmark-build.start)))
  if [ "$code" -eq 0 ]; then
    note "benchmark build (build/release, optimised, beside the above) $(clock "$took"), waited $(clock $((SECONDS - from)))"
  else
    tail -n 40 "$benchmark_log"
    note "benchmark build (build/release, optimised) FAILED after $(clock "$took") (all of it in $benchmark_log)"
    exit "$code"
  fi
}

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
stage "set-up" bash scripts/setup.sh
stage "configure" configure
start_benchmark_build
stage "build (build/test, sanitizers)" cmake --build build/test -j "$jobs"
stage "tests" ctest --test-dir build/test --output-on-failure -j "$jobs"
await_benchmark_build
stage "benchmarks, each run once" ctest --test-dir build/release -L benchmark --output-on-failure -j "$jobs"
