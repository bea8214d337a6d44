#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it in a window.
# Arguments are passed to the game (bash scripts/play.sh --size 1024x768).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)"
exec ./build-release/ball "$@"
