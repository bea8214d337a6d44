#!/usr/bin/env bash
# Builds the game for a web browser (the `web` preset: the game in WebAssembly,
# the assets baked by native tools) and serves it on this machine only. Open
# the address it prints; Ctrl+C stops the server. PORT=8080 picks the port.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh web
cmake --preset web >/dev/null
cmake --build --preset web --parallel "$(nproc)"
port="${PORT:-8000}"
echo "web: play at http://127.0.0.1:${port}/ (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
