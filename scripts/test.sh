#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
# Exits non-zero when a package cannot be installed, the build fails or any
# test fails. Visual tests need a display: when none is set, they start Xvfb
# themselves. CI=true builds with warnings as errors, also installs the
# browser build's packages, so the web test (built and checked in headless
# chromium) runs too (elsewhere it runs when they are installed), and then
# runs scripts/sanitize-and-fuzz.sh (sanitizer suite, soak, fuzzers).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${CI:-}" = "true" ]; then
  bash scripts/install-deps.sh web
else
  bash scripts/install-deps.sh
fi
preset=default
[ "${CI:-}" = "true" ] && preset=ci
jobs="$(nproc)"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --parallel "$jobs"
ctest --preset "$preset" --output-on-failure -j "$jobs"
# CI also runs the suite under the sanitizers, a soak and the fuzzers, after
# the ordinary suite so that a failure there is reported first.
if [ "${CI:-}" = "true" ]; then
  bash scripts/sanitize-and-fuzz.sh
fi
