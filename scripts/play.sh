#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec ./build/ball "$@"
