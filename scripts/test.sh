#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
# Visual tests need a display: when none is set, they start Xvfb themselves.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
preset=default
[ "${CI:-}" = "true" ] && preset=ci
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
