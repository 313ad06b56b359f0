#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests with the sanitizers
# and runs every test, then builds the benchmark programs optimised (in the
# play command's build/release) and runs each benchmark once. Prints one line
# per stage with its time, and at the end those lines again with the size of
# the build folders.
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

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
stage "set-up" bash scripts/setup.sh
stage "configure" configure
stage "build (build/test, sanitizers)" cmake --build build/test -j "$jobs"
stage "tests" ctest --test-dir build/test --output-on-failure -j "$jobs"
stage "benchmark build (build/release, optimised)" cmake --build build/release --target benchmarks -j "$jobs"
stage "benchmarks, each run once" ctest --test-dir build/release -L benchmark --output-on-failure -j "$jobs"
