#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the game in a window.
# Arguments are passed to the game (bash scripts/play.sh --size 1024x768).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --parallel "$(nproc)"
exec ./build/ball "$@"
