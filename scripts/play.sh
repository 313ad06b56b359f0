#!/usr/bin/env bash
# Installs what is missing, builds the game optimised and starts it.
# Without a display it runs the headless demo instead. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The same folder and settings the test command builds the benchmarks in.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCULTIVATION_TESTS=OFF \
  -DCULTIVATION_BENCHMARKS=ON >/dev/null
cmake --build build/release --target cultivation
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running the headless demo."
  exec build/release/cultivation --headless --frames 600 "$@"
fi
exec build/release/cultivation "$@"
