#!/usr/bin/env bash
# Formats every C++ source in place with the repository's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
find src tests tools bench fuzz \( -name '*.cpp' -o -name '*.hpp' \) -type f -print0 | xargs -0 -P "$(nproc)" -n 16 clang-format -i
