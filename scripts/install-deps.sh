#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need, skipping
# those already present. Safe to run again; does nothing when all are there.
# `install-deps.sh web` (or BALL_WEB=1) adds what the browser build and its
# test need: emscripten, node-acorn for its optimiser, and chromium.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang lld libclang-rt-14-dev clang-format
  libsdl2-dev libgles-dev libegl-dev libopenal-dev
  nlohmann-json3-dev libstb-dev libvorbis-dev zlib1g-dev librsvg2-dev libglm-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth python3
  libgl1-mesa-dri libglx-mesa0 libegl-mesa0
)

WEB_PACKAGES=(emscripten node-acorn chromium)
if [ "${1:-}" = "web" ] || [ "${BALL_WEB:-}" = "1" ]; then
  PACKAGES+=("${WEB_PACKAGES[@]}")
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

echo "install-deps: missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    echo "install-deps: not root, using sudo for apt-get (you may be asked for your password)"
    SUDO="sudo"
  else
    echo "install-deps: not root and no sudo; install these packages as root and run again:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq || echo "install-deps: apt-get update failed, trying with the current package lists" >&2
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
