#!/usr/bin/env python3
"""Side-by-side measure of the game against floors taken in the same run.

Floors (bench/floor/bare_window.cpp): a bare SDL2 + GLES2 + OpenAL window's
resident memory and exec -> first frame, and the CPU cost of one blended
full-screen pass. The game is run with the bot at 1280x720 (and 2340x1080 for
the frame rate), rounds alternating with the floors, and reports:

  resident memory in play           / bare window
  CPU per presented frame (1280x720) / one blended pass
  exec -> first frame of the main scene, and the longest frame gap before it,
    straight into play (--start game) and through the splash (the default start)
  overdraw (shaded pixels per screen pixel, from bench_game)
  install size (a Release tree installed into a temporary prefix)

Needs a display: run under Xvfb, e.g.
  xvfb-run -s "-screen 0 2400x1200x24" python3 bench/compare.py --build build
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time


def rss_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def run_floor(build, mode, w, h, frames):
    out = subprocess.run([os.path.join(build, "bench", "bare_window"), mode, str(w), str(h), str(frames)],
                         capture_output=True, text=True, check=True, env=dict(os.environ))
    return {k: float(v) for k, v in re.findall(r"(\w+)=([0-9.]+)", out.stdout)}


def run_floor_timed(build, mode, w, h, frames):
    t0 = time.time()
    r = run_floor(build, mode, w, h, frames)
    r["exec_to_first"] = r["first_frame_wall"] - t0
    return r


def run_game(build, w, h, frames, prefs):
    """Plays with the bot; RSS is sampled from the first main-scene frame on."""
    cmd = [os.path.join(build, "ball"), "--size", f"{w}x{h}", "--start", "game", "--autoplay", "--log",
           "--frames", str(frames), "--prefs", prefs, "--seed", "7"]
    t0 = time.time()
    p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    samples, peak = [], 0
    lines = []
    reader = threading.Thread(target=lambda: lines.extend(p.stderr), daemon=True)
    reader.start()
    while p.poll() is None:
        r = rss_kib(p.pid)
        if r:
            peak = max(peak, r)
            if any("main scene presented" in line for line in lines):
                samples.append(r)
        time.sleep(0.05)
    reader.join()
    text = "".join(lines)
    res = {"peak_rss_kib": peak}
    # Memory in play: the median of the samples after the first two seconds of play.
    play = samples[40:] or samples
    if play:
        res["rss_kib"] = statistics.median(play)
    if m := re.search(r"main scene presented at ([0-9.]+) .*?before it ([0-9]+) ms", text):
        res["exec_to_play"] = float(m.group(1)) - t0
        res["longest_gap_ms"] = float(m.group(2))
    if m := re.search(r"first frame presented at ([0-9.]+)", text):
        res["exec_to_first"] = float(m.group(1)) - t0
    if m := re.search(r"([0-9.]+) ms of CPU per presented frame in the main scene \((\d+) frames, ([0-9.]+) a second",
                      text):
        res["cpu_ms_per_frame"] = float(m.group(1))
        res["fps"] = float(m.group(3))
    return res


def run_start(build, w, h, prefs):
    """The default start: the splash, then the main scene once its art is on the GPU."""
    cmd = [os.path.join(build, "ball"), "--size", f"{w}x{h}", "--log", "--frames", "60", "--prefs", prefs]
    t0 = time.time()
    p = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    res = {}
    if m := re.search(r"first frame presented at ([0-9.]+)", p.stderr):
        res["exec_to_first"] = float(m.group(1)) - t0
    if m := re.search(r"main scene presented at ([0-9.]+) .*?before it ([0-9]+) ms", p.stderr):
        res["exec_to_play"] = float(m.group(1)) - t0
        res["longest_gap_ms"] = float(m.group(2))
    m = re.search(r"scene ball waited ([0-9]+) ms for the art", p.stderr)
    res["waited_ms"] = float(m.group(1)) if m else 0.0
    return res


def overdraw(build):
    exe = os.path.join(build, "bench", "bench_game")
    if not os.path.exists(exe):
        return {}
    out = subprocess.run([exe, "--benchmark_filter=BM_Overdraw", "--benchmark_format=json"], capture_output=True,
                         text=True)
    try:
        data = json.loads(out.stdout)
    except json.JSONDecodeError:
        return {}
    res = {}
    for b in data.get("benchmarks", []):
        for k in ("shaded_per_pixel", "blended_per_pixel", "opaque_per_pixel"):
            if k in b:
                res[k] = b[k]
    return res


def install_size(release_build):
    prefix = tempfile.mkdtemp(prefix="ball-install-")
    try:
        subprocess.run(["cmake", "--install", release_build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        total = 0
        for root, _, files in os.walk(prefix):
            for f in files:
                total += os.path.getsize(os.path.join(root, f))
        return total
    finally:
        shutil.rmtree(prefix, ignore_errors=True)


def med(rounds, key):
    vals = [r[key] for r in rounds if key in r]
    return statistics.median(vals) if vals else float("nan")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default="build", help="build folder with ball and bench/bare_window")
    ap.add_argument("--release-build", help="a configured and built Release folder to measure the install of")
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--frames", type=int, default=900, help="game steps per run (60 a second)")
    ap.add_argument("--wide", action="store_true", help="also measure the frame rate at 2340x1080")
    ap.add_argument("--baseline-build", help="another build whose RSS in play (at 1280x720 and 1024x768) and "
                    "start-up (straight into play and through the splash) are measured in the same rounds")
    args = ap.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("compare.py: no display; run it under xvfb-run")

    prefs = tempfile.mktemp(prefix="ball-prefs-", suffix=".json")
    idle, blend, game, wide, splash, base_splash = [], [], [], [], [], []
    # RSS in play by build and window size, when a baseline is compared.
    shapes = {(b, size): [] for b in ("build", "baseline") for size in ((1280, 720), (1024, 768))}
    for _ in range(args.rounds):
        if args.baseline_build:
            for (which, (w, h)), runs in shapes.items():
                runs.append(run_game(args.build if which == "build" else args.baseline_build, w, h,
                                     args.frames, prefs))
                if os.path.exists(prefs):
                    os.remove(prefs)
        idle.append(run_floor_timed(args.build, "idle", 1280, 720, 300))
        game.append(run_game(args.build, 1280, 720, args.frames, prefs))
        blend.append(run_floor(args.build, "blend", 1280, 720, 300))
        splash.append(run_start(args.build, 1280, 720, prefs))
        if os.path.exists(prefs):
            os.remove(prefs)
        if args.baseline_build:
            base_splash.append(run_start(args.baseline_build, 1280, 720, prefs))
            if os.path.exists(prefs):
                os.remove(prefs)
        if args.wide:
            wide.append(run_game(args.build, 2340, 1080, args.frames, prefs))
    if os.path.exists(prefs):
        os.remove(prefs)

    floor_rss = med(idle, "rss_kib") / 1024
    floor_pass = med(blend, "cpu_ms_per_frame")
    floor_start = med(idle, "exec_to_first")
    rss = med(game, "rss_kib") / 1024
    cpu = med(game, "cpu_ms_per_frame")
    start = med(game, "exec_to_play")
    rows = [
        ("floor: bare window RSS", f"{floor_rss:.1f} MiB", ""),
        ("floor: one blended full-screen pass", f"{floor_pass:.2f} ms", ""),
        ("floor: bare window exec -> first frame", f"{floor_start:.3f} s", ""),
        ("RSS in play", f"{rss:.1f} MiB", f"{rss / floor_rss:.2f}x bare window"),
        ("peak RSS", f"{med(game, 'peak_rss_kib') / 1024:.1f} MiB", ""),
        ("CPU per presented frame 1280x720", f"{cpu:.2f} ms", f"{cpu / floor_pass:.2f}x one blended pass"),
        ("exec -> first main-scene frame", f"{start:.3f} s", f"{start / floor_start:.2f}x bare window's first frame"),
        ("longest frame gap before it", f"{med(game, 'longest_gap_ms'):.0f} ms", ""),
        ("through the splash: first frame", f"{med(splash, 'exec_to_first'):.3f} s",
         f"{med(splash, 'exec_to_first') / floor_start:.2f}x bare window's first frame"),
        ("through the splash: exec -> main scene", f"{med(splash, 'exec_to_play'):.3f} s",
         f"{med(splash, 'exec_to_play') / floor_start:.2f}x bare window's first frame"),
        ("through the splash: longest frame gap", f"{med(splash, 'longest_gap_ms'):.0f} ms", ""),
        ("through the splash: waited for the art", f"{med(splash, 'waited_ms'):.0f} ms", ""),
        ("main-scene fps 1280x720", f"{med(game, 'fps'):.1f}", ""),
    ]
    if args.baseline_build:
        for (w, h) in ((1280, 720), (1024, 768)):
            base = med(shapes[("baseline", (w, h))], "rss_kib") / 1024
            this = med(shapes[("build", (w, h))], "rss_kib") / 1024
            rows.append((f"RSS in play {w}x{h}, baseline", f"{base:.1f} MiB", f"{base / floor_rss:.2f}x bare window"))
            rows.append((f"RSS in play {w}x{h}, this build", f"{this:.1f} MiB",
                         f"{this / floor_rss:.2f}x bare window, {this / base:.3f}x baseline"))
        # Start-up of both builds, from the same rounds.
        base_start = med(shapes[("baseline", (1280, 720))], "exec_to_play")
        this_start = med(shapes[("build", (1280, 720))], "exec_to_play")
        rows.append(("exec -> first play frame, baseline", f"{base_start:.3f} s",
                     f"{base_start / floor_start:.2f}x bare window's first frame"))
        rows.append(("exec -> first play frame, this build", f"{this_start:.3f} s",
                     f"{this_start / floor_start:.2f}x bare window's first frame, {this_start / base_start:.3f}x baseline"))
        for key, what, fmt in (("exec_to_play", "exec -> main scene", "{:.3f} s"),
                               ("waited_ms", "waited for the art", "{:.0f} ms")):
            base, this = med(base_splash, key), med(splash, key)
            rows.append((f"through the splash: {what}, baseline", fmt.format(base), ""))
            rows.append((f"through the splash: {what}, this build", fmt.format(this),
                         f"{this / base:.3f}x baseline" if base > 0 else ""))
    if wide:
        rows.append(("main-scene fps 2340x1080", f"{med(wide, 'fps'):.1f}", ""))
        rows.append(("CPU per presented frame 2340x1080", f"{med(wide, 'cpu_ms_per_frame'):.2f} ms",
                     f"{med(wide, 'cpu_ms_per_frame') / floor_pass:.2f}x one blended 720p pass"))
    for k, v in overdraw(args.build).items():
        rows.append((f"overdraw: {k.replace('_', ' ')}", f"{v:.2f}", ""))
    if args.release_build:
        size = install_size(args.release_build)
        rows.append(("install size (Release)", f"{size / 1e6:.1f} MB", ""))
    width = max(len(r[0]) for r in rows)
    print(f"{args.rounds} alternated rounds, medians")
    for name, value, ratio in rows:
        print(f"{name:<{width}}  {value:>12}  {ratio}")


if __name__ == "__main__":
    main()
