#!/bin/bash
# What a frame costs on SDL's software renderer in a 1280x720 window under
# Xvfb, audio off: frames presented a second, process CPU time a frame and
# the peak resident memory, over a run of SECONDS at the game's 80 frames a
# second, for one way of starting the game (its options after SECONDS; none
# for the title menu).
#
#   bash bench/app/frame_cost.sh [path/to/cultivation] [SECONDS] [OPTIONS...]
#   e.g. bash bench/app/frame_cost.sh build/release/cultivation 30 --slot 0
#
# Two runs, a short one and one SECONDS longer, each in a fresh data folder;
# the figures come from their difference, so start-up does not count. The
# peak memory is the long run's.
set -euo pipefail
bin=$(realpath "${1:-build/release/cultivation}")
seconds=${2:-30}
shift $(( $# > 2 ? 2 : $# ))
short=160
long=$((short + seconds * 80))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy
echo "goal: the frame's CPU time, frames a second and peak memory of: cultivation $*"

run() {  # frames -> "real user sys peak-KB"
  local folder="$work/data$1"
  mkdir -p "$folder"
  xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
    out="$1"; shift
    /usr/bin/time -f "%e %U %S %M" -o "$out/time" "$@" >/dev/null 2>&1
  ' _ "$folder" "$bin" --software --frames "$1" --data-dir "$folder" "${@:2}" >/dev/null 2>&1 || true
  cat "$folder/time"
}

read -r r1 u1 s1 m1 < <(run "$short" "$@")
read -r r2 u2 s2 m2 < <(run "$long" "$@")
awk -v f=$((long - short)) -v r1="$r1" -v u1="$u1" -v s1="$s1" -v r2="$r2" -v u2="$u2" -v s2="$s2" -v m2="$m2" 'BEGIN {
  wall = r2 - r1; cpu = (u2 + s2) - (u1 + s1)
  printf "%d frames in %.1f s: %.1f frames a second, %.2f ms of CPU a frame (%.0f%% of a core), peak %.0f MB\n",
         f, wall, f / wall, 1000 * cpu / f, 100 * cpu / wall, m2 / 1024
}'
