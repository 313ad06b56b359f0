#!/usr/bin/env bash
# Installs the Debian packages the game needs that are missing, and only those:
# packages already present are left at their version. Works as root, or as an
# ordinary user through sudo. apt's own output goes to build/setup.log; the
# terminal gets one line per step (and the end of the log when a step fails).
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config ccache lld
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev zlib1g-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth
)

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "setup: installing ${missing[*]} needs root or sudo; run this script as root once." >&2
  exit 1
fi

root="$(cd "$(dirname "$0")/.." && pwd)"
log="$root/build/setup.log"
if ! { mkdir -p "$root/build" && : >"$log"; } 2>/dev/null; then
  log="$(mktemp -t cultivation-setup.XXXXXX.log)"
fi
shown_log="${log#"$root"/}"

# Runs one step with its output in the log; on failure shows the log's end and stops.
step() {
  local what=$1
  shift
  echo "setup: $what"
  if ! "$@" >>"$log" 2>&1 </dev/null; then
    echo "setup: that failed; the end of $shown_log:" >&2
    tail -n 15 "$log" >&2
    exit 1
  fi
}

# sudo asks for its password here, before the output goes to the log.
if [ ${#SUDO[@]} -gt 0 ]; then
  sudo -v
fi
APT=("${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -y)
step "updating the package lists (apt's output goes to $shown_log)" "${APT[@]}" update
step "installing ${#missing[@]} missing packages: ${missing[*]}" \
  "${APT[@]}" install --no-install-recommends --no-upgrade "${missing[@]}"
echo "setup: done"
