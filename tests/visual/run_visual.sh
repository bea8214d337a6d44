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
  xvfb-run -a -s "-screen 0 1280x720x24" "$@" || exit 1
fi
[ -f "$shot" ] || { echo "no screenshot written"; exit 1; }
exec "$check" "$shot"
