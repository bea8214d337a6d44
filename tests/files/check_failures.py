#!/usr/bin/env python3
"""Runs the `ball` executable where its trace or screenshot cannot be written
and checks that the run fails with a clear message instead of exiting 0 with a
short or missing file.

usage: check_failures.py BALL WORK_DIR [window]

With `window` (a build with the window backend), screenshots are also taken in
a real window: on the display when one is set, else under xvfb-run.
"""
import os
import re
import shutil
import subprocess
import sys
import time

BALL, WORK = sys.argv[1], sys.argv[2]
WINDOW = len(sys.argv) > 3 and sys.argv[3] == "window"
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def ball(args, runner=()):
    # Under a runner the game's own exit status is written to stderr and read back:
    # xvfb-run replaces it with its own when its clean-up fails.
    cmd = [BALL] + args
    if runner:
        cmd = list(runner) + ["sh", "-c", '"$@"; echo "ball-exit=$?" >&2', "sh"] + cmd
    # Two `xvfb-run -a` started at the same moment (ctest runs tests in parallel) can
    # pick the same display, and the later X server then fails to start: try again.
    for attempt in range(3):
        p = subprocess.run(cmd, capture_output=True, text=True, timeout=120)
        if not runner or "Xvfb failed to start" not in p.stderr:
            break
        time.sleep(1 + attempt)
    rc, err = p.returncode, p.stderr
    if runner and (m := re.search(r"^ball-exit=(\d+)$", err, re.M)):
        rc, err = int(m.group(1)), err[:m.start()] + err[m.end() + 1:]
    return rc, err


def one_clear_line(err, needle):
    return any(needle in l for l in err.splitlines())


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)

    # A trace to a full device: every write fails once the buffer flushes.
    if os.path.exists("/dev/full"):
        for frames in ("3", "400"):  # ends inside the buffer, or fills it
            rc, err = ball(["--headless", "--frames", frames, "--trace", "/dev/full"])
            check(rc == 1, f"trace to a full device, {frames} frames: exit {rc}")
            check(one_clear_line(err, "cannot write trace file /dev/full"), f"trace to a full device: {err!r}")
    else:
        print("note: no /dev/full; the full-device trace case did not run")
    rc, err = ball(["--headless", "--frames", "3", "--trace", os.path.join(WORK, "no", "such", "t.jsonl")])
    check(rc == 2 and "--trace" in err, f"trace into a missing folder: exit {rc}: {err!r}")

    # Headless runs draw nothing: a screenshot is refused before the run.
    shot = os.path.join(WORK, "shot.png")
    rc, err = ball(["--headless", "--frames", "10", "--screenshot", "5:" + shot])
    check(rc == 2 and "--screenshot" in err and "window" in err, f"headless screenshot: exit {rc}: {err!r}")
    check(not os.path.exists(shot), "headless screenshot: a file appeared")

    # Files the game reads that are something else: one clear line each.
    for option in ("--input", "--levels"):
        rc, err = ball(["--headless", "--frames", "3", option, WORK])
        check(rc == 2 and f"{option}: {WORK} is a folder" in err, f"a folder as {option}: exit {rc}: {err!r}")
    empty = os.path.join(WORK, "empty-assets")
    os.makedirs(empty)
    for folder, want in [(empty, "holds no baked assets"), (os.path.join(WORK, "no-assets"), "does not exist")]:
        rc, err = ball(["--headless", "--frames", "3", "--assets", folder])
        check(rc == 1 and want in err and len(err.strip().splitlines()) == 1,
              f"--assets {folder}: exit {rc}, expected 1 and one line: {err!r}")

    # A damaged picture is called damaged, not missing: the baked assets with
    # the title texture replaced by garbage.
    baked = os.path.join(os.path.dirname(os.path.abspath(BALL)), "assets")
    if os.path.isdir(os.path.join(baked, "textures")):
        assets = os.path.join(WORK, "assets")
        os.makedirs(os.path.join(assets, "textures"))
        for entry in os.listdir(baked):
            if entry != "textures":
                os.symlink(os.path.join(baked, entry), os.path.join(assets, entry))
        for entry in os.listdir(os.path.join(baked, "textures")):
            if entry != "splash_title.png":
                os.symlink(os.path.join(baked, "textures", entry), os.path.join(assets, "textures", entry))
        with open(os.path.join(assets, "textures", "splash_title.png"), "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + b"\x00" * 40)
        rc, err = ball(["--headless", "--frames", "30", "--assets", assets])
        said = [l for l in err.splitlines() if "splash_title" in l and "texture" in l]
        check(any("damaged" in l for l in said) and not any("does not exist" in l for l in said),
              f"a damaged texture: {err!r}")
    else:
        print("note: no baked assets beside the executable; the damaged-texture case did not run")

    if not WINDOW:
        print("note: no window backend; the windowed screenshot cases did not run")
    elif not os.environ.get("DISPLAY") and not shutil.which("xvfb-run"):
        print("note: no display and no xvfb-run; the windowed screenshot cases did not run")
    else:
        runner = () if os.environ.get("DISPLAY") else ("xvfb-run", "-a", "-s", "-screen 0 640x480x24")
        full = os.path.join(WORK, "full.png")
        if os.path.exists("/dev/full"):
            os.symlink("/dev/full", full)
        for target, why in [(os.path.join(WORK, "missing", "shot.png"), "a missing folder"),
                            (full, "a full device")]:
            if why == "a full device" and not os.path.exists("/dev/full"):
                continue
            rc, err = ball(["--scene", "sandbox", "--size", "320x240", "--frames", "12",
                            "--screenshot", "5:" + target], runner)
            check(rc == 1, f"screenshot to {why}: exit {rc}: {err!r}")
            check(one_clear_line(err, "screenshot of frame 5") and target in err, f"screenshot to {why}: {err!r}")
        rc, err = ball(["--scene", "sandbox", "--size", "320x240", "--frames", "12", "--screenshot", "5:" + shot],
                       runner)
        check(rc == 0 and os.path.exists(shot) and os.path.getsize(shot) > 0,
              f"a screenshot that can be written: exit {rc}: {err!r}")

    if failures:
        print(f"{len(failures)} checks failed")
        return 1
    shutil.rmtree(WORK, ignore_errors=True)
    print("all failure checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
