#!/bin/sh
# run_visual.sh BALL CHECKER OUT_DIR
# Takes a screenshot of the sandbox scene in a real window and checks it.
set -u
ball=$1
check=$2
out=$3
if [ -n "${DISPLAY:-}" ]; then
  runner=""
elif command -v xvfb-run >/dev/null 2>&1; then
  runner=xvfb
else
  echo "visual test skipped: no display and no xvfb-run (Debian packages xvfb, xauth)"
  exit 77
fi
mkdir -p "$out"
shot="$out/sandbox.png"
rm -f "$shot"
set -- "$ball" --scene sandbox --size 960x540 --frames 40 --screenshot "20:$shot"
if [ -z "$runner" ]; then
  "$@" || exit 1
else
  # Parallel `xvfb-run -a` can pick the same display; the later X server then fails
  # to start, so that case is tried again.
  for attempt in 1 2 3; do
    if xvfb-run -a -s "-screen 0 1280x720x24" "$@" 2>"$out/xvfb.err"; then break; fi
    cat "$out/xvfb.err" >&2
    # xvfb-run's own clean-up can fail after the game ran: the screenshot is judged below.
    grep -q "problem while cleaning up temporary directory" "$out/xvfb.err" && break
    grep -q "Xvfb failed to start" "$out/xvfb.err" || exit 1
    [ "$attempt" = 3 ] && exit 1
    sleep "$attempt"
  done
fi
[ -f "$shot" ] || { echo "no screenshot written"; exit 1; }
exec "$check" "$shot"
