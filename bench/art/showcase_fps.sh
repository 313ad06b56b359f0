#!/bin/bash
# The showcase on SDL's software renderer in a 1280x720 window under Xvfb:
# frames presented a second and process CPU time a frame over a run of
# SECONDS (30 by default) at the game's 80 frames a second.
#
#   bash bench/art/showcase_fps.sh [path/to/cultivation] [SECONDS]
#
# Two runs, a short one and one SECONDS longer; the figures come from their
# difference, so start-up (drawing the art) does not count.
set -euo pipefail
bin=$(realpath "${1:-build/release/cultivation}")
seconds=${2:-30}
short=160
long=$((short + seconds * 80))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy

run() {  # frames -> "real user sys"
  xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
    TIMEFORMAT="%R %U %S"
    { time "$1" --showcase --software --frames "$2" --data-dir "$3" >/dev/null 2>&1; } 2>"$3/time"
  ' _ "$bin" "$1" "$work" >/dev/null 2>&1
  cat "$work/time"
}

read -r r1 u1 s1 < <(run "$short")
read -r r2 u2 s2 < <(run "$long")
awk -v f=$((long - short)) -v r1="$r1" -v u1="$u1" -v s1="$s1" -v r2="$r2" -v u2="$u2" -v s2="$s2" 'BEGIN {
  wall = r2 - r1; cpu = (u2 + s2) - (u1 + s1)
  printf "%d frames in %.1f s: %.1f frames a second, %.2f ms of CPU a frame (%.0f%% of a core)\n",
         f, wall, f / wall, 1000 * cpu / f, 100 * cpu / wall
}'
