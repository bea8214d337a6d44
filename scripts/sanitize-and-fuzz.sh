#!/usr/bin/env bash
# The checks CI runs after the ordinary suite (scripts/test.sh with CI=true);
# also runnable by hand once scripts/install-deps.sh has run:
#  1. the sanitize preset (AddressSanitizer + UndefinedBehaviorSanitizer)
#     builds and runs the whole suite;
#  2. a soak: the bot plays 50,000 frames under those sanitizers;
#  3. the fuzz preset builds every libFuzzer target, and each runs from its
#     seed corpus for FUZZ_SECONDS (default 60), as many at once as there are
#     cores. New inputs go to build-fuzz/corpus/, crashes to build-fuzz/findings/.
# Exits non-zero at the first failing step.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
fuzz_seconds="${FUZZ_SECONDS:-60}"
soak_frames="${SOAK_FRAMES:-50000}"
# Each step says when it starts, the seconds since the first, and the CPU
# time (user, system) the steps before it used, for budgeting on small machines.
# (`times` runs in this shell, not in a pipe or $(...), where it would see no children.)
step() {
  echo "== $* ($(date -u +%H:%M:%S), ${SECONDS} s in; CPU of this shell, then of the steps so far:)"
  times
}

# Every finding fails the run at once, with a stack.
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=0:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

step "sanitize: build"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize --parallel "$jobs"
step "sanitize: whole suite"
ctest --preset sanitize -j "$jobs"
step "sanitize: soak, $soak_frames frames of the bot"
./build-sanitize/ball --headless --autoplay --start game --seed 1 --frames "$soak_frames"

step "fuzz: build"
cmake --preset fuzz >/dev/null
targets=()
for src in fuzz/fuzz_*.cpp; do
  targets+=("$(basename "$src" .cpp)")
done
cmake --build --preset fuzz --parallel "$jobs" --target "${targets[@]}"

step "fuzz: ${#targets[@]} targets, ${fuzz_seconds} s each"
mkdir -p build-fuzz/corpus build-fuzz/findings build-fuzz/logs
run_target() {
  local target=$1 name=${1#fuzz_}
  local dict=()
  [ -f "fuzz/$target.dict" ] && dict=("-dict=fuzz/$target.dict")
  mkdir -p "build-fuzz/corpus/$name"
  # The first folder takes new inputs; the seed corpus is only read.
  if "build-fuzz/fuzz/$target" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$name-" "${dict[@]}" \
       "build-fuzz/corpus/$name" "fuzz/corpus/$name" >"build-fuzz/logs/$name.log" 2>&1; then
    echo "fuzz $name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/logs/$name.log" |
                         grep -o '[0-9]*$') runs, nothing found"
  else
    echo "fuzz $name: FAILED; the last lines of build-fuzz/logs/$name.log:"
    tail -n 40 "build-fuzz/logs/$name.log"
    return 1
  fi
}
export -f run_target
export fuzz_seconds
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target {}'
step "sanitize and fuzz checks passed"
